#include "gui/VentanaPrincipal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSizeGrip>
#include <algorithm>
#include <cmath>

#include "gui/AreaAlerta.h"
#include "gui/Conversion.h"
#include "gui/Paneles.h"
#include "guide/Tino.h"

namespace turnex {

namespace {
const QColor kAzulCabecera(13, 82, 180);
const QColor kFondo(244, 246, 249);
// The designed size, which is also the smallest; widgets below kPie and right of kDerecha were
// placed for it against the window's foot and right edge.
constexpr int kAnchoDisenado = 920, kAltoDisenado = 620;
constexpr int kPie = 500, kDerecha = 590, kAltoCabecera = 44;
// The progress display: its three steps 300 pixels apart share the window's width less 20.
constexpr int kPasoProgreso = 300, kMargenProgreso = 20;

}  // namespace

VentanaPrincipal::VentanaPrincipal(TfrmPrincipal& frm, PlataformaQt& plataforma)
    : frm_(frm), plataforma_(plataforma) {
  setObjectName("frmPrincipal");
  setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
  setWindowTitle(QStringLiteral("Plantora™ - Turnex"));
  setMinimumSize(kAnchoDisenado, kAltoDisenado);
  resize(frm_.form["frmPrincipal"].width, frm_.form["frmPrincipal"].height);
  plataforma_.setVentana(this);
  plataforma_.alProcesarMensajes = [this] { refrescar(); };
  timer1_.setSingleShot(true);
  connect(&timer1_, &QTimer::timeout, this, [this] { ejecutar([this] { frm_.Timer1Timer(); }); });
  qApp->installEventFilter(this);
  construir();
}

QLabel* VentanaPrincipal::etiqueta(const std::string& control, QWidget* padre, const QRect& geo,
                                   bool ajuste) {
  auto* l = new QLabel(padre);
  l->setObjectName(qs(control));
  l->setGeometry(geo);
  l->setWordWrap(ajuste);
  enlazar(l, control);
  return l;
}

QLabel* VentanaPrincipal::enlace(const std::string& control, QWidget* padre, const QRect& geo,
                                 std::function<void()> alPulsar) {
  auto* l = etiqueta(control, padre, geo);
  l->setCursor(Qt::PointingHandCursor);
  l->setStyleSheet(
      "QLabel { color: #0D52B4; font-weight: bold; } QLabel:hover { text-decoration: underline; }");
  enlacesClic[control] = std::move(alPulsar);
  return l;
}

QAbstractButton* VentanaPrincipal::casilla(const std::string& control, QWidget* padre,
                                           const QRect& geo, bool opcion) {
  QAbstractButton* b = opcion ? static_cast<QAbstractButton*>(new QRadioButton(padre))
                              : static_cast<QAbstractButton*>(new QCheckBox(padre));
  b->setObjectName(qs(control));
  b->setGeometry(geo);
  if (opcion) static_cast<QRadioButton*>(b)->setAutoExclusive(false);
  enlazar(b, control);
  connect(b, &QAbstractButton::clicked, this, [this, control](bool marcado) {
    ejecutar([this, control, marcado] { frm_.form[control].setChecked(marcado); });
  });
  return b;
}

QPushButton* VentanaPrincipal::boton(const std::string& control, QWidget* padre, const QRect& geo,
                                     std::function<void()> alPulsar) {
  auto* b = new QPushButton(padre);
  b->setObjectName(qs(control));
  b->setGeometry(geo);
  enlazar(b, control);
  connect(b, &QPushButton::clicked, this, [this, alPulsar] { ejecutar(alPulsar); });
  return b;
}

void VentanaPrincipal::construir() {
  setStyleSheet(
      "QWidget#frmPrincipal { background: #F4F6F9; }"
      "QPushButton { background: #FFFFFF; border: 1px solid #9AA8BC; border-radius: 4px;"
      "  padding: 4px 14px; color: #1B2A41; }"
      "QPushButton:hover:enabled { background: #E8F0FB; border-color: #0D52B4; }"
      "QPushButton:disabled { color: #A0A7B2; border-color: #D0D5DC; background: #F7F8FA; }"
      "QPushButton:focus { border: 2px solid #0D52B4; }"
      "QProgressBar { border: none; background: #D5DAE1; border-radius: 3px; }"
      "QProgressBar::chunk { background: #0D52B4; border-radius: 3px; }");

  // Header band: the title, the close mark, and the label that moves the window.
  cabecera_ = new QLabel(this);
  cabecera_->setObjectName("lblCabecera");
  cabecera_->setGeometry(8, 5, 830, 34);
  cabecera_->setCursor(Qt::ArrowCursor);
  enlaces_.emplace_back(cabecera_, "lblCabecera");
  auto* titulo = etiqueta("lblTituloFormulario", cabecera_, QRect(8, 0, 700, 34));
  titulo->setAttribute(Qt::WA_TransparentForMouseEvents);
  titulo->setStyleSheet("font-size: 12pt; font-weight: bold;");
  auto* cerrar = new QPushButton(QStringLiteral("×"), this);
  cerrar->setObjectName("Image1");
  cerrar->setGeometry(878, 8, 32, 28);
  cerrar->setFocusPolicy(Qt::NoFocus);
  cerrar->setCursor(Qt::PointingHandCursor);
  cerrar->setStyleSheet(
      "QPushButton { background: transparent; color: white; border: none; font-size: 18pt;"
      "  padding: 0px; }"
      "QPushButton:hover { background: #C0392B; }");
  connect(cerrar, &QPushButton::clicked, this,
          [this] { ejecutar([this] { frm_.Image1Click(); }); });
  // The window has no frame of its own: the header offers maximising, the corner a size grip.
  auto* maximizar = new QPushButton(QStringLiteral("□"), this);
  maximizar->setObjectName("btnMaximizarVentana");
  maximizar->setGeometry(842, 8, 32, 28);
  maximizar->setFocusPolicy(Qt::NoFocus);
  maximizar->setCursor(Qt::PointingHandCursor);
  maximizar->setStyleSheet(
      "QPushButton { background: transparent; color: white; border: none; font-size: 15pt;"
      "  padding: 0px; }"
      "QPushButton:hover { background: #2F6FD0; }");
  connect(maximizar, &QPushButton::clicked, this, [this] { alternarMaximizada(); });
  maximizar_ = maximizar;

  // Three-step progress display.
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    int x = 24 + i * 300;
    auto* disco = etiqueta("lblPaso" + n + "A", this, QRect(x, 50, 30, 30));
    disco->setAlignment(Qt::AlignCenter);
    etiqueta("lblPaso" + n + "B", this, QRect(x + 40, 55, 240, 20))
        ->setStyleSheet("font-size: 10pt; font-weight: bold;");
    auto* barra = new QProgressBar(this);
    barra->setObjectName(qs("progress" + n));
    barra->setGeometry(x, 86, 280, 6);
    barra->setTextVisible(false);
    enlazar(barra, "progress" + n);
    pasos_.push_back({disco, i, false});
    pasos_.push_back({findChild<QWidget*>(qs("lblPaso" + n + "B")), i, false});
    pasos_.push_back({barra, i, true});
  }
  etiqueta("lblPaso", this, QRect(24, 96, 600, 17))
      ->setStyleSheet("font-weight: bold; color: #0D52B4;");
  for (int i = 1; i <= 3; ++i) {
    etiqueta("lblDescripcion" + std::to_string(i), this, QRect(24, 113, 872, 30), true)
        ->setStyleSheet("color: #3C4A5E;");
  }
  for (auto& [w, nombre] : enlaces_) banda_.insert(w);  // everything so far but the header
  banda_.erase(cabecera_);
  banda_.erase(findChild<QWidget*>("lblTituloFormulario"));

  // Main panel with the stage panels at the same spot.
  // The main panel spans the body under the header; the progress display sits in its top band
  // and the stage panels below it, where a maximised cycle panel may cover both.
  const TControl& main = frm_.form["pnlMain"];
  auto* pnlMain = new QWidget(this);
  pnlMain->setObjectName("pnlMain");
  pnlMain->setGeometry(main.left, main.top, main.width, main.height);
  paneles_["pnlMain"] = pnlMain;
  for (const TControl* panel : frm_.form.hijos("pnlMain")) {
    if (panel->tipo != TTipoControl::Panel) continue;
    const TControl& c = *panel;
    auto* w = new QWidget(pnlMain);
    w->setObjectName(qs(c.nombre));
    w->setGeometry(c.left, c.top, c.width, c.height);
    paneles_[c.nombre] = w;
    enlazar(w, c.nombre);
  }

  // Start and compatibility panels.
  QWidget* inicio = paneles_["pnlInicio"];
  etiqueta("lblBienvenida", inicio, QRect(40, 40, 800, 40))
      ->setStyleSheet("font-size: 18pt; font-weight: bold; color: #0D52B4;");
  etiqueta("lblPresentacion", inicio, QRect(40, 96, 760, 110), true)
      ->setStyleSheet("font-size: 10pt; color: #1B2A41;");
  enlace("LinkLabel1", inicio, QRect(40, 230, 600, 22), [this] {
    frm_.LinkLabel1Click();
    frm_.LinkLabel1MouseUp();
  });

  QWidget* check = paneles_["pnlCheckExcel"];
  etiqueta("lblTituloCheckExcel", check, QRect(40, 40, 800, 36))
      ->setStyleSheet("font-size: 16pt; font-weight: bold; color: #0D52B4;");
  enlace("lblCheckExcel", check, QRect(40, 100, 400, 22), [] {});
  etiqueta("lblResultadoCheckExcel", check, QRect(40, 140, 800, 60), true);

  // Stage panels with their own views.
  crearPaneles(*this);

  // Alert line and navigation.
  auto* alerta = new AreaAlerta(this, QRect(16, 506, 570, 64));
  enlazar(alerta->etiqueta(), "lblAlerta");
  // The F1 hint keeps to the corner left of the generation buttons (which start at x 262) and
  // above the site link, so that it never lies over either.
  auto* ayuda = etiqueta("lblAyudaF1", this, QRect(16, 578, 238, 24), true);
  ayuda->setStyleSheet("color: #6B7789;");
  ayuda->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  const TControl& sitio = frm_.form["lblURL"];
  enlace("lblURL", this, QRect(sitio.left, sitio.top, sitio.width, sitio.height),
         [this] { frm_.lblURLClick(); });
  struct {
    const char* nombre;
    int x;
    void (TfrmPrincipal::*handler)();
  } botones[] = {{"btnRetroceder", 600, &TfrmPrincipal::btnRetrocederClick},
                 {"btnContinuar", 760, &TfrmPrincipal::btnContinuarClick},
                 {"btnAvanzar", 760, &TfrmPrincipal::btnAvanzarClick},
                 {"btnExportar", 760, nullptr}};
  for (auto& b : botones) {
    auto* w = new QPushButton(this);
    w->setObjectName(b.nombre);
    w->setGeometry(b.x, 576, 144, 34);
    enlazar(w, b.nombre);
    auto handler = b.handler;
    std::string nombre = b.nombre;
    connect(w, &QPushButton::clicked, this, [this, handler, nombre] {
      if (handler) {
        ejecutar([this, handler] { (frm_.*handler)(); });
      } else if (auto it = botonesExtra.find(nombre); it != botonesExtra.end()) {
        ejecutar(it->second);
      }
    });
  }
  // Last of the refreshes: the alert takes its room once every other control is in place.
  agregarRefresco([alerta] { alerta->ajustar(); });

  // Everything placed so far on the window itself keeps its place against the edges it was
  // designed against; the main panel follows the model instead.
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow() || w == pnlMain) continue;
    anclados_.emplace_back(w, w->geometry());
  }
  estirados_ = {cabecera_, findChild<QWidget*>("pgbProgreso"), findChild<QWidget*>("areaAlerta")};
  for (int i = 1; i <= 3; ++i) {
    estirados_.insert(findChild<QWidget*>(qs("lblDescripcion" + std::to_string(i))));
  }
  auto* agarre = new QSizeGrip(this);
  agarre->setObjectName("agarreVentana");
  agarre->resize(16, 16);
  agarre_ = agarre;
  colocarAnclados();
}

void VentanaPrincipal::colocarAnclados() {
  const int dx = width() - kAnchoDisenado, dy = height() - kAltoDisenado;
  // The three steps share the band's width as they share the designed one, 300 pixels apart.
  const double paso =
      kPasoProgreso * double(width() - kMargenProgreso) / (kAnchoDisenado - kMargenProgreso);
  for (auto& [w, base] : anclados_) {
    QRect r = base;
    const auto enPaso = std::find_if(pasos_.begin(), pasos_.end(),
                                     [w = w](const PasoProgreso& p) { return p.widget == w; });
    if (enPaso != pasos_.end()) {
      const double izquierda = base.left() + enPaso->indice * (paso - kPasoProgreso);
      const double ancho = base.width() + (enPaso->esBarra ? paso - kPasoProgreso : 0.0);
      r.moveLeft(static_cast<int>(std::lround(izquierda)));
      r.setRight(static_cast<int>(std::lround(izquierda + ancho)) - 1);
    } else if (estirados_.count(w)) {
      r.setWidth(base.width() + dx);
    } else if (base.left() >= kDerecha && (base.top() >= kPie || base.top() < kAltoCabecera)) {
      r.translate(dx, 0);
    }
    if (base.top() >= kPie) r.translate(0, dy);
    // The alert area sets its own height upwards from its bottom edge.
    if (w->objectName() == QLatin1String("areaAlerta")) r.setTop(r.bottom() + 1 - w->height());
    if (w->geometry() != r) w->setGeometry(r);
  }
  if (agarre_) agarre_->move(width() - agarre_->width(), height() - agarre_->height());
  if (maximizar_) maximizar_->setText(maximizada_ ? QStringLiteral("❐") : QStringLiteral("□"));
}

void VentanaPrincipal::alternarMaximizada() {
  TControl& v = frm_.form["frmPrincipal"];
  if (!maximizada_) {
    geometriaNormal_ = geometry();
    QRect pantalla = screen() ? screen()->availableGeometry() : geometry();
    pantalla.setSize(pantalla.size().expandedTo(minimumSize()));
    maximizada_ = true;
    // The header drag keeps the window where the model says; the model follows.
    v.left = pantalla.left(), v.top = pantalla.top();
    setGeometry(pantalla);
  } else {
    maximizada_ = false;
    v.left = geometriaNormal_.left(), v.top = geometriaNormal_.top();
    setGeometry(geometriaNormal_);
  }
  if (agarre_) agarre_->setVisible(!maximizada_);
  colocarAnclados();
}

void VentanaPrincipal::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  colocarAnclados();
  const TControl& v = frm_.form["frmPrincipal"];
  if (v.width != width() || v.height != height()) {
    ejecutar([this] { frm_.FormResize(width(), height()); });
  }
}

void VentanaPrincipal::enlazar(QWidget* widget, const std::string& control) {
  enlaces_.emplace_back(widget, control);
}

void VentanaPrincipal::agregarRefresco(std::function<void()> refresco) {
  refrescos_.push_back(std::move(refresco));
}

QWidget* VentanaPrincipal::panel(const std::string& nombre) const {
  auto it = paneles_.find(nombre);
  return it == paneles_.end() ? nullptr : it->second;
}

void VentanaPrincipal::ejecutar(const std::function<void()>& handler) {
  handler();
  if (!frm_.ventanaCerrada) refrescar();
}

void VentanaPrincipal::refrescarControl(QWidget* w, const TControl& c) {
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (c.nombre == "lblCabecera") return;
    if (l->text() != qs(c.caption)) l->setText(qs(c.caption));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colorQt(c.fontColor));
    l->setPalette(pal);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (b->text() != qs(c.caption)) b->setText(qs(c.caption));
    if (b->isCheckable()) b->setChecked(c.checked);
  } else if (auto* p = qobject_cast<QProgressBar*>(w)) {
    p->setMaximum(c.maximo > 0 ? c.maximo : 100);
    p->setValue(c.valor);
  }
  if (w->toolTip() != qs(c.hint)) w->setToolTip(qs(c.hint));
  w->setEnabled(c.enabled);
  // A widget placed outside its model panel (by the navigation bar, say) still hides with it.
  bool visible = c.visible;
  for (const TControl* p = frm_.form.buscar(c.padre); visible && p && p->nombre != "pnlMain";
       p = frm_.form.buscar(p->padre)) {
    visible = p->visible;
  }
  // A maximised cycle panel covers the progress band.
  if (banda_.count(w) && cicloMaximizado()) visible = false;
  if (w->isVisibleTo(w->parentWidget()) != visible) w->setVisible(visible);
}

bool VentanaPrincipal::cicloMaximizado() const {
  return frm_.form["pnlPaso3"].visible && frm_.calendarioAnual().maximizado();
}
void VentanaPrincipal::refrescar() {
  setUpdatesEnabled(false);
  // The main panel and the stage panels take the size the wizard gives them for the window's.
  for (auto& [nombre, w] : paneles_) {
    const TControl& c = frm_.form[nombre];
    const QRect r(c.left, c.top, c.width, c.height);
    if (c.width > 0 && c.height > 0 && w->geometry() != r) w->setGeometry(r);
  }
  for (auto& [w, nombre] : enlaces_) {
    if (const TControl* c = frm_.form.buscar(nombre)) refrescarControl(w, *c);
  }
  // Progress discs: the current step in white on blue, the others in silver.
  for (int i = 1; i <= 3; ++i) {
    std::string n = std::to_string(i);
    auto* disco = findChild<QLabel*>(qs("lblPaso" + n + "A"));
    bool actual = frm_.form["lblPaso" + n + "A"].fontColor == colores::clWhite;
    bool hecho = frm_.form["progress" + n].valor >= 100;
    const QString estiloDisco = QString(
                                    "border-radius: 15px; font-weight: bold; font-size: 11pt;"
                                    "background: %1; color: %2;")
                                    .arg(actual  ? "#0D52B4"
                                         : hecho ? "#7FA3D8"
                                                 : "#D5DAE1",
                                         actual || hecho ? "white" : "#8A94A3");
    if (disco->styleSheet() != estiloDisco) disco->setStyleSheet(estiloDisco);
    auto* nombre = findChild<QLabel*>(qs("lblPaso" + n + "B"));
    const QString estiloNombre = QString("font-size: 10pt; font-weight: bold; color: %1;")
                                     .arg(actual  ? "#0D52B4"
                                          : hecho ? "#3C4A5E"
                                                  : "#A0A7B2");
    if (nombre->styleSheet() != estiloNombre) nombre->setStyleSheet(estiloNombre);
  }
  for (auto& r : refrescos_) r();

  const TControl& v = frm_.form["frmPrincipal"];
  if (!maximizada_ && (v.left != 0 || v.top != 0)) {
    if (pos() != QPoint(v.left, v.top)) move(v.left, v.top);
  }
  const TControl& t = frm_.form["Timer1"];
  if (t.enabled && !timer1_.isActive()) timer1_.start(t.valor);
  if (!t.enabled && timer1_.isActive()) timer1_.stop();
  if (frm_.form.foco != foco_) {
    foco_ = frm_.form.foco;
    if (auto* w = findChild<QWidget*>(qs(foco_))) w->setFocus();
  }
  setUpdatesEnabled(true);
}

void VentanaPrincipal::closeEvent(QCloseEvent* e) {
  if (frm_.ventanaCerrada) {
    e->accept();
    // The guide is a window of its own: left on screen, it would outlive the program's end. Its
    // tour ends here, so that no later milestone brings it back.
    if (frm_.frmTino) frm_.frmTino->detenertino();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isWindow()) w->hide();
    }
    emit cerrada();
    return;
  }
  // A close from the desktop is the same request as the window's close mark.
  e->ignore();
  ejecutar([this] { frm_.Image1Click(); });
}

bool VentanaPrincipal::eventFilter(QObject* obj, QEvent* e) {
  // The guide is a window of this one: F1 there asks for the help as well.
  const auto deLaGuia = [this](QObject* o) {
    const QWidget* w = static_cast<QWidget*>(o)->window();
    return w != this && w->parentWidget() && w->parentWidget()->window() == this;
  };
  if (e->type() == QEvent::KeyRelease && obj->isWidgetType() &&
      (static_cast<QWidget*>(obj)->window() == this ||
       (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 && deLaGuia(obj)))) {
    // The window sees keys before its controls; an event that travels up the parents is taken once.
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->timestamp() == ultimaTecla_ && k->timestamp() != 0) return false;
    ultimaTecla_ = k->timestamp();
    if (!k->isAutoRepeat() && (k->key() == Qt::Key_F1 || k->key() == Qt::Key_Escape)) {
      TTecla t = k->key() == Qt::Key_F1 ? TTecla::F1 : TTecla::Escape;
      ejecutar([this, t] { frm_.FormKeyUp(t); });
    }
    return false;
  }
  if (obj == cabecera_) {
    if (e->type() == QEvent::MouseButtonDblClick) {
      alternarMaximizada();
      return true;
    }
    if (maximizada_) return false;  // a window that fills the screen stays where it is
    if (e->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::LeftButton) {
        QPoint p = m->position().toPoint();
        frm_.lblCabeceraMouseDown(p.x(), p.y());
        cabecera_->setCursor(Qt::SizeAllCursor);
      }
    } else if (e->type() == QEvent::MouseButtonRelease) {
      frm_.lblCabeceraMouseUp();
      cabecera_->setCursor(Qt::ArrowCursor);
      refrescar();
    }
    return false;
  }
  if (e->type() == QEvent::MouseButtonRelease && obj->isWidgetType()) {
    auto it = enlacesClic.find(obj->objectName().toStdString());
    if (it != enlacesClic.end() && static_cast<QWidget*>(obj)->isEnabled()) ejecutar(it->second);
  }
  return false;
}

void VentanaPrincipal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kFondo);
  p.fillRect(QRect(0, 0, width(), 44), kAzulCabecera);
  p.setPen(QColor(13, 82, 180));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

int ejecutarHastaCerrar(VentanaPrincipal& ventana) {
  // Not left to "the last window closed": a window that another one keeps alive (the guide, a
  // dialog) would keep the process running with nothing on screen.
  QObject::connect(
      &ventana, &VentanaPrincipal::cerrada, qApp, [] { QCoreApplication::exit(0); },
      Qt::QueuedConnection);
  return QApplication::exec();
}

}  // namespace turnex
