// Dialog sizing (AJUSTA_FORM) and centring (CENTRA_FORM) inside a main window
// of a known size. Twips are 15 a pixel, so every length read back is exact
// to one pixel (15 twips).
#include "display/marco.h"
#include "entorno.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using platform::RectTwips;

namespace {

// A dialog of a designed size with one button, and a frame holding a label.
struct DialogoPrueba {
  QWidget* form = new QWidget;
  QPushButton* boton = nullptr;
  QGroupBox* marco_controles = nullptr;
  QLabel* etiqueta = nullptr;

  DialogoPrueba(int ancho, int alto, bool con_controles = true) {
    platform::colocar(form, {0, 0, ancho, alto});
    if (con_controles) {
      boton = new QPushButton(QStringLiteral("Calcular"), form);
      platform::colocar(boton, {600, 300, 1200, 450});
      QFont f = boton->font();
      f.setPointSizeF(8);
      boton->setFont(f);
      marco_controles = new QGroupBox(form);
      platform::colocar(marco_controles, {3000, 1500, 2400, 1800});
      etiqueta = new QLabel(QStringLiteral("Latitud"), marco_controles);
      platform::colocar(etiqueta, {150, 300, 900, 300});
    }
    marco::alojar(form);
  }
};

void cerca(double esperado, double obtenido, const char* que) {
  EXPECT_NEAR(esperado, obtenido, kPixel) << que;
}

}  // namespace

// A screen-sized call makes every dialog 80 % of a 15360 x 11520 twips main
// window, whatever its designed size, and rescales its controls in proportion,
// those inside a frame relative to the frame.
TEST(AJUSTA_FORM, OchentaPorCientoDeLaVentanaPrincipalYControlesEnProporcion) {
  VentanaPrueba v(1024, 768);
  for (const auto& [ancho, alto] : {std::pair{6144, 4608}, std::pair{9000, 3000}}) {
    SCOPED_TRACE(ancho);
    DialogoPrueba d(ancho, alto);
    const marco::Pantalla p = marco::pantalla_en_pixeles();
    AJUSTA_FORM(d.form, p.ancho, p.alto);
    const marco::Rect r = marco::rect(d.form);
    cerca(12288, r.ancho, "ancho");
    cerca(9216, r.alto, "alto");

    const double kx = 12288.0 / ancho, ky = 9216.0 / alto;
    const RectTwips b = platform::rectangulo(d.boton);
    cerca(600 * kx, b.izquierda, "izquierda del botón");
    cerca(300 * ky, b.arriba, "arriba del botón");
    cerca(1200 * kx, b.ancho, "ancho del botón");
    cerca(450 * ky, b.alto, "alto del botón");
    const RectTwips e = platform::rectangulo(d.etiqueta);
    cerca(150 * kx, e.izquierda, "izquierda dentro del marco");
    cerca(300 * ky, e.arriba, "arriba dentro del marco");
    cerca(900 * kx, e.ancho, "ancho dentro del marco");
    EXPECT_NEAR(8 * std::min(kx, ky), d.boton->font().pointSizeF(), 0.2);
    marco::cerrar(d.form);
  }
}

// The edge case of a control designed at left 600, width 1200 in a dialog
// 6144 twips wide: both double.
TEST(AJUSTA_FORM, ControlDelEjemploDuplicaPosicionYAncho) {
  VentanaPrueba v(1024, 768);
  DialogoPrueba d(6144, 4608);
  const marco::Pantalla p = marco::pantalla_en_pixeles();
  AJUSTA_FORM(d.form, p.ancho, p.alto);
  const RectTwips b = platform::rectangulo(d.boton);
  cerca(1200, b.izquierda, "izquierda");
  cerca(2400, b.ancho, "ancho");
  marco::cerrar(d.form);
}

// A caller that passes a size other than the screen's scales the dialog by
// the screen's size over it (the sidereal-to-civil dialog passes 400 and 200
// pixels more).
TEST(AJUSTA_FORM, TamanioDistintoDelDeLaPantallaEscalaElDialogo) {
  VentanaPrueba v(1024, 768);
  DialogoPrueba d(6000, 4000);
  const marco::Pantalla p = marco::pantalla_en_pixeles();
  AJUSTA_FORM(d.form, std::int16_t(p.ancho + 400), std::int16_t(p.alto + 200));
  const marco::Rect r = marco::rect(d.form);
  cerca(12288.0 * p.ancho / (p.ancho + 400), r.ancho, "ancho");
  cerca(9216.0 * p.alto / (p.alto + 200), r.alto, "alto");
  marco::cerrar(d.form);
}

TEST(AJUSTA_FORM, UnDialogoSinControlesTambienSeDimensiona) {
  VentanaPrueba v(800, 600);
  DialogoPrueba d(3000, 2000, false);
  const marco::Pantalla p = marco::pantalla_en_pixeles();
  AJUSTA_FORM(d.form, p.ancho, p.alto);
  cerca(0.8 * 12000, marco::rect(d.form).ancho, "ancho");
  cerca(0.8 * 9000, marco::rect(d.form).alto, "alto");
  marco::cerrar(d.form);
}

// The dialog lands in the middle of the work area: left = work left + (work
// width - width) \ 2; a dialog wider than the work area starts before it.
TEST(CENTRA_FORM, CentraEnElAreaDeTrabajoYAdmiteDesplazamientoNegativo) {
  VentanaPrueba v(1024, 768);
  const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
  const double izquierda = a.x() * kPixel, arriba = a.y() * kPixel;
  const double ancho = a.width() * kPixel, alto = a.height() * kPixel;
  for (const auto& [w, h] : {std::pair{4500, 3000}, std::pair{int(ancho) + 450, 1500}}) {
    SCOPED_TRACE(w);
    DialogoPrueba d(w, h, false);
    CENTRA_FORM(d.form);
    const marco::Rect r = marco::rect(d.form);
    cerca(izquierda + (ancho - w) / 2, r.izquierda, "izquierda");
    cerca(arriba + (alto - h) / 2, r.arriba, "arriba");
    EXPECT_EQ(w, r.ancho);
    marco::cerrar(d.form);
  }
  DialogoPrueba ancho_de_mas(int(ancho) + 450, 1500, false);
  CENTRA_FORM(ancho_de_mas.form);
  EXPECT_EQ(izquierda - 225, marco::rect(ancho_de_mas.form).izquierda);
  marco::cerrar(ancho_de_mas.form);
}

TEST(CENTRA_FORM, UnDialogoMaximizadoOMinimizadoNoSeMueve) {
  VentanaPrueba v(1024, 768);
  for (const Qt::WindowState estado : {Qt::WindowMaximized, Qt::WindowMinimized}) {
    DialogoPrueba d(3000, 2000, false);
    QWidget* ventana = marco::ventana(d.form);
    ventana->setWindowState(estado);
    ventana->show();
    procesar();
    const QRect antes = ventana->geometry();
    CENTRA_FORM(d.form);
    EXPECT_EQ(antes, ventana->geometry());
    marco::cerrar(d.form);
  }
}

// The frame: a child window of the document area without title bar, fixed in
// size, closed only from code, and a disabled one stays disabled as a whole.
TEST(Marco, VentanaHijaSinTituloDeTamanioFijo) {
  VentanaPrueba v(1024, 768);
  DialogoPrueba d(3000, 2000, false);
  auto* s = qobject_cast<QMdiSubWindow*>(marco::ventana(d.form));
  ASSERT_NE(nullptr, s);
  EXPECT_TRUE(s->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(s->minimumSize(), s->maximumSize());
  EXPECT_EQ(nullptr, s->systemMenu());

  QPointer<QWidget> form = d.form;
  marco::mostrar(d.form);
  procesar();
  EXPECT_EQ(s, v.area->activeSubWindow());
  marco::habilitar(d.form, false);
  EXPECT_FALSE(marco::habilitado(d.form));
  EXPECT_FALSE(s->isEnabled());
  marco::habilitar(d.form, true);
  EXPECT_TRUE(marco::habilitado(d.form));
  // The window keys of child windows do not close it.
  for (const QKeySequence& teclas : {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_F4),
                                     QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    QTest::keySequence(s, teclas);
    QTest::keySequence(d.form, teclas);
  }
  procesar();
  EXPECT_FALSE(form.isNull());
  EXPECT_TRUE(s->isVisible());
  marco::cerrar(d.form);
  procesar();
  EXPECT_TRUE(form.isNull());
}
