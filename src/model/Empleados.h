// Employee names. Employees are numbered 0..N-1 in creation order and named by one character each:
// employee i is the character of code 65 + i ("A", "B", ...). With up to 100 employees the codes
// run past 'Z' and past ASCII (up to 164); a code above 127 is read as a Windows-1252 character and
// stored as its UTF-8 encoding (0x80 is "€", 0xA4 is "¤"). The five codes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters U+0081.. of the same
// value, as the Windows conversion does. Names are compared exactly (case-sensitive): "a" (employee
// 32) and "A" (employee 0) are different employees.
//
// The day maps are indexed by employee number; the functions here translate a name into that number
// and back, so the public operations can still take the name.
#pragma once

#include <string>
#include <string_view>

namespace turnex {

// Most employees the program handles (the limit of the number-of-employees field).
constexpr int kMaxEmpleados = 100;
// Most employees that have a name: codes 65..255.
constexpr int kMaxNombresEmpleado = 191;

// Name of employee i (0-based), in UTF-8; empty when i is outside 0..kMaxNombresEmpleado-1.
std::string nombreEmpleado(int indice);

// Number of the employee with that name; -1 when the text is not an employee name.
int indiceEmpleado(std::string_view nombre);

}  // namespace turnex
