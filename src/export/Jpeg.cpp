#include "export/Jpeg.h"

#include "base/FicheroNuevo.h"

// libjpeg's header needs the standard I/O declarations first.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace turnex {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return; jumping back to
// the caller keeps C++ exceptions from crossing the library's C frames.
struct TErrorJpeg {
  jpeg_error_mgr base;
  std::jmp_buf salto;
  char mensaje[JMSG_LENGTH_MAX];
};

void salirConError(j_common_ptr cinfo) {
  auto* e = reinterpret_cast<TErrorJpeg*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, e->mensaje);
  std::longjmp(e->salto, 1);
}

void escribirFichero(const std::string& ruta, const unsigned char* datos, std::size_t n) {
  // A picture of the window replaces the one of an earlier run; written new beside it and
  // renamed, it never goes through a link planted under either name.
  escribirFicheroNuevo(ruta, std::string_view(reinterpret_cast<const char*>(datos), n), true);
}

}  // namespace

void guardarJpeg(const TImagenRGB& imagen, const std::string& ruta, int calidad) {
  if (imagen.ancho <= 0 || imagen.alto <= 0 || imagen.bytesPorLinea < imagen.ancho * 3 ||
      imagen.pixeles.size() <
          static_cast<std::size_t>(imagen.bytesPorLinea) * static_cast<std::size_t>(imagen.alto)) {
    throw std::runtime_error(ruta + ": imagen vacía");
  }
  jpeg_compress_struct cinfo{};
  TErrorJpeg error{};
  unsigned char* buffer = nullptr;
  unsigned long tamano = 0;
  cinfo.err = jpeg_std_error(&error.base);
  error.base.error_exit = salirConError;
  if (setjmp(error.salto)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    throw std::runtime_error(ruta + ": " + error.mensaje);
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buffer, &tamano);
  cinfo.image_width = static_cast<JDIMENSION>(imagen.ancho);
  cinfo.image_height = static_cast<JDIMENSION>(imagen.alto);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, calidad, TRUE);  // baseline tables
  // Full colour: no chroma subsampling, so thin coloured lines of the window stay sharp.
  for (int c = 0; c < cinfo.num_components; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  // The screen's 96 dots per inch, so that a picture keeps its size when a program places it.
  cinfo.write_JFIF_header = TRUE;
  cinfo.density_unit = 1;
  cinfo.X_density = 96;
  cinfo.Y_density = 96;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW fila = const_cast<JSAMPROW>(imagen.pixeles.data() +
                                         static_cast<std::size_t>(cinfo.next_scanline) *
                                             static_cast<std::size_t>(imagen.bytesPorLinea));
    jpeg_write_scanlines(&cinfo, &fila, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  try {
    escribirFichero(ruta, buffer, tamano);
  } catch (...) {
    std::free(buffer);
    throw;
  }
  std::free(buffer);
}

bool leerDimensionesJpeg(const std::string& ruta, TDimensionesJpeg& d) {
  std::string datos;
  return leerFicheroJpeg(ruta, datos) && leerDimensionesJpegDatos(datos, d);
}

bool leerFicheroJpeg(const std::string& ruta, std::string& datos) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return false;
  datos.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

bool leerDimensionesJpegDatos(const std::string& datos, TDimensionesJpeg& d) {
  if (datos.empty()) return false;
  jpeg_decompress_struct cinfo{};
  TErrorJpeg error{};
  cinfo.err = jpeg_std_error(&error.base);
  error.base.error_exit = salirConError;
  if (setjmp(error.salto)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(datos.data()),
               static_cast<unsigned long>(datos.size()));
  jpeg_read_header(&cinfo, TRUE);
  d.ancho = static_cast<int>(cinfo.image_width);
  d.alto = static_cast<int>(cinfo.image_height);
  d.pppX = d.pppY = 96;
  if (cinfo.saw_JFIF_marker && cinfo.X_density > 0 && cinfo.Y_density > 0) {
    if (cinfo.density_unit == 1) {
      d.pppX = cinfo.X_density;
      d.pppY = cinfo.Y_density;
    } else if (cinfo.density_unit == 2) {
      d.pppX = cinfo.X_density * 2.54;
      d.pppY = cinfo.Y_density * 2.54;
    }
  }
  jpeg_destroy_decompress(&cinfo);
  return d.ancho > 0 && d.alto > 0;
}

TImagenRGB imagenLisaVentana(int ancho, int alto) {
  TImagenRGB img;
  img.ancho = ancho;
  img.alto = alto;
  img.bytesPorLinea = ancho * 3;
  img.pixeles.resize(static_cast<std::size_t>(img.bytesPorLinea) * static_cast<std::size_t>(alto));
  for (int y = 0; y < alto; ++y) {
    // Header band in the header blue, body in the light neutral of the window.
    const bool cabecera = y < 44;
    const unsigned char r = cabecera ? 13 : 244, g = cabecera ? 82 : 246, b = cabecera ? 180 : 249;
    unsigned char* p = img.pixeles.data() + static_cast<std::size_t>(y) * img.bytesPorLinea;
    for (int x = 0; x < ancho; ++x) {
      p[3 * x] = r;
      p[3 * x + 1] = g;
      p[3 * x + 2] = b;
    }
  }
  return img;
}

}  // namespace turnex
