// What the batch tool's walk through the stages and its report share.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/Lote.h"

namespace turnex {

class TfrmPrincipal;

// The stages in the order the wizard reaches them.
inline constexpr TEtapaLote kEtapas[] = {TEtapaLote::Requerimientos, TEtapaLote::DescansosSemanales,
                                         TEtapaLote::Ciclo,          TEtapaLote::Descansos,
                                         TEtapaLote::Turnos,         TEtapaLote::Exportacion};

// The visible alert without the notice of an unusable log that may stand below it: the batch
// tool says that notice once, on its own.
std::string textoAlerta(TfrmPrincipal& f);
bool alertaRoja(TfrmPrincipal& f);

// The human-readable summary printed without --json.
void escribirResumen(TfrmPrincipal& f, const nlohmann::json& informe, bool alguna,
                     TEtapaLote alcanzada, std::ostream& out);

}  // namespace turnex
