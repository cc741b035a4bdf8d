#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "requirements/GuardarConfiguracion.h"
#include "requirements/ImportarConfiguracion.h"
#include "requirements/Paso1.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

// Step 1 as the import sees it: spin edits that keep their limits and the shift table.
struct Paso1 : TDestinoConfiguracion {
  int empleados = 3;
  int turnos = 2;
  int cambiosEmpleados = 0;
  std::string maxDias = "6";
  TRejilla grd{"grdTurnosDiarios", "pnlPaso1"};
  Paso1() {
    configurarColumnasTurnos(grd);
    cambiarNumeroTurnos(grd, nullptr, turnos, maxDias);
  }
  void setNumEmpleados(int n) override {
    empleados = std::clamp(n, kMinEmpleados, kMaxEmpleados);
    ++cambiosEmpleados;
  }
  int numEmpleados() override { return empleados; }
  void setNumTurnos(int n) override {
    turnos = std::clamp(n, kMinTurnos, kMaxTurnos);
    cambiarNumeroTurnos(grd, nullptr, turnos, maxDias);
  }
  std::string maximoDiasTrabajados() override { return maxDias; }
  TRejilla& rejillaTurnos() override { return grd; }
  char separadorDecimal() override { return ','; }
  void setReglasCiclo(const TReglasCiclo& r) override {
    reglas = r;
    ++cambiosReglas;
  }
  void setOpcionesPaso1(const TOpcionesPaso1& o) override {
    opciones = o;
    ++cambiosOpciones;
  }
  TReglasCiclo reglas;
  int cambiosReglas = 0;
  TOpcionesPaso1 opciones;
  int cambiosOpciones = 0;
};

std::string turno(const std::string& nombre, const std::string& color, const std::string& codigo,
                  const std::string& in1, const std::string& out1, const std::string& in2 = "",
                  const std::string& out2 = "", const std::string& dias = "3") {
  std::string s = "<shift>";
  for (const char* d :
       {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"}) {
    s += std::string("<") + d + ">" + dias + "</" + d + ">";
  }
  s += "<description>" + nombre + "</description><color>" + color + "</color><code>" + codigo +
       "</code><in1>" + in1 + "</in1><out1>" + out1 + "</out1><in2>" + in2 + "</in2><out2>" + out2 +
       "</out2></shift>";
  return s;
}

std::string fichero(const std::string& turnos, const std::string& empleados = "10") {
  return "<turnex><settings employees=\"" + empleados + "\">" + turnos + "</settings></turnex>";
}

std::string error(const std::string& texto, Paso1& p) {
  try {
    importarConfiguracion(texto, p);
  } catch (const TErrorFormatoConfiguracion& e) {
    return e.what();
  }
  return "";
}

// What a refused import says after the format message (its second line); "" for an import that
// went through, "(no detail)" for a refusal that does not say what is wrong.
std::string detalle(const std::string& texto, Paso1& p) {
  const std::string mensaje = error(texto, p);
  if (mensaje.empty()) return "";
  const std::string formato = "El fichero de configuracion no tiene un formato válido !";
  if (mensaje.rfind(formato + "\r\n", 0) != 0) return "(no detail)";
  return mensaje.substr(formato.size() + 2);
}

TEST(ImportarConfiguracion, RellenaElPaso1) {
  Paso1 p;
  // What the previous table held in the rows the file fills does not survive the import.
  p.grd.texto(coltur::kEntrada2, 2) = "17:00";
  p.grd.texto(coltur::kSalida2, 1) = "23:00";
  p.grd.celda(coltur::kIndependiente, 1).marcada = true;
  const std::string texto =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- plant -->\n" +
      fichero(turno("Mañana", "clRed", "M", "06:00", "14:00") +
                  turno("Partido", "$00FF00", "P", "08:00", "12:00", "", "20:00") +
                  turno("Noche", "16711680", "N", "22:00", "06:00") +
                  turno("Tarde", "clGreen", "T", "16:00", "24:00"),
              "12");
  ASSERT_EQ(error(texto, p), "");
  EXPECT_EQ(p.empleados, 12);
  EXPECT_EQ(p.turnos, 4);
  ASSERT_EQ(p.grd.numFilas(), 5);
  EXPECT_EQ(p.grd.texto(1, 1), "3");
  EXPECT_EQ(p.grd.texto(coltur::kNombre, 1), "Mañana");
  EXPECT_EQ(p.grd.celda(coltur::kNombre, 1).color, colores::clRed);
  EXPECT_EQ(p.grd.celda(coltur::kNombre, 2).color, colores::clLime);
  EXPECT_EQ(p.grd.celda(coltur::kNombre, 3).color, colores::clBlue);
  EXPECT_EQ(p.grd.texto(coltur::kCodigo, 3), "N");
  EXPECT_EQ(p.grd.texto(coltur::kEntrada2, 2), "");
  EXPECT_EQ(p.grd.texto(coltur::kSalida2, 2), "20:00");
  EXPECT_EQ(p.grd.texto(coltur::kSalida2, 1), "");
  EXPECT_FALSE(p.grd.celda(coltur::kIndependiente, 1).marcada);
  EXPECT_EQ(p.grd.texto(coltur::kMaxSeguidos, 3), "6");
  EXPECT_EQ(p.grd.texto(coltur::kDescansosMin, 3), "0");
  // "Dj" follows the imported bands.
  EXPECT_EQ(p.grd.texto(coltur::kJornada, 1), "8,0");
  EXPECT_EQ(p.grd.texto(coltur::kJornada, 2), "4,0");  // a band with one time counts nothing
  EXPECT_EQ(p.grd.texto(coltur::kJornada, 3), "8,0");
  EXPECT_EQ(p.grd.texto(coltur::kJornada, 4), "8,0");  // 16:00 to midnight
}

// Every cell text and colour of the table, to show that a refused file changed nothing.
std::vector<std::string> instantanea(const TRejilla& g) {
  std::vector<std::string> r;
  for (int f = 0; f < g.numFilas(); ++f) {
    for (int c = 0; c < g.numColumnas(); ++c) {
      r.push_back(g.texto(c, f) + "|" + std::to_string(g.celda(c, f).color) + "|" +
                  std::to_string(g.celda(c, f).marcada));
    }
  }
  return r;
}

TEST(ImportarConfiguracion, FicheroQueNoSePuedeImportarNoCambiaNada) {
  const std::string bueno = turno("Mañana", "clRed", "M", "06:00", "14:00");
  std::string sinOut2 = turno("Tarde", "clBlue", "X", "14:00", "22:00");
  sinOut2.replace(sinOut2.find("<out2></out2>"), 13, "");
  // A good first shift and a second one with one bad value.
  auto conDemanda = [&](const std::string& v) {
    return fichero(bueno + turno("T", "clBlue", "T", "14:00", "22:00", "", "", v));
  };
  auto conHoras = [&](const std::string& in1, const std::string& out1, const std::string& in2,
                      const std::string& out2) {
    return fichero(bueno + turno("T", "clBlue", "T", in1, out1, in2, out2));
  };
  const std::string completo = fichero(bueno);
  std::string enorme = completo;
  enorme.insert(0, "<!--" + std::string(kTamMaximoConfiguracion, ' ') + "-->");
  struct Caso {
    const char* descripcion;
    std::string texto;
  } casos[] = {
      {"not well-formed", "<turnex><settings employees=\"9\">"},
      {"root with a capital T", "<Turnex><settings employees=\"9\"/></Turnex>"},
      {"no settings", "<turnex><ajustes employees=\"9\"/></turnex>"},
      {"second shift without out2", fichero(bueno + sinOut2, "9")},
      {"unreadable colour", fichero(bueno + turno("T", "rojo", "T", "1:00", "2:00"), "9")},
      {"colour beyond 24 bits", fichero(bueno + turno("T", "$FF0000FF", "T", "1:00", "2:00"))},
      {"more than 20 shifts", fichero(
                                  [&] {
                                    std::string s;
                                    for (int i = 0; i < 21; ++i) s += bueno;
                                    return s;
                                  }(),
                                  "9")},
      // Files that are no configuration at all.
      {"empty file", ""},
      {"blanks only", "   \n"},
      {"prolog without root", "<?xml version=\"1.0\"?><!-- nothing -->"},
      {"JSON", "{\"turnex\": {\"settings\": []}}"},
      {"zip", std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10)},
      {"plain text", "Turnos de la planta: mañana, tarde y noche\n"},
      {"binary junk", std::string("\x00\x01\xff\xfe\x80<\x00", 7)},
      {"settings without shifts", "<turnex><settings employees=\"9\"/></turnex>"},
      {"text before the root", "hola" + completo},
      {"two roots", completo + "<turnex/>"},
      {"trailing junk", completo + "junk"},
      {"larger than the limit", enorme},
      // Values the program cannot use.
      {"demand beyond int", conDemanda("99999999999")},
      {"demand with words", conDemanda("2 people")},
      {"decimal demand", conDemanda("1.5")},
      {"demand not a number", conDemanda("abc")},
      {"negative demand", conDemanda("-1")},
      {"demand above the employees", conDemanda("11")},
      {"demand near the int limit", conDemanda("2147483647")},
      {"demand above the field's employees",
       "<turnex><settings>" + turno("A", "clRed", "A", "06:00", "14:00", "", "", "4") +
           "</settings></turnex>"},
      {"employees as exponent", fichero(bueno, "1e2")},
      {"employees with decimals", fichero(bueno, "12.0")},
      {"employees with words", fichero(bueno, "12 people")},
      {"employees in words", fichero(bueno, "diez")},
      {"hour 25", conHoras("25:00", "06:00", "", "")},
      {"dot for colon", conHoras("08:00", "9.00", "", "")},
      {"hour alone", conHoras("8", "16:00", "", "")},
      {"am suffix", conHoras("08:00am", "16:00", "", "")},
      {"second band past midnight", conHoras("08:00", "12:00", "24:01", "20:00")},
      {"lone surrogate", fichero(bueno + turno("T&#xD800;", "clBlue", "T", "1:00", "2:00"))},
      // Codes the cycle sequence text cannot carry.
      {"code D", fichero(bueno + turno("T", "clBlue", "D", "14:00", "22:00"))},
      {"code with +", fichero(bueno + turno("T", "clBlue", "T+", "14:00", "22:00"))},
      {"code with *", fichero(bueno + turno("T", "clBlue", "*T", "14:00", "22:00"))},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descripcion);
    Paso1 p;
    p.grd.texto(coltur::kEntrada2, 1) = "17:00";
    const std::vector<std::string> antes = instantanea(p.grd);
    const std::string d = detalle(c.texto, p);
    EXPECT_NE(d, "");
    EXPECT_NE(d, "(no detail)");
    EXPECT_EQ(p.cambiosEmpleados, 0);
    EXPECT_EQ(p.turnos, 2);
    EXPECT_EQ(instantanea(p.grd), antes);
  }
}

// The planner's cycle rules: optional elements, each with its default when absent.
TEST(ImportarConfiguracion, ReglasDelCiclo) {
  const std::string dosTurnos = turno("Mañana", "clRed", "M", "06:00", "14:00") +
                                turno("Noche", "clBlue", "N", "22:00", "06:00");
  auto conReglas = [&](const std::string& reglas, const std::string& turnos = "") {
    return "<turnex><settings employees=\"10\">" + (turnos.empty() ? dosTurnos : turnos) +
           "</settings>" + reglas + "</turnex>";
  };
  // A file written before the rules existed gives the rules of a new step one, and a previous
  // import's rules do not survive it.
  {
    Paso1 p;
    p.reglas.minDiasLibres = 3;
    ASSERT_EQ(error(fichero(dosTurnos), p), "");
    EXPECT_EQ(p.cambiosReglas, 1);
    EXPECT_EQ(p.reglas, TReglasCiclo{});
    EXPECT_EQ(p.grd.texto(coltur::kMinSeguidos, 1), "1");
  }
  // Every rule, and a shift's fewest days.
  {
    Paso1 p;
    std::string noche = turno("Noche", "clBlue", "N", "22:00", "06:00");
    noche.insert(noche.find("</shift>"), "<minconsecutive> 2 </minconsecutive>");
    const std::string texto = conReglas(
        "<rules><!-- as the works council agreed -->"
        "<minresthours>11</minresthours><minworkdays>3</minworkdays><mindaysoff>2</mindaysoff>"
        "<maxdaysoff>3</maxdaysoff><weekendevery>4</weekendevery>"
        "<twodaysoffweekly>true</twodaysoffweekly>"
        "<forbidden before=\"N\" after=\"M\"/>"
        "<forbidden before=\"M\" after=\"N\" afterdaysoff=\"1\"/></rules>",
        turno("Mañana", "clRed", "M", "06:00", "14:00") + noche);
    ASSERT_EQ(error(texto, p), "");
    TReglasCiclo esperado;
    esperado.descansoMinimoHoras = 11;
    esperado.minDiasTrabajo = 3;
    esperado.minDiasLibres = 2;
    esperado.maxDiasLibres = 3;
    esperado.finSemanaCadaSemanas = 4;
    esperado.dosLibresSeguidosPorSemana = true;
    esperado.sucesionesProhibidas = {{1, 0, false}, {0, 1, true}};
    EXPECT_EQ(p.reglas, esperado);
    EXPECT_EQ(p.grd.texto(coltur::kMinSeguidos, 1), "1");
    EXPECT_EQ(p.grd.texto(coltur::kMinSeguidos, 2), "2");
  }
  // Only some rules: the others keep their defaults.
  {
    Paso1 p;
    ASSERT_EQ(error(conReglas("<rules><minresthours>0</minresthours></rules>"), p), "");
    TReglasCiclo esperado;
    esperado.descansoMinimoHoras = 0;
    EXPECT_EQ(p.reglas, esperado);
  }

  std::string minCero = turno("Mañana", "clRed", "M", "06:00", "14:00");
  minCero.insert(minCero.find("</shift>"), "<minconsecutive>0</minconsecutive>");
  const struct {
    const char* descripcion;
    std::string texto;
  } malos[] = {
      {"rest beyond a day", conReglas("<rules><minresthours>25</minresthours></rules>")},
      {"negative rest", conReglas("<rules><minresthours>-1</minresthours></rules>")},
      {"empty rest", conReglas("<rules><minresthours></minresthours></rules>")},
      {"work block beyond a week", conReglas("<rules><minworkdays>8</minworkdays></rules>")},
      {"decimal days off", conReglas("<rules><mindaysoff>1.5</mindaysoff></rules>")},
      {"days off in words", conReglas("<rules><maxdaysoff>tres</maxdaysoff></rules>")},
      {"weekend window beyond a year", conReglas("<rules><weekendevery>53</weekendevery></rules>")},
      {"yes for true", conReglas("<rules><twodaysoffweekly>yes</twodaysoffweekly></rules>")},
      {"misspelt rule", conReglas("<rules><mindaysof>2</mindaysof></rules>")},
      {"text inside rules", conReglas("<rules>2</rules>")},
      {"two rules elements", conReglas("<rules/><rules/>")},
      {"succession of an unknown code",
       conReglas("<rules><forbidden before=\"N\" after=\"T\"/></rules>")},
      {"succession without after", conReglas("<rules><forbidden before=\"N\"/></rules>")},
      {"succession with a bad flag",
       conReglas("<rules><forbidden before=\"N\" after=\"M\" afterdaysoff=\"x\"/></rules>")},
      {"shift's fewest days 0", conReglas("", minCero)},
  };
  for (const auto& c : malos) {
    SCOPED_TRACE(c.descripcion);
    Paso1 p;
    const std::vector<std::string> antes = instantanea(p.grd);
    const std::string d = detalle(c.texto, p);
    EXPECT_NE(d, "");
    EXPECT_NE(d, "(no detail)");
    EXPECT_EQ(p.cambiosReglas, 0);
    EXPECT_EQ(instantanea(p.grd), antes);
  }
}

// The "options" element: what the writer saves comes back as it was, each value on its own; a
// value out of its range or a misspelt element refuses the file.
TEST(ImportarConfiguracion, OpcionesDelPaso1) {
  const std::string unTurno = turno("Mañana", "clRed", "M", "06:00", "14:00");
  auto conOpciones = [&](const std::string& opciones) {
    return "<turnex><settings employees=\"10\">" + unTurno + "</settings>" + opciones + "</turnex>";
  };
  TOpcionesPaso1 todas;
  todas.anio = 2027;
  todas.maxDiasSeguidos = 0;
  todas.nocheInicio = "23:30";
  todas.nocheFin = "07:00";
  todas.finesSemana = false;
  todas.repartoHomogeneo = true;
  todas.sabado = true;
  TOpcionesPaso1 soloAnio;
  soloAnio.anio = 2025;
  for (const TOpcionesPaso1& o : {todas, soloAnio, TOpcionesPaso1{}}) {
    Paso1 origen;
    Paso1 p;
    ASSERT_EQ(error(textoConfiguracion(origen.grd, 10, TReglasCiclo{}, o), p), "");
    EXPECT_EQ(p.cambiosOpciones, 1);
    EXPECT_EQ(p.opciones, o);
  }

  const struct {
    const char* descripcion;
    const char* opciones;
  } malos[] = {
      {"year of two digits", "<options><year>25</year></options>"},
      {"year in words", "<options><year>dos mil</year></options>"},
      {"year before 1900", "<options><year>1899</year></options>"},
      {"limit beyond a week", "<options><maxconsecutive>8</maxconsecutive></options>"},
      {"night without a time", "<options><nightstart></nightstart></options>"},
      {"night at 25:00", "<options><nightend>25:00</nightend></options>"},
      {"yes for true", "<options><saturday>yes</saturday></options>"},
      {"misspelt option", "<options><weekendrest>true</weekendrest></options>"},
      {"two options elements", "<options/><options/>"},
  };
  for (const auto& c : malos) {
    SCOPED_TRACE(c.descripcion);
    Paso1 p;
    const std::string d = detalle(conOpciones(c.opciones), p);
    EXPECT_NE(d, "");
    EXPECT_NE(d, "(no detail)");
    EXPECT_EQ(p.cambiosOpciones, 0);
  }
}

TEST(ImportarConfiguracion, CodificacionesDeWindows) {
  const std::string cuerpo = "<turnex><settings employees=\"9\">" +
                             turno("NOMBRE", "clRed", "M", "06:00", "14:00") +
                             "</settings></turnex>";
  auto con = [&](const std::string& prologo, const std::string& nombre) {
    std::string t = cuerpo;
    t.replace(t.find("NOMBRE"), 6, nombre);
    return prologo + t;
  };
  // UTF-16LE with its byte-order mark, as Notepad saves "Unicode"; the text is ASCII but for
  // "ñ" (U+00F1).
  std::string utf16 = "\xFF\xFE";
  for (unsigned char c : con("",
                             "Ma\xF1"
                             "ana")) {
    utf16 += static_cast<char>(c);
    utf16 += '\0';
  }
  struct Caso {
    const char* descripcion;
    std::string texto;
    const char* nombre;
  } casos[] = {
      {"UTF-8", con("", "Mañana"), "Mañana"},
      {"Windows-1252 without declaration",
       con("",
           "Ma\xF1"
           "ana"),
       "Mañana"},
      {"declared windows-1252",
       con("<?xml version=\"1.0\" encoding=\"Windows-1252\"?>",
           "Ma\xF1"
           "ana \x80"),
       "Mañana €"},
      {"declared iso-8859-1",
       con("<?xml version='1.0' encoding='ISO-8859-1'?>",
           "Ma\xF1"
           "ana"),
       "Mañana"},
      {"declared UTF-8 but not", con("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Caf\xE9"),
       "Café"},
      {"UTF-8 with byte-order mark", con("\xEF\xBB\xBF", "Mañana"), "Mañana"},
      {"UTF-16 of a Windows editor", utf16, "Mañana"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descripcion);
    Paso1 p;
    ASSERT_EQ(error(c.texto, p), "");
    EXPECT_EQ(p.grd.texto(coltur::kNombre, 1), c.nombre);
  }
}

// Texts a workbook cannot hold are refused at the import, with the shift (its number in the file
// and its name) and the element named; nothing changes. The longest allowed texts pass.
TEST(ImportarConfiguracion, TextosQueUnLibroNoPuedeGuardar) {
  const std::string bueno = turno("Mañana", "clRed", "M", "06:00", "14:00");
  auto segundo = [&](const std::string& nombre, const std::string& codigo) {
    return fichero(bueno + turno(nombre, "clBlue", codigo, "14:00", "22:00"));
  };
  const std::string formato = "El fichero de configuracion no tiene un formato válido !\r\n";
  const std::string largo(kMaxNombreTurno + 1, 'n');
  const std::string nombreLargoVisto = std::string(40, 'n') + "\u2026";
  struct Caso {
    const char* descripcion;
    std::string texto;
    std::string mensaje;  // empty: the file is imported
  } casos[] = {
      {"raw U+FFFE in the name", segundo("Tar\uFFFEde", "T"),
       formato + "El turno 2 (\"Tar\uFFFDde\") del fichero tiene en <description> el carácter "
                 "U+FFFE, que un libro de hoja de cálculo no puede guardar !"},
      {"U+FFFE as a reference", segundo("Tarde&#xFFFE;", "T"),
       formato + "El turno 2 (\"Tarde\uFFFD\") del fichero tiene en <description> el carácter "
                 "U+FFFE, que un libro de hoja de cálculo no puede guardar !"},
      {"U+FFFF in the code", segundo("Tarde", "T&#xFFFF;"),
       formato + "El turno 2 (\"Tarde\") del fichero tiene en <code> el carácter U+FFFF, que un "
                 "libro de hoja de cálculo no puede guardar !"},
      {"a control character", segundo("Tar&#x1;de", "T"),
       formato + "El turno 2 (\"Tar\uFFFDde\") del fichero tiene en <description> el carácter "
                 "U+0001, que un libro de hoja de cálculo no puede guardar !"},
      {"DEL, which no text holds",
       segundo("Tar\x7F"
               "de",
               "T"),
       formato + "El turno 2 (\"Tar\uFFFDde\") del fichero tiene en <description> el carácter "
                 "U+007F, que un libro de hoja de cálculo no puede guardar !"},
      {"name too long", segundo(largo, "T"),
       formato + "El turno 2 (\"" + nombreLargoVisto +
           "\") del fichero tiene en <description> 101 caracteres; el máximo es 100 !"},
      {"code too long", segundo("Tarde", "ÑÑÑÑÑÑÑÑÑÑÑ"),
       formato + "El turno 2 (\"Tarde\") del fichero tiene en <code> 11 caracteres; el máximo es "
                 "10 !"},
      {"longest name and code", segundo(std::string(kMaxNombreTurno, 'n'), "ÑÑÑÑÑÑÑÑÑÑ"), ""},
      {"a line break in the name", segundo("Tarde\nlarga", "T"), ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descripcion);
    Paso1 p;
    const std::vector<std::string> antes = instantanea(p.grd);
    EXPECT_EQ(error(c.texto, p), c.mensaje);
    if (!c.mensaje.empty()) {
      EXPECT_EQ(instantanea(p.grd), antes);
    }
  }
}

// Saving step one and importing the saved file gives every name and code back as it was, for
// every text that can enter: line breaks and tabs (which a reader of the document would turn into
// blanks), blanks alone, the characters of XML's own syntax. A text that cannot enter (it breaks
// the rule of texts) is still saved as one the import reads: its stray characters as U+FFFD.
TEST(ImportarConfiguracion, GuardarEImportarDevuelveCadaTextoIgual) {
  struct Caso {
    std::string nombre, codigo;
    std::string nombreLeido = {}, codigoLeido = {};  // empty: the same
  } casos[] = {
      {"< > & \" ' ]]> &amp;", "<&>"},
      {"Tarde\r\nlarga", "T\r"},
      {"Tarde\rlarga\n", "\tT"},
      {"a\tb", "x\ty"},
      {" ", "  "},
      {"  Noche  ", " N "},
      {"Ma\u00F1ana \U0001F600 \u0085 \uFFFD", "\u00D1"},
      {std::string(kMaxNombreTurno, 'n'), std::string(kMaxCodigoTurno, 'c')},
      {"_x0041_", "_x0"},
      {std::string("Ta\0rde", 6), "T\x07", "Ta\uFFFDrde", "T\uFFFD"},
      {"\x1B[31mRojo\x7F", "\xFF", "\uFFFD[31mRojo\uFFFD", "\uFFFD"},
      {"Tar\uFFFEde\uFFFF", "T", "Tar\uFFFDde\uFFFD", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Paso1 origen;
    origen.grd.texto(coltur::kNombre, 1) = c.nombre;
    origen.grd.texto(coltur::kCodigo, 1) = c.codigo;
    origen.grd.texto(coltur::kCodigo, 2) = "Z";
    TReglasCiclo reglas;
    reglas.sucesionesProhibidas.push_back({0, 1, false, false});
    const std::string texto = textoConfiguracion(origen.grd, origen.empleados, reglas);
    Paso1 copia;
    ASSERT_EQ(error(texto, copia), "") << texto;
    const std::string nombre = c.nombreLeido.empty() ? c.nombre : c.nombreLeido;
    const std::string codigo = c.codigoLeido.empty() ? c.codigo : c.codigoLeido;
    EXPECT_EQ(copia.grd.texto(coltur::kNombre, 1), nombre);
    EXPECT_EQ(copia.grd.texto(coltur::kCodigo, 1), codigo);
    // The succession names the shift by its code: it finds it again.
    ASSERT_EQ(copia.reglas.sucesionesProhibidas.size(), 1u);
    EXPECT_EQ(copia.reglas.sucesionesProhibidas[0].antes, 0);
    // Saved again, the file is the same.
    EXPECT_EQ(textoConfiguracion(copia.grd, copia.empleados, copia.reglas), texto);
  }
}

// Details of the file's bytes: a NUL is refused wherever it is (the parser would stop reading at
// it), and a file in two encodings is refused with the first stray byte's position rather than
// read whole as Windows-1252, which would garble its UTF-8 letters.
TEST(ImportarConfiguracion, BytesQueNoSonDeUnFicheroDeTexto) {
  const std::string formato = "El fichero de configuracion no tiene un formato válido !";
  const std::string completo = fichero(turno("Mañana", "clRed", "M", "06:00", "14:00"));
  const std::string mezcla = fichero(turno("Mañana", "clRed", "M", "06:00", "14:00") +
                                     turno("Ma\xF1"
                                           "ana",
                                           "clBlue", "T", "14:00", "22:00"));
  const std::size_t extraviado = mezcla.find('\xF1') + 1;
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string(fichero(turno("M", "clRed", "M", "06:00", "14:00")) + "\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  const std::string conNulo =
      fichero(turno(std::string("Ma\0ana", 6), "clRed", "M", "06:00", "14:00"));
  // The byte is counted from 1, as an editor's status line shows it.
  auto nulo = [&formato](std::size_t desplazamiento) {
    return formato + "\r\nEl byte " + std::to_string(desplazamiento + 1) +
           " es un carácter nulo: no es un fichero de texto";
  };
  struct Caso {
    const char* descripcion;
    std::string texto;
    std::string mensaje;
  } casos[] = {
      {"NUL after the root", completo + std::string("\0\0", 2), nulo(completo.size())},
      {"NUL and text after the root", completo + std::string("\0junk", 5), nulo(completo.size())},
      {"NUL in a name", conNulo, nulo(conNulo.find('\0'))},
      {"NUL character in UTF-16", utf16 + std::string("\0\0", 2), nulo(utf16.size())},
      {"UTF-8 and one Latin-1 byte", mezcla,
       formato + "\r\nEl fichero mezcla dos codificaciones: el byte " + std::to_string(extraviado) +
           " (0xF1) no es UTF-8 y otros caracteres sí lo son. Guárdelo de nuevo en UTF-8 !"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descripcion);
    Paso1 p;
    EXPECT_EQ(error(c.texto, p), c.mensaje);
  }
}

TEST(ImportarConfiguracion, EmpleadosFueraDeLimites) {
  struct Caso {
    const char* texto;
    int empleados;
    int cambios;
  } casos[] = {{"1", 3, 1}, {"250", 100, 1},         {"-4", 3, 1},   {"50", 50, 1},
               {"", 3, 0},  {"99999999999", 100, 1}, {" 12 ", 12, 1}};
  for (const auto& c : casos) {
    Paso1 p;
    EXPECT_EQ(error(fichero(turno("A", "clRed", "A", "06:00", "14:00"), c.texto), p), "");
    EXPECT_EQ(p.empleados, c.empleados) << c.texto;
    EXPECT_EQ(p.cambiosEmpleados, c.cambios) << c.texto;
  }
  // A missing attribute reads as an empty text.
  Paso1 p;
  EXPECT_EQ(error("<turnex><settings>" + turno("A", "clRed", "A", "1:00", "2:00") +
                      "</settings></turnex>",
                  p),
            "");
  EXPECT_EQ(p.cambiosEmpleados, 0);
}

TEST(ImportarConfiguracion, TextosDeColor) {
  struct Caso {
    const char* texto;
    bool valido;
    TColor color;
  } casos[] = {
      {"clRed", true, colores::clRed},
      {"$0000FF", true, colores::clRed},
      {"255", true, colores::clRed},
      {"$ff0000", true, colores::clBlue},
      {"CLRED", true, colores::clRed},
      {"clMoneyGreen", true, rgb(0xC0, 0xDC, 0xC0)},
      {"clBtnFace", true, rgb(0xF0, 0xF0, 0xF0)},
      {"", false, 0},
      {"$", false, 0},
      {"#FF0000", false, 0},
      {"clRojo", false, 0},
      {"12a", false, 0},
      {"16777216", false, 0},
  };
  for (const auto& c : casos) {
    TColor color = 0x123456;
    EXPECT_EQ(leerColor(c.texto, color), c.valido) << c.texto;
    if (c.valido) {
      EXPECT_EQ(color, c.color) << c.texto;
    }
  }
}

TEST(ImportarConfiguracion, MuestrasIncluidasPasanLasComprobaciones) {
  namespace fs = std::filesystem;
  const fs::path carpeta = fs::path(TURNEX_SOURCE_DIR) / "data" / "samples";
  int muestras = 0;
  for (const auto& entrada : fs::directory_iterator(carpeta)) {
    if (entrada.path().extension() != ".xml") continue;
    ++muestras;
    SCOPED_TRACE(entrada.path().filename().string());
    std::string texto;
    ASSERT_TRUE(leerFicheroTexto(entrada.path().string(), texto));
    Paso1 p;
    ASSERT_EQ(error(texto, p), "");
    TParametrosPaso1 params;
    params.numEmpleados = p.empleados;
    TResultadoPaso1 r = comprobarPaso1(p.grd, params);
    EXPECT_GT(r.diasDescansoSemana, 0.0);
    EXPECT_GT(r.horasAnuales, 0);
  }
  EXPECT_GE(muestras, 2);
}

// The bundled samples show their shifts in colours a user tells apart at a glance from the states
// of a calendar day (rest red, outside-cycle gray, an empty cell, the yellow of a run that is too
// long) and from each other. "Apart" is a distance of at least 100 in RGB space.
TEST(ImportarConfiguracion, MuestrasConColoresQueSeDistinguen) {
  namespace fs = std::filesystem;
  auto distancia = [](TColor a, TColor b) {
    const double r = rojoDe(a) - rojoDe(b), g = verdeDe(a) - verdeDe(b), z = azulDe(a) - azulDe(b);
    return std::sqrt(r * r + g * g + z * z);
  };
  const std::pair<const char*, TColor> estados[] = {{"descanso", colores::clRed},
                                                    {"fuera del ciclo", colores::clGray},
                                                    {"celda vacía", rgb(0xF0, 0xF0, 0xF0)},
                                                    {"demasiado largo", colores::clYellow}};
  int muestras = 0;
  for (const auto& entrada :
       fs::directory_iterator(fs::path(TURNEX_SOURCE_DIR) / "data" / "samples")) {
    if (entrada.path().extension() != ".xml") continue;
    ++muestras;
    std::string texto;
    ASSERT_TRUE(leerFicheroTexto(entrada.path().string(), texto));
    Paso1 p;
    ASSERT_EQ(error(texto, p), "");
    for (int fila = 1; fila <= p.turnos; ++fila) {
      const TColor color = p.grd.celda(coltur::kNombre, fila).color;
      const std::string turno =
          entrada.path().filename().string() + " " + p.grd.texto(coltur::kNombre, fila);
      for (const auto& [estado, otro] : estados) {
        EXPECT_GE(distancia(color, otro), 100.0) << turno << " junto a " << estado;
      }
      for (int otra = fila + 1; otra <= p.turnos; ++otra) {
        EXPECT_GE(distancia(color, p.grd.celda(coltur::kNombre, otra).color), 100.0)
            << turno << " junto a " << p.grd.texto(coltur::kNombre, otra);
      }
    }
  }
  EXPECT_GE(muestras, 2);
}

TEST(ImportarConfiguracion, FestivosDelCentro) {
  const std::string unTurno = turno("Mañana", "clRed", "M", "06:00", "14:00");
  auto conFestivos = [&](const std::string& festivos) {
    return "<turnex><settings employees=\"10\">" + unTurno + "</settings>" + festivos + "</turnex>";
  };
  // Saved and imported again: the tick and every holiday, names with markup characters and none.
  TConfigFestivos propios;
  propios.nacionales = false;
  propios.propios = {{fechaDe(2026, 5, 15), "San Isidro <Madrid> & Co"},
                     {fechaDe(2026, 3, 19), ""},
                     {fechaDe(2026, 9, 9), "Festividad\tlocal"}};
  TConfigFestivos soloLocal;
  soloLocal.propios = {{fechaDe(2027, 6, 24), "San Juan"}};
  for (const TConfigFestivos& c : {propios, soloLocal}) {
    TOpcionesPaso1 o;
    o.anio = 2026;
    o.festivos = c;
    Paso1 origen;
    Paso1 p;
    const std::string texto = textoConfiguracion(origen.grd, 10, TReglasCiclo{}, o);
    ASSERT_EQ(error(texto, p), "");
    ASSERT_TRUE(p.opciones.festivos.has_value());
    EXPECT_EQ(*p.opciones.festivos, c);
  }
  // A name longer than a holiday may have (refused on "Avanzar") is saved cut, so that the file
  // imports again.
  {
    TOpcionesPaso1 o;
    const std::string largo = std::string(99, 'a') + "ñb";
    o.festivos = TConfigFestivos{true, {{fechaDe(2026, 5, 15), largo}}};
    Paso1 origen;
    Paso1 p;
    ASSERT_EQ(error(textoConfiguracion(origen.grd, 10, TReglasCiclo{}, o), p), "");
    ASSERT_TRUE(p.opciones.festivos.has_value());
    EXPECT_EQ(p.opciones.festivos->propios.at(0).nombre, std::string(99, 'a') + "ñ");
  }
  // The holidays of a new step one are not written, and a file without them says none.
  {
    TOpcionesPaso1 o;
    o.festivos = TConfigFestivos{};
    Paso1 origen;
    const std::string texto = textoConfiguracion(origen.grd, 10, TReglasCiclo{}, o);
    EXPECT_EQ(texto.find("holiday"), std::string::npos);
    Paso1 p;
    ASSERT_EQ(error(texto, p), "");
    EXPECT_FALSE(p.opciones.festivos.has_value());
  }
  // An element without holidays and without the attribute is the national ones.
  {
    Paso1 p;
    ASSERT_EQ(error(conFestivos("<holidays/>"), p), "");
    ASSERT_TRUE(p.opciones.festivos.has_value());
    EXPECT_EQ(*p.opciones.festivos, TConfigFestivos{});
  }

  const struct {
    const char* descripcion;
    const char* festivos;
    const char* detalle;  // the second line of the message
  } malos[] = {
      {"30 February", "<holidays><holiday date=\"2026-02-30\">X</holiday></holidays>",
       "En el atributo date de <holiday>, el valor «2026-02-30» no sirve; se espera una fecha "
       "AAAA-MM-DD (línea 1)"},
      {"a date as typed in Spain", "<holidays><holiday date=\"15/05/2026\">X</holiday></holidays>",
       "En el atributo date de <holiday>, el valor «15/05/2026» no sirve; se espera una fecha "
       "AAAA-MM-DD (línea 1)"},
      {"no date", "<holidays><holiday>X</holiday></holidays>",
       "En el atributo date de <holiday>, el valor «» no sirve; se espera una fecha AAAA-MM-DD "
       "(línea 1)"},
      {"yes for true", "<holidays national=\"yes\"/>",
       "En el atributo national de <holidays>, el valor «yes» no sirve; se espera uno de estos: "
       "true, false, 1, 0 (línea 1)"},
      {"misspelt attribute", "<holidays nacional=\"true\"/>",
       "<holidays> no puede contener nacional=\"true\" (línea 1)"},
      {"misspelt holiday", "<holidays><holyday date=\"2026-05-15\"/></holidays>",
       "<holidays> no puede contener <holyday> (línea 1)"},
      {"two holidays elements", "<holidays/><holidays/>",
       "<holidays> aparece más de una vez (línea 1)"},
      {"a name with a control character",
       "<holidays><holiday date=\"2026-05-15\">A&#x1B;</holiday></holidays>",
       "En <holiday> hay un carácter que no se admite (U+001B) (línea 1)"},
  };
  for (const auto& c : malos) {
    SCOPED_TRACE(c.descripcion);
    Paso1 p;
    EXPECT_EQ(detalle(conFestivos(c.festivos), p), c.detalle);
    EXPECT_EQ(p.cambiosOpciones, 0);
  }
}

// A refused file says what is wrong and where: the element or attribute, the value as it
// stands, what was expected and the line, so that the planner can mend it in an editor.
TEST(ImportarConfiguracion, ElMensajeNombraLoQueFallaYSuLinea) {
  const std::string manana = turno("Mañana", "clRed", "M", "06:00", "14:00");
  const std::string tarde = turno("Tarde", "clBlue", "T", "14:00", "22:00");
  // Line 4 holds the first shift, line 5 the second, line 7 what `resto` adds.
  auto conLineas = [&](const std::string& segundo, const std::string& resto,
                       const std::string& empleados = "10") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<turnex>\n  <settings employees=\"" +
           empleados + "\">\n    " + manana + "\n    " + segundo + "\n  </settings>\n  " + resto +
           "\n</turnex>\n";
  };
  std::string sinOut2 = tarde;
  sinOut2.replace(sinOut2.find("<out2></out2>"), 13, "");
  std::string muchos;
  for (int i = 0; i < 20; ++i) muchos += tarde;
  const struct {
    const char* descripcion;
    std::string texto;
    const char* detalle;
  } casos[] = {
      {"a holiday on 30 February",
       conLineas(tarde, "<holidays><holiday date=\"2027-02-30\">Fiesta</holiday></holidays>"),
       "En el atributo date de <holiday>, el valor «2027-02-30» no sirve; se espera una fecha "
       "AAAA-MM-DD (línea 7)"},
      {"national maybe", conLineas(tarde, "<holidays national=\"maybe\"/>"),
       "En el atributo national de <holidays>, el valor «maybe» no sirve; se espera uno de estos: "
       "true, false, 1, 0 (línea 7)"},
      {"a rule on its own line",
       conLineas(tarde, "<rules>\n    <minresthours>25</minresthours>\n  </rules>"),
       "En <minresthours>, el valor «25» no sirve; se espera un número entero de 0 a 24 (línea 8)"},
      {"a succession of an unknown code",
       conLineas(tarde, "<rules><forbidden before=\"M\" after=\"X\"/></rules>"),
       "En el atributo after de <forbidden>, el valor «X» no sirve; se espera uno de estos: M, T "
       "(línea 7)"},
      {"a succession without after", conLineas(tarde, "<rules><forbidden before=\"M\"/></rules>"),
       "Falta el atributo after de <forbidden> (línea 7)"},
      {"text inside rules", conLineas(tarde, "<rules>2</rules>"),
       "<rules> no puede contener «2» (línea 7)"},
      {"a misspelt option", conLineas(tarde, "<options><weekendrest>true</weekendrest></options>"),
       "<options> no puede contener <weekendrest> (línea 7)"},
      {"a year of two digits", conLineas(tarde, "<options><year>27</year></options>"),
       "En <year>, el valor «27» no sirve; se espera un número entero de 1900 a 2999 (línea 7)"},
      {"two time zones", conLineas(tarde, "<timezone>Europe/Madrid</timezone>\n  <timezone/>"),
       "<timezone> aparece más de una vez (línea 8)"},
      {"a demand above the employees",
       conLineas(turno("Tarde", "clBlue", "T", "14:00", "22:00", "", "", "11"), ""),
       "En <monday> del turno 2, el valor «11» no sirve; se espera un número entero de 0 a 10 "
       "(línea 5)"},
      {"a colour in Spanish", conLineas(turno("Tarde", "rojo", "T", "14:00", "22:00"), ""),
       "En <color> del turno 2, el valor «rojo» no sirve; se espera un color: un número, «$» y un "
       "número hexadecimal, o un nombre como clRed (línea 5)"},
      {"an hour 25", conLineas(turno("Tarde", "clBlue", "T", "25:00", "22:00"), ""),
       "En <in1> del turno 2, el valor «25:00» no sirve; se espera una hora del día (hh:mm) "
       "(línea 5)"},
      {"a shift without out2", conLineas(sinOut2, ""), "Falta <out2> del turno 2 (línea 5)"},
      {"a lone surrogate", conLineas(turno("Tarde", "clBlue", "T", "14:00", "22&#xD800;"), ""),
       "En <out1> del turno 2 hay un carácter que no se admite (U+D800) (línea 5)"},
      {"employees in words", conLineas(tarde, "", "diez"),
       "En el atributo employees de <settings>, el valor «diez» no sirve; se espera un número "
       "entero de 3 a 100 (línea 3)"},
      {"21 shifts", conLineas(muchos, ""),
       "<settings> tiene 21 turnos; puede tener de 1 a 20 (línea 3)"},
      {"text among the shifts", conLineas("tres turnos", ""),
       "<settings> no puede contener «tres turnos» (línea 5)"},
      {"an unclosed element", conLineas(tarde, "<rules>"),
       "El texto no es XML bien formado: una etiqueta no se cierra, o se cierra con otro nombre "
       "(línea 8)"},
      {"an unquoted attribute", conLineas(tarde, "<holidays national=true/>"),
       "El texto no es XML bien formado: una etiqueta, un atributo, un comentario o una referencia "
       "con «&» está mal escrito (línea 7)"},
      {"a second root", conLineas(tarde, "") + "<turnex/>\n",
       "El documento debe tener un único elemento raíz, <turnex>, y fuera de él solo declaraciones "
       "y comentarios (línea 9)"},
      {"another root", "<?xml version=\"1.0\"?>\n<html><body/></html>\n",
       "El documento debe tener un único elemento raíz, <turnex>, y fuera de él solo declaraciones "
       "y comentarios (línea 2)"},
      {"no settings", "<turnex>\n  <ajustes/>\n</turnex>", "Falta <settings> (línea 1)"},
      {"larger than the limit", std::string(kTamMaximoConfiguracion + 1, ' '),
       "El fichero pasa de 16777216 bytes: no es un fichero de configuración"},
      // Windows-1252 letters before the fault do not move the line.
      {"a Windows-1252 file",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<turnex>\n"
       "<!-- Ma\xF1"
       "ana -->\n<settings employees=\"x\"/></turnex>",
       "En el atributo employees de <settings>, el valor «x» no sirve; se espera un número entero "
       "de 3 a 100 (línea 4)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descripcion);
    Paso1 p;
    EXPECT_EQ(detalle(c.texto, p), c.detalle);
    EXPECT_EQ(p.cambiosEmpleados, 0);
    EXPECT_EQ(p.turnos, 2);
  }
  // A "Unicode" file of a Windows editor is converted by the parser, whose positions are not at
  // hand: the message says what is wrong without a line.
  std::string utf16 = "\xFF\xFE";
  for (char c : conLineas(tarde, "<holidays national=\"maybe\"/>")) {
    utf16 += c;
    utf16 += '\0';
  }
  Paso1 p;
  EXPECT_EQ(detalle(utf16, p),
            "En el atributo national de <holidays>, el valor «maybe» no sirve; se espera uno de "
            "estos: true, false, 1, 0");
}

}  // namespace
}  // namespace turnex
