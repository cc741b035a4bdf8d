#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "base/FicheroNuevo.h"
#include "comun/Fichero.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;
using pruebas::leerFichero;

std::vector<std::string> nombres(const fs::path& carpeta) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(carpeta)) r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

// A process id that is certainly not running: a child that has ended and been reaped.
pid_t pidTerminado() {
  const pid_t p = ::fork();
  if (p == 0) ::_exit(0);
  ::waitpid(p, nullptr, 0);
  return p;
}

class FicheroNuevoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("turnex_fichero_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    victima = carpeta / "victima";
    std::ofstream(victima) << "intacto";
  }
  void TearDown() override { fs::remove_all(carpeta); }
  fs::path carpeta, victima;
};

// A link planted under the final name: replacing puts the new file in the link's place,
// not-replacing refuses the name; either way the link's target keeps its contents.
TEST_F(FicheroNuevoTest, LinkUnderTheFinalNameIsNeverWrittenThrough) {
  const fs::path destino = carpeta / "libro.xlsx";
  fs::create_symlink(victima, destino);
  EXPECT_THROW(escribirFicheroNuevo(destino.string(), "nuevo", false), std::runtime_error);
  EXPECT_TRUE(fs::is_symlink(destino));
  escribirFicheroNuevo(destino.string(), "nuevo", true);
  EXPECT_FALSE(fs::is_symlink(destino));
  EXPECT_EQ(leerFichero(destino), "nuevo");
  EXPECT_EQ(leerFichero(victima), "intacto");
  // No temporary file stays behind.
  EXPECT_EQ(nombres(carpeta), (std::vector<std::string>{"libro.xlsx", "victima"}));
}

TEST_F(FicheroNuevoTest, TemporaryFileIsNewUniqueAndRemovedUnlessPublished) {
  const std::string destino = (carpeta / "a.jpg").string();
  std::string ruta1, ruta2;
  {
    TFicheroTemporal t1(destino), t2(destino);
    ruta1 = t1.ruta();
    ruta2 = t2.ruta();
    EXPECT_NE(ruta1, ruta2);
    EXPECT_EQ(ruta1.rfind(destino + ".", 0), 0u);
    EXPECT_TRUE(ruta1.ends_with(".parcial"));
    // A library that opens by name writes into this very file.
    std::ofstream(t1.rutaEscritura(), std::ios::binary) << "por nombre";
    EXPECT_EQ(leerFichero(ruta1), "por nombre");
  }
  EXPECT_FALSE(fs::exists(ruta1));
  EXPECT_FALSE(fs::exists(ruta2));
}

// Many writers publishing under one name at the same moment: each gets a name of its own, no
// file is replaced, and every file holds its own writer's contents.
TEST_F(FicheroNuevoTest, SimultaneousWritersEachGetTheirOwnFreeName) {
  const std::string destino = (carpeta / "turnex_010213101010.xlsx").string();
  std::ofstream(destino) << "anterior";
  constexpr int kEscritores = 8;
  std::vector<std::string> tomados(kEscritores);
  std::vector<std::thread> hilos;
  for (int i = 0; i < kEscritores; ++i) {
    hilos.emplace_back([&, i] {
      TFicheroTemporal t(destino);
      t.escribir("escritor " + std::to_string(i));
      tomados[static_cast<std::size_t>(i)] = publicarConNombreLibre(t, destino);
    });
  }
  for (auto& h : hilos) h.join();
  EXPECT_EQ(leerFichero(destino), "anterior");
  std::set<std::string> distintos(tomados.begin(), tomados.end());
  EXPECT_EQ(distintos.size(), static_cast<std::size_t>(kEscritores));
  for (int i = 0; i < kEscritores; ++i) {
    EXPECT_EQ(leerFichero(tomados[static_cast<std::size_t>(i)]), "escritor " + std::to_string(i));
  }
  const std::string base = (carpeta / "turnex_010213101010").string();
  for (int n = 2; n <= kEscritores + 1; ++n) {
    EXPECT_TRUE(distintos.count(base + "-" + std::to_string(n) + ".xlsx")) << n;
  }
}

TEST_F(FicheroNuevoTest, LeftoversOfKilledRunsAreRemovedAndNothingElse) {
  const std::string muerto = std::to_string(pidTerminado());
  const std::string vivo = std::to_string(::getpid());
  auto crear = [&](const std::string& n) { std::ofstream(carpeta / n) << "x"; };
  crear("turnex_010213101010.xlsx." + muerto + "-0a1b2c3d.parcial");  // removed
  crear("captura_imagen0.jpg." + muerto + "-ffffffff.parcial");       // removed
  crear("test.xlsx.parcial");                                         // earlier versions: removed
  crear("turnex_010213101010.xlsx." + vivo + "-0a1b2c3d.parcial");    // a running writer's
  crear("notas.parcial");                                             // not the program's
  crear("turnex.xlsx." + muerto + "-zz.parcial");                     // not the program's form
  fs::create_directory(carpeta / "carpeta.xlsx.parcial");
  fs::create_symlink(victima, carpeta / ("enlace.xlsx." + muerto + "-00000000.parcial"));
  // A writer of another process namespace holds its lock.
  const fs::path bloqueado = carpeta / "otro.xlsx.parcial";
  crear(bloqueado.filename().string());
  const int fd = ::open(bloqueado.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);

  EXPECT_EQ(eliminarRestosParciales(carpeta.string()), 3);
  ::close(fd);
  EXPECT_EQ(nombres(carpeta),
            (std::vector<std::string>{
                "carpeta.xlsx.parcial", "enlace.xlsx." + muerto + "-00000000.parcial",
                "notas.parcial", "otro.xlsx.parcial", "turnex.xlsx." + muerto + "-zz.parcial",
                "turnex_010213101010.xlsx." + vivo + "-0a1b2c3d.parcial", "victima"}));
  EXPECT_EQ(leerFichero(victima), "intacto");
}

}  // namespace
}  // namespace turnex
