// The holidays in the wizard: marked on the calendars of the calculation year with their names,
// following the year and the language; a holiday of another year stops "Avanzar" with the reason;
// a configuration file brings its holidays, and one without them leaves the national ones only.
#include <fstream>
#include <sstream>

#include "EntornoAsistente.h"

namespace turnex {
namespace {

class FestivosAsistente : public TEntornoAsistente {
 protected:
  void SetUp() override {
    TEntornoAsistente::SetUp();
    // The translation files, for the language switch.
    plataforma->fijarCarpetaRecursos(std::string(TURNEX_SOURCE_DIR) + "/data");
  }
};

TEST_F(FestivosAsistente, CalendariosAnioIdiomaYFichero) {
  hastaPaso1();
  ASSERT_EQ(frm->getYear(), 2013);
  frm->ponerConfigFestivos({true, {{fechaDe(2013, 5, 15), "San Isidro"}}});
  EXPECT_EQ(frm->form["lblFestivos"].caption, "Festivos (11)");
  // Good Friday 2013 is 29 March; the next year's days are not this roster's.
  const struct {
    TFecha fecha;
    const char* nombre;  // "" = no holiday
  } dias2013[] = {{fechaDe(2013, 5, 15), "San Isidro"},
                  {fechaDe(2013, 3, 29), "Viernes Santo"},
                  {fechaDe(2013, 3, 28), ""},
                  {fechaDe(2013, 12, 25), "Natividad del Señor"},
                  {fechaDe(2014, 1, 1), ""}};
  for (const auto& c : dias2013) {
    SCOPED_TRACE(fechaISO(c.fecha));
    const vDayPanel* d = frm->getDia(c.fecha);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->festivo(), *c.nombre != '\0');
    EXPECT_EQ(d->nombreFestivo, c.nombre);
  }

  // Another year: its own Good Friday, and the planner's date no longer fits.
  frm->form["txtAnio"].setValor(2014);
  EXPECT_TRUE(frm->getDia(fechaDe(2014, 4, 18))->festivo());
  EXPECT_FALSE(frm->getDia(fechaDe(2014, 3, 28))->festivo());
  EXPECT_TRUE(frm->form["lblAvisoFestivos"].visible);
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kRequerimientos);
  EXPECT_EQ(frm->form["lblAlerta"].caption,
            "El festivo del 2013-05-15 (San Isidro) no es del año de cálculo 2014: cambie su fecha "
            "o quítelo de la lista de festivos.");
  frm->form["txtAnio"].setValor(2013);
  EXPECT_FALSE(frm->form["lblAvisoFestivos"].visible);

  // English: the national names follow, the planner's own holiday stays as typed.
  frm->imgInglesClick();
  EXPECT_EQ(frm->getDia(fechaDe(2013, 3, 29))->nombreFestivo, "Good Friday");
  EXPECT_EQ(frm->getDia(fechaDe(2013, 5, 15))->nombreFestivo, "San Isidro");
  EXPECT_EQ(frm->form["lblFestivos"].caption, "Holidays (11)");
  EXPECT_EQ(frm->configFestivos(), (TConfigFestivos{true, {{fechaDe(2013, 5, 15), "San Isidro"}}}));
  frm->imgEspanolClick();

  // Saved and imported again; then a file without holidays leaves the national ones only.
  const std::string ruta = (carpeta / "centro.xml").string();
  frm->form["chkFestivosNacionales"].setChecked(false);
  ASSERT_TRUE(frm->guardarFicheroConfiguracion(ruta));
  frm->ponerConfigFestivos({});
  frm->importarFicheroConfiguracion(ruta);
  EXPECT_EQ(frm->configFestivos(),
            (TConfigFestivos{false, {{fechaDe(2013, 5, 15), "San Isidro"}}}));
  EXPECT_FALSE(frm->getDia(fechaDe(2013, 3, 29))->festivo());
  frm->importarFicheroConfiguracion(TURNEX_SOURCE_DIR "/data/samples/comercio.xml");
  EXPECT_EQ(frm->configFestivos(), TConfigFestivos{});
  EXPECT_TRUE(frm->getDia(fechaDe(2013, 3, 29))->festivo());
  EXPECT_FALSE(frm->getDia(fechaDe(2013, 5, 15))->festivo());
}

// The pane: rows typed as a planner types them, a date that does not read, Escape and Aceptar.
TEST_F(FestivosAsistente, PanelDeFestivos) {
  hastaPaso1();
  frm->lblFestivosClick();
  ASSERT_TRUE(frm->form["pnlFestivos"].visible);
  frm->btnAnadirFestivoClick();
  TRejilla& g = frm->form.rejilla("grdFestivos");
  ASSERT_EQ(g.numFilas(), 2);
  // An empty new row is no holiday and no fault.
  EXPECT_FALSE(frm->form["lblAvisoFestivos"].visible);
  g.texto(1, 1) = "31/02/2013";
  frm->grdFestivosCellExit(1, 1);
  EXPECT_EQ(frm->form["lblAvisoFestivos"].caption,
            "«31/02/2013» no es una fecha: escriba el día como 15/05/2013 (o AAAA-MM-DD).");
  frm->FormKeyUp(TTecla::Escape);
  EXPECT_TRUE(frm->form["pnlFestivos"].visible);
  g.texto(1, 1) = "2013-9-9";
  frm->grdFestivosCellExit(1, 1);
  EXPECT_EQ(g.texto(1, 1), "2013-9-9");  // not a date either: ISO has two-digit months
  g.texto(1, 1) = "9/9/13";
  frm->grdFestivosCellExit(1, 1);
  EXPECT_EQ(g.texto(1, 1), "09/09/2013");
  EXPECT_FALSE(frm->form["lblAvisoFestivos"].visible);
  EXPECT_EQ(frm->form["lstFestivosAnio"].items.size(), 11u);
  // A second row left empty goes when the pane closes.
  frm->btnAnadirFestivoClick();
  frm->btnCerrarFestivosClick();
  EXPECT_FALSE(frm->form["pnlFestivos"].visible);
  EXPECT_EQ(g.numFilas(), 2);
  // Removing the selected row.
  g.filaActual = 1;
  frm->btnQuitarFestivoClick();
  EXPECT_EQ(g.numFilas(), 1);
  EXPECT_EQ(frm->form["lblFestivos"].caption, "Festivos (10)");
}

}  // namespace
}  // namespace turnex
