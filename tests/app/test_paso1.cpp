#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "EntornoAsistente.h"
#include "requirements/ImportarConfiguracion.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

// The wizard on step 1.
class Paso1 : public TEntornoAsistente {
 protected:
  Paso1() : TEntornoAsistente({2026, 3, 7, 9, 5, 2}) {}
  TRejilla& grd() { return frm->form.rejilla("grdTurnosDiarios"); }
  // N employees and M shifts of 8 hours needing `demanda` every day.
  void requerimientos(int N, int M, int demanda) {
    frm->form["txtNumEmpleados"].setValor(N);
    frm->form["txtNumTurnos"].setValor(M);
    const char* bandas[][2] = {{"06:00", "14:00"}, {"14:00", "22:00"}, {"22:00", "06:00"}};
    for (int fila = 1; fila <= M; ++fila) {
      for (int d = 1; d <= 7; ++d) grd().texto(d, fila) = std::to_string(demanda);
      grd().texto(coltur::kEntrada1, fila) = bandas[(fila - 1) % 3][0];
      grd().texto(coltur::kSalida1, fila) = bandas[(fila - 1) % 3][1];
    }
  }
  const TControl& c(const char* n) { return frm->form[n]; }
  std::string ultimaLineaLog() {
    const std::string& l = frm->registro().lineas().back();
    return l.substr(l.find("] ") + 2);
  }
};

TEST_F(Paso1, AvanzarMuestraElPresupuestoDeDescansos) {
  struct Caso {
    char separador;
    const char* dias;
  } casos[] = {{',', "2,80"}, {'.', "2.80"}};
  for (const auto& caso : casos) {
    TFormatosLocales f;
    f.separadorDecimal = caso.separador;
    plataforma->fijarFormatos(f);
    hastaPaso1();
    requerimientos(10, 2, 3);
    frm->btnAvanzarClick();
    EXPECT_EQ(frm->etapa, etapas::kDescansosSemanales);
    EXPECT_DOUBLE_EQ(frm->diasDescansoSemana, 2.8);
    EXPECT_EQ(c("lblDescansosSemanales").caption, caso.dias);
    EXPECT_EQ(c("lblTotalHorasEmpleadoAnio").caption, "1752 (Aprox.)");
    EXPECT_TRUE(c("chkRepartoHomogeneo").visible);
    EXPECT_FALSE(c("grpUnSoloDescansoSemanal").visible);
    EXPECT_FALSE(c("lblAlerta").visible);
    EXPECT_TRUE(c("pnlPaso2").visible);
  }
}

TEST_F(Paso1, UnaComprobacionFallidaDejaElPaso1ConElMensajeEnRojo) {
  hastaPaso1();
  requerimientos(10, 2, 3);
  grd().texto(coltur::kCodigo, 1) = "";
  grd().texto(coltur::kCodigo, 2) = "";
  grd().texto(3, 2) = "";
  const std::size_t lineas = frm->registro().lineas().size();
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kRequerimientos);
  EXPECT_TRUE(c("pnlPaso1").visible);
  EXPECT_TRUE(c("lblAlerta").visible);
  EXPECT_EQ(c("lblAlerta").fontColor, colores::clRed);
  EXPECT_EQ(c("lblAlerta").caption, msg("s0146"));
  EXPECT_EQ(frm->registro().lineas().size(), lineas + 2);
  EXPECT_EQ(ultimaLineaLog(), msg("s0043") + " " + msg("s0146"));
  EXPECT_EQ(grd().texto(3, 2), "");  // the duplicate test of row 1 ended the checks

  // Mend the codes: the next click passes and the empty cell has become "0".
  grd().texto(coltur::kCodigo, 1) = "M";
  grd().texto(coltur::kCodigo, 2) = "T";
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kDescansosSemanales);
  EXPECT_EQ(grd().texto(3, 2), "0");
}

// Without a limit of consecutive days a workplace that leaves no rest is only warned of.
TEST_F(Paso1, SinDescansoSemanalNiLimiteAvisaPeroAvanza) {
  hastaPaso1();
  requerimientos(5, 1, 5);
  frm->form["txtMaximoDiasTrabajados"].setValor(0);
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kDescansosSemanales);
  EXPECT_EQ(c("lblDescansosSemanales").caption, "0,00");
  EXPECT_TRUE(c("lblAlerta").visible);
  EXPECT_EQ(c("lblAlerta").caption, msg("s0011"));
  EXPECT_EQ(c("lblAlerta").fontColor, colores::clRed);
}

// A workplace whose demand leaves fewer days off than its limit of consecutive days asks for is
// refused on step one, with the numbers, and stays refused whatever the weekend option says; one
// that leaves exactly enough goes on.
TEST_F(Paso1, UnPuestoImposibleSeRechazaUnaVezConSuMotivo) {
  const struct {
    int empleados, turnos, demanda, limite;
    const char* motivo;  // empty: it goes on
  } casos[] = {
      {3, 3, 1, 3,
       "Con 3 empleados, la demanda deja 0 días de descanso en el ciclo de 3 semanas, pero el «Nº "
       "Max. Seguidos» (3) pide al menos 6"},
      {5, 1, 5, 6, "la demanda deja 0 días de descanso en el ciclo de 5 semanas"},
      {4, 1, 3, 2,
       "la demanda deja 7 días de descanso en el ciclo de 4 semanas, pero el «Nº Max. "
       "Seguidos» (2) pide al menos 10"},
      {8, 1, 6, 3, ""},  // 14 days off, one in every four days
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.empleados) + " employees, limit " +
                 std::to_string(caso.limite));
    TearDown();
    SetUp();
    hastaPaso1();
    requerimientos(caso.empleados, caso.turnos, caso.demanda);
    frm->form["txtMaximoDiasTrabajados"].setValor(caso.limite);
    for (const bool finesSemana : {true, false}) {
      frm->form["chkGestionarDescansosFinSemana"].setChecked(finesSemana);
      frm->btnAvanzarClick();
      if (*caso.motivo == '\0') {
        EXPECT_EQ(frm->etapa, etapas::kDescansosSemanales) << c("lblAlerta").caption;
        frm->btnRetrocederClick();
        continue;
      }
      EXPECT_EQ(frm->etapa, etapas::kRequerimientos);
      EXPECT_EQ(c("lblAlerta").fontColor, colores::clRed);
      EXPECT_NE(c("lblAlerta").caption.find(caso.motivo), std::string::npos)
          << c("lblAlerta").caption;
    }
  }
}

TEST_F(Paso1, UnSoloDescansoSemanalYOpcionDeFinesDeSemana) {
  hastaPaso1();
  requerimientos(7, 1, 6);
  frm->btnAvanzarClick();
  EXPECT_EQ(c("lblDescansosSemanales").caption, "1,00");
  EXPECT_EQ(c("lblTotalHorasEmpleadoAnio").caption, "2503 (Aprox.)");
  EXPECT_FALSE(c("chkRepartoHomogeneo").visible);
  EXPECT_TRUE(c("grpUnSoloDescansoSemanal").visible);
  EXPECT_TRUE(frm->isUnSoloDiaDescanso());
  frm->form["chkGestionarDescansosFinSemana"].setChecked(false);
  EXPECT_FALSE(c("grpUnSoloDescansoSemanal").visible);
  frm->form["chkGestionarDescansosFinSemana"].setChecked(true);
  EXPECT_TRUE(c("grpUnSoloDescansoSemanal").visible);
  frm->form["chkSabado"].setChecked(true);
  EXPECT_FALSE(c("chkDomingo").checked);
}

TEST_F(Paso1, FinDeSemanaSinNadieLibreSoloFallaSiSeGestionan) {
  hastaPaso1();
  requerimientos(5, 1, 3);
  grd().texto(6, 1) = "5";
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kDescansosSemanales);
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kDescansosSemanales);
  EXPECT_EQ(c("lblAlerta").caption, msg("s0013"));
  frm->form["chkGestionarDescansosFinSemana"].setChecked(false);
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kCiclo);
  EXPECT_FALSE(c("lstSecuencias").enabled);
}

TEST_F(Paso1, ManejadoresDeLaTabla) {
  hastaPaso1();
  EXPECT_EQ(grd().numFilas(), 3);
  EXPECT_EQ(grd().texto(coltur::kJornada, 1), "0,0");
  frm->form["txtNumTurnos"].setValor(5);
  EXPECT_EQ(grd().numFilas(), 6);
  EXPECT_EQ(frm->form.rejilla("grdTurnosDiariosVolantes").numFilas(), 6);
  EXPECT_EQ(frm->getCodigoTurno("4"), "T5");
  frm->form["txtNumTurnos"].setValor(25);  // the spin edit stops at 20 shifts
  EXPECT_EQ(grd().numFilas(), 21);

  frm->form["txtMaximoDiasTrabajados"].setValor(0);
  EXPECT_EQ(grd().texto(coltur::kMaxSeguidos, 3), "0");
  EXPECT_TRUE(grd().columna(coltur::kMaxSeguidos).soloLectura);
  EXPECT_EQ(frm->getTurnoMaxDiasTrabajoSeguidos(2), 30);
  frm->form["txtMaximoDiasTrabajados"].setValor(4);
  EXPECT_FALSE(grd().columna(coltur::kMaxSeguidos).soloLectura);
  EXPECT_EQ(c("txtMaximoDiasTrabajadosTurno").maximo, 4);

  frm->form["txtNumEmpleados"].setValor(12);
  EXPECT_EQ(c("spinturnos").maximo, 12);

  grd().texto(coltur::kEntrada2, 1) = "16:00";
  grd().texto(coltur::kSalida2, 1) = "20:00";
  frm->grdTurnosDiariosCellExit(coltur::kSalida2, 1);
  EXPECT_EQ(grd().texto(coltur::kJornada, 1), "4,0");
  grd().colActual = coltur::kSalida2;
  EXPECT_TRUE(frm->grdTurnosDiariosKeyDown(TTecla::Supr));
  EXPECT_EQ(grd().texto(coltur::kSalida2, 1), "");
  // The arrows step over the hidden columns on both sides.
  struct {
    int desde;
    TTecla tecla;
    int hasta;
  } movimientos[] = {{coltur::kNombre, TTecla::Derecha, coltur::kCodigo},
                     {coltur::kCodigo, TTecla::Izquierda, coltur::kNombre},
                     {coltur::kSalida2, TTecla::Derecha, coltur::kJornada},
                     {coltur::kLunes, TTecla::Derecha, coltur::kLunes + 1}};
  for (const auto& m : movimientos) {
    grd().colActual = m.desde;
    frm->grdTurnosDiariosKeyDown(m.tecla);
    EXPECT_EQ(grd().colActual, m.hasta) << m.desde;
  }
}

// A name or code typed or pasted into the table holds only what a configuration file may hold:
// controls (NUL, BEL, ESC, DEL), U+FFFE and bytes that are no UTF-8 are dropped, and a text
// longer than a file allows is cut, so that a saved configuration always reads back.
TEST_F(Paso1, LoQueSeEscribeEnLaTablaCumpleLaReglaDeLosTextos) {
  hastaPaso1();
  struct Caso {
    int columna;
    std::string escrito, queda;
  } casos[] = {
      {coltur::kNombre,
       "Ma\x07\x1B\x7F"
       "ñana\tlarga\r\n",
       "Mañana\tlarga\r\n"},
      {coltur::kNombre, std::string("Ta\0rde\xFF\uFFFE", 10), "Tarde"},
      {coltur::kNombre, std::string(150, 'n'), std::string(kMaxNombreTurno, 'n')},
      {coltur::kCodigo, "ÑÑÑÑÑÑÑÑÑÑÑÑ\x01", "ÑÑÑÑÑÑÑÑÑÑ"},
      {coltur::kCodigo, "M", "M"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.queda);
    grd().texto(c.columna, 1) = c.escrito;
    frm->grdTurnosDiariosCellExit(c.columna, 1);
    EXPECT_EQ(grd().texto(c.columna, 1), c.queda);
  }
}

TEST_F(Paso1, LimitesDelAnio) {
  plataforma->fijarAhora({2026, 10, 15, 8, 0, 0});
  hastaPaso1();
  EXPECT_EQ(frm->getYear(), 2027);
  EXPECT_EQ(c("txtAnio").minimo, 2009);
  EXPECT_EQ(c("txtAnio").maximo, 2031);
  frm->form["txtAnio"].setValor(2040);
  EXPECT_EQ(frm->getYear(), 2031);
}

TEST_F(Paso1, ImportarDesdeElDialogo) {
  hastaPaso1();
  const fs::path muestra = fs::path(TURNEX_SOURCE_DIR) / "data" / "samples" / "planta_24h.xml";
  plataforma->ficherosElegidos.push_back(muestra.string());
  frm->lblImportarFicheroConfiguracionClick();
  EXPECT_TRUE(plataforma->mensajesMostrados.empty());
  EXPECT_EQ(c("txtNumEmpleados").valor, 10);
  EXPECT_EQ(c("txtNumTurnos").valor, 3);
  EXPECT_EQ(grd().texto(coltur::kCodigo, 3), "N");
  EXPECT_EQ(grd().texto(coltur::kJornada, 3), "8,0");
  EXPECT_EQ(grd().texto(coltur::kMaxSeguidos, 3), "6");
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kDescansosSemanales);
  EXPECT_EQ(c("lblDescansosSemanales").caption, "2,80");
  EXPECT_EQ(frm->getNumHorasNocturnoTurno("2"), 8.0);

  // Cancelling the dialog does nothing.
  frm->btnRetrocederClick();
  frm->lblImportarFicheroConfiguracionClick();
  EXPECT_TRUE(plataforma->mensajesMostrados.empty());
  EXPECT_EQ(c("txtNumTurnos").valor, 3);
}

// A saved file brings step one back whole: the year, the limit of consecutive days, the night
// window and the weekend options beside the table and the rules; the status line then says the
// file was imported. A file without them (the bundled samples) leaves those values as they are.
TEST_F(Paso1, GuardarEImportarDevuelveElPaso1Entero) {
  hastaPaso1();
  requerimientos(7, 2, 2);
  frm->form["txtAnio"].setValor(2027);
  frm->form["txtMaximoDiasTrabajados"].setValor(5);
  frm->form["txtHoraIniNocturno"].setTexto("23:00");
  frm->form["txtHoraFinNocturno"].setTexto("07:00");
  frm->form["chkGestionarDescansosFinSemana"].setChecked(false);
  frm->form["chkRepartoHomogeneo"].setChecked(false);
  frm->form["chkSabado"].setChecked(true);
  const TOpcionesPaso1 guardadas = frm->opcionesPaso1();
  const fs::path ruta = carpeta / "paso1.xml";
  ASSERT_TRUE(frm->guardarFicheroConfiguracion(ruta.string())) << c("lblAlerta").caption;

  // Everything back to what a new step one holds, then the saved file.
  std::string guardado;
  {
    std::ifstream f(ruta);
    guardado.assign(std::istreambuf_iterator<char>(f), {});
  }
  TearDown();
  SetUp();
  std::ofstream(ruta) << guardado;
  hastaPaso1();
  ASSERT_NE(frm->opcionesPaso1(), guardadas);
  frm->importarFicheroConfiguracion(ruta.string());
  EXPECT_TRUE(plataforma->mensajesMostrados.empty());
  EXPECT_EQ(frm->opcionesPaso1(), guardadas);
  EXPECT_FALSE(c("chkDomingo").checked);
  EXPECT_EQ(c("txtNumEmpleados").valor, 7);
  EXPECT_EQ(grd().texto(coltur::kMaxSeguidos, 1), "5");  // the rows follow the imported limit
  EXPECT_EQ(c("lblAlerta").caption, "Configuración importada de " + ruta.string());
  EXPECT_TRUE(c("lblAlerta").visible);
  EXPECT_NE(c("lblAlerta").fontColor, colores::clRed);

  frm->importarFicheroConfiguracion(
      (fs::path(TURNEX_SOURCE_DIR) / "data" / "samples" / "planta_24h.xml").string());
  EXPECT_EQ(frm->opcionesPaso1(), guardadas);
}

TEST_F(Paso1, ImportarUnFicheroMaloAvisaYNoCambiaNada) {
  hastaPaso1();
  const fs::path malo = carpeta / "malo.xml";
  std::ofstream(malo) << "<turnex><settings employees=\"8\"><a/></settings></turnex>";
  frm->importarFicheroConfiguracion(malo.string());
  ASSERT_EQ(plataforma->mensajesMostrados.size(), 1u);
  EXPECT_EQ(plataforma->mensajesMostrados[0].titulo, msg("s0000"));
  // The format message, then what is wrong and where.
  EXPECT_EQ(plataforma->mensajesMostrados[0].texto,
            "El fichero de configuracion no tiene un formato válido !\r\n"
            "Falta <monday> del turno 1 (línea 1)");
  EXPECT_EQ(c("txtNumEmpleados").valor, 3);
  EXPECT_EQ(c("txtNumTurnos").valor, 2);

  frm->importarFicheroConfiguracion((carpeta / "no_existe.xml").string());
  EXPECT_EQ(plataforma->mensajesMostrados.size(), 2u);
}

TEST_F(Paso1, ImportarSobreOtraTablaNoDejaCeldasViejas) {
  hastaPaso1();
  auto fichero = [&](const std::string& nombre, int turnos, const char* in2, const char* out2,
                     const char* dias) {
    std::string t = "<turnex><settings employees=\"10\">";
    for (int i = 0; i < turnos; ++i) {
      t += "<s>";
      for (const char* d :
           {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"}) {
        t += std::string("<") + d + ">" + dias + "</" + d + ">";
      }
      t += "<description>S" + std::to_string(i) + "</description><color>clAqua</color><code>C" +
           std::to_string(i) + "</code><in1>08:00</in1><out1>15:00</out1><in2>" + in2 +
           "</in2><out2>" + out2 + "</out2></s>";
    }
    const fs::path p = carpeta / nombre;
    std::ofstream(p) << t + "</settings></turnex>";
    return p.string();
  };
  frm->importarFicheroConfiguracion(fichero("partido.xml", 3, "16:00", "22:00", "2"));
  ASSERT_TRUE(plataforma->mensajesMostrados.empty());
  EXPECT_EQ(grd().texto(coltur::kJornada, 1), "13,0");
  // A file whose shifts have no second band: a 7-hour shift stays 7 hours.
  frm->importarFicheroConfiguracion(fichero("continuo.xml", 2, "", "", "1"));
  ASSERT_TRUE(plataforma->mensajesMostrados.empty());
  EXPECT_EQ(c("txtNumTurnos").valor, 2);
  EXPECT_EQ(grd().texto(coltur::kEntrada2, 1), "");
  EXPECT_EQ(grd().texto(coltur::kJornada, 1), "7,0");
  EXPECT_EQ(grd().texto(coltur::kJornada, 2), "7,0");
  // A file that fails on its third shift leaves the table exactly as it was.
  std::string roto = fichero("roto.xml", 3, "", "", "1");
  {
    std::ifstream f(roto);
    std::string t((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    t.replace(t.rfind("<out1>15:00</out1>"), 18, "<out1>25:00</out1>");
    std::ofstream(roto) << t;
  }
  frm->importarFicheroConfiguracion(roto);
  EXPECT_EQ(plataforma->mensajesMostrados.size(), 1u);
  EXPECT_EQ(c("txtNumTurnos").valor, 2);
  EXPECT_EQ(grd().numFilas(), 3);
  EXPECT_EQ(grd().texto(coltur::kLunes, 1), "1");
  // Avanzar gives the hours of the file just imported: 2 shifts x 7 days x 7 h for 10 people.
  frm->btnAvanzarClick();
  EXPECT_EQ(c("lblTotalHorasEmpleadoAnio").caption, "511 (Aprox.)");
}

TEST_F(Paso1, AvisoDelRegistroNoLoTapaUnaAlertaPosterior) {
  hastaPaso1();
  requerimientos(10, 2, 3);
  grd().texto(coltur::kCodigo, 2) = grd().texto(coltur::kCodigo, 1);
  // The log becomes unusable during the run: a folder takes the file's place.
  const fs::path log = frm->registro().ruta();
  fs::remove(log);
  fs::create_directories(log);
  frm->btnAvanzarClick();  // its first log line fails, then the check shows its red alert
  const std::string aviso = formatear(msg("s0166"), {log.string()});
  EXPECT_TRUE(c("lblAlerta").visible);
  EXPECT_EQ(c("lblAlerta").caption, msg("s0146") + "\r\n" + aviso);
  // Said once: the next alert, after the navigation hid this one, is the alert alone.
  frm->btnAvanzarClick();
  EXPECT_EQ(c("lblAlerta").caption, msg("s0146"));
}

}  // namespace
}  // namespace turnex

namespace turnex {
namespace {

// A shift the roster needs whose times count no hours: an amber warning in step one as the
// table is edited, gone once it has hours, and never a stop at "Avanzar".
TEST_F(Paso1, UnTurnoNecesarioSinHorasAvisaEnAmbarSinBloquear) {
  hastaPaso1();
  requerimientos(10, 2, 3);
  grd().texto(coltur::kEntrada1, 2) = "00:00";
  grd().texto(coltur::kSalida1, 2) = "00:00";
  frm->grdTurnosDiariosCellExit(coltur::kSalida1, 2);
  ASSERT_TRUE(c("lblAlerta").visible);
  EXPECT_NE(c("lblAlerta").fontColor, colores::clRed);
  EXPECT_NE(c("lblAlerta").caption.find("(fila 2)"), std::string::npos) << c("lblAlerta").caption;
  // Not needed on any day: no warning.
  for (int d = 1; d <= 7; ++d) grd().texto(d, 2) = "0";
  frm->grdTurnosDiariosCellExit(coltur::kLunes, 2);
  EXPECT_FALSE(c("lblAlerta").visible);
  for (int d = 1; d <= 7; ++d) grd().texto(d, 2) = "3";
  frm->grdTurnosDiariosCellExit(coltur::kLunes, 2);
  EXPECT_TRUE(c("lblAlerta").visible);
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kDescansosSemanales);
  EXPECT_TRUE(c("lblAlerta").visible);
  EXPECT_EQ(c("lblAlerta").caption.rfind("Turnos que se necesitan y no tienen horas", 0), 0u);
}

// The workplace's time zone of step one: refused at "Avanzar" when it names no zone, saved in the
// configuration file and read back from it; the file's name names the workplace.
TEST_F(Paso1, LaZonaHorariaSeCompruebaYViajaConLaConfiguracion) {
  hastaPaso1();
  requerimientos(10, 2, 3);
  frm->form["txtZonaHoraria"].setTexto("Hora/Local");
  EXPECT_EQ(c("txtZonaHoraria").fontColor, colores::clRed);
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kRequerimientos);
  EXPECT_NE(c("lblAlerta").caption.find("«Hora/Local» no es una zona horaria"), std::string::npos);
  frm->form["txtZonaHoraria"].setTexto(" America/Argentina/Cordoba ");
  EXPECT_EQ(c("txtZonaHoraria").fontColor, colores::clBlack);

  const fs::path fichero = carpeta / "planta_norte.xml";
  ASSERT_TRUE(frm->guardarFicheroConfiguracion(fichero.string()));
  EXPECT_EQ(frm->nombreCentro, "planta_norte");
  frm->form["txtZonaHoraria"].setTexto("Europe/Madrid");
  frm->importarFicheroConfiguracion(fichero.string());
  EXPECT_EQ(frm->zonaHoraria(), "America/Argentina/Cordoba");
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kDescansosSemanales);
}

}  // namespace
}  // namespace turnex
