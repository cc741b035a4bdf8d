// The mouse protocol of the cycle editing, driven over cell states and a week table without any
// window: source picking, the same-weekday rule, the cases of a move with shifts assigned, the
// interval swaps (refused ones and the one that wraps over the cycle's end), the highlight of
// equal intervals and the cursor feedback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/CalendarioAnual.h"
#include "calendar/EdicionCiclo.h"
#include "i18n/Mensajes.h"
#include "model/TablaSemanas.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

constexpr TEstadoTeclas kSinTeclas{};
constexpr TEstadoTeclas kControl{false, true, false};
constexpr TEstadoTeclas kControlMayusculas{true, true, false};

TColor colorDeHint(const std::string& hint) {
  if (hint == "0") return colores::clLime;
  if (hint == "1") return colores::clAqua;
  if (hint == "2") return colores::clFuchsia;
  return colores::clBtnFace;
}

// 2024 starts on a Monday: the cycle of six weeks runs from Monday 8 January to Sunday 18
// February. Its rests, Monday first, one week per group:
//   w2 "..D..DD"  Mon-Tue end the run that starts on the cycle's last Saturday; Thu-Fri (2)
//   w3 "D....DD"  Tue-Fri (4)
//   w4 "D....DD"  Tue-Fri (4), equal to w3
//   w5 "DD....D"  Wed-Sat (4): other weekday
//   w6 "D.....D"  Tue-Sat (5): other length
//   w7 "DD.DD.."  Wed (1); Sat-Sun wrapping into w2 Mon-Tue (4)
// Every work day carries the hint (day index mod 3).
const std::string kPatron =
    "..D..DD"
    "D....DD"
    "D....DD"
    "DD....D"
    "D.....D"
    "DD.DD..";

struct TRegistroAcciones {
  int volcados = 0;
  int trasEditar = 0;
  std::vector<std::pair<vDayPanel*, vDayPanel*>> finesSemana;
  std::vector<std::string> log;
  std::vector<std::string> avisos;
  int esperas = 0;
};

class EdicionCiclo : public ::testing::Test {
 protected:
  static constexpr int kAnio = 2024;
  static constexpr int kN = 6;

  void SetUp() override {
    form.crear("pnlMain", TTipoControl::Panel).width = 900;
    form.crear("pnlPaso1", TTipoControl::Panel, "pnlMain").height = 340;
    form.crear("pnlPaso3", TTipoControl::Panel, "pnlMain").height = 340;
    for (const char* n :
         {"btnArriba", "btnAbajo", "btnMaximizarPanelCicloTurnos", "btnRestaurarPanelCicloTurnos",
          "lblMostrarRequerimientos", "lblEstadisticaPromedioAnual"}) {
      form.crear(n, TTipoControl::Boton, "pnlMain");
    }
    crearCalendarios(form, "pnlPaso3", kAnio);
    anual = std::make_unique<TCalendarioAnual>(form);
    anual->cambiarAnio(kAnio);
    tabla.cambiarAnio(kAnio);
    tabla.generarSemanas(kAnio, kN, 3);

    acciones.moverDescansoFinSemana = [this](vDayPanel& o, vDayPanel& d) {
      registro.finesSemana.emplace_back(&o, &d);
    };
    acciones.volcarAlCalendario = [this] { ++registro.volcados; };
    acciones.trasEditarTurnos = [this] { ++registro.trasEditar; };
    acciones.colorTurno = colorDeHint;
    acciones.addlog = [this](const std::string& t) { registro.log.push_back(t); };
    acciones.aviso = [this](const std::string& t) { registro.avisos.push_back(t); };
    acciones.cursorEspera = [this](bool a) { registro.esperas += a ? 1 : 0; };
    ponerPatron(kPatron, true);
  }

  TEdicionCiclo edicion() {
    return TEdicionCiclo(tabla, *anual, {origen, bajoRaton, resaltado}, acciones, "dd/MM/yyyy");
  }

  TFecha fecha(int i) const { return tabla.getPrimerDiaCiclo() + i; }
  // Cell of cycle day i (negative or past the end: the weeks around the cycle).
  vDayPanel& celda(int i) { return *anual->getDia(fecha(i)); }

  // Rests and marks of "A" over the whole table (the cycle repeated) and the cells: rests red,
  // work days of the cycle with their shift (`conTurnos`) or plain, work days outside it gray.
  void ponerPatron(const std::string& patron, bool conTurnos) {
    for (int w = 1; w <= tabla.numSemanas(); ++w) {
      for (int d = 1; d <= 7; ++d) {
        TDia& dia = tabla.semana(w)->dia(d);
        const int i = diasEntre(tabla.getPrimerDiaCiclo(), tabla.fechaEnCiclo(dia.getFecha()));
        const bool descanso = patron[static_cast<std::size_t>(i)] == 'D';
        const bool enCiclo = tabla.enCiclo(dia.getFecha());
        dia.setDescanso(0, descanso);
        if (!descanso && enCiclo && conTurnos) dia.marcar(0);
        vDayPanel* c = anual->getDia(dia.getFecha());
        if (!c) continue;
        c->hint.clear();
        if (descanso) {
          c->setColores(colores::clRed, colores::clWhite);
        } else if (!enCiclo) {
          c->marcarFueraCiclo();
        } else if (conTurnos) {
          c->hint = std::to_string(i % 3);
          c->setColores(colorDeHint(c->hint), colores::clBlack);
        } else {
          c->setColores(colores::clBtnFace, colores::clBlack);
        }
      }
    }
  }

  // The cycle as the cells show it: 'D' for a red cell, the hint otherwise ('.' when empty).
  std::string celdas() {
    std::string s;
    for (int i = 0; i < 7 * kN; ++i) {
      const vDayPanel& c = celda(i);
      s += c.color == colores::clRed ? 'D' : c.hint.empty() ? '.' : c.hint[0];
    }
    return s;
  }
  // The rests of "A" in the cycle weeks.
  std::string modelo() {
    std::string s;
    for (int i = 0; i < 7 * kN; ++i) s += tabla.getDiaPorFecha(fecha(i))->esDescanso(0) ? 'D' : '.';
    return s;
  }
  // Cycle days whose cells carry the highlight bevels.
  std::vector<int> resaltados() {
    std::vector<int> r;
    for (int i = 0; i < 7 * kN; ++i) {
      const vDayPanel& c = celda(i);
      if (c.bevelInner == TBevel::Bajado && c.bevelOuter == TBevel::Subido) r.push_back(i);
    }
    return r;
  }
  void soltar(TFaseEdicion fase, int i, TBotonRaton b = TBotonRaton::Izquierdo,
              TEstadoTeclas t = kSinTeclas) {
    edicion().panelMouseUp(fase, celda(i), b, t);
  }
  // Hovering a cell with shifts assigned, then a right click on it.
  void clicDerecho(int i) {
    edicion().panelMouseMove(TFaseEdicion::Turnos, celda(i));
    soltar(TFaseEdicion::Turnos, i, TBotonRaton::Derecho);
  }

  TFormulario form;
  TTablaSemanas tabla;
  std::unique_ptr<TCalendarioAnual> anual;
  TAccionesEdicion acciones;
  TRegistroAcciones registro;
  vDayPanel* origen = nullptr;
  vDayPanel* bajoRaton = nullptr;
  bool resaltado = false;
};

// ---------------------------------------------------------------------------------------------
// Walking the cycle

TEST_F(EdicionCiclo, IntervalosConSuInicioYLongitudTambienAlDarLaVuelta) {
  struct Caso {
    int dia, inicio, longitud;
  } casos[] = {
      {10, 8, 4},   // w3 Thursday: Tue-Fri
      {31, 29, 5},  // w6 Friday: Tue-Sat
      {0, 40, 4},   // w2 Monday: the run from the cycle's last Saturday
      {41, 40, 4}, {37, 37, 1},
  };
  TEdicionCiclo e = edicion();
  for (const Caso& c : casos) {
    EXPECT_EQ(e.inicioIntervalo(fecha(c.dia)), fecha(c.inicio)) << c.dia;
    EXPECT_EQ(e.longitudIntervalo(fecha(c.inicio)), c.longitud) << c.dia;
  }
  // A cycle without a rest has no interval.
  ponerPatron(std::string(7 * kN, '.'), true);
  EXPECT_EQ(edicion().longitudIntervalo(fecha(3)), 0);
}

// ---------------------------------------------------------------------------------------------
// Rests generated

TEST_F(EdicionCiclo, DescansosMoverUnDescansoAlMismoDiaDeOtraSemana) {
  ponerPatron(kPatron, false);
  // A propagated rest before the cycle (the Saturday of the table's first week) is no source.
  soltar(TFaseEdicion::Descansos, -7);  // Monday 1 January, before the cycle
  EXPECT_EQ(origen, nullptr);
  // A plain day is no source either.
  soltar(TFaseEdicion::Descansos, 3);
  EXPECT_EQ(origen, nullptr);

  soltar(TFaseEdicion::Descansos, 7);  // w3 Monday, a rest
  ASSERT_EQ(origen, &celda(7));
  EXPECT_EQ(celda(7).cursor, TCursor::Prohibido);
  ASSERT_EQ(registro.log.size(), 1u);
  EXPECT_EQ(registro.log[0], "Seleccionado mover el descanso del día ... 15/01/2024");

  // Another weekday, a red day, and the same weekday outside the cycle: nothing, still pending.
  for (int i : {8, 14, 28, 7 * kN}) {
    soltar(TFaseEdicion::Descansos, i);
    EXPECT_EQ(origen, &celda(7)) << i;
  }
  EXPECT_EQ(modelo(), kPatron);
  EXPECT_EQ(registro.volcados, 0);

  // w2 Monday, a work day: the rest moves there.
  soltar(TFaseEdicion::Descansos, 0);
  EXPECT_EQ(origen, nullptr);
  std::string esperado = kPatron;
  esperado[7] = '.';
  esperado[0] = 'D';
  EXPECT_EQ(modelo(), esperado);
  EXPECT_EQ(celda(0).color, colores::clRed);
  EXPECT_EQ(celda(7).color, colores::clBtnFace);
  EXPECT_EQ(celda(7).cursor, TCursor::Normal);
  EXPECT_EQ(registro.volcados, 1);
  ASSERT_EQ(registro.log.size(), 2u);
  EXPECT_EQ(registro.log[1], "Seleccionado como destino del descanso el día ... 08/01/2024");
}

// ---------------------------------------------------------------------------------------------
// Shifts assigned: the cases of a move

TEST_F(EdicionCiclo, TurnosCasosDeUnMovimiento) {
  const std::string inicial = celdas();
  struct Caso {
    const char* nombre;
    int origen, destino;
    TEstadoTeclas teclas;
    // Cycle days whose cell and model change places with each other, and whether the move ends.
    bool intercambiaDescanso;
    bool termina;
    const char* log;
    bool aviso;
  } casos[] = {
      // a: the shift of w3 Wednesday onto the rest of w2 Wednesday
      {"a", 9, 2, kSinTeclas, true, true, "Seleccionado como destino del descanso el día ...",
       false},
      // b: two rests (Mondays of w3 and w4): nothing changes, the source stays picked
      {"b", 7, 14, kSinTeclas, false, false, nullptr, false},
      // c: a rest onto a shift day
      {"c", 2, 9, kSinTeclas, true, true, "Seleccionado como destino del turno el día ...", false},
      // e: two shift days trade their shifts, with no key or with Ctrl and Shift
      {"e", 8, 15, kSinTeclas, false, true, "Seleccionado como destino del turno el día ...",
       false},
      {"e Ctrl+Mayús", 8, 15, kControlMayusculas, false, true,
       "Seleccionado como destino del turno el día ...", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ponerPatron(kPatron, true);
    origen = nullptr;
    registro = {};
    soltar(TFaseEdicion::Turnos, c.origen);
    ASSERT_EQ(origen, &celda(c.origen));
    const std::string hintOrigen = celda(c.origen).hint;
    const std::string hintDestino = celda(c.destino).hint;
    soltar(TFaseEdicion::Turnos, c.destino, TBotonRaton::Izquierdo, c.teclas);

    EXPECT_EQ(origen == nullptr, c.termina);
    EXPECT_EQ(registro.trasEditar, 1);
    std::string esperadoModelo = kPatron;
    std::string esperadoCeldas = inicial;
    if (c.intercambiaDescanso) {
      std::swap(esperadoModelo[c.origen], esperadoModelo[c.destino]);
      std::swap(esperadoCeldas[c.origen], esperadoCeldas[c.destino]);
    } else if (c.termina) {
      std::swap(esperadoCeldas[c.origen], esperadoCeldas[c.destino]);
    }
    EXPECT_EQ(modelo(), esperadoModelo);
    EXPECT_EQ(celdas(), esperadoCeldas);
    if (c.termina) {
      // Each moved shift shows its own colour; the marks follow the rests.
      for (int i : {c.origen, c.destino}) {
        const vDayPanel& x = celda(i);
        if (x.color != colores::clRed) {
          EXPECT_EQ(x.color, colorDeHint(x.hint)) << i;
          EXPECT_TRUE(tabla.getDiaPorFecha(fecha(i))->estaMarcado(0)) << i;
        } else {
          EXPECT_TRUE(x.hint.empty()) << i;
          EXPECT_FALSE(tabla.getDiaPorFecha(fecha(i))->estaMarcado(0)) << i;
        }
      }
      ASSERT_EQ(registro.log.size(), 2u);
      EXPECT_EQ(registro.log[1].rfind(c.log, 0), 0u) << registro.log[1];
    } else {
      EXPECT_EQ(celda(c.origen).hint, hintOrigen);
      EXPECT_EQ(celda(c.destino).hint, hintDestino);
    }
    EXPECT_EQ(registro.avisos.empty(), !c.aviso);
  }
}

TEST_F(EdicionCiclo, TurnosLaSeleccionDelOrigenYLoQueNoHaceNada) {
  // A gray day and a day outside the cycle are no source; a red day logs the shift text.
  soltar(TFaseEdicion::Turnos, -5);  // a gray Wednesday before the cycle
  EXPECT_EQ(origen, nullptr);
  soltar(TFaseEdicion::Turnos, 2);
  ASSERT_EQ(origen, &celda(2));
  EXPECT_EQ(registro.log.back(), "Seleccionado mover el turno del día ... 10/01/2024");
  origen = nullptr;
  soltar(TFaseEdicion::Turnos, 8);
  EXPECT_EQ(registro.log.back(), "Seleccionado mover el descanso del día ... 16/01/2024");

  // With a pending work-day source: a gray day, another weekday and the same weekday outside
  // the cycle do nothing and keep the source.
  const std::string antes = celdas();
  // 43: a gray Tuesday after the cycle; 9: a Wednesday; -6: a red Tuesday before the cycle.
  for (int i : {43, 9, -6}) {
    soltar(TFaseEdicion::Turnos, i);
    EXPECT_EQ(origen, &celda(8)) << i;
  }
  EXPECT_EQ(celdas(), antes);
  EXPECT_EQ(registro.trasEditar, 0);

  // A right click with a pending source highlights and keeps the source.
  clicDerecho(15);
  EXPECT_EQ(origen, &celda(8));
  EXPECT_EQ(resaltados(), (std::vector<int>{8, 9, 10, 11, 15, 16, 17, 18}));

  // Escape forgets the source.
  edicion().quitarDiaResaltado();
  EXPECT_EQ(origen, nullptr);
  EXPECT_EQ(celda(8).cursor, TCursor::Normal);
}

// ---------------------------------------------------------------------------------------------
// Interval swaps

TEST_F(EdicionCiclo, TurnosCtrlIntercambiaIntervalosIgualesYRechazaLosDemas) {
  struct Caso {
    const char* nombre;
    int origen, destino;
    bool acepta;
  } casos[] = {
      {"Tue 4 with Tue 4, picked on other days of them", 10, 17, true},
      {"Tue 4 with Wed 4", 9, 23, false},
      {"Tue 4 with Tue 5", 8, 29, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ponerPatron(kPatron, true);
    origen = nullptr;
    registro = {};
    const std::string antes = celdas();
    soltar(TFaseEdicion::Turnos, c.origen);
    soltar(TFaseEdicion::Turnos, c.destino, TBotonRaton::Izquierdo, kControl);
    if (c.acepta) {
      std::string esperado = antes;
      for (int k = 0; k < 4; ++k) std::swap(esperado[8 + k], esperado[15 + k]);
      EXPECT_EQ(celdas(), esperado);
      for (int i = 8; i < 12; ++i) EXPECT_EQ(celda(i).color, colorDeHint(celda(i).hint));
      EXPECT_EQ(origen, nullptr);
      EXPECT_TRUE(registro.avisos.empty());
      EXPECT_EQ(registro.log.back(),
                "Seleccionado como destino del intervalo del día ... 25/01/2024");
      EXPECT_EQ(registro.trasEditar, 1);
    } else {
      EXPECT_EQ(celdas(), antes);
      EXPECT_EQ(origen, &celda(c.origen));
      ASSERT_EQ(registro.avisos.size(), 1u);
      EXPECT_EQ(registro.avisos[0],
                "Para intercambiar dos intervalos deben tener la misma longitud y coincidir "
                "exactamente los mismos días !");
      EXPECT_EQ(registro.trasEditar, 0);
    }
    EXPECT_EQ(modelo(), kPatron);
  }
}

TEST_F(EdicionCiclo, IntercambioDeIntervalosQueDaLaVueltaAlCiclo) {
  // Sat-Sun of w7 run on into Mon-Tue of w2; an equal run: Sat-Sun of w4 and Mon-Tue of w5.
  std::string patron =
      "..D..DD"
      "D....DD"
      "D...D.."
      "..D...D"
      "D.....D"
      "DD.DD..";
  ponerPatron(patron, true);
  const std::string antes = celdas();
  soltar(TFaseEdicion::Turnos, 1);  // w2 Tuesday, inside the wrapping run
  soltar(TFaseEdicion::Turnos, 22, TBotonRaton::Izquierdo, kControl);
  std::string esperado = antes;
  const int a[] = {40, 41, 0, 1}, b[] = {19, 20, 21, 22};
  for (int k = 0; k < 4; ++k) std::swap(esperado[a[k]], esperado[b[k]]);
  EXPECT_EQ(celdas(), esperado);
  EXPECT_EQ(origen, nullptr);

  // Without a rest in the whole cycle there is no interval to swap.
  ponerPatron(std::string(7 * kN, '.'), true);
  origen = nullptr;
  registro = {};
  soltar(TFaseEdicion::Turnos, 1);
  soltar(TFaseEdicion::Turnos, 8, TBotonRaton::Izquierdo, kControl);
  EXPECT_EQ(registro.avisos.size(), 1u);
  EXPECT_EQ(origen, &celda(1));
}

// ---------------------------------------------------------------------------------------------
// Highlight of equal intervals

TEST_F(EdicionCiclo, ResaltadoDeIntervalosIgualesYSuRetirada) {
  struct Caso {
    int dia;
    std::vector<int> esperados;
  } casos[] = {
      {10, {8, 9, 10, 11, 15, 16, 17, 18}},  // the two Tue-Fri runs
      {23, {23, 24, 25, 26}},                // alone: Wed-Sat
      {0, {0, 1, 40, 41}},                   // the run over the cycle's end
  };
  for (const Caso& c : casos) {
    clicDerecho(c.dia);
    EXPECT_TRUE(resaltado);
    EXPECT_EQ(resaltados(), c.esperados) << c.dia;
  }
  // The last highlight left bevels in January, February and on the Saturday alone in February's
  // last week: Escape removes every one of them.
  edicion().cancelarResaltadoIntervalosIguales();
  EXPECT_FALSE(resaltado);
  EXPECT_TRUE(resaltados().empty());
  EXPECT_GT(registro.esperas, 0);

  // A right click on a rest highlights nothing.
  clicDerecho(2);
  EXPECT_FALSE(resaltado);
  // Without a rest in the cycle there is nothing equal to show.
  ponerPatron(std::string(7 * kN, '.'), true);
  clicDerecho(3);
  EXPECT_TRUE(resaltado);
  EXPECT_TRUE(resaltados().empty());
}

// ---------------------------------------------------------------------------------------------
// Cursor feedback

TEST_F(EdicionCiclo, CursoresAlMoverElRaton) {
  struct Caso {
    TFaseEdicion fase;
    int origen;  // -100: none
    int celda;
    TCursor esperado;
  } casos[] = {
      {TFaseEdicion::FinesSemana, -100, 2, TCursor::Mano},
      {TFaseEdicion::FinesSemana, -100, 3, TCursor::Normal},
      {TFaseEdicion::FinesSemana, -100, -7, TCursor::Normal},  // red before the cycle
      {TFaseEdicion::Descansos, -100, 2, TCursor::Mano},
      {TFaseEdicion::Descansos, -100, -7, TCursor::Normal},
      {TFaseEdicion::Descansos, 2, 16, TCursor::Arrastrar},
      {TFaseEdicion::Descansos, 7, 14, TCursor::Prohibido},  // a red Monday
      {TFaseEdicion::Descansos, 2, 3, TCursor::Prohibido},   // another weekday
      {TFaseEdicion::Turnos, -100, 3, TCursor::Mano},
      {TFaseEdicion::Turnos, 7, 14, TCursor::Arrastrar},          // red is a target with shifts
      {TFaseEdicion::Turnos, 2, 2 + 7 * kN, TCursor::Prohibido},  // outside the cycle
      {TFaseEdicion::Turnos, 8, 43, TCursor::Prohibido},          // gray
  };
  for (const Caso& c : casos) {
    origen = c.origen == -100 ? nullptr : &celda(c.origen);
    vDayPanel& x = celda(c.celda);
    x.cursor = TCursor::Normal;
    edicion().panelMouseMove(c.fase, x);
    EXPECT_EQ(x.cursor, c.esperado) << static_cast<int>(c.fase) << " " << c.celda;
  }
  // Hovering with shifts assigned remembers the day; leaving forgets it and resets the cursor.
  origen = nullptr;
  edicion().panelMouseMove(TFaseEdicion::Turnos, celda(4));
  EXPECT_EQ(bajoRaton, &celda(4));
  edicion().panelMouseLeave(celda(4));
  EXPECT_EQ(bajoRaton, nullptr);
  EXPECT_EQ(celda(4).cursor, TCursor::Normal);
}

// ---------------------------------------------------------------------------------------------
// Weekend preview

TEST_F(EdicionCiclo, FinesSemanaSoloCambiaLasCeldas) {
  ponerPatron(kPatron, false);
  soltar(TFaseEdicion::FinesSemana, 5);  // w2 Saturday, red
  ASSERT_EQ(origen, &celda(5));
  EXPECT_TRUE(registro.log.empty());
  soltar(TFaseEdicion::FinesSemana, 6);   // Sunday: another weekday
  soltar(TFaseEdicion::FinesSemana, 12);  // red Saturday
  EXPECT_TRUE(registro.finesSemana.empty());
  soltar(TFaseEdicion::FinesSemana, 26);  // w5 Saturday, plain
  ASSERT_EQ(registro.finesSemana.size(), 1u);
  EXPECT_EQ(registro.finesSemana[0].first, &celda(5));
  EXPECT_EQ(registro.finesSemana[0].second, &celda(26));
  EXPECT_EQ(origen, nullptr);
  EXPECT_EQ(modelo(), kPatron);
}

// What a planner reads over a day cell: code, name and bands of its shift, the catalogue's rest
// text on a rest, nothing on a day that shows no date.
TEST(AyudaDia, TurnoConSusBandasDescansoYCeldaVacia) {
  TRejilla grd("grdTurnosDiarios", "pnlPaso1");
  configurarColumnasTurnos(grd);
  cambiarNumeroTurnos(grd, nullptr, 2, "6");
  const struct {
    const char* codigo;
    const char* nombre;
    const char* bandas[4];
  } turnos[] = {{"M", "Mañana", {"06:00", "14:00", "", ""}},
                {"P", "Partido", {"08:00", "12:00", "16:00", "20:00"}}};
  for (int k = 0; k < 2; ++k) {
    grd.texto(coltur::kCodigo, k + 1) = turnos[k].codigo;
    grd.texto(coltur::kNombre, k + 1) = turnos[k].nombre;
    for (int b = 0; b < 4; ++b) grd.texto(coltur::kEntrada1 + b, k + 1) = turnos[k].bandas[b];
  }
  vDayPanel c("dia", nullptr, TTipoCelda::Dia);
  c.caption = "5";
  const struct {
    TColor color;
    const char* hint;
    std::string ayuda;
  } casos[] = {{colores::clBtnFace, "0", "M - Mañana (06:00-14:00)"},
               {colores::clBtnFace, "1", "P - Partido (08:00-12:00, 16:00-20:00)"},
               {colores::clRed, "", msg("s0199")},
               {colores::clBtnFace, "", ""}};
  for (const auto& caso : casos) {
    c.color = caso.color;
    c.hint = caso.hint;
    EXPECT_EQ(textoAyudaDia(c, grd), caso.ayuda) << caso.hint;
  }
  c.caption.clear();
  c.color = colores::clRed;
  EXPECT_EQ(textoAyudaDia(c, grd), "");
}

}  // namespace
}  // namespace turnex
