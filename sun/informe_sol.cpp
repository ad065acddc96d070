#include "sun/informe_sol.h"

#include "foundations/columnas.h"
#include "foundations/trabajo.h"
#include "platform/texto.h"

#include <algorithm>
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

// The line of a stored row: linea(textos_fila(f, modo), modo, s), written
// straight into one text of its final length.
QString linea_fila(const FilaMultiple& f, int modo, const QString& s) {
  const QStringView blancos = u"    ";
  QStringView piezas[22];
  int n = 0;
  auto pon = [&](QStringView v) { piezas[n++] = v; };
  if (modo == 1) {
    pon(s), pon(f.FECHA), pon(s), pon(f.DIA_1), pon(s), pon(f.PRI);
    pon(s), pon(blancos.left(1)), pon(f.SEG), pon(blancos.left(2));
    pon(s), pon(blancos.left(2)), pon(f.TER), pon(blancos.left(2));
    pon(s), pon(blancos), pon(f.CUA), pon(blancos);
    pon(s), pon(blancos.left(2)), pon(f.QUI), pon(blancos.left(2));
  } else {
    pon(s), pon(QStringView(f.FECHA).trimmed()), pon(s), pon(QStringView(f.DIA_1).trimmed()), pon(s), pon(f.PRI);
    pon(s), pon(blancos.left(1)), pon(f.SEG), pon(s), pon(blancos.left(1)), pon(f.TER);
  }
  qsizetype largo = 0;
  for (int i = 0; i < n; ++i) largo += piezas[i].size();
  QString r(largo, Qt::Uninitialized);
  QChar* p = r.data();
  for (int i = 0; i < n; ++i) {
    std::copy(piezas[i].begin(), piezas[i].end(), p);
    p += piezas[i].size();
  }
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


InformeSol::InformeSol(long instantes, const MarcoSol& marco, const EncabezadoInforme& encabezado)
    : marco_(marco), informe_(instantes) {
  informe_.cabecera(QStringLiteral(" "));
  ENCABEZADO_UBICACION(informe_, encabezado);
  if (informe_.forma() == FormaInforme::Larga) informe_.cabecera(QStringLiteral(" "));
}

void InformeSol::fila(const FilaMultiple& f) {
  const int modo = marco_.modo;
  if (informe_.forma() == FormaInforme::Larga) {
    // One gap, from the first row, for every line.
    if (!primera_hecha_) {
      hueco_ = hueco(espacio_de(textos_fila(f, modo), marco_));
      cabezas(informe_, modo, marco_.ancho_pantalla, hueco_, true);
    }
  } else {
    // Each row its own gap; the head lines take the first row's.
    hueco_ = hueco(espacio_de(textos_fila(f, modo), marco_));
    if (!primera_hecha_) cabezas(informe_, modo, marco_.ancho_pantalla, hueco_, false);
  }
  primera_hecha_ = true;
  informe_.fila(linea_fila(f, modo, hueco_));
}

FormaInforme InformeSol::cerrar() {
  // A long run without rows has only the head lines, spread as for empty texts.
  if (informe_.forma() == FormaInforme::Larga && !primera_hecha_)
    cabezas(informe_, marco_.modo, marco_.ancho_pantalla, hueco(espacio_de(Columnas{}, marco_)), true);
  informe_.cerrar();
  return informe_.forma();
}

FormaInforme INFORME_SOL(long instantes, const MarcoSol& marco, const EncabezadoInforme& encabezado) {
  InformeSol informe(instantes, marco, encabezado);
  for (const FilaMultiple& f : lee_multiple()) informe.fila(f);
  return informe.cerrar();
}
