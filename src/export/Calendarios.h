// Each employee's year as an iCalendar file (RFC 5545), written with libical, so that a phone or a
// calendar program shows the employee their own roster: every day of the calculation year is one
// event per band of its shift, at the shift's local times in the workplace's time zone; a shift
// without hours and (when asked) a rest day are all-day events. The year is walked exactly as the
// workbook walks it, so the two never disagree.
//
// A calendar is published again whenever the roster changes: each event's UID names the
// workplace, the employee, the date and the band, and its SEQUENCE grows with every export, so a
// program that honours UIDs replaces each day of an earlier import instead of adding to it.
#pragma once

#include <string>
#include <vector>

#include "base/Controles.h"
#include "base/Plataforma.h"

namespace turnex {

// One band of a shift in minutes after midnight; an end at or before the start ends the next day.
struct TBandaCalendario {
  int inicio = 0, fin = 0;
};

// What a calendar needs of a shift (sequence item k is shift k).
struct TTurnoCalendario {
  std::string codigo, nombre;
  std::vector<TBandaCalendario> bandas;
  // The workbook counts no hours for it (both times equal, or none): its days are all-day events,
  // never a 24-hour block the paper roster does not know.
  bool sinHoras = false;
};

// The shifts of the shift table (row k + 1 is shift k); a band whose times do not read as times
// of day is left out, and a shift whose hours the table counts as none is `sinHoras`.
std::vector<TTurnoCalendario> turnosCalendario(const TRejilla& turnos);

struct TDatosCalendarios {
  int anio = 0;
  int numEmpleados = 0;
  // The day sequence of the cycle, 7·N items from its first Monday: "D" or a shift index.
  std::vector<std::string> secuencia;
  std::vector<TTurnoCalendario> turnos;
  // "Equipo/Empleado": the name of employee e is this text followed by e.
  std::string nombreEmpleado;
  // An IANA zone name; one libical cannot describe falls back to Europe/Madrid.
  std::string zonaHoraria;
  // The export's time on this machine's clock: the DTSTAMP of every event, and the SEQUENCE
  // (seconds since 2020 in UTC, so it grows with each export without anything kept between runs).
  TFechaHora marca;
  // The workplace: its key goes into every UID (the same for every export of that workplace,
  // different from another's), its name into the calendar's name.
  std::string claveCentro = "turnex";
  std::string nombreCentro;
  // Rest days as all-day events titled `textoDescanso`, so that a re-issued roster also replaces
  // a day that became a rest.
  bool descansos = true;
  std::string textoDescanso = "Descanso";
};

struct TResultadoCalendarios {
  std::string zonaHoraria;            // the zone the files were written in
  std::vector<std::string> ficheros;  // full paths, employee 1 first
  int eventos = 0;
};

// The zone the program runs in: $TZ, /etc/timezone, or the zone /etc/localtime points to; empty
// when none of them names one.
std::string zonaHorariaSistema();

// "Equipo-Empleado_01.ics": the employee's name with characters a file name cannot hold replaced,
// the number with at least two digits (three for a hundred employees), so the files sort in
// order.
std::string nombreFicheroCalendario(const std::string& nombreEmpleado, int empleado,
                                    int numEmpleados);

// The calendars' folder beside a workbook: its name without the extension + the edition's suffix
// ("_calendarios", "_calendars").
std::string carpetaCalendariosDeLibro(const std::string& rutaLibro, const std::string& sufijo);

// The key of a workplace for the UIDs, from its name (a configuration file's name without folder
// and extension): lower-case ASCII letters and digits of the name, then a 32-bit hash of the whole
// name in hexadecimal, so names that differ only in accents or signs still differ.
std::string claveCentroDeNombre(const std::string& nombre);

// SEQUENCE of an export made at `marca` on this machine's clock.
long secuenciaDeExportacion(const TFechaHora& marca);

// The iCalendar text of one employee (1..N).
std::string textoCalendario(const TDatosCalendarios& datos, int empleado);

// Writes one file per employee into a new folder published whole as `carpeta` once every file is
// complete (its parent is created when missing). A folder of an earlier export there (calendar
// files only) is replaced whole; one holding other files is refused. Throws std::runtime_error
// with the reason.
TResultadoCalendarios escribirCalendarios(const TDatosCalendarios& datos,
                                          const std::string& carpeta);

}  // namespace turnex
