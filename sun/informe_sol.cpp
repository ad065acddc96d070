#include "sun/informe_sol.h"

#include "foundations/columnas.h"
#include "foundations/trabajo.h"
#include "platform/texto.h"

#include <array>

using platform::espacios;

namespace {
// The texts of one line, column by column, before the gaps are put in.
using Columnas = std::array<QString, 7>;

// Head lines of the two modes.
const Columnas CABEZA_A_1 = {QStringLiteral(" Fecha  "), QStringLiteral("Hora "), QString::fromUtf8("Ángulo "),
                             QString::fromUtf8("Declinación"), QString::fromUtf8("Ecuación del"),
                             QString::fromUtf8("Semidiámetro"), QStringLiteral("Paralaje")};
const Columnas CABEZA_B_1 = {espacios(8), espacios(5), QStringLiteral("Horario "), espacios(11),
                             QStringLiteral("   Tiempo   "), espacios(12), espacios(8)};
const Columnas CABEZA_C_1 = {QStringLiteral("dd mm aa"), QStringLiteral("hh mm"), QString::fromUtf8("  °  '  "),
                             QString::fromUtf8("   °  '    "), QStringLiteral("    m  s    "),
                             QStringLiteral("     '      "), QStringLiteral("  \"    ")};
const Columnas CABEZA_1_3 = {QStringLiteral(" Fecha  "), QStringLiteral("Hora "), QStringLiteral("  Altura"),
                             QStringLiteral("Azimut "), QStringLiteral(" Distancia  ")};
const Columnas CABEZA_2_3 = {QStringLiteral("dd mm aa"), QStringLiteral("hh mm"), QString::fromUtf8("   °  '"),
                             QString::fromUtf8("   °  '"), QStringLiteral("     UA     ")};

// The row texts of a stored row, padded as the columns print them.
Columnas textos_fila(const FilaMultiple& f, int modo) {
  if (modo == 1)
    return {f.FECHA,
            f.DIA_1,
            f.PRI,
            QLatin1Char(' ') + f.SEG + QStringLiteral("  "),
            QStringLiteral("  ") + f.TER + QStringLiteral("  "),
            QStringLiteral("    ") + f.CUA + QStringLiteral("    "),
            QStringLiteral("  ") + f.QUI + QStringLiteral("  ")};
  return {f.FECHA.trimmed(), f.DIA_1.trimmed(), f.PRI, QLatin1Char(' ') + f.SEG, QLatin1Char(' ') + f.TER};
}

// The blanks of a gap: the gap rounded to a whole number, halves to even.
QString hueco(double espacio) { return espacios(platform::redondeo_par(espacio)); }

double espacio_de(const Columnas& c, const MarcoSol& marco) {
  double espacio = 0;
  ESPACIO_COLUMNAS_SOL(c[0], c[1], c[2], c[3], c[4], c[5], c[6], marco, espacio);
  return espacio;
}

// A line: before each column of the mode, the gap, then the column's text.
QString linea(const Columnas& c, int modo, const QString& s) {
  const int columnas = modo == 1 ? 7 : 5;
  QString r;
  for (int i = 0; i < columnas; ++i) r += s + c[i];
  return r;
}

void cabezas(InformeSalida& inf, int modo, int ancho_pantalla, const QString& s, bool larga) {
  const QString blanco = QStringLiteral(" ");
  if (modo == 1) {
    if (!larga || ancho_pantalla >= 801) inf.cabecera(blanco);
    inf.cabecera(linea(CABEZA_A_1, 1, s));
    inf.cabecera(linea(CABEZA_B_1, 1, s));
    inf.cabecera(blanco);
    inf.cabecera(linea(CABEZA_C_1, 1, s));
  } else {
    if (!larga) inf.cabecera(blanco);
    inf.cabecera(linea(CABEZA_1_3, 3, s));
    inf.cabecera(blanco);
    inf.cabecera(linea(CABEZA_2_3, 3, s));
  }
  if (!larga) inf.cabecera(blanco);
}
}  // namespace

void ESPACIO_COLUMNAS_SOL(const QString& c1, const QString& c2, const QString& c3, const QString& c4,
                          const QString& c5, const QString& c6, const QString& c7, const MarcoSol& marco,
                          double& espacio) {
  if (marco.modo != 1 && marco.modo != 3) return;
  const double w = marco.ancho_pantalla < 801 ? 8 : 10;
  const double caracteres = double(c1.size() + c2.size() + c3.size() + c4.size() + c5.size() + c6.size() + c7.size());
  const double k = marco.modo == 1 ? 7 : 6;
  espacio = espacio_columnas(double(marco.ancho_pagina), w, caracteres, k);
}

FormaInforme INFORME_SOL(long instantes, const MarcoSol& marco, const EncabezadoInforme& encabezado) {
  const int modo = marco.modo;
  const std::vector<FilaMultiple> filas = lee_multiple();

  InformeSalida inf(instantes);
  inf.cabecera(QStringLiteral(" "));
  ENCABEZADO_UBICACION(inf, encabezado);

  if (inf.forma() == FormaInforme::Larga) {
    inf.cabecera(QStringLiteral(" "));
    // One gap, from the first row, for every line; a run without rows has
    // only the head lines, spread as for empty texts.
    const QString s = hueco(espacio_de(filas.empty() ? Columnas{} : textos_fila(filas.front(), modo), marco));
    cabezas(inf, modo, marco.ancho_pantalla, s, true);
    for (const FilaMultiple& f : filas) inf.fila(linea(textos_fila(f, modo), modo, s));
  } else {
    // Each row its own gap; the head lines take the first row's.
    bool primera = true;
    for (const FilaMultiple& f : filas) {
      const Columnas c = textos_fila(f, modo);
      const QString s = hueco(espacio_de(c, marco));
      if (primera) cabezas(inf, modo, marco.ancho_pantalla, s, false);
      primera = false;
      inf.fila(linea(c, modo, s));
    }
  }
  inf.cerrar();
  return inf.forma();
}
