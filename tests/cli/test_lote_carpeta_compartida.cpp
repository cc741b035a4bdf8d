// A working folder shared with other runs and with whatever someone put there: runs exporting at
// the same moment each end with a workbook of their own, and links planted where the program
// writes are never written through.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "EntornoLote.h"
#include "comun/Fichero.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;
using pruebas::leerFichero;

// "ddmmyyhhmmss" of the local time `segundos` from now: the names of the workbooks a run
// started now may write.
std::string marca(int segundos) {
  const std::time_t t =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + segundos;
  std::tm tm{};
  ::localtime_r(&t, &tm);
  char b[16];
  std::strftime(b, sizeof b, "%d%m%y%H%M%S", &tm);
  return b;
}

using LoteCarpetaCompartida = EntornoLote;

TEST_F(LoteCarpetaCompartida, EnlacesPlantadosNuncaSeEscribenAtraves) {
  fs::create_directories(home);
  const fs::path victima = home.string() + ".victima";
  std::ofstream(victima) << "intacto";
  // Every name a temporary file of the program had, and the log.
  std::vector<std::string> nombres = {"test.xlsx.parcial", "captura_imagen0.jpg.parcial",
                                      "turnex_logfile.txt"};
  for (int s = -1; s <= 20; ++s) nombres.push_back("turnex_" + marca(s) + ".xlsx.parcial");
  for (const auto& n : nombres) fs::create_symlink(victima, home / n);

  EXPECT_EQ(ejecutar({"--config", muestra("planta_24h.xml"), "--json"}), 0) << errores.str();
  EXPECT_EQ(leerFichero(victima), "intacto");
  for (const auto& n : nombres) EXPECT_TRUE(fs::is_symlink(home / n)) << n;
  EXPECT_TRUE(fs::is_regular_file(informe()["libro"].get<std::string>()));
  // A link in the log's place makes the log unusable, and the run says so.
  EXPECT_NE(errores.str().find("turnex_logfile.txt"), std::string::npos) << errores.str();
  EXPECT_EQ(informe()["avisos"].size(), 1u);
  fs::remove(victima);
}

// Two and three runs with different workplaces started together into one folder: every run
// succeeds with a workbook of its own that holds its own workplace's shifts.
TEST_F(LoteCarpetaCompartida, ExportacionesSimultaneasTienenCadaUnaSuLibro) {
  const char* muestras[] = {"planta_24h.xml", "comercio.xml", "hospital_planta.xml"};
  // A shift of that workplace, and one of another that it does not have.
  const char* turnos[] = {"Noche", "Apertura", "Partido"};
  const char* ajenos[] = {"Partido", "Noche", "Apertura"};
  for (int simultaneas : {2, 3}) {
    SCOPED_TRACE(simultaneas);
    fs::remove_all(home);
    fs::create_directories(home);
    std::vector<pid_t> hijos;
    for (int i = 0; i < simultaneas; ++i) {
      const pid_t p = ::fork();
      ASSERT_GE(p, 0);
      if (p == 0) {
        std::ofstream out(home / ("informe" + std::to_string(i) + ".json"));
        std::ostringstream err;
        const int codigo = ejecutarLote(
            *leerOpciones({"--config", muestra(muestras[i]), "--json", "--home", home.string()}),
            TURNEX_BINARY_DIR, out, err);
        out.close();
        ::_exit(codigo);
      }
      hijos.push_back(p);
    }
    std::set<std::string> libros;
    for (int i = 0; i < simultaneas; ++i) {
      int estado = 0;
      ::waitpid(hijos[static_cast<std::size_t>(i)], &estado, 0);
      EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << muestras[i];
      const auto r = nlohmann::json::parse(
          leerFichero(home / ("informe" + std::to_string(i) + ".json")), nullptr, false);
      ASSERT_TRUE(r.contains("libro")) << muestras[i];
      const std::string libro = r["libro"];
      libros.insert(libro);
      // The workbook's texts are its shared strings.
      const std::string orden =
          "/usr/bin/python3 -c \"import zipfile,sys; "
          "t=zipfile.ZipFile(sys.argv[1]).read('xl/sharedStrings.xml').decode(); "
          "sys.exit(0 if sys.argv[2] in t and sys.argv[3] not in t else 1)\" '" +
          libro + "' " + turnos[i] + " " + ajenos[i];
      EXPECT_EQ(std::system(orden.c_str()), 0) << libro << " " << turnos[i];
    }
    EXPECT_EQ(libros.size(), static_cast<std::size_t>(simultaneas));
  }
}

}  // namespace
}  // namespace turnex
