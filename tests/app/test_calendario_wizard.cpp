// The 24 calendars inside the wizard: created with the window, set to the calculation year at
// start-up and on every year or maximum-days change, paged by the buttons above the cycle panel,
// and cleared when the user steps back from the cycle stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "EntornoAsistente.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class CalendarioAsistente : public TEntornoAsistente {
 protected:
  void SetUp() override {
    TEntornoAsistente::SetUp();
    arrancar();
  }
  vCalendar& cal(const char* nombre) { return frm->form.como<vCalendar>(nombre); }
  std::vector<std::string> visibles() {
    std::vector<std::string> r;
    for (const char* n : kNombresCalendarios) {
      if (cal(n).visible) r.push_back(n);
    }
    return r;
  }
};

TEST_F(CalendarioAsistente, AlArrancarLosCalendariosMuestranElAnioDeCalculo) {
  ASSERT_EQ(frm->getYear(), 2013);
  for (int i = 0; i < 24; ++i) {
    const vCalendar& c = cal(kNombresCalendarios[static_cast<std::size_t>(i)]);
    EXPECT_EQ(c.padre, "pnlPaso3");
    EXPECT_EQ(c.year(), i < 12 ? 2013 : 2014);
    EXPECT_EQ(static_cast<int>(c.month()), i % 12 + 1);
  }
  EXPECT_EQ(cal("cldAnterior").etiqueta.caption, "Enero 2013");
  // January to August of the calculation year are in view.
  EXPECT_EQ(visibles(),
            (std::vector<std::string>{"cldAnterior", "cldActual", "cldPosterior", "cldUltimo",
                                      "cldMayo", "cldJunio", "cldJulio", "cldAgosto"}));
  EXPECT_FALSE(frm->form["btnArriba"].enabled);
  EXPECT_TRUE(frm->form["btnAbajo"].enabled);
  EXPECT_EQ(frm->form["btnAbajo"].hint, "Mostrar Segundo y Tercer Cuatrimestre");
  EXPECT_EQ(frm->form["btnArriba"].padre, "pnlMain");
  EXPECT_EQ(frm->form["btnArriba"].top, 102);
  // The week model is set for the year and waits to be built.
  EXPECT_EQ(frm->semanas.anioCalculo(), 2013);
  EXPECT_EQ(frm->semanas.numSemanas(), 105);
  EXPECT_FALSE(frm->semanas.hayEmpleados());
}

TEST_F(CalendarioAsistente, CambiarElAnioOElMaximoDeDiasRehaceCalendariosYSemanas) {
  frm->semanas.generarSemanas(2013, 3, 2);
  ASSERT_TRUE(frm->semanas.hayEmpleados());
  frm->form["txtAnio"].setValor(2012);
  EXPECT_EQ(cal("cldAnterior").year(), 2012);
  EXPECT_EQ(cal("cldEneroNext").year(), 2013);
  EXPECT_EQ(cal("cldDiciembreNext").etiqueta.caption, "Diciembre 2013");
  // 1 January 2012 is a Sunday: day 1 sits in the last cell of the first row.
  EXPECT_EQ(cal("cldAnterior").dia(6).caption, "1");
  EXPECT_EQ(frm->semanas.numSemanas(), 106);
  EXPECT_FALSE(frm->semanas.hayEmpleados());

  frm->semanas.generarSemanas(2012, 3, 2);
  frm->form["txtMaximoDiasTrabajados"].setValor(5);
  EXPECT_FALSE(frm->semanas.hayEmpleados());
  EXPECT_EQ(cal("cldAnterior").year(), 2012);
}

TEST_F(CalendarioAsistente, RetrocederDesdeElCicloLimpiaLosCalendarios) {
  frm->etapa = etapas::kCiclo;
  frm->fase = fases::kTurnosAsignados;
  for (const char* n : kNombresCalendarios) {
    vDayPanel& d = cal(n).dia(12);
    d.setColores(colores::clRed, colores::clWhite);
    d.hint = "0";
    d.bevelInner = TBevel::Bajado;
    d.bevelOuter = TBevel::Subido;
    d.cursor = TCursor::Mano;
    cal(n).total(2).caption = "40,0";
  }
  frm->origenMovimiento = &cal("cldMayo").dia(12);
  frm->btnRetrocederClick();
  EXPECT_EQ(frm->etapa, etapas::kDescansosSemanales);
  EXPECT_EQ(frm->fase, fases::kRequerimientos);
  EXPECT_EQ(frm->origenMovimiento, nullptr);
  for (const char* n : kNombresCalendarios) {
    const vDayPanel& d = cal(n).dia(12);
    EXPECT_EQ(d.color, colores::clBtnFace) << n;
    EXPECT_EQ(d.fontColor, colores::clBlack) << n;
    EXPECT_EQ(d.bevelInner, TBevel::Ninguno) << n;
    EXPECT_EQ(d.bevelOuter, TBevel::Ninguno) << n;
    EXPECT_EQ(d.cursor, TCursor::Normal) << n;
    EXPECT_EQ(cal(n).total(2).caption, "") << n;
  }
}

TEST_F(CalendarioAsistente, PaginarMaximizarYRestaurarDesdeElAsistente) {
  for (int i = 0; i < 4; ++i) frm->btnAbajoClick();
  EXPECT_EQ(frm->calendarioAnual().posicionPagina, 4);
  EXPECT_EQ(visibles(),
            (std::vector<std::string>{"cldMayoNext", "cldJunioNext", "cldJulioNext",
                                      "cldAgostoNext", "cldSeptiembreNext", "cldOctubreNext",
                                      "cldNoviembreNext", "cldDiciembreNext"}));
  EXPECT_FALSE(frm->form["btnAbajo"].enabled);
  EXPECT_EQ(frm->form["btnArriba"].hint, "Mostrar Segundo y Tercer Cuatrimestre");

  frm->btnMaximizarPanelCicloTurnosClick();
  EXPECT_EQ(frm->calendarioAnual().posicionPagina, 3);
  EXPECT_EQ(visibles().size(), 12u);
  EXPECT_EQ(cal("cldEneroNext").top, 5);
  EXPECT_EQ(cal("cldSeptiembreNext").top, 311);
  EXPECT_EQ(frm->form["pnlPaso3"].top, 18);
  // One place toggles: maximised, the restoring button stands where the maximising one was.
  const TControl& maximizar = frm->form["btnMaximizarPanelCicloTurnos"];
  const TControl& restaurar = frm->form["btnRestaurarPanelCicloTurnos"];
  EXPECT_FALSE(maximizar.enabled || maximizar.visible);
  EXPECT_TRUE(restaurar.enabled && restaurar.visible);
  EXPECT_EQ(restaurar.left, maximizar.left);

  frm->btnRestaurarPanelCicloTurnosClick();
  EXPECT_TRUE(maximizar.enabled && maximizar.visible);
  EXPECT_FALSE(restaurar.visible);
  EXPECT_EQ(frm->form["pnlPaso3"].top, 120);
  EXPECT_EQ(visibles().size(), 8u);
  EXPECT_EQ(cal("cldEneroNext").top, 5);
  EXPECT_EQ(cal("cldMayoNext").top, 158);
}

TEST_F(CalendarioAsistente, HorasSemanalesYColoresSalenDeLaTablaDeTurnos) {
  TRejilla& grd = frm->form.rejilla("grdTurnosDiarios");
  ASSERT_GE(grd.numFilas(), 3);
  grd.texto(21, 1) = "8";
  grd.texto(21, 2) = "7,5";
  grd.celda(8, 2).color = rgb(0, 128, 255);

  // Everything outside the cycle is gray; January 2013 (starts on a Tuesday) has a working week
  // of shift 0 in its second row, then a rest, and one day of shift 1 in the third row.
  for (const char* n : kNombresCalendarios) {
    for (int i = 0; i < vCalendar::kNumDias; ++i) {
      if (!cal(n).dia(i).caption.empty())
        cal(n).dia(i).marcarFueraCiclo();
    }
  }
  for (int dia = 7; dia <= 14; ++dia) {
    vDayPanel* d = frm->getDia(fechaDe(2013, 1, dia));
    ASSERT_NE(d, nullptr);
    if (dia <= 11) {
      d->setColores(colores::clYellow, colores::clBlack);
      d->hint = "0";
    } else {
      d->setColores(colores::clRed, colores::clWhite);
    }
  }
  vDayPanel* martes = frm->getDia(fechaDe(2013, 1, 15));
  martes->setColores(colores::clYellow, colores::clBlack);
  martes->hint = "1";

  EXPECT_FALSE(frm->calcularHorasSemana());  // the gray days after the cycle stop the pass
  const vCalendar& enero = cal("cldAnterior");
  EXPECT_EQ(enero.total(1).caption, "");  // a week with no shift day has no total
  EXPECT_EQ(enero.total(2).caption, "40,0");
  EXPECT_EQ(enero.total(3).caption, "7,5");

  frm->semanas.generarSemanas(2013, 3, 2);  // cycle: 7 to 27 January
  frm->repintarTurnos();
  EXPECT_EQ(martes->color, rgb(0, 128, 255));
  EXPECT_EQ(frm->getDia(fechaDe(2013, 1, 12))->color, colores::clRed);
  EXPECT_EQ(frm->getColorTurno("D"), colores::clRed);
}

}  // namespace
}  // namespace turnex
