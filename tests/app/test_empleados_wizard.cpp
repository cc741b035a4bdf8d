// One employee's year and each employee's figures inside the wizard: the list of the cycle stage
// opens the year of the employee chosen with the workbook's rows, and the statistics
// panel lists every employee's figures with the least and the most.
#include <gtest/gtest.h>

#include <filesystem>

#include "EntornoAsistente.h"
#include "calendar/FestivosTrabajados.h"
#include "export/Cuadrante.h"
#include "i18n/Mensajes.h"
#include "requirements/Conversiones.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class EmpleadosAsistente : public TEntornoAsistente {
 protected:
  EmpleadosAsistente() : TEntornoAsistente({2024, 3, 7, 9, 0, 0}) {}
  void SetUp() override {
    TEntornoAsistente::SetUp();
    plataforma->fijarCarpetaRecursos(std::string(TURNEX_SOURCE_DIR) + "/data");
    hastaCicloMuestra24h();
    frm->btnGenerarDescansosClick();
  }
  void TearDown() override {
    TEntornoAsistente::TearDown();
    TCatalogo::instancia().restaurar();
  }
  void hastaTurnos() {
    ASSERT_TRUE(frm->form["btnGenerarTurnos"].enabled) << frm->form["lblAlerta"].caption;
    frm->btnGenerarTurnosClick();
    ASSERT_EQ(frm->fase, fases::kTurnosAsignados);
  }
  int N() { return frm->getNumEmpleados(); }
  void elegir(int e) {
    frm->form["cmbVerEmpleado"].itemIndex = e;
    frm->cmbVerEmpleadoChange();
  }
  // The roster sheet as the export writes it from the cycle on the calendars.
  void escribirCuadrante(TLibro& libro) {
    TDatosCuadrante d;
    d.anio = frm->getYear();
    d.numEmpleados = N();
    d.turnos = &frm->form.rejilla("grdTurnosDiarios");
    d.secuencia = frm->valoresCiclo();
    d.valores = frm->valoresTurno();
    d.color = [this](const std::string& i) { return frm->getColorTurno(i); };
    escribirHojaCuadrante(libro.hoja(1), d);
  }
};

TEST_F(EmpleadosAsistente, LaListaAbreElAnioDeUnEmpleadoConLasFilasDelLibro) {
  TControl& lista = frm->form["cmbVerEmpleado"];
  // Offered once every working day carries a shift, like the statistics.
  EXPECT_FALSE(lista.visible);
  hastaTurnos();
  ASSERT_TRUE(lista.visible);
  ASSERT_EQ(static_cast<int>(lista.items.size()), N() + 1);
  EXPECT_EQ(lista.items[0], "Empleado…");
  EXPECT_EQ(lista.items[2], "Equipo/Empleado2");

  elegir(2);
  const TControl& panel = frm->form["pnlAnioEmpleado"];
  ASSERT_TRUE(panel.visible);
  EXPECT_TRUE(frm->ocupado);
  EXPECT_FALSE(frm->form["lblAlerta"].visible);
  EXPECT_NE(panel.caption.find("2025"), std::string::npos) << panel.caption;
  EXPECT_NE(panel.caption.find("Equipo/Empleado2"), std::string::npos) << panel.caption;

  // Month by month the row of the workbook: codes, colours and the four totals.
  TLibro libro;
  escribirCuadrante(libro);
  const THoja& h = libro.hoja(1);
  const TRejilla& g = frm->form.rejilla("grdAnioEmpleado");
  ASSERT_EQ(g.numFilas(), 13);
  for (int mes = 1; mes <= 12; ++mes) {
    SCOPED_TRACE("month " + std::to_string(mes));
    const int fila = filaMes(mes, N()) + 1 + 2;
    ASSERT_EQ(h.valor2(fila, 1), "Equipo/Empleado2");
    for (int dia = 1; dia <= 31; ++dia) {
      EXPECT_EQ(g.texto(dia, mes), h.valor2(fila, columnaDia(dia))) << dia;
      if (dia <= diasDelMes(2025, mes))
        EXPECT_EQ(g.celda(dia, mes).color, h.formato(fila, columnaDia(dia)).colorInterior) << dia;
    }
    for (int i = 0; i < 4; ++i)
      EXPECT_DOUBLE_EQ(convertirAReal(g.texto(32 + i, mes), ','),
                       std::stod(h.valor2(fila, 33 + i)));
  }
  // The figures under the year are that employee's.
  const TCifrasEmpleado c = cifrasEmpleados(frm->datosCifras()).at(1);
  EXPECT_EQ(frm->form["lblAnioEmpleadoValor2"].caption, std::to_string(c.noches));
  EXPECT_EQ(frm->form["lblAnioEmpleadoValor4"].caption, std::to_string(c.descansosCortos));
  EXPECT_EQ(frm->form["lblAnioEmpleadoValor5"].caption, std::to_string(c.totales.diasTrabajados));
  EXPECT_GT(c.noches, 0);
  // The year's national holidays are known: the holidays that employee works are shown.
  EXPECT_TRUE(frm->form["lblAnioEmpleadoValor7"].visible);
  EXPECT_EQ(frm->form["lblAnioEmpleadoValor7"].caption, std::to_string(c.festivosTrabajados));
  EXPECT_EQ(c.festivosTrabajados,
            festivosTrabajados(frm->festivos(), frm->valoresCiclo(), frm->getNumEmpleados(),
                               frm->valoresTurno().codigo)
                .at(1));

  // While it is open the window takes no other input, but the list shows another employee.
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kCiclo);
  elegir(N());
  EXPECT_NE(panel.caption.find("Equipo/Empleado" + std::to_string(N())), std::string::npos);

  // In English the list, the headings and the caption follow.
  frm->imgInglesClick();
  EXPECT_EQ(lista.items[0], "Employee…");
  EXPECT_EQ(g.columna(0).cabecera, "Month");
  EXPECT_EQ(g.texto(0, 1), "January");
  EXPECT_NE(panel.caption.find("Year 2025"), std::string::npos) << panel.caption;
  frm->imgEspanolClick();

  // Escape closes it as its button does.
  frm->FormKeyUp(TTecla::Escape);
  EXPECT_FALSE(panel.visible);
  EXPECT_FALSE(frm->ocupado);
  EXPECT_EQ(lista.itemIndex, 0);
  // The coverage line, hidden under the open panel, is back.
  EXPECT_TRUE(frm->form["lblAlerta"].visible);

  // The list goes with the cycle stage and with the statistics link.
  frm->lblMostrarRequerimientosClick();
  EXPECT_FALSE(lista.visible);
  frm->lblMostrarRequerimientosClick();
  EXPECT_TRUE(lista.visible);
  frm->btnRetrocederClick();
  EXPECT_FALSE(lista.visible);
}

TEST_F(EmpleadosAsistente, LaEstadisticaMuestraCadaEmpleadoConElMinimoYElMaximo) {
  hastaTurnos();
  frm->lblEstadisticaPromedioAnualClick();
  ASSERT_TRUE(frm->form["pnlEstadisticas"].visible);
  // The list is not offered over the open panel.
  EXPECT_FALSE(frm->form["cmbVerEmpleado"].visible);
  const TRejilla& t = frm->form.rejilla("grdEstadisticaEmpleados");
  ASSERT_EQ(t.numFilas(), 1 + N() + 2);
  // The least and the most first, then the employees.
  EXPECT_EQ(t.texto(0, 1), "Mínimo");
  EXPECT_EQ(t.texto(0, 2), "Máximo");
  EXPECT_TRUE(t.columna(8).visible);  // holidays worked (the national ones)

  // Each row is that employee; the average of the days worked is the panel's average; every
  // figure lies between the least and the most.
  const std::vector<TCifrasEmpleado> cifras = cifrasEmpleados(frm->datosCifras());
  double dias = 0;
  for (int e = 1; e <= N(); ++e) {
    const TCifrasEmpleado& c = cifras[static_cast<std::size_t>(e - 1)];
    const int f = 2 + e;
    EXPECT_EQ(t.texto(0, f), "Equipo/Empleado" + std::to_string(e));
    EXPECT_EQ(t.texto(1, f), formatearDecimales(c.totales.horasTrabajadas, 2, ','));
    EXPECT_EQ(t.texto(3, f), std::to_string(c.noches));
    EXPECT_EQ(t.texto(4, f), std::to_string(c.finesSemanaTrabajados));
    EXPECT_EQ(t.texto(5, f), std::to_string(c.descansosCortos));
    dias += c.totales.diasTrabajados;
    for (int col = 1; col <= 7; ++col) {
      const double v = convertirAReal(t.texto(col, f), ',');
      EXPECT_LE(convertirAReal(t.texto(col, 1), ','), v) << e << " " << col;
      EXPECT_GE(convertirAReal(t.texto(col, 2), ','), v) << e << " " << col;
    }
  }
  EXPECT_DOUBLE_EQ(dias / N(), frm->promedioAnual.diasTrabajados);
  // The least and the most are figures of some employee.
  for (int col = 1; col <= 7; ++col) {
    bool minimo = false, maximo = false;
    for (int e = 1; e <= N(); ++e) {
      minimo |= t.texto(col, 2 + e) == t.texto(col, 1);
      maximo |= t.texto(col, 2 + e) == t.texto(col, 2);
    }
    EXPECT_TRUE(minimo && maximo) << col;
  }
  frm->pnlEstadisticasButtonClick(TfrmPrincipal::TBotonPanel::Cerrar);
  EXPECT_TRUE(frm->form["cmbVerEmpleado"].visible);
}

}  // namespace
}  // namespace turnex
