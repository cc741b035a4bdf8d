// The guide window: a view of TfrmTino. A small frameless window above the main one with the
// character, the text, the two option links, the audio switch and a close button. Clicks and
// hovering go to TfrmTino; every change of its model is shown at once.
#pragma once

#include <QLabel>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "gui/ReproductorQt.h"
#include "guide/Tino.h"

namespace turnex {

class TfrmPrincipal;
class Plataforma;

// The character, drawn by us: a cheerful round face with a blue cap, waving.
class PersonajeTino : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// A loudspeaker, with sound waves (on) or crossed out (off).
class IconoAudio : public QWidget {
 public:
  IconoAudio(bool activado, QWidget* padre) : QWidget(padre), activado_(activado) {}

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  bool activado_;
};

// A step's text laid out for `fuente` at `ancho`: as the script breaks it when every line fits,
// otherwise with the breaks inside each paragraph taken out (empty lines stay), so that no word
// is left alone on a line.
QString textoParaAncho(const QString& texto, const QFont& fuente, int ancho);

class VentanaTino : public QWidget {
  Q_OBJECT
 public:
  // A tool window of `principal`, so it stays above it and goes with it.
  VentanaTino(TfrmTino& tino, QWidget* principal);
  ~VentanaTino() override;

  void refrescar();

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  TfrmTino& tino_;
  PersonajeTino* imgTino_;
  QTextEdit* txtTexto_;
  QLabel* opciones_[2];
  IconoAudio* audioON_;
  IconoAudio* audioOFF_;
  QToolButton* cerrar_;
  bool refrescando_ = false;
  void colocarOpciones();
};

// The guide as the program creates it beside the main window: the player factory, the assistant
// and its window, attached to the wizard for as long as it lives.
class TGuia {
 public:
  TGuia(TfrmPrincipal& frm, QWidget& principal, Plataforma& plataforma,
        const std::string& carpetaAudio);
  ~TGuia();
  TfrmTino& tino() { return tino_; }
  VentanaTino& ventana() { return *ventana_; }

 private:
  TfrmPrincipal& frm_;
  TFabricaAudioQt fabrica_;
  TfrmTino tino_;
  std::unique_ptr<VentanaTino> ventana_;
};

}  // namespace turnex
