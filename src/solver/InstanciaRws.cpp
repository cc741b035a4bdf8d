/*
 * Reads a scheduling instance written as MiniZinc-style assignments and turns it into the cycle
 * problem the solver works on. The text is checked for size and UTF-8, parsed into a map from
 * names to untyped values, and then read field by field by one of two format readers, which check
 * kind, size and range as they ask. Syntax comes first and meaning second, so the parser knows no
 * field names and the format readers never touch the text. Bad input ends in a std::runtime_error
 * that carries a translated message. Turning the instance into a problem is a separate last step
 * that checks nothing again.
 */
#include "solver/InstanciaRws.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>

#include "base/TextoAdmitido.h"
#include "i18n/Mensajes.h"

namespace turnex::solver {

namespace {

// Being [[noreturn]], it lets callers go straight on after a failed test, as `campo` does when it
// dereferences its iterator.
[[noreturn]] void fallo(const std::string& detalle) {
  throw std::runtime_error(formatear(msg("s0320"), {detalle}));
}

// A value of a data file: a number, a truth value, a text, or an array (of one or two
// dimensions: `filas` holds the rows of a two-dimensional one).
struct TValor {
  // The kind decides which member counts. A truth value has no member of its own: it is kept in
  // `entero` as 0 or 1.
  enum class Tipo { Entero, Logico, Texto, Lista, Tabla } tipo = Tipo::Entero;
  long long entero = 0;
  std::string texto;
  std::vector<TValor> lista;
  std::vector<std::vector<long long>> filas;
  std::vector<std::string> columnas;  // column labels of a table ("Day:" ...)
};

// A recursive descent reader with one cursor, `p_`, and no separate token list. It keeps only a
// reference to the text, so the text must outlive it.
class TLector {
 public:
  explicit TLector(const std::string& t) : t_(t) {}

  // Reads "name = value;" until nothing but blanks and comments is left. The last assignment needs
  // its semicolon too.
  std::map<std::string, TValor> leer() {
    std::map<std::string, TValor> r;
    for (;;) {
      saltar();
      if (p_ >= t_.size()) break;
      const std::string nombre = identificador();
      if (nombre.empty()) fallo(formatear(msg("s0321"), {std::to_string(linea())}));
      esperar('=');
      TValor v = valor();
      esperar(';');
      // Without this test `emplace` would keep the first value and drop the second in silence.
      if (r.count(nombre)) fallo(formatear(msg("s0322"), {nombre}));
      r.emplace(nombre, std::move(v));
    }
    return r;
  }

 private:
  const std::string& t_;
  std::size_t p_ = 0;

  int linea() const {
    int n = 1;
    for (std::size_t i = 0; i < p_ && i < t_.size(); ++i) n += t_[i] == '\n';
    return n;
  }
  // Blanks and both kinds of comment: "% to the end of the line" and "/* ... */".
  void saltar() {
    // Loops because blanks and comments may follow each other in any order; a "%" comment stops at
    // its line break, which the next turn takes as a blank.
    while (p_ < t_.size()) {
      if (std::isspace(static_cast<unsigned char>(t_[p_]))) {
        ++p_;
      } else if (t_[p_] == '%') {
        while (p_ < t_.size() && t_[p_] != '\n') ++p_;
      } else if (t_[p_] == '/' && p_ + 1 < t_.size() && t_[p_ + 1] == '*') {
        const std::size_t fin = t_.find("*/", p_ + 2);
        // The cursor still stands on the opening sign, so the message names the line where the
        // comment begins.
        if (fin == std::string::npos) fallo(formatear(msg("s0433"), {std::to_string(linea())}));
        p_ = fin + 2;
      } else {
        break;
      }
    }
  }
  // Moves past blanks and comments but leaves the character itself unread; whoever accepts it
  // advances the cursor.
  bool ver(char c) {
    saltar();
    return p_ < t_.size() && t_[p_] == c;
  }
  void esperar(char c) {
    if (!ver(c)) fallo(formatear(msg("s0323"), {std::string(1, c), std::to_string(linea())}));
    ++p_;
  }
  std::string identificador() {
    saltar();
    std::string s;
    while (p_ < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[p_])) || t_[p_] == '_'))
      s += t_[p_++];
    // A word that begins with a digit is no name: the cursor goes back to its first digit so that
    // `numero` can read it.
    if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0]))) {
      p_ -= s.size();
      return {};
    }
    return s;
  }
  long long numero() {
    saltar();
    const std::size_t inicio = p_;
    if (p_ < t_.size() && t_[p_] == '-') ++p_;
    long long n = 0;
    std::size_t cifras = 0;
    while (p_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[p_]))) {
      // Tested before each digit is added, so `n` can't overflow: 1000000000 may still take one
      // more digit, and a value above it may not. The real ranges are checked later, field by
      // field.
      if (n > 1000000000LL) fallo(formatear(msg("s0324"), {std::to_string(linea())}));
      n = 10 * n + (t_[p_++] - '0');
      ++cifras;
    }
    // Catches a lone minus sign as well as a character that begins no number.
    if (cifras == 0) {
      p_ = inicio;
      fallo(formatear(msg("s0324"), {std::to_string(linea())}));
    }
    return t_[inicio] == '-' ? -n : n;
  }
  // The first character chooses the kind: a quote opens a text, a letter must begin true or false,
  // and the rest is left to `numero`. Texts have no escapes, so a backslash is kept as it is.
  TValor escalar() {
    saltar();
    TValor v;
    if (p_ < t_.size() && t_[p_] == '"') {
      ++p_;
      v.tipo = TValor::Tipo::Texto;
      while (p_ < t_.size() && t_[p_] != '"' && t_[p_] != '\n') v.texto += t_[p_++];
      // A name holds what every text of the program may hold.
      if (const std::optional<char32_t> c = primerCaracterExcluido(v.texto)) {
        // Room for the eight hexadecimal digits of a 32-bit value and the closing zero.
        char hex[9];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(*c));
        fallo(formatear(msg("s0432"), {std::to_string(linea()), hex}));
      }
      esperar('"');
      return v;
    }
    if (p_ < t_.size() && std::isalpha(static_cast<unsigned char>(t_[p_]))) {
      const std::string id = identificador();
      if (id != "true" && id != "false") fallo(formatear(msg("s0324"), {std::to_string(linea())}));
      v.tipo = TValor::Tipo::Logico;
      v.entero = id == "true";
      return v;
    }
    v.entero = numero();
    return v;
  }
  // A label "Name:" at the cursor, if there is one.
  std::optional<std::string> etiqueta() {
    // Whether a word is a label is known only at the colon after it, so the cursor is put back
    // when there is none and the caller can read the same place as a number.
    saltar();
    const std::size_t inicio = p_;
    const std::string id = identificador();
    if (!id.empty() && ver(':')) {
      ++p_;
      return id;
    }
    p_ = inicio;
    return std::nullopt;
  }
  // Tells the three shapes apart by their opening: no bracket is a scalar, "[" a list and "[|" a
  // table. For example, "[| A: B: | x: 1, 2 | y: 3, 4 |]" gives the columns A and B and the rows
  // {1, 2} and {3, 4}; the row labels are dropped.
  TValor valor() {
    if (!ver('[')) return escalar();
    ++p_;
    TValor v;
    if (ver('|')) {
      // [| header labels | row | row |]
      ++p_;
      v.tipo = TValor::Tipo::Tabla;
      while (auto c = etiqueta()) v.columnas.push_back(*c);
      // The bar that closes the header is expected only if there were labels; otherwise the first
      // row begins right after the opening.
      if (!v.columnas.empty()) esperar('|');
      for (;;) {
        if (ver(']')) {
          ++p_;
          break;
        }
        etiqueta();  // a row label
        std::vector<long long> fila;
        for (;;) {
          fila.push_back(numero());
          if (!ver(',')) break;
          ++p_;
          if (ver('|')) break;  // a trailing comma
        }
        // Rows of different lengths are accepted here; `TCampos::tabla` checks the shape.
        v.filas.push_back(std::move(fila));
        esperar('|');
      }
      return v;
    }
    v.tipo = TValor::Tipo::Lista;
    // An empty list is valid input: with `nb_forbidden` at 0, the three arrays of forbidden
    // successions must have no elements.
    if (ver(']')) {
      ++p_;
      return v;
    }
    for (;;) {
      v.lista.push_back(escalar());
      if (ver(',')) {
        ++p_;
        // A comma before the closing bracket is allowed and adds no element.
        if (ver(']')) {
          ++p_;
          break;
        }
        continue;
      }
      esperar(']');
      break;
    }
    return v;
  }
};

// Hands out the parsed fields by name, each checked against what its reader expects, so that an
// error can name the field. It owns the values; the references it returns last as long as it does.
class TCampos {
 public:
  explicit TCampos(std::map<std::string, TValor> c) : c_(std::move(c)) {}
  bool hay(const std::string& n) const { return c_.count(n) > 0; }
  const TValor& campo(const std::string& n) const {
    auto it = c_.find(n);
    if (it == c_.end()) fallo(formatear(msg("s0325"), {n}));
    return it->second;
  }
  // Both limits are inclusive. As they are ints, a value that passes them fits the cast.
  int entero(const std::string& n, int minimo, int maximo) const {
    const TValor& v = campo(n);
    if (v.tipo != TValor::Tipo::Entero || v.entero < minimo || v.entero > maximo)
      fuera(n, minimo, maximo);
    return static_cast<int>(v.entero);
  }
  // The list must have exactly `tam` elements, so callers can index the result by shift without
  // further checks.
  std::vector<long long> enteros(const std::string& n, std::size_t tam, long long minimo,
                                 long long maximo) const {
    const TValor& v = campo(n);
    if (v.tipo != TValor::Tipo::Lista || v.lista.size() != tam)
      fallo(formatear(msg("s0326"), {n, std::to_string(tam)}));
    std::vector<long long> r;
    for (const TValor& e : v.lista) {
      if (e.tipo != TValor::Tipo::Entero || e.entero < minimo || e.entero > maximo)
        fuera(n, static_cast<int>(minimo), static_cast<int>(maximo));
      r.push_back(e.entero);
    }
    return r;
  }
  // An element of the wrong kind gets the same message as a wrong length.
  std::vector<TValor> lista(const std::string& n, std::size_t tam, TValor::Tipo tipo) const {
    const TValor& v = campo(n);
    if (v.tipo != TValor::Tipo::Lista || v.lista.size() != tam)
      fallo(formatear(msg("s0326"), {n, std::to_string(tam)}));
    for (const TValor& e : v.lista)
      if (e.tipo != tipo) fallo(formatear(msg("s0326"), {n, std::to_string(tam)}));
    return v.lista;
  }
  // A table of `filas` rows of `columnas` values each, every value from 0 to `maximo`.
  const std::vector<std::vector<long long>>& tabla(const std::string& n, std::size_t filas,
                                                   std::size_t columnas, long long maximo) const {
    const TValor& v = campo(n);
    // The shape is settled before any value is looked at, so a wrong number of rows or columns is
    // reported ahead of a value out of range.
    bool bien = v.tipo == TValor::Tipo::Tabla && v.filas.size() == filas;
    for (const auto& f : v.filas) bien = bien && f.size() == columnas;
    if (!bien) fallo(formatear(msg("s0327"), {n, std::to_string(filas), std::to_string(columnas)}));
    for (const auto& f : v.filas)
      for (long long x : f)
        if (x < 0 || x > maximo) fuera(n, 0, static_cast<int>(maximo));
    return v.filas;
  }
  // Static and public because `formato2018` also reports with it a range that depends on two
  // fields.
  [[noreturn]] static void fuera(const std::string& n, int minimo, int maximo) {
    fallo(formatear(msg("s0328"), {n, std::to_string(minimo), std::to_string(maximo)}));
  }

 private:
  std::map<std::string, TValor> c_;
};

// These limits also keep the derived figures small: at most 7 * 1000 = 7000 days in a cycle.
constexpr int kMaxEmpleados = 1000;
constexpr int kMaxTurnos = 20;

// Reads the format that spells out its own shifts and rules. The order matters: the employees give
// the length of the cycle, which bounds the block lengths, and each minimum is the lower limit of
// its maximum.
TInstanciaRws formato2018(const TCampos& c) {
  TInstanciaRws r;
  // The field may be missing, but if present it must be 7, since the rest of the code counts in
  // weeks of seven days.
  if (c.hay("week_length")) c.entero("week_length", 7, 7);
  r.empleados = c.entero("nb_workers", 1, kMaxEmpleados);
  const int S = c.entero("nb_shifts", 1, kMaxTurnos);
  // The cycle has one week per employee: 9 employees give 63 days.
  const int L = 7 * r.empleados;
  r.reglas.descansoMinimoHoras = 0;
  r.reglas.minDiasLibres = c.entero("min_daysoff", 1, L);
  r.reglas.maxDiasLibres = c.entero("max_daysoff", r.reglas.minDiasLibres, L);
  r.reglas.minDiasTrabajo = c.entero("min_work", 1, L);
  r.maxDiasSeguidos = c.entero("max_work", r.reglas.minDiasTrabajo, L);
  // One row per shift and one column per weekday, the transpose of the table in `formato2022`.
  const auto& req = c.tabla("temp_req", static_cast<std::size_t>(S), 7, r.empleados);
  const auto nombres = c.lista("shift_name", static_cast<std::size_t>(S), TValor::Tipo::Texto);
  const auto inicio = c.enteros("shift_start", static_cast<std::size_t>(S), 0, 24 * 60 - 1);
  const auto duracion = c.enteros("shift_length", static_cast<std::size_t>(S), 1, 24 * 60);
  const auto minimo = c.enteros("shift_block_min", static_cast<std::size_t>(S), 1, L);
  const auto maximo = c.enteros("shift_block_max", static_cast<std::size_t>(S), 1, L);
  for (int k = 0; k < S; ++k) {
    TTurnoInstancia t;
    t.nombre = nombres[static_cast<std::size_t>(k)].texto;
    t.inicio = static_cast<int>(inicio[static_cast<std::size_t>(k)]);
    t.duracion = static_cast<int>(duracion[static_cast<std::size_t>(k)]);
    for (int d = 0; d < 7; ++d)
      t.requeridos[static_cast<std::size_t>(d)] =
          static_cast<int>(req[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)]);
    t.limites.minSeguidos = static_cast<int>(minimo[static_cast<std::size_t>(k)]);
    t.limites.maxSeguidos = static_cast<int>(maximo[static_cast<std::size_t>(k)]);
    if (t.limites.minSeguidos > t.limites.maxSeguidos)
      TCampos::fuera("shift_block_max", t.limites.minSeguidos, L);
    r.turnos.push_back(std::move(t));
  }
  // At most each ordered pair of shifts twice, once for consecutive days and once with a day off
  // between: 18 for 3 shifts.
  const int F = c.entero("nb_forbidden", 0, S * S * 2);
  const auto antes = c.enteros("forbidden_before", static_cast<std::size_t>(F), 1, S);
  const auto despues = c.enteros("forbidden_after", static_cast<std::size_t>(F), 1, S);
  const auto libres =
      c.lista("forbidden_daysoff", static_cast<std::size_t>(F), TValor::Tipo::Logico);
  for (int f = 0; f < F; ++f) {
    TSucesionProhibida s;
    // The data numbers shifts from 1, the rules from 0.
    s.antes = static_cast<int>(antes[static_cast<std::size_t>(f)]) - 1;
    s.despues = static_cast<int>(despues[static_cast<std::size_t>(f)]) - 1;
    s.trasUnLibre = libres[static_cast<std::size_t>(f)].entero != 0;
    r.reglas.sucesionesProhibidas.push_back(s);
  }
  return r;
}

// Reads the format that gives only the employees and the staffing; shifts and rules are filled in
// here.
TInstanciaRws formato2022(const TCampos& c) {
  TInstanciaRws r;
  r.empleados = c.entero("employees", 1, kMaxEmpleados);
  const auto& req = c.tabla("requirements", 7, 3, r.empleados);
  // Header labels name the shifts only when there are exactly three; otherwise the fixed names are
  // used.
  const std::vector<std::string>& etiquetas = c.campo("requirements").columnas;
  // The set's shifts: day, evening and night, eight hours each.
  const char* nombres[] = {"Day", "Evening", "Night"};
  // Minutes from midnight: 360, 840 and 1320. The last shift ends at 1320 + 480 = 1800, which is
  // 06:00 of the next day.
  const int inicios[] = {6 * 60, 14 * 60, 22 * 60};
  for (int k = 0; k < 3; ++k) {
    TTurnoInstancia t;
    t.nombre = etiquetas.size() == 3 ? etiquetas[static_cast<std::size_t>(k)] : nombres[k];
    t.inicio = inicios[k];
    t.duracion = 8 * 60;
    for (int d = 0; d < 7; ++d)
      t.requeridos[static_cast<std::size_t>(d)] =
          static_cast<int>(req[static_cast<std::size_t>(d)][static_cast<std::size_t>(k)]);
    r.turnos.push_back(std::move(t));
  }
  // The set's fixed rules: two days off in a row inside every week, at most five working days
  // in a row, a free weekend in every three weeks, nights in blocks of one to three with a day
  // off before and after.
  r.reglas.descansoMinimoHoras = 0;
  r.reglas.dosLibresSeguidosPorSemana = true;
  r.reglas.finSemanaCadaSemanas = 3;
  r.maxDiasSeguidos = 5;
  r.turnos[2].limites.maxSeguidos = 3;
  // Forbidding the night next to either other shift, in both directions, leaves only a day off or
  // another night beside a night.
  for (int k = 0; k < 2; ++k) {
    r.reglas.sucesionesProhibidas.push_back({k, 2, false, false});
    r.reglas.sucesionesProhibidas.push_back({2, k, false, false});
  }
  return r;
}

}  // namespace

// Size is tested first, before the bytes are walked or copied. The format is then told by one
// field, `nb_workers` before `employees`; fields that the chosen reader does not ask for are
// ignored.
TInstanciaRws leerInstanciaRws(const std::string& bytes) {
  if (bytes.size() > kTamMaximoInstancia) {
    fallo(formatear(msg("s0430"), {std::to_string(kTamMaximoInstancia)}));
  }
  // A byte-order mark is allowed before the data, as MiniZinc allows it.
  const std::string_view sinMarca = std::string_view(bytes).starts_with("\xEF\xBB\xBF")
                                        ? std::string_view(bytes).substr(3)
                                        : std::string_view(bytes);
  for (std::size_t i = 0; i < sinMarca.size();) {
    const std::size_t n = secuenciaUtf8(sinMarca, i);
    if (n == 0) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(sinMarca[i]));
      // The position counts from 1 in the bytes as given, including a mark that was skipped: a bad
      // first byte after a three-byte mark is number 4.
      fallo(formatear(msg("s0431"), {std::to_string(bytes.size() - sinMarca.size() + i + 1), hex}));
    }
    i += n;
  }
  // A named copy, because the reader holds a reference to it while it parses.
  const std::string texto(sinMarca);
  TCampos campos(TLector(texto).leer());
  TInstanciaRws r;
  if (campos.hay("nb_workers")) {
    r = formato2018(campos);
  } else if (campos.hay("employees")) {
    r = formato2022(campos);
  } else {
    fallo(msg("s0329"));
  }
  // Each figure was limited to the employees on its own, but their sum was not: shifts needing 2,
  // 2 and 1 on one day pass with 4 employees until this adds them to 5. Past this point no weekday
  // has a negative number of days off.
  for (int d = 0; d < 7; ++d) {
    int plantilla = 0;
    for (const TTurnoInstancia& t : r.turnos)
      plantilla += t.requeridos[static_cast<std::size_t>(d)];
    if (plantilla > r.empleados)
      fallo(formatear(msg("s0330"), {std::to_string(d + 1), std::to_string(plantilla),
                                     std::to_string(r.empleados)}));
  }
  return r;
}

// Each employee becomes one week of the cycle, because the problem follows a single pattern
// employee through all the weeks.
TProblemaCiclo problemaDeInstancia(const TInstanciaRws& in) {
  TProblemaCiclo p;
  p.semanas = in.empleados;
  p.maxDiasSeguidos = in.maxDiasSeguidos;
  p.reglas = in.reglas;
  for (const TTurnoInstancia& t : in.turnos) {
    TTurnoCiclo c;
    c.nombre = t.nombre;
    c.requeridos = t.requeridos;
    // The end is kept as a time of day, so a shift from 1320 lasting 480 ends at 1800 % 1440 =
    // 360. `horario` sees an end before the start and places it on the next day again.
    c.franjas = {{t.inicio, (t.inicio + t.duracion) % (24 * 60)}};
    c.minSeguidos = t.limites.minSeguidos;
    c.maxSeguidos = t.limites.maxSeguidos;
    p.turnos.push_back(std::move(c));
  }
  return p;
}

}  // namespace turnex::solver
