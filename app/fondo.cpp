/*
 * Paints a fixed night landscape into one 1500 x 1021 image and hands it out scaled to a window.
 * dibujar() runs the painters in order on one antialiased painter, each covering what came before:
 * sky, stars, Sun's arc, Southern Cross, Moon, and the mountains last so they hide the lower sky.
 * imagen_fondo() draws it on first use and keeps it. fondo_ajustado() stretches that copy to a
 * window's outer size and cuts it to the client width.
 */
#include "app/fondo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>
#include <random>

namespace app {

namespace {

constexpr int kAncho = 1500;  // half of 3000 x 2042: the same proportions
constexpr int kAlto = 1021;

// A fixed pseudo-random sequence, so the sky is the same at every start.
struct Azar {
  // The same seed always yields the same sequence, and each call takes a fresh uniform draw in [0,
  // 1) from the shared engine.
  explicit Azar(std::uint32_t semilla) : motor(semilla) {}
  std::mt19937 motor;
  double siguiente() { return std::uniform_real_distribution<double>(0.0, 1.0)(motor); }
};

void cielo(QPainter& p) {
  QLinearGradient g(0, 0, 0, kAlto);
  g.setColorAt(0.0, QColor(4, 10, 38));
  g.setColorAt(0.55, QColor(20, 44, 96));
  g.setColorAt(0.80, QColor(88, 86, 140));
  g.setColorAt(1.0, QColor(214, 132, 92));
  p.fillRect(0, 0, kAncho, kAlto, g);
}

void estrellas(QPainter& p) {
  // Each star takes four draws in a fixed order, so changing the count or the order of the draws
  // moves every later star.
  Azar azar(20260101u);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 700; ++i) {
    const double x = azar.siguiente() * kAncho;
    // Stars keep to the top 72% of the height, which leaves the horizon glow and the mountains
    // bare.
    const double y = azar.siguiente() * kAlto * 0.72;
    // Cubing the draw favours small stars: a draw of 0.5 gives 0.5 + 1.4 * 0.125 = 0.675 pixels,
    // and the largest is 1.9.
    const double r = 0.5 + 1.4 * std::pow(azar.siguiente(), 3.0);
    const int brillo = 150 + int(105 * azar.siguiente());
    // Opacity fades with height: 255 at the top, and about 120 + 135 * 0.28 = 158 at the lowest
    // star row (y near 735).
    p.setBrush(QColor(brillo, brillo, 255, 120 + int(135 * (1.0 - y / kAlto))));
    p.drawEllipse(QPointF(x, y), r, r);
  }
}

void cruz_del_sur(QPainter& p) {
  const QPointF c(1180, 250);
  const QPointF puntos[] = {{c.x(), c.y() - 80}, {c.x() + 8, c.y() + 95}, {c.x() - 62, c.y() + 18},
                            {c.x() + 55, c.y() + 4}, {c.x() + 22, c.y() + 40}};
  const double radios[] = {5.5, 6.0, 5.0, 4.5, 2.5};
  p.setPen(QPen(QColor(150, 170, 230, 90), 1.2, Qt::DashLine));
  p.drawLine(puntos[0], puntos[1]);
  p.drawLine(puntos[2], puntos[3]);
  for (int i = 0; i < 5; ++i) {
    QRadialGradient halo(puntos[i], radios[i] * 3);
    halo.setColorAt(0, QColor(255, 255, 255, 255));
    halo.setColorAt(0.3, QColor(200, 220, 255, 200));
    halo.setColorAt(1, QColor(200, 220, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(puntos[i], radios[i] * 3, radios[i] * 3);
  }
}

void arco_del_sol(QPainter& p) {
  // The Sun's path from rise to set, with its positions every two hours.
  const QRectF arco(180, 330, 1140, 1100);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 214, 120, 110), 2.5, Qt::DotLine));
  // Angles are in sixteenths of a degree: the arc starts at 12 degrees and spans 156, ending at
  // 168.
  p.drawArc(arco, 16 * 12, 16 * 156);
  p.setPen(Qt::NoPen);
  const QPointF centro = arco.center();
  for (int k = 0; k <= 6; ++k) {
    // The seven marks run from 20 to 159.8 degrees, inside the drawn arc; k == 3 falls at 89.9
    // degrees, near the top, and is drawn larger and brighter.
    const double a = (20.0 + k * 23.3) * M_PI / 180.0;
    // The sine is subtracted because image y grows downward.
    const QPointF s(centro.x() + arco.width() / 2 * std::cos(a), centro.y() - arco.height() / 2 * std::sin(a));
    p.setBrush(QColor(255, 210, 110, 70 + 20 * (k == 3)));
    p.drawEllipse(s, k == 3 ? 9.0 : 5.0, k == 3 ? 9.0 : 5.0);
  }
}

void luna(QPainter& p) {
  const QPointF c(300, 190);
  const double r = 48;
  QRadialGradient brillo(c, r * 2.4);
  brillo.setColorAt(0, QColor(255, 250, 220, 90));
  brillo.setColorAt(1, QColor(255, 250, 220, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(brillo);
  p.drawEllipse(c, r * 2.4, r * 2.4);
  QPainterPath disco;
  disco.addEllipse(c, r, r);
  QPainterPath sombra;
  sombra.addEllipse(c + QPointF(-22, -8), r, r);
  p.setBrush(QColor(250, 244, 214));
  // Taking away a disc shifted 22 left and 8 up leaves a crescent lit on the lower right.
  p.drawPath(disco.subtracted(sombra));
}

void montanias(QPainter& p) {
  // Two ranges of peaks, the far one lighter.
  const struct {
    QColor color;
    double base;
    double altura;
    std::uint32_t semilla;
  } cordones[] = {{QColor(52, 48, 92), 820, 230, 7u}, {QColor(22, 20, 44), 900, 170, 11u}};
  for (const auto& c : cordones) {
    Azar azar(c.semilla);
    QPainterPath perfil;
    perfil.moveTo(0, kAlto);
    double y = c.base;
    // A point every 25 pixels, 61 in all from 0 to 1500.
    for (int x = 0; x <= kAncho; x += 25) {
      // A random walk: the far range moves at most 0.225 * 230, about 52 pixels, per step.
      y += (azar.siguiente() - 0.5) * c.altura * 0.45;
      // Far range heights stay between 590 and 860, near between 730 and 940.
      y = std::clamp(y, c.base - c.altura, c.base + 40);
      perfil.lineTo(x, y);
    }
    perfil.lineTo(kAncho, kAlto);
    perfil.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c.color);
    p.drawPath(perfil);
  }
}

QImage dibujar() {
  QImage img(kAncho, kAlto, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  cielo(p);
  estrellas(p);
  arco_del_sol(p);
  cruz_del_sur(p);
  luna(p);
  montanias(p);
  return img;
}

}  // namespace

const QImage& imagen_fondo() {
  // Built once, on the first call; later calls return the same image.
  static const QImage img = dibujar();
  return img;
}

QImage fondo_ajustado(QSize exterior, int ancho_cliente) {
  // A null image for any size that is zero or negative.
  if (exterior.width() <= 0 || exterior.height() <= 0 || ancho_cliente <= 0) return {};
  const QImage estirada =
      imagen_fondo().scaled(exterior, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The width is capped at the stretched width, so a client wider than the frame gets the whole
  // picture.
  return estirada.copy(0, 0, std::min(ancho_cliente, estirada.width()), estirada.height());
}

}  // namespace app
