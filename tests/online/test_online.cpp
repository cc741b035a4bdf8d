// CRC-32, addresses and the download component against real servers on 127.0.0.1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ServidorPrueba.h"
#include "online/Crc32.h"
#include "online/VersionWeb.h"
#include "online/WebCopy.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

TEST(Crc32, StandardChecksumOfTexts) {
  // Reference values of zlib's crc32 (the same checksum as IEEE 802.3).
  struct Caso {
    std::string texto;
    std::uint32_t crc;
    std::string hex;
  } casos[] = {{"", 0u, "00000000"},
               {"123456789", 0xCBF43926u, "CBF43926"},
               {"a", 0xE8B7BE43u, "E8B7BE43"},
               {"VID.2.56", 3367682162u, "C8BAC072"},
               {std::string("\0\xff", 2), 0x6CDBFD72u, "6CDBFD72"}};
  for (const auto& c : casos) {
    EXPECT_EQ(crc32(c.texto), c.crc) << c.texto;
    EXPECT_EQ(crc32Hex(c.texto), c.hex) << c.texto;
    EXPECT_EQ(crc32Decimal(c.texto), std::to_string(c.crc)) << c.texto;
  }
}

TEST(Crc32, VersionValueAndDownloadFileName) {
  EXPECT_EQ(valorVersion("2.56"), "3367682162");
  EXPECT_EQ(valorVersion("2.57"), "3216896228");
  // crc32("0") = F4DBDF21, crc32("1") = 83DCEFB7: the first five hexadecimal digits and ".txt".
  EXPECT_EQ(nombreFicheroDescarga(0), "F4DBD.txt");
  EXPECT_EQ(nombreFicheroDescarga(1), "83DCE.txt");
  for (int n : {7, 500, 999}) {
    const std::string nombre = nombreFicheroDescarga(n);
    EXPECT_EQ(nombre, crc32Hex(std::to_string(n)).substr(0, 5) + ".txt");
  }
}

TEST(DireccionWeb, SplitsHttpAddressesAndRefusesTheRest) {
  struct Caso {
    std::string url;
    bool valida;
    std::string esquema, host;
    int puerto;
    std::string ruta;
  } casos[] = {
      {"http://www.turnex.es/version.php", true, "http", "www.turnex.es", 80, "/version.php"},
      {"HTTP://127.0.0.1:8080", true, "http", "127.0.0.1", 8080, "/"},
      {"https://turnex.com/a?b=1#frag", true, "https", "turnex.com", 443, "/a?b=1"},
      {"http://[::1]:81/v", true, "http", "::1", 81, "/v"},
      {"http://host:99999/", false, "", "", 0, ""},
      {"http://host:8x/", false, "", "", 0, ""},
      {"http:///version.php", false, "", "", 0, ""},
      {"ftp://host/x", false, "", "", 0, ""},
      {"/version.php", false, "", "", 0, ""},
      {"http://user:pw@host/", false, "", "", 0, ""},
  };
  for (const auto& c : casos) {
    TDireccionWeb d;
    ASSERT_EQ(separarDireccion(c.url, d), c.valida) << c.url;
    if (!c.valida) continue;
    EXPECT_EQ(d.esquema, c.esquema) << c.url;
    EXPECT_EQ(d.host, c.host) << c.url;
    EXPECT_EQ(d.puerto, c.puerto) << c.url;
    EXPECT_EQ(d.ruta, c.ruta) << c.url;
  }
}

// A download component writing into a fresh folder, and one loopback server with the replies the
// cases need.
class WebCopyPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("turnex_web_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    auto& s = web.servidor;
    s.Get("/valor", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("3367682162\r\n", "text/plain");
    });
    s.Get("/vacio",
          [](const httplib::Request&, httplib::Response& r) { r.set_content("", "text/plain"); });
    s.Get("/agente", [](const httplib::Request& q, httplib::Response& r) {
      r.set_content(q.get_header_value("User-Agent"), "text/plain");
    });
    s.Get("/error", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_content("fallo", "text/plain");
    });
    s.Get("/movido",
          [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/valor"); });
    s.Get("/grande", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(std::string(1 << 20, 'x'), "text/plain");
    });
    // Without a length: the bound must hold while the reply streams in.
    s.Get("/grande-sin-largo", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= (1u << 20)) {
          sink.done();
          return true;
        }
        const std::string trozo(4096, 'y');
        return sink.write(trozo.data(), trozo.size());
      });
    });
    // One byte at a time, each well within the read time-out, for ten seconds.
    s.Get("/goteo", [this](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        if (offset >= 50 || parar) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return sink.write("1", 1);
      });
    });
    web.arrancar();
  }
  void TearDown() override {
    parar = true;
    fs::remove_all(carpeta);
  }

  // Runs one item into `carpeta`/"v.txt" and gives its outcome.
  TResultadoDescarga descargar(const std::string& url) {
    copia.ClearItems();
    copia.AddItem(url, carpeta.string(), "v.txt");
    copia.Execute();
    EXPECT_EQ(copia.resultados.size(), 1u);
    return copia.resultados.at(0);
  }
  bool hayFichero() const { return fs::exists(carpeta / "v.txt"); }
  std::string contenido() const {
    std::ifstream f(carpeta / "v.txt", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  fs::path carpeta;
  TServidorPrueba web;
  TWebCopy copia;
  std::atomic<bool> parar{false};
};

TEST_F(WebCopyPrueba, FileExistsExactlyWhenTheDownloadSucceeded) {
  std::vector<std::string> noEncontradas;
  copia.OnURLNotFound = [&](const std::string& u) { noEncontradas.push_back(u); };
  TPuertoMudo cerrado(false);
  struct Caso {
    std::string url;
    TResultadoDescarga resultado;
  } casos[] = {
      {web.base() + "/valor", TResultadoDescarga::Descargada},
      {web.base() + "/vacio", TResultadoDescarga::Descargada},
      {web.base() + "/no-existe", TResultadoDescarga::NoEncontrada},
      {web.base() + "/error", TResultadoDescarga::Rechazada},
      {web.base() + "/movido", TResultadoDescarga::Rechazada},
      {web.base() + "/grande", TResultadoDescarga::DemasiadoGrande},
      {web.base() + "/grande-sin-largo", TResultadoDescarga::DemasiadoGrande},
      {cerrado.base() + "/version.php", TResultadoDescarga::SinConexion},
      {"ftp://127.0.0.1/version.php", TResultadoDescarga::DireccionInvalida},
  };
  for (const auto& c : casos) {
    // A file of an earlier download must not pass for this one's.
    fs::create_directories(carpeta);
    std::ofstream(carpeta / "v.txt") << "viejo";
    EXPECT_EQ(descargar(c.url), c.resultado) << c.url << ": " << copia.motivos[0];
    EXPECT_EQ(hayFichero(), c.resultado == TResultadoDescarga::Descargada) << c.url;
  }
  EXPECT_EQ(noEncontradas, std::vector<std::string>{web.base() + "/no-existe"});
  EXPECT_EQ(descargar(web.base() + "/valor"), TResultadoDescarga::Descargada);
  EXPECT_EQ(contenido(), "3367682162\r\n");
  EXPECT_EQ(descargar(web.base() + "/agente"), TResultadoDescarga::Descargada);
  EXPECT_EQ(contenido(), "WebCopy");
  // No stray partial files beside the target.
  int ficheros = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(carpeta)) ++ficheros;
  EXPECT_EQ(ficheros, 1);
}

TEST_F(WebCopyPrueba, SilentAndDribblingServersEndWithinTheLimits) {
  copia.tiempoConexion = std::chrono::milliseconds(500);
  copia.tiempoLectura = std::chrono::milliseconds(500);
  copia.tiempoMaximo = std::chrono::milliseconds(1500);
  TPuertoMudo mudo(true);
  EXPECT_EQ(descargar(mudo.base() + "/version.php"), TResultadoDescarga::SinRespuesta);
  EXPECT_FALSE(hayFichero());
  // Every byte arrives within the read time-out; only the limit of the whole item ends it.
  EXPECT_EQ(descargar(web.base() + "/goteo"), TResultadoDescarga::SinRespuesta);
  EXPECT_NE(copia.motivos[0].find("within 1500 ms"), std::string::npos) << copia.motivos[0];
  EXPECT_FALSE(hayFichero());
}

TEST_F(WebCopyPrueba, UnwritableTargetIsAFailureWithoutFile) {
  fs::create_directories(carpeta);
  std::ofstream(carpeta / "fichero") << "x";
  copia.AddItem(web.base() + "/valor", (carpeta / "fichero").string(), "v.txt");
  copia.Execute();
  EXPECT_EQ(copia.resultados.at(0), TResultadoDescarga::ErrorEscritura);
}

}  // namespace
}  // namespace turnex
