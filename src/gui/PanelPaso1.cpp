#include "gui/PanelPaso1.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTimeEdit>

#include "base/ColorTexto.h"
#include "gui/Conversion.h"
#include "gui/VentanaPrincipal.h"
#include "requirements/Conversiones.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

const char* const kEstiloTabla =
    "QTableView { background: #FFFFFF; gridline-color: #DDE2E9; border: 1px solid #B0BAC9; }"
    "QHeaderView::section { background: #E8EDF4; color: #1B2A41; border: none;"
    "  border-right: 1px solid #D0D7E2; border-bottom: 1px solid #D0D7E2; padding: 2px; }";

// The time editor of the shift table. A time cell may be empty (the second band is optional, and
// an empty first band is for the step-one checks to report), so the editor is a text field that
// can be left blank rather than a time spin box that always holds some time. (An input mask would
// do as well, but the table refuses to leave a masked field that is not full, trapping the user.)
std::string textoDeHora(const QString& escrito);

// A time cell's text that is neither empty nor a time of day; the step-one checks refuse it.
bool horaNoValida(const std::string& texto) {
  return !horaLegible(texto);
}

// Light red behind a time that is not one, in the editor as it is typed and in the cell after.
const QColor kFondoHoraNoValida(255, 205, 205);

class EditorHora : public QLineEdit {
 public:
  explicit EditorHora(QWidget* padre) : QLineEdit(padre) {
    setMaxLength(5);
    setPlaceholderText(QStringLiteral("hh:mm"));
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { marcar(t); });
  }

  // Whether what is typed so far would be refused at "Avanzar".
  bool noValida() const { return noValida_; }

 private:
  void marcar(const QString& escrito) {
    const bool mal = horaNoValida(textoDeHora(escrito));
    if (mal == noValida_) return;
    noValida_ = mal;
    // A style sheet rather than the palette: the window's style sheet would override that.
    setStyleSheet(
        mal ? QStringLiteral("QLineEdit { background: %1; }").arg(kFondoHoraNoValida.name())
            : QString());
    setToolTip(mal ? qs(msg("s0373")) : QString());
  }

  bool noValida_ = false;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Delete takes the whole time away: a time is one value, not four digits to pick at.
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
      clear();
      e->accept();
      return;
    }
    QLineEdit::keyPressEvent(e);
  }
};

// The text a time editor leaves in its cell: empty when nothing is typed, "hh:mm" for a time of
// day (typed with or without the colon: "1630", "8:00"), and anything else as typed, for the
// step-one checks to refuse with the row named.
std::string textoDeHora(const QString& escrito) {
  std::string t = escrito.trimmed().toStdString();
  if (horaVacia(t)) return {};
  if (t.size() >= 3 && t.size() <= 4 && t.find_first_not_of("0123456789") == std::string::npos) {
    t.insert(t.size() - 2, ":");
  }
  if (auto m = minutosDeHora(t)) {
    // By hand rather than through QTime, which has no "24:00" (midnight at the end of the day).
    return QStringLiteral("%1:%2")
        .arg(*m / 60, 2, 10, QLatin1Char('0'))
        .arg(*m % 60, 2, 10, QLatin1Char('0'))
        .toStdString();
  }
  return t;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ModeloRejilla

ModeloRejilla::ModeloRejilla(TfrmPrincipal& frm, std::string rejilla, TEjecutar ejecutar,
                             QObject* padre)
    : QAbstractTableModel(padre),
      frm_(frm),
      nombre_(std::move(rejilla)),
      ejecutar_(std::move(ejecutar)) {
  filas_ = rowCount();
  columnas_ = columnCount();
}

TRejilla& ModeloRejilla::rejilla() const {
  return frm_.form.rejilla(nombre_);
}

int ModeloRejilla::rowCount(const QModelIndex&) const {
  return std::max(0, rejilla().numFilas() - rejilla().filasFijas);
}

int ModeloRejilla::columnCount(const QModelIndex&) const {
  return rejilla().numColumnas();
}

QVariant ModeloRejilla::data(const QModelIndex& i, int rol) const {
  if (!i.isValid()) return {};
  const TRejilla& g = rejilla();
  const int col = i.column(), fila = i.row() + g.filasFijas;
  if (fila >= g.numFilas() || col >= g.numColumnas()) return {};
  const TCelda& celda = g.celda(col, fila);
  if (g.columna(col).casilla) {
    if (rol == Qt::CheckStateRole) return celda.marcada ? Qt::Checked : Qt::Unchecked;
    if (rol == Qt::DisplayRole || rol == Qt::EditRole) return {};
  }
  switch (rol) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return qs(celda.texto);
    case Qt::BackgroundRole:
      if (nombre_ == "grdTurnosDiarios" && col >= coltur::kEntrada1 && col <= coltur::kSalida2 &&
          horaNoValida(celda.texto)) {
        return kFondoHoraNoValida;
      }
      return colorQt(col < g.columnasFijas ? rgb(0xE8, 0xED, 0xF4) : celda.color);
    case Qt::ForegroundRole: {
      TColor c =
          g.columna(col).fontColor != colores::clBlack ? g.columna(col).fontColor : celda.fontColor;
      // A name on its shift colour reads in black or white, whichever suits that colour.
      if (c == colores::clBlack && col >= g.columnasFijas) c = colorTextoLegible(celda.color);
      return colorQt(c);
    }
    case Qt::ToolTipRole:
      if (nombre_ == "grdTurnosDiarios" && col == coltur::kNombre) return qs(msg("s0291"));
      if (nombre_ == "grdTurnosDiarios" && col >= coltur::kEntrada1 && col <= coltur::kSalida2 &&
          horaNoValida(celda.texto)) {
        return qs(msg("s0373"));
      }
      return {};
    case Qt::TextAlignmentRole:
      // Names read best left-aligned; numbers, codes and times centred.
      return col == coltur::kNombre && !g.columna(col).centrada
                 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                 : int(Qt::AlignCenter);
    default:
      return {};
  }
}

QVariant ModeloRejilla::headerData(int seccion, Qt::Orientation o, int rol) const {
  if (o != Qt::Horizontal || (rol != Qt::DisplayRole && rol != Qt::ToolTipRole)) return {};
  const TRejilla& g = rejilla();
  if (seccion < 0 || seccion >= g.numColumnas()) return {};
  if (rol == Qt::ToolTipRole) {
    if (g.columna(seccion).hint.empty()) return {};
    return qs(g.columna(seccion).hint);
  }
  return qs(g.columna(seccion).cabecera);
}

Qt::ItemFlags ModeloRejilla::flags(const QModelIndex& i) const {
  if (!i.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (celdaEditable(rejilla(), i.column(), i.row() + rejilla().filasFijas)) {
    f |= rejilla().columna(i.column()).casilla ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
  }
  return f;
}

bool ModeloRejilla::setData(const QModelIndex& i, const QVariant& v, int rol) {
  if (!i.isValid()) return false;
  const int col = i.column(), fila = i.row() + rejilla().filasFijas;
  if (rol == Qt::CheckStateRole && rejilla().columna(col).casilla) {
    const bool marcada = v.toInt() == Qt::Checked;
    ejecutar_([this, col, fila, marcada] {
      rejilla().celda(col, fila).marcada = marcada;
      if (nombre_ == "grdSucesionesProhibidas") frm_.reglasCicloChange();
    });
    return true;
  }
  if (rol != Qt::EditRole) return false;
  const std::string texto = v.toString().toStdString();
  ejecutar_([this, col, fila, texto] {
    rejilla().texto(col, fila) = texto;
    if (nombre_ == "grdTurnosDiarios") frm_.grdTurnosDiariosCellExit(col, fila);
    if (nombre_ == "grdFestivos") frm_.grdFestivosCellExit(col, fila);
    // The cycle rules are checked as typed: a shift's fewest days against its most, and the
    // codes a forbidden succession names.
    frm_.reglasCicloChange();
  });
  return true;
}

void ModeloRejilla::refrescar() {
  if (rowCount() != filas_ || columnCount() != columnas_) {
    beginResetModel();
    filas_ = rowCount();
    columnas_ = columnCount();
    endResetModel();
    return;
  }
  if (filas_ > 0 && columnas_ > 0) {
    emit dataChanged(index(0, 0), index(filas_ - 1, columnas_ - 1));
  }
  emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnas_ - 1));
}

// ---------------------------------------------------------------------------------------------
// DelegadoTurnos

QWidget* DelegadoTurnos::createEditor(QWidget* padre, const QStyleOptionViewItem& o,
                                      const QModelIndex& i) const {
  const std::string editor = frm_.grdTurnosGetEditControl(i.column());
  if (editor.empty()) return QStyledItemDelegate::createEditor(padre, o, i);
  if (editor == "SCalEdit1") return new EditorHora(padre);
  const TControl& c = frm_.form[editor];
  auto* s = new QSpinBox(padre);
  s->setRange(c.minimo, std::max(c.minimo, c.maximo));
  s->setFrame(false);
  s->setAlignment(Qt::AlignCenter);
  return s;
}

void DelegadoTurnos::setEditorData(QWidget* editor, const QModelIndex& i) const {
  const std::string texto = i.data(Qt::EditRole).toString().toStdString();
  if (auto* t = dynamic_cast<EditorHora*>(editor)) {
    t->setText(horaVacia(texto) ? QString() : qs(texto));
    t->selectAll();
  } else if (auto* s = qobject_cast<QSpinBox*>(editor)) {
    s->setValue(convertirAEntero(texto));
  } else {
    QStyledItemDelegate::setEditorData(editor, i);
  }
}

void DelegadoTurnos::setModelData(QWidget* editor, QAbstractItemModel* m,
                                  const QModelIndex& i) const {
  if (auto* t = dynamic_cast<EditorHora*>(editor)) {
    m->setData(i, qs(textoDeHora(t->text())), Qt::EditRole);
  } else if (auto* s = qobject_cast<QSpinBox*>(editor)) {
    m->setData(i, QString::number(s->value()), Qt::EditRole);
  } else {
    QStyledItemDelegate::setModelData(editor, m, i);
  }
}

QRect DelegadoTurnos::rectMuestra(const QRect& celda) {
  const int lado = std::max(8, std::min(14, celda.height() - 6));
  return QRect(celda.right() - lado - 3, celda.center().y() - lado / 2 + 1, lado, lado);
}

void DelegadoTurnos::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
  if (i.column() != coltur::kNombre) {
    QStyledItemDelegate::paint(p, o, i);
    return;
  }
  // The name keeps clear of the swatch; the strip under the swatch wears the shift colour too.
  const QRect muestra = rectMuestra(o.rect);
  const QColor color = i.data(Qt::BackgroundRole).value<QColor>();
  p->fillRect(o.rect, color);
  QStyleOptionViewItem texto = o;
  texto.rect.setRight(muestra.left() - 3);
  QStyledItemDelegate::paint(p, texto, i);
  // A small button: white face, dark frame, the colour inside; it reads on any shift colour.
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(QPen(QColor(27, 42, 65), 1));
  p->setBrush(Qt::white);
  p->drawRoundedRect(QRectF(muestra).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  p->setPen(QPen(QColor(27, 42, 65, 120), 1));
  p->setBrush(color);
  p->drawRect(QRectF(muestra).adjusted(3.5, 3.5, -3.5, -3.5));
  p->restore();
}

bool DelegadoTurnos::editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& o,
                                 const QModelIndex& i) {
  const bool raton = e->type() == QEvent::MouseButtonPress ||
                     e->type() == QEvent::MouseButtonRelease ||
                     e->type() == QEvent::MouseButtonDblClick;
  if (raton && i.column() == coltur::kNombre) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (rectMuestra(o.rect).contains(me->position().toPoint())) {
      // The press and the double click are taken too, so that no editing of the name begins.
      if (e->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
        elegirColor(const_cast<QWidget*>(o.widget), m, i);
      }
      return true;
    }
  }
  return QStyledItemDelegate::editorEvent(e, m, o, i);
}

void DelegadoTurnos::elegirColor(QWidget* padre, QAbstractItemModel* m,
                                 const QModelIndex& i) const {
  auto* modelo = dynamic_cast<ModeloRejilla*>(m);
  if (!modelo) return;
  const int fila = i.row() + modelo->rejilla().filasFijas;
  const QColor actual = colorQt(modelo->rejilla().celda(coltur::kNombre, fila).color);
  const QString titulo =
      qs(formatear(msg("s0290"), {modelo->rejilla().texto(coltur::kNombre, fila)}));
  const QColor elegido = QColorDialog::getColor(actual, padre, titulo);
  if (!elegido.isValid()) return;  // cancelled
  const TColor color = rgb(elegido.red(), elegido.green(), elegido.blue());
  modelo->correr([this, fila, color] { frm_.elegirColorTurno(fila, color); });
}

// ---------------------------------------------------------------------------------------------
// VistaTurnos

VistaTurnos::VistaTurnos(TfrmPrincipal& frm, ModeloRejilla::TEjecutar ejecutar, QWidget* padre)
    : QTableView(padre), frm_(frm), ejecutar_(std::move(ejecutar)) {}

void VistaTurnos::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
  QTableView::currentChanged(actual, anterior);
  if (!actual.isValid()) return;
  TRejilla& g = frm_.form.rejilla("grdTurnosDiarios");
  g.colActual = actual.column();
  g.filaActual = actual.row() + g.filasFijas;
}

void VistaTurnos::keyPressEvent(QKeyEvent* e) {
  TTecla tecla = TTecla::Otra;
  if (e->key() == Qt::Key_Delete) tecla = TTecla::Supr;
  if (e->key() == Qt::Key_Left) tecla = TTecla::Izquierda;
  if (e->key() == Qt::Key_Right) tecla = TTecla::Derecha;
  if (tecla == TTecla::Otra || state() == QAbstractItemView::EditingState ||
      !currentIndex().isValid()) {
    QTableView::keyPressEvent(e);
    return;
  }
  TRejilla& g = frm_.form.rejilla("grdTurnosDiarios");
  bool consumida = false;
  ejecutar_([&] { consumida = frm_.grdTurnosDiariosKeyDown(tecla); });
  if (tecla != TTecla::Supr) {
    setCurrentIndex(model()->index(g.filaActual - g.filasFijas, g.colActual));
    consumida = true;
  }
  if (consumida) {
    e->accept();
  } else {
    QTableView::keyPressEvent(e);
  }
}

// ---------------------------------------------------------------------------------------------
// The panels

QFrame* panelSobrePaso1(VentanaPrincipal& v, const std::string& nombre) {
  auto* panel = new QFrame(v.panel("pnlPaso1"));
  panel->setObjectName(qs(nombre));
  panel->setGeometry(110, 20, 680, 318);
  panel->setStyleSheet(
      qs("QFrame#" + nombre +
         " { background: #F7F9FC; border: 2px solid #0D52B4; border-radius: 4px; }"));
  v.enlazar(panel, nombre);
  panel->raise();

  auto* titulo = new QLabel(panel);
  titulo->setGeometry(14, 8, 400, 22);
  titulo->setStyleSheet("font-weight: bold; color: #0D52B4; font-size: 11pt;");
  TfrmPrincipal& frm = v.frm();
  v.agregarRefresco([titulo, &frm, nombre] { titulo->setText(qs(frm.form[nombre].caption)); });
  return panel;
}

QSpinBox* numero(VentanaPrincipal& v, const std::string& control, QWidget* padre,
                 const QRect& geo) {
  auto* s = new QSpinBox(padre);
  s->setObjectName(qs(control));
  s->setGeometry(geo);
  // The value reaches the wizard when the typing is done, not at every keystroke: typing "12"
  // into the number of shifts must not first cut the table down to one row.
  s->setKeyboardTracking(false);
  v.enlazar(s, control);
  TfrmPrincipal& frm = v.frm();
  QObject::connect(s, qOverload<int>(&QSpinBox::valueChanged), s, [&v, &frm, control](int n) {
    if (frm.form[control].valor == n) return;
    v.ejecutar([&frm, control, n] { frm.form[control].setValor(n); });
  });
  v.agregarRefresco([s, &frm, control] {
    const TControl& c = frm.form[control];
    QSignalBlocker b(s);
    s->setRange(c.minimo, std::max(c.minimo, c.maximo));
    s->setValue(c.valor);
  });
  return s;
}

namespace {

QTimeEdit* hora(VentanaPrincipal& v, const std::string& control, QWidget* padre, const QRect& geo) {
  auto* t = new QTimeEdit(padre);
  t->setObjectName(qs(control));
  t->setGeometry(geo);
  t->setDisplayFormat("HH:mm");
  t->setKeyboardTracking(false);
  v.enlazar(t, control);
  TfrmPrincipal& frm = v.frm();
  QObject::connect(t, &QTimeEdit::timeChanged, t, [&v, &frm, control](const QTime& h) {
    const std::string texto = h.toString("HH:mm").toStdString();
    if (frm.form[control].texto == texto) return;
    v.ejecutar([&frm, control, texto] { frm.form[control].setTexto(texto); });
  });
  v.agregarRefresco([t, &frm, control] {
    auto m = minutosDeHora(frm.form[control].texto);
    QSignalBlocker b(t);
    t->setTime(QTime(m ? *m / 60 : 0, m ? *m % 60 : 0));
  });
  return t;
}

}  // namespace

void ajustarColumnas(QTableView* vista, const TRejilla& g, bool conMuestra) {
  for (int c = 0; c < g.numColumnas(); ++c) {
    const TColumna& col = g.columna(c);
    vista->setColumnHidden(c, !col.visible || col.ancho == 0);
    if (!col.visible || col.ancho == 0) continue;
    // The widths of the model, widened where this font needs more room (a "Dj" of "10.5"), and
    // the name by the colour swatch it carries.
    const int ancho = std::max(col.ancho, vista->fontMetrics().horizontalAdvance("00.0") + 12) +
                      (conMuestra && c == coltur::kNombre ? 20 : 0);
    if (vista->columnWidth(c) != ancho) vista->setColumnWidth(c, ancho);
  }
}

QTableView* tabla(QTableView* vista, ModeloRejilla* modelo, const QRect& geo) {
  vista->setModel(modelo);
  vista->setGeometry(geo);
  vista->setStyleSheet(kEstiloTabla);
  vista->verticalHeader()->setVisible(false);
  vista->verticalHeader()->setDefaultSectionSize(22);
  vista->horizontalHeader()->setHighlightSections(false);
  vista->setSelectionMode(QAbstractItemView::SingleSelection);
  vista->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  return vista;
}

namespace {

void crearPaso1(VentanaPrincipal& v) {
  QWidget* p = v.panel("pnlPaso1");
  TfrmPrincipal& frm = v.frm();
  auto ejecutar = [&v](const std::function<void()>& f) { v.ejecutar(f); };

  // Parameters in one row: label above its field.
  struct {
    const char* etiqueta;
    const char* control;
    bool esHora;
  } campos[] = {{"lblAnio", "txtAnio", false},
                {"lblNumEmpleados", "txtNumEmpleados", false},
                {"lblNumTurnos", "txtNumTurnos", false},
                {"lblMaximoDiasTrabajados", "txtMaximoDiasTrabajados", false},
                {"lblHoraIniNocturno", "txtHoraIniNocturno", true},
                {"lblHoraFinNocturno", "txtHoraFinNocturno", true},
                {"lblDescansoMinimoHoras", "txtDescansoMinimoHoras", false}};
  int x = 20;
  for (auto& c : campos) {
    v.etiqueta(c.etiqueta, p, QRect(x, 8, 122, 18))->setStyleSheet("color: #3C4A5E;");
    if (c.esHora) {
      hora(v, c.control, p, QRect(x, 28, 100, 26));
    } else {
      numero(v, c.control, p, QRect(x, 28, 100, 26));
    }
    x += 125;
  }

  v.etiqueta("lblEmpleadosNecesarios", p, QRect(20, 66, 482, 20))
      ->setStyleSheet("font-weight: bold; color: #0D52B4;");
  const QRect geoTabla(20, 110, 872, 224);

  auto* modeloTurnos = new ModeloRejilla(frm, "grdTurnosDiarios", ejecutar, p);
  auto* turnos = tabla(new VistaTurnos(frm, ejecutar, p), modeloTurnos, geoTabla);
  turnos->setObjectName("grdTurnosDiarios");
  turnos->setItemDelegate(new DelegadoTurnos(frm, turnos));
  v.enlazar(turnos, "grdTurnosDiarios");

  auto* modeloVolantes = new ModeloRejilla(frm, "grdTurnosDiariosVolantes", ejecutar, p);
  auto* volantes = tabla(new QTableView(p), modeloVolantes, geoTabla);
  volantes->setObjectName("grdTurnosDiariosVolantes");
  v.enlazar(volantes, "grdTurnosDiariosVolantes");

  auto* guardar = v.enlace("lblGuardarFicheroConfiguracion", p, QRect(390, 88, 250, 20),
                           [&frm] { frm.lblGuardarFicheroConfiguracionClick(); });
  auto* importar = v.enlace("lblImportarFicheroConfiguracion", p, QRect(646, 88, 246, 20),
                            [&frm] { frm.lblImportarFicheroConfiguracionClick(); });
  auto* reglas =
      v.enlace("lblReglasCiclo", p, QRect(506, 66, 120, 20), [&frm] { frm.lblReglasCicloClick(); });
  auto* festivos =
      v.enlace("lblFestivos", p, QRect(632, 66, 260, 20), [&frm] { frm.lblFestivosClick(); });

  // The workplace's time zone, left of the links above the table; red while it names no zone.
  v.etiqueta("lblZonaHoraria", p, QRect(20, 88, 96, 20))->setStyleSheet("color: #3C4A5E;");
  auto* zona = new QLineEdit(p);
  zona->setObjectName("txtZonaHoraria");
  zona->setGeometry(118, 86, 230, 22);
  v.enlazar(zona, "txtZonaHoraria");
  QObject::connect(zona, &QLineEdit::textEdited, zona, [&v, &frm](const QString& t) {
    v.ejecutar([&frm, texto = t.toStdString()] { frm.form["txtZonaHoraria"].setTexto(texto); });
  });
  v.agregarRefresco([zona, &frm] {
    const TControl& c = frm.form["txtZonaHoraria"];
    if (zona->text() != qs(c.texto)) {
      QSignalBlocker b(zona);
      zona->setText(qs(c.texto));
    }
    const QString estilo = c.fontColor == colores::clRed
                               ? QStringLiteral("QLineEdit { background: #FFCDCD; }")
                               : QString();
    if (zona->styleSheet() != estilo) zona->setStyleSheet(estilo);
  });
  // The links keep to the right end of the table, however wide a larger window lets it be.
  std::vector<std::pair<QLabel*, QRect>> sobreLaTabla;
  for (QLabel* enlace : {guardar, importar, reglas, festivos}) {
    enlace->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sobreLaTabla.emplace_back(enlace, enlace->geometry());
  }

  v.agregarRefresco([&frm, modeloTurnos, modeloVolantes, turnos, volantes, geoTabla, sobreLaTabla] {
    modeloTurnos->refrescar();
    modeloVolantes->refrescar();
    // A shift's fewest days sit beside its most ("T"), though the table keeps them last.
    QHeaderView* cabecera = turnos->horizontalHeader();
    if (cabecera->count() > coltur::kMinSeguidos &&
        cabecera->visualIndex(coltur::kMinSeguidos) != coltur::kMaxSeguidos) {
      cabecera->moveSection(cabecera->visualIndex(coltur::kMinSeguidos), coltur::kMaxSeguidos);
    }
    ajustarColumnas(turnos, frm.form.rejilla("grdTurnosDiarios"), true);
    ajustarColumnas(volantes, frm.form.rejilla("grdTurnosDiariosVolantes"));
    // A larger window gives the tables the room their columns and rows ask for (never less than
    // the designed size), so they no longer scroll.
    const TControl& panel = frm.form["pnlPaso1"];
    const QSize sitio(panel.width - 2 * geoTabla.left(), panel.height - geoTabla.top() - 6);
    int anchoTurnos = geoTabla.width();
    for (QTableView* t : {static_cast<QTableView*>(turnos), volantes}) {
      const int marco = 2 * t->frameWidth() + 2;
      const QSize necesario(
          t->verticalHeader()->width() + t->horizontalHeader()->length() + marco,
          t->horizontalHeader()->height() + t->verticalHeader()->length() + marco);
      const QSize tam = geoTabla.size().expandedTo(necesario.boundedTo(sitio));
      if (t == turnos) anchoTurnos = tam.width();
      const QRect geo(geoTabla.topLeft(), tam);
      if (t->geometry() != geo) t->setGeometry(geo);
    }
    for (const auto& [enlace, base] : sobreLaTabla) {
      const QRect r = base.translated(anchoTurnos - geoTabla.width(), 0);
      if (enlace->geometry() != r) enlace->setGeometry(r);
    }
  });
}

}  // namespace

void crearPanelPaso1(VentanaPrincipal& ventana) {
  crearPaso1(ventana);
  crearPanelReglas(ventana);
  crearPanelFestivos(ventana);
}

}  // namespace turnex
