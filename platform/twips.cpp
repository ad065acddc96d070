/*
 * Converts between twips and pixels through one factor: a forced value when it is above zero, else
 * 1440 over the primary screen's logical dots per inch, else 15.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace platform {

namespace {
double& forzado() {
  static double tpp = 0;
  return tpp;
}
}  // namespace

double twips_por_pixel() {
  if (forzado() > 0) return forzado();
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const double dpi = s->logicalDotsPerInch();
    // At 96 dots per inch this gives 1440 / 96 = 15 twips a pixel; at 144, 10.
    if (dpi > 0) return 1440.0 / dpi;
  }
  return 15.0;
}

void fijar_twips_por_pixel(double tpp) { forzado() = tpp; }

// Rounds to the nearest pixel, halves away from zero: 22.5 twips at 15 a pixel is 1.5, which gives
// 2.
int twips_a_pixeles(double twips) { return int(std::lround(twips / twips_por_pixel())); }

double pixeles_a_twips(int pixeles) { return pixeles * twips_por_pixel(); }

void colocar(QWidget* control, const RectTwips& r) {
  control->setGeometry(twips_a_pixeles(r.izquierda), twips_a_pixeles(r.arriba), twips_a_pixeles(r.ancho),
                       twips_a_pixeles(r.alto));
}

RectTwips rectangulo(const QWidget* control) {
  const QRect g = control->geometry();
  return {int(std::lround(pixeles_a_twips(g.x()))), int(std::lround(pixeles_a_twips(g.y()))),
          int(std::lround(pixeles_a_twips(g.width()))), int(std::lround(pixeles_a_twips(g.height())))};
}

}  // namespace platform
