// Rotating-workforce instances of the MiniZinc Challenge: the 2018/2019 format (nb_workers,
// temp_req, block limits, shifts with start and length, forbidden sequences) and the 2022 format
// (employees and a requirements table, with that set's fixed rules). Read into the shifts, the
// employees and the cycle rules the wizard and the exact solver use.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/ReglasCiclo.h"
#include "solver/CicloExacto.h"

namespace turnex::solver {

struct TTurnoInstancia {
  std::string nombre;
  int inicio = 0;                   // minutes from midnight
  int duracion = 0;                 // minutes
  std::array<int, 7> requeridos{};  // Monday..Sunday
  TLimitesBloqueTurno limites;
};

struct TInstanciaRws {
  int empleados = 0;
  int maxDiasSeguidos = 0;  // the most consecutive working days
  std::vector<TTurnoInstancia> turnos;
  // The instance's own rules; its successions are all it says about rest between shifts, so the
  // minimum rest is 0.
  TReglasCiclo reglas;
};

// Largest instance file read: the challenge's files take a few hundred bytes.
inline constexpr std::size_t kTamMaximoInstancia = 1024u * 1024u;

// Reads the text of an instance file: UTF-8 (a byte-order mark allowed), at most
// kTamMaximoInstancia bytes, comments "%" and "/* */". A text that is neither format, or with a
// value out of its range, or a name with a character no text may hold, throws
// std::runtime_error whose what() says what is wrong, in the program's language. What it returns
// keeps the bounds: 1 to 1000 employees, 1 to 20 shifts, every demand at most the employees and
// every name a text the program may hold.
TInstanciaRws leerInstanciaRws(const std::string& texto);

// The cycle problem of an instance, as the wizard builds it from the same shifts and rules.
TProblemaCiclo problemaDeInstancia(const TInstanciaRws& instancia);

}  // namespace turnex::solver
