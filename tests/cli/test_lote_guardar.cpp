// --save-config: step one saved in the import's own format, after --config and the options, so
// that a run on the saved file computes the same cycle as a run on the original.
#include <gtest/gtest.h>

#include <fstream>

#include "EntornoLote.h"
#include "requirements/ImportarConfiguracion.h"

namespace turnex {
namespace {

class LoteGuardar : public EntornoLote {};

TEST_F(LoteGuardar, ElFicheroGuardadoDaElMismoCicloQueLaMuestra) {
  for (const char* nombre : {"planta_24h.xml", "comercio.xml", "hospital_planta.xml"}) {
    SCOPED_TRACE(nombre);
    const std::string guardado = (std::filesystem::temp_directory_path() /
                                  ("turnex_guardado_" + std::to_string(::getpid()) + ".xml"))
                                     .string();
    ASSERT_EQ(ejecutar({"--config", muestra(nombre), "--year", "2025", "--save-config", guardado,
                        "--until", "shifts", "--json"}),
              0)
        << errores.str();
    const nlohmann::json original = informe();
    ASSERT_EQ(ejecutar({"--config", guardado, "--year", "2025", "--until", "shifts", "--json"}), 0)
        << errores.str();
    const nlohmann::json copia = informe();
    std::string texto;
    ASSERT_TRUE(leerFicheroTexto(guardado, texto));
    std::filesystem::remove(guardado);
    EXPECT_FALSE(original["secuenciaCiclo"].get<std::string>().empty());
    EXPECT_EQ(copia["secuenciaCiclo"], original["secuenciaCiclo"]);
    for (const char* campo : {"secuenciaDias", "cobertura", "textoHorasAnio", "empleados"})
      EXPECT_EQ(copia[campo], original[campo]) << campo;
    // UTF-8 as it says, and it names itself so.
    EXPECT_EQ(texto.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << texto;
  }
}

// The options come first: what is saved is step one as the run uses it, and a file that cannot
// be written stops the run as unusable input.
TEST_F(LoteGuardar, GuardaTrasLasOpcionesYUnaRutaImposibleEsErrorDeEntrada) {
  const std::string guardado = (home / "paso1.xml").string();
  ASSERT_EQ(ejecutar({"--config", muestra("comercio.xml"), "--employees", "40", "--shifts", "2",
                      "--save-config", guardado, "--until", "requirements"}),
            0)
      << errores.str();
  std::string texto;
  ASSERT_TRUE(leerFicheroTexto(guardado, texto));
  EXPECT_NE(texto.find("employees=\"40\""), std::string::npos) << texto;
  int turnos = 0;
  for (std::size_t p = texto.find("<shift>"); p != std::string::npos;
       p = texto.find("<shift>", p + 1))
    ++turnos;
  EXPECT_EQ(turnos, 2);

  EXPECT_EQ(ejecutar({"--config", muestra("comercio.xml"), "--save-config",
                      (home / "no" / "existe" / "x.xml").string()}),
            1);
  EXPECT_NE(errores.str().find("x.xml"), std::string::npos) << errores.str();
}

// The planner's cycle rules travel with the file: saving what was imported from a saved file
// gives the same text, rules included.
TEST_F(LoteGuardar, LasReglasDelCicloSeGuardanYSeLeenIgual) {
  const std::string primero = (home / "reglas1.xml").string();
  const std::string segundo = (home / "reglas2.xml").string();
  ASSERT_EQ(ejecutar({"--config", muestra("planta_24h.xml"), "--min-days-off", "2",
                      "--max-days-off", "3", "--min-work-days", "3", "--shift-min-days", "M=2",
                      "--forbid", "N,M", "--forbid-after-off", "T,M", "--weekend-every", "4",
                      "--two-days-off-weekly", "--min-rest-hours", "11", "--save-config", primero,
                      "--until", "requirements"}),
            0)
      << errores.str();
  ASSERT_EQ(ejecutar({"--config", primero, "--save-config", segundo, "--until", "requirements"}),
            0)
      << errores.str();
  std::string texto1, texto2;
  ASSERT_TRUE(leerFicheroTexto(primero, texto1));
  ASSERT_TRUE(leerFicheroTexto(segundo, texto2));
  EXPECT_EQ(texto2, texto1);
  for (const char* parte :
       {"<minresthours>11</minresthours>", "<mindaysoff>2</mindaysoff>",
        "<maxdaysoff>3</maxdaysoff>", "<minworkdays>3</minworkdays>",
        "<weekendevery>4</weekendevery>", "<twodaysoffweekly>true</twodaysoffweekly>",
        "<minconsecutive>2</minconsecutive>", "<forbidden before=\"N\" after=\"M\" />",
        "<forbidden before=\"T\" after=\"M\" afterdaysoff=\"true\" />"})
    EXPECT_NE(texto1.find(parte), std::string::npos) << parte << "\n" << texto1;
}

}  // namespace
}  // namespace turnex
