#include "app/imagenes_fases.h"
#include "display/letras.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr double kMesSinodico = 29.530589;
constexpr int kPuntosPorMetro = int(96 / 0.0254 + 0.5);

QImage lienzo(int ancho, int alto, const QColor& fondo) {
  QImage img(ancho, alto, QImage::Format_ARGB32);
  img.fill(fondo);
  img.setDotsPerMeterX(kPuntosPorMetro);
  img.setDotsPerMeterY(kPuntosPorMetro);
  return img;
}

// The lit part of a disc of radius r centred at c, at phase angle `fase`
// (0 new moon, pi full moon, radians): between the limb on the lit side and
// the terminator, the half ellipse x = k sqrt(r^2 - y^2) with k = -cos(fase)
// while waxing (lit on the left, as from the southern hemisphere) and
// k = cos(fase) while waning (lit on the right).
QPainterPath parte_iluminada(QPointF c, double r, double fase) {
  const bool creciente = std::fmod(fase, 2 * M_PI) <= M_PI;
  const double limbo = creciente ? -1.0 : 1.0;
  const double k = creciente ? -std::cos(fase) : std::cos(fase);
  constexpr int kPasos = 90;
  QPainterPath camino;
  for (int i = 0; i <= kPasos; ++i) {
    const double a = M_PI * i / kPasos;  // from the top to the bottom
    const QPointF p(c.x() + limbo * r * std::sin(a), c.y() - r * std::cos(a));
    if (i == 0)
      camino.moveTo(p);
    else
      camino.lineTo(p);
  }
  for (int i = kPasos; i >= 0; --i) {
    const double a = M_PI * i / kPasos;
    camino.lineTo(c.x() + k * r * std::sin(a), c.y() - r * std::cos(a));
  }
  camino.closeSubpath();
  return camino;
}

// A few dark seas on the lit part, so the face reads as the Moon's.
void mares(QPainter& p, QPointF c, double r) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 145, 130, 110));
  const struct {
    double x, y, rx, ry;
  } m[] = {{-0.30, -0.35, 0.22, 0.16}, {0.05, -0.30, 0.18, 0.14}, {0.30, -0.05, 0.16, 0.20},
           {-0.35, 0.10, 0.20, 0.18}, {0.10, 0.35, 0.14, 0.10}};
  for (const auto& e : m) p.drawEllipse(QPointF(c.x() + e.x * r, c.y() + e.y * r), e.rx * r, e.ry * r);
}

void dibujar_luna(QPainter& p, QPointF c, double r, double edad) {
  p.setRenderHint(QPainter::Antialiasing);
  // The unlit disc, faintly seen.
  p.setPen(QPen(QColor(70, 70, 80), 1));
  p.setBrush(QColor(38, 38, 46));
  p.drawEllipse(c, r, r);
  const double fase = 2 * M_PI * std::fmod(edad, kMesSinodico) / kMesSinodico;
  const QPainterPath lit = parte_iluminada(c, r, fase);
  p.save();
  p.setClipPath(lit);
  QRadialGradient luz(c, r);
  luz.setColorAt(0, QColor(250, 246, 225));
  luz.setColorAt(1, QColor(215, 208, 180));
  p.setPen(Qt::NoPen);
  p.setBrush(luz);
  p.drawEllipse(c, r, r);
  mares(p, c, r);
  p.restore();
}

}  // namespace

QImage luna_de_edad(double edad, int ancho, int alto) {
  QImage img = lienzo(ancho, alto, Qt::black);
  QPainter p(&img);
  const double r = std::min(ancho, alto) / 2.0 - 2;
  dibujar_luna(p, QPointF(ancho / 2.0, alto / 2.0), r, edad);
  return img;
}

QImage IMAGEN_LUNA(int indice) { return IMAGEN_LUNA(indice, 56); }

QImage IMAGEN_LUNA(int indice, int alto) {
  if (indice < 0 || indice >= kImagenesLuna) indice = 0;
  return luna_de_edad(indice, std::max(1, alto * 50 / 56), std::max(1, alto));
}

QImage imagen_leyenda(int fase, int lado) {
  return luna_de_edad(kMesSinodico * std::clamp(fase, 0, 3) / 4, std::max(1, lado), std::max(1, lado));
}

QImage emblema() {
  QImage img = lienzo(62, 99, Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF ovalo(2, 2, 58, 95);
  const QColor azul(20, 50, 120);
  p.setPen(QPen(azul, 2.5));
  p.setBrush(QColor(250, 248, 235));
  p.drawEllipse(ovalo);
  p.setPen(QPen(azul, 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(ovalo.adjusted(5, 5, -5, -5));
  // A Sun above, its rays, and a crescent Moon below it.
  const QPointF sol(31, 36);
  p.setPen(QPen(QColor(200, 130, 0), 1.5));
  for (int i = 0; i < 12; ++i) {
    const double a = M_PI * i / 6;
    p.drawLine(QPointF(sol.x() + 8 * std::cos(a), sol.y() + 8 * std::sin(a)),
               QPointF(sol.x() + 13 * std::cos(a), sol.y() + 13 * std::sin(a)));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 180, 20));
  p.drawEllipse(sol, 7, 7);
  QPainterPath luna;
  luna.addEllipse(QPointF(31, 66), 10, 10);
  QPainterPath sombra;
  sombra.addEllipse(QPointF(36, 63), 9, 9);
  p.setBrush(azul);
  p.drawPath(luna.subtracted(sombra));
  return img;
}

QImage icono_ayuda() {
  QImage img = lienzo(32, 32, Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(150, 110, 0), 1.5));
  p.setBrush(QColor(255, 215, 0));
  p.drawEllipse(QPointF(16, 16), 14, 14);
  QFont f = letras::fuente(QStringLiteral("Arial"), 12, true);
  f.setPixelSize(22);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
  return img;
}

}  // namespace app
