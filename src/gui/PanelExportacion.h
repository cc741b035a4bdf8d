// The compatibility panel (the test that unlocks step 1) and the export panel ("Exportar" with its
// progress, the check mark and where the workbook went).
#pragma once

namespace turnex {
class VentanaPrincipal;
void crearPanelExportacion(VentanaPrincipal& ventana);
}  // namespace turnex
