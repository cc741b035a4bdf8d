// What a planner runs into using the wizard end to end: shifts in any colour but the rest red,
// moves that say what they do, the coverage line after every edit, marks of long runs that follow
// the cycle, and the texts that follow a language switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "EntornoAsistente.h"
#include "PatronCiclo.h"
#include "calendar/TotalesAnuales.h"
#include "i18n/Mensajes.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class Escritorio : public TEntornoAsistente {
 protected:
  Escritorio() : TEntornoAsistente({2024, 3, 7, 9, 0, 0}) {}

  void importar(const char* muestra, int anio = 2025) {
    hastaPaso1();
    frm->importarFicheroConfiguracion(
        (fs::path(TURNEX_SOURCE_DIR) / "data" / "samples" / muestra).string());
    frm->form["txtAnio"].setValor(anio);
  }
  void hastaCiclo() {
    frm->btnAvanzarClick();
    ASSERT_EQ(frm->etapa, etapas::kDescansosSemanales) << frm->form["lblAlerta"].caption;
    frm->btnAvanzarClick();
    ASSERT_EQ(frm->etapa, etapas::kCiclo) << frm->form["lblAlerta"].caption;
  }
  void hastaDescansos() {
    hastaCiclo();
    frm->btnGenerarDescansosClick();
    ASSERT_EQ(frm->fase, fases::kDescansosGenerados);
  }
  void hastaTurnos() {
    hastaDescansos();
    ASSERT_TRUE(frm->form["btnGenerarTurnos"].enabled) << frm->form["lblAlerta"].caption;
    frm->btnGenerarTurnosClick();
    ASSERT_EQ(frm->fase, fases::kTurnosAsignados) << frm->form["lblAlerta"].caption;
  }

  int N() { return frm->getNumEmpleados(); }
  TRejilla& grd() { return frm->form.rejilla("grdTurnosDiarios"); }
  TFecha fecha(int i) { return frm->semanas.getPrimerDiaCiclo() + i; }
  vDayPanel& celda(TFecha f) { return *frm->getDia(f); }
  vDayPanel& celda(int i) { return celda(fecha(i)); }
  void soltar(vDayPanel& c, TEstadoTeclas teclas = {}, TBotonRaton boton = TBotonRaton::Izquierdo) {
    c.calendario()->panelMouseUp(c.indice, boton, teclas, 3, 3);
  }
};

// Twenty shifts in their default colours: row 17 wears the grey the calendars show outside the
// cycle, and the wizard still reaches the cycle with it. The calendars tell outside from a grey
// shift by the state of the cell.
TEST_F(Escritorio, VeinteTurnosConSusColoresLleganAlCiclo) {
  hastaPaso1();
  frm->form["txtNumEmpleados"].setValor(60);
  frm->form["txtNumTurnos"].setValor(20);
  ASSERT_EQ(grd().celda(coltur::kNombre, 17).color, colores::clGray);
  hastaTurnos();

  int fuera = -1;
  while (celda(fuera).color == colores::clRed) --fuera;  // a propagated rest is a rest
  const vDayPanel& antes = celda(fuera);
  EXPECT_TRUE(antes.fueraCiclo());
  EXPECT_EQ(antes.color, colores::clGray);
  // A day of the cycle in row 17's grey is a shift day like any other: it can be picked and
  // swapped; the day outside the cycle cannot.
  int gris = -1;
  for (int i = 0; i < 7 * N() && gris < 0; ++i) {
    // In a month the cycle covers whole (February to December of the first year).
    const TFecha f = fecha(i);
    if (celda(i).hint == "16" && anioDe(f) == 2025 && mesDe(f) >= 2) gris = i;
  }
  ASSERT_GE(gris, 0) << "the search gave row 17 no day";
  EXPECT_EQ(celda(gris).color, colores::clGray);
  EXPECT_FALSE(celda(gris).fueraCiclo());
  soltar(celda(fuera));
  EXPECT_EQ(frm->origenMovimiento, nullptr);
  soltar(celda(gris));
  EXPECT_EQ(frm->origenMovimiento, &celda(gris));
  int otro = -1;
  for (int i = gris % 7; i < 7 * N() && otro < 0; i += 7) {
    if (i != gris && !celda(i).hint.empty() && celda(i).hint != "16") otro = i;
  }
  ASSERT_GE(otro, 0);
  const std::string turnoOtro = celda(otro).hint;
  soltar(celda(otro));
  EXPECT_EQ(frm->origenMovimiento, nullptr);
  EXPECT_EQ(celda(otro).hint, "16");
  EXPECT_EQ(celda(gris).hint, turnoOtro);
  EXPECT_FALSE(celda(otro).fueraCiclo());
  // The weekly totals do not take the grey shift for the end of the cycle.
  EXPECT_TRUE(frm->calcularHorasSemanaMes(*celda(gris).calendario()));
}

// The yellow marks are exactly the days of the runs over the limit, after every edit: none
// outlives its run and no run over the limit goes unmarked.
TEST_F(Escritorio, LasMarcasAmarillasSiguenAlCicloTrasCadaEdicion) {
  importar("planta_24h.xml");
  hastaTurnos();
  const int M = frm->form["txtMaximoDiasTrabajados"].valor;
  ASSERT_GT(M, 0);
  auto comprobar = [&](const std::string& paso) {
    const std::string p = patronDescansos(*frm);
    const int n = static_cast<int>(p.size());
    std::vector<bool> largo(static_cast<std::size_t>(n), false);
    for (int inicio = 0; inicio < n; ++inicio) {
      // A run starts after a rest; it is read on around the end of the cycle.
      if (p[static_cast<std::size_t>(inicio)] == 'D' ||
          p[static_cast<std::size_t>((inicio + n - 1) % n)] != 'D')
        continue;
      int l = 0;
      while (l < n && p[static_cast<std::size_t>((inicio + l) % n)] != 'D') ++l;
      if (l > M) {
        for (int k = 0; k < l; ++k) largo[static_cast<std::size_t>((inicio + k) % n)] = true;
      }
    }
    bool alguno = false;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(celda(i).color == colores::clYellow, largo[static_cast<std::size_t>(i)])
          << paso << ", cycle day " << i;
      alguno = alguno || largo[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(frm->form["btnAvanzar"].enabled, !alguno) << paso;
  };
  // Every rest traded once with a work day of its weekday and back: runs grow over the limit,
  // shrink under it, and move.
  const std::string inicial = patronDescansos(*frm);
  int ediciones = 0;
  for (int r = 0; r < static_cast<int>(inicial.size()) && ediciones < 12; r += 5) {
    if (inicial[static_cast<std::size_t>(r)] != 'D') continue;
    for (int t = r % 7; t < static_cast<int>(inicial.size()); t += 7) {
      if (inicial[static_cast<std::size_t>(t)] == 'D') continue;
      soltar(celda(r));
      soltar(celda(t));
      comprobar("rest " + std::to_string(r) + " to " + std::to_string(t));
      soltar(celda(t));
      soltar(celda(r));
      comprobar("back from " + std::to_string(t));
      ++ediciones;
      break;
    }
  }
  EXPECT_GT(ediciones, 3);
  EXPECT_EQ(patronDescansos(*frm), inicial);
}

// A move shows where it comes from and says why a target cannot take it.
TEST_F(Escritorio, UnMovimientoMarcaSuOrigenYDiceQuePorQueNo) {
  importar("planta_24h.xml");
  hastaTurnos();
  int origen = -1;
  for (int i = 0; i < 7 * N() && origen < 0; ++i) {
    if (!celda(i).hint.empty()) origen = i;
  }
  ASSERT_GE(origen, 0);
  vDayPanel& o = celda(origen);
  const TColor color = o.color;
  soltar(o);
  EXPECT_TRUE(o.marcaOrigen);
  EXPECT_EQ(o.color, color);  // the mark is a frame; the colours keep saying what the day is
  EXPECT_TRUE(frm->form["lblAlerta"].visible);
  EXPECT_NE(frm->form["lblAlerta"].caption.find(formatearFecha(fecha(origen), "dd/MM/yyyy")),
            std::string::npos);

  // Another weekday, outside the cycle: refused, each with its reason, the source kept.
  soltar(celda(origen + 1));
  EXPECT_EQ(frm->origenMovimiento, &o);
  EXPECT_EQ(frm->form["lblAlerta"].caption,
            formatear(msg("s0265"), {formatearFecha(fecha(origen + 1), "dd/MM/yyyy"),
                                     nombreDiaSemana(diaSemanaISO(fecha(origen)) - 1)}));
  EXPECT_EQ(frm->form["lblAlerta"].fontColor, colores::clBlue);
  soltar(celda(origen + 7 * N()));
  EXPECT_EQ(frm->origenMovimiento, &o);
  EXPECT_NE(frm->form["lblAlerta"].caption.find(
                formatearFecha(fecha(origen + 7 * N()), "dd/MM/yyyy") + ":"),
            std::string::npos);
  EXPECT_TRUE(o.marcaOrigen);

  // Escape ends it: no mark, nothing pending.
  frm->FormKeyUp(TTecla::Escape);
  EXPECT_FALSE(o.marcaOrigen);
  EXPECT_EQ(frm->origenMovimiento, nullptr);

  // A completed move leaves no mark either.
  soltar(o);
  int destino = -1;
  for (int t = origen % 7; t < 7 * N() && destino < 0; t += 7) {
    if (t != origen && !celda(t).hint.empty() && celda(t).hint != o.hint) destino = t;
  }
  ASSERT_GE(destino, 0);
  soltar(celda(destino));
  EXPECT_EQ(frm->origenMovimiento, nullptr);
  EXPECT_FALSE(o.marcaOrigen);
  EXPECT_FALSE(celda(destino).marcaOrigen);
}

// After every swap the coverage line is built again: a swap that leaves too little rest between
// two shifts says so at once, and the swap back takes the line away.
TEST_F(Escritorio, UnIntercambioConDescansoCortoLoDiceEnLaLineaDeCobertura) {
  importar("planta_24h.xml");
  hastaTurnos();
  const std::size_t antes = frm->descansosCortos().size();
  bool visto = false;
  for (int i = 0; i + 7 < 7 * N() && !visto; ++i) {
    for (int j = i + 7; j < 7 * N() && !visto; j += 7) {
      if (celda(i).hint.empty() || celda(j).hint.empty() || celda(i).hint == celda(j).hint)
        continue;
      soltar(celda(i));
      soltar(celda(j));
      const std::size_t despues = frm->descansosCortos().size();
      if (despues > antes) {
        visto = true;
        const std::string linea =
            despues == 1 ? formatear(msg("s0270"), {std::to_string(frm->descansoMinimoHoras())})
                         : formatear(msg("s0212"), {std::to_string(despues),
                                                    std::to_string(frm->descansoMinimoHoras())});
        EXPECT_TRUE(frm->form["lblAlerta"].visible);
        EXPECT_NE(frm->form["lblAlerta"].caption.find(linea), std::string::npos)
            << frm->form["lblAlerta"].caption;
      }
      soltar(celda(j));
      soltar(celda(i));
    }
  }
  ASSERT_TRUE(visto) << "no swap made a short rest";
  EXPECT_EQ(frm->descansosCortos().size(), antes);
  if (antes == 0) {
    EXPECT_EQ(frm->form["lblAlerta"].caption.find(msg("s0212").substr(0, 12)), std::string::npos);
    EXPECT_NE(frm->form["lblAlerta"].caption.find(msg("s0493")), std::string::npos);
  }
}

// The statistics count shifts: with working days that carry none (a run over the limit waits
// for its repair, both "Generar" buttons off) the link is not offered, and no empty item ever
// counts as the first shift.
TEST_F(Escritorio, EstadisticaSoloConTodosLosDiasConTurno) {
  importar("planta_24h.xml");
  hastaDescansos();
  const int M = frm->form["txtMaximoDiasTrabajados"].valor;
  const auto mov = buscarMovimiento(patronDescansos(*frm), M, true);
  ASSERT_TRUE(mov);
  soltar(celda(mov->first));
  soltar(celda(mov->second));
  ASSERT_FALSE(frm->form["btnGenerarDescansos"].enabled);
  ASSERT_FALSE(frm->form["btnGenerarTurnos"].enabled);
  frm->lblMostrarRequerimientosClick();
  frm->lblMostrarRequerimientosClick();
  EXPECT_FALSE(frm->form["lblEstadisticaPromedioAnual"].visible);
  frm->lblEstadisticaPromedioAnualClick();
  EXPECT_FALSE(frm->form["pnlEstadisticas"].visible);
  EXPECT_FALSE(frm->ocupado);

  TValoresTurno valores;
  valores.codigo = [](const std::string& i) { return i == "D" ? std::string("D") : "M"; };
  // An empty item that reached the hours would poison the sum.
  valores.horas = [](const std::string& i) {
    return i.empty() ? std::numeric_limits<double>::quiet_NaN() : 8.0;
  };
  valores.horasNocturnas = [](const std::string&) { return 0.0; };
  const auto conHuecos = calcularTotalesAnio(2025, 1, {"0", "", "D", "0", "", "D", "D"}, valores);
  const auto completo = calcularTotalesAnio(2025, 1, {"0", "0", "D", "0", "0", "D", "D"}, valores);
  ASSERT_EQ(conHuecos.size(), 1u);
  EXPECT_EQ(conHuecos[0].diasTrabajados, completo[0].diasTrabajados);
  EXPECT_FALSE(std::isnan(conHuecos[0].horasTrabajadas));
  EXPECT_LT(conHuecos[0].horasTrabajadas, completo[0].horasTrabajadas);
  EXPECT_GT(conHuecos[0].horasTrabajadas, 0.0);
}

// "Ciclo Exacto" replaces the calendars whole: with the planner's own moves on them it asks
// first, and "No" keeps them.
TEST_F(Escritorio, CicloExactoPreguntaAntesDeTirarLosCambiosHechosAMano) {
  importar("planta_24h.xml");
  hastaTurnos();
  frm->btnCicloExactoClick();
  EXPECT_TRUE(plataforma->mensajesMostrados.empty());  // nothing by hand yet: no question
  ASSERT_EQ(frm->fase, fases::kTurnosAsignados);
  int i = 0;
  while (celda(i).hint.empty() || celda(i + 7).hint.empty() || celda(i).hint == celda(i + 7).hint)
    ++i;
  soltar(celda(i));
  soltar(celda(i + 7));
  const std::string patron = frm->getSecuenciaStr(false);
  plataforma->respuestas.push_back(TRespuesta::No);
  frm->btnCicloExactoClick();
  ASSERT_EQ(plataforma->mensajesMostrados.size(), 1u);
  EXPECT_EQ(plataforma->mensajesMostrados[0].texto, msg("s0271"));
  EXPECT_EQ(plataforma->mensajesMostrados[0].botones, TBotones::SiNo);
  EXPECT_EQ(frm->getSecuenciaStr(false), patron);
  plataforma->respuestas.push_back(TRespuesta::Si);
  frm->btnCicloExactoClick();
  EXPECT_EQ(plataforma->mensajesMostrados.size(), 2u);
  EXPECT_TRUE(frm->hayResultadoExacto);
  EXPECT_FALSE(frm->cambiosManuales);
}

// A rest weekend moved in the preview: the weeks before and after the cycle repeat it at once.
TEST_F(Escritorio, LaPreviaTrasElCicloSigueAlFinDeSemanaMovido) {
  importar("planta_24h.xml");
  hastaCiclo();
  ASSERT_EQ(frm->fase, fases::kRequerimientos);
  int origen = -1, destino = -1;
  for (int i = 5; i < 7 * N(); i += 7) {
    if (celda(i).color == colores::clRed && origen < 0) origen = i;
    if (celda(i).color != colores::clRed && destino < 0) destino = i;
  }
  ASSERT_GE(origen, 0);
  ASSERT_GE(destino, 0);
  auto descansos = [this] {
    const std::string s = frm->getSecuenciaCalendario();
    return std::count(s.begin(), s.end(), 'D');
  };
  const auto antes = descansos();
  soltar(celda(origen));
  soltar(celda(destino));
  ASSERT_EQ(celda(destino).color, colores::clRed);
  ASSERT_NE(celda(origen).color, colores::clRed);
  int copias = 0;
  for (int i = 0; i < 7 * N(); ++i) {
    const bool rojo = celda(i).color == colores::clRed;
    for (int k : {-1, 1, 2}) {
      if (vDayPanel* c = frm->getDia(fecha(i) + 7 * N() * k)) {
        EXPECT_EQ(c->color == colores::clRed, rojo) << "cycle day " << i << ", cycle " << k;
        ++copias;
      }
    }
  }
  EXPECT_GT(copias, 7 * N());
  // "Generar Descansos" reads as many rest weekends as before the move.
  EXPECT_EQ(descansos(), antes);
}

// The help page that could not be opened is said on the start panel and goes with it; the step
// markers stay full once the export has ended; and the texts of the finished export follow a
// language switch.
TEST_F(Escritorio, AlertaDeAyudaMarcadoresYTextosTrasExportar) {
  arrancar();
  plataforma->hayNavegador = false;
  frm->FormKeyUp(TTecla::F1);
  ASSERT_TRUE(frm->form["lblAlerta"].visible);
  frm->btnContinuarClick();
  EXPECT_FALSE(frm->form["lblAlerta"].visible);
  frm->lblCheckExcelClick();
  frm->btnContinuarClick();
  frm->importarFicheroConfiguracion(
      (fs::path(TURNEX_SOURCE_DIR) / "data" / "samples" / "planta_24h.xml").string());
  frm->form["txtAnio"].setValor(2025);
  hastaTurnos();
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion);
  frm->btnGenerarExcelClick();
  ASSERT_FALSE(frm->libroExportado.empty()) << frm->form["lblAlerta"].caption;
  for (const char* barra : {"progress1", "progress2", "progress3"})
    EXPECT_EQ(frm->form[barra].valor, 100) << barra;

  plataforma->fijarCarpetaRecursos(std::string(TURNEX_SOURCE_DIR) + "/data");
  frm->imgInglesClick();
  ASSERT_EQ(msg("s0197"), "Roster saved in %s");
  EXPECT_EQ(frm->form["lblStep3"].caption, msg("s0143"));
  EXPECT_EQ(frm->form["btnExportar"].caption, msg("s0068"));
  EXPECT_EQ(frm->form["lblAlerta"].caption, msg("s0016"));
  // Both lines follow the language: the workbook's and the employees' calendars'.
  ASSERT_FALSE(frm->calendariosExportados.empty());
  const std::string& guardado = frm->form["lblLibroExportado"].caption;
  const std::string& carpeta = frm->calendariosExportados;
  const std::string& zona = frm->zonaCalendariosExportados;
  EXPECT_EQ(guardado, "Roster saved in " + frm->libroExportado + "\nEmployees' calendars in " +
                          carpeta + " (time zone " + zona + ")");
  frm->imgEspanolClick();  // the catalogue goes back to Spanish for the tests that follow
  EXPECT_EQ(guardado, "Cuadrante guardado en " + frm->libroExportado +
                          "\nCalendarios de los empleados en " + carpeta + " (zona horaria " +
                          zona + ")");
}

}  // namespace
}  // namespace turnex
