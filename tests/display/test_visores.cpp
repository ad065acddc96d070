// The report viewers: which viewer a report opens, the boxes' places for a
// given main window, fonts, the text shown, VISOR_ACTIVO, closing and the
// switch used by the save dialog.
#include "carpeta_prueba.h"
#include "display/letras.h"
#include "display/marco.h"
#include "display/visores.h"
#include "entorno.h"
#include "foundations/estado.h"
#include "foundations/informe.h"
#include "platform/archivo_texto.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"
#include "platform/twips.h"

#include <QFile>
#include <QFontInfo>
#include <QTest>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>
#include <gtest/gtest.h>

using platform::RectTwips;

namespace {

void esperar_rect(const QWidget* w, double izquierda, double arriba, double ancho, double alto) {
  const RectTwips r = platform::rectangulo(w);
  EXPECT_NEAR(izquierda, r.izquierda, kPixel) << "izquierda";
  EXPECT_NEAR(arriba, r.arriba, kPixel) << "arriba";
  EXPECT_NEAR(ancho, r.ancho, kPixel) << "ancho";
  EXPECT_NEAR(alto, r.alto, kPixel) << "alto";
}

QString texto_archivo(const QString& nombre) {
  QString t = platform::leer_texto(platform::archivo_sistema(nombre));
  t.chop(1);  // the last line's end
  return t;
}

class Visores : public ::testing::Test {
 protected:
  void SetUp() override {
    estado() = Estado{};
    estado().ANCHO_PANTALLA = 1024;
    visores::instalar_visores_informe();
  }
  void TearDown() override {
    marco::cerrar(T_CTES::abierto());
    marco::cerrar(T_CTES_1::abierto());
    procesar();
    instalar_visor_informe(nullptr);
  }
  CarpetaPrueba carpeta{CarpetaPrueba::Vacia{}};
};

}  // namespace

// A report of 33 rows is short: the one-box viewer shows SALIDA_M.TXT whole.
// One of 34 rows is long: the two-box viewer shows the titles over the rows,
// and its print button never acts.
TEST_F(Visores, CadaFormaAbreSuVisorConElInformeEntero) {
  VentanaPrueba v(1024, 768);
  escribir_informe_muestra(33);
  mostrar_visor_informe(forma_informe(estado().CANT_FILAS));
  procesar();
  ASSERT_NE(nullptr, T_CTES_1::abierto());
  EXPECT_EQ(nullptr, T_CTES::abierto());
  EXPECT_EQ(2, estado().VISOR_ACTIVO);
  EXPECT_EQ(texto_archivo("SALIDA_M.TXT"), T_CTES_1::abierto()->RichTextBox1->toPlainText());
  EXPECT_TRUE(T_CTES_1::abierto()->RichTextBox1->toPlainText().contains("Ubicación  Latitud: Sur 34°36'00\""));
  EXPECT_TRUE(marco::ventana(T_CTES_1::abierto())->isMaximized());

  visores::cerrar_visor_activo();
  procesar();
  EXPECT_EQ(nullptr, T_CTES_1::abierto());
  EXPECT_EQ(0, estado().VISOR_ACTIVO);

  escribir_informe_muestra(34);
  mostrar_visor_informe(forma_informe(estado().CANT_FILAS));
  procesar();
  T_CTES* t = T_CTES::abierto();
  ASSERT_NE(nullptr, t);
  EXPECT_EQ(1, estado().VISOR_ACTIVO);
  EXPECT_EQ(texto_archivo("SALIDA_TIT.TXT"), t->RichTextBox2->toPlainText());
  EXPECT_EQ(texto_archivo("SALIDA.TXT"), t->RichTextBox1->toPlainText());
  EXPECT_EQ(34, t->RichTextBox1->document()->blockCount());
  EXPECT_FALSE(t->Command1->isEnabled());
  EXPECT_TRUE(t->RichTextBox1->isReadOnly());
}

// The boxes' places in twips from the main window's width W and height H (its
// left and top are 0 here): the tops stay where they are whatever the size.
// The one-box viewer's box ends 60 twips above the print button, which keeps
// its place where that is in sight; the two-box viewer's upper box is as tall as its header file
// and the lower box starts at its place, or under a taller header, and ends
// where it always did.
TEST_F(Visores, CajasSegunLaVentanaPrincipal) {
  for (const auto& [ancho, alto] : {std::pair{1024, 768}, std::pair{1280, 1024}, std::pair{800, 600}}) {
    SCOPED_TRACE(ancho);
    VentanaPrueba v(ancho, alto);
    const double W = ancho * kPixel, H = alto * kPixel;
    escribir_informe_muestra(10);
    T_CTES_1* corto = T_CTES_1::mostrar();
    procesar();
    // "Imprimir" at its designed place, or raised to stay in sight 4 pixels
    // above the lower edge of the document area the viewer fills.
    const double arriba_boton = std::min(9480.0, (v.area->viewport()->height() - 4) * kPixel - 345);
    esperar_rect(corto->RichTextBox1, 75, 100, W - 300, std::min(H - 900, arriba_boton - 60 - 100));
    esperar_rect(corto->IMPR_SAL, 7440, arriba_boton, 1695, 345);
    visores::cerrar_visor_activo();

    escribir_informe_muestra(40);
    T_CTES* largo = T_CTES::mostrar();
    procesar();
    // With the header's own scroll bar when its widest line is wider than
    // the box.
    const QScrollBar* barra = largo->RichTextBox2->horizontalScrollBar();
    const double alto_titulos = platform::pixeles_a_twips(
        int(std::ceil(largo->RichTextBox2->document()->size().height())) + 2 * largo->RichTextBox2->frameWidth() + 2 +
        (barra->isVisible() ? barra->height() : 0));
    esperar_rect(largo->RichTextBox2, 75, 183.75, W - 300, alto_titulos);
    const double arriba = std::max(4950 / 1.24, 183.75 + alto_titulos);
    esperar_rect(largo->RichTextBox1, 75, arriba, W - 300, 4950 / 1.24 + H - 4950 - arriba);
    visores::cerrar_visor_activo();
    procesar();
  }
}

// No control covers a report row: a short report in main windows of several
// sizes, also after the window is resized, never has "Imprimir" over its box.
TEST_F(Visores, ImprimirNoTapaNingunaFila) {
  for (const auto& [ancho, alto] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1280, 1024}}) {
    SCOPED_TRACE(ancho);
    VentanaPrueba v(ancho, alto);
    escribir_informe_muestra(25);
    T_CTES_1* t = T_CTES_1::mostrar();
    procesar();
    EXPECT_FALSE(t->RichTextBox1->geometry().intersects(t->IMPR_SAL->geometry()));
    EXPECT_TRUE(t->IMPR_SAL->isVisible());
    v.dimensionar(ancho + 100, alto + 200);
    procesar();
    EXPECT_FALSE(t->RichTextBox1->geometry().intersects(t->IMPR_SAL->geometry()));
    visores::cerrar_visor_activo();
    procesar();
  }
}

// The upper box of the two-box viewer shows every line of its header file,
// the units line at its end included, without scrolling, and the rows start
// below it, on a small screen as on a large one.
TEST_F(Visores, LaCajaSuperiorMuestraTodoElEncabezado) {
  for (int ancho_pantalla : {800, 1024}) {
    SCOPED_TRACE(ancho_pantalla);
    // A main window 700 pixels high left about 13 header lines in sight.
    VentanaPrueba v(1024, 700);
    estado().ANCHO_PANTALLA = ancho_pantalla;
    escribir_informe_muestra(40);
    T_CTES* t = T_CTES::mostrar();
    procesar();
    QTextEdit* titulos = t->RichTextBox2;
    const QTextBlock ultimo = titulos->document()->lastBlock();
    ASSERT_FALSE(ultimo.text().trimmed().isEmpty());
    const QRect linea = titulos->cursorRect(QTextCursor(ultimo));
    EXPECT_EQ(0, titulos->verticalScrollBar()->maximum());
    EXPECT_LE(linea.bottom(), titulos->viewport()->height()) << ultimo.text().toStdString();
    EXPECT_GE(t->RichTextBox1->geometry().top(), titulos->geometry().bottom());
    visores::cerrar_visor_activo();
    procesar();
  }
}

// On a screen 800 pixels wide both boxes use "COURIER NEW" 8 points and the
// upper box stands at Y + 120.25; at 801, "COURIER" 10 points at Y + 183.75.
TEST_F(Visores, PantallaChicaCambiaFuenteYCajaSuperior) {
  VentanaPrueba v(800, 600);
  escribir_informe_muestra(40);
  struct Caso {
    int ancho_pantalla;
    const char* familia;
    int puntos;
    double arriba_superior;
  };
  for (const Caso& c : {Caso{800, "COURIER NEW", 8, 120.25}, Caso{801, "COURIER", 10, 183.75}}) {
    SCOPED_TRACE(c.ancho_pantalla);
    estado().ANCHO_PANTALLA = c.ancho_pantalla;
    T_CTES* t = T_CTES::mostrar();
    procesar();
    for (const QTextEdit* caja : {t->RichTextBox1, t->RichTextBox2}) {
      EXPECT_EQ(letras::familia(QString::fromLatin1(c.familia)), caja->font().family());
      EXPECT_EQ(c.puntos, caja->font().pointSize());
      EXPECT_TRUE(QFontInfo(caja->font()).fixedPitch());
    }
    const RectTwips r = platform::rectangulo(t->RichTextBox2);
    EXPECT_NEAR(c.arriba_superior, r.arriba, kPixel);
    EXPECT_NEAR(800 * kPixel - 300, r.ancho, kPixel);
    visores::cerrar_visor_activo();
    procesar();
  }
}

// The viewer stays maximized and keeps its boxes' heights when the document
// area changes size; widths follow the main window.
TEST_F(Visores, AlRedimensionarSeMantieneMaximizadoYConservaAlturas) {
  VentanaPrueba v(1024, 768);
  escribir_informe_muestra(10);
  T_CTES_1* t = T_CTES_1::mostrar();
  procesar();
  const double alto = platform::rectangulo(t->RichTextBox1).alto;
  v.dimensionar(1200, 700);
  EXPECT_TRUE(marco::ventana(t)->isMaximized());
  esperar_rect(t->RichTextBox1, 75, 100, 1200 * kPixel - 300, alto);
}

// The menu prologue closes only the viewer VISOR_ACTIVO names; closing one
// that is no longer open does nothing, and VISOR_ACTIVO becomes 0 either way.
TEST_F(Visores, CerrarElVisorActivo) {
  VentanaPrueba v(1024, 768);
  escribir_informe_muestra(10);
  QPointer<T_CTES_1> t = T_CTES_1::mostrar();
  procesar();
  estado().VISOR_ACTIVO = 1;  // names the other viewer
  visores::cerrar_visor_activo();
  procesar();
  EXPECT_FALSE(t.isNull());
  EXPECT_EQ(0, estado().VISOR_ACTIVO);
  estado().VISOR_ACTIVO = 2;
  visores::cerrar_visor_activo();
  procesar();
  EXPECT_TRUE(t.isNull());
  estado().VISOR_ACTIVO = 2;
  visores::cerrar_visor_activo();
  EXPECT_EQ(0, estado().VISOR_ACTIVO);
}

// Showing a viewer that is open does not read the files again.
TEST_F(Visores, UnVisorAbiertoNoSeVuelveACargar) {
  VentanaPrueba v(1024, 768);
  escribir_informe_muestra(10);
  T_CTES_1* t = T_CTES_1::mostrar();
  const QString antes = t->RichTextBox1->toPlainText();
  escribir_informe_muestra(5);
  EXPECT_EQ(t, T_CTES_1::mostrar());
  EXPECT_EQ(antes, t->RichTextBox1->toPlainText());
}

// The save dialog switches off the viewer that CANT_FILAS names, and on again.
TEST_F(Visores, ElGuardadoApagaYEnciendeElVisorDelInforme) {
  VentanaPrueba v(1024, 768);
  escribir_informe_muestra(40);
  T_CTES* largo = T_CTES::mostrar();
  procesar();
  visores::habilitar_visor_informe(false);
  EXPECT_FALSE(marco::habilitado(largo));
  visores::habilitar_visor_informe(true);
  EXPECT_TRUE(marco::habilitado(largo));
  visores::cerrar_visor_activo();

  escribir_informe_muestra(33);
  T_CTES_1* corto = T_CTES_1::mostrar();
  procesar();
  visores::habilitar_visor_informe(false);
  EXPECT_FALSE(marco::habilitado(corto));
  // A dialog opened over the viewer keeps its own size; the viewer stays
  // maximized behind it.
  QWidget* dialogo = dialogo_prueba(QString(), 6000, 4000);
  marco::mostrar(dialogo);
  procesar();
  EXPECT_FALSE(marco::ventana(dialogo)->isMaximized());
  EXPECT_NEAR(6000, marco::rect(dialogo).ancho, kPixel);
  EXPECT_TRUE(marco::ventana(corto)->isMaximized());
  marco::cerrar(dialogo);
  visores::habilitar_visor_informe(true);
  EXPECT_TRUE(marco::habilitado(corto));
  EXPECT_TRUE(marco::ventana(corto)->isMaximized());
}

// A report file that cannot be read: the viewer opens empty and says why.
TEST_F(Visores, ArchivoFaltanteDaUnMensajeClaro) {
  VentanaPrueba v(1024, 768);
  QStringList mensajes;
  auto anterior = platform::instalar_manejador_mensajes(
      [&](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + ": " + texto; });
  T_CTES* t = T_CTES::mostrar();
  procesar();
  platform::instalar_manejador_mensajes(anterior);
  EXPECT_TRUE(t->RichTextBox1->toPlainText().isEmpty());
  ASSERT_EQ(2, mensajes.size());
  EXPECT_EQ(QStringLiteral("Error de archivo: No se pudo leer el archivo SALIDA.TXT."), mensajes[0]);
  EXPECT_TRUE(mensajes[1].contains("SALIDA_TIT.TXT"));
}

// The titles move sideways with the rows, and the rows' scroll bar reaches the
// end of the widest title line (the place line is wider than any row).
TEST_F(Visores, LosTitulosSiguenALasFilasHastaElFinal) {
  VentanaPrueba v(800, 600);
  estado().ANCHO_PANTALLA = 800;
  escribir_informe_muestra(40);
  T_CTES* t = T_CTES::mostrar();
  procesar();
  QScrollBar* filas = t->RichTextBox1->horizontalScrollBar();
  QScrollBar* titulos = t->RichTextBox2->horizontalScrollBar();
  filas->setValue(filas->maximum());
  ASSERT_GT(filas->value(), 0);
  EXPECT_EQ(filas->value(), titulos->value());

  const QString lugar = t->RichTextBox2->document()->findBlockByNumber(9).text();
  ASSERT_TRUE(lugar.contains("Huso Horario: Oeste 03h00m")) << lugar.toStdString();
  const qreal fin = QFontMetricsF(t->RichTextBox2->font()).horizontalAdvance(lugar) +
                    t->RichTextBox2->document()->documentMargin();
  EXPECT_LE(fin - titulos->value(), t->RichTextBox2->viewport()->width());
}

// The long report's header, at the sizes where its place line is wider than
// the box: its own scroll bar is in sight, clicking into it and going to the
// line's end shows that end, and the titles and the rows stay letter for
// letter in step however either box is scrolled.
TEST_F(Visores, ElEncabezadoSeLeeEnteroAlPasoDeLasFilas) {
  for (const auto& [ancho, alto] : {std::pair{800, 600}, std::pair{1024, 768}}) {
    SCOPED_TRACE(ancho);
    VentanaPrueba v(ancho, alto);
    estado().ANCHO_PANTALLA = ancho;
    escribir_informe_muestra(40);
    T_CTES* t = T_CTES::mostrar();
    procesar();
    QTextEdit* titulos = t->RichTextBox2;
    QTextEdit* filas = t->RichTextBox1;
    QScrollBar* barra_titulos = titulos->horizontalScrollBar();
    QScrollBar* barra_filas = filas->horizontalScrollBar();
    ASSERT_TRUE(barra_titulos->isVisible());
    EXPECT_EQ(barra_filas->maximum(), barra_titulos->maximum());
    // Every header line whole in the box's height, the scroll bar below it.
    EXPECT_LE(titulos->cursorRect(QTextCursor(titulos->document()->lastBlock())).bottom(),
              titulos->viewport()->height());

    QTextBlock lugar = titulos->document()->begin();
    while (lugar.isValid() && !lugar.text().contains("Huso Horario")) lugar = lugar.next();
    ASSERT_TRUE(lugar.isValid());
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, titulos->cursorRect(QTextCursor(lugar)).center());
    QTest::keyClick(titulos->viewport(), Qt::Key_End);
    procesar();
    ASSERT_EQ(titulos->textCursor().block(), lugar);
    const QRect fin = titulos->cursorRect();
    EXPECT_GE(fin.left(), 0);
    EXPECT_LE(fin.right(), titulos->viewport()->width());

    // The same column of the column titles and of the first row at the same
    // place across, wherever either box was scrolled to.
    const int columna = 40;
    const auto x = [](QTextEdit* caja, const QTextBlock& b) {
      QTextCursor c(b);
      c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, columna);
      return caja->cursorRect(c).left();
    };
    const QTextBlock unidades = titulos->document()->lastBlock();
    ASSERT_GT(unidades.length(), columna);
    const auto en_paso = [&] {
      EXPECT_EQ(barra_filas->value(), barra_titulos->value());
      EXPECT_EQ(x(filas, filas->document()->begin()), x(titulos, unidades));
    };
    en_paso();
    for (QScrollBar* movida : {barra_filas, barra_titulos})
      for (const int hasta : {movida->maximum(), movida->maximum() / 2, 0, movida->maximum()}) {
        movida->setValue(hasta);
        procesar();
        en_paso();
      }
    visores::cerrar_visor_activo();
    procesar();
  }
}
