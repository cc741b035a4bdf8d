// Public holidays: Easter by the Gregorian computus, Spain's national list, the year's list with
// the planner's own, the dates a planner types and the checks of a list.
#include <gtest/gtest.h>

#include "model/Festivos.h"

namespace turnex {
namespace {

TEST(Festivos, ViernesSantoDeCadaAnio) {
  const struct {
    int anio, mes, dia;  // Good Friday
  } casos[] = {
      {2024, 3, 29},
      {2025, 4, 18},
      {2026, 4, 3},
      {2027, 3, 26},
      {2038, 4, 23},
      {2000, 4, 21},
      // Easter Sundays at both ends of their range: 22 March (2285), 25 April (1943, 2038).
      {2285, 3, 20},
      {1943, 4, 23},
      {2019, 4, 19},
      {2100, 3, 26},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.anio);
    EXPECT_EQ(fechaISO(domingoDePascua(c.anio) - 2), fechaISO(fechaDe(c.anio, c.mes, c.dia)));
    EXPECT_EQ(diaSemanaISO(domingoDePascua(c.anio)), 7);
  }
  // Over four centuries every Easter is a Sunday from 22 March to 25 April.
  for (int anio = 1900; anio < 2300; ++anio) {
    const TFecha p = domingoDePascua(anio);
    ASSERT_EQ(diaSemanaISO(p), 7) << anio;
    ASSERT_GE(p, fechaDe(anio, 3, 22)) << anio;
    ASSERT_LE(p, fechaDe(anio, 4, 25)) << anio;
  }
}

TEST(Festivos, ListaNacional) {
  const std::vector<TFestivo> f = festivosNacionales(2026);
  const std::vector<TFestivo> esperados = {
      {fechaDe(2026, 1, 1), "Año Nuevo"},
      {fechaDe(2026, 1, 6), "Epifanía del Señor"},
      {fechaDe(2026, 4, 3), "Viernes Santo"},
      {fechaDe(2026, 5, 1), "Fiesta del Trabajo"},
      {fechaDe(2026, 8, 15), "Asunción de la Virgen"},
      {fechaDe(2026, 10, 12), "Fiesta Nacional de España"},
      {fechaDe(2026, 11, 1), "Todos los Santos"},
      {fechaDe(2026, 12, 6), "Día de la Constitución Española"},
      {fechaDe(2026, 12, 8), "Inmaculada Concepción"},
      {fechaDe(2026, 12, 25), "Natividad del Señor"},
  };
  EXPECT_EQ(f, esperados);
  // Good Friday keeps the list in date order in a year of an early Easter as well.
  const std::vector<TFestivo> temprano = festivosNacionales(2024);
  ASSERT_EQ(temprano.size(), 10u);
  EXPECT_EQ(temprano[2].fecha, fechaDe(2024, 3, 29));
  for (std::size_t i = 1; i < temprano.size(); ++i)
    EXPECT_LT(temprano[i - 1].fecha, temprano[i].fecha);
}

TEST(Festivos, ListaDelAnioConLosPropios) {
  TConfigFestivos c;
  c.propios = {{fechaDe(2026, 5, 15), "San Isidro"},
               // Same date as a national one: the planner's name is the one shown.
               {fechaDe(2026, 12, 8), "Inmaculada (Patrona)"},
               {fechaDe(2026, 3, 19), ""},
               // Another year's date is not this year's holiday (the check says so).
               {fechaDe(2025, 7, 25), "Santiago"}};
  const TFestivos f(2026, c);
  EXPECT_EQ(f.lista().size(), 12u);
  EXPECT_EQ(f.nombre(fechaDe(2026, 5, 15)), "San Isidro");
  EXPECT_EQ(f.nombre(fechaDe(2026, 12, 8)), "Inmaculada (Patrona)");
  EXPECT_EQ(f.nombre(fechaDe(2026, 3, 19)), "Festivo local");
  EXPECT_EQ(f.nombre(fechaDe(2026, 4, 3)), "Viernes Santo");
  EXPECT_FALSE(f.esFestivo(fechaDe(2025, 7, 25)));
  EXPECT_FALSE(f.esFestivo(fechaDe(2026, 4, 5)));  // Easter Sunday is no national holiday
  for (std::size_t i = 1; i < f.lista().size(); ++i)
    EXPECT_LT(f.lista()[i - 1].fecha, f.lista()[i].fecha);

  c.nacionales = false;
  const TFestivos soloPropios(2026, c);
  ASSERT_EQ(soloPropios.lista().size(), 3u);
  EXPECT_FALSE(soloPropios.esFestivo(fechaDe(2026, 1, 1)));
  EXPECT_TRUE(soloPropios.esFestivo(fechaDe(2026, 12, 8)));
  EXPECT_TRUE(TFestivos(2026, TConfigFestivos{false, {}}).lista().empty());
}

TEST(Festivos, FechasTecleadas) {
  const struct {
    const char* texto;
    const char* patron;
    const char* fecha;  // nullptr: not a date
  } casos[] = {
      {"2026-05-15", "dd/MM/yyyy", "2026-05-15"}, {"15/05/2026", "dd/MM/yyyy", "2026-05-15"},
      {"15/5/26", "dd/MM/yyyy", "2026-05-15"},    {" 15.05.2026 ", "dd/MM/yyyy", "2026-05-15"},
      {"5/15/2026", "M/d/yyyy", "2026-05-15"},    {"2026/05/15", "yyyy/MM/dd", "2026-05-15"},
      {"29/02/2024", "dd/MM/yyyy", "2024-02-29"}, {"29/02/2026", "dd/MM/yyyy", nullptr},
      {"15/13/2026", "dd/MM/yyyy", nullptr},      {"15/05", "dd/MM/yyyy", nullptr},
      {"15/05/2026/1", "dd/MM/yyyy", nullptr},    {"15/05/202", "dd/MM/yyyy", nullptr},
      {"15 de mayo", "dd/MM/yyyy", nullptr},      {"", "dd/MM/yyyy", nullptr},
      {"2026-5-15", "yyyy-MM-dd", "2026-05-15"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    TFecha f = fechaDe(1999, 1, 1);
    EXPECT_EQ(leerFechaTecleada(c.texto, c.patron, f), c.fecha != nullptr);
    EXPECT_EQ(fechaISO(f), c.fecha ? c.fecha : "1999-01-01");
  }
  // The file and the batch tool take the one strict form only.
  TFecha f;
  EXPECT_TRUE(leerFechaISO("2026-12-31", f));
  for (const char* malo : {"2026-5-15", "15/05/2026", "2026-02-29", "2026-05-15 ", "2026-05-1x"})
    EXPECT_FALSE(leerFechaISO(malo, f)) << malo;
}

TEST(Festivos, ComprobacionDeLaLista) {
  const struct {
    const char* descripcion;
    TConfigFestivos config;
    const char* mensaje;
  } casos[] = {
      {"sin propios", {}, ""},
      {"del año", {true, {{fechaDe(2026, 5, 15), "San Isidro"}}}, ""},
      {"de otro año",
       {true, {{fechaDe(2026, 5, 15), "San Isidro"}, {fechaDe(2025, 9, 8), ""}}},
       "El festivo del 2025-09-08 (Festivo local) no es del año de cálculo 2026: cambie su fecha "
       "o quítelo de la lista de festivos."},
      {"nombre largo",
       {true, {{fechaDe(2026, 5, 15), std::string(101, 'x')}}},
       "El nombre del festivo del 2026-05-15 tiene 101 caracteres; como mucho puede tener 100."},
      {"repetido",
       {false, {{fechaDe(2026, 5, 15), "San Isidro"}, {fechaDe(2026, 5, 15), "Otra vez"}}},
       "La fecha 2026-05-15 está dos veces en la lista de festivos."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descripcion);
    EXPECT_EQ(comprobarFestivos(c.config, 2026), c.mensaje);
  }
}

}  // namespace
}  // namespace turnex
