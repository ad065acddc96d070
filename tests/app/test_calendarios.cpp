// The "Información" items of Julian days and calendars in the program's main
// window: the exact Julian date, the Julian-day calendar of both kinds with
// its printing, and the Gregorian calendar with its help, driven offscreen as
// the user drives them.
#include "app/referencias.h"
#include "display/marco.h"
#include "entorno.h"
#include "foundations/estado.h"
#include "platform/archivo_texto.h"
#include "tests/display/impresora_prueba.h"

#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

class Calendarios : public Entorno {
 protected:
  void TearDown() override {
    impresion::instalar_impresora(nullptr);
    Entorno::TearDown();
  }
  void abrir(const char* codigo, const char* dialogo) {
    elegir(codigo);
    nombre_dialogo = dialogo;
    QApplication::processEvents();
    ASSERT_NE(dialogo_abierto(), nullptr) << dialogo;
  }
  QWidget* dialogo_abierto() { return abierta(nombre_dialogo); }
  bool menus_encendidos() { return ventana->menu("SOLI")->menuAction()->isEnabled(); }
  QLabel* etiqueta(const char* nombre) { return control<QLabel>(nombre); }
  QString celda(int fila, int col) {
    const QTableWidgetItem* i = control<QTableWidget>("grdCalendar")->item(fila, col);
    return i ? i->text() : QString();
  }
  // A cell of the calendar's result arrays (0 date, 1 Julian day, 2 weekday).
  QString resultado(const char* arreglo, int indice) {
    for (QLabel* l : dialogo()->findChildren<QLabel*>(QLatin1String(arreglo)))
      if (l->property("indice").isValid() && l->property("indice").toInt() == indice) return l->text();
    ADD_FAILURE() << arreglo;
    return {};
  }
  void salir_del_cuadro(const char* caja) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(control<QLineEdit>(caja), &e);
  }
  void calcular_anio(const QString& anio) {
    escribir("txtYear", anio);
    clic("CAL_CAL");
    QApplication::processEvents();
  }
  const MensajeVisto* ultimo_mensaje() { return mensajes.empty() ? nullptr : &mensajes.back(); }
};

}  // namespace

// Each item runs the prologue (menus off), opens its dialog, and the dialog's
// own exit switches the menus on again; none changes TIPO_CALCULO.
TEST_F(Calendarios, LasCuatroEntradasAbrenSuDialogo) {
  struct Caso {
    const char* codigo;
    const char* dialogo;
    const char* salida;
  };
  for (const Caso& c : {Caso{"CARE", "CALENDARIO", "Command3"}, Caso{"DJUT", "CALEN_JULIANO", "CAL_SAL"},
                        Caso{"DJM", "CALEN_JULIANO", "CAL_SAL"}, Caso{"DJEX", "DAT_JUL_EXACTO", "SAL_JUL"}}) {
    ASSERT_TRUE(ventana->accion(c.codigo)->isEnabled()) << c.codigo;
    abrir(c.codigo, c.dialogo);
    EXPECT_FALSE(menus_encendidos()) << c.codigo;
    EXPECT_EQ(estado().TIPO_CALCULO, 0);
    clic(c.salida);
    QApplication::processEvents();
    EXPECT_EQ(dialogo_abierto(), nullptr) << c.codigo;
    EXPECT_TRUE(menus_encendidos()) << c.codigo;
  }
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(Calendarios, ElTituloDelCalendarioJulianoSigueAlModo) {
  abrir("DJUT", "CALEN_JULIANO");
  EXPECT_EQ(estado().MODO_JULIANO, 1);
  EXPECT_EQ(etiqueta("Label1")->text(), QString::fromUtf8("Día Juliano Anual"));
  EXPECT_EQ(etiqueta("Label5")->text(), QStringLiteral("la 0 Hr. UTC."));
  EXPECT_FALSE(control<QPushButton>("IMP_CAL")->isEnabled());
  EXPECT_FALSE(etiqueta("Label6")->isVisible());
  clic("CAL_SAL");
  abrir("DJM", "CALEN_JULIANO");
  EXPECT_EQ(estado().MODO_JULIANO, 2);
  EXPECT_EQ(etiqueta("Label1")->text(), QString::fromUtf8("Día Juliano Anual Modificado (GPS)"));
  for (const char* l : {"Label3", "Label4", "Label5"}) EXPECT_EQ(etiqueta(l)->text(), QString()) << l;
  EXPECT_EQ(texto("Text3"), QString::fromUtf8("Cálculo Realizado para la 0 Hr. UTC."));
}

// ---------------------------------------------------------------------------
// Exact Julian date.

TEST_F(Calendarios, DiaJulianoExacto) {
  abrir("DJEX", "DAT_JUL_EXACTO");
  const QStringList meses = referencias::meses();
  EXPECT_EQ(control<QComboBox>("Combo1")->currentText(), meses.first());
  EXPECT_EQ(texto("Text1"), "01");
  EXPECT_EQ(texto("Text3"), "2026");
  for (const char* t : {"Text2", "Text4", "Text5"}) EXPECT_EQ(texto(t), "00") << t;
  EXPECT_EQ(texto("Text6"), QString());
  EXPECT_EQ(etiqueta("Label38")->text(), QString::fromUtf8("Día (1-31):"));
  EXPECT_EQ(estado().ANCHO_PAGINA, ventana->frameGeometry().width());  // twips / 15 at 15 twips a pixel

  clic("CAL_JUL");
  EXPECT_EQ(texto("Text6"), "2461041,5");
  // Any stepper empties the result.
  flecha("VScroll3", +1, 6);
  EXPECT_EQ(texto("Text2"), "06");
  EXPECT_EQ(texto("Text6"), QString());
  clic("CAL_JUL");
  EXPECT_EQ(texto("Text6"), "2461041,75");
  flecha("VScroll3", -1, 6);
  flecha("VScroll5", +1);
  clic("CAL_JUL");
  EXPECT_EQ(texto("Text6"), "2461041,50001157");
  flecha("VScroll2", +1);
  EXPECT_EQ(texto("Text3"), "2027");
  EXPECT_EQ(texto("Text6"), QString());
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(Calendarios, DiaJulianoExactoFebreroYFechasQueNoExisten) {
  abrir("DJEX", "DAT_JUL_EXACTO");
  const QStringList meses = referencias::meses();
  control<QScrollBar>("VScroll1")->setValue(31);
  clic("CAL_JUL");
  ASSERT_FALSE(texto("Text6").isEmpty());
  // February with day 31 in 2026: day 28, which empties the result.
  elegir_en_lista("Combo1", meses[1]);
  EXPECT_EQ(texto("Text1"), "28");
  EXPECT_EQ(valor("VScroll1"), 28);
  EXPECT_EQ(control<QScrollBar>("VScroll1")->maximum(), 28);
  EXPECT_EQ(etiqueta("Label38")->text(), QString::fromUtf8("Día (1-28):"));
  EXPECT_EQ(texto("Text6"), QString());

  // In 2100 the day steps reach 29 February (every fourth year), but 2100 is
  // not a leap year: the date is refused with a message, nothing computed.
  control<QScrollBar>("VScroll2")->setValue(2100);
  elegir_en_lista("Combo1", meses[1]);
  EXPECT_EQ(control<QScrollBar>("VScroll1")->maximum(), 29);
  control<QScrollBar>("VScroll1")->setValue(29);
  clic("CAL_JUL");
  EXPECT_EQ(texto("Text6"), QString());
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].icono, platform::Icono::Critico);
  EXPECT_EQ(mensajes[0].titulo, "Error en el Ingreso de Datos");
  EXPECT_TRUE(mensajes[0].texto.contains("29 de febrero de 2100")) << mensajes[0].texto.toStdString();

  control<QScrollBar>("VScroll2")->setValue(2000);
  clic("CAL_JUL");
  EXPECT_EQ(texto("Text6"), "2451603,5");
  EXPECT_EQ(mensajes.size(), 1u);
}

// A typed month that names no month changes nothing while typed (the hour
// box keeps its text) and is refused as a month at "Calcular"; an emptied
// month box says so and gets its month back.
TEST_F(Calendarios, DiaJulianoExactoMesEscrito) {
  abrir("DJEX", "DAT_JUL_EXACTO");
  const QStringList meses = referencias::meses();
  flecha("VScroll3", +1, 5);
  QComboBox* mes = control<QComboBox>("Combo1");
  mes->setEditText(QStringLiteral("13-Nada"));
  EXPECT_EQ(texto("Text2"), "05");
  EXPECT_EQ(etiqueta("Label38")->text(), QString::fromUtf8("Día (1-31):"));
  EXPECT_TRUE(mensajes.empty());
  clic("CAL_JUL");
  EXPECT_EQ(texto("Text6"), QString());
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].texto, "Debe Ingresar un Mes a Calcular     ");
  // "03-Marzo7" is no entry of the list either.
  mes->setEditText(QStringLiteral("03-Marzo7"));
  clic("CAL_JUL");
  EXPECT_EQ(texto("Text6"), QString());
  ASSERT_EQ(mensajes.size(), 2u);
  mensajes.pop_back();
  mes->setEditText(meses.first());

  mes->setEditText(QString());
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[1].texto, "Debe Ingresar un Mes a Calcular     ");
  EXPECT_EQ(mensajes[1].titulo, "Error en el Ingreso de Datos");
  EXPECT_EQ(mes->currentText(), meses.first());
}

// ---------------------------------------------------------------------------
// Julian-day calendar.

TEST_F(Calendarios, CalendarioJuliano2026) {
  abrir("DJUT", "CALEN_JULIANO");
  calcular_anio("2026");
  EXPECT_TRUE(mensajes.empty());
  EXPECT_TRUE(control<QTableWidget>("grdCalendar")->isVisible());
  EXPECT_EQ(celda(0, 1), "Enero");
  EXPECT_EQ(celda(1, 0), "01");
  EXPECT_EQ(celda(1, 1), "1041.5");
  EXPECT_EQ(celda(31, 12), "1405.5");
  EXPECT_EQ(celda(29, 2), QString());
  EXPECT_TRUE(etiqueta("Label6")->isVisible());
  EXPECT_TRUE(etiqueta("Label7")->isVisible());
  EXPECT_EQ(etiqueta("Label6")->text(), "246____._");
  EXPECT_FALSE(etiqueta("Label8")->isVisible());
  EXPECT_TRUE(control<QPushButton>("IMP_CAL")->isEnabled());
  EXPECT_TRUE(QFileInfo::exists(carpeta.archivo("JulianNonLeap.txt")));
  EXPECT_EQ(control<QLineEdit>("txtYear")->selectedText(), "2026");
}

TEST_F(Calendarios, CalendarioJulianoModificadoConCambioDePrefijo) {
  abrir("DJM", "CALEN_JULIANO");
  calcular_anio("2023");
  EXPECT_EQ(celda(24, 2), "9999 V");
  EXPECT_EQ(celda(25, 2), "0000 S");
  EXPECT_EQ(etiqueta("Label6")->text(), "245____");
  for (const char* l : {"Label8", "Label9", "Label10"}) EXPECT_TRUE(etiqueta(l)->isVisible()) << l;
  EXPECT_EQ(etiqueta("Label8")->text(), "A Partir del:");
  EXPECT_EQ(etiqueta("Label10")->text(), "25/02/23");
  EXPECT_EQ(etiqueta("Label9")->text(), "246____");
  // A new year hides the change labels again.
  calcular_anio("2026");
  EXPECT_FALSE(etiqueta("Label8")->isVisible());
  EXPECT_EQ(celda(1, 1), "1041 J");
}

// Scrolled down to day 31 on a small screen, the grid still shows the month
// heads over their columns and the day numbers beside their rows, in either
// kind.
TEST_F(Calendarios, CalendarioJulianoCabecerasALaVistaHastaElDia31) {
  for (QSize tam : {QSize(800, 600), QSize(1024, 768)})
    for (const char* codigo : {"DJUT", "DJM"}) {
      SCOPED_TRACE(testing::Message() << tam.width() << " " << codigo);
      ventana->resize(tam);
      QApplication::processEvents();
      abrir(codigo, "CALEN_JULIANO");
      calcular_anio("2026");
      auto* g = control<QTableWidget>("grdCalendar");
      ASSERT_TRUE(g->isVisible());
      g->setFocus();
      QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);  // the last cell: 31 December
      QApplication::processEvents();
      ASSERT_GT(g->verticalScrollBar()->value(), 0) << "the grid does not scroll at this size";
      const QRect vista(g->viewport()->mapTo(g, QPoint()), g->viewport()->size());
      EXPECT_TRUE(vista.contains(g->visualItemRect(g->item(31, 12)).translated(vista.topLeft())));

      QHeaderView* meses = g->horizontalHeader();
      ASSERT_TRUE(meses->isVisible());
      const QRect arriba(meses->mapTo(g, QPoint()), meses->size());
      EXPECT_LE(arriba.bottom(), vista.top());
      EXPECT_TRUE(g->rect().contains(arriba));
      EXPECT_GE(arriba.height(), QFontMetrics(meses->font()).height());
      for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(meses->model()->headerData(m, Qt::Horizontal).toString(), celda(0, m)) << m;
        EXPECT_EQ(meses->sectionViewportPosition(m), g->columnViewportPosition(m)) << m;
        EXPECT_LE(meses->sectionViewportPosition(m) + meses->sectionSize(m), meses->width()) << m;
      }
      EXPECT_TRUE(meses->isSectionHidden(0));

      QHeaderView* dias = g->verticalHeader();
      ASSERT_TRUE(dias->isVisible());
      const QRect izquierda(dias->mapTo(g, QPoint()), dias->size());
      EXPECT_LE(izquierda.right(), vista.left());
      EXPECT_EQ(dias->model()->headerData(31, Qt::Vertical).toString(), "31");
      EXPECT_EQ(dias->sectionViewportPosition(31), g->rowViewportPosition(31));
      EXPECT_LT(g->rowViewportPosition(1), 0);  // day 1 has scrolled out of view
      EXPECT_TRUE(dias->isSectionHidden(0));
      clic("CAL_SAL");
      QApplication::processEvents();
    }
}

// A refused year leaves no other year's grid on screen and nothing to print;
// the message says the years the calculation takes, or asks for a year when
// the box is empty.
TEST_F(Calendarios, CalendarioJulianoAniosRechazados) {
  abrir("DJUT", "CALEN_JULIANO");
  struct Caso {
    const char* anio;
    const char* mensaje;
  };
  for (const Caso& c : {Caso{"1899", "El Año de Cálculo debe estar entre 1900 y 3100."},
                        Caso{"3101", "El Año de Cálculo debe estar entre 1900 y 3100."},
                        Caso{"0800", "El Año de Cálculo debe estar entre 1900 y 3100."},
                        Caso{"", "Debe Ingresar el Año de Cálculo "}}) {
    SCOPED_TRACE(c.anio);
    calcular_anio("2026");
    ASSERT_TRUE(control<QTableWidget>("grdCalendar")->isVisible());
    mensajes.clear();
    calcular_anio(QLatin1String(c.anio));
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Error en la Entrada de Datos");
    EXPECT_EQ(mensajes[0].texto, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(texto("txtYear"), QString());
    EXPECT_FALSE(control<QTableWidget>("grdCalendar")->isVisible());
    EXPECT_FALSE(etiqueta("Label6")->isVisible());
    EXPECT_FALSE(control<QPushButton>("IMP_CAL")->isEnabled());
  }
  for (const char* anio : {"1900", "3100"}) {
    mensajes.clear();
    calcular_anio(QLatin1String(anio));
    EXPECT_TRUE(mensajes.empty()) << anio;
    EXPECT_TRUE(control<QTableWidget>("grdCalendar")->isVisible()) << anio;
  }
  EXPECT_EQ(celda(1, 1), "3311.5");

  // Only digits reach the box; a fifth typed digit is not taken, and a longer
  // text put there otherwise empties it.
  escribir("txtYear", "20a2-6");
  EXPECT_EQ(texto("txtYear"), "2026");
  QTest::keyClicks(control<QLineEdit>("txtYear"), "7");
  EXPECT_EQ(texto("txtYear"), "2026");
  control<QLineEdit>("txtYear")->setText("20267");
  EXPECT_EQ(texto("txtYear"), QString());

  // Leaving the box: below 8 hides the grid; a text that is no number is told.
  mensajes.clear();
  escribir("txtYear", "5");
  salir_del_cuadro("txtYear");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].titulo, "Entry Error");
  EXPECT_EQ(mensajes[0].texto, "Year can not be greater than 9999 or less than 8.");
  EXPECT_FALSE(control<QTableWidget>("grdCalendar")->isVisible());
  control<QLineEdit>("txtYear")->setText("2x");
  salir_del_cuadro("txtYear");
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[1].texto, "You must enter a valid year, ie 1978");
  escribir("txtYear", "0800");
  salir_del_cuadro("txtYear");
  EXPECT_EQ(mensajes.size(), 2u);
}

// A day table file that cannot be written is named in the message, and the
// grid of that year cannot be printed under the last year's heading.
TEST_F(Calendarios, CalendarioJulianoSinPoderEscribirLaTablaDeDias) {
  abrir("DJUT", "CALEN_JULIANO");
  calcular_anio("2026");
  ASSERT_TRUE(control<QPushButton>("IMP_CAL")->isEnabled());
  ASSERT_TRUE(QDir(carpeta.ruta()).mkdir("JulianLeap.txt"));
  calcular_anio("2024");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].texto.contains("JulianLeap.txt")) << mensajes[0].texto.toStdString();
  EXPECT_NE(mensajes[0].texto, "Year can not be greater than 9999 or less than 8.");
  EXPECT_FALSE(control<QPushButton>("IMP_CAL")->isEnabled());
  EXPECT_FALSE(control<QTableWidget>("grdCalendar")->isVisible());
  // A year whose file can be written prints again.
  calcular_anio("2025");
  EXPECT_TRUE(control<QPushButton>("IMP_CAL")->isEnabled());
}

// Printed to a PDF file: the heading, the month line and the day lines; the
// dialog closes and the menus come back.
TEST_F(Calendarios, CalendarioJulianoImpresoEnPdf) {
  if (QStringLiteral(VELDRANA_PDFTOTEXT).isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) no está instalado";
  QTemporaryDir dir;
  const QString pdf = dir.filePath("calendario.pdf");
  impresion::instalar_impresora(std::make_unique<impresion::ImpresoraPdf>(pdf));
  abrir("DJUT", "CALEN_JULIANO");
  calcular_anio("2026");
  // The printed calendar is centred on its own page width; the shared page
  // width of the requests stays as it was.
  const auto ancho_pagina = estado().ANCHO_PAGINA;
  clic("IMP_CAL");
  QApplication::processEvents();
  EXPECT_TRUE(mensajes.empty());
  EXPECT_EQ(dialogo_abierto(), nullptr);
  EXPECT_TRUE(menus_encendidos());
  EXPECT_EQ(estado().ANCHO_PAGINA, ancho_pagina);

  const QString t = texto_pdf(pdf);
  const QStringList esperadas = {
      QString::fromUtf8("Almanaque Astronómico VELDRANA 2026"),
      QString::fromUtf8("Día Juliano Anual Cálculo Realizado para la 0 Hr. UTC."),
      QString::fromUtf8("Año: 2026 Día Juliano: 246____._"),
      QString::fromUtf8("Día Enero Febre. Marzo Abril Mayo Junio Julio Agost. Setie. Octub. Novie. Dicie."),
      "01 1041.5 1072.5 1100.5 1131.5 1161.5 1192.5 1222.5 1253.5 1284.5 1314.5 1345.5 1375.5",
      "29 1069.5 1128.5 1159.5 1189.5 1220.5 1250.5 1281.5 1312.5 1342.5 1373.5 1403.5",
      "31 1071.5 1130.5 1191.5 1252.5 1283.5 1344.5 1405.5",
  };
  int desde = 0;
  for (const QString& e : esperadas) {
    const int i = t.indexOf(e, desde);
    EXPECT_GE(i, 0) << e.toStdString() << "\n" << t.toStdString();
    if (i >= 0) desde = i;
  }
  // The printed text is SALIDA_J.TXT.
  const QStringList salida = platform::leer_lineas(carpeta.archivo("SALIDA_J.TXT"));
  EXPECT_EQ(salida.size(), 45);
  EXPECT_EQ(platform::leer_lineas(carpeta.archivo("JULIANO.TXT")).size(), 32);

  // On paper the heading's six texts stand over the middle of the grid within
  // one letter; no text nearer than 15 mm to the paper's edge, type of 8
  // points or more, every line on one page.
  ASSERT_EQ(salida.size(), 45);
  QStringList titulos;
  for (int i = 0; i < 12; i += 2) titulos << salida[i];
  const RevisionImpresa v = revisar_impresion(pdf, titulos, salida.mid(12));
  esperar_en_el_papel(v);
}

TEST_F(Calendarios, CalendarioJulianoImpresionCancelada) {
  auto* anotadora = new ImpresoraAnotadora(false);
  impresion::instalar_impresora(std::unique_ptr<impresion::Impresora>(anotadora));
  abrir("DJM", "CALEN_JULIANO");
  calcular_anio("2026");
  clic("IMP_CAL");
  QApplication::processEvents();
  EXPECT_EQ(anotadora->veces, 1);
  EXPECT_TRUE(anotadora->ultimo_texto.startsWith("\n\n"));
  EXPECT_TRUE(anotadora->ultimo_texto.contains(QString::fromUtf8("Día Juliano Anual Modificado (GPS)")));
  EXPECT_FALSE(anotadora->ultimo_texto.contains('\t'));
  EXPECT_NE(dialogo_abierto(), nullptr);
  EXPECT_FALSE(control<QLineEdit>("Text4")->isVisible());
  EXPECT_TRUE(control<QPushButton>("IMP_CAL")->isEnabled());
  EXPECT_FALSE(menus_encendidos());
  EXPECT_EQ(platform::leer_lineas(carpeta.archivo("JULIANO.TXT"))[1].left(9), "01\t1041 J");
}

// A failed export is told and stops the print.
TEST_F(Calendarios, CalendarioJulianoExportacionFallida) {
  auto* anotadora = new ImpresoraAnotadora(true);
  impresion::instalar_impresora(std::unique_ptr<impresion::Impresora>(anotadora));
  abrir("DJUT", "CALEN_JULIANO");
  calcular_anio("2026");
  ASSERT_TRUE(QDir(carpeta.ruta()).mkdir("JULIANO.TXT"));
  clic("IMP_CAL");
  QApplication::processEvents();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].icono, platform::Icono::Critico);
  EXPECT_TRUE(mensajes[0].texto.contains("JULIANO.TXT")) << mensajes[0].texto.toStdString();
  EXPECT_EQ(anotadora->veces, 0);
  EXPECT_NE(dialogo_abierto(), nullptr);
  EXPECT_FALSE(control<QLineEdit>("Text4")->isVisible());
  EXPECT_TRUE(control<QPushButton>("IMP_CAL")->isEnabled());
}

// ---------------------------------------------------------------------------
// Gregorian calendar.

TEST_F(Calendarios, Calendario2026) {
  abrir("CARE", "CALENDARIO");
  EXPECT_EQ(dialogo()->focusWidget(), control<QWidget>("Command1"));
  EXPECT_EQ(resultado("Label17", 0), QString());
  QLineEdit* anio = control<QLineEdit>("Text1");
  QTest::keyClicks(anio, "2026");
  EXPECT_EQ(anio->text(), "2026");
  clic("Command2");
  EXPECT_EQ(resultado("Label17", 0), "01/01");
  EXPECT_EQ(resultado("Label17", 1), "2461041,5");
  EXPECT_EQ(resultado("Label17", 2), "Jueves");
  EXPECT_EQ(resultado("Label42", 0), "05/04");
  EXPECT_EQ(resultado("Label42", 2), QString());
  EXPECT_EQ(resultado("Label35", 0), "18/02");
  EXPECT_EQ(resultado("Label43", 2), "Jueves");
  EXPECT_EQ(resultado("Label45", 2), "Domingo");
  EXPECT_EQ(resultado("Label47", 0), "29/11");
  EXPECT_EQ(resultado("Label47", 2), QString());
  EXPECT_EQ(resultado("Label27", 2), "Domingo");
  EXPECT_EQ(resultado("Label49", 2), "Viernes");

  // A refused year leaves the box empty and no other year's days on screen,
  // and says which years the box takes; an empty box likewise.
  const QString rango = QString::fromUtf8("El año debe ser un número entero de 1900 a 2100.");
  escribir("Text1", "1850");
  EXPECT_EQ(anio->text(), "1850");
  EXPECT_TRUE(mensajes.empty());
  clic("Command2");
  EXPECT_EQ(anio->text(), QString());
  EXPECT_EQ(resultado("Label42", 0), QString());
  EXPECT_EQ(resultado("Label17", 1), QString());
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].texto, rango);
  clic("Command2");
  EXPECT_EQ(resultado("Label42", 0), QString());
  EXPECT_EQ(mensajes.size(), 2u);
  mensajes.clear();

  // A second year overwrites every written cell.
  escribir("Text1", "2026");
  clic("Command2");
  escribir("Text1", "2038");
  clic("Command2");
  EXPECT_EQ(resultado("Label42", 0), "25/04");
  EXPECT_EQ(resultado("Label17", 2), "Viernes");
  EXPECT_TRUE(mensajes.empty());
}

// While typing, a year that can no longer become one from 1 to 2100 empties
// the box, empties the cells of the year shown and says the years taken; at
// "Ver" only a whole number from 1900 to 2100 is a year.
TEST_F(Calendarios, CalendarioCajaDelAnio) {
  abrir("CARE", "CALENDARIO");
  const QString rango = QString::fromUtf8("El año debe ser un número entero de 1900 a 2100.");
  QLineEdit* anio = control<QLineEdit>("Text1");
  QTest::keyClicks(anio, "2026");
  clic("Command2");
  ASSERT_EQ(resultado("Label42", 0), "05/04");
  anio->clear();
  QTest::keyClicks(anio, "2101");
  EXPECT_EQ(anio->text(), QString());
  EXPECT_EQ(resultado("Label42", 0), QString());
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].texto, rango);
  for (const char* t : {"0", "-", "x"}) {
    mensajes.clear();
    QTest::keyClicks(anio, t);
    EXPECT_EQ(anio->text(), QString()) << t;
    EXPECT_EQ(mensajes.size(), 1u) << t;
  }
  mensajes.clear();
  anio->setText("123456");
  EXPECT_EQ(anio->text(), QString());
  EXPECT_EQ(mensajes.size(), 1u);
  // Emptying the box by hand is no refusal.
  mensajes.clear();
  QTest::keyClicks(anio, "19");
  QTest::keyClick(anio, Qt::Key_Backspace);
  QTest::keyClick(anio, Qt::Key_Backspace);
  EXPECT_TRUE(mensajes.empty());

  struct Caso {
    const char* texto;
    const char* pascua;  // empty: refused
  };
  for (const Caso& c : {Caso{"2026.6", ""}, Caso{"2026,6", ""}, Caso{"2026x", ""}, Caso{"1900", "15/04"},
                        Caso{"2100", "28/03"}, Caso{" 2026 ", "05/04"}}) {
    SCOPED_TRACE(c.texto);
    mensajes.clear();
    anio->setText(QLatin1String(c.texto));
    clic("Command2");
    EXPECT_EQ(resultado("Label42", 0), QLatin1String(c.pascua));
    EXPECT_EQ(mensajes.size(), *c.pascua ? 0u : 1u);
  }
}

TEST_F(Calendarios, CalendarioAyuda) {
  abrir("CARE", "CALENDARIO");
  clic("Command1");
  QWidget* ayuda = abierta("T_AYUDA");
  ASSERT_NE(ayuda, nullptr);
  EXPECT_EQ(estado().TEMA_AYUDA, 2);
  EXPECT_FALSE(marco::habilitado(dialogo()));
  EXPECT_TRUE(ayuda->findChild<QTextBrowser*>("RichTextBox1")->toPlainText().contains(QString::fromUtf8("Días Julianos")));
  QTest::keyClick(ayuda->findChild<QTextBrowser*>("RichTextBox1"), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(abierta("T_AYUDA"), nullptr);
  EXPECT_TRUE(marco::habilitado(dialogo()));
}
