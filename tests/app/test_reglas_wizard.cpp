// The planner's cycle rules in the wizard: the controls hold them (the minimum rest on step one,
// a shift's fewest days in the table, the pane for the rest), the values are checked as typed and
// again on leaving step one, the import fills them, and the coverage report after "Generar Turnos"
// counts what the wizard's own cycle breaks of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EntornoAsistente.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class ReglasAsistente : public TEntornoAsistente {
 protected:
  ReglasAsistente() : TEntornoAsistente({2024, 3, 7, 9, 0, 0}) {}
  void SetUp() override {
    TEntornoAsistente::SetUp();
    hastaPaso1();
  }
  TRejilla& grd() { return frm->form.rejilla("grdTurnosDiarios"); }
  TRejilla& sucesiones() { return frm->form.rejilla("grdSucesionesProhibidas"); }
  const TControl& alerta() { return frm->form["lblAlerta"]; }
  void importar(const std::string& muestra) {
    frm->importarFicheroConfiguracion(
        (fs::path(TURNEX_SOURCE_DIR) / "data" / "samples" / muestra).string());
    ASSERT_TRUE(plataforma->mensajesMostrados.empty());
  }
  // Step one, the weekly rests, "Generar Descansos" and "Generar Turnos".
  void hastaTurnos() {
    frm->form["txtAnio"].setValor(2025);
    frm->btnAvanzarClick();
    ASSERT_EQ(frm->etapa, etapas::kDescansosSemanales) << alerta().caption;
    frm->btnAvanzarClick();
    ASSERT_EQ(frm->etapa, etapas::kCiclo) << alerta().caption;
    frm->btnGenerarDescansosClick();
    ASSERT_TRUE(frm->form["btnGenerarTurnos"].enabled) << alerta().caption;
    frm->btnGenerarTurnosClick();
    ASSERT_EQ(frm->fase, fases::kTurnosAsignados) << alerta().caption;
  }
  static bool contiene(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
  }
};

TEST_F(ReglasAsistente, PorDefectoNadaCambia) {
  EXPECT_EQ(frm->form["txtDescansoMinimoHoras"].valor, 12);
  EXPECT_EQ(frm->descansoMinimoHoras(), 12);
  EXPECT_EQ(frm->reglasCiclo(), TReglasCiclo{});
  EXPECT_FALSE(frm->reglasCicloModificadas());
  EXPECT_FALSE(frm->form["pnlReglasCiclo"].visible);
  for (int fila = 1; fila < grd().numFilas(); ++fila)
    EXPECT_EQ(grd().texto(coltur::kMinSeguidos, fila), "1");

  importar("planta_24h.xml");
  hastaTurnos();
  // The report of the rules' own cycle says nothing of rules nobody set.
  EXPECT_FALSE(contiene(alerta().caption, "Reglas del ciclo")) << alerta().caption;
  EXPECT_FALSE(contiene(alerta().caption, "cumple las reglas")) << alerta().caption;
}

// A rule set beyond its default: the report after "Generar Turnos" counts what the cycle breaks
// of it, as the independent checker counts it on the calendars, and offers "Ciclo Exacto".
TEST_F(ReglasAsistente, ReglaMasAllaDelDefectoEnElInformeDeCobertura) {
  importar("planta_24h.xml");
  grd().texto(coltur::kMinSeguidos, 1) = "3";  // mornings in blocks of 3 or more
  frm->form["txtMinDiasLibres"].setValor(2);
  frm->form["txtMaxDiasLibres"].setValor(3);
  EXPECT_TRUE(frm->reglasCicloModificadas());
  hastaTurnos();

  TReglasCiclo reglas;
  reglas.minDiasLibres = 2;
  reglas.maxDiasLibres = 3;
  std::vector<TLimitesBloqueTurno> limites(3);
  limites[0].minSeguidos = 3;
  for (auto& l : limites) l.maxSeguidos = 6;  // the table's "T" follows the limit of 6
  const TInfraccionesReglas r = infraccionesReglas(reglas, limites, frm->cicloDeCalendarios());
  // The wizard's own rules know nothing of these: its cycle breaks some.
  ASSERT_GT(r.total(), 0);
  const std::string& texto = alerta().caption;
  EXPECT_TRUE(contiene(texto, "Reglas del ciclo que este ciclo no cumple")) << texto;
  if (r.bloquesTurnoCortos > 0)
    EXPECT_TRUE(contiene(texto, std::to_string(r.bloquesTurnoCortos) +
                                    " bloques de un turno más cortos que su mínimo"))
        << texto;
  if (r.bloquesLibresCortos > 0)
    EXPECT_TRUE(contiene(texto, std::to_string(r.bloquesLibresCortos) +
                                    " bloques de días libres más cortos que el mínimo"))
        << texto;
  if (r.bloquesLibresLargos > 0)
    EXPECT_TRUE(contiene(texto, std::to_string(r.bloquesLibresLargos) +
                                    " bloques de días libres más largos que el máximo"))
        << texto;
  EXPECT_FALSE(contiene(texto, "sucesiones prohibidas")) << texto;
  EXPECT_TRUE(contiene(texto, "Pulse «Ciclo Exacto»")) << texto;
  EXPECT_EQ(frm->lineasCobertura().ofrecerExacto, true);
}

// Values that contradict each other are said as they are typed, keep the pane open and stop
// step one; mending them lets both go on.
TEST_F(ReglasAsistente, ValoresComprobadosAlEscribir) {
  frm->lblReglasCicloClick();
  ASSERT_TRUE(frm->form["pnlReglasCiclo"].visible);
  const TControl& aviso = frm->form["lblAvisoReglas"];
  EXPECT_FALSE(aviso.visible);

  struct Caso {
    const char* descripcion;
    std::function<void()> romper, arreglar;
    const char* mensaje;
  } casos[] = {
      {"days off",
       [&] {
         frm->form["txtMaxDiasLibres"].setValor(2);
         frm->form["txtMinDiasLibres"].setValor(3);
       },
       [&] { frm->form["txtMaxDiasLibres"].setValor(0); },
       "El mínimo de días libres seguidos (3) no puede superar el máximo (2) !"},
      {"work block over the limit",
       [&] {
         frm->form["txtMaximoDiasTrabajados"].setValor(4);
         frm->form["txtMinDiasTrabajo"].setValor(5);
       },
       [&] { frm->form["txtMaximoDiasTrabajados"].setValor(0); },
       "El mínimo de días de trabajo seguidos (5) no puede superar el «Nº Max. Seguidos» (4) !"},
      {"shift's fewest over its most",
       [&] {
         frm->form["txtMaximoDiasTrabajados"].setValor(6);
         grd().texto(coltur::kMaxSeguidos, 2) = "2";
         grd().texto(coltur::kMinSeguidos, 2) = "3";
         frm->reglasCicloChange();
       },
       [&] {
         grd().texto(coltur::kMinSeguidos, 2) = "2";
         frm->reglasCicloChange();
       },
       "El turno de la fila 2 pide al menos 3 días seguidos, más que su máximo (columna «T») !"},
      {"succession of a code the table lost",
       [&] {
         frm->btnAnadirSucesionClick();
         grd().texto(coltur::kCodigo, 2) = "N";
         frm->reglasCicloChange();
       },
       [&] { frm->btnQuitarSucesionClick(); },
       "Una sucesión prohibida nombra el turno «T2», que no está en la tabla de turnos !"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.descripcion);
    c.romper();
    EXPECT_TRUE(aviso.visible);
    EXPECT_EQ(aviso.caption, c.mensaje);
    frm->btnCerrarReglasClick();
    EXPECT_TRUE(frm->form["pnlReglasCiclo"].visible);
    frm->btnAvanzarClick();
    EXPECT_EQ(frm->etapa, etapas::kRequerimientos);
    EXPECT_EQ(alerta().caption, c.mensaje);
    c.arreglar();
    EXPECT_FALSE(aviso.visible) << aviso.caption;
  }
  frm->btnCerrarReglasClick();
  EXPECT_FALSE(frm->form["pnlReglasCiclo"].visible);
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kDescansosSemanales) << alerta().caption;
}

// The successions grid names shifts by code; the rules read them back as shift indices, once
// each, and the import writes them with the table's codes.
TEST_F(ReglasAsistente, SucesionesPorCodigoEImportacion) {
  const fs::path ruta = carpeta / "reglas.xml";
  {
    std::ofstream f(ruta);
    f << "<turnex><settings employees=\"8\">";
    for (const char* codigo : {"M", "T", "N"}) {
      f << "<shift><monday>1</monday><tuesday>1</tuesday><wednesday>1</wednesday>"
           "<thursday>1</thursday><friday>1</friday><saturday>1</saturday><sunday>1</sunday>"
           "<description>Turno "
        << codigo << "</description><color>clAqua</color><code>" << codigo
        << "</code><in1>06:00</in1><out1>14:00</out1><in2></in2><out2></out2>"
        << (std::string(codigo) == "N" ? "<minconsecutive>2</minconsecutive>" : "") << "</shift>";
    }
    f << "</settings><rules><minresthours>11</minresthours><maxdaysoff>3</maxdaysoff>"
         "<forbidden before=\"N\" after=\"M\" afterdaysoff=\"true\"/>"
         "<forbidden before=\"T\" after=\"M\"/></rules></turnex>";
  }
  frm->importarFicheroConfiguracion(ruta.string());
  ASSERT_TRUE(plataforma->mensajesMostrados.empty());
  EXPECT_EQ(frm->form["txtDescansoMinimoHoras"].valor, 11);
  EXPECT_EQ(frm->form["txtMaxDiasLibres"].valor, 3);
  EXPECT_EQ(grd().texto(coltur::kMinSeguidos, 3), "2");
  ASSERT_EQ(sucesiones().numFilas(), 3);
  EXPECT_EQ(sucesiones().texto(1, 1), "N");
  EXPECT_EQ(sucesiones().texto(2, 1), "M");
  EXPECT_TRUE(sucesiones().celda(3, 1).marcada);
  EXPECT_FALSE(sucesiones().celda(3, 2).marcada);

  TReglasCiclo esperado;
  esperado.descansoMinimoHoras = 11;
  esperado.maxDiasLibres = 3;
  esperado.sucesionesProhibidas = {{2, 0, true}, {1, 0, false}};
  EXPECT_EQ(frm->reglasCiclo(), esperado);
  // The same pair typed twice is one rule.
  frm->btnAnadirSucesionClick();
  sucesiones().texto(1, 3) = "T";
  sucesiones().texto(2, 3) = "M";
  EXPECT_EQ(frm->reglasCiclo(), esperado);
  // The removed row is the current one.
  sucesiones().filaActual = 1;
  frm->btnQuitarSucesionClick();
  esperado.sucesionesProhibidas = {{1, 0, false}};
  EXPECT_EQ(frm->reglasCiclo(), esperado);
  EXPECT_EQ(sucesiones().numFilas(), 3);
}

}  // namespace
}  // namespace turnex
