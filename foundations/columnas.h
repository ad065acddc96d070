#pragma once
// The blanks between the columns of a report, reckoned from the page's width.

// ---------------------------------------------------------------------------
// espacio_columnas: the blanks to put before each column of a report row (or
// before a centred heading line), as a real number.
//
// Given:
//   ancho_pagina   the page width, pixels (the main window's width in twips
//                  divided by 15; 1040 for the Julian-day calendar's print)
//   ancho_letra    the pixels reckoned for each character of the texts:
//                  8 on a small screen (below 801 pixels) and for the
//                  centred headings; 9.75 (10 in the Sun's tables) otherwise
//   caracteres     the characters of the texts, blanks included
//   huecos         the number of gaps the remaining width is shared among
// Returned:
//   ((ancho_pagina - ancho_letra * caracteres) / 7.42) / huecos. The caller
//   rounds it (halves to even) where it writes blanks. A page narrower than
//   the texts gives a negative figure; Space() of it is no blank.
//
// 7.42 is the width in pixels the reports reckon for one blank; it and the
// character widths are the layout figures the almanac's reports were always
// laid out with, kept so that every page comes out as before.
// ---------------------------------------------------------------------------
inline constexpr double kPixelesPorBlanco = 7.42;

inline double espacio_columnas(double ancho_pagina, double ancho_letra, double caracteres, double huecos) {
  return ((ancho_pagina - ancho_letra * caracteres) / kPixelesPorBlanco) / huecos;
}
