// Sequence texts read back from the calendars: the cycle and day sequences and the weekend
// sequence of the preview.
#include <gtest/gtest.h>

#include <stdexcept>

#include "../rest/EntornoCiclo.h"
#include "assignment/SecuenciaCiclo.h"
#include "requirements/TablaTurnos.h"
#include "rest/SecuenciaFinesSemana.h"

namespace turnex {
namespace {

using prueba::TEntornoCiclo;

// Paints the cycle from a text of one value per day: 'D' rest, a digit a shift position, '.' a
// working day without shift.
void pintarCiclo(TEntornoCiclo& e, const std::string& dias) {
  for (int i = 0; i < static_cast<int>(dias.size()); ++i) {
    vDayPanel* c = e.anual->getDia(e.tabla.getPrimerDiaCiclo() + i);
    const char v = dias[static_cast<std::size_t>(i)];
    c->setColores(v == 'D' ? colores::clRed : colores::clBtnFace,
                  v == 'D' ? colores::clWhite : colores::clBlack);
    c->hint = v == 'D' || v == '.' ? "" : std::string(1, v);
  }
}

TRejilla tablaTurnos(std::initializer_list<const char*> codigos) {
  TRejilla g("grdTurnosDiarios", "pnlPaso1");
  g.setNumColumnas(coltur::kNumColumnas);
  g.setNumFilas(1 + static_cast<int>(codigos.size()));
  int fila = 1;
  for (const char* c : codigos) g.texto(coltur::kCodigo, fila++) = c;
  return g;
}

std::string secuencia(TEntornoCiclo& e, const TRejilla& g, bool comprimida) {
  return ciclo::getSecuenciaStr(*e.anual, e.tabla.getPrimerDiaCiclo(), e.tabla.getUltimoDiaCiclo(),
                                comprimida,
                                [&g](const std::string& v) { return ciclo::getCodigoTurno(g, v); });
}

TEST(SecuenciaCiclo, EjemploResuelto) {
  TEntornoCiclo e(2024, 3);
  pintarCiclo(e, "0000DD000DD000DD0000D");
  const TRejilla g = tablaTurnos({"M"});
  EXPECT_EQ(secuencia(e, g, true), "M*4+D*2+M*3+D*2+M*3+D*2+M*4+D*1");
  EXPECT_EQ(secuencia(e, g, false), "0+0+0+0+D+D+0+0+0+D+D+0+0+0+D+D+0+0+0+0+D");
}

TEST(SecuenciaCiclo, RachasPorValorYDiasSinValor) {
  const TRejilla g = tablaTurnos({"M", "M", "T"});
  struct Caso {
    const char* dias;
    const char* comprimida;
    const char* porDias;
  };
  const Caso casos[] = {
      // Same code at both ends: not merged across the end of the cycle.
      {"000DD1111111DD2222220", "M*3+D*2+M*7+D*2+T*6+M*1",
       "0+0+0+D+D+1+1+1+1+1+1+1+D+D+2+2+2+2+2+2+0"},
      // Two shifts with the same code stay separate runs.
      {"0011DDDDDDDDDDDDDDDDD", "M*2+M*2+D*17", nullptr},
      // A day without value counts into the run that follows; dropped at the very end.
      {"00.DD00000000000000..", "M*2+D*3+M*14", "0+0++D+D+0+0+0+0+0+0+0+0+0+0+0+0+0+0++"},
      // Leading empty values are dropped from the day sequence.
      {"..DDDDDDDDDDDDDDDDDDD", "D*21", "D+D+D+D+D+D+D+D+D+D+D+D+D+D+D+D+D+D+D"},
  };
  for (const Caso& c : casos) {
    TEntornoCiclo e(2024, 3);
    pintarCiclo(e, c.dias);
    EXPECT_EQ(secuencia(e, g, true), c.comprimida) << c.dias;
    if (c.porDias) {
      EXPECT_EQ(secuencia(e, g, false), c.porDias) << c.dias;
    }
  }
}

TEST(SecuenciaCiclo, CodigoDeUnValorQueNoEsNumeroFalla) {
  const TRejilla g = tablaTurnos({"M", "N"});
  EXPECT_EQ(ciclo::getCodigoTurno(g, "D"), "D");
  EXPECT_EQ(ciclo::getCodigoTurno(g, "1"), "N");
  EXPECT_EQ(ciclo::getCodigoTurno(g, "7"), "");
  EXPECT_THROW(ciclo::getCodigoTurno(g, "x"), std::runtime_error);
  TEntornoCiclo e(2024, 3);
  pintarCiclo(e, "0000DD000DD000DD0000D");
  e.anual->getDia(e.tabla.getPrimerDiaCiclo())->hint = "abc";
  EXPECT_THROW(secuencia(e, g, true), std::runtime_error);
}

TEST(SecuenciaCiclo, SecuenciaDeFinesDeSemanaDeLaPreview) {
  // 2012 begins on a Sunday: week 1's Saturday is in December and is read one cycle later.
  for (int anio : {2012, 2024}) {
    for (const char* s : {"T*1+D*1+T*1+D*1+T*1", "D*1+D*1+D*1+T*1+T*1"}) {
      TEntornoCiclo e(anio, 5);
      pintarSecuencia(*e.anual, s, 0, {});
      EXPECT_EQ(ciclo::getSecuenciaCalendario(*e.anual, e.tabla, 5), std::string(s) + "|5") << anio;
    }
  }
  // A rest weekend moved by hand in the preview is what is read back.
  TEntornoCiclo e(2024, 3);
  pintarSecuencia(*e.anual, "D*1+T*1+T*1", 0, {});
  moverDescansoFinSemana(*e.anual, *e.anual->getDia(fechaDe(2024, 1, 7)),
                         *e.anual->getDia(fechaDe(2024, 1, 14)));
  EXPECT_EQ(ciclo::getSecuenciaCalendario(*e.anual, e.tabla, 3), "T*1+D*1+T*1|3");
}

}  // namespace
}  // namespace turnex
