// Whether the desktop has a program for the test workbook, asked of xdg-mime: a stand-in
// xdg-mime on PATH answers as a desktop with a spreadsheet program, without one, or broken.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/PlataformaQt.h"

using namespace turnex;

class TestProgramaHoja : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;
  QByteArray path_;

  // Puts an xdg-mime that runs `guion` (a shell body) first on PATH; an empty body: none at all.
  void conXdgMime(const QString& guion) {
    const QString bin = carpeta_.path() + "/bin";
    QDir(bin).removeRecursively();
    QDir().mkpath(bin);
    if (!guion.isEmpty()) {
      QFile f(bin + "/xdg-mime");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(("#!/bin/sh\n" + guion + "\n").toUtf8());
      f.close();
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Only the stand-in's folder and the shell's: a real xdg-mime of the machine stays out.
    qputenv("PATH", (bin + ":/bin").toUtf8());
  }

 private slots:
  void initTestCase() { path_ = qgetenv("PATH"); }
  void cleanupTestCase() { qputenv("PATH", path_); }

  void preguntaPorElTipoDelLibro_data() {
    QTest::addColumn<QString>("guion");
    QTest::addColumn<bool>("hay");
    // The query names the workbook's type; only that type has a program here.
    QTest::newRow("a spreadsheet program")
        << "[ \"$1 $2 $3\" = \"query default "
           "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\" ] && "
           "echo libreoffice-calc.desktop; exit 0"
        << true;
    QTest::newRow("no program for the type") << "exit 0" << false;
    QTest::newRow("only blanks") << "echo '  '; exit 0" << false;
    QTest::newRow("xdg-mime fails: the desktop decides") << "exit 4" << true;
    QTest::newRow("no xdg-mime: the desktop decides") << "" << true;
  }
  void preguntaPorElTipoDelLibro() {
    QFETCH(QString, guion);
    QFETCH(bool, hay);
    conXdgMime(guion);
    QCOMPARE(hayProgramaPara(carpeta_.path() + "/test.xlsx"), hay);
  }

  // Without a program the file is not handed to the desktop, and the wizard hears "not opened".
  void sinProgramaNoSeAbre() {
    conXdgMime("exit 0");
    PlataformaQt plataforma(carpeta_.path().toStdString());
    QFile libro(carpeta_.path() + "/test.xlsx");
    QVERIFY(libro.open(QIODevice::WriteOnly));
    libro.close();
    QVERIFY(!plataforma.abrir(libro.fileName().toStdString()));
  }
};

QTEST_MAIN(TestProgramaHoja)
#include "test_programa_hoja.moc"
