// turnex-batch --check-version against a server on 127.0.0.1 ($TURNEX_WEB).
#include <algorithm>
#include <cstdlib>

#include "../online/ServidorPrueba.h"
#include "EntornoLote.h"
#include "i18n/Mensajes.h"
#include "online/VersionWeb.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class LoteVersion : public EntornoLote {};

// A newer version is announced in the summary and never stops the run.
TEST_F(LoteVersion, CheckRunsOnlyWhenAskedAndAPendingUpdateIsAnnounced) {
  TServidorPrueba web;
  std::string respuesta;
  web.servidor.Get("/version.php", [&](const httplib::Request&, httplib::Response& r) {
    r.set_content(respuesta, "text/plain");
  });
  web.arrancar();
  ::setenv("TURNEX_WEB", web.base().c_str(), 1);

  struct Caso {
    std::string respuesta;
    bool comprobar;
    int codigo;
    bool consultado;
    bool anunciada = false;
  } casos[] = {{valorVersion("2.56"), true, 0, true},
               {valorVersion("2.57"), true, 0, true, true},
               {valorVersion("2.57"), false, 0, false},
               // A captive portal's page or an empty body is no version: the check failed and
               // the run goes on.
               {"<html><body>Login</body></html>", true, 0, true},
               {"", true, 0, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.respuesta + (c.comprobar ? " with --check-version" : ""));
    fs::remove_all(home);
    respuesta = c.respuesta;
    std::vector<std::string> args{"--until", "requirements"};
    if (c.comprobar) args.push_back("--check-version");
    EXPECT_EQ(ejecutar(args), c.codigo);
    const auto log = textosLog();
    EXPECT_EQ(std::find(log.begin(), log.end(),
                        "comprobando versión " + web.base() + "/version.php") != log.end(),
              c.consultado);
    const std::string anuncio = "descárguela desde aquí: " + web.base() + "/downloads.php";
    EXPECT_EQ(salida.str().find(anuncio) != std::string::npos, c.anunciada) << salida.str();
    EXPECT_EQ(std::find(log.begin(), log.end(),
                        msg("s0114") + ": " + web.base() + "/downloads.php") != log.end(),
              c.anunciada);
  }
  ::unsetenv("TURNEX_WEB");
}

}  // namespace
}  // namespace turnex
