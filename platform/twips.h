#pragma once
// Positions and sizes of windows and controls are given in twips (1/1440
// inch); the screen's resolution turns them into pixels (15 twips a pixel at
// 96 dots per inch).
class QWidget;

namespace platform {

struct RectTwips {
  int izquierda = 0;
  int arriba = 0;
  int ancho = 0;
  int alto = 0;
};

// Twips per pixel of the primary screen (15 when no screen reports a resolution).
double twips_por_pixel();
// Forces a resolution (tests fix it so that layouts are reproducible); 0 undoes it.
void fijar_twips_por_pixel(double tpp);

int twips_a_pixeles(double twips);
double pixeles_a_twips(int pixeles);

// Places a control at a rectangle given in twips, relative to its parent.
void colocar(QWidget* control, const RectTwips& r);
// The rectangle of a control in twips.
RectTwips rectangulo(const QWidget* control);

}  // namespace platform
