#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Anything under the final name that is not a regular file or a link belongs to something else:
// a rename over it would destroy a device (as root, /dev/null itself), a pipe another program
// reads, a socket or a folder. It is refused with a clear reason and stays as it was.
TEST_F(FicheroNuevoTest, SpecialFileUnderTheFinalNameIsNeverReplaced) {
  struct Caso {
    const char* nombre;
    std::function<bool(const fs::path&)> crear;  // false when this system cannot make one
    bool (*esElMismo)(const fs::path&);
  };
  const std::vector<Caso> casos = {
      {"fifo", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
       [](const fs::path& p) { return fs::is_fifo(p); }},
      {"carpeta", [](const fs::path& p) { return fs::create_directory(p); },
       [](const fs::path& p) { return fs::is_directory(p); }},
      {"socket",
       [](const fs::path& p) {
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         std::snprintf(a.sun_path, sizeof a.sun_path, "%s", p.c_str());
         const bool hecho = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
         ::close(s);
         return hecho;
       },
       [](const fs::path& p) { return fs::is_socket(p); }},
      // A copy of /dev/null's node; only a privileged user can make one.
      {"nulo",
       [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       [](const fs::path& p) { return fs::is_character_file(p); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const fs::path destino = carpeta / c.nombre;
    if (!c.crear(destino)) continue;
    for (bool reemplazar : {true, false}) {
      try {
        escribirFicheroNuevo(destino.string(), "nuevo", reemplazar);
        ADD_FAILURE() << "written over a special file";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  destino.string() + (reemplazar ? ": not a regular file" : ": File exists"));
      }
      EXPECT_TRUE(c.esElMismo(destino));
    }
    // A temporary file made before the check is refused on publication too.
    TFicheroTemporal t(destino.string());
    t.escribir("nuevo");
    EXPECT_THROW(t.publicarReemplazando(destino.string()), std::runtime_error);
    EXPECT_TRUE(c.esElMismo(destino));
  }
  // Nothing but the special files (and the fixture's file) is left.
  EXPECT_EQ(
      nombres(carpeta).size(),
      1u + static_cast<std::size_t>(std::count_if(casos.begin(), casos.end(), [&](const Caso& c) {
        return fs::exists(fs::symlink_status(carpeta / c.nombre));
      })));
}

// Replacing a regular file keeps its permission bits; a new file gets the usual ones.
TEST_F(FicheroNuevoTest, ReplacedFileKeepsItsPermissions) {
  for (const fs::perms modo : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read,
                               fs::perms::owner_read}) {
    fs::permissions(victima, modo);
    escribirFicheroNuevo(victima.string(), "nuevo", true);
    EXPECT_EQ(fs::status(victima).permissions(), modo);
    EXPECT_EQ(leerFichero(victima), "nuevo");
  }
  const mode_t mascara = ::umask(022);
  const fs::path nuevo = carpeta / "nuevo.xml";
  escribirFicheroNuevo(nuevo.string(), "x", true);
  ::umask(mascara);
  EXPECT_EQ(fs::status(nuevo).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                 fs::perms::group_read | fs::perms::others_read);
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

bool esIcs(std::string_view n) {
  return n.ends_with(".ics");
}

// A folder written whole: the final name shows either the earlier folder or the new one, never
// a mix, whatever moment the writer is killed at; the next run removes what a killed one left.
TEST_F(FicheroNuevoTest, FolderIsPublishedWholeAndAKilledWriterLeavesNoMix) {
  const fs::path destino = carpeta / "libro_calendarios";
  {
    TCarpetaTemporal a(destino.string(), esIcs);
    for (const char* n : {"e_01.ics", "e_02.ics", "e_03.ics"}) a.escribirFichero(n, "A");
    EXPECT_FALSE(fs::exists(destino));  // nothing under the final name before publication
    a.publicar();
  }
  EXPECT_EQ(nombres(destino), (std::vector<std::string>{"e_01.ics", "e_02.ics", "e_03.ics"}));

  // Killed after two of its files: the earlier folder stays as it was.
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    TCarpetaTemporal b(destino.string(), esIcs);
    b.escribirFichero("e_01.ics", "B");
    b.escribirFichero("e_02.ics", "B");
    ::_exit(0);  // as a kill: no destructor runs
  }
  ::waitpid(hijo, nullptr, 0);
  EXPECT_EQ(nombres(destino), (std::vector<std::string>{"e_01.ics", "e_02.ics", "e_03.ics"}));
  EXPECT_EQ(leerFichero(destino / "e_01.ics"), "A");
  ASSERT_EQ(nombres(carpeta).size(), 3u);  // the killed writer's folder, as a leftover
  EXPECT_EQ(eliminarRestosParciales(carpeta.string()), 1);
  EXPECT_EQ(nombres(carpeta), (std::vector<std::string>{"libro_calendarios", "victima"}));

  // A new export with fewer files replaces the folder whole.
  {
    TCarpetaTemporal c(destino.string(), esIcs);
    c.escribirFichero("e_01.ics", "C");
    c.escribirFichero("e_02.ics", "C");
    c.publicar();
  }
  EXPECT_EQ(nombres(destino), (std::vector<std::string>{"e_01.ics", "e_02.ics"}));
  EXPECT_EQ(leerFichero(destino / "e_02.ics"), "C");
  EXPECT_EQ(nombres(carpeta), (std::vector<std::string>{"libro_calendarios", "victima"}));

  // An unpublished folder is removed with its files.
  {
    TCarpetaTemporal d(destino.string(), esIcs);
    d.escribirFichero("e_01.ics", "D");
  }
  EXPECT_EQ(nombres(carpeta), (std::vector<std::string>{"libro_calendarios", "victima"}));
}

// What is under the final name and is not an earlier folder of the same files is never
// replaced: the user's own files, a sub-folder, a regular file. A link is replaced, not followed.
TEST_F(FicheroNuevoTest, FolderNeverReplacesOrMixesIntoSomethingElse) {
  const fs::path destino = carpeta / "ics";
  fs::create_directories(destino);
  std::ofstream(destino / "notas.txt") << "mias";
  EXPECT_THROW(TCarpetaTemporal(destino.string(), esIcs), std::runtime_error);
  {
    // Placed there while the folder was being written: refused at publication.
    fs::remove(destino / "notas.txt");
    TCarpetaTemporal t(destino.string(), esIcs);
    t.escribirFichero("e_01.ics", "nuevo");
    fs::create_directory(destino / "sub.ics");
    try {
      t.publicar();
      ADD_FAILURE() << "a folder with a sub-folder was replaced";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), destino.string() + ": holds other files");
    }
  }
  EXPECT_EQ(nombres(destino), std::vector<std::string>{"sub.ics"});
  EXPECT_EQ(nombres(carpeta), (std::vector<std::string>{"ics", "victima"}));
  EXPECT_THROW(TCarpetaTemporal(victima.string(), esIcs), std::runtime_error);
  EXPECT_EQ(leerFichero(victima), "intacto");

  const fs::path enlace = carpeta / "enlace";
  fs::create_symlink(destino, enlace);
  TCarpetaTemporal t(enlace.string(), esIcs);
  t.escribirFichero("e_01.ics", "nuevo");
  t.publicar();
  EXPECT_FALSE(fs::is_symlink(enlace));
  EXPECT_EQ(nombres(enlace), std::vector<std::string>{"e_01.ics"});
  EXPECT_EQ(nombres(destino), std::vector<std::string>{"sub.ics"});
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
