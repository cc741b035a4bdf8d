// One employee's year and the per-employee figures, on a three-week cycle whose year is counted
// by hand: 2018 starts on a Monday and has 52 weeks and one Monday more.
#include <gtest/gtest.h>

#include "calendar/CifrasEmpleado.h"

namespace turnex {
namespace {

// Shift 0 "M" 07:00-15:00 (8 h, no night hours), shift 1 "N" 22:00-06:00 (8 h, all at night).
// Week 0: M M M M M D D   (5 worked, weekend off)
// Week 1: N M D D M M M   (5 worked, one night, the weekend worked, N -> M leaves 1 h of rest)
// Week 2: D D M M M M D   (4 worked, Saturday worked)
TDatosCifras datosTresSemanas() {
  TDatosCifras d;
  d.anio = 2018;
  d.numEmpleados = 3;
  for (const char* i : {"0", "0", "0", "0", "0", "D", "D", "1", "0", "D", "D",
                        "0", "0", "0", "D", "D", "0", "0", "0", "0", "D"})
    d.secuencia.push_back(i);
  d.valores.codigo = [](const std::string& i) {
    return i == "D" ? std::string("D") : i == "1" ? "N" : "M";
  };
  d.valores.horas = [](const std::string& i) { return i == "D" ? 0.0 : 8.0; };
  d.valores.horasNocturnas = [](const std::string& i) { return i == "1" ? 8.0 : 0.0; };
  d.color = [](const std::string& i) -> TColor {
    return i == "D" ? colores::clRed : i == "1" ? 0x800000 : 0x00FF00;
  };
  d.diasDescansoCorto = {7};  // the night of week 1's Monday, before Tuesday's morning
  return d;
}

// Employee 1 starts the year on week 1 of the cycle, employee 2 on week 2, employee 3 on week 0;
// each runs 52 whole weeks, then the Monday of the next week (31 December).
TEST(CifrasEmpleado, CifrasDeCadaEmpleadoContadasAMano) {
  const struct {
    int diasTrabajados, diasDescanso;
    double horas, horasNocturnas;
    int noches, finesSemana, descansosCortos;
  } esperado[] = {
      // 18 x week 1, 17 x week 2, 17 x week 0, then a Monday off.
      {243, 122, 1944.0, 144.0, 18, 35, 18},
      // 18 x week 2, 17 x week 0, 17 x week 1, then a morning.
      {243, 122, 1944.0, 136.0, 17, 35, 17},
      // 18 x week 0, 17 x week 1, 17 x week 2, then a night whose next morning is in 2019.
      {244, 121, 1952.0, 144.0, 18, 34, 17},
  };
  const TDatosCifras d = datosTresSemanas();
  const std::vector<TCifrasEmpleado> cifras = cifrasEmpleados(d);
  ASSERT_EQ(cifras.size(), 3u);
  for (int e = 0; e < 3; ++e) {
    SCOPED_TRACE("employee " + std::to_string(e + 1));
    const TCifrasEmpleado& c = cifras[static_cast<std::size_t>(e)];
    EXPECT_EQ(c.totales.diasTrabajados, esperado[e].diasTrabajados);
    EXPECT_EQ(c.totales.diasDescanso, esperado[e].diasDescanso);
    EXPECT_DOUBLE_EQ(c.totales.horasTrabajadas, esperado[e].horas);
    EXPECT_DOUBLE_EQ(c.totales.horasNocturnas, esperado[e].horasNocturnas);
    EXPECT_EQ(c.noches, esperado[e].noches);
    EXPECT_EQ(c.finesSemanaTrabajados, esperado[e].finesSemana);
    EXPECT_EQ(c.descansosCortos, esperado[e].descansosCortos);
    EXPECT_EQ(c.festivosTrabajados, 0);
    // The one employee's year counts the same.
    const TAnioEmpleado anio = anioEmpleado(d, e + 1);
    EXPECT_EQ(anio.cifras.descansosCortos, c.descansosCortos);
    EXPECT_EQ(anio.cifras.finesSemanaTrabajados, c.finesSemanaTrabajados);
    EXPECT_EQ(anio.cifras.noches, c.noches);
  }

  // Each figure on its own: the most hours are employee 3's, the most weekends employee 1's.
  const TExtremosCifras x = extremosCifras(cifras);
  EXPECT_DOUBLE_EQ(x.minimo.totales.horasTrabajadas, 1944.0);
  EXPECT_DOUBLE_EQ(x.maximo.totales.horasTrabajadas, 1952.0);
  EXPECT_DOUBLE_EQ(x.minimo.totales.horasNocturnas, 136.0);
  EXPECT_EQ(x.minimo.noches, 17);
  EXPECT_EQ(x.maximo.noches, 18);
  EXPECT_EQ(x.minimo.finesSemanaTrabajados, 34);
  EXPECT_EQ(x.maximo.finesSemanaTrabajados, 35);
  EXPECT_EQ(x.minimo.descansosCortos, 17);
  EXPECT_EQ(x.maximo.descansosCortos, 18);
  EXPECT_EQ(x.minimo.totales.diasDescanso, 121);
  EXPECT_EQ(x.maximo.totales.diasDescanso, 122);
  EXPECT_EQ(extremosCifras({}).maximo.noches, 0);
}

// The rows of one employee: month by month the days of the cycle from where the employee stands
// on 1 January, each with its code and colour, and the month's totals.
TEST(CifrasEmpleado, AnioDeUnEmpleadoMesAMes) {
  const TDatosCifras d = datosTresSemanas();
  const TAnioEmpleado anio = anioEmpleado(d, 1);
  EXPECT_EQ(anio.empleado, 1);
  int dias = 0;
  for (int m = 0; m < 12; ++m) {
    const TMesEmpleado& mes = anio.meses[static_cast<std::size_t>(m)];
    ASSERT_EQ(static_cast<int>(mes.dias.size()), diasDelMes(2018, m + 1));
    EXPECT_EQ(mes.totales.diasTrabajados + mes.totales.diasDescanso,
              static_cast<int>(mes.dias.size()));
    dias += static_cast<int>(mes.dias.size());
  }
  EXPECT_EQ(dias, 365);
  // January opens with week 1 (N M D D M M M), then week 2.
  const std::vector<std::string> enero = {"N", "M", "D", "D", "M", "M", "M", "D", "D", "M"};
  for (std::size_t i = 0; i < enero.size(); ++i)
    EXPECT_EQ(anio.meses[0].dias[i].codigo, enero[i]) << "day " << i + 1;
  EXPECT_EQ(anio.meses[0].dias[0].color, 0x800000u);
  EXPECT_EQ(anio.meses[0].dias[2].color, colores::clRed);
  // January: weeks 1, 2, 0, 1 (28 days: 5 + 4 + 5 + 5 worked) and 29-31 of week 2 (D D M).
  EXPECT_EQ(anio.meses[0].totales.diasTrabajados, 20);
  EXPECT_DOUBLE_EQ(anio.meses[0].totales.horasNocturnas, 16.0);
  // December 31 is the Monday of week 2: a day off.
  EXPECT_EQ(anio.meses[11].dias.back().codigo, "D");
  EXPECT_THROW(anioEmpleado(d, 0), std::out_of_range);
  EXPECT_THROW(anioEmpleado(d, 4), std::out_of_range);
}

// Holidays worked count once the workplace's holidays are known: 1 January is a night for
// employee 1, a day off for employee 2 and a morning for employee 3.
TEST(CifrasEmpleado, FestivosTrabajadosCuandoSeConocenLosFestivos) {
  TDatosCifras d = datosTresSemanas();
  d.esFestivo = [](TFecha f) { return f == fechaDe(2018, 1, 1) || f == fechaDe(2018, 1, 6); };
  // 6 January is week 1's Saturday (worked) for employee 1, week 2's (worked) for employee 2
  // and week 0's (off) for employee 3.
  const auto cifras = cifrasEmpleados(d);
  EXPECT_EQ(cifras[0].festivosTrabajados, 2);
  EXPECT_EQ(cifras[1].festivosTrabajados, 1);
  EXPECT_EQ(cifras[2].festivosTrabajados, 1);
}

// A weekend is counted once whichever of its days are worked; a lone Sunday on 1 January and a
// lone Saturday on 31 December are weekends of their own.
TEST(CifrasEmpleado, FinesDeSemanaEnLosBordesDelAnio) {
  const struct {
    int anio;
    int finesSemana;
  } casos[] = {
      {2018, 52},  // Monday to Monday
      {2023, 53},  // a lone Sunday first, then 52 Saturdays
      {2022, 53},  // Saturday 1 January with its Sunday, ..., a lone Saturday 31 December
  };
  for (const auto& c : casos) {
    TDatosCifras d;
    d.anio = c.anio;
    d.numEmpleados = 1;
    d.secuencia.assign(7, "0");  // every day worked
    d.valores.codigo = [](const std::string&) { return std::string("M"); };
    d.valores.horas = [](const std::string&) { return 8.0; };
    d.valores.horasNocturnas = [](const std::string&) { return 0.0; };
    EXPECT_EQ(cifrasEmpleados(d).at(0).finesSemanaTrabajados, c.finesSemana) << c.anio;
  }
}

TEST(CifrasEmpleado, TurnoDeNoche) {
  const struct {
    double horas, nocturnas;
    bool noche;
  } casos[] = {
      {8, 8, true},       // 22:00-06:00
      {8, 3, true},       // 19:00-03:00: three hours at night
      {8.5, 1.5, false},  // 15:00-23:30: an evening
      {2, 2, true},       // 00:00-02:00: short, all at night
      {8, 0, false},      // a morning
      {0, 0, false},      // no times
  };
  for (const auto& c : casos)
    EXPECT_EQ(esTurnoNoche(c.horas, c.nocturnas), c.noche) << c.horas << " " << c.nocturnas;
}

}  // namespace
}  // namespace turnex
