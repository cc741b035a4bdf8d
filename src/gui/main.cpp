// Turnex: the window. Creates the wizard, applies the command line and runs the event loop.
#include <sys/resource.h>

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QFont>

#include "app/Principal.h"
#include "gui/PlataformaQt.h"
#include "gui/VentanaPrincipal.h"

int main(int argc, char** argv) {
  // Answered before any window exists, so it also works without a display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("turnex %s\n", turnex::kVersion);
      return 0;
    }
  }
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
  frm.FormCreate();

  std::vector<std::string> argumentos;
  for (int i = 1; i < argc; ++i) argumentos.emplace_back(argv[i]);
  frm.aplicarLineaComandos(argumentos);

  ventana.refrescar();
  ventana.show();
  frm.FormShow();
  ventana.refrescar();
  return app.exec();
}
