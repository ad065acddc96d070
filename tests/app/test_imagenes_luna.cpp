// The thirty Moon pictures: each drawn with the lit share of its disc equal
// to the illuminated fraction of the Moon at its age (i days after new moon),
// the lit side on the left while waxing and on the right while waning, as
// seen from the southern hemisphere.
#include "app/imagenes_fases.h"

#include <QColor>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Medida {
  double iluminada = 0;  // share of the disc, 0 .. 1
  double centro_x = 0;   // mean x of the lit pixels, -1 (left limb) .. 1 (right)
};

// The disc is the area within the picture's circle; a pixel is lit when it
// is clearly brighter than the dark side and its rim.
Medida medir(const QImage& img) {
  const double cx = img.width() / 2.0, cy = img.height() / 2.0;
  const double r = std::min(img.width(), img.height()) / 2.0 - 2;
  long disco = 0, lit = 0;
  double suma_x = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy > r * r) continue;
      ++disco;
      if (QColor(img.pixel(x, y)).lightness() > 110) {
        ++lit;
        suma_x += dx / r;
      }
    }
  return {double(lit) / double(disco), lit ? suma_x / double(lit) : 0};
}

}  // namespace

TEST(ImagenesLuna, ParteIluminadaComoLaFraccionDeSuEdad) {
  constexpr double kMesSinodico = 29.530589;
  for (int i = 0; i < app::kImagenesLuna; ++i) {
    SCOPED_TRACE(i);
    const double fraccion = (1 - std::cos(2 * M_PI * i / kMesSinodico)) / 2;
    // The picture as shown and drawn larger.
    for (int alto : {56, 224}) {
      const Medida m = medir(app::IMAGEN_LUNA(i, alto));
      EXPECT_NEAR(m.iluminada * 100, fraccion * 100, 5) << "alto " << alto;
      if (fraccion > 0.05 && fraccion < 0.95) {
        if (i < kMesSinodico / 2)
          EXPECT_LT(m.centro_x, 0) << "creciente: a la izquierda";
        else
          EXPECT_GT(m.centro_x, 0) << "menguante: a la derecha";
      }
    }
  }
  // Every picture differs from the one before it: thirty pictures in use.
  for (int i = 1; i < app::kImagenesLuna; ++i) EXPECT_NE(app::IMAGEN_LUNA(i), app::IMAGEN_LUNA(i - 1)) << i;
}
