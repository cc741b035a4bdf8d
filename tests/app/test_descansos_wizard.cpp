// The rest stage inside the wizard: the weekend preview on entering the cycle stage, the
// candidate list, "Generar Descansos" with its button rules, alerts, busy flag and cursor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EntornoAsistente.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

// One shift needing `req` employees every day of the week.
std::string configuracion(int n, int req) {
  std::string s = "<turnex><settings employees=\"" + std::to_string(n) + "\"><shift>";
  for (const char* d :
       {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
    s += std::string("<") + d + ">" + std::to_string(req) + "</" + d + ">";
  return s +
         "<description>Mañana</description><color>clAqua</color><code>M</code>"
         "<in1>07:00</in1><out1>15:00</out1><in2></in2><out2></out2></shift></settings></turnex>";
}

class DescansosWizard : public TEntornoAsistente {
 protected:
  DescansosWizard() : TEntornoAsistente({2024, 3, 7, 9, 0, 0}) {}
  void SetUp() override {
    TEntornoAsistente::SetUp();
    hastaPaso1();
  }
  // Imports a one-shift configuration and goes on to the cycle stage.
  void alCiclo(int n, int req, bool finesSemana, int maxDias = 0) {
    const fs::path f = carpeta / "config.xml";
    std::ofstream(f) << configuracion(n, req);
    frm->importarFicheroConfiguracion(f.string());
    frm->form["txtAnio"].setValor(2025);
    frm->form["txtMaximoDiasTrabajados"].setValor(maxDias);
    frm->form["chkGestionarDescansosFinSemana"].setChecked(finesSemana);
    frm->btnAvanzarClick();
    frm->btnAvanzarClick();
    ASSERT_EQ(frm->etapa, etapas::kCiclo) << frm->form["lblAlerta"].caption;
  }
  TColor color(TFecha f) { return frm->getDia(f)->color; }
  std::string patron() {
    std::string s;
    for (int w = 2; w <= frm->form["txtNumEmpleados"].valor + 1; ++w)
      for (int d = 1; d <= 7; ++d) s += frm->semanas.semana(w)->dia(d).esDescanso(0) ? 'D' : '.';
    return s;
  }
};

TEST_F(DescansosWizard, EntrarEnElCicloMuestraLaPreview) {
  alCiclo(5, 3, true);
  TControl& lista = frm->form["lstSecuencias"];
  EXPECT_TRUE(lista.enabled);
  EXPECT_EQ(lista.items, std::vector<std::string>{"Distribución 1"});
  EXPECT_EQ(lista.itemIndex, 0);
  EXPECT_EQ(frm->secuencias, std::vector<std::string>{"T*1+D*1+T*1+D*1+T*1|5"});
  EXPECT_EQ(frm->getSecuencia(), "T*1+D*1+T*1+D*1+T*1");
  EXPECT_EQ(frm->fase, fases::kRequerimientos);
  EXPECT_FALSE(frm->form["btnAvanzar"].enabled);
  EXPECT_TRUE(frm->form["btnGenerarDescansos"].enabled);
  EXPECT_FALSE(frm->form["btnGenerarTurnos"].enabled);
  // 2025: week 1 is 30 Dec - 5 Jan (token T), week 2 rests (11-12 Jan), week 3 works.
  EXPECT_EQ(color(fechaDe(2025, 1, 11)), colores::clRed);
  EXPECT_EQ(color(fechaDe(2025, 1, 12)), colores::clRed);
  EXPECT_EQ(color(fechaDe(2025, 1, 18)), colores::clBtnFace);
  EXPECT_EQ(color(fechaDe(2025, 1, 2)), colores::clGray);      // outside the cycle
  EXPECT_EQ(color(fechaDe(2025, 1, 15)), colores::clBtnFace);  // inside the cycle
  EXPECT_EQ(frm->getSecuenciaCalendario(), "T*1+D*1+T*1+D*1+T*1|5");
}

TEST_F(DescansosWizard, SinGestionDeFinesDeSemanaNoHayPreview) {
  alCiclo(4, 2, false);
  EXPECT_FALSE(frm->form["lstSecuencias"].enabled);
  EXPECT_EQ(color(fechaDe(2025, 1, 11)), colores::clBtnFace);
  frm->btnGenerarDescansosClick();
  EXPECT_EQ(patron(), "...DDDDDDD........DDDDDDD...");
}

TEST_F(DescansosWizard, GenerarDescansos) {
  alCiclo(5, 3, true);
  frm->btnGenerarDescansosClick();
  EXPECT_EQ(frm->fase, fases::kDescansosGenerados);
  EXPECT_EQ(patron(), "....DDD.DDD...D....DD...DD..DDD....");
  EXPECT_EQ(frm->cupoSemanal, (std::vector<int>{3, 3, 3, 3, 2}));
  EXPECT_FALSE(frm->form["btnGenerarDescansos"].enabled);
  EXPECT_TRUE(frm->form["btnGenerarTurnos"].enabled);  // no limit: enabled at once
  EXPECT_FALSE(frm->form["btnAvanzar"].enabled);
  EXPECT_FALSE(frm->ocupado);
  EXPECT_FALSE(plataforma->esperaActiva);
  EXPECT_EQ(frm->pasoGuia, "8");
  EXPECT_FALSE(frm->intervalosLargos);
  EXPECT_FALSE(frm->intervalos.empty());
  // The cycle is repeated over the year: week 7 shows week 2.
  const TFecha lunes2 = frm->semanas.getPrimerDiaCiclo();
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(color(lunes2 + i) == colores::clRed, color(lunes2 + 35 + i) == colores::clRed) << i;
  }
  EXPECT_EQ(color(lunes2 + 4), colores::clRed);
  EXPECT_EQ(color(lunes2 + 39), colores::clRed);  // week 7 repeats the Friday rest of week 2
  EXPECT_EQ(color(lunes2 - 3), colores::clGray);
  EXPECT_EQ(color(lunes2 + 35), colores::clGray);

  // Running again from the preview gives the same cycle.
  const std::string primero = patron();
  frm->form["btnGenerarDescansos"].enabled = true;
  frm->btnGenerarDescansosClick();
  EXPECT_EQ(patron(), primero);
}

TEST_F(DescansosWizard, RachaLargaSinReparar) {
  // Eight employees, four needed every day, a limit of 1 day: the days off just suffice in
  // number (one in every two days), but the rests laid by weeks cannot keep every run that short.
  alCiclo(8, 4, true, 1);
  frm->btnGenerarDescansosClick();
  EXPECT_TRUE(frm->intervalosLargos);
  EXPECT_FALSE(frm->form["btnGenerarTurnos"].enabled);
  EXPECT_TRUE(frm->form["lblAlerta"].visible);
  EXPECT_EQ(frm->form["lblAlerta"].fontColor, colores::clRed);
  // The alert offers the exact solver, which "Generar Descansos" made available.
  EXPECT_EQ(frm->form["lblAlerta"].caption, msg("s0055") + "\r\n" + msg("s0213"));
  EXPECT_TRUE(frm->form["btnCicloExacto"].enabled);
}

TEST_F(DescansosWizard, SinDescansoSemanalNoGenera) {
  alCiclo(4, 2, false);
  frm->diasDescansoSemana = 0;
  frm->btnGenerarDescansosClick();
  EXPECT_EQ(frm->form["lblAlerta"].caption, msg("s0053"));
  EXPECT_FALSE(frm->form["btnGenerarDescansos"].enabled);
  EXPECT_EQ(frm->fase, fases::kRequerimientos);
}

TEST_F(DescansosWizard, OcupadoRechazaClicsDuranteLaGeneracion) {
  alCiclo(4, 2, true);
  int rechazados = 0;
  plataforma->alProcesarMensajes = [&] {
    if (!frm->ocupado) return;
    EXPECT_TRUE(plataforma->esperaActiva);
    const int fase = frm->fase;
    frm->lstSecuenciasClick();
    frm->btnGenerarDescansosClick();
    EXPECT_EQ(frm->fase, fase);
    ++rechazados;
  };
  frm->btnGenerarDescansosClick();
  plataforma->alProcesarMensajes = nullptr;
  EXPECT_GT(rechazados, 0);
  EXPECT_FALSE(frm->ocupado);
  EXPECT_FALSE(plataforma->esperaActiva);
}

TEST_F(DescansosWizard, CambioDeSecuenciaRepinta) {
  alCiclo(4, 0, true);  // the weekend needs nobody: every weekend rests
  EXPECT_EQ(frm->secuencias, std::vector<std::string>{"D*1|1"});
  EXPECT_EQ(frm->form["lstSecuencias"].items, std::vector<std::string>{"Distribución 1"});
  EXPECT_EQ(color(fechaDe(2025, 1, 18)), colores::clRed);
  frm->limpiarCalendarios();
  frm->fase = fases::kDescansosGenerados;
  frm->lstSecuenciasClick();
  EXPECT_EQ(frm->fase, fases::kRequerimientos);
  EXPECT_EQ(color(fechaDe(2025, 1, 18)), colores::clRed);
}

}  // namespace
}  // namespace turnex
