// The program as main() starts it, for the window tests: the wizard created, the window shown,
// the first paint done; files the wizard opens are recorded, never handed to the desktop.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "app/Principal.h"
#include "gui/PlataformaQt.h"
#include "gui/VentanaPrincipal.h"

namespace turnex {

template <class P = PlataformaQt>
struct TProgramaCon {
  P plataforma;
  TfrmPrincipal frm;
  VentanaPrincipal ventana;
  std::vector<std::string> abiertos;

  // `alCrear` runs before the wizard's creation, where main() starts the guide.
  explicit TProgramaCon(const QString& carpeta, const std::function<void()>& alCrear = {})
      : plataforma(carpeta.toStdString()), frm(plataforma), ventana(frm, plataforma) {
    plataforma.alAbrir = [this](const std::string& d) {
      abiertos.push_back(d);
      return true;
    };
    if (alCrear) alCrear();
    frm.FormCreate();
    ventana.refrescar();
    ventana.show();
    frm.FormShow();
    ventana.refrescar();
  }

  // "Continuar"; on the compatibility panel the test must succeed first, as for a user.
  void continuar() {
    auto* boton = ventana.findChild<QPushButton*>("btnContinuar");
    if (!boton->isEnabled()) {
      QTest::mouseClick(ventana.findChild<QLabel*>("lblCheckExcel"), Qt::LeftButton);
    }
    QTest::mouseClick(boton, Qt::LeftButton);
  }
  // From the start panel through the compatibility panel to step 1.
  void hastaPaso1() {
    continuar();
    continuar();
  }
  // Step 1 with the bundled 24-hour plant (three 8-hour shifts) imported for `anio`.
  void hastaPaso1ConMuestra24h(int anio) {
    hastaPaso1();
    ventana.ejecutar([this, anio] {
      frm.importarFicheroConfiguracion(TURNEX_SOURCE_DIR "/data/samples/planta_24h.xml");
      frm.form["txtAnio"].setValor(anio);
    });
  }
  // From the start to the cycle stage of the 24-hour sample for `anio`, rests generated.
  void hastaDescansosMuestra24h(int anio) {
    hastaPaso1ConMuestra24h(anio);
    auto* avanzar = ventana.findChild<QPushButton*>("btnAvanzar");
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QTest::mouseClick(ventana.findChild<QPushButton*>("btnGenerarDescansos"), Qt::LeftButton);
  }
};

using TPrograma = TProgramaCon<>;

// The window's platform with the translation files of the source tree, for tests that switch
// the language.
class PlataformaConDatos : public PlataformaQt {
 public:
  using PlataformaQt::PlataformaQt;
  std::string carpetaRecursos() override { return TURNEX_SOURCE_DIR "/data"; }
};

// Pictures for a look by eye: set TURNEX_CAPTURAS to a folder.
inline void capturar(QWidget& w, const QString& nombre) {
  const QByteArray destino = qgetenv("TURNEX_CAPTURAS");
  if (!destino.isEmpty()) w.grab().save(QString::fromUtf8(destino) + "/" + nombre + ".png");
}

// A named widget of the window; a missing one ends the test run.
template <class T>
T* hijo(QWidget& w, const char* nombre) {
  T* h = w.findChild<T*>(nombre);
  if (!h) qFatal("missing widget %s", nombre);
  return h;
}

}  // namespace turnex
