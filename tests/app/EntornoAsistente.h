// Fixture of the wizard-level tests: a wizard on a headless platform with Spanish formats and a
// fixed date, in a temporary working folder of its own that is removed after the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Principal.h"

namespace turnex {

class TEntornoAsistente : public ::testing::Test {
 protected:
  explicit TEntornoAsistente(TFechaHora ahora = {2013, 3, 7, 9, 5, 2}) : ahora_(ahora) {}

  void SetUp() override {
    carpeta = std::filesystem::temp_directory_path() /
              ("turnex_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    plataforma = std::make_unique<TPlataformaSinVentana>(carpeta.string());
    plataforma->fijarAhora(ahora_);
    plataforma->fijarFormatos(TFormatosLocales{});
    frm = std::make_unique<TfrmPrincipal>(*plataforma);
  }
  void TearDown() override {
    frm.reset();
    std::filesystem::remove_all(carpeta);
  }

  // Window creation, the command line and the first paint, as at program start.
  void arrancar(const std::vector<std::string>& argumentos = {}) {
    frm->FormCreate();
    frm->aplicarLineaComandos(argumentos);
    frm->FormShow();
  }
  // Started and through the start and compatibility panels: the wizard on step 1.
  void hastaPaso1() {
    arrancar();
    frm->btnContinuarClick();
    frm->btnContinuarClick();
    ASSERT_EQ(frm->etapa, etapas::kRequerimientos);
  }
  // The bundled 24-hour plant (three 8-hour shifts) imported for `anio` and "Avanzar" twice: the
  // wizard at the cycle stage, before "Generar Descansos".
  void hastaCicloMuestra24h(int anio = 2025) {
    hastaPaso1();
    frm->importarFicheroConfiguracion(
        (std::filesystem::path(TURNEX_SOURCE_DIR) / "data" / "samples" / "planta_24h.xml")
            .string());
    frm->form["txtAnio"].setValor(anio);
    frm->btnAvanzarClick();
    frm->btnAvanzarClick();
    ASSERT_EQ(frm->etapa, etapas::kCiclo) << frm->form["lblAlerta"].caption;
  }
  // Texts of the log lines without their time stamps.
  std::vector<std::string> textosLog() const {
    std::vector<std::string> r;
    for (const auto& l : frm->registro().lineas()) r.push_back(l.substr(l.find("] ") + 2));
    return r;
  }

  std::filesystem::path carpeta;
  std::unique_ptr<TPlataformaSinVentana> plataforma;
  std::unique_ptr<TfrmPrincipal> frm;

 private:
  TFechaHora ahora_;
};

}  // namespace turnex
