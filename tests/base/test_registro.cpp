#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Registro.h"
#include "comun/Fichero.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;
using pruebas::leerFichero;

class RegistroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("turnex_registro_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    ruta = carpeta / TRegistro::kNombreFichero;
    plataforma.fijarAhora({2013, 3, 7, 9, 5, 2});
    plataforma.fijarFormatos(TFormatosLocales{});
  }
  void TearDown() override {
    ::chmod(carpeta.c_str(), 0755);
    fs::remove_all(carpeta);
  }
  fs::path carpeta, ruta;
  TPlataformaSinVentana plataforma;
};

TEST_F(RegistroTest, LinesAccumulateAcrossRunsInTheLocaleFormat) {
  {
    TRegistro r(plataforma, ruta.string());
    ASSERT_TRUE(r.cargar());
    r.addlog("Ejecutando Turnex ...");
    EXPECT_EQ(leerFichero(ruta), "[07/03/2013 09:05:02] Ejecutando Turnex ...\r\n");
  }
  plataforma.fijarAhora({2013, 12, 24, 18, 30, 0});
  TFormatosLocales en;
  en.fechaCorta = "M/d/yyyy";
  en.horaLarga = "h:mm:ss AP";
  plataforma.fijarFormatos(en);
  TRegistro r(plataforma, ruta.string());
  ASSERT_TRUE(r.cargar());
  ASSERT_EQ(r.lineas().size(), 1u);
  r.addlog("Mostrando mensaje al usuario: ");
  EXPECT_EQ(leerFichero(ruta),
            "[07/03/2013 09:05:02] Ejecutando Turnex ...\r\n"
            "[12/24/2013 6:30:00 PM] Mostrando mensaje al usuario: \r\n");
  EXPECT_EQ(r.lineas().back(), "[12/24/2013 6:30:00 PM] Mostrando mensaje al usuario: ");
}

TEST_F(RegistroTest, TextWithLineBreaksContinuesWithoutStamp) {
  TRegistro r(plataforma, ruta.string());
  r.cargar();
  r.addlog("primera\r\nsegunda");
  EXPECT_EQ(leerFichero(ruta), "[07/03/2013 09:05:02] primera\r\nsegunda\r\n");
  TRegistro otro(plataforma, ruta.string());
  otro.cargar();
  EXPECT_EQ(otro.lineas().size(), 2u);
  EXPECT_EQ(otro.lineas()[1], "segunda");
}

TEST_F(RegistroTest, TornLastLineFromACrashIsKeptAndTheNextLineStartsFresh) {
  {
    std::ofstream f(ruta, std::ios::binary);
    f << "[01/01/2013 10:00:00] completa\r\n[01/01/2013 10:00:01] cort";
  }
  TRegistro r(plataforma, ruta.string());
  ASSERT_TRUE(r.cargar());
  EXPECT_EQ(r.lineas().size(), 2u);
  r.addlog("nueva");
  EXPECT_EQ(leerFichero(ruta),
            "[01/01/2013 10:00:00] completa\r\n[01/01/2013 10:00:01] cort\r\n"
            "[07/03/2013 09:05:02] nueva\r\n");
}

TEST_F(RegistroTest, UnwritableLogKeepsWorkingAndReportsOnce) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
  ::chmod(carpeta.c_str(), 0555);
  TRegistro r(plataforma, ruta.string());
  int avisos = 0;
  r.alFallarEscritura = [&] { ++avisos; };
  r.addlog("uno");
  r.addlog("dos");
  EXPECT_EQ(avisos, 1);
  EXPECT_TRUE(r.errorEscritura());
  EXPECT_EQ(r.lineas().size(), 2u);
}

TEST_F(RegistroTest, LogPathThatIsAFolderCannotBeWrittenButDoesNotStop) {
  fs::create_directories(ruta);  // a folder where the file should be
  TRegistro r(plataforma, ruta.string());
  EXPECT_FALSE(r.cargar());
  EXPECT_TRUE(r.errorLectura());
  int avisos = 0;
  r.alFallarEscritura = [&] { ++avisos; };
  r.addlog("uno");
  EXPECT_EQ(avisos, 1);
  EXPECT_EQ(r.lineas().size(), 1u);
}

TEST_F(RegistroTest, FifoInPlaceOfTheLogIsUnusableAndNeverBlocks) {
  ASSERT_EQ(::mkfifo(ruta.c_str(), 0644), 0);
  // Without a reader or writer on the other end, a blocking open would never return: the alarm
  // turns such a hang into a failure of this test.
  ::alarm(20);
  TRegistro r(plataforma, ruta.string());
  EXPECT_FALSE(r.cargar());
  EXPECT_TRUE(r.errorLectura());
  int avisos = 0;
  r.alFallarEscritura = [&] { ++avisos; };
  r.addlog("uno");
  r.addlog("dos");
  ::alarm(0);
  EXPECT_EQ(avisos, 1);
  EXPECT_TRUE(r.errorEscritura());
  EXPECT_EQ(r.lineas().size(), 2u);
}

// A symbolic link planted in place of the log, to an existing file or to a name that does not
// exist yet: nothing is written through it, and the log is unusable, said once.
TEST_F(RegistroTest, LinkInPlaceOfTheLogIsNeverWrittenThrough) {
  for (const bool destinoExiste : {true, false}) {
    SCOPED_TRACE(destinoExiste ? "link to a file" : "dangling link");
    const fs::path victima = carpeta / "victima.txt";
    fs::remove(victima);
    fs::remove(ruta);
    if (destinoExiste) std::ofstream(victima) << "intacto";
    fs::create_symlink(victima, ruta);
    TRegistro r(plataforma, ruta.string());
    EXPECT_FALSE(r.cargar());
    int avisos = 0;
    r.alFallarEscritura = [&] { ++avisos; };
    r.addlog("uno");
    r.addlog("dos");
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(r.errorEscritura());
    EXPECT_EQ(r.lineas().size(), 2u);
    EXPECT_EQ(fs::exists(victima), destinoExiste);
    if (destinoExiste) {
      EXPECT_EQ(leerFichero(victima), "intacto");
    }
    EXPECT_TRUE(fs::is_symlink(ruta));
  }
}

TEST_F(RegistroTest, LargeLogKeepsOnlyItsTailInMemoryAndAppendsAfterTheLastLine) {
  const std::string linea = "[01/01/2013 10:00:00] " + std::string(100, 'x');
  const int total = 40000;  // about 5 MB
  {
    std::ofstream f(ruta, std::ios::binary);
    for (int i = 0; i < total; ++i) f << linea << i << "\r\n";
  }
  const auto tam = fs::file_size(ruta);
  TRegistro r(plataforma, ruta.string());
  r.tamanoMaximo = 2 * tam;  // appended to, not rotated
  ASSERT_TRUE(r.cargar());
  ASSERT_FALSE(r.lineas().empty());
  EXPECT_LT(r.lineas().size(), static_cast<std::size_t>(total) / 2);
  EXPECT_EQ(r.lineas().back(), linea + std::to_string(total - 1));
  // Every line kept is a whole line of the file, never the cut end of one.
  EXPECT_EQ(r.lineas().front().rfind("[01/01/2013", 0), 0u);
  r.addlog("nueva");
  EXPECT_EQ(fs::file_size(ruta), tam + std::string("[07/03/2013 09:05:02] nueva\r\n").size());
  const std::string contenido = leerFichero(ruta);
  EXPECT_TRUE(contenido.ends_with(linea + std::to_string(total - 1) +
                                  "\r\n[07/03/2013 09:05:02] nueva\r\n"));
}

// Past its size the log starts a new file and keeps the one before as "<log>.1" (one only): the
// log of a long-used program never fills its disk. Two writers sharing it rotate it once.
TEST_F(RegistroTest, LogPastItsSizeRotatesKeepingOnePreviousFile) {
  const std::string linea = "[07/03/2013 09:05:02] x\r\n";  // 25 bytes
  const fs::path anterior = ruta.string() + ".1";
  TRegistro a(plataforma, ruta.string()), b(plataforma, ruta.string());
  a.tamanoMaximo = b.tamanoMaximo = 100;
  ASSERT_TRUE(a.cargar());
  for (int i = 0; i < 4; ++i) a.addlog("x");  // exactly 100 bytes: no rotation yet
  EXPECT_EQ(fs::file_size(ruta), 100u);
  EXPECT_FALSE(fs::exists(anterior));
  a.addlog("x");
  EXPECT_EQ(leerFichero(anterior), linea + linea + linea + linea);
  EXPECT_EQ(leerFichero(ruta), linea);
  // The other writer appends to the new file; the next rotation replaces the previous file.
  for (int i = 0; i < 3; ++i) b.addlog("x");
  EXPECT_EQ(fs::file_size(ruta), 100u);
  b.addlog("y");
  EXPECT_EQ(fs::file_size(anterior), 100u);
  EXPECT_EQ(leerFichero(ruta), "[07/03/2013 09:05:02] y\r\n");
  EXPECT_FALSE(a.errorEscritura());
  EXPECT_FALSE(b.errorEscritura());
  // A folder planted as the previous file stops the rotation, never the log.
  fs::remove(anterior);
  fs::create_directory(anterior);
  for (int i = 0; i < 5; ++i) a.addlog("z");
  EXPECT_GT(fs::file_size(ruta), 100u);
  EXPECT_TRUE(fs::is_directory(anterior));
  EXPECT_FALSE(a.errorEscritura());
}

TEST(FormatoFechaHora, Patterns) {
  TFechaHora f{2012, 10, 5, 0, 7, 9};
  EXPECT_EQ(formatearFechaHora(f, "dd/MM/yyyy"), "05/10/2012");
  EXPECT_EQ(formatearFechaHora(f, "d/M/yy"), "5/10/12");
  EXPECT_EQ(formatearFechaHora(f, "HH:mm:ss"), "00:07:09");
  EXPECT_EQ(formatearFechaHora(f, "h:mm:ss AP"), "12:07:09 AM");
  EXPECT_EQ(formatearFechaHora(f, "yyyy-MM-dd"), "2012-10-05");
}

}  // namespace
}  // namespace turnex
