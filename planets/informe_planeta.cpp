/*
 * Lays out the planet reports. Each MULTIPLE row becomes a list of cell texts in print order. A
 * column gap is derived from the page width and the cells' character count. A shared writer then
 * emits the common header, a block of three head lines and the rows through InformeSalida, whose
 * form follows from the count. IMPRIME_PLANETA and IMPRIME_SAL_PUE_PLA differ only in their heads,
 * their cells and the gap function they pass.
 */
#include "planets/informe_planeta.h"

#include "foundations/columnas.h"
#include "platform/texto.h"

#include <algorithm>
#include <functional>

using platform::espacios;

namespace {

const QString kBlanco = QStringLiteral(" ");

// Total characters of all cells, e.g. "01/02/24" and "12:00" give 13.
long caracteres(const QStringList& celdas) {
  long n = 0;
  for (const QString& c : celdas) n += c.size();
  return n;
}

// A line: n blanks before each column's text.
QString linea(const QStringList& columnas, long long n) {
  // The blanks come before the first column too: columns "ab", "cd" with n = 2 give "  ab  cd".
  QString l;
  for (const QString& c : columnas) l += espacios(n) + c;
  return l;
}

// The whole number of blanks of a gap, never below 0.
long long blancos(double gap) { return std::max(0LL, platform::redondeo_par(gap)); }

using Cabezas = QStringList[3];

// The report of one table: the common header, the head lines and the rows,
// in the form of `cuenta`.
FormaInforme escribir(const std::vector<QStringList>& filas, const Cabezas& cabezas, long cuenta,
                      const std::function<double(const QStringList&)>& gap, const QStringList& sin_filas,
                      const EncabezadoInforme& encabezado) {
  InformeSalida inf(cuenta);
  inf.cabecera(kBlanco);
  ENCABEZADO_UBICACION(inf, encabezado);
  if (inf.forma() == FormaInforme::Corta) {
    // Rows since the last head block. The first row prints the heads and itself (count 1), rows 2
    // to 37 print plainly, and row 38 prints with a trailing blank and resets the count. The next
    // row therefore repeats the heads, and each head block uses that row's own gap.
    int contador = 0;
    for (const QStringList& celdas : filas) {
      const long long n = blancos(gap(celdas));
      if (contador == 0) {
        for (const QString& l : {kBlanco, linea(cabezas[0], n), linea(cabezas[1], n), kBlanco, linea(cabezas[2], n),
                                 kBlanco})
          inf.fila(l);
        inf.fila(linea(celdas, n));
        contador = 1;
      } else if (++contador > 37) {
        inf.fila(linea(celdas, n));
        inf.fila(kBlanco);
        contador = 0;
      } else {
        inf.fila(linea(celdas, n));
      }
    }
  } else {
    // One gap for every line; with no rows it comes from the cells of an empty row, so the heads
    // are still laid out.
    const long long n = blancos(gap(filas.empty() ? sin_filas : filas.front()));
    for (const QString& l : {kBlanco, linea(cabezas[0], n), linea(cabezas[1], n), kBlanco, linea(cabezas[2], n)})
      inf.cabecera(l);
    for (const QStringList& celdas : filas) inf.fila(linea(celdas, n));
  }
  inf.cerrar();
  return inf.forma();
}

// The head texts hold °, accents and quotes, so they are decoded from UTF-8.
QString u8(const char* t) { return QString::fromUtf8(t); }

}  // namespace

double ESPACIO_COLUMNAS_PLANETA(const QStringList& celdas, int modo, int ancho_pagina, int ancho_pantalla) {
  const double w = ancho_pantalla < 801 ? 8 : 9.75;
  return espacio_columnas(ancho_pagina, w, caracteres(celdas), modo == 2 ? 8 : 7);
}

double ESPACIO_COLUMNAS_PLA(const QStringList& celdas, int ancho_pagina) {
  return espacio_columnas(ancho_pagina, 9.75, caracteres(celdas), 7);
}

QStringList celdas_planeta(const FilaMultiple& f, int modo) {
  if (modo == 2) {
    const QString t = f.TER.trimmed();
    // A trimmed refraction of 3 characters, e.g. "0,5", becomes "    0,5 "; "------" becomes "
    // ------". Both are 8 wide.
    const QString refraccion = t.size() > 3 ? QStringLiteral("  ") + t : QStringLiteral("    ") + t + kBlanco;
    return {f.FECHA, f.DIA_1, f.PRI, f.SEG, refraccion, QStringLiteral("     ") + f.CUA, QStringLiteral("   ") + f.QUI};
  }
  // Mode 1 prints declination (TER) before parallax (SEG), matching the heads Ángulo, Declinación,
  // Paralaje.
  return {f.FECHA, f.DIA_1, f.PRI, QStringLiteral("  ") + f.TER + QStringLiteral("  "), f.SEG + QStringLiteral("  "),
          QStringLiteral("  ") + f.CUA};
}

QStringList celdas_sal_pue_pla(const FilaMultiple& f) {
  // Fields are taken in the order of the seven heads (requested date, then rise, transit and set
  // date and time), not in field order.
  return {kBlanco + f.FECHA,           QStringLiteral("  ") + f.PRI,    QStringLiteral("   ") + f.CUA,
          QStringLiteral("    ") + f.SEG, QStringLiteral("   ") + f.QUI, QStringLiteral("    ") + f.TER,
          QStringLiteral("   ") + f.SEX};
}

FormaInforme IMPRIME_PLANETA(const std::vector<FilaMultiple>& filas, long cuenta, int modo, int ancho_pagina,
                             int ancho_pantalla, const EncabezadoInforme& encabezado) {
  // Each head line lists one text per column, sized like that column's cells, e.g. " Fecha  " and
  // "dd mm aa" are 8 wide, like the date cell.
  const Cabezas modo1 = {
      {u8(" Fecha  "), u8("Hora "), u8("Ángulo "), u8("Declinación"), u8("Paralaje"), u8("Paso por el")},
      {espacios(8), espacios(5), u8("Horario "), espacios(11), espacios(8), u8("Meridiano  ")},
      {u8("dd mm aa"), u8("hh mm"), u8("  °  '  "), u8("    °  '   "), u8("  \"    "), u8("    h  m   ")},
  };
  const Cabezas modo2 = {
      {u8(" Fecha  "), u8("Hora "), u8("Altura"), u8("Azimut "), u8("Refracción"), u8(" Paralaje "), u8("Distancia ")},
      {espacios(8), espacios(5), espacios(6), espacios(7), espacios(10), u8(" en Altura"), espacios(10)},
      {u8("dd mm aa"), u8("hh mm"), u8("  °  '"), u8("  °  ' "), u8("   '      "), u8("   \"      "), u8("   UA     ")},
  };
  std::vector<QStringList> celdas;
  celdas.reserve(filas.size());
  for (const FilaMultiple& f : filas) celdas.push_back(celdas_planeta(f, modo));
  // The last argument supplies the cells used for the long form's gap when there are no rows.
  return escribir(
      celdas, modo == 2 ? modo2 : modo1, cuenta,
      [&](const QStringList& c) { return ESPACIO_COLUMNAS_PLANETA(c, modo, ancho_pagina, ancho_pantalla); },
      celdas_planeta(FilaMultiple{}, modo), encabezado);
}

FormaInforme IMPRIME_SAL_PUE_PLA(const std::vector<FilaMultiple>& filas, long cuenta, int ancho_pagina,
                                 const EncabezadoInforme& encabezado) {
  const Cabezas cabezas = {
      {u8("  Fecha   "), u8("  Fecha   "), u8("   Hora   "), u8("  Fecha   "), u8("   Hora   "), u8("  Fecha   "),
       u8("   Hora   ")},
      {u8("Solicitada"), u8("  Salida  "), u8("  Salida  "), u8(" Tránsito "), u8(" Tránsito "), u8("  Puesta  "),
       u8("  Puesta  ")},
      {u8(" dd mm aa "), u8(" dd mm aa "), u8("  hh mm   "), u8(" dd mm aa "), u8("  hh mm   "), u8(" dd mm aa "),
       u8("  hh mm   ")},
  };
  std::vector<QStringList> celdas;
  celdas.reserve(filas.size());
  for (const FilaMultiple& f : filas) celdas.push_back(celdas_sal_pue_pla(f));
  return escribir(
      celdas, cabezas, cuenta, [&](const QStringList& c) { return ESPACIO_COLUMNAS_PLA(c, ancho_pagina); },
      celdas_sal_pue_pla(FilaMultiple{}), encabezado);
}
