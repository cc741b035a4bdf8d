// Undo and redo of the cycle in the wizard: every change made since "Generar Descansos" can be
// undone and redone, and what the planner sees afterwards (calendars, marks, weekly totals, the
// coverage figures, the buttons) is exactly what was seen when that cycle was first on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "EntornoAsistente.h"
#include "PatronCiclo.h"
#include "i18n/Idioma.h"
#include "requirements/GuardarConfiguracion.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

// Everything of the cycle stage that the wizard draws from the cycle.
struct TVista {
  int fase = 0;
  std::vector<std::string> calendarios;  // per month: every cell's colours, hint, marks; totals
  std::vector<int> ciclo;
  std::vector<std::array<int, 7>> asignados;  // the coverage of each shift, weekday by weekday
  std::string faltas, incumple;
  std::vector<std::string> avisos;
  bool avanzar = false, generarTurnos = false, estadistica = false, alertaRoja = false;

  bool operator==(const TVista&) const = default;
};

// Says which part of the two views differs, the first month only.
::testing::AssertionResult mismaVista(const TVista& a, const TVista& b) {
  if (a == b) return ::testing::AssertionSuccess();
  auto r = ::testing::AssertionFailure();
  if (a.fase != b.fase) r << "phase " << a.fase << " vs " << b.fase << "; ";
  if (a.ciclo != b.ciclo) r << "cycle differs; ";
  for (std::size_t i = 0; i < a.calendarios.size() && i < b.calendarios.size(); ++i) {
    if (a.calendarios[i] != b.calendarios[i]) {
      r << "month " << i << ":\n  " << a.calendarios[i] << "\n  " << b.calendarios[i] << "\n";
      break;
    }
  }
  if (a.asignados != b.asignados) r << "coverage differs; ";
  if (a.faltas != b.faltas || a.avisos != b.avisos || a.incumple != b.incumple)
    r << "coverage line «" << a.faltas << a.incumple << "» vs «" << b.faltas << b.incumple << "»; ";
  if (a.avanzar != b.avanzar || a.generarTurnos != b.generarTurnos ||
      a.estadistica != b.estadistica || a.alertaRoja != b.alertaRoja)
    r << "buttons/alert " << a.avanzar << a.generarTurnos << a.estadistica << a.alertaRoja << " vs "
      << b.avanzar << b.generarTurnos << b.estadistica << b.alertaRoja;
  return r;
}

class DeshacerAsistente : public TEntornoAsistente {
 protected:
  DeshacerAsistente() : TEntornoAsistente({2024, 3, 7, 9, 0, 0}) {}
  void SetUp() override {
    TEntornoAsistente::SetUp();
    hastaCicloMuestra24h();
  }
  void generarDescansos() {
    frm->btnGenerarDescansosClick();
    ASSERT_EQ(frm->fase, fases::kDescansosGenerados);
    ASSERT_TRUE(frm->form["btnGenerarTurnos"].enabled) << frm->form["lblAlerta"].caption;
  }
  void generarTurnos() {
    frm->btnGenerarTurnosClick();
    ASSERT_EQ(frm->fase, fases::kTurnosAsignados);
  }

  int N() { return frm->getNumEmpleados(); }
  vDayPanel& celda(int i) { return *frm->getDia(frm->semanas.getPrimerDiaCiclo() + i); }
  void soltar(vDayPanel& c) {
    c.calendario()->panelMouseUp(c.indice, TBotonRaton::Izquierdo, {}, 3, 3);
  }
  const TControl& boton(const char* nombre) { return frm->form[nombre]; }

  TVista vista() {
    TVista v;
    v.fase = frm->fase;
    for (vCalendar* cal : frm->calendarioAnual().calendarios()) {
      std::string s;
      for (int i = 0; i < vCalendar::kNumDias; ++i) {
        const vDayPanel& d = cal->dia(i);
        s += std::to_string(d.color) + "/" + std::to_string(d.fontColor) + "/" + d.hint + "/" +
             (d.fueraCiclo() ? "x" : "") + (d.marcaAviso.visible ? "!" : "") + " ";
      }
      for (int k = 1; k <= 6; ++k) s += "|" + cal->total(k).caption;
      v.calendarios.push_back(s);
    }
    v.ciclo = frm->cicloDeCalendarios();
    if (frm->fase == fases::kTurnosAsignados) {
      const TLineasCobertura l = frm->lineasCobertura();
      for (const TCoberturaTurno& c : frm->cobertura) v.asignados.push_back(c.asignados);
      v.faltas = l.faltas;
      v.avisos = l.avisos;
      for (const std::string& i : l.incumple) v.incumple += i + ";";
    }
    v.avanzar = boton("btnAvanzar").enabled;
    v.generarTurnos = boton("btnGenerarTurnos").enabled;
    v.estadistica = boton("lblEstadisticaPromedioAnual").visible;
    v.alertaRoja =
        frm->form["lblAlerta"].visible && frm->form["lblAlerta"].fontColor == colores::clRed;
    return v;
  }

  // A rest traded with a shift on the same weekday (the exchange keeps every run in the limit).
  void cambiarDescansoPorTurno() {
    const auto mov =
        buscarMovimiento(patronDescansos(*frm), frm->form["txtMaximoDiasTrabajados"].valor, false);
    ASSERT_TRUE(mov);
    soltar(celda(mov->first));
    soltar(celda(mov->second));
  }
  // Two working days of the same weekday trade their shifts; `saltar` pairs are passed over.
  void intercambiarTurnos(int saltar = 0) {
    for (int i = 0; i < 7 * N(); ++i) {
      for (int j = i + 7; j < 7 * N(); j += 7) {
        const std::string a = celda(i).hint, b = celda(j).hint;
        if (a.empty() || b.empty() || a == b || saltar-- > 0) continue;
        soltar(celda(i));
        soltar(celda(j));
        ASSERT_EQ(celda(i).hint, b);
        return;
      }
    }
    FAIL() << "no two days of a weekday with different shifts";
  }
};

TEST_F(DeshacerAsistente, TresDeshacerUnRehacerYUnaEdicionNuevaOlvidaLoRehecho) {
  EXPECT_TRUE(boton("btnDeshacer").visible);
  EXPECT_FALSE(boton("btnDeshacer").enabled);  // nothing generated yet
  generarDescansos();
  const TVista descansos = vista();
  EXPECT_FALSE(boton("btnDeshacer").enabled);  // where undo stops
  EXPECT_EQ(boton("btnDeshacer").hint, msg("s0813"));
  generarTurnos();
  const TVista turnos = vista();
  EXPECT_TRUE(boton("btnDeshacer").enabled);
  EXPECT_EQ(boton("btnDeshacer").hint, formatear(msg("s0802"), {msg("s0807")}));
  cambiarDescansoPorTurno();
  const TVista movido = vista();
  intercambiarTurnos();
  const TVista intercambiado = vista();
  ASSERT_NE(movido, turnos);
  ASSERT_NE(intercambiado, movido);
  EXPECT_EQ(frm->historialCiclo.pasosDeshacer(), 3u);
  EXPECT_FALSE(boton("btnRehacer").enabled);

  frm->btnDeshacerClick();
  EXPECT_TRUE(mismaVista(vista(), movido));
  frm->btnDeshacerClick();
  EXPECT_TRUE(mismaVista(vista(), turnos));
  EXPECT_EQ(frm->form["lblAlerta"].caption.rfind(formatear(msg("s0811"), {msg("s0809")}), 0), 0u)
      << frm->form["lblAlerta"].caption;
  frm->btnDeshacerClick();
  // Back to the rests alone: no shift, no totals, "Generar Turnos" offered again, no Avanzar.
  EXPECT_TRUE(mismaVista(vista(), descansos));
  EXPECT_EQ(frm->fase, fases::kDescansosGenerados);
  EXPECT_TRUE(boton("btnGenerarTurnos").enabled);
  EXPECT_FALSE(boton("btnDeshacer").enabled);
  EXPECT_EQ(frm->pasoGuia, "8");  // the guide's step after the rests
  frm->btnDeshacerClick();        // nothing before the rests: nothing changes
  EXPECT_TRUE(mismaVista(vista(), descansos));

  EXPECT_TRUE(boton("btnRehacer").enabled);
  EXPECT_EQ(boton("btnRehacer").hint, formatear(msg("s0803"), {msg("s0807")}));
  frm->btnRehacerClick();
  EXPECT_TRUE(mismaVista(vista(), turnos));
  EXPECT_EQ(frm->historialCiclo.pasosRehacer(), 2u);
  EXPECT_EQ(frm->pasoGuia, "10");

  // A new edit here: the two later changes cannot come back.
  intercambiarTurnos(1);
  const TVista nueva = vista();
  EXPECT_NE(nueva, movido);
  EXPECT_FALSE(boton("btnRehacer").enabled);
  frm->btnRehacerClick();
  EXPECT_TRUE(mismaVista(vista(), nueva));
  frm->btnDeshacerClick();
  EXPECT_TRUE(mismaVista(vista(), turnos));

  std::vector<std::string> deshechos;
  for (const std::string& l : textosLog())
    if (l.rfind(msg("s0811").substr(0, 8), 0) == 0) deshechos.push_back(l);
  EXPECT_EQ(deshechos.size(), 4u);
}

TEST_F(DeshacerAsistente, UnSegundoCicloExactoNoPierdeElPrimero) {
  generarDescansos();
  generarTurnos();
  const TVista reglas = vista();
  frm->calidadMsExacto = 0;  // the first cycle found
  frm->btnCicloExactoClick();
  ASSERT_EQ(frm->resultadoExacto.estado, solver::TEstadoCiclo::Encontrado);
  const std::vector<int> primero = frm->resultadoExacto.dias;
  const std::string secuenciaPrimero = frm->getSecuenciaStr(true);
  const TVista exacto1 = vista();
  frm->calidadMsExacto = 2000;  // then improved: more full weekends, fewer changes
  frm->btnCicloExactoClick();
  ASSERT_EQ(frm->resultadoExacto.estado, solver::TEstadoCiclo::Encontrado);
  ASSERT_NE(frm->resultadoExacto.dias, primero) << "the quality time changed nothing";
  const TVista exacto2 = vista();
  EXPECT_EQ(boton("btnDeshacer").hint, formatear(msg("s0802"), {msg("s0808")}));

  frm->btnDeshacerClick();
  EXPECT_EQ(frm->cicloDeCalendarios(), primero);
  EXPECT_TRUE(mismaVista(vista(), exacto1));
  // The coverage and the rest between shifts are those of the first exact cycle again.
  EXPECT_TRUE(coberturaCompleta(frm->cobertura));
  EXPECT_TRUE(frm->descansosCortos().empty());
  EXPECT_TRUE(boton("btnAvanzar").enabled);
  frm->btnDeshacerClick();
  EXPECT_TRUE(mismaVista(vista(), reglas));
  EXPECT_FALSE(frm->descansosCortos().empty());  // the rules' cycle had its quick returns
  frm->btnRehacerClick();
  frm->btnRehacerClick();
  EXPECT_TRUE(mismaVista(vista(), exacto2));

  // Undone to the first, the cycle that goes to the export is the first.
  frm->btnDeshacerClick();
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion);
  EXPECT_EQ(frm->cicloDeCalendarios(), primero);
  EXPECT_EQ(plataforma->textoPortapapeles(), secuenciaPrimero);
}

TEST_F(DeshacerAsistente, DistribucionDeNuevoIdiomaYPasosAtras) {
  generarDescansos();
  generarTurnos();
  const TVista turnos = vista();

  // The weekend distribution laid again takes the cycle away; its rests can be generated again,
  // and undo brings the cycle back.
  frm->lstSecuenciasClick();
  EXPECT_EQ(frm->fase, fases::kRequerimientos);
  EXPECT_TRUE(boton("btnGenerarDescansos").enabled);
  EXPECT_TRUE(boton("btnDeshacer").enabled);
  EXPECT_FALSE(boton("btnRehacer").enabled);
  EXPECT_EQ(boton("btnDeshacer").hint, formatear(msg("s0802"), {msg("s0810")}));
  frm->btnDeshacerClick();
  EXPECT_TRUE(mismaVista(vista(), turnos));
  EXPECT_FALSE(boton("btnGenerarDescansos").enabled);

  // Generated again, that is one more change to undo.
  frm->lstSecuenciasClick();
  generarDescansos();
  const TVista otra = vista();
  EXPECT_EQ(boton("btnDeshacer").hint, formatear(msg("s0802"), {msg("s0806")}));

  // A language switch changes the texts only.
  plataforma->fijarCarpetaRecursos((fs::path(TURNEX_SOURCE_DIR) / "data").string());
  frm->imgInglesClick();
  EXPECT_EQ(boton("btnDeshacer").caption, "Undo");
  EXPECT_EQ(boton("btnDeshacer").hint, "Undo the rest generation (Ctrl+Z)");
  EXPECT_EQ(frm->historialCiclo.pasosDeshacer(), 2u);
  frm->btnDeshacerClick();
  EXPECT_EQ(frm->cicloDeCalendarios(), turnos.ciclo);
  EXPECT_EQ(frm->form["lblAlerta"].caption.rfind("Undone: the rest generation.", 0), 0u);
  frm->imgEspanolClick();
  EXPECT_EQ(boton("btnRehacer").caption, "Rehacer");
  EXPECT_TRUE(mismaVista(vista(), turnos));  // the coverage line in Spanish again

  // To the export and back: the history stays with the cycle.
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion);
  EXPECT_FALSE(boton("btnDeshacer").visible);
  frm->btnDeshacerClick();  // not on the export stage
  EXPECT_EQ(frm->fase, fases::kTurnosAsignados);
  frm->btnRetrocederClick();
  ASSERT_EQ(frm->etapa, etapas::kCiclo);
  EXPECT_TRUE(boton("btnRehacer").enabled);
  frm->btnRehacerClick();
  EXPECT_TRUE(mismaVista(vista(), otra));

  // Back to step one the cycle is gone, and so is its history.
  frm->btnRetrocederClick();
  ASSERT_EQ(frm->etapa, etapas::kDescansosSemanales);
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kCiclo);
  EXPECT_FALSE(boton("btnDeshacer").enabled);
  EXPECT_FALSE(boton("btnRehacer").enabled);
}

// Every XML part of a workbook as one text (the spreadsheet's own reading is not needed to find
// a typed name, a time or a colour in it).
std::string textoDelLibro(const fs::path& libro, const fs::path& salida) {
  const std::string orden =
      "/usr/bin/python3 -c \"import sys,zipfile\n"
      "z=zipfile.ZipFile(sys.argv[1])\n"
      "open(sys.argv[2],'w',encoding='utf-8').write(''.join(z.read(n).decode('utf-8') "
      "for n in z.namelist() if n.endswith('.xml')))\" '" +
      libro.string() + "' '" + salida.string() + "'";
  if (std::system(orden.c_str()) != 0) return {};
  std::ifstream f(salida);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A planner's walk: a shift typed on step one and a rule set, the language switched at every
// stage, three edits and an exact cycle undone and redone, the export, back to the cycle, one
// more change and a second export: both workbooks carry what was typed.
TEST_F(DeshacerAsistente, UnPaseoDelPlanificadorLlevaLoTecleadoALosDosLibros) {
  plataforma->fijarCarpetaRecursos((fs::path(TURNEX_SOURCE_DIR) / "data").string());
  auto idiomas = [this] {
    frm->imgInglesClick();
    frm->imgEspanolClick();
  };
  frm->btnRetrocederClick();
  frm->btnRetrocederClick();
  ASSERT_EQ(frm->etapa, etapas::kRequerimientos);
  TRejilla& grd = frm->form.rejilla("grdTurnosDiarios");
  grd.texto(coltur::kNombre, 1) = "Mañana temprana";
  grd.texto(coltur::kCodigo, 1) = "MT";
  grd.texto(coltur::kEntrada1, 1) = "06:30";
  grd.texto(coltur::kSalida1, 1) = "14:30";
  frm->elegirColorTurno(1, rgb(0, 128, 0));
  TReglasCiclo reglas = frm->reglasCiclo();
  reglas.sucesionesProhibidas.push_back({1, 0, false});  // no early shift the day after a late one
  frm->ponerReglasCiclo(reglas);
  frm->calculartotalturno();
  auto configuracion = [&] {
    return textoConfiguracion(grd, frm->getNumEmpleados(), frm->reglasCiclo());
  };
  const std::string tecleada = configuracion();

  idiomas();
  frm->btnAvanzarClick();
  idiomas();
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kCiclo) << frm->form["lblAlerta"].caption;
  idiomas();
  generarDescansos();
  idiomas();
  generarTurnos();
  idiomas();
  const TVista turnos = vista();
  cambiarDescansoPorTurno();
  intercambiarTurnos();
  intercambiarTurnos(1);
  frm->calidadMsExacto = 0;
  frm->btnCicloExactoClick();  // replacing the edits is confirmed (the platform says yes)
  ASSERT_EQ(frm->resultadoExacto.estado, solver::TEstadoCiclo::Encontrado);
  const TVista exacto = vista();
  for (int i = 0; i < 4; ++i) frm->btnDeshacerClick();
  EXPECT_TRUE(mismaVista(vista(), turnos));
  idiomas();
  for (int i = 0; i < 4; ++i) frm->btnRehacerClick();
  EXPECT_TRUE(mismaVista(vista(), exacto));
  EXPECT_EQ(configuracion(), tecleada);

  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion) << frm->form["lblAlerta"].caption;
  idiomas();
  frm->btnGenerarExcelClick();
  const std::string primero = frm->libroExportado;
  ASSERT_FALSE(primero.empty()) << frm->form["lblAlerta"].caption;
  frm->btnRetrocederClick();
  ASSERT_EQ(frm->etapa, etapas::kCiclo);
  intercambiarTurnos(2);
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion) << frm->form["lblAlerta"].caption;
  frm->btnGenerarExcelClick();  // whatever the change broke, exported as it is
  const std::string segundo = frm->libroExportado;
  ASSERT_FALSE(segundo.empty()) << frm->form["lblAlerta"].caption;
  ASSERT_NE(segundo, primero);
  EXPECT_EQ(configuracion(), tecleada);
  for (const std::string& libro : {primero, segundo}) {
    SCOPED_TRACE(libro);
    const std::string texto = textoDelLibro(libro, carpeta / "libro.txt");
    ASSERT_FALSE(texto.empty());
    for (const char* tecleado : {"[MT] Mañana temprana (06:30 - 14:30)", "FF008000"})
      EXPECT_NE(texto.find(tecleado), std::string::npos) << tecleado;
  }
  TCatalogo::instancia().restaurar();
}

}  // namespace
}  // namespace turnex
