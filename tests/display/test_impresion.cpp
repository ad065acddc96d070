// Printing of the short report from the one-box viewer: the selection or the
// whole report goes to the printer; a cancelled print changes nothing; a PDF
// printout holds the report's lines; the file prompt and the print dialog
// speak Spanish.
#include "espera_prueba.h"
#include "carpeta_prueba.h"
#include "destinos_prueba.h"
#include "disco_chico.h"
#include "display/impresion.h"
#include "display/marco.h"
#include "display/visores.h"
#include "entorno.h"
#include "impresora_prueba.h"
#include "texto_gtest.h"
#include "foundations/estado.h"
#include "foundations/informe.h"
#include "platform/archivo_texto.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"
#include "platform/traduccion_qt.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QLibraryInfo>
#include <QTextEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>

namespace {

// What a modal dialog shows: its kind, the texts of its push buttons and of
// its labels, without the "&" of their shortcuts.
struct DialogoVisto {
  bool visto = false;
  QString clase;
  QStringList botones;
  QStringList etiquetas;
};

// Runs `abrir`, which opens a modal dialog, reads the dialog while it is
// shown and cancels it.
DialogoVisto ver_y_cancelar(const std::function<void()>& abrir) {
  DialogoVisto visto;
  QTimer reloj;
  reloj.setInterval(20);
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    reloj.stop();
    visto.visto = true;
    visto.clase = QString::fromLatin1(d->metaObject()->className());
    for (const QPushButton* b : d->findChildren<QPushButton*>())
      if (b->isVisible()) visto.botones << QString(b->text()).remove(QLatin1Char('&'));
    for (const QLabel* l : d->findChildren<QLabel*>())
      if (l->isVisible()) visto.etiquetas << QString(l->text()).remove(QLatin1Char('&'));
    d->reject();
  });
  reloj.start();
  abrir();
  return visto;
}

// Whether Qt's Spanish catalogue, which the program loads at start-up, is
// installed.
bool hay_traduccion_qt() {
  return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_es.qm"));
}
constexpr const char* kSinTraduccionQt = "las traducciones de Qt (qt6-translations-l10n) no están instaladas";

// Runs `abrir`, which opens the file prompt of a printout into a PDF file,
// and answers it with `ruta`, and "Sí" to the question whether to replace
// the file there. Gives the questions asked.
QStringList elegir_pdf(const QString& ruta, const std::function<void()>& abrir) {
  QStringList preguntas;
  QTimer reloj;
  reloj.setInterval(20);
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* m = qobject_cast<QMessageBox*>(w)) {
      preguntas << m->text();
      m->button(QMessageBox::Yes)->click();
    } else if (auto* d = qobject_cast<QFileDialog*>(w)) {
      d->setDirectory(QFileInfo(ruta).absolutePath());
      d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(ruta).fileName());
      // As its "Guardar" button does, once this tick is over: the question
      // to replace a file opens inside it.
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    }
  });
  reloj.start();
  abrir();
  return preguntas;
}

// What the print dialog, as "Imprimir" opens it, did when answered with its
// "print to a file", the name `nombre` typed in its file field and its print
// button: the boxes of Qt's own dialog (each answered "Sí", or "No" when
// `sobrescribir` is false, or by its one button), and whether the dialog
// stayed open after the button (it is cancelled then), with what its file
// field held then.
struct DialogoRespondido {
  bool visto = false;
  QStringList cajas;
  bool abierto = false;
  QString campo;
};

DialogoRespondido imprimir_a_archivo(const QString& nombre, const std::function<void()>& abrir,
                                     bool sobrescribir = true) {
  DialogoRespondido r;
  bool pulsado = false;
  QTimer reloj;
  reloj.setInterval(20);
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* m = qobject_cast<QMessageBox*>(w)) {
      r.cajas << m->text();
      QAbstractButton* b = m->button(sobrescribir ? QMessageBox::Yes : QMessageBox::No);
      if (!b) b = m->button(QMessageBox::Ok);
      if (b) b->click();
      else m->reject();
    } else if (auto* d = qobject_cast<QPrintDialog*>(w)) {
      if (pulsado) {
        r.abierto = true;
        if (const auto* archivo = d->findChild<QLineEdit*>(QStringLiteral("filename"))) r.campo = archivo->text();
        reloj.stop();
        d->reject();
        return;
      }
      r.visto = true;
      auto* impresoras = d->findChild<QComboBox*>(QStringLiteral("printers"));
      auto* archivo = d->findChild<QLineEdit*>(QStringLiteral("filename"));
      auto* botones = d->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
      if (!impresoras || !archivo || !botones) {
        ADD_FAILURE() << "el diálogo de impresión no es el que se esperaba";
        reloj.stop();
        d->reject();
        return;
      }
      // Its last printer is the file.
      impresoras->setCurrentIndex(impresoras->count() - 1);
      archivo->setText(nombre);
      // As a click does, once this tick is over: Qt's boxes open inside it.
      QMetaObject::invokeMethod(botones->button(QDialogButtonBox::Ok), "click", Qt::QueuedConnection);
      pulsado = true;
    }
  });
  reloj.start();
  abrir();
  return r;
}

class Impresion : public ::testing::Test {
 protected:
  void SetUp() override {
    estado() = Estado{};
    estado().ANCHO_PANTALLA = 1024;
    escribir_informe_muestra(14);
    visor = T_CTES_1::mostrar();
    procesar();
  }
  void TearDown() override {
    impresion::dialogo_sin_impresoras(false);
    impresion::instalar_impresora(nullptr);
    marco::cerrar(T_CTES_1::abierto());
    procesar();
  }
  // Selects whole lines [desde, hasta) of the box.
  void seleccionar_lineas(int desde, int hasta) {
    QTextCursor c(visor->RichTextBox1->document()->findBlockByNumber(desde));
    c.setPosition(visor->RichTextBox1->document()->findBlockByNumber(hasta).position(), QTextCursor::KeepAnchor);
    visor->RichTextBox1->setTextCursor(c);
  }

  CarpetaPrueba carpeta{CarpetaPrueba::Vacia{}};
  VentanaPrueba ventana;
  T_CTES_1* visor = nullptr;
};

}  // namespace

TEST_F(Impresion, SinSeleccionSeImprimeElInformeEntero) {
  auto* anotadora = new ImpresoraAnotadora(true);
  impresion::instalar_impresora(std::unique_ptr<impresion::Impresora>(anotadora));
  visor->IMPR_SAL->click();
  EXPECT_EQ(1, anotadora->veces);
  EXPECT_FALSE(anotadora->ultima_seleccion);
  EXPECT_EQ(visor->RichTextBox1->toPlainText(), anotadora->ultimo_texto);
}

TEST_F(Impresion, ConSeleccionSoloSeImprimeLoSeleccionado) {
  auto* anotadora = new ImpresoraAnotadora(true);
  impresion::instalar_impresora(std::unique_ptr<impresion::Impresora>(anotadora));
  seleccionar_lineas(17, 20);
  visor->IMPR_SAL_Click();
  EXPECT_TRUE(anotadora->ultima_seleccion);
  const QStringList lineas = platform::leer_lineas(platform::archivo_sistema("SALIDA_M.TXT"));
  EXPECT_EQ(lineas.mid(17, 3).join('\n') + '\n', anotadora->ultimo_texto);
}

// Cancelling the print dialog prints nothing and leaves the selection and the
// viewer as they were.
TEST_F(Impresion, CancelarNoCambiaNada) {
  auto* anotadora = new ImpresoraAnotadora(false);
  impresion::instalar_impresora(std::unique_ptr<impresion::Impresora>(anotadora));
  seleccionar_lineas(17, 20);
  const QTextCursor antes = visor->RichTextBox1->textCursor();
  const QString texto = visor->RichTextBox1->toPlainText();
  visor->IMPR_SAL_Click();
  EXPECT_EQ(antes.anchor(), visor->RichTextBox1->textCursor().anchor());
  EXPECT_EQ(antes.position(), visor->RichTextBox1->textCursor().position());
  EXPECT_EQ(texto, visor->RichTextBox1->toPlainText());
  EXPECT_EQ(T_CTES_1::abierto(), visor);
  EXPECT_EQ(2, estado().VISOR_ACTIVO);
}

// Printed to a PDF file: every line of the report is in the file's text, and
// a selection prints its lines only.
TEST_F(Impresion, ElPdfContieneLasLineasDelInforme) {
  if (QStringLiteral(VELDRANA_PDFTOTEXT).isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) no está instalado";
  QTemporaryDir dir;
  const QString todo = dir.filePath("todo.pdf");
  impresion::instalar_impresora(std::make_unique<impresion::ImpresoraPdf>(todo));
  visor->IMPR_SAL_Click();
  const QString texto = texto_pdf(todo);
  const QStringList lineas = platform::leer_lineas(platform::archivo_sistema("SALIDA_M.TXT"));
  ASSERT_GT(lineas.size(), 20);
  for (const QString& l : lineas) EXPECT_TRUE(texto.contains(l.simplified())) << l.toStdString();
  EXPECT_TRUE(texto.contains("01/01/26 06:00 255 44,9 -22 59,0 -03 30,6 16,2 8,94"));

  const QString parte = dir.filePath("parte.pdf");
  impresion::instalar_impresora(std::make_unique<impresion::ImpresoraPdf>(parte));
  seleccionar_lineas(19, 21);
  visor->IMPR_SAL_Click();
  const QString texto_parte = texto_pdf(parte);
  EXPECT_EQ((lineas[19] + ' ' + lineas[20]).simplified(), texto_parte);
}

// Long lines are never wrapped: the font shrinks so that the widest line
// fits the page, and pages follow one another.
TEST(ImprimirTexto, LineasLargasEnterasYVariasPaginas) {
  if (QStringLiteral(VELDRANA_PDFTOTEXT).isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) no está instalado";
  QTemporaryDir dir;
  QStringList lineas;
  for (int i = 0; i < 150; ++i)
    lineas << QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')) + QString(170, QLatin1Char('-')) + "FIN";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("largo.pdf"));
  ASSERT_TRUE(impresion::imprimir_texto(printer, lineas.join('\n')));
  const QString texto = texto_pdf(dir.filePath("largo.pdf"));
  for (const QString& l : lineas) EXPECT_TRUE(texto.contains(l)) << l.toStdString();
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {dir.filePath("largo.pdf")});
  info.waitForFinished(kEsperaColgada);
  const QString datos = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_FALSE(datos.contains(QRegularExpression("Pages:\\s+1\\n"))) << datos.toStdString();
}

// With no printer, "Imprimir" asks for the PDF file in Qt's file prompt, whose
// buttons and labels are Spanish once Qt's catalogue is loaded.
TEST_F(Impresion, ElArchivoPdfSePideEnCastellano) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "hay impresoras: se abre el diálogo de impresión";
  if (!hay_traduccion_qt()) GTEST_SKIP() << kSinTraduccionQt;
  ASSERT_TRUE(platform::cargar_traduccion_qt());
  const DialogoVisto visto = ver_y_cancelar([&] { visor->IMPR_SAL->click(); });
  ASSERT_TRUE(visto.visto);
  EXPECT_EQ(QStringLiteral("QFileDialog"), visto.clase);
  EXPECT_TRUE(visto.botones.contains(QStringLiteral("Guardar"))) << visto.botones.join('|').toStdString();
  EXPECT_TRUE(visto.botones.contains(QStringLiteral("Cancelar"))) << visto.botones.join('|').toStdString();
  for (const char* ingles : {"Save", "Cancel", "Look in:", "File name:", "Files of type:"}) {
    EXPECT_FALSE(visto.botones.contains(QLatin1String(ingles))) << ingles;
    EXPECT_FALSE(visto.etiquetas.contains(QLatin1String(ingles))) << ingles;
  }
  EXPECT_EQ(T_CTES_1::abierto(), visor);
}

// The print dialog, opened over the viewer as "Imprimir" opens it where there
// are printers, has Spanish buttons.
TEST_F(Impresion, ElDialogoDeImpresionHablaCastellano) {
  if (!hay_traduccion_qt()) GTEST_SKIP() << kSinTraduccionQt;
  ASSERT_TRUE(platform::cargar_traduccion_qt());
  QPrinter printer(QPrinter::HighResolution);
  const DialogoVisto visto = ver_y_cancelar([&] {
    QPrintDialog dialogo(&printer, visor);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.exec();
  });
  ASSERT_TRUE(visto.visto);
  // Qt's own Spanish for its "Print" button: "Aceptar" in Qt 6.4's catalogue.
  EXPECT_TRUE(visto.botones.contains(QStringLiteral("Imprimir")) || visto.botones.contains(QStringLiteral("Aceptar")))
      << visto.botones.join('|').toStdString();
  EXPECT_TRUE(visto.botones.contains(QStringLiteral("Cancelar"))) << visto.botones.join('|').toStdString();
  for (const char* ingles : {"Print", "OK", "Cancel", "Properties", "Options >>"})
    EXPECT_FALSE(visto.botones.contains(QLatin1String(ingles))) << ingles;
}

// A folder without the catalogue is no error and leaves Qt's words as they
// were.
TEST(TraduccionQt, SinCatalogoNadaCambia) {
  QTemporaryDir vacia;
  const QString antes = QCoreApplication::translate("QPlatformTheme", "Cancel");
  EXPECT_FALSE(platform::cargar_traduccion_qt(vacia.path()));
  EXPECT_EQ(antes, QCoreApplication::translate("QPlatformTheme", "Cancel"));
}

// On paper a header line, centred in 180 columns for the screen, stands over
// the middle of the other lines instead (halves of a column to even); a
// header wider than them moves them right; a header alone is centred over
// its widest line; the common blanks in front are left out.
TEST(ImprimirTexto, LaCabeceraVaSobreLaTabla) {
  struct Caso {
    const char* nombre;
    QStringList texto;
    QStringList papel;
  };
  const Caso casos[] = {
      {"más angosta que la tabla",
       {" ", centrar_en_pagina("Titulo"), " ", "    12345678901234567890", "    abc"},
       {"", "       Titulo", "", "12345678901234567890", "abc"}},
      {"media columna, al par", {centrar_en_pagina("ABCDE"), "  12345678"}, {"  ABCDE", "12345678"}},
      {"más ancha que la tabla", {centrar_en_pagina("ABCDEFGHIJ"), "  1234", "   12"}, {"ABCDEFGHIJ", "   1234", "    12"}},
      {"sin tabla", {centrar_en_pagina("Ab"), centrar_en_pagina("Abcd")}, {" Ab", "Abcd"}},
      {"sin cabecera", {"     uno", "   dos   "}, {"  uno", "dos"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(c.papel, impresion::lineas_impresas(c.texto.join("\r\n")));
  }
}

// On paper the blanks that every line starts with are left out and the type
// fills the page's width: upright while that takes at least 8 points, the page
// turned for wider lines; never above 14 points for narrow ones, and a report
// that one page holds at 8 points or more stays on one page.
TEST(ImprimirTexto, LaLetraLlenaElAnchoDeLaHoja) {
  if (QStringLiteral(VELDRANA_PDFTOTEXT).isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) no está instalado";
  struct Caso {
    const char* nombre;
    int blancos;  // the screen's margin in front of every line
    int ancho;    // letters of the widest line after it
    int filas;    // each followed by an empty line
    bool apaisada;
  };
  const Caso casos[] = {
      {"angosto", 10, 70, 20, false},
      {"como el informe de salida y puesta", 8, 100, 20, false},
      // 53 lines: at the size that fills the width they would not fit one page.
      {"como la línea de la ubicación", 14, 125, 26, true},
      // Too wide for the upright page at 8 points, not for the turned one.
      {"muy ancho", 20, 150, 20, true},
  };
  // The paper's margin, in points.
  const double margen = impresion::kMargenMinimoMm * 72 / 25.4;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QStringList lineas{" "};
    for (int i = 0; i < c.filas; ++i) {
      QString fila;
      while (fila.size() < c.ancho) fila += QStringLiteral("%1/03/26   18:38   ").arg(i + 1, 2, 10, QLatin1Char('0'));
      lineas << QString(c.blancos, QLatin1Char(' ')) + fila.left(c.ancho - 3) + QStringLiteral("FIN");
      lineas << QString();
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("informe.pdf");
    QString motivo;
    ASSERT_TRUE(impresion::imprimir_texto_pdf(lineas.join("\r\n"), pdf, motivo)) << motivo.toStdString();
    const MedidaImpresa m = medir_impresion(pdf);
    EXPECT_EQ(c.apaisada, m.apaisada);
    EXPECT_GE(m.puntos, 7.9);
    EXPECT_LE(m.puntos, 14.1);
    // The text's span over the width inside the margins.
    const double util = 1 - 2 * margen / m.ancho;
    EXPECT_GT(m.fraccion / util, c.filas > 20 ? 0.77 : 0.88) << m.puntos;
    // The leftmost text stands at the page's margin: the blanks are not printed.
    EXPECT_NEAR(margen, m.izquierda, 3);
    EXPECT_EQ(c.filas, texto_pdf(pdf).count(QStringLiteral("FIN")));  // every line whole
    EXPECT_EQ(1, m.paginas);
  }
}

// The viewer's report on paper, whole or a selection from the header into
// the rows: every line, in type of at least 8 points across most of the
// page's width, the header lines centred over the rows printed with them and
// no text nearer than 15 mm to the paper's edge.
TEST_F(Impresion, ElInformeImpresoSeLeeEnLaHoja) {
  if (QStringLiteral(VELDRANA_PDFTOTEXT).isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) no está instalado";
  const QStringList lineas = platform::leer_lineas(platform::archivo_sistema("SALIDA_M.TXT"));
  // An opening " ", the header's five lines each followed by " ", the table.
  QStringList titulos;
  for (int i = 1; i < 10; i += 2) titulos << lineas[i];
  struct Caso {
    const char* nombre;
    int desde, hasta;  // the lines selected; none: the whole report
    double fraccion;   // the least span of the text over the page's width
  };
  const Caso casos[] = {
      {"el informe entero", 0, 0, 0.8},
      {"de la ubicación a unas filas", 9, 16, 0.5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("informe.pdf");
    impresion::instalar_impresora(std::make_unique<impresion::ImpresoraPdf>(pdf));
    if (c.hasta > 0) seleccionar_lineas(c.desde, c.hasta);
    visor->IMPR_SAL_Click();
    const MedidaImpresa m = medir_impresion(pdf);
    EXPECT_GE(m.puntos, 8);
    EXPECT_GT(m.fraccion, c.fraccion);
    const int hasta = c.hasta > 0 ? c.hasta : int(lineas.size());
    QStringList impresos, filas;
    for (int i = c.desde; i < hasta; ++i) (titulos.contains(lineas[i]) ? impresos : filas) << lineas[i];
    const RevisionImpresa v = revisar_impresion(pdf, impresos, filas);
    esperar_en_el_papel(v);
  }
}

// "Imprimir" where the system has no printer, into a PDF file the user names
// on a full disk, over a PDF and to a new name: the system's reason is said,
// the old PDF stays byte for byte and no new file is left. With room again
// the printout takes its place, with the old file's permissions.
TEST_F(Impresion, UnDiscoLlenoLoDiceYGuardaElPdfViejo) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "hay impresoras: se abre el diálogo de impresión";
  DiscoChico disco(64);
  if (!disco.montado()) GTEST_SKIP() << "no se pudo montar un disco chico (hace falta ser root)";
  // With Qt's own words in Spanish, as the program loads them, the reason
  // is still the system's one Spanish text for the error.
  if (hay_traduccion_qt()) {
    ASSERT_TRUE(platform::cargar_traduccion_qt());
  }
  const QDir d(disco.ruta());
  const QByteArray viejo = "%PDF-1.4\nviejo\n%%EOF\n";
  escribir_bytes(d.filePath("viejo.pdf"), viejo);
  ASSERT_TRUE(QFile::setPermissions(d.filePath("viejo.pdf"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  llenar(d.path(), 0);
  const QStringList hay = nombres_en(d.path());
  const struct {
    const char* nombre;
    qsizetype preguntas;  // whether to replace the file there
  } casos[] = {{"viejo.pdf", 1}, {"nuevo.pdf", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    QStringList mensajes;
    auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + " | " + texto; });
    const QStringList preguntas = elegir_pdf(d.filePath(c.nombre), [&] { visor->IMPR_SAL->click(); });
    platform::instalar_manejador_mensajes(anterior);
    EXPECT_EQ(preguntas.size(), c.preguntas) << preguntas.join('|').toStdString();
    EXPECT_EQ(mensajes, QStringList{QString::fromUtf8("Error de Impresión | No se pudo imprimir: no se pudo escribir "
                                                      "el archivo %1. (no queda espacio en el disco)")
                                        .arg(d.filePath(c.nombre))});
    EXPECT_EQ(nombres_en(d.path()), hay);
  }
  EXPECT_EQ(leer_bytes(d.filePath("viejo.pdf")), viejo);

  ASSERT_TRUE(QFile::remove(d.filePath("RELLENO")));
  elegir_pdf(d.filePath("viejo.pdf"), [&] { visor->IMPR_SAL->click(); });
  EXPECT_TRUE(leer_bytes(d.filePath("viejo.pdf")).trimmed().endsWith("%%EOF"));
  EXPECT_GT(leer_bytes(d.filePath("viejo.pdf")).size(), viejo.size());
  EXPECT_EQ(permisos(d.filePath("viejo.pdf")), 0640);
  EXPECT_EQ(nombres_en(d.path()), QStringList{"viejo.pdf"});
}

// Every PDF target refused, in the system's folder (its seal list holding
// something) and outside it.
std::vector<DestinoPrueba> rechazados_en(const QString& sistema, const QTemporaryDir& afuera) {
  escribir_bytes(QDir(sistema).filePath("SELLOS.txt"), "sellos");
  std::vector<DestinoPrueba> casos = rutas_rechazadas(sistema);
  for (const DestinoPrueba& c : destinos_rechazados(sistema, afuera.path(), ".pdf")) casos.push_back(c);
  return casos;
}

// "Imprimir" into a PDF file that may not be written: a file the system
// keeps (named in its folder, in other letters, or reached through a link,
// one that is not there yet too), a device, a pipe, a folder, a link to
// nothing, a read-only file (as root too). One message each, and nothing
// written or made anywhere.
TEST_F(Impresion, DondeNoSePuedeImprimirNoSeTocaNada) {
  QTemporaryDir afuera;
  const std::vector<DestinoPrueba> casos = rechazados_en(carpeta.ruta(), afuera);
  for (const DestinoPrueba& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString& ruta = c.ruta;
    const QStringList antes = alrededor(ruta, carpeta.ruta());
    QStringList mensajes;
    auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + " | " + texto; });
    impresion::instalar_impresora(std::make_unique<impresion::ImpresoraPdf>(ruta));
    visor->IMPR_SAL->click();
    platform::instalar_manejador_mensajes(anterior);
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes[0].startsWith(QString::fromUtf8("Error de Impresión | No se pudo imprimir: ")))
        << mensajes[0].toStdString();
    EXPECT_TRUE(mensajes[0].contains(c.palabras)) << mensajes[0].toStdString();
    EXPECT_EQ(alrededor(ruta, carpeta.ruta()), antes);
  }
}

// The print dialog's own "print to a file" names a file as the user's PDF
// printout does: a file the system keeps (the seal list after "Sí" to the
// dialog's question whether to replace it), a device, a pipe (which would
// hold the program waiting for a reader), a folder, a link to nothing, a
// read-only file are refused, for a report and for a page alike. One
// message each, as the other PDF route says it, and nothing written or
// made anywhere.
TEST_F(Impresion, ElArchivoDelDialogoDeImpresionSeJuzgaComoLosDemas) {
  QTemporaryDir afuera;
  const std::vector<DestinoPrueba> casos = rechazados_en(carpeta.ruta(), afuera);
  impresion::Hoja hoja;
  hoja.centrada(QStringLiteral("Fases de la Luna")).fila(QStringLiteral("LUNA LLENA  03/01/26"));
  for (const DestinoPrueba& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString& ruta = c.ruta;
    const QStringList antes = alrededor(ruta, carpeta.ruta());
    QStringList mensajes;
    auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + " | " + texto; });
    impresion::instalar_impresora(std::make_unique<DialogoConPdf>(ruta));
    visor->IMPR_SAL->click();
    EXPECT_EQ(impresion::imprimir_hoja(hoja, nullptr), impresion::Desenlace::Fallido);
    platform::instalar_manejador_mensajes(anterior);
    ASSERT_EQ(mensajes.size(), 2);
    for (const QString& m : mensajes) {
      EXPECT_TRUE(m.startsWith(QString::fromUtf8("Error de Impresión | No se pudo imprimir: "))) << m.toStdString();
      EXPECT_TRUE(m.contains(c.palabras)) << m.toStdString();
    }
    EXPECT_EQ(alrededor(ruta, carpeta.ruta()), antes);
  }
}

// The real print dialog, as "Imprimir" opens it, with its "print to a file"
// at a name that may not be written: a pipe without a reader (which Qt's own
// look at the file would hold the program at), a link to nothing, a link to
// a name that is not text, the system's list of seals, a link to the
// report's journal there (not there yet), a folder. At the dialog's print
// button each is refused, with the message that a PDF printout's target
// gets on the other routes, before anything opens it: no box of Qt's, the
// pipe never opened, nothing made or changed anywhere; the dialog stays open
// for another name.
TEST_F(Impresion, ElDialogoDeImpresionJuzgaSuArchivoAntesDeAbrirlo) {
  impresion::dialogo_sin_impresoras(true);
  QTemporaryDir afuera;
  const QDir a(afuera.path());
  escribir_bytes(carpeta.archivo("SELLOS.txt"), "sellos");
  const QByteArray tubo = QFile::encodeName(a.filePath("TUBO.pdf"));
  ASSERT_EQ(::mkfifo(tubo.constData(), 0644), 0);
  const auto enlace = [&](const QByteArray& destino, const char* nombre) {
    EXPECT_EQ(::symlink(destino.constData(), QFile::encodeName(a.filePath(nombre)).constData()), 0);
    return a.filePath(nombre);
  };
  ASSERT_EQ(::mkdir(QFile::encodeName(a.filePath("CARPETA.pdf")).constData(), 0755), 0);
  const struct {
    const char* caso;
    QString ruta;
    const char* palabras;
  } casos[] = {
      {"tubería sin lector", a.filePath("TUBO.pdf"), "no es un archivo común"},
      {"enlace a nada", enlace(QFile::encodeName(a.filePath("nada.pdf")), "ROTO.pdf"),
       "es un enlace a un archivo que no existe"},
      {"enlace a un nombre que no es texto", enlace(QFile::encodeName(a.path()) + "/inv\xe9lido.pdf", "RARO.pdf"),
       "no es texto UTF-8"},
      {"lista de sellos del sistema", carpeta.archivo("SELLOS.txt"), "archivo del sistema"},
      {"enlace al diario del informe", enlace(QFile::encodeName(carpeta.archivo(".SALIDA.cambio")), "DIARIO.pdf"),
       "archivo del sistema"},
      {"carpeta", a.filePath("CARPETA.pdf"), "es una carpeta"},
  };
  // What stands in both folders, each name by its bytes.
  const auto en_las_carpetas = [&] {
    QStringList r;
    for (const QString& c : {a.path(), carpeta.ruta()})
      for (const auto& [nombre, hay] : foto_en(QFile::encodeName(c))) r << platform::bytes_visibles(nombre) + ": " + hay;
    return r.join('\n').toStdString();
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string antes = en_las_carpetas();
    const QString alrededor_antes = alrededor(c.ruta, carpeta.ruta()).join('\n');
    // A reader at the pipe while the dialog is open: a look that opens it is
    // not held waiting, and is seen.
    const int lector = ::open(tubo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(lector, 0);
    QStringList sin_dialogo, mensajes;
    // The same name first on the route without a dialog.
    auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { sin_dialogo << titulo + " | " + texto; });
    impresion::instalar_impresora(std::make_unique<impresion::ImpresoraPdf>(c.ruta));
    visor->IMPR_SAL->click();
    impresion::instalar_impresora(nullptr);
    platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + " | " + texto; });
    const DialogoRespondido r = imprimir_a_archivo(c.ruta, [&] { visor->IMPR_SAL->click(); });
    platform::instalar_manejador_mensajes(anterior);
    pollfd p{lector, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0) << "la tubería se abrió";
    ::close(lector);

    ASSERT_TRUE(r.visto);
    EXPECT_TRUE(r.cajas.isEmpty()) << r.cajas.join('|').toStdString();
    EXPECT_TRUE(r.abierto);
    EXPECT_EQ(sin_dialogo.size(), 1) << sin_dialogo.join('|').toStdString();
    const QString esperado = sin_dialogo.value(0);
    EXPECT_TRUE(esperado.startsWith(QString::fromUtf8("Error de Impresión | No se pudo imprimir: ")))
        << esperado.toStdString();
    EXPECT_TRUE(esperado.contains(QString::fromUtf8(c.palabras))) << esperado.toStdString();
    EXPECT_EQ(mensajes.join('|').toStdString(), sin_dialogo.join('|').toStdString());
    EXPECT_EQ(en_las_carpetas(), antes);
    EXPECT_EQ(alrededor(c.ruta, carpeta.ruta()).join('\n').toStdString(), alrededor_antes.toStdString());
  }
}

// The real print dialog's "print to a file" at an ordinary file keeps all
// of Qt's dialog: a new name, and a PDF already there after Qt's question
// whether to replace it (answered "Sí"), each get the whole report.
TEST_F(Impresion, ElDialogoDeImpresionImprimeEnUnArchivoComun) {
  impresion::dialogo_sin_impresoras(true);
  QTemporaryDir dir;
  const QString viejo = dir.filePath("viejo.pdf");
  escribir_bytes(viejo, "%PDF-1.4\nviejo\n%%EOF\n");
  const struct {
    const char* caso;
    QString ruta;
    qsizetype preguntas;
  } casos[] = {{"nombre nuevo", dir.filePath("nuevo.pdf"), 0}, {"un PDF que ya está", viejo, 1}};
  const QStringList lineas = platform::leer_lineas(platform::archivo_sistema("SALIDA_M.TXT"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QStringList mensajes;
    auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + " | " + texto; });
    const DialogoRespondido r = imprimir_a_archivo(c.ruta, [&] { visor->IMPR_SAL->click(); });
    platform::instalar_manejador_mensajes(anterior);
    ASSERT_TRUE(r.visto);
    EXPECT_EQ(r.cajas.size(), c.preguntas) << r.cajas.join('|').toStdString();
    EXPECT_FALSE(r.abierto);
    EXPECT_EQ(mensajes, QStringList());
    const QByteArray pdf = leer_bytes(c.ruta);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_GT(pdf.size(), 1000);
    if (!QStringLiteral(VELDRANA_PDFTOTEXT).isEmpty()) {
      EXPECT_TRUE(texto_pdf(c.ruta).contains(lineas.value(20).simplified())) << lineas.value(20).toStdString();
    }
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"nuevo.pdf", "viejo.pdf"}));
}

// The home folder (HOME) and the working folder, each a temporary folder
// of its own while this lives, both put back as they were afterwards: the
// print dialog puts a relative name in the home folder.
class CasaYTrabajo {
 public:
  CasaYTrabajo() {
    EXPECT_TRUE(casa.isValid() && trabajo.isValid());
    EXPECT_EQ(::chdir(QFile::encodeName(trabajo.path()).constData()), 0);
    qputenv("HOME", QFile::encodeName(casa.path()));
  }
  ~CasaYTrabajo() {
    if (habia_casa_) qputenv("HOME", casa_antes_);
    else qunsetenv("HOME");
    EXPECT_EQ(::chdir(trabajo_antes_.constData()), 0);
  }
  CasaYTrabajo(const CasaYTrabajo&) = delete;
  CasaYTrabajo& operator=(const CasaYTrabajo&) = delete;
  // What stands in both folders, each name by its bytes.
  std::string foto() const {
    QStringList r;
    for (const QTemporaryDir* c : {&casa, &trabajo})
      for (const auto& [nombre, hay] : foto_en(QFile::encodeName(c->path())))
        r << c->path() + '/' + platform::bytes_visibles(nombre) + ": " + hay;
    return r.join('\n').toStdString();
  }

 private:
  const bool habia_casa_ = qEnvironmentVariableIsSet("HOME");
  const QByteArray casa_antes_ = qgetenv("HOME");
  const QByteArray trabajo_antes_ = QFile::encodeName(QDir::currentPath());

 public:
  QTemporaryDir casa, trabajo;
};

// The real print dialog's "print to a file" at a relative name, with the
// program's working folder other than the home folder: the name is the file
// in the home folder that the printout would write, and the dialog's field
// shows that whole path. A PDF already there gets Qt's question whether to
// replace it, and "No" keeps it byte for byte and the dialog open; a pipe
// (never opened) and a link to the system's list of seals are refused at
// the button with the message the same path gets on the route without a
// dialog, the dialog open. An empty name and one of blanks are refused the
// same way. Nothing is made or changed in either folder nor in the
// system's.
TEST_F(Impresion, ElDialogoDeImpresionJuzgaUnNombreRelativoEnLaCarpetaPersonal) {
  impresion::dialogo_sin_impresoras(true);
  escribir_bytes(carpeta.archivo("SELLOS.txt"), "sellos");
  CasaYTrabajo carpetas;
  const QDir casa(carpetas.casa.path());
  escribir_bytes(casa.filePath("carta.pdf"), "%PDF-1.4\ncarta\n%%EOF\n");
  const QByteArray tubo = QFile::encodeName(casa.filePath("TUBO.pdf"));
  ASSERT_EQ(::mkfifo(tubo.constData(), 0644), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(carpeta.archivo("SELLOS.txt")).constData(),
                      QFile::encodeName(casa.filePath("SELLOS.pdf")).constData()),
            0);
  const QString sin_nombre =
      QString::fromUtf8("Error de Impresión | No se pudo imprimir: falta el nombre del archivo.");
  const struct {
    const char* caso;
    QString nombre;
    qsizetype preguntas;  // Qt's question whether to replace the file
    const char* palabras;  // of the message; none when null
    QString campo;         // the field once refused
  } casos[] = {
      {"un PDF que ya está", "carta.pdf", 1, nullptr, casa.filePath("carta.pdf")},
      {"tubería sin lector", "TUBO.pdf", 0, "no es un archivo común", casa.filePath("TUBO.pdf")},
      {"enlace a la lista de sellos del sistema", "SELLOS.pdf", 0, "archivo del sistema", casa.filePath("SELLOS.pdf")},
      {"vacío", "", 0, "falta el nombre del archivo", ""},
      {"solo blancos", "   ", 0, "falta el nombre del archivo", "   "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string antes = carpetas.foto();
    const QString alrededor_antes = alrededor(carpeta.archivo("SELLOS.txt"), carpeta.ruta()).join('\n');
    const int lector = ::open(tubo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(lector, 0);
    // The message expected: the one the whole path in the home folder gets
    // on the route without a dialog; a blank name has none.
    QStringList sin_dialogo, mensajes;
    auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { sin_dialogo << titulo + " | " + texto; });
    if (c.palabras && c.nombre.trimmed().isEmpty()) {
      sin_dialogo << sin_nombre;
    } else if (c.palabras) {
      impresion::instalar_impresora(std::make_unique<impresion::ImpresoraPdf>(casa.filePath(c.nombre)));
      visor->IMPR_SAL->click();
      impresion::instalar_impresora(nullptr);
    }
    platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + " | " + texto; });
    const DialogoRespondido r = imprimir_a_archivo(c.nombre, [&] { visor->IMPR_SAL->click(); }, false);
    platform::instalar_manejador_mensajes(anterior);
    pollfd p{lector, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0) << "la tubería se abrió";
    ::close(lector);

    ASSERT_TRUE(r.visto);
    EXPECT_EQ(r.cajas.size(), c.preguntas) << r.cajas.join('|').toStdString();
    // Qt's question names the file in the home folder.
    for (const QString& caja : r.cajas) EXPECT_TRUE(caja.contains(casa.filePath(c.nombre))) << caja.toStdString();
    EXPECT_TRUE(r.abierto);
    EXPECT_EQ(r.campo, c.campo);
    if (c.palabras) {
      ASSERT_EQ(sin_dialogo.size(), 1);
      EXPECT_TRUE(sin_dialogo[0].contains(QString::fromUtf8(c.palabras))) << sin_dialogo[0].toStdString();
    }
    EXPECT_EQ(mensajes.join('|').toStdString(), sin_dialogo.join('|').toStdString());
    EXPECT_EQ(carpetas.foto(), antes);
    EXPECT_EQ(alrededor(carpeta.archivo("SELLOS.txt"), carpeta.ruta()).join('\n').toStdString(),
              alrededor_antes.toStdString());
  }
  EXPECT_EQ(leer_bytes(casa.filePath("carta.pdf")), QByteArray("%PDF-1.4\ncarta\n%%EOF\n"));
}

// The real print dialog's "print to a file" at a relative name, with the
// working folder other than the home folder, writes the report in the home
// folder and nothing in the working folder: a new name, one in a folder
// there, one that starts with ':' (which Qt would take for one of its own
// resources), and a name that only the working folder holds (no question:
// the file there is not the one written, and stays byte for byte).
TEST_F(Impresion, ElDialogoDeImpresionImprimeUnNombreRelativoEnLaCarpetaPersonal) {
  impresion::dialogo_sin_impresoras(true);
  CasaYTrabajo carpetas;
  const QDir casa(carpetas.casa.path()), trabajo(carpetas.trabajo.path());
  ASSERT_TRUE(casa.mkdir("informes"));
  const QByteArray ajeno = "%PDF-1.4\notro\n%%EOF\n";
  escribir_bytes(trabajo.filePath("otro.pdf"), ajeno);
  const QStringList lineas = platform::leer_lineas(platform::archivo_sistema("SALIDA_M.TXT"));
  for (const QString& nombre : QStringList{"nuevo.pdf", "informes/nuevo.pdf", ":nuevo.pdf", "otro.pdf"}) {
    SCOPED_TRACE(nombre.toStdString());
    QStringList mensajes;
    auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + " | " + texto; });
    const DialogoRespondido r = imprimir_a_archivo(nombre, [&] { visor->IMPR_SAL->click(); });
    platform::instalar_manejador_mensajes(anterior);
    ASSERT_TRUE(r.visto);
    EXPECT_EQ(r.cajas, QStringList());
    EXPECT_FALSE(r.abierto);
    EXPECT_EQ(mensajes, QStringList());
    // Joined by hand: QDir takes a name that starts with ':' for a resource.
    const QString escrito = casa.path() + '/' + nombre;
    const QByteArray pdf = leer_bytes(escrito);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    if (!QStringLiteral(VELDRANA_PDFTOTEXT).isEmpty()) {
      EXPECT_TRUE(texto_pdf(escrito).contains(lineas.value(20).simplified()));
    }
  }
  EXPECT_EQ(casa.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{":nuevo.pdf", "informes", "nuevo.pdf", "otro.pdf"}));
  EXPECT_EQ(QDir(casa.filePath("informes")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"nuevo.pdf"});
  EXPECT_EQ(trabajo.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"otro.pdf"});
  EXPECT_EQ(leer_bytes(trabajo.filePath("otro.pdf")), ajeno);
}

// The system without a printer, as a desktop whose print server cannot be
// reached (CUPS_SERVER names a socket that is not there): "Imprimir" then
// asks for a PDF file in Qt's file prompt. False where the print system had
// already been asked for its printers in this process, and had some.
// Qt's file prompt keeps its own settings (its last folder) in the user's
// settings folder: while these tests change the home folder, that is a
// folder of the tests' own for the whole run (Qt reads where it is once).
bool sin_servidor_de_impresion() {
  static QTemporaryDir lugar;
  qputenv("CUPS_SERVER", QFile::encodeName(lugar.filePath(QStringLiteral("no-hay/cups.sock"))));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(lugar.path()));
  return QPrinterInfo::availablePrinters().isEmpty();
}
constexpr const char* kHayImpresoras = "hay impresoras: se abre el diálogo de impresión";

// What the file prompt of "Imprimir" where the system has no printer did
// when answered by typing `nombre` in its name field and pressing its
// "Guardar" button: what it showed at first (its title, folder, name and
// filters), the questions of Qt's own prompt (each answered "Sí", or "No"
// when `reemplazar` is false), and whether it stayed open after the button
// (it is cancelled then), with its folder then. The name is typed as a
// user types it, in the field that has the keyboard, as soon as the prompt
// shows (Qt may still be reading its folder).
struct PedidoRespondido {
  bool visto = false;
  QString titulo, carpeta, campo;
  QStringList filtros;
  QStringList preguntas;
  bool abierto = false;
  QString carpeta_despues;
};

PedidoRespondido pedir_pdf(const QString& nombre, const std::function<void()>& abrir, bool reemplazar = true) {
  PedidoRespondido r;
  bool pulsado = false, respondido = false;
  QTimer reloj;
  reloj.setInterval(20);
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* m = qobject_cast<QMessageBox*>(w)) {
      r.preguntas << m->text();
      QAbstractButton* b = m->button(reemplazar ? QMessageBox::Yes : QMessageBox::No);
      if (b) b->click();
      else m->reject();
      return;
    }
    auto* d = qobject_cast<QFileDialog*>(w);
    if (!d || (pulsado && !respondido)) return;
    if (pulsado) {
      r.abierto = true;
      r.carpeta_despues = d->directory().path();
      reloj.stop();
      d->reject();
      return;
    }
    auto* campo = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const auto* botones = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* guardar = botones ? botones->button(QDialogButtonBox::Save) : nullptr;
    if (!campo || !guardar) {
      ADD_FAILURE() << "el pedido del archivo no es el que se esperaba";
      reloj.stop();
      d->reject();
      return;
    }
    r.visto = true;
    r.titulo = d->windowTitle();
    r.carpeta = d->directory().path();
    r.campo = campo->text();
    r.filtros = d->nameFilters();
    // Typed as a user types, in the field that has the keyboard: Qt's list
    // follows what a focused field holds, and the field keeps it.
    QApplication::setActiveWindow(d);
    campo->setFocus();
    EXPECT_TRUE(campo->hasFocus()) << "el campo del nombre no tiene el teclado";
    campo->selectAll();
    QTest::keyClicks(campo, nombre);
    // A click of the mouse, which takes the keyboard from the field, once
    // this tick is over: Qt's question opens inside it. The prompt is
    // looked at again once the click is over.
    QMetaObject::invokeMethod(
        guardar,
        [&, guardar] {
          QTest::mouseClick(guardar, Qt::LeftButton);
          respondido = true;
        },
        Qt::QueuedConnection);
    pulsado = true;
  });
  reloj.start();
  abrir();
  return r;
}

// Qt's own question whether to replace the file `nombre`, in the words of
// the language loaded.
QString pregunta_de_qt(const QString& nombre) {
  return QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(nombre);
}

// The names in a folder, hidden ones left out.
QStringList nombres_visibles(const QString& carpeta) {
  return QDir(carpeta).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

// "Imprimir" where the system has no printer, through Qt's real file
// prompt, with a name typed without ".pdf": the prompt's look, its
// question whether to replace a file and the printout all take the name
// with ".pdf". A PDF of that name already there gets the question, and "No"
// keeps it byte for byte and the prompt open; "Sí" or a new name writes the
// report there. Beside a file of the bare name, the question names the PDF
// and the bare file stays. A name with a dot keeps it as it is, and so
// does the question. A folder of the typed name in the working folder
// (where Qt reads a relative name to see whether it is a folder) changes
// nothing. The prompt opens as it always has: its title, the home folder,
// "informe.pdf" and the filter of PDF documents.
TEST_F(Impresion, SinImpresoraElArchivoPreguntadoEsElQueSeEscribe) {
  if (!sin_servidor_de_impresion()) GTEST_SKIP() << kHayImpresoras;
  CasaYTrabajo carpetas;
  const QDir casa(carpetas.casa.path()), trabajo(carpetas.trabajo.path());
  const QByteArray suyo = "%PDF-1.4\nsuyo\n%%EOF\n", nota = "nota del usuario\n";
  const QStringList lineas = platform::leer_lineas(platform::archivo_sistema("SALIDA_M.TXT"));
  const struct {
    const char* caso;
    QString nombre;         // typed
    QStringList hay;        // in the home folder before, each holding `suyo`, and the bare "nota" `nota`
    bool reemplazar;        // the answer to Qt's question
    QString pregunta;       // the file Qt asks about; none when empty
    QString escrito;        // the file that takes the report; none when empty
    bool carpeta_en_trabajo;  // a folder of the typed name in the working folder
  } casos[] = {
      {"un PDF de ese nombre, No", "informe", {"informe.pdf"}, false, "informe.pdf", "", false},
      {"un PDF de ese nombre, Sí", "informe", {"informe.pdf"}, true, "informe.pdf", "informe.pdf", false},
      {"nombre nuevo", "nuevo", {}, true, "", "nuevo.pdf", false},
      {"el nombre y su PDF", "nota", {"nota", "nota.pdf"}, true, "nota.pdf", "nota.pdf", false},
      {"un nombre con punto", "acta.2026", {"acta.2026"}, true, "acta.2026", "acta.2026", false},
      {"una carpeta del nombre en la carpeta de trabajo", "acta", {"acta.pdf"}, false, "acta.pdf", "", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const QString& n : nombres_visibles(casa.path())) {
      ASSERT_TRUE(QFile::remove(casa.filePath(n)));
    }
    for (const QString& n : c.hay) escribir_bytes(casa.filePath(n), n == QLatin1String("nota") ? nota : suyo);
    if (c.carpeta_en_trabajo) {
      ASSERT_TRUE(trabajo.mkdir(c.nombre));
    }
    QStringList mensajes;
    auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + " | " + texto; });
    const PedidoRespondido r = pedir_pdf(c.nombre, [&] { visor->IMPR_SAL->click(); }, c.reemplazar);
    platform::instalar_manejador_mensajes(anterior);
    if (c.carpeta_en_trabajo) {
      ASSERT_TRUE(trabajo.rmdir(c.nombre));
    }

    ASSERT_TRUE(r.visto);
    EXPECT_EQ(r.titulo, QStringLiteral("Imprimir en archivo PDF"));
    EXPECT_EQ(r.carpeta.toStdString(), casa.path().toStdString());
    EXPECT_EQ(r.campo, QStringLiteral("informe.pdf"));
    EXPECT_EQ(r.filtros, QStringList{"Documentos PDF (*.pdf)"});
    EXPECT_EQ(r.preguntas.join('|').toStdString(),
              (c.pregunta.isEmpty() ? QString() : pregunta_de_qt(c.pregunta)).toStdString());
    EXPECT_EQ(r.abierto, c.escrito.isEmpty());
    EXPECT_EQ(mensajes, QStringList());
    QStringList despues = c.hay;
    if (!c.escrito.isEmpty() && !despues.contains(c.escrito)) despues << c.escrito;
    despues.sort();
    EXPECT_EQ(nombres_visibles(casa.path()), despues);
    for (const QString& n : c.hay) {
      if (n != c.escrito) {
        EXPECT_EQ(leer_bytes(casa.filePath(n)), n == QLatin1String("nota") ? nota : suyo) << n.toStdString();
      }
    }
    if (!c.escrito.isEmpty()) {
      const QByteArray pdf = leer_bytes(casa.filePath(c.escrito));
      EXPECT_TRUE(pdf.startsWith("%PDF-"));
      EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
      EXPECT_GT(pdf.size(), 1000);
      if (!QStringLiteral(VELDRANA_PDFTOTEXT).isEmpty()) {
        EXPECT_TRUE(texto_pdf(casa.filePath(c.escrito)).contains(lineas.value(20).simplified()));
      }
    }
    EXPECT_EQ(nombres_visibles(trabajo.path()), QStringList());
  }
}

// "Imprimir" where the system has no printer, through Qt's real file
// prompt: the file a typed name leads to (with ".pdf") is judged at the
// prompt's "Guardar" button, before Qt looks at it, as every file the user
// names is. A pipe (never opened) and a link to the system's list of seals
// are refused with the message the same file gets on the route without a
// prompt, and a name of blanks as the print dialog refuses it; the prompt
// stays open, with no question of Qt's, and nothing is made or changed. A
// typed name of a folder is not judged: the prompt goes into the folder,
// or up for "..", as Qt's does.
TEST_F(Impresion, SinImpresoraElArchivoSeJuzgaEnElBotonDelPedido) {
  if (!sin_servidor_de_impresion()) GTEST_SKIP() << kHayImpresoras;
  escribir_bytes(carpeta.archivo("SELLOS.txt"), "sellos");
  CasaYTrabajo carpetas;
  const QDir casa(carpetas.casa.path());
  const QByteArray tubo = QFile::encodeName(casa.filePath("TUBO.pdf"));
  ASSERT_EQ(::mkfifo(tubo.constData(), 0644), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(carpeta.archivo("SELLOS.txt")).constData(),
                      QFile::encodeName(casa.filePath("SELLOS.pdf")).constData()),
            0);
  ASSERT_TRUE(casa.mkdir("informes"));
  const struct {
    const char* caso;
    QString nombre;        // typed
    QString archivo;       // the file it leads to, for the route without a prompt
    const char* palabras;  // of the message; none when null
    QString carpeta;       // the prompt's folder after the button
  } casos[] = {
      {"tubería sin lector", "TUBO", casa.filePath("TUBO.pdf"), "no es un archivo común", casa.path()},
      {"enlace a la lista de sellos del sistema", "SELLOS", casa.filePath("SELLOS.pdf"), "archivo del sistema",
       casa.path()},
      {"solo blancos", "   ", "", "falta el nombre del archivo", casa.path()},
      {"una carpeta", "informes", "", nullptr, casa.filePath("informes")},
      {"la carpeta de arriba", "..", "", nullptr, QFileInfo(casa.path()).path()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string antes = carpetas.foto();
    const QString alrededor_antes = alrededor(carpeta.archivo("SELLOS.txt"), carpeta.ruta()).join('\n');
    const int lector = ::open(tubo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(lector, 0);
    QStringList sin_pedido, mensajes;
    auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { sin_pedido << titulo + " | " + texto; });
    if (!c.archivo.isEmpty()) {
      impresion::instalar_impresora(std::make_unique<impresion::ImpresoraPdf>(c.archivo));
      visor->IMPR_SAL->click();
      impresion::instalar_impresora(nullptr);
    } else if (c.palabras) {
      sin_pedido << QString::fromUtf8("Error de Impresión | No se pudo imprimir: falta el nombre del archivo.");
    }
    platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + " | " + texto; });
    const PedidoRespondido r = pedir_pdf(c.nombre, [&] { visor->IMPR_SAL->click(); });
    platform::instalar_manejador_mensajes(anterior);
    pollfd p{lector, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0) << "la tubería se abrió";
    ::close(lector);

    ASSERT_TRUE(r.visto);
    EXPECT_TRUE(r.preguntas.isEmpty()) << r.preguntas.join('|').toStdString();
    EXPECT_TRUE(r.abierto);
    EXPECT_EQ(r.carpeta_despues.toStdString(), c.carpeta.toStdString());
    if (c.palabras) {
      ASSERT_EQ(sin_pedido.size(), 1);
      EXPECT_TRUE(sin_pedido[0].contains(QString::fromUtf8(c.palabras))) << sin_pedido[0].toStdString();
    } else {
      EXPECT_EQ(sin_pedido, QStringList());
    }
    EXPECT_EQ(mensajes.join('|').toStdString(), sin_pedido.join('|').toStdString());
    EXPECT_EQ(carpetas.foto(), antes);
    EXPECT_EQ(alrededor(carpeta.archivo("SELLOS.txt"), carpeta.ruta()).join('\n').toStdString(),
              alrededor_antes.toStdString());
  }
}

// A home folder whose name is not UTF-8 text (Qt turns its bytes into
// other characters, and so names another folder, one that is not there):
// a relative name in the print dialog's "print to a file", and one in the
// home folder ("~/") in the file prompt where the system has no printer,
// are refused at the button as every name that is not text is, not as a
// folder that does not exist; the dialog stays open with the name as
// typed, and nothing is made anywhere.
TEST_F(Impresion, UnaCarpetaPersonalQueNoEsTextoSeDiceComoTal) {
  const bool sin_impresoras = sin_servidor_de_impresion();
  CasaYTrabajo carpetas;
  const QByteArray personal = QFile::encodeName(carpetas.casa.path()) + "/h\xf6me";
  ASSERT_EQ(::mkdir(personal.constData(), 0755), 0);
  qputenv("HOME", personal);
  const QString esperado =
      QString::fromUtf8("Error de Impresión | No se pudo imprimir: el nombre del archivo %1 no es texto UTF-8.")
          .arg(platform::bytes_visibles(personal + "/carta.pdf"));
  const std::string antes = carpetas.foto();
  {
    SCOPED_TRACE("diálogo de impresión");
    impresion::dialogo_sin_impresoras(true);
    QStringList mensajes;
    auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + " | " + texto; });
    const DialogoRespondido r = imprimir_a_archivo("carta.pdf", [&] { visor->IMPR_SAL->click(); }, false);
    platform::instalar_manejador_mensajes(anterior);
    impresion::dialogo_sin_impresoras(false);
    ASSERT_TRUE(r.visto);
    EXPECT_EQ(r.cajas, QStringList());
    EXPECT_TRUE(r.abierto);
    EXPECT_EQ(r.campo, QStringLiteral("carta.pdf"));
    EXPECT_EQ(mensajes.join('|').toStdString(), esperado.toStdString());
    EXPECT_EQ(carpetas.foto(), antes);
  }
  if (sin_impresoras) {
    SCOPED_TRACE("pedido del archivo sin impresora");
    QStringList mensajes;
    auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + " | " + texto; });
    const PedidoRespondido r = pedir_pdf("~/carta", [&] { visor->IMPR_SAL->click(); });
    platform::instalar_manejador_mensajes(anterior);
    ASSERT_TRUE(r.visto);
    EXPECT_EQ(r.preguntas, QStringList());
    EXPECT_TRUE(r.abierto);
    EXPECT_EQ(mensajes.join('|').toStdString(), esperado.toStdString());
    EXPECT_EQ(carpetas.foto(), antes);
  }
  EXPECT_EQ(::rmdir(personal.constData()), 0);
}

// A PDF file chosen in the print dialog is printed on the page the dialog
// set (its size and margins; a page keeps its orientation, a report takes
// the one its lines need) and with its copies, each whole; it takes the
// place of the file there with that file's permissions.
TEST_F(Impresion, ElArchivoDelDialogoDeImpresionLlevaSuPapel) {
  if (QStringLiteral(VELDRANA_PDFTOTEXT).isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) no está instalado";
  QTemporaryDir dir;
  const QString pdf = dir.filePath("dialogo.pdf");
  escribir_bytes(pdf, "viejo");
  ASSERT_TRUE(QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  const auto preparar = [&](DialogoConPdf& d, QPageLayout::Orientation orientacion) {
    d.printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), orientacion, QMarginsF(40, 20, 20, 20),
                                        QPageLayout::Millimeter));
    d.printer.setCopyCount(2);
  };
  const double a5_ancho = 148 / 25.4 * 72, a5_alto = 210 / 25.4 * 72;  // in points
  const double margen = 40 / 25.4 * 72;
  {
    auto d = std::make_unique<DialogoConPdf>(pdf);
    preparar(*d, QPageLayout::Portrait);
    impresion::instalar_impresora(std::move(d));
    visor->IMPR_SAL->click();
    const DisposicionPdf hecho = disposicion_pdf(pdf);
    ASSERT_EQ(hecho.paginas.size(), 2u);
    for (const QSizeF& p : hecho.paginas) {
      EXPECT_NEAR(std::min(p.width(), p.height()), a5_ancho, 1);
      EXPECT_NEAR(std::max(p.width(), p.height()), a5_alto, 1);
    }
    ASSERT_FALSE(hecho.palabras.empty());
    for (const PalabraPdf& w : hecho.palabras) EXPECT_GE(w.x0, margen - 1) << w.texto.toStdString();
    // Both copies hold the report.
    const auto en = [&](int pagina) {
      return std::count_if(hecho.palabras.begin(), hecho.palabras.end(),
                           [&](const PalabraPdf& w) { return w.pagina == pagina; });
    };
    EXPECT_EQ(en(0), en(1));
    EXPECT_EQ(permisos(pdf), 0640);
  }
  {
    auto d = std::make_unique<DialogoConPdf>(pdf);
    preparar(*d, QPageLayout::Landscape);
    impresion::instalar_impresora(std::move(d));
    impresion::Hoja hoja;
    hoja.centrada(QStringLiteral("Fases de la Luna")).fila(QStringLiteral("LUNA LLENA  03/01/26"));
    EXPECT_EQ(impresion::imprimir_hoja(hoja, nullptr), impresion::Desenlace::Impreso);
    const DisposicionPdf hecho = disposicion_pdf(pdf);
    ASSERT_EQ(hecho.paginas.size(), 2u);
    for (const QSizeF& p : hecho.paginas) {
      EXPECT_NEAR(p.width(), a5_alto, 1);
      EXPECT_NEAR(p.height(), a5_ancho, 1);
    }
    EXPECT_EQ(texto_pdf(pdf).count(QStringLiteral("LUNA LLENA")), 2);
  }
}

// A print that fails says why, in one Spanish message, and the viewer stays
// as it was; a cancelled one says nothing.
TEST_F(Impresion, UnaImpresionFallidaLoDiceYLaCanceladaCalla) {
  QTemporaryDir dir;
  struct Caso {
    const char* nombre;
    std::function<std::unique_ptr<impresion::Impresora>()> impresora;
    QString mensaje;  // empty: none
  };
  const Caso casos[] = {
      {"carpeta que no existe",
       [&] { return std::make_unique<impresion::ImpresoraPdf>(dir.filePath("no/existe/informe.pdf")); },
       QStringLiteral("No se pudo imprimir: la carpeta %1 no existe.")
           .arg(QDir::toNativeSeparators(dir.filePath("no/existe")))},
      {"una carpeta en lugar del archivo", [&] { return std::make_unique<impresion::ImpresoraPdf>(dir.path()); },
       QStringLiteral("No se pudo imprimir: %1 es una carpeta, no un archivo.").arg(QDir::toNativeSeparators(dir.path()))},
      {"error de la impresora",
       [] { return std::make_unique<ImpresoraAnotadora>(false, QStringLiteral("la impresora HP informó un error.")); },
       QStringLiteral("No se pudo imprimir: la impresora HP informó un error.")},
      {"cancelada", [] { return std::make_unique<ImpresoraAnotadora>(false); }, QString()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QStringList mensajes;
    auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono i, const QString& titulo, const QString& texto) {
          EXPECT_EQ(platform::Icono::Critico, i);
          EXPECT_EQ(QString::fromUtf8("Error de Impresión"), titulo);
          mensajes << texto;
        });
    impresion::instalar_impresora(c.impresora());
    visor->IMPR_SAL->click();
    platform::instalar_manejador_mensajes(anterior);
    EXPECT_EQ(c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje}, mensajes);
    EXPECT_EQ(T_CTES_1::abierto(), visor);
    EXPECT_EQ(2, estado().VISOR_ACTIVO);
  }
}
