// Turnex: the window. Creates the wizard, applies the command line and runs the event loop.
#include <sys/resource.h>

#include <QApplication>
#include <QFont>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

#include "app/Principal.h"
#include "gui/PlataformaQt.h"
#include "gui/VentanaPrincipal.h"
#include "gui/VentanaTino.h"

namespace {

int ejecutar(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Plantora™ - Turnex"));
  QFont fuente(QStringLiteral("DejaVu Sans"));
  fuente.setPointSize(9);
  QApplication::setFont(fuente);

  // A higher priority where the system allows it; silently skipped otherwise.
  setpriority(PRIO_PROCESS, 0, -5);

  turnex::PlataformaQt plataforma(
      turnex::carpetaTrabajoPorDefecto(QCoreApplication::applicationDirPath().toStdString()));
  turnex::TfrmPrincipal frm(plataforma);
  turnex::VentanaPrincipal ventana(frm, plataforma);
  // The guide comes after the main window and before the wizard's creation, which applies the
  // locale's language to every window it knows; its narration comes from the read-only data folder.
  turnex::TGuia guia(
      frm, ventana, plataforma,
      turnex::carpetaDatos(QCoreApplication::applicationDirPath().toStdString()) + "/audio");
  // The program itself asks the maker's server for the version; nothing else does.
  frm.comprobarVersion = true;
  frm.FormCreate();

  std::vector<std::string> argumentos;
  for (int i = 1; i < argc; ++i) argumentos.emplace_back(argv[i]);
  frm.aplicarLineaComandos(argumentos);

  ventana.refrescar();
  ventana.show();
  frm.FormShow();
  ventana.refrescar();
  return turnex::ejecutarHastaCerrar(ventana);
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before any window exists, so it also works without a display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("turnex %s\n", turnex::kVersion);
      return 0;
    }
  }
  // The last resort: an error nothing else caught ends the program with a clear message and exit
  // status 1 rather than an abort.
  try {
    return ejecutar(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "turnex: unexpected error: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "turnex: unexpected error\n";
  }
  return 1;
}
