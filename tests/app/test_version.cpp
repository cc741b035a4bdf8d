// The start-up version check of the wizard against servers on 127.0.0.1 ($TURNEX_WEB), and the
// pending-update path and web links that follow from it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "../online/ServidorPrueba.h"
#include "EntornoAsistente.h"
#include "online/VersionWeb.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

const std::string kExcepcion = "Se ha producido la siguiente excepción: ";
const std::string kNoEsUnaVersion = kExcepcion + "la respuesta no es una versión";

class Version : public TEntornoAsistente {
 protected:
  void SetUp() override {
    TEntornoAsistente::SetUp();
    web.servidor.Get("/version.php", [this](const httplib::Request&, httplib::Response& r) {
      std::lock_guard<std::mutex> l(m);
      r.status = estado;
      r.set_content(respuesta, "text/html");
    });
    web.arrancar();
    apuntarA(web.base());
  }
  void TearDown() override {
    ::unsetenv("TURNEX_WEB");
    TEntornoAsistente::TearDown();
  }
  void apuntarA(const std::string& base) { ::setenv("TURNEX_WEB", base.c_str(), 1); }
  void responder(int e, const std::string& texto) {
    std::lock_guard<std::mutex> l(m);
    estado = e;
    respuesta = texto;
  }
  // A fresh wizard created, with its check on, and shown.
  void arrancarConComprobacion() {
    frm = std::make_unique<TfrmPrincipal>(*plataforma);
    frm->comprobarVersion = true;
    arrancar();
  }
  std::vector<std::string> lineasTrasInicio() {
    std::vector<std::string> l = textosLog();
    l.erase(l.begin());  // "Ejecutando Turnex ..."
    return l;
  }

  TServidorPrueba web;
  std::mutex m;
  int estado = 200;
  std::string respuesta;
};

// Only a version code (digits alone) that differs from this version's means an update; any other
// reply — a captive portal's page, a proxy's error page, an empty body, a code with a stray
// space — is a failed check, logged like a missing connection, and the wizard goes on.
TEST_F(Version, ReplyMustBeExactlyTheChecksumOfThisVersion) {
  const std::string esperado = valorVersion("2.56");
  ASSERT_EQ(esperado, "3367682162");
  const std::string sinRespuesta = "";  // the failed check's line instead of a server response
  struct Caso {
    std::string respuesta;
    bool pendiente;
    std::string primeraLinea;
  } casos[] = {{esperado, false, esperado},
               {esperado + "\r\n", false, esperado},
               {esperado + "\nsegunda línea", false, esperado},
               {valorVersion("2.57"), true, valorVersion("2.57")},
               {"7", true, "7"},
               {esperado + " ", false, sinRespuesta},
               {" " + esperado, false, sinRespuesta},
               {"", false, sinRespuesta},
               {"\r\n" + valorVersion("2.57"), false, sinRespuesta},
               {"<html>portal</html>", false, sinRespuesta},
               {"<!DOCTYPE html>\n<title>Iniciar sesión</title>", false, sinRespuesta},
               {"-123", false, sinRespuesta},
               {"0x1F", false, sinRespuesta},
               {"12345678901", false, sinRespuesta}};  // longer than any checksum
  for (const auto& c : casos) {
    SCOPED_TRACE("reply \"" + c.respuesta + "\"");
    responder(200, c.respuesta);
    arrancarConComprobacion();
    EXPECT_EQ(frm->actualizacionPendiente, c.pendiente);
    std::vector<std::string> lineas{
        "comprobando versión " + web.base() + "/version.php",
        c.primeraLinea.empty() ? kNoEsUnaVersion : "Server response " + c.primeraLinea};
    if (c.pendiente) lineas.push_back(msg("s0114") + ": " + web.base() + "/downloads.php");
    EXPECT_EQ(lineasTrasInicio(), lineas);
    // Announced, never blocking.
    EXPECT_TRUE(frm->form["btnContinuar"].enabled);
    EXPECT_EQ(frm->form["LinkLabel1"].caption, c.pendiente ? msg("s0114") : msg("s0142"));
    // The downloaded value does not stay behind.
    EXPECT_TRUE(fs::is_empty(carpeta / "temp"));
    fs::remove(carpeta / TRegistro::kNombreFichero);
  }
}

// Every failed check leaves the wizard usable, and its log line says why it failed.
TEST_F(Version, FailedChecksLeaveTheWizardUsableAndSayWhy) {
  TPuertoMudo cerrado(false), mudo(true);
  struct Caso {
    const char* nombre;
    std::string base;
    int estado;
    std::string respuesta;
    std::string motivo;  // the start of the reason
  } casos[] = {
      {"missing page", web.base(), 404, "no", "el servidor responde con el código 404"},
      {"server error", web.base(), 500, "3367682162", "el servidor responde con el código 500"},
      {"huge reply", web.base(), 200, std::string(4 << 20, '7'),
       "la respuesta pasa de 16384 bytes"},
      {"nothing listening", cerrado.base(), 200, "", "el servidor rechaza la conexión ("},
      // Accepts the connection and never answers: the check ends on its time-out.
      {"silent server", mudo.base(), 200, "", "el servidor no responde a tiempo ("},
      {"name that does not resolve", "http://nombre-que-no-existe.invalid", 200, "",
       "no se encuentra el nombre del servidor ("}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    responder(c.estado, c.respuesta);
    apuntarA(c.base);
    arrancarConComprobacion();
    EXPECT_FALSE(frm->actualizacionPendiente);
    const auto lineas = lineasTrasInicio();
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[0], "comprobando versión " + c.base + "/version.php");
    EXPECT_EQ(lineas[1].rfind(kExcepcion + c.motivo, 0), 0u) << lineas[1];
    EXPECT_TRUE(frm->form["btnContinuar"].enabled);
    EXPECT_EQ(frm->form["LinkLabel1"].caption, msg("s0142"));
    EXPECT_EQ(frm->descargaFallida, c.estado == 404 && c.base == web.base());
    fs::remove(carpeta / TRegistro::kNombreFichero);
  }
}

TEST_F(Version, MissingAddressFailsEveryLaterDownloadOfTheRun) {
  responder(200, "3367682162");
  frm->comprobarVersion = true;
  std::string valor;
  EXPECT_TRUE(frm->descargarValorWeb(web.base() + "/version.php", valor));
  EXPECT_EQ(valor, "3367682162");
  EXPECT_FALSE(frm->descargarValorWeb(web.base() + "/no-such-page", valor));
  EXPECT_TRUE(frm->descargaFallida);
  EXPECT_FALSE(frm->descargarValorWeb(web.base() + "/version.php", valor));
  EXPECT_EQ(valor, "");
  // Creating the window again clears the flag.
  frm->FormCreate();
  EXPECT_FALSE(frm->descargaFallida);
  EXPECT_FALSE(frm->actualizacionPendiente);
}

TEST_F(Version, UnusableDownloadFolderIsLoggedWithItsReason) {
  std::ofstream(carpeta / "temp") << "a file where the folder should be";
  arrancarConComprobacion();
  const auto lineas = lineasTrasInicio();
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(lineas[1].rfind("Se ha producido la siguiente excepción: ", 0), 0u) << lineas[1];
  EXPECT_EQ(lineas[1].find("no es una versión"), std::string::npos) << lineas[1];
  EXPECT_TRUE(frm->form["btnContinuar"].enabled);
}

// A "temp" planted as a link to another folder: the check deletes, writes and reads nothing
// there, and says the folder is a link.
TEST_F(Version, TempFolderThatIsALinkIsNeverFollowed) {
  responder(200, valorVersion("2.56"));
  const fs::path otra = carpeta / "otra";
  fs::create_directories(otra);
  // Every name the check could use, planted in the link's target.
  std::set<std::string> nombres;
  for (int i = 0; i < 1000; ++i) nombres.insert(nombreFicheroDescarga(i));
  for (const auto& n : nombres) std::ofstream(otra / n) << "ajeno";
  fs::create_directory_symlink(otra, carpeta / "temp");
  arrancarConComprobacion();
  const auto lineas = lineasTrasInicio();
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(lineas[1], kExcepcion + "«" + (carpeta / "temp").string() +
                           "» es un enlace simbólico y no una carpeta: no se puede usar");
  int ficheros = 0;
  for (const auto& e : fs::directory_iterator(otra)) {
    ++ficheros;
    std::ifstream f(e.path());
    std::string t;
    std::getline(f, t);
    EXPECT_EQ(t, "ajeno") << e.path();
  }
  EXPECT_EQ(static_cast<std::size_t>(ficheros), nombres.size());
  EXPECT_TRUE(fs::is_symlink(carpeta / "temp"));
  EXPECT_TRUE(frm->form["btnContinuar"].enabled);
}

TEST_F(Version, WithoutTheCheckNothingIsAskedOrLogged) {
  responder(200, "not this version");
  arrancar();
  EXPECT_FALSE(frm->actualizacionPendiente);
  EXPECT_EQ(textosLog(), std::vector<std::string>{"Ejecutando Turnex ..."});
  EXPECT_FALSE(fs::exists(carpeta / "temp"));
}

TEST_F(Version, PendingUpdateOffersTheDownloadAndClosesTheProgram) {
  responder(200, valorVersion("2.57"));
  arrancarConComprobacion();
  ASSERT_TRUE(frm->actualizacionPendiente);
  EXPECT_TRUE(frm->form["btnContinuar"].enabled);
  EXPECT_EQ(frm->form["LinkLabel1"].caption,
            "Existe una versión más reciente de la Aplicación, descárguela desde aquí");
  frm->LinkLabel1Click();
  frm->LinkLabel1MouseUp();
  EXPECT_EQ(plataforma->direccionesAbiertas,
            std::vector<std::string>{web.base() + "/downloads.php"});
  EXPECT_TRUE(frm->form["Timer1"].enabled);
  frm->Timer1Timer();
  EXPECT_TRUE(plataforma->ventanaCerrada);
  EXPECT_EQ(textosLog().back(),
            "Cerrando la Aplicación porque es necesario actualizar la versión ...");
}

// Without a browser the download cannot start: the address is shown and the program stays open.
TEST_F(Version, PendingUpdateWithoutABrowserShowsTheDownloadAddressAndStaysOpen) {
  responder(200, valorVersion("2.57"));
  arrancarConComprobacion();
  ASSERT_TRUE(frm->actualizacionPendiente);
  plataforma->hayNavegador = false;
  frm->LinkLabel1Click();
  frm->LinkLabel1MouseUp();
  EXPECT_FALSE(frm->form["Timer1"].enabled);
  const TControl& alerta = frm->form["lblAlerta"];
  EXPECT_TRUE(alerta.visible);
  EXPECT_EQ(alerta.caption, formatear(msg("s0196"), {web.base() + "/downloads.php"}));
  EXPECT_EQ(alerta.fontColor, colores::clBlue);
  EXPECT_FALSE(plataforma->ventanaCerrada);
  // With a browser again, the next click opens the page and closes the program as usual.
  plataforma->hayNavegador = true;
  frm->LinkLabel1Click();
  frm->LinkLabel1MouseUp();
  EXPECT_TRUE(frm->form["Timer1"].enabled);
}

TEST_F(Version, WebLinksFollowTheEditionAndTheMirror) {
  struct Caso {
    int edicion;
    std::string ayuda, descarga;
  } casos[] = {{0, "/help/turnex.htm", "/downloads.php"},
               {1, "/ayuda/turnex.php", "/descargar2.php"},
               {2, "/help/turnex.php", "/descargar2.php"}};
  arrancar();
  for (const auto& c : casos) {
    frm->edicion = c.edicion;
    EXPECT_EQ(frm->paginaAyuda(), web.base() + c.ayuda);
    EXPECT_EQ(frm->paginaDescarga(), web.base() + c.descarga);
  }
  frm->edicion = 3;
  EXPECT_EQ(frm->paginaDescarga(), "");
  EXPECT_EQ(frm->direccionVersion(), "");

  // The site at the foot of the window.
  frm->edicion = 0;
  frm->rotularEnlacesWeb();
  const std::string sitio = web.base().substr(std::string("http://").size());
  EXPECT_EQ(frm->form["lblURL"].caption, sitio);
  frm->lblURLClick();
  EXPECT_EQ(plataforma->direccionesAbiertas.back(), "http://" + sitio);

  ::unsetenv("TURNEX_WEB");
  frm->rotularEnlacesWeb();
  // The maker's site is reached over https:// by default.
  EXPECT_EQ("https://" + frm->form["lblURL"].caption, webEdicion(0));
  apuntarA("https://espejo.example.org/");
  frm->rotularEnlacesWeb();
  EXPECT_EQ(frm->form["lblURL"].caption, "espejo.example.org");
  frm->lblURLClick();
  EXPECT_EQ(plataforma->direccionesAbiertas.back(), "https://espejo.example.org");
  EXPECT_EQ(frm->direccionVersion(), "https://espejo.example.org/version.php");
}

}  // namespace
}  // namespace turnex
