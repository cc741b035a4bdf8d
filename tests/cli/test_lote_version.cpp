// turnex-batch --check-version against a server on 127.0.0.1 ($TURNEX_WEB).
#include <algorithm>
#include <cstdlib>

#include "../online/ServidorPrueba.h"
#include "EntornoLote.h"
#include "online/VersionWeb.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class LoteVersion : public EntornoLote {};

TEST_F(LoteVersion, CheckRunsOnlyWhenAskedAndAPendingUpdateStopsTheRun) {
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
  } casos[] = {{valorVersion("2.56"), true, 0, true},
               {valorVersion("2.57"), true, 2, true},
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
    if (c.codigo == 2) {
      EXPECT_NE(errores.str().find("descárguela desde aquí: " + web.base() + "/downloads.php"),
                std::string::npos)
          << errores.str();
    }
  }
  ::unsetenv("TURNEX_WEB");
}

}  // namespace
}  // namespace turnex
