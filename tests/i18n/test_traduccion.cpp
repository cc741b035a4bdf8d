// The translation reader over a small window: which elements and attributes reach which control
// state, the catalogue section, and documents that must change nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "i18n/Idioma.h"
#include "i18n/Traduccion.h"

namespace turnex {
namespace {

// Builds one small window with a control of each kind the reader treats differently, and registers
// the catalogue's entries as its variables. The catalogue is shared between tests, so it is
// restored afterwards.
class Traduccion : public ::testing::Test {
 protected:
  void SetUp() override {
    using T = TTipoControl;
    form.crear("frmPrincipal", T::Panel, "", "Título");
    form.crear("btnAvanzar", T::Boton, "frmPrincipal", "Avanzar").hint = "Siguiente etapa";
    TControl& lista = form.crear("lstOpciones", T::Lista, "frmPrincipal");
    lista.items = {"uno", "dos", "tres"};
    form.crear("txtNotas", T::Memo, "frmPrincipal");
    form.crear("txtDias", T::Numero, "frmPrincipal").setLimites(0, 10);
    form.crear("chkSabado", T::Casilla, "frmPrincipal", "Sábado");
    registrarMensajes(variables);
  }
  void TearDown() override { TCatalogo::instancia().restaurar(); }

  bool aplicar(const std::string& xml, TInformeTraduccion* informe = nullptr) {
    // Each target is a window's name in the document, its form and the variables its catalogue
    // section may change.
    return aplicarTraduccion(xml, {{"frmPrincipal", &form, &variables}}, informe);
  }
  std::string caption(const char* control) { return form[control].caption; }

  TFormulario form;
  TVariables variables;
};

// Mixes known and unknown names in one document: an unknown control or key is passed over without
// making the call fail. The Name attribute must not rename the control, which is still found as
// btnAvanzar below.
TEST_F(Traduccion, ElementsAndAttributesReachTheControlsWithoutRegardToCase) {
  TInformeTraduccion informe;
  ASSERT_TRUE(aplicar(R"(<turnex><FRMPRINCIPAL caption="Title">
      <BtnAvanzar CAPTION="Next" hint="Next\nstage" Name="btnOtro" ShortCut="Ctrl+N"/>
      <chkSabado Checked="True" Visible="0" Enabled="maybe"/>
      <txtDias Text="7" Width="$20" Height="abc" Left="-3"/>
      <txtNotas><Lines><![CDATA[first line
second line]]></Lines></txtNotas>
      <btnDesconocido Caption="x"/>
      <variables><Item Name="S0046" Value="Move the rest of\nthe day ..."/>
                 <Item Name="s9999" Value="unknown key"/></variables>
    </FRMPRINCIPAL></turnex>)",
                      &informe));
  EXPECT_EQ(caption("frmPrincipal"), "Title");
  EXPECT_EQ(caption("btnAvanzar"), "Next");
  // In the raw string "\n" is a backslash and an n, as in a file; the reader turns the two
  // characters into a carriage return and line feed.
  EXPECT_EQ(form["btnAvanzar"].hint, "Next\r\nstage");
  const TControl& sabado = form["chkSabado"];
  EXPECT_TRUE(sabado.checked);
  EXPECT_FALSE(sabado.visible);
  EXPECT_FALSE(sabado.enabled);  // an enumeration name it does not know reads as False
  const TControl& dias = form["txtDias"];
  EXPECT_EQ(dias.valor, 7);
  EXPECT_EQ(dias.width, 32);
  EXPECT_EQ(dias.height, 0);  // not a number: left as it was
  EXPECT_EQ(dias.left, -3);
  EXPECT_EQ(form["txtNotas"].items, (std::vector<std::string>{"first line", "second line"}));
  // The lines go both to the list of items and to the joined text, so the two stay in step.
  EXPECT_EQ(form["txtNotas"].texto, "first line\r\nsecond line");
  EXPECT_EQ(msg("s0046"), "Move the rest of\r\nthe day ...");
  // The report holds keys that were really changed, in the catalogue's lowercase: "S0046" is
  // listed as "s0046", and "s9999" is not there.
  EXPECT_EQ(informe.claves, std::set<std::string>{"s0046"});
  // Names in the report follow the form's spelling and not the document's, and the Lines of a memo
  // are listed as Items.
  EXPECT_TRUE(informe.propiedades.count("btnAvanzar.Caption"));
  EXPECT_TRUE(informe.propiedades.count("btnAvanzar.Hint"));
  EXPECT_TRUE(informe.propiedades.count("txtNotas.Items"));
}

// Integers: decimal with a sign, hexadecimal after "$" or "0x"; a value past the range of a long
// long or a second sign is no number and leaves the property as it was.
TEST_F(Traduccion, IntegerPropertiesAcceptTheFilesFormsAndNothingElse) {
  // The expected 5 is the starting value, meaning the text was refused. "$FFFFFFFFFFFFFFFF" would
  // be 2^64 - 1, beyond a long long, whereas "-$10" is read as -16.
  const struct {
    const char* texto;
    int left;
  } casos[] = {{"0x10", 16},  {"-$10", -16}, {"+7", 7}, {"$FFFFFFFFFFFFFFFF", 5},
               {"99999999999999999999", 5}, {"--5", 5}, {"$", 5}, {"1 2", 5}};
  for (const auto& c : casos) {
    // Set anew for each case, so that a refused text can be told from one read as 0 and from the
    // previous result.
    form["txtDias"].left = 5;
    aplicar(std::string("<turnex><frmPrincipal><txtDias Left=\"") + c.texto +
            "\"/></frmPrincipal></turnex>");
    EXPECT_EQ(form["txtDias"].left, c.left) << c.texto;
  }
}

TEST_F(Traduccion, TheMainWindowIsFoundAnywhereInTheDocument) {
  struct Caso {
    const char* documento;
    const char* esperado;
  } casos[] = {
      {R"(<frmPrincipal><btnAvanzar Caption="A"/></frmPrincipal>)", "A"},
      {R"(<x><y/><z><frmPrincipal><btnAvanzar Caption="B"/></frmPrincipal></z></x>)", "B"},
      // The first one in document order wins.
      {R"(<x><a><frmPrincipal><btnAvanzar Caption="C"/></frmPrincipal></a>
             <frmPrincipal_2><btnAvanzar Caption="D"/></frmPrincipal_2></x>)",
       "C"},
      // Controls belong to the window: an element inside another control's element is skipped.
      {R"(<x><frmPrincipal><lstOpciones><btnAvanzar Caption="E"/></lstOpciones></frmPrincipal></x>)",
       "Avanzar"},
  };
  for (const auto& c : casos) {
    form["btnAvanzar"].caption = "Avanzar";
    // The result tells that the document was read, not that a control changed: it is true for the
    // nested button that is skipped as well.
    EXPECT_TRUE(aplicar(c.documento)) << c.documento;
    EXPECT_EQ(caption("btnAvanzar"), c.esperado) << c.documento;
  }
}

// Indexes count from 0, so 1 replaces "dos". Index 3 is past the three lines and does not lengthen
// the list; negative, non-numeric and absent indexes are ignored.
TEST_F(Traduccion, ListItemsReplaceTheLinesTheyIndex) {
  ASSERT_TRUE(aplicar(R"(<t><frmPrincipal><lstOpciones><Items>
      <Item Index="1" Value="two"/><Item Index="3" Value="four"/>
      <Item Index="-1" Value="none"/><Item Index="x" Value="none"/><Item Value="none"/>
    </Items></lstOpciones></frmPrincipal></t>)"));
  EXPECT_EQ(form["lstOpciones"].items, (std::vector<std::string>{"uno", "two", "tres"}));
}

TEST_F(Traduccion, OtherWindowsAreAddressedByTheRootsChildren) {
  TFormulario tino;
  tino.crear("frmTino", TTipoControl::Panel, "", "Tino");
  tino.crear("lblOpcion1", TTipoControl::Etiqueta, "frmTino", "Sí, adelante");
  // One pass serves both windows, whatever their order in the document. The second has no
  // catalogue section and passes null for its variables.
  ASSERT_TRUE(aplicarTraduccion(
      R"(<t><FrmTino><lblOpcion1 Caption="Yes, go on"/></FrmTino>
            <frmPrincipal><btnAvanzar Caption="Next"/></frmPrincipal></t>)",
      {{"frmPrincipal", &form, &variables}, {"frmTino", &tino, nullptr}}));
  EXPECT_EQ(tino["lblOpcion1"].caption, "Yes, go on");
  EXPECT_EQ(caption("btnAvanzar"), "Next");
}

// Several of these documents hold a valid new caption before the error. Applying changes while
// reading would leave the window half translated, so the whole text must prove well formed first.
TEST_F(Traduccion, ADocumentThatIsNotWellFormedChangesNothing) {
  const char* const casos[] = {
      "",
      "plain text",
      "\x1f\x8b\x08\x00 binary",
      R"(<t><frmPrincipal><btnAvanzar Caption="Next"/><Variables><Item Name="s0018" Value="Next"/>
         </Variables></frmPrincipal>)",  // cut short
      R"(<t><frmPrincipal><btnAvanzar Caption="Next"/></frmPrincipal></t><u/>)",
      R"(<t><frmPrincipal><btnAvanzar Caption="Next"/></frmPrincipal></t> trailing)",
      R"(<t><frmPrincipal><btnAvanzar Caption="Next></frmPrincipal></t>)",
  };
  for (const char* c : casos) {
    EXPECT_FALSE(aplicar(c)) << c;
    EXPECT_EQ(caption("btnAvanzar"), "Avanzar") << c;
    EXPECT_EQ(msg("s0018"), "Avanzar") << c;
  }
  EXPECT_FALSE(aplicarFicheroTraduccion("/nonexistent/turnex_en.xml",
                                        {{"frmPrincipal", &form, &variables}}));
  // A folder exists as a path but cannot be read as a file, and must give false just like a
  // missing one.
  EXPECT_FALSE(aplicarFicheroTraduccion(std::filesystem::temp_directory_path().string(),
                                        {{"frmPrincipal", &form, &variables}}));
}

// Applying a language does not reset the catalogue first. The second document omits "s0017", so
// the "Export" of the first one stays.
TEST_F(Traduccion, AKeyOnlyOneLanguageMentionsKeepsTheTextOfTheLastLanguageThatDid) {
  ASSERT_TRUE(aplicar(R"(<t><frmPrincipal><Variables>
      <Item Name="s0017" Value="Export"/><Item Name="s0018" Value="Next"/>
    </Variables></frmPrincipal></t>)"));
  ASSERT_TRUE(aplicar(R"(<t><frmPrincipal><Variables>
      <Item Name="s0018" Value="Avanzar"/></Variables></frmPrincipal></t>)"));
  EXPECT_EQ(msg("s0017"), "Export");
  EXPECT_EQ(msg("s0018"), "Avanzar");
}

// Round trip: write a template, spoil the texts, read it back. The samples hold outer blanks, line
// breaks, quotes, "&" and "<", which are lost or break the document unless they are escaped.
TEST_F(Traduccion, TheTemplateWriterGivesBackEveryTextExactly) {
  form["btnAvanzar"].caption = " Avanzar\r\ncon blancos ";
  form["lstOpciones"].items = {"uno & \"dos\"", "<tres>"};
  TCatalogo::instancia().establecer("s0057", "línea uno\r\nlínea dos");
  const std::string plantilla = escribirTraduccion(form, "frmPrincipal", TCatalogo::instancia());
  // Change everything, then read the template back.
  form["btnAvanzar"].caption = "x";
  form["btnAvanzar"].hint = "x";
  // Two lines are kept on purpose, because items read back replace existing lines by index and
  // would not refill an empty list.
  form["lstOpciones"].items = {"x", "x"};
  form["frmPrincipal"].caption = "x";
  // Puts "s0057" back to its default, so the altered text expected below can come only from the
  // template.
  TCatalogo::instancia().restaurar();
  TCatalogo::instancia().establecer("s0018", "x");
  ASSERT_TRUE(aplicar(plantilla)) << plantilla;
  EXPECT_EQ(caption("btnAvanzar"), " Avanzar\r\ncon blancos ");
  EXPECT_EQ(form["btnAvanzar"].hint, "Siguiente etapa");
  EXPECT_EQ(form["lstOpciones"].items, (std::vector<std::string>{"uno & \"dos\"", "<tres>"}));
  EXPECT_EQ(caption("frmPrincipal"), "Título");
  EXPECT_EQ(msg("s0057"), "línea uno\r\nlínea dos");
  EXPECT_EQ(msg("s0018"), "Avanzar");
  // A control without letters in its texts is not part of the template.
  EXPECT_EQ(plantilla.find("txtDias"), std::string::npos);
}

// The two-letter code is turned into three letters, and those select the edition: "pt" gives "PRT"
// and 0, "MX" gives "MEX" and 1. A code not in the table, such as "ZZ", passes through unchanged
// and falls into edition 1.
TEST(Ediciones, CountriesAndLanguages) {
  struct Caso {
    const char* dosLetras;
    const char* tresLetras;
    int edicion;
  } casos[] = {{"ES", "ESP", 0},  {"pt", "PRT", 0}, {"GB", "GBR", 0}, {"DE", "DEU", 0},
               {"AU", "AUS", 0},  {"MX", "MEX", 1}, {"US", "USA", 1}, {"AR", "ARG", 1},
               {"419", "419", 1}, {"ZZ", "ZZ", 1}};
  for (const auto& c : casos) {
    EXPECT_EQ(paisTresLetras(c.dosLetras), c.tresLetras) << c.dosLetras;
    EXPECT_EQ(edicionDePais(paisTresLetras(c.dosLetras)), c.edicion) << c.dosLetras;
  }
  EXPECT_EQ(paisTresLetras(""), "");
  EXPECT_EQ(nombreInglesIdioma("en"), "English");
  EXPECT_EQ(nombreInglesIdioma("ES"), "Spanish");
  EXPECT_EQ(nombreInglesIdioma(""), "");
  EXPECT_EQ(sinEsquema("http://www.turnex.es"), "www.turnex.es");
  EXPECT_EQ(sinEsquema("https://turnex.com/x"), "turnex.com/x");
}

}  // namespace
}  // namespace turnex
