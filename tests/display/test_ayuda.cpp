// The help viewer: its size and place over the asking dialog for each topic,
// the box's margins, the Esc key, and the delivered help texts.
#include "carpeta_prueba.h"
#include "display/ayuda.h"
#include "display/letras.h"
#include "display/marco.h"
#include "entorno.h"
#include "foundations/estado.h"
#include "platform/twips.h"

#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <thread>

namespace {

class Ayuda : public ::testing::Test {
 protected:
  void SetUp() override {
    estado() = Estado{};
    // The asking dialog: 6000 x 4005 twips at (495, 300) (whole pixels).
    pregunta = dialogo_prueba(QStringLiteral("SAL_FASES"), 6000, 4005);
    marco::mover(pregunta, 495, 300);
    marco::mostrar(pregunta);
    procesar();
  }
  void TearDown() override {
    marco::cerrar(pregunta);
    procesar();
  }
  // What the asking dialog's help button does.
  T_AYUDA* pedir_ayuda(int tema) {
    estado().TEMA_AYUDA = tema;
    marco::habilitar(pregunta, false);
    T_AYUDA* a = T_AYUDA::mostrar(pregunta);
    procesar();
    return a;
  }

  CarpetaPrueba carpeta;
  VentanaPrueba ventana;
  QPointer<QWidget> pregunta;
};

}  // namespace

// Topic 1 overhangs the asking dialog (width + 828, height + 1315); topic 2
// lies inside it (width / 1.5, height / 1.3); both centred over it.
TEST_F(Ayuda, TamanioYLugarPorTema) {
  struct Caso {
    int tema;
    double ancho, alto;
  };
  for (const Caso& c : {Caso{1, 6000 + 828, 4005 + 1315}, Caso{2, 6000 / 1.5, 4005 / 1.3}}) {
    SCOPED_TRACE(c.tema);
    T_AYUDA* a = pedir_ayuda(c.tema);
    const marco::Rect r = marco::rect(a);
    EXPECT_NEAR(c.ancho, r.ancho, kPixel);
    EXPECT_NEAR(c.alto, r.alto, kPixel);
    EXPECT_NEAR(495 + (6000 - c.ancho) / 2, r.izquierda, kPixel);
    EXPECT_NEAR(300 + (4005 - c.alto) / 2, r.arriba, kPixel);
    QTest::keyClick(a->RichTextBox1, Qt::Key_Escape);
    procesar();
  }
}

// The box keeps its left margin M on both sides and its top margin N above
// and 1.5 N below; a window too small for them gives a box of size 0.
TEST_F(Ayuda, LaCajaConservaSusMargenes) {
  T_AYUDA* a = pedir_ayuda(1);
  const platform::RectTwips caja = platform::rectangulo(a->RichTextBox1);
  const marco::Rect r = marco::rect(a);
  EXPECT_GT(caja.izquierda, 0);
  EXPECT_NEAR(r.ancho - 2 * caja.izquierda, caja.ancho, kPixel);
  EXPECT_NEAR(r.alto - 2.5 * caja.arriba, caja.alto, kPixel);

  marco::dimensionar(a, caja.izquierda, caja.arriba);
  procesar();
  EXPECT_EQ(0, a->RichTextBox1->width());
  EXPECT_EQ(0, a->RichTextBox1->height());
}

// Esc, whichever control has the focus, enables the asking dialog again and
// closes the viewer; Enter or any other key leaves both as they are.
TEST_F(Ayuda, EscCierraYDevuelveElDialogo) {
  QPointer<T_AYUDA> a = pedir_ayuda(2);
  EXPECT_FALSE(marco::habilitado(pregunta));
  for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_A, Qt::Key_Down}) {
    QTest::keyClick(a->RichTextBox1, tecla);
    QTest::keyClick(a->RichTextBox1->viewport(), tecla);
  }
  procesar();
  ASSERT_FALSE(a.isNull());
  EXPECT_FALSE(marco::habilitado(pregunta));

  a->RichTextBox1->setFocus();
  QTest::keyClick(a->RichTextBox1, Qt::Key_Escape);
  procesar();
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(marco::habilitado(pregunta));

  QPointer<T_AYUDA> b = pedir_ayuda(1);
  QTest::keyClick(b.data(), Qt::Key_Escape);
  procesar();
  EXPECT_TRUE(b.isNull());
  EXPECT_TRUE(marco::habilitado(pregunta));
}

// The delivered help texts: Spanish rich text, in the default font of the
// box, on the viewer's light orange.
TEST_F(Ayuda, TextosEntregados) {
  struct Caso {
    int tema;
    const char* titulo;
    const char* dato;
  };
  for (const Caso& c : {Caso{1, "Fases de la Luna", "29,530589 días"}, Caso{2, "Días Julianos", "2461041,5"}}) {
    SCOPED_TRACE(c.tema);
    T_AYUDA* a = pedir_ayuda(c.tema);
    const QString texto = a->RichTextBox1->toPlainText();
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.titulo))) << texto.left(80).toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.dato)));
    EXPECT_TRUE(texto.contains(QStringLiteral("Esc")));
    EXPECT_EQ(letras::familia(QStringLiteral("Arial")), a->RichTextBox1->document()->defaultFont().family());
    EXPECT_TRUE(a->RichTextBox1->document()->defaultFont().bold());
    EXPECT_EQ(QColor(255, 192, 128), a->palette().color(QPalette::Window));
    QTest::keyClick(a->RichTextBox1, Qt::Key_Escape);
    procesar();
  }
}

TEST_F(Ayuda, ArchivoFaltanteLoDiceEnLaCaja) {
  QFile::remove(carpeta.archivo("FASES.htm"));
  T_AYUDA* a = pedir_ayuda(1);
  EXPECT_EQ(QStringLiteral("No se encontró el archivo de ayuda FASES.htm en la carpeta del sistema."),
            a->RichTextBox1->toPlainText());
  QTest::keyClick(a->RichTextBox1, Qt::Key_Escape);
  procesar();
  EXPECT_TRUE(marco::habilitado(pregunta));
}

// The help file read from what stands at its name when it is opened: a link
// put there and taken away again, over and over while the topic is asked
// for, is never followed (the outside file is never shown), whenever it
// lands. The topic is asked for until both states were met at an open (the
// file there: the topic shown; the link there: refused), so that the test
// proves that the swaps did land on the opens.
TEST_F(Ayuda, UnEnlaceQueVaYVieneNoSeSigue) {
  QTemporaryDir afuera;
  const QString ajeno = afuera.filePath("ajeno.htm");
  escribir_bytes(ajeno, "<html><body>AJENO</body></html>");
  const QByteArray tema = QFile::encodeName(carpeta.archivo("FASES.htm"));
  const QByteArray enlace = QFile::encodeName(carpeta.archivo("enlace.htm"));
  ASSERT_EQ(::symlink(QFile::encodeName(ajeno).constData(), enlace.constData()), 0);
  // What the viewer says when the link stands at the topic's name.
  ASSERT_EQ(::renameat2(AT_FDCWD, tema.constData(), AT_FDCWD, enlace.constData(), RENAME_EXCHANGE), 0);
  const QString rechazo = [&] {
    T_AYUDA* a = pedir_ayuda(1);
    const QString t = a->RichTextBox1->toPlainText();
    QTest::keyClick(a->RichTextBox1, Qt::Key_Escape);
    procesar();
    return t;
  }();
  ASSERT_EQ(::renameat2(AT_FDCWD, tema.constData(), AT_FDCWD, enlace.constData(), RENAME_EXCHANGE), 0);
  ASSERT_FALSE(rechazo.contains(QLatin1String("AJENO")));
  ASSERT_FALSE(rechazo.startsWith(QStringLiteral("Fases de la Luna"))) << rechazo.toStdString();
  std::atomic<bool> fin{false};
  // The file and the link change places in one step, again and again.
  std::thread cambiador([&] {
    while (!fin) ::renameat2(AT_FDCWD, tema.constData(), AT_FDCWD, enlace.constData(), RENAME_EXCHANGE);
  });
  constexpr int kCadaUno = 20;
  int pedidos = 0, del_tema = 0, rechazos = 0, ajenos = 0, otros = 0;
  for (; pedidos < 300 || ((del_tema < kCadaUno || rechazos < kCadaUno) && pedidos < 100000); ++pedidos) {
    T_AYUDA* a = pedir_ayuda(1);
    const QString texto = a->RichTextBox1->toPlainText();
    if (texto.contains(QLatin1String("AJENO")))
      ++ajenos;
    else if (texto.startsWith(QStringLiteral("Fases de la Luna")))
      ++del_tema;
    else if (texto == rechazo)
      ++rechazos;
    else
      ++otros;
    QTest::keyClick(a->RichTextBox1, Qt::Key_Escape);
    procesar();
  }
  fin = true;
  cambiador.join();
  std::printf("[ cifras ] %d pedidos: %d con el tema, %d rechazados, %d con el archivo de afuera, %d otros\n",
              pedidos, del_tema, rechazos, ajenos, otros);
  EXPECT_EQ(ajenos, 0);
  EXPECT_EQ(otros, 0);
  // Both states were met at an open.
  EXPECT_GE(del_tema, kCadaUno);
  EXPECT_GE(rechazos, kCadaUno);
}
