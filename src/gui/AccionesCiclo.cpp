#include "gui/AccionesCiclo.h"

#include <QComboBox>
#include <QProgressBar>
#include <algorithm>

#include "gui/Conversion.h"
#include "gui/VentanaPrincipal.h"

namespace turnex {

void crearAccionesCiclo(VentanaPrincipal& v) {
  TfrmPrincipal& f = v.frm();
  QWidget* main = v.panel("pnlMain");

  // Candidates in the cycle panel's header row, between the links (and the list of employees)
  // and the paging buttons.
  auto* lista = new QComboBox(main);
  lista->setObjectName("lstSecuencias");
  lista->setGeometry(492, 99, 288, 22);
  v.enlazar(lista, "lstSecuencias");
  QObject::connect(lista, QOverload<int>::of(&QComboBox::activated), &v, [&v, &f](int i) {
    if (i == f.form["lstSecuencias"].itemIndex) return;
    v.ejecutar([&f, i] {
      f.form["lstSecuencias"].itemIndex = i;
      f.lstSecuenciasClick();
    });
  });

  // The generation buttons sit in the navigation bar, left of Retroceder.
  v.boton("btnGenerarDescansos", &v, QRect(262, 576, 160, 34),
          [&f] { f.btnGenerarDescansosClick(); });
  v.boton("btnGenerarTurnos", &v, QRect(430, 576, 160, 34), [&f] { f.btnGenerarTurnosClick(); });
  // The exact solver beside the rules' buttons; Escape cancels its search.
  v.boton("btnCicloExacto", &v, QRect(134, 576, 120, 34), [&f] { f.btnCicloExactoClick(); });

  v.casilla("chkExigirDiasDescansoDespues", &v, QRect(600, 548, 260, 22));

  auto* barra = new QProgressBar(&v);
  barra->setObjectName("pgbProgreso");
  barra->setGeometry(262, 613, 642, 4);
  barra->setTextVisible(false);
  v.enlazar(barra, "pgbProgreso");

  v.agregarRefresco([&v, lista, &f] { seguirListaCabecera(v, lista, f.form["lstSecuencias"]); });
}

void seguirListaCabecera(VentanaPrincipal& v, QComboBox* lista, const TControl& c) {
  ponerItems(lista, c.items);
  if (lista->currentIndex() != c.itemIndex) lista->setCurrentIndex(c.itemIndex);
  // The row's top follows the paging buttons; maximised they sit at the very top of the main
  // panel, and the list stays inside it.
  const int top = std::max(0, v.frm().form["btnArriba"].top - 3);
  if (lista->y() != top) lista->move(lista->x(), top);
}

}  // namespace turnex
