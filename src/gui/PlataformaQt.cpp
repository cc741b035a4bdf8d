#include "gui/PlataformaQt.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "gui/Conversion.h"

namespace turnex {

PlataformaQt::PlataformaQt(std::string carpetaTrabajo) : carpeta_(std::move(carpetaTrabajo)) {}

TFechaHora PlataformaQt::ahora() {
  QDateTime t = QDateTime::currentDateTime();
  return {t.date().year(), t.date().month(),  t.date().day(),
          t.time().hour(), t.time().minute(), t.time().second()};
}

TFormatosLocales PlataformaQt::formatos() {
  QLocale l;
  // Without a configured locale the program keeps its Spanish formats, as the batch tool does.
  if (l.language() == QLocale::C) return formatosDeLocale("");
  // The date and time patterns are the batch tool's: Qt's long time format of a Spanish locale
  // ends in an empty time-zone field, and its short date has a two-digit year, neither of which
  // belongs in a log stamp.
  TFormatosLocales f = formatosDeLocale(l.name().toStdString());
  QString dec = l.decimalPoint();
  QString mil = l.groupSeparator();
  f.separadorDecimal = dec.isEmpty() ? ',' : dec.at(0).toLatin1();
  f.separadorMiles = mil.isEmpty() ? '.' : mil.at(0).toLatin1();
  if (f.separadorMiles == 0) f.separadorMiles = ' ';
  QString nombre = l.name();  // "es_ES"
  f.idioma = nombre.section(QLatin1Char('_'), 0, 0).toStdString();
  f.pais = nombre.section(QLatin1Char('_'), 1, 1).toStdString();
  return f;
}

std::string PlataformaQt::textoPortapapeles() {
  return QGuiApplication::clipboard()->text().toStdString();
}

void PlataformaQt::setTextoPortapapeles(const std::string& texto) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(texto));
}

bool hayProgramaPara(const QString& fichero) {
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  // Without the desktop's database there is nothing to ask: the desktop itself will tell.
  if (xdgMime.isEmpty()) return true;
  const QString tipo = QMimeDatabase().mimeTypeForFile(fichero).name();
  QProcess consulta;
  consulta.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), tipo});
  if (!consulta.waitForFinished(3000)) {
    consulta.kill();
    consulta.waitForFinished(1000);
    return true;
  }
  if (consulta.exitStatus() != QProcess::NormalExit || consulta.exitCode() != 0) return true;
  return !consulta.readAllStandardOutput().trimmed().isEmpty();
}

bool PlataformaQt::abrir(const std::string& direccion) {
  if (alAbrir) return alAbrir(direccion);
  QString d = QString::fromStdString(direccion);
  QUrl url = d.contains(QLatin1String("://")) || d.startsWith(QLatin1String("mailto:"))
                 ? QUrl(d)
                 : QUrl::fromLocalFile(d);
  // QDesktopServices hands a file to xdg-open and reports success once that has started, even
  // when xdg-open then finds no program for the file: ask first whether there is one.
  if (url.isLocalFile() && !hayProgramaPara(url.toLocalFile())) return false;
  return QDesktopServices::openUrl(url);
}

TRespuesta PlataformaQt::mensaje(const std::string& titulo, const std::string& texto,
                                 TTipoMensaje tipo, TBotones botones) {
  QMessageBox caja(ventana_);
  caja.setWindowTitle(QString::fromStdString(titulo));
  // Plain text: a message may quote a file's tags ("<holidays>"), which must show as written.
  caja.setTextFormat(Qt::PlainText);
  caja.setText(QString::fromStdString(texto));
  // The box wraps its text at a width of its own choosing, which can leave a sentence's last
  // word alone on a line: each line of the message as wide as it needs, up to a readable width.
  if (auto* etiqueta = caja.findChild<QLabel*>("qt_msgbox_label")) {
    int ancho = 0;
    for (const QString& linea : etiqueta->text().split('\n'))
      ancho = std::max(ancho, etiqueta->fontMetrics().horizontalAdvance(linea));
    etiqueta->setMinimumWidth(std::min(ancho + 2, 72 * etiqueta->fontMetrics().averageCharWidth()));
  }
  switch (tipo) {
    case TTipoMensaje::Informacion:
      caja.setIcon(QMessageBox::Information);
      break;
    case TTipoMensaje::Aviso:
      caja.setIcon(QMessageBox::Warning);
      break;
    case TTipoMensaje::Error:
      caja.setIcon(QMessageBox::Critical);
      break;
    case TTipoMensaje::Confirmacion:
      caja.setIcon(QMessageBox::Question);
      break;
  }
  switch (botones) {
    case TBotones::Aceptar:
      caja.setStandardButtons(QMessageBox::Ok);
      break;
    case TBotones::SiNo:
      caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case TBotones::AceptarCancelar:
      caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case TBotones::NoSi:
      caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      caja.setDefaultButton(QMessageBox::No);
      break;
    case TBotones::SiNoCancelar:
      caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      caja.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  switch (caja.exec()) {
    case QMessageBox::Yes:
      return TRespuesta::Si;
    case QMessageBox::No:
      return TRespuesta::No;
    case QMessageBox::Cancel:
      return TRespuesta::Cancelar;
    default:
      return TRespuesta::Aceptar;
  }
}

std::string PlataformaQt::elegirFichero(const std::string& titulo, const std::string& filtro) {
  return QFileDialog::getOpenFileName(ventana_, QString::fromStdString(titulo), QString(),
                                      filtroQt(filtro))
      .toStdString();
}

std::string PlataformaQt::elegirFicheroGuardar(const std::string& titulo,
                                               const std::string& filtro) {
  QFileDialog dialogo(ventana_, QString::fromStdString(titulo), QString(), filtroQt(filtro));
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without its extension gets the one the import looks for; the dialog asks before
  // it replaces a file, with the extension already added.
  dialogo.setDefaultSuffix("xml");
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().front().toStdString();
}

std::int64_t PlataformaQt::milisegundos() {
  static QElapsedTimer reloj;
  if (!reloj.isValid()) reloj.start();
  // Never 0, which would mean "no clock".
  return reloj.elapsed() + 1;
}

void PlataformaQt::procesarMensajes() {
  if (alProcesarMensajes) alProcesarMensajes();
  QApplication::processEvents();
}

void PlataformaQt::cursorEspera(bool activo) {
  if (activo) {
    ++esperas_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (esperas_ > 0) {
    --esperas_;
    QApplication::restoreOverrideCursor();
  }
}

bool PlataformaQt::capturarVentana(TImagenRGB& imagen) {
  if (!ventana_) return false;
  QImage img = ventana_->grab().toImage().convertToFormat(QImage::Format_RGB888);
  if (img.isNull()) return false;
  imagen.ancho = img.width();
  imagen.alto = img.height();
  imagen.bytesPorLinea = static_cast<int>(img.bytesPerLine());
  imagen.pixeles.assign(img.constBits(), img.constBits() + img.sizeInBytes());
  return true;
}

void PlataformaQt::cerrarVentana() {
  if (ventana_) ventana_->close();
}

void PlataformaQt::posicionRaton(int& x, int& y) {
  QPoint p = QCursor::pos();
  x = p.x();
  y = p.y();
}

std::string PlataformaQt::carpetaRecursos() {
  return carpetaDatos(QCoreApplication::applicationDirPath().toStdString());
}

void PlataformaQt::aplicarIdioma(const std::string& codigo) {
  if (traductorQt_) {
    QCoreApplication::removeTranslator(traductorQt_.get());
    traductorQt_.reset();
  }
  // Qt speaks English by itself; without the system's translations it simply stays English.
  auto traductor = std::make_unique<QTranslator>();
  if (traductor->load(QStringLiteral("qtbase_") + QString::fromStdString(codigo),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(traductor.get())) {
    traductorQt_ = std::move(traductor);
  }
}

}  // namespace turnex
