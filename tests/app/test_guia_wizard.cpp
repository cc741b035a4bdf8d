// The wizard drives the guide: each milestone of a whole run, forward and back, reaches the guide
// window with its step; "No por el momento." ends the tour and later milestones are ignored.
#include <gtest/gtest.h>

#include "EntornoAsistente.h"
#include "guide/Tino.h"

namespace turnex {
namespace {

class GuiaAsistente : public TEntornoAsistente {
 protected:
  GuiaAsistente() : TEntornoAsistente({2024, 3, 7, 9, 0, 0}) {}
  void SetUp() override {
    TEntornoAsistente::SetUp();
    tino = std::make_unique<TfrmTino>(*plataforma, nullptr);
    frm->frmTino = tino.get();
  }
  void TearDown() override {
    frm->frmTino = nullptr;
    tino.reset();
    TEntornoAsistente::TearDown();
  }
  // Three employees, one shift needing one of them every day.
  void configurar(bool finesSemana) {
    frm->form["txtAnio"].setValor(2024);
    frm->form["txtNumEmpleados"].setValor(3);
    frm->form["txtNumTurnos"].setValor(1);
    frm->form["txtMaximoDiasTrabajados"].setValor(0);
    for (int d = 1; d <= 7; ++d) frm->form.rejilla("grdTurnosDiarios").texto(d, 1) = "1";
    frm->form["chkGestionarDescansosFinSemana"].setChecked(finesSemana);
  }
  std::unique_ptr<TfrmTino> tino;
};

TEST_F(GuiaAsistente, CadaHitoLlegaALaGuia) {
  arrancar();
  ASSERT_TRUE(tino->visible);
  ASSERT_EQ(tino->getPaso(), 0);
  tino->lblOpcion1Click();
  EXPECT_EQ(tino->getPaso(), 1);

  // Each action of the run with the step the guide must show after it.
  const std::pair<const char*, std::function<void()>> pasos[] = {
      {"2", [&] { frm->btnContinuarClick(); }},
      {"5", [&] { frm->btnContinuarClick(); }},
      {"6", [&] { configurar(true), frm->btnAvanzarClick(); }},
      {"5", [&] { frm->btnRetrocederClick(); }},
      {"6", [&] { frm->btnAvanzarClick(); }},
      {"70", [&] { frm->btnAvanzarClick(); }},
      {"6", [&] { frm->btnRetrocederClick(); }},
      {"71",
       [&] {
         frm->form["chkGestionarDescansosFinSemana"].setChecked(false), frm->btnAvanzarClick();
       }},
      {"8", [&] { frm->btnGenerarDescansosClick(); }},
      {"9", [&] { tino->lblOpcion2Click(); }},
      {"10", [&] { frm->btnGenerarTurnosClick(); }},
      {"11", [&] { frm->btnAvanzarClick(); }},
      {"10", [&] { frm->btnRetrocederClick(); }},
  };
  for (const auto& [paso, accion] : pasos) {
    accion();
    EXPECT_EQ(std::to_string(tino->getPaso()), paso)
        << "etapa " << frm->etapa << ": " << frm->form["lblAlerta"].caption;
    EXPECT_TRUE(tino->visible);
  }
  // A step-12 style option reaches the wizard's support mailbox.
  tino->setTextoOpcion1("Correo de soporte", "-1");
  tino->lblOpcion1Click();
  ASSERT_EQ(plataforma->direccionesAbiertas.size(), 1u);
  EXPECT_EQ(plataforma->direccionesAbiertas[0].rfind("mailto:", 0), 0u);
}

TEST_F(GuiaAsistente, NoPorElMomento) {
  arrancar();
  tino->lblOpcion2Click();
  EXPECT_FALSE(tino->visible);
  frm->btnContinuarClick();
  frm->btnContinuarClick();
  configurar(true);
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->pasoGuia, "6");
  EXPECT_FALSE(tino->visible);
  EXPECT_EQ(tino->getPaso(), 0);
}

// A pending update is only announced: the guide starts as on any other start.
TEST_F(GuiaAsistente, ConActualizacionPendienteLaGuiaArrancaIgual) {
  frm->FormCreate();
  frm->actualizacionPendiente = true;
  frm->FormShow();
  EXPECT_TRUE(tino->visible);
  EXPECT_TRUE(tino->tinoEstaActivo());
}

}  // namespace
}  // namespace turnex
