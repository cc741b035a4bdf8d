// Translation files: an XML document whose elements name windows and controls and whose
// attributes name their properties, plus a `Variables` section that replaces catalogue texts.
// Applying a file changes the form model and the catalogue; it never reports anything, and a
// file that cannot be read or parsed changes nothing at all.
//
//   <turnex>
//     <frmPrincipal Caption="...">
//       <btnAvanzar Caption="Next" Hint="..."/>
//       <lstOpciones><Items><Item Index="0" Value="..."/></Items></lstOpciones>
//       <Variables><Item Name="s0018" Value="Next"/></Variables>
//     </frmPrincipal>
//   </turnex>
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Controles.h"
#include "i18n/Mensajes.h"

namespace turnex {

// A top-level window that translation files address by its name.
struct TVentanaTraducible {
  std::string nombre;               // "frmPrincipal", "frmTino"
  TFormulario* form = nullptr;      // its named controls; the window itself is the control
                                    // of the window's name, when the form has one
  TVariables* variables = nullptr;  // the catalogue's name list, when the window owns it
  std::string* titulo = nullptr;    // the window's caption when it is not a control of its form
};

// What an application changed, for the completeness checks of the translation files.
struct TInformeTraduccion {
  // "control.Propiedad" with the names as the model spells them ("btnAvanzar.Caption").
  std::set<std::string> propiedades;
  // Catalogue keys as the catalogue spells them.
  std::set<std::string> claves;
};

// Applies a translation document. The first window is the main one: its element is looked for in
// the whole document (its name up to a first "_"), besides the root's children that name any of
// the windows. Returns false, with nothing changed, when the text is not one well-formed document.
bool aplicarTraduccion(std::string_view xml, const std::vector<TVentanaTraducible>& ventanas,
                       TInformeTraduccion* informe = nullptr);
// The same from a file; false when it cannot be read or parsed.
bool aplicarFicheroTraduccion(const std::string& ruta,
                              const std::vector<TVentanaTraducible>& ventanas,
                              TInformeTraduccion* informe = nullptr);

// A translation document with the current texts of the window's controls (captions, hints, list
// items) and of every catalogue entry: the template a translator starts from. Controls without a
// letter in their texts are left out, and so are the names given in `omitir`.
std::string escribirTraduccion(const TFormulario& form, const std::string& ventana,
                               const TCatalogo& catalogo, const std::set<std::string>& omitir = {});

// "\n" written as the two characters backslash and n becomes CR LF.
std::string expandirSaltos(std::string_view valor);
// The reverse, for writing: CR LF (or a lone LF) becomes backslash-n.
std::string escaparSaltos(std::string_view texto);

}  // namespace turnex
