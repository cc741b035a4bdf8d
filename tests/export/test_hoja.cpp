// The sheet layer: addresses, typed input, formats merged range over range, the used range, and
// a saved file that a real reader opens with the same cells (openpyxl, from the system Python).
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "export/Hoja.h"
#include "export/Jpeg.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

TEST(Hoja, LetrasYReferencias) {
  const struct {
    int columna;
    const char* letras;
  } casos[] = {{1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {32, "AF"}, {36, "AJ"}, {53, "BA"}};
  for (const auto& c : casos) {
    EXPECT_EQ(letraColumna(c.columna), c.letras);
    int fila = 0, col = 0;
    leerReferencia(std::string(c.letras) + "17", fila, col);
    EXPECT_EQ(col, c.columna);
    EXPECT_EQ(fila, 17);
  }
  const TRango r = rango("B6:AF1000");
  EXPECT_EQ(r.fila1, 6);
  EXPECT_EQ(r.columna1, 2);
  EXPECT_EQ(r.fila2, 1000);
  EXPECT_EQ(r.columna2, 32);
  for (const char* malo : {"", "6B", "B", "B0", "B6:", "B-6"}) {
    EXPECT_THROW(rango(malo), std::invalid_argument) << malo;
  }
}

// The window sets the C locale from the environment, so the sheet's number texts must read and
// write the same under a locale whose decimal point is a comma: once in "C", once in Spanish.
TEST(Hoja, LoTecleadoEsNumeroSoloSiSeLeeComoNumeroEnElIdioma) {
  const std::string previo = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* localeC : {"C", "es_ES.UTF-8"}) {
    if (!std::setlocale(LC_NUMERIC, localeC)) {
      ADD_FAILURE() << localeC << " is not installed (scripts/install-deps.sh generates it)";
      continue;
    }
    SCOPED_TRACE(localeC);
    TLibro libro(1, ',');
    THoja& h = libro.hoja(1);
    const struct {
      const char* texto;
      bool numero;
      double valor;
    } casos[] = {{"17", true, 17},       {"-3", true, -3},     {"12,50", true, 12.5},
                 {"12.50", false, 0},    {"0,5", true, 0.5},   {"D", false, 0},
                 {"M1", false, 0},       {" 5", false, 0},     {"5,", false, 0},
                 {"Año 2013", false, 0}, {"T*3+D*2", false, 0}};
    int fila = 1;
    for (const auto& c : casos) {
      h.setValor(rango(fila, 1, fila, 1), c.texto);
      const TCeldaHoja* celda = h.celda(fila, 1);
      ASSERT_NE(celda, nullptr);
      EXPECT_EQ(celda->tipo == TCeldaHoja::Tipo::Numero, c.numero) << c.texto;
      if (c.numero) {
        EXPECT_DOUBLE_EQ(celda->numero, c.valor) << c.texto;
      }
      ++fila;
    }
    // Read back as the sheet shows it: a number in its shortest form with the locale's comma.
    EXPECT_EQ(h.valor2(3, 1), "12,5");
    EXPECT_EQ(h.valor2(6, 1), "D");
    EXPECT_EQ(h.valor2(99, 1), "");
  }
  std::setlocale(LC_NUMERIC, previo.c_str());
  TLibro libro(1, ',');
  THoja& h = libro.hoja(1);
  h.setValor(rango("A1"), "17");
  // Writing an empty text empties the cell but keeps its format.
  h.setNegrita(rango("A1"), true);
  h.setValor(rango("A1"), "");
  EXPECT_EQ(h.celda(1, 1)->tipo, TCeldaHoja::Tipo::Vacia);
  EXPECT_TRUE(h.formato(1, 1).negrita);
}

TEST(Hoja, LosFormatosDeRangosSucesivosSeSumanEnCadaCelda) {
  TLibro libro;
  THoja& h = libro.hoja(1);
  h.setNegrita(rango("B2:D4"), true);
  h.setAlineacion(rango("C3:E5"), TAlineacion::Centro);
  h.setColorInterior(rango("C3"), 0x0000FF);
  h.setBordes(rango("A1:C3"), TGrosorBorde::Fino);
  h.setBordes(rango("C3"), TGrosorBorde::Medio);

  const TFormatoCelda& c3 = h.formato(3, 3);
  EXPECT_TRUE(c3.negrita);
  EXPECT_EQ(c3.alineacion, TAlineacion::Centro);
  EXPECT_TRUE(c3.conInterior);
  EXPECT_EQ(c3.colorInterior, 0x0000FFu);
  EXPECT_EQ(c3.borde, TGrosorBorde::Medio);
  EXPECT_TRUE(h.formato(2, 2).negrita);
  EXPECT_EQ(h.formato(2, 2).alineacion, TAlineacion::General);
  EXPECT_EQ(h.formato(5, 5).alineacion, TAlineacion::Centro);
  EXPECT_FALSE(h.formato(5, 5).negrita);
  EXPECT_EQ(h.formato(1, 1).borde, TGrosorBorde::Fino);
  // Equal formats are one shared format.
  EXPECT_EQ(h.celda(2, 2)->formato, h.celda(2, 3)->formato);
}

TEST(Hoja, RangoUsadoDesdeLaPrimeraFilaConValorOFormato) {
  TLibro libro;
  THoja& h = libro.hoja(1);
  EXPECT_EQ(h.filasRangoUsado(), 1);
  h.setValor(rango("B6"), "x");
  EXPECT_EQ(h.filasRangoUsado(), 1);
  h.setValor(rango("B81"), "y");
  EXPECT_EQ(h.filasRangoUsado(), 76);
  h.setAlineacion(rango("AG1:AJ1000"), TAlineacion::Centro);
  EXPECT_EQ(h.filasRangoUsado(), 1000);
  // Column widths are not cell formats.
  h.setAnchoColumna(rango("A1:A2000"), 27);
  EXPECT_EQ(h.filasRangoUsado(), 1000);
}

TEST(Hoja, UnaCombinacionNuevaSustituyeALasQueSolapa) {
  TLibro libro;
  THoja& h = libro.hoja(1);
  h.combinar(rango("AG6:AJ6"));
  h.combinar(rango("AG12:AJ12"));
  h.combinar(rango("AH6:AK7"));
  ASSERT_EQ(h.combinadas().size(), 2u);
  h.combinar(rango("B2"));  // a single cell is no merge
  EXPECT_EQ(h.combinadas().size(), 2u);
}

class HojaEnDisco : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("turnex_hoja_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
  }
  void TearDown() override { fs::remove_all(carpeta); }
  fs::path carpeta;
};

TEST_F(HojaEnDisco, GuardarDejaSoloElLibroYUnFalloNoDejaNada) {
  TImagenRGB img = imagenLisaVentana(40, 30);
  const std::string jpg = (carpeta / "a.jpg").string();
  guardarJpeg(img, jpg);
  TDimensionesJpeg d;
  ASSERT_TRUE(leerDimensionesJpeg(jpg, d));
  EXPECT_EQ(d.ancho, 40);
  EXPECT_EQ(d.alto, 30);
  EXPECT_DOUBLE_EQ(d.pppX, 96);

  TLibro libro;
  libro.hoja(1).setValor(rango("B2"), "hola");
  libro.hoja(1).insertarImagen(10, 2, jpg, 321.75, 251.25);
  const std::string ruta = (carpeta / "libro.xlsx").string();
  libro.guardar(ruta);
  EXPECT_TRUE(fs::is_regular_file(ruta));
  EXPECT_FALSE(fs::exists(ruta + ".parcial"));

  // A picture that cannot be read is refused where it is inserted, with its name.
  TLibro roto;
  try {
    roto.hoja(1).insertarImagen(2, 2, (carpeta / "no_existe.jpg").string(), 10, 10);
    FAIL() << "inserted a missing picture";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no_existe.jpg"), std::string::npos) << e.what();
  }

  // A save that fails at the end (the final name is taken by a folder) leaves no temporary file.
  const fs::path ocupado = carpeta / "ocupado.xlsx";
  fs::create_directories(ocupado / "dentro");
  EXPECT_THROW(libro.guardar(ocupado.string()), std::runtime_error);
  EXPECT_TRUE(fs::is_directory(ocupado));
  EXPECT_FALSE(fs::exists(ocupado.string() + ".parcial"));
  // A folder that does not exist.
  TLibro otro;
  EXPECT_THROW(otro.guardar((carpeta / "no" / "hay.xlsx").string()), std::runtime_error);
  EXPECT_FALSE(fs::exists(carpeta / "no"));
}

TEST_F(HojaEnDisco, ElJpegEsLineaBaseACalidad90YEnColor) {
  TImagenRGB img;
  img.ancho = 17;  // odd width with padded rows, as a captured window has
  img.alto = 5;
  img.bytesPorLinea = 17 * 3 + 3;
  img.pixeles.assign(static_cast<std::size_t>(img.bytesPorLinea) * 5, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 17; ++x)
      img.pixeles[static_cast<std::size_t>(y * img.bytesPorLinea + 3 * x)] = 255;
  const std::string jpg = (carpeta / "rojo.jpg").string();
  guardarJpeg(img, jpg);
  std::ifstream f(jpg, std::ios::binary);
  std::string datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // SOF0 (baseline) and never SOF2 (progressive); three components.
  const auto sof0 = datos.find("\xFF\xC0");
  ASSERT_NE(sof0, std::string::npos);
  EXPECT_EQ(datos.find("\xFF\xC2"), std::string::npos);
  EXPECT_EQ(static_cast<unsigned char>(datos[sof0 + 9]), 3u);
  // A picture without pixels is refused with a message, not written.
  EXPECT_THROW(guardarJpeg(TImagenRGB{}, (carpeta / "vacia.jpg").string()), std::runtime_error);
  EXPECT_FALSE(fs::exists(carpeta / "vacia.jpg"));
}

}  // namespace
}  // namespace turnex

namespace turnex {
namespace {

// Texts a cell stores and reads back (openpyxl) exactly as typed, and ones an XML document cannot
// carry, which become U+FFFD instead of making the whole workbook unreadable.
TEST_F(HojaEnDisco, LosTextosSeLeenComoSeEscribieron) {
  const struct {
    std::string escrito, leido;
  } casos[] = {
      {"_x000D_Noche", "_x000D_Noche"},
      {"_x005F_ y _xABCD_", "_x005F_ y _xABCD_"},
      {"_x00_ _xZZZZ_", "_x00_ _xZZZZ_"},
      {"Mañana\r\nTarde\tNoche", "Mañana\r\nTarde\tNoche"},
      {"a\x01"
       "b\x1F",
       "a\x01"
       "b\x1F"},
      {"x\xEF\xBF\xBEy\xEF\xBF\xBF", "x\xEF\xBF\xBDy\xEF\xBF\xBD"},  // U+FFFE, U+FFFF
      {"Ma\xF1"
       "ana",
       "Ma\xEF\xBF\xBD"
       "ana"},  // a byte that is no UTF-8
      {std::string("a\0b", 3),
       "a\xEF\xBF\xBD"
       "b"},
  };
  TLibro libro;
  std::ofstream esperado(carpeta / "esperado.txt", std::ios::binary);
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    const int fila = static_cast<int>(i) + 1;
    libro.hoja(1).setValor(rango(fila, 1, fila, 1), casos[i].escrito);
    esperado << casos[i].leido << '\x1E';
  }
  esperado.close();
  const std::string ruta = (carpeta / "textos.xlsx").string();
  libro.guardar(ruta);
  // Every part of the file must parse as XML, and each text, read as a spreadsheet reads the
  // shared strings (an escape "_xHHHH_" is character HHHH), is the text typed.
  const std::string orden =
      "/usr/bin/python3 -c \"import re,sys,zipfile,xml.dom.minidom as m\n"
      "z=zipfile.ZipFile(sys.argv[1])\n"
      "d={n: m.parseString(z.read(n)) for n in z.namelist() if n.endswith(('.xml','.rels'))}\n"
      "t=[''.join(x.data for x in e.childNodes) for e in "
      "d['xl/sharedStrings.xml'].getElementsByTagName('t')]\n"
      "r=[re.sub('_x([0-9A-Fa-f]{4})_',lambda g: chr(int(g.group(1),16)),v) for v in t]\n"
      "e=open(sys.argv[2],encoding='utf-8',newline='').read().split('\\x1e')[:-1]\n"
      "sys.exit(0 if r==e else print(r,e) or 1)\" '" +
      ruta + "' '" + (carpeta / "esperado.txt").string() + "'";
  EXPECT_EQ(std::system(orden.c_str()), 0);
}

// A text longer than a cell holds fails the save with the cell and the sheet named; nothing is
// left behind.
TEST_F(HojaEnDisco, UnaCeldaQueNoSePuedeEscribirFallaElGuardado) {
  TLibro libro;
  libro.hoja(1).nombre = "Cuadrante";
  libro.hoja(1).setValor(rango("B3"), std::string(32768, 'x'));
  const std::string ruta = (carpeta / "largo.xlsx").string();
  try {
    libro.guardar(ruta);
    FAIL() << "saved a cell the library refused";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind(
                  "No se puede escribir la celda B3 de la hoja \"Cuadrante\": ", 0),
              0u)
        << e.what();
  }
  EXPECT_TRUE(fs::is_empty(carpeta));
}

}  // namespace
}  // namespace turnex
