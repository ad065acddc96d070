#pragma once
// The pictures of the phase dialogs, drawn by the program itself:
//  - the thirty Moon pictures of IMAGENES_B: picture i is the Moon i days
//    after new moon as seen from the southern hemisphere, so the lit part
//    grows on the left while waxing and stays on the right while waning; the
//    terminator is drawn as the half ellipse it is;
//  - the four small pictures of the phase dialog's legend;
//  - the emblem printed at the head of the phase table (an oval seal);
//  - the help button's yellow question mark.
#include <QImage>

namespace app {

inline constexpr int kImagenesLuna = 30;
// Picture `indice` (0 .. 29; any other index gives picture 0), 50 x 56
// pixels at 96 dots an inch.
QImage IMAGEN_LUNA(int indice);
// The same picture drawn at another height (the width in proportion), for a
// picture box larger than the picture.
QImage IMAGEN_LUNA(int indice, int alto);
// The Moon at an age in days in a picture of that size, dark sky behind.
QImage luna_de_edad(double edad, int ancho, int alto);
// Legend picture of a phase: 0 new moon, 1 first quarter, 2 full, 3 last
// quarter, on a square of `lado` pixels.
QImage imagen_leyenda(int fase, int lado = 24);
// The oval seal, 62 x 99 pixels.
QImage emblema();
// The help button's picture, 32 x 32 pixels.
QImage icono_ayuda();

}  // namespace app
