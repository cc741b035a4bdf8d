// The export stage of turnex-batch: by default the run ends with a workbook in the working folder,
// reported as `libro`, with an empty picture sheet (no window to capture); an earlier --until
// writes none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "EntornoLote.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class LoteExportacion : public EntornoLote {
 protected:
  // A run over the 24-hour sample for 2025.
  int ejecutar(std::vector<std::string> args) {
    for (const char* a : {"--config", "", "--year", "2025"}) args.push_back(a);
    args[args.size() - 3] = muestra("planta_24h.xml");
    return EntornoLote::ejecutar(args);
  }
  std::vector<std::string> libros() const {
    std::vector<std::string> r;
    if (!fs::exists(home)) return r;
    for (const auto& e : fs::directory_iterator(home)) {
      const std::string n = e.path().filename().string();
      if (n.rfind("turnex_", 0) == 0 && n.find(".xlsx") != std::string::npos) r.push_back(n);
    }
    return r;
  }
};

TEST_F(LoteExportacion, SinUntilLaEjecucionTerminaConElLibroEscrito) {
  ASSERT_EQ(ejecutar({"--json"}), 0) << errores.str();
  const nlohmann::json r = nlohmann::json::parse(salida.str());
  EXPECT_EQ(r["etapa"], 3);
  EXPECT_EQ(r["fase"], 7);
  const fs::path libro = r["libro"].get<std::string>();
  EXPECT_EQ(libro.parent_path(), home);
  EXPECT_TRUE(std::regex_match(libro.filename().string(), std::regex(R"(turnex_\d{12}\.xlsx)")))
      << libro;
  EXPECT_TRUE(fs::is_regular_file(libro));
  EXPECT_EQ(libros().size(), 1u);
  EXPECT_EQ(r["imagenes"], 0);
  // The compatibility test's picture stays; no stale picture stands in for the later screens.
  EXPECT_TRUE(fs::is_regular_file(home / "captura_imagen0.jpg"));
  for (int i = 1; i < 3; ++i)
    EXPECT_FALSE(fs::exists(home / ("captura_imagen" + std::to_string(i) + ".jpg"))) << i;
  const std::string orden = "/usr/bin/python3 " + std::string(TURNEX_SOURCE_DIR) +
                            "/tests/export/comprobar_libro.py '" + libro.string() +
                            "' --empleados 10 --turnos 3 --anio 2025 --imagenes 0";
  EXPECT_EQ(std::system(orden.c_str()), 0);
}

TEST_F(LoteExportacion, ElResumenDiceDondeEstaElLibroYUnaEtapaAnteriorNoLoEscribe) {
  ASSERT_EQ(ejecutar({}), 0) << errores.str();
  const std::vector<std::string> escritos = libros();
  ASSERT_EQ(escritos.size(), 1u);
  EXPECT_NE(salida.str().find("workbook: " + (home / escritos[0]).string() + "\n"),
            std::string::npos)
      << salida.str();
  EXPECT_NE(salida.str().find("stage reached: export"), std::string::npos);

  fs::remove_all(home);
  ASSERT_EQ(ejecutar({"--until", "shifts", "--json"}), 0) << errores.str();
  EXPECT_FALSE(nlohmann::json::parse(salida.str()).contains("libro"));
  EXPECT_TRUE(libros().empty());
}

// The hospital sample (a night shift and a split one) for 2028 with --ics: one file per
// employee in the folder named, every worked band of the workbook an event at its times, checked
// by python3-icalendar against the workbook read with openpyxl.
TEST_F(LoteExportacion, ConIcsCadaEmpleadoTieneSuAnioComoCalendarioEnLaCarpetaPedida) {
  const fs::path ics = home / "telefonos";
  ASSERT_EQ(EntornoLote::ejecutar({"--config", muestra("hospital_planta.xml"), "--year", "2028",
                                   "--ics", ics.string(), "--json"}),
            0)
      << errores.str();
  const nlohmann::json r = informe();
  ASSERT_TRUE(r.contains("calendarios")) << r.dump();
  EXPECT_EQ(fs::path(r["calendarios"].get<std::string>()), ics);
  // Asked elsewhere, nothing is written beside the workbook.
  EXPECT_FALSE(fs::exists(fs::path(r["libro"].get<std::string>()).replace_extension().string() +
                          "_calendarios"));
  const std::string orden = "/usr/bin/python3 " + std::string(TURNEX_SOURCE_DIR) +
                            "/tests/export/comprobar_calendarios.py '" +
                            r["libro"].get<std::string>() + "' '" + ics.string() +
                            "' --empleados 12 --anio 2028";
  EXPECT_EQ(std::system(orden.c_str()), 0);
}

// By default (the box is ticked) the calendars stand beside the workbook, in a folder named
// after it.
TEST_F(LoteExportacion, SinIcsLosCalendariosVanJuntoAlLibro) {
  ASSERT_EQ(ejecutar({"--json"}), 0) << errores.str();
  const nlohmann::json r = informe();
  const fs::path libro = r["libro"].get<std::string>();
  const fs::path carpeta = libro.parent_path() / (libro.stem().string() + "_calendarios");
  ASSERT_TRUE(r.contains("calendarios"));
  EXPECT_EQ(fs::path(r["calendarios"].get<std::string>()), carpeta);
  int ficheros = 0;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    EXPECT_EQ(e.path().extension(), ".ics") << e.path();
    ++ficheros;
  }
  EXPECT_EQ(ficheros, 10);
  EXPECT_NE(salida.str().find("\"calendarios\""), std::string::npos);
}

TEST_F(LoteExportacion, UnaCarpetaDeCalendariosImposibleParaLaEjecucionConElMotivo) {
  fs::create_directories(home);
  std::ofstream(home / "fichero") << "x";
  EXPECT_EQ(ejecutar({"--ics", (home / "fichero").string(), "--json"}), 2);
  const nlohmann::json r = informe();
  EXPECT_TRUE(r.contains("libro"));  // the workbook is saved all the same
  EXPECT_FALSE(r.contains("calendarios"));
  EXPECT_EQ(r["alerta"]["texto"].get<std::string>().rfind(
                "No se han podido escribir los calendarios de los empleados: ", 0),
            0u)
      << r.dump();
}

}  // namespace
}  // namespace turnex
