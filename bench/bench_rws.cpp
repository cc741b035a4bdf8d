// The exact cycle solver on the rotating-workforce benchmark, as a planner meets it in the wizard.
//
//   bench_rws [RWS_FOLDER] [--peer MZN_CHALLENGE] [--peer-timeout S] [--quality-time S]
//             [--time-limit S] [--table 1-4]...
//
// RWS_FOLDER holds original/*.dzn (the instances with their own rules), configs/*.xml (the same
// workplaces as configuration files) and instances.csv; default ../shared/benchmarks/rws beside
// the source tree. Four tables (--table picks some, all without it):
//   1. every instance imported as "--rws" imports it, solved for the first cycle (quality time 0)
//      and again with the quality time: times, changes of shift, full weekends, proof, and an
//      independent check of the cycle the calendars show against the instance's rules;
//      with --peer (a checkout of the MiniZinc Challenge repository, whose folders hold the
//      challenge's models) and `minizinc` installed, the challenge's own model on the same
//      instance, with its time or "timeout";
//   2. the configuration files with the weekend option on: the rules' cycle ("Generar Turnos")
//      against the exact cycle on changes of shift and full weekends;
//   3. a workplace of 100 employees and 20 shifts, minimum rest 11 and 12 hours, weekend option off
//      and on: time to the first cycle, and what it had to give up;
//   4. seeded workplaces of 10 to 100 employees and up to 20 shifts, weekend option off and on:
//      time to the first cycle.
// Table 1 also shows the best cycle known of some instances and whether the cycle reaches it.
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Comun.h"
#include "assignment/Cobertura.h"
#include "model/ReglasCiclo.h"
#include "solver/CicloExacto.h"

namespace fs = std::filesystem;
using namespace turnex;

namespace {

struct TOpciones {
  fs::path rws;
  fs::path peer;  // empty: no peer
  int peerSegundos = 30;
  double calidadSegundos = 2;
  int limiteSegundos = 10;
  std::vector<int> tablas;  // empty: all four
  bool tabla(int i) const {
    return tablas.empty() || std::find(tablas.begin(), tablas.end(), i) != tablas.end();
  }
};

// instances.csv: the limit of consecutive days and the challenge folder of each workplace.
struct TFilaCsv {
  int maxWork = 0;
  std::string origen;  // e.g. 2019/rotating-workforce/Example1242.dzn
};
std::map<std::string, TFilaCsv> leerCsv(const fs::path& csv) {
  std::map<std::string, TFilaCsv> r;
  for (const auto& c : bench::filasCsv(csv))
    if (c.size() > 5) r[c[0]] = {std::stoi(c[3]), c[5]};
  return r;
}

std::vector<fs::path> ficheros(const fs::path& carpeta, const std::string& extension) {
  std::vector<fs::path> r;
  if (!fs::is_directory(carpeta)) return r;
  for (const auto& e : fs::directory_iterator(carpeta))
    if (e.path().extension() == extension) r.push_back(e.path());
  std::sort(r.begin(), r.end());
  return r;
}

// ---- an independent look at a cycle: every hard rule of the problem, counted from the days ----

// "ok", or what the cycle breaks.
std::string comprobarCiclo(const solver::TProblemaCiclo& p, const std::vector<int>& dias) {
  const int N = p.semanas, L = 7 * N, S = static_cast<int>(p.turnos.size());
  if (static_cast<int>(dias.size()) != L) return "length";
  std::string fallos;
  auto fallo = [&fallos](const std::string& f) { fallos += (fallos.empty() ? "" : ",") + f; };
  for (int d = 0; d < 7; ++d) {
    for (int k = 0; k < S; ++k) {
      int n = 0;
      for (int w = 0; w < N; ++w) n += dias[static_cast<std::size_t>(7 * w + d)] == k;
      if (n != p.turnos[static_cast<std::size_t>(k)].requeridos[static_cast<std::size_t>(d)]) {
        fallo("staff");
        d = 7;
        break;
      }
    }
  }
  if (p.maxDiasSeguidos > 0 && bench::rachaMaxima(dias) > p.maxDiasSeguidos) fallo("run");
  if (!solver::descansosCortos(p, dias).empty()) fallo("rest");
  std::vector<TLimitesBloqueTurno> limites;
  for (const solver::TTurnoCiclo& t : p.turnos) limites.push_back({t.minSeguidos, t.maxSeguidos});
  const TInfraccionesReglas x = infraccionesReglas(p.reglas, limites, dias);
  if (x.total() > 0) fallo("rules:" + std::to_string(x.total()));
  return fallos.empty() ? "ok" : fallos;
}

// ---- the wizard, headless, up to the exact cycle ----

struct TCorrida {
  std::string error;  // the wizard stopped before the exact cycle
  solver::TResultadoCiclo r;
  std::vector<int> dias;  // the cycle the calendars show
  solver::TProblemaCiclo problema;
  std::int64_t msClic = 0;  // wall time of the "Ciclo Exacto" click
  // The rules' own cycle ("Generar Turnos"), when asked and possible.
  bool conReglas = false;
  std::vector<int> diasReglas;
  bool reglasCompletas = false;
};

// `preparar` fills step one (import, options); then Avanzar twice, "Generar Descansos", with
// `reglas` "Generar Turnos", and "Ciclo Exacto".
TCorrida correr(const std::string& nombre, const std::function<void(TfrmPrincipal&)>& preparar,
                const TOpciones& o, std::int64_t calidadMs, bool reglas) {
  TCorrida c;
  const fs::path carpeta = fs::temp_directory_path() / ("turnex_bench_rws_" + nombre);
  fs::create_directories(carpeta);
  {
    TPlataformaSinVentana plataforma(carpeta.string());
    plataforma.fijarAhora({2025, 3, 7, 9, 0, 0});
    plataforma.relojMs = bench::ahoraMs;
    TfrmPrincipal f(plataforma);
    bench::hastaPaso1(f);
    preparar(f);
    f.form["txtAnio"].setValor(2025);
    f.limiteSegundosExacto = o.limiteSegundos;
    f.calidadMsExacto = calidadMs;
    if (!plataforma.mensajesMostrados.empty()) {
      c.error = plataforma.mensajesMostrados.back().texto;
    } else {
      f.btnAvanzarClick();
      f.btnAvanzarClick();
      if (f.etapa != etapas::kCiclo) {
        c.error = f.form["lblAlerta"].caption;
      } else {
        f.btnGenerarDescansosClick();
        if (reglas && f.form["btnGenerarTurnos"].enabled) {
          f.btnGenerarTurnosClick();
          c.conReglas = f.fase == fases::kTurnosAsignados;
          c.diasReglas = f.cicloDeCalendarios();
          c.reglasCompletas = coberturaCompleta(f.cobertura);
        }
        c.problema = f.problemaCiclo();
        const std::int64_t t0 = bench::ahoraMs();
        f.btnCicloExactoClick();
        c.msClic = bench::ahoraMs() - t0;
        c.r = f.resultadoExacto;
        if (c.r.estado == solver::TEstadoCiclo::Encontrado) c.dias = f.cicloDeCalendarios();
      }
    }
  }
  fs::remove_all(carpeta);
  return c;
}

std::string textoMs(const TCorrida& c) {
  if (!c.error.empty()) return "error";
  if (c.r.estado != solver::TEstadoCiclo::Encontrado) return solver::nombreEstado(c.r.estado);
  return std::to_string(c.r.ms);
}

// ---- the peer: the challenge's own model on MiniZinc ----

// "12.34" seconds, "timeout", "unsat" or "error" (the model does not compile, or no answer).
std::string correrPeer(const fs::path& modelo, const fs::path& datos, int limite) {
  if (modelo.empty()) return "no model";
  const std::string orden = "timeout " + std::to_string(limite) + " minizinc --solver gecode '" +
                            modelo.string() + "' '" + datos.string() + "' 2>&1";
  const bench::TSalidaOrden r = bench::ejecutarOrden(orden);
  if (r.estado == -1) return "error";
  if (WIFEXITED(r.estado) && WEXITSTATUS(r.estado) == 124) return "timeout";
  if (r.salida.find("=====UNSATISFIABLE=====") != std::string::npos) return "unsat";
  if (r.salida.find("----------") == std::string::npos) return "error";
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", r.segundos);
  return b;
}

// The model of the challenge folder an instance came from: the one .mzn file there.
fs::path modeloPeer(const fs::path& peer, const std::string& origen) {
  if (peer.empty() || origen.empty()) return {};
  const auto modelos = ficheros(peer / fs::path(origen).parent_path(), ".mzn");
  return modelos.empty() ? fs::path() : modelos.front();
}

// ---- 1. the instances with their own rules ----

// The best cycles known of some instances (full weekends, changes of shift), from an independent
// answer-set model optimising full weekends first, then changes of shift; `optimo` when that
// model proved both, `completosOptimos` when it proved the full weekends.
struct TMejorConocido {
  int completos = 0;
  int cambios = 0;
  bool optimo = false;
  bool completosOptimos = false;
};
const std::map<std::string, TMejorConocido>& mejoresConocidos() {
  static const std::map<std::string, TMejorConocido> m = {
      {"Example1242", {6, 16, false, true}},
      {"Example1337", {5, 16, false, false}},
      {"Example1479", {9, 19, false, false}},
      {"Example789", {22, 4, false, false}},
      {"rws-instance-e-80-s-1", {35, 0, true, true}},
      {"rws-instance-e-90-s-2", {54, 1, false, true}},
      {"rws-instance-e-100-s-2", {52, 14, false, true}},
  };
  return m;
}

// "6/16 ok": the best known and whether the cycle reaches it: its full weekends, and no more than
// two changes of shift above (none where the best known is proven).
std::string textoMejorConocido(const std::string& nombre, const std::vector<int>& dias) {
  const auto it = mejoresConocidos().find(nombre);
  if (it == mejoresConocidos().end()) return "-";
  const TMejorConocido& b = it->second;
  const std::string conocido = std::to_string(b.completos) + "/" + std::to_string(b.cambios);
  if (dias.empty()) return conocido + " -";
  const int completos = contarFinesSemanaCompletos(dias), cambios = contarCambiosTurno(dias);
  const bool alcanzado = completos > b.completos ||
                         (completos == b.completos && cambios <= b.cambios + (b.optimo ? 0 : 2));
  return conocido + (alcanzado ? " ok" : " short");
}

void instancias(const TOpciones& o, const std::map<std::string, TFilaCsv>& csv) {
  const bool conPeer = !o.peer.empty();
  std::printf("1. Instances with their own rules (quality time %.1f s, limit %d s%s)\n",
              o.calidadSegundos, o.limiteSegundos,
              conPeer ? (", peer timeout " + std::to_string(o.peerSegundos) + " s").c_str() : "");
  std::printf("%-24s %4s %2s | %9s %-6s | %9s %8s %6s %8s %-6s %-5s | %-12s", "instance", "N",
              "S", "first ms", "check", "best ms", "changes", "full", "proven", "check", "wall s",
              "known f/c");
  if (conPeer) std::printf(" | %-9s", "peer s");
  std::printf("\n");
  const auto instancias = ficheros(o.rws / "original", ".dzn");
  if (instancias.empty()) std::printf("no instances in %s\n", (o.rws / "original").c_str());
  for (const fs::path& dzn : instancias) {
    const std::string nombre = dzn.stem().string();
    // The instance read here on its own: the check does not trust the wizard's reading.
    solver::TProblemaCiclo p;
    try {
      p = bench::leerProblema(dzn);
    } catch (const std::exception& e) {
      std::printf("%-24s cannot be read: %s\n", nombre.c_str(), e.what());
      continue;
    }
    auto preparar = [&dzn](TfrmPrincipal& f) {
      f.importarInstanciaRws(dzn.string());
      // What --rws does: the instance's own rules say what the cycle keeps.
      f.form["chkGestionarDescansosFinSemana"].setChecked(false);
      f.form["chkRepartoHomogeneo"].setChecked(false);
    };
    const TCorrida primera = correr(nombre, preparar, o, 0, false);
    const TCorrida mejor = correr(nombre, preparar, o,
                                  static_cast<std::int64_t>(o.calidadSegundos * 1000 + 0.5), false);
    const bool hay = mejor.error.empty() && mejor.r.estado == solver::TEstadoCiclo::Encontrado;
    std::printf("%-24s %4d %2zu | %9s %-6s | %9s ", nombre.c_str(), p.semanas, p.turnos.size(),
                textoMs(primera).c_str(),
                primera.dias.empty() ? "-" : comprobarCiclo(p, primera.dias).c_str(),
                textoMs(mejor).c_str());
    if (hay) {
      std::printf("%8d %6d %8s %-6s %5.1f", contarCambiosTurno(mejor.dias),
                  contarFinesSemanaCompletos(mejor.dias), mejor.r.optimo ? "yes" : "no",
                  comprobarCiclo(p, mejor.dias).c_str(), static_cast<double>(mejor.msClic) / 1000);
    } else {
      std::printf("%8s %6s %8s %-6s %5s", "-", "-", "-", "-", "-");
    }
    std::printf(" | %-12s", textoMejorConocido(nombre, hay ? mejor.dias : std::vector<int>{}).c_str());
    if (conPeer) {
      const auto fila = csv.find(nombre);
      std::printf(" | %-9s",
                  correrPeer(modeloPeer(o.peer, fila == csv.end() ? "" : fila->second.origen), dzn,
                             o.peerSegundos)
                      .c_str());
    }
    std::printf("\n");
    if (!primera.error.empty()) std::printf("    wizard: %s\n", primera.error.c_str());
    std::fflush(stdout);
  }
  if (conPeer)
    std::printf(
        "peer: seconds of the challenge's model on Gecode, compiling included; \"timeout\" "
        "after %d s; \"error\": no answer (the model does not compile, or fails)\n",
        o.peerSegundos);
}

// ---- 2. the configuration files with the weekend option: rules against exact ----

void configuraciones(const TOpciones& o, const std::map<std::string, TFilaCsv>& csv) {
  std::printf(
      "\n2. Workplaces with the weekend option: the rules' cycle against the exact cycle\n");
  std::printf("%-24s %4s %2s %2s | %-13s %8s %6s | %-9s %7s %8s %6s %9s %6s %-6s\n", "workplace",
              "N", "S", "M", "rules", "changes", "full", "exact", "ms", "changes", "full",
              "weekends", "proven", "check");
  for (const fs::path& config : ficheros(o.rws / "configs", ".xml")) {
    const std::string nombre = config.stem().string();
    const auto fila = csv.find(nombre);
    const int maxWork = fila == csv.end() ? 0 : fila->second.maxWork;
    const TCorrida c = correr(
        nombre,
        [&](TfrmPrincipal& f) {
          f.importarFicheroConfiguracion(config.string());
          f.form["txtMaximoDiasTrabajados"].setValor(maxWork);
          f.form["chkGestionarDescansosFinSemana"].setChecked(true);
        },
        o, static_cast<std::int64_t>(o.calidadSegundos * 1000 + 0.5), true);
    std::printf("%-24s %4d %2zu %2d | ", nombre.c_str(), c.problema.semanas,
                c.problema.turnos.size(), maxWork);
    if (!c.error.empty()) {
      std::printf("wizard: %s\n", c.error.c_str());
      continue;
    }
    if (c.conReglas) {
      std::printf("%-13s %8d %6d | ", c.reglasCompletas ? "full staff" : "short staff",
                  contarCambiosTurno(c.diasReglas), contarFinesSemanaCompletos(c.diasReglas));
    } else {
      std::printf("%-13s %8s %6s | ", "runs>M", "-", "-");
    }
    if (c.r.estado == solver::TEstadoCiclo::Encontrado) {
      std::printf("%-9s %7lld %8d %6d %4d/%-4d %6s %-6s\n", "found", static_cast<long long>(c.r.ms),
                  contarCambiosTurno(c.dias), contarFinesSemanaCompletos(c.dias),
                  c.r.finesSemanaConservados, c.r.finesSemanaPedidos, c.r.optimo ? "yes" : "no",
                  comprobarCiclo(c.problema, c.dias).c_str());
    } else {
      std::printf("%-9s %7lld\n", solver::nombreEstado(c.r.estado), static_cast<long long>(c.r.ms));
    }
    std::fflush(stdout);
  }
}

// Processor time of this process so far, every thread: on a loaded machine the figure that
// still says how much work a search took.
std::int64_t cpuProcesoMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (static_cast<std::int64_t>(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000 +
         (static_cast<std::int64_t>(u.ru_utime.tv_usec) + u.ru_stime.tv_usec) / 1000;
}

// ---- 3. a hard workplace: 100 employees, 20 shifts ----

std::string configuracionCienVeinte() {
  struct Turno {
    const char* codigo;
    const char* entrada;
    const char* salida;
    int req[7];
  };
  static const Turno turnos[] = {
      {"S1", "06:00", "14:00", {3, 3, 3, 3, 3, 2, 2}},
      {"S2", "14:00", "22:00", {3, 4, 3, 4, 3, 3, 2}},
      {"S3", "22:00", "06:00", {3, 3, 4, 4, 4, 3, 2}},
      {"S4", "08:00", "15:00", {3, 4, 3, 4, 3, 3, 3}},
      {"S5", "09:00", "17:00", {4, 3, 3, 4, 3, 2, 2}},
      {"S6", "07:00", "19:00", {3, 4, 4, 3, 3, 2, 2}},
      {"S7", "19:00", "07:00", {3, 3, 4, 3, 3, 3, 2}},
      {"S8", "10:00", "14:00", {3, 3, 3, 3, 3, 2, 3}},
      {"S9", "00:00", "08:00", {4, 4, 4, 4, 4, 3, 3}},
      {"S10", "12:00", "20:00", {4, 4, 4, 4, 3, 3, 3}},
      {"S11", "06:00", "14:00", {3, 3, 3, 3, 4, 2, 2}},
      {"S12", "14:00", "22:00", {4, 4, 3, 3, 3, 2, 3}},
      {"S13", "22:00", "06:00", {4, 4, 3, 3, 3, 2, 2}},
      {"S14", "08:00", "15:00", {4, 4, 4, 3, 4, 2, 3}},
      {"S15", "09:00", "17:00", {3, 4, 4, 3, 3, 3, 3}},
      {"S16", "07:00", "19:00", {3, 3, 4, 4, 4, 3, 3}},
      {"S17", "19:00", "07:00", {3, 4, 3, 3, 4, 2, 3}},
      {"S18", "10:00", "14:00", {3, 4, 3, 3, 3, 2, 3}},
      {"S19", "00:00", "08:00", {3, 4, 3, 3, 3, 3, 3}},
      {"S20", "12:00", "20:00", {4, 4, 3, 3, 4, 3, 2}},
  };
  static const char* dias[] = {"monday", "tuesday",  "wednesday", "thursday",
                               "friday", "saturday", "sunday"};
  std::string x = "<turnex><settings employees=\"100\">";
  for (const Turno& t : turnos) {
    x += "<shift>";
    for (int d = 0; d < 7; ++d)
      x += std::string("<") + dias[d] + ">" + std::to_string(t.req[d]) + "</" + dias[d] + ">";
    x += std::string("<description>") + t.codigo + "</description><color>clAqua</color><code>" +
         t.codigo + "</code><in1>" + t.entrada + "</in1><out1>" + t.salida +
         "</out1><in2></in2><out2></out2></shift>";
  }
  return x + "</settings></turnex>";
}

// The wizard up to the first cycle on a workplace file of tables 3 and 4: limit 6, the weekend
// option and the minimum rest as given.
TCorrida correrTaller(const std::string& nombre, const fs::path& xml, int horas, bool finesSemana,
                      const TOpciones& o) {
  return correr(
      nombre,
      [&](TfrmPrincipal& f) {
        f.importarFicheroConfiguracion(xml.string());
        f.form["txtMaximoDiasTrabajados"].setValor(6);
        f.form["chkGestionarDescansosFinSemana"].setChecked(finesSemana);
        f.form["txtDescansoMinimoHoras"].setValor(horas);
      },
      o, 0, false);
}

void cienVeinte(const TOpciones& o) {
  std::printf("\n3. 100 employees, 20 shifts, limit 6: the first cycle, weekend option off and on\n");
  std::printf("%-16s %-8s | %-9s %9s %-6s %7s %13s %9s %-9s %s\n", "minimum rest", "weekends",
              "exact", "ms", "check", "wall s", "processor ms", "conflicts", "kept", "given up");
  const fs::path xml = fs::temp_directory_path() / "turnex_bench_rws_100x20.xml";
  std::ofstream(xml) << configuracionCienVeinte();
  for (bool finesSemana : {false, true}) {
    for (int horas : {11, 12}) {
      const std::int64_t c0 = cpuProcesoMs();
      const TCorrida c = correrTaller("100x20", xml, horas, finesSemana, o);
      std::printf("%-16s %-8s | ", (std::to_string(horas) + " h").c_str(),
                  finesSemana ? "on" : "off");
      if (!c.error.empty()) {
        std::printf("wizard: %s\n", c.error.c_str());
        continue;
      }
      std::string relajado;
      for (const std::string& x : c.r.relajado) relajado += (relajado.empty() ? "" : ",") + x;
      std::printf("%-9s %9lld %-6s %7.1f %13lld %9lld %-9s %s\n", solver::nombreEstado(c.r.estado),
                  static_cast<long long>(c.r.ms),
                  c.dias.empty() ? "-" : comprobarCiclo(c.problema, c.dias).c_str(),
                  static_cast<double>(c.msClic) / 1000,
                  static_cast<long long>(cpuProcesoMs() - c0), static_cast<long long>(c.r.nodos),
                  (std::to_string(c.r.finesSemanaConservados) + "/" +
                   std::to_string(c.r.finesSemanaPedidos))
                      .c_str(),
                  relajado.empty() ? "-" : relajado.c_str());
      std::fflush(stdout);
    }
  }
  fs::remove(xml);
}

// ---- 4. the scale curve: seeded workplaces of N = 10..100 employees ----

// A workplace of n employees and S shifts at about 75 % of staffing: each weekday needs about three
// quarters of the employees (a little fewer at the weekend), spread at random over the shifts
// (each at least one), whose times come from a list of day, evening, night and long shifts.
std::string configuracionSembrada(int n, int S, unsigned semilla) {
  static const char* bandas[][2] = {{"06:00", "14:00"}, {"14:00", "22:00"}, {"22:00", "06:00"},
                                    {"08:00", "15:00"}, {"09:00", "17:00"}, {"07:00", "19:00"},
                                    {"19:00", "07:00"}, {"10:00", "14:00"}, {"00:00", "08:00"},
                                    {"12:00", "20:00"}};
  static const char* dias[] = {"monday", "tuesday",  "wednesday", "thursday",
                               "friday", "saturday", "sunday"};
  std::mt19937 azar(semilla * 1000003u + static_cast<unsigned>(n * 31 + S));
  std::vector<std::array<int, 7>> req(static_cast<std::size_t>(S));
  for (int d = 0; d < 7; ++d) {
    const double parte = d < 5 ? 0.75 : 0.65;
    const int total = std::max(S, static_cast<int>(n * parte + 0.5));
    for (int k = 0; k < S; ++k) req[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)] = 1;
    for (int i = S; i < total; ++i)
      ++req[azar() % static_cast<unsigned>(S)][static_cast<std::size_t>(d)];
  }
  std::string x = "<turnex><settings employees=\"" + std::to_string(n) + "\">";
  for (int k = 0; k < S; ++k) {
    x += "<shift>";
    for (int d = 0; d < 7; ++d)
      x += std::string("<") + dias[d] + ">" +
           std::to_string(req[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)]) + "</" +
           dias[d] + ">";
    const auto& b = bandas[k % 10];
    x += "<description>S" + std::to_string(k + 1) + "</description><color>clAqua</color><code>S" +
         std::to_string(k + 1) + "</code><in1>" + b[0] + "</in1><out1>" + b[1] +
         "</out1><in2></in2><out2></out2></shift>";
  }
  return x + "</settings></turnex>";
}

void curva(const TOpciones& o) {
  constexpr int kSemillas = 3;
  std::printf(
      "\n4. Seeded workplaces, N employees and min(20, N/5) shifts at about 75 %% of staffing, "
      "limit 6, weekend option off (\"+w\": on):\n   the first cycle over %d seeds (solver ms; "
      "processor ms of the whole click, both threads; min / median / max; with the weekend "
      "option, rest weekends kept / asked)\n",
      kSemillas);
  std::printf("%4s %3s %5s | %-22s | %-22s | %s\n", "N", "S", "rest", "solver ms", "processor ms",
              "outcomes");
  const fs::path xml = fs::temp_directory_path() / "turnex_bench_rws_curva.xml";
  for (int n = 10; n <= 100; n += 10) {
    const int S = std::min(20, std::max(2, n / 5));
    for (const auto& [horas, finesSemana] : {std::pair{11, false}, {12, false}, {11, true}}) {
      std::vector<std::int64_t> ms, cpu;
      std::string salidas;
      for (unsigned semilla = 1; semilla <= kSemillas; ++semilla) {
        std::ofstream(xml) << configuracionSembrada(n, S, semilla);
        const std::int64_t c0 = cpuProcesoMs();
        const TCorrida c = correrTaller("curva", xml, horas, finesSemana, o);
        cpu.push_back(cpuProcesoMs() - c0);
        ms.push_back(c.r.ms);
        std::string salida = !c.error.empty() ? "error"
                             : c.r.estado != solver::TEstadoCiclo::Encontrado
                                 ? solver::nombreEstado(c.r.estado)
                                 : comprobarCiclo(c.problema, c.dias);
        if (finesSemana && c.r.estado == solver::TEstadoCiclo::Encontrado)
          salida += " " + std::to_string(c.r.finesSemanaConservados) + "/" +
                    std::to_string(c.r.finesSemanaPedidos);
        salidas += (salidas.empty() ? "" : ",") + salida;
      }
      auto tres = [](std::vector<std::int64_t> v) {
        std::sort(v.begin(), v.end());
        return std::to_string(v.front()) + " / " + std::to_string(v[v.size() / 2]) + " / " +
               std::to_string(v.back());
      };
      std::printf("%4d %3d %5s | %-22s | %-22s | %s\n", n, S,
                  (std::to_string(horas) + (finesSemana ? "h+w" : "h")).c_str(), tres(ms).c_str(),
                  tres(cpu).c_str(), salidas.c_str());
      std::fflush(stdout);
    }
  }
  fs::remove(xml);
}

}  // namespace

int main(int argc, char** argv) {
  TOpciones o;
  o.rws = fs::path(TURNEX_SOURCE_DIR) / ".." / "shared" / "benchmarks" / "rws";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool valor = i + 1 < argc;
    if (a == "--peer" && valor) {
      o.peer = argv[++i];
    } else if (a == "--peer-timeout" && valor) {
      o.peerSegundos = std::stoi(argv[++i]);
    } else if (a == "--quality-time" && valor) {
      o.calidadSegundos = std::stod(argv[++i]);
    } else if (a == "--time-limit" && valor) {
      o.limiteSegundos = std::stoi(argv[++i]);
    } else if (a == "--table" && valor) {
      o.tablas.push_back(std::stoi(argv[++i]));
    } else if (!a.empty() && a[0] != '-') {
      o.rws = a;
    } else {
      std::fprintf(stderr,
                   "usage: bench_rws [RWS_FOLDER] [--peer MZN_CHALLENGE] [--peer-timeout S] "
                   "[--quality-time S] [--time-limit S] [--table 1-4]...\n");
      return 1;
    }
  }
  if (!o.peer.empty() && std::system("command -v minizinc >/dev/null 2>&1") != 0) {
    std::printf("MiniZinc is not installed: no peer figures\n");
    o.peer.clear();
  } else if (!o.peer.empty() && !fs::is_directory(o.peer)) {
    std::printf("no folder %s: no peer figures\n", o.peer.c_str());
    o.peer.clear();
  }
  const auto csv = leerCsv(o.rws / "instances.csv");
  if (o.tabla(1)) instancias(o, csv);
  if (o.tabla(2)) configuraciones(o, csv);
  if (o.tabla(3)) cienVeinte(o);
  if (o.tabla(4)) curva(o);
  return 0;
}
