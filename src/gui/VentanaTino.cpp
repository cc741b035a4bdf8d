#include "gui/VentanaTino.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "app/Principal.h"
#include "gui/Conversion.h"

namespace turnex {

namespace {

const QColor kAzulMarca(13, 82, 180);
const QColor kMarco(120, 140, 170);

QFont fuenteGuia(bool negrita) {
  // "Trebuchet MS" is not shipped here; the program's sans-serif family stands in for it.
  QFont f = QGuiApplication::font();
  f.setPixelSize(13);
  f.setBold(negrita);
  return f;
}

constexpr int kMargenTexto = 12;

}  // namespace

QString textoParaAncho(const QString& texto, const QFont& fuente, int ancho) {
  // The scripts break their lines for the face they were written with ("Trebuchet MS"). In a
  // wider face a broken line no longer fits and wraps again by itself, leaving a word alone on
  // a line. Then the breaks inside a paragraph go, and the text wraps at this width; empty
  // lines (paragraphs, the space above a text) stay.
  const QStringList lineas = texto.split(QLatin1Char('\n'));
  const QFontMetrics fm(fuente);
  bool cabe = true;
  for (const QString& l : lineas) cabe &= fm.horizontalAdvance(l) <= ancho;
  if (cabe) return texto;
  QString r;
  for (int i = 0; i < lineas.size(); ++i) {
    const bool unir = i > 0 && !lineas[i - 1].trimmed().isEmpty() && !lineas[i].trimmed().isEmpty();
    if (i > 0) r += unir ? QStringLiteral(" ") : QStringLiteral("\n");
    r += unir ? lineas[i].trimmed() : lineas[i];
  }
  return r;
}

namespace {

// The text area reaches the window's right edge; its lines keep clear of the close button.
class TextoGuia : public QTextEdit {
 public:
  explicit TextoGuia(QWidget* padre) : QTextEdit(padre) {
    setViewportMargins(0, 0, kMargenTexto, 0);
  }
};

void aplicarGeometria(QWidget* w, const TControl& c) {
  w->setGeometry(c.left, c.top, c.width, c.height);
}

}  // namespace

// ---- pictures -------------------------------------------------------------------------------

void PersonajeTino::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn on a 90 x 104 canvas and scaled to the widget.
  const double e = std::min(width() / 90.0, height() / 104.0);
  p.translate((width() - 90 * e) / 2, (height() - 104 * e) / 2);
  p.scale(e, e);
  const QColor piel(255, 214, 170), contorno(90, 60, 40), camisa(46, 125, 220);

  // Body and the waving arm.
  p.setPen(QPen(contorno, 1.5));
  p.setBrush(camisa);
  p.drawRoundedRect(QRectF(22, 70, 46, 34), 14, 14);
  QPainterPath brazo;
  brazo.moveTo(62, 80);
  brazo.cubicTo(72, 78, 80, 74, 83, 66);
  p.setPen(QPen(camisa.darker(115), 8, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(brazo);
  p.setPen(QPen(contorno, 1.5));
  p.setBrush(piel);
  p.drawEllipse(QPointF(84, 63), 5.5, 5.5);
  // White collar.
  p.setBrush(Qt::white);
  QPolygonF cuello;
  cuello << QPointF(36, 71) << QPointF(45, 80) << QPointF(54, 71);
  p.drawPolygon(cuello);

  // Head.
  p.setBrush(piel);
  p.drawEllipse(QRectF(15, 18, 60, 56));
  // Ears.
  p.drawEllipse(QRectF(10, 42, 9, 13));
  p.drawEllipse(QRectF(71, 42, 9, 13));

  // Cap in the program's blue, with its peak.
  p.setBrush(kAzulMarca);
  QPainterPath gorra;
  gorra.moveTo(15, 38);
  gorra.cubicTo(14, 6, 76, 6, 75, 38);
  gorra.closeSubpath();
  p.drawPath(gorra);
  p.drawRoundedRect(QRectF(40, 32, 42, 7), 3, 3);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(45, 12), 3, 3);

  // Eyes with a shine, eyebrows, cheeks and a smile.
  p.setPen(QPen(contorno, 1.2));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(29, 42, 12, 14));
  p.drawEllipse(QRectF(49, 42, 12, 14));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(50, 40, 35));
  p.drawEllipse(QRectF(33, 46, 7, 8));
  p.drawEllipse(QRectF(53, 46, 7, 8));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(35, 47, 2.5, 2.5));
  p.drawEllipse(QRectF(55, 47, 2.5, 2.5));
  p.setBrush(QColor(255, 150, 150, 150));
  p.drawEllipse(QRectF(22, 56, 10, 6));
  p.drawEllipse(QRectF(58, 56, 10, 6));
  p.setPen(QPen(contorno, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(29, 38, 12, 6), 30 * 16, 120 * 16);
  p.drawArc(QRectF(49, 38, 12, 6), 30 * 16, 120 * 16);
  QPainterPath boca;
  boca.moveTo(35, 61);
  boca.quadTo(45, 71, 55, 61);
  p.setPen(QPen(contorno, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(QColor(200, 70, 70));
  p.drawPath(boca);
}

void IconoAudio::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double e = std::min(width(), height()) / 22.0;
  p.scale(e, e);
  const QColor color = activado_ ? kAzulMarca : QColor(130, 130, 130);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  QPolygonF altavoz;
  altavoz << QPointF(2, 8) << QPointF(6, 8) << QPointF(11, 3) << QPointF(11, 19) << QPointF(6, 14)
          << QPointF(2, 14);
  p.drawPolygon(altavoz);
  if (activado_) {
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(9, 7, 6, 8), -60 * 16, 120 * 16);
    p.drawArc(QRectF(9, 4, 10, 14), -60 * 16, 120 * 16);
  } else {
    p.setPen(QPen(QColor(200, 40, 40), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 8), QPointF(20, 14));
    p.drawLine(QPointF(20, 8), QPointF(14, 14));
  }
}

// ---- the window -----------------------------------------------------------------------------

VentanaTino::VentanaTino(TfrmTino& tino, QWidget* principal)
    : QWidget(principal, Qt::Tool | Qt::FramelessWindowHint), tino_(tino) {
  setObjectName(QStringLiteral("frmTino"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);

  imgTino_ = new PersonajeTino(this);
  imgTino_->setObjectName(QStringLiteral("imgTino"));

  txtTexto_ = new TextoGuia(this);
  txtTexto_->setObjectName(QStringLiteral("txtTexto"));
  txtTexto_->setReadOnly(true);
  txtTexto_->setFrameShape(QFrame::NoFrame);
  txtTexto_->setFont(fuenteGuia(false));
  txtTexto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtTexto_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  txtTexto_->setFocusPolicy(Qt::NoFocus);
  txtTexto_->viewport()->setCursor(Qt::ArrowCursor);

  for (int i = 0; i < 2; ++i) {
    opciones_[i] = new QLabel(this);
    opciones_[i]->setObjectName(QStringLiteral("lblOpcion%1").arg(i + 1));
    opciones_[i]->setCursor(Qt::PointingHandCursor);
    opciones_[i]->installEventFilter(this);
  }
  audioOFF_ = new IconoAudio(false, this);
  audioOFF_->setObjectName(QStringLiteral("imgAudioOFF"));
  audioON_ = new IconoAudio(true, this);
  audioON_->setObjectName(QStringLiteral("imgAudioON"));
  for (QWidget* a : {static_cast<QWidget*>(audioON_), static_cast<QWidget*>(audioOFF_)}) {
    a->setCursor(Qt::PointingHandCursor);
    a->installEventFilter(this);
  }

  cerrar_ = new QToolButton(this);
  cerrar_->setObjectName(QStringLiteral("JvXPToolButton1"));
  cerrar_->setText(QStringLiteral("✕"));
  cerrar_->setAutoRaise(true);
  cerrar_->setCursor(Qt::PointingHandCursor);
  cerrar_->setStyleSheet(QStringLiteral(
      "QToolButton { border: none; color: #7a8aa8; font-size: 12px; }"
      "QToolButton:hover { color: white; background: #c0392b; border-radius: 3px; }"));
  connect(cerrar_, &QToolButton::clicked, this, [this] { tino_.JvXPToolButton1Click(); });

  if (QScreen* pantalla = principal ? principal->screen() : QGuiApplication::primaryScreen()) {
    const QRect r = pantalla->availableGeometry();
    tino_.anchoPantalla = r.width();
    tino_.altoPantalla = r.height();
  }
  tino_.alCambiar = [this] { refrescar(); };
  refrescar();
}

VentanaTino::~VentanaTino() {
  tino_.alCambiar = nullptr;
}

void VentanaTino::refrescar() {
  // Showing the window may start a narration, which may change the model again.
  if (refrescando_) return;
  refrescando_ = true;
  setWindowTitle(QString::fromStdString(tino_.caption));
  const Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint |
                                (tino_.siempreEncima ? Qt::WindowStaysOnTopHint : Qt::Widget);
  if (windowFlags() != flags) setWindowFlags(flags);  // hides the window; shown again below

  QPoint origen;
  if (QScreen* pantalla = screen()) origen = pantalla->availableGeometry().topLeft();
  setGeometry(origen.x() + tino_.left, origen.y() + tino_.top, tino_.width, tino_.height);

  aplicarGeometria(imgTino_, tino_.form["imgTino"]);
  const TControl& texto = tino_.form["txtTexto"];
  aplicarGeometria(txtTexto_, texto);
  const QString escrito = QString::fromStdString(texto.texto);
  // The longest steps hold more than the wide band shows in the designed size: a smaller size
  // first, the scroll bar only as the last resort.
  for (int px = 13; px >= 10; --px) {
    QFont f = fuenteGuia(false);
    f.setPixelSize(px);
    const QString nuevo = textoParaAncho(escrito, f, texto.width - kMargenTexto);
    if (txtTexto_->toPlainText() != nuevo) {
      txtTexto_->setPlainText(nuevo);
      QTextCursor c(txtTexto_->document());
      c.select(QTextCursor::Document);
      QTextBlockFormat centrado;
      centrado.setAlignment(Qt::AlignHCenter);
      c.mergeBlockFormat(centrado);
    }
    txtTexto_->document()->setDefaultFont(f);
    // The viewport's size from the model: it is resized only when the window next lays out.
    txtTexto_->document()->setTextWidth(texto.width - kMargenTexto);
    if (txtTexto_->document()->size().height() <= texto.height) break;
  }

  for (int i = 0; i < 2; ++i) {
    const TControl& c = tino_.form[i == 0 ? "lblOpcion1" : "lblOpcion2"];
    QLabel* l = opciones_[i];
    QPalette pl = l->palette();
    pl.setColor(QPalette::WindowText, colorQt(c.fontColor));
    l->setPalette(pl);
    l->setText(QString::fromStdString(c.caption));
    l->setToolTip(QString());  // the hint holds the action, not a text for the user
    l->setVisible(c.visible);
  }
  colocarOpciones();

  aplicarGeometria(audioON_, tino_.form["imgAudioON"]);
  aplicarGeometria(audioOFF_, tino_.form["imgAudioOFF"]);
  const bool onDelante = tino_.form["imgAudioON"].ordenZ > tino_.form["imgAudioOFF"].ordenZ;
  // Only the picture in front shows: the other would peek through its transparent parts.
  audioON_->setVisible(onDelante);
  audioOFF_->setVisible(!onDelante);
  audioON_->setToolTip(QString());
  const TControl& cerrar = tino_.form["JvXPToolButton1"];
  cerrar_->setGeometry(cerrar.left, cerrar.top, cerrar.width, cerrar.height);
  cerrar_->raise();

  if (tino_.visible != isVisible()) setVisible(tino_.visible);
  if (tino_.visible) raise();
  update();
  refrescando_ = false;
}

void VentanaTino::colocarOpciones() {
  const TControl& c1 = tino_.form["lblOpcion1"];
  const TControl& c2 = tino_.form["lblOpcion2"];
  // The designed places suit the narrow face the window was drawn with; with a wider face the two
  // links may meet. Then they are centred together under the text, in a smaller size if need be,
  // clear of the audio switch.
  const int limite = tino_.form["imgAudioON"].left - 6;
  for (int px = 13; px >= 10; --px) {
    for (int i = 0; i < 2; ++i) {
      const TControl& c = i == 0 ? c1 : c2;
      QFont f = fuenteGuia(c.negrita);
      f.setPixelSize(px);
      f.setUnderline(c.subrayado);
      opciones_[i]->setFont(f);
      opciones_[i]->adjustSize();
    }
    const int w1 = opciones_[0]->width(), w2 = opciones_[1]->width();
    if (!c1.visible || !c2.visible) {
      opciones_[0]->move(c1.left, c1.top);
      opciones_[1]->move(c2.left, c2.top);
      if ((c1.visible ? c1.left + w1 : c2.left + w2) <= limite || px == 10) return;
      continue;
    }
    if (c1.left + w1 + 12 <= c2.left && c2.left + w2 <= limite) {
      opciones_[0]->move(c1.left, c1.top);
      opciones_[1]->move(c2.left, c2.top);
      return;
    }
    const int hueco = 24, total = w1 + hueco + w2, desde = 10;
    if (total <= limite - desde || px == 10) {
      const int x = desde + std::max(0, (limite - desde - total) / 2);
      opciones_[0]->move(x, c1.top);
      opciones_[1]->move(x + w1 + hueco, c2.top);
      return;
    }
  }
}

bool VentanaTino::eventFilter(QObject* obj, QEvent* e) {
  const std::string nombre = obj->objectName().toStdString();
  const bool opcion = obj == opciones_[0] || obj == opciones_[1];
  if (opcion && e->type() == QEvent::Enter) {
    tino_.lblOpcionMouseEnter(nombre);
  } else if (opcion && e->type() == QEvent::Leave) {
    tino_.lblOpcionMouseLeave(nombre);
  } else if (e->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (obj == opciones_[0]) {
      tino_.lblOpcion1Click();
      return true;
    }
    if (obj == opciones_[1]) {
      tino_.lblOpcion2Click();
      return true;
    }
    if (obj == audioON_ || obj == audioOFF_) {
      tino_.imgAudioONClick();
      return true;
    }
  }
  return QWidget::eventFilter(obj, e);
}

void VentanaTino::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  QPainter p(this);
  p.setPen(QPen(kMarco, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, width() - 2, height() - 2));
}

// ---- the guide beside the wizard ------------------------------------------------------------

TGuia::TGuia(TfrmPrincipal& frm, QWidget& principal, Plataforma& plataforma,
             const std::string& carpetaAudio)
    : frm_(frm), fabrica_(&principal), tino_(plataforma, &fabrica_) {
  tino_.carpetaAudio = carpetaAudio;
  ventana_ = std::make_unique<VentanaTino>(tino_, &principal);
  frm_.frmTino = &tino_;
}

TGuia::~TGuia() {
  frm_.frmTino = nullptr;
  ventana_.reset();
  tino_.FormDestroy();
}

}  // namespace turnex
