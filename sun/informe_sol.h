#pragma once
// The report of the Sun instant table: the common header, the column heads
// of the mode (MODO_TABLA 1: date, time, hour angle, declination, equation
// of time, semidiameter, parallax; MODO_TABLA 3: date, time, altitude,
// azimuth, distance) and one line per MULTIPLE row. The columns are spread
// over the page: before each goes a gap that ESPACIO_COLUMNAS_SOL computes
// from the page width (the width in pixels of the window the request came
// from) and the screen width (below 801 pixels a smaller font is used).
#include "foundations/informe.h"
#include "foundations/trabajo.h"

#include <QString>
#include <vector>

// What the report is laid out for: the table mode (MODO_TABLA of the
// request, 1 or 3) and the request's page and screen widths in pixels
// (ANCHO_PAGINA, ANCHO_PANTALLA).
struct MarcoSol {
  int modo = 0;
  int ancho_pagina = 0;
  int ancho_pantalla = 0;
};

// Gap before each column, in blanks (real): ((ancho_pagina - w * length of
// the row's texts) / 7.42) / k, with w = 8 on a small screen and 10
// otherwise, k = 7 for mode 1 and 6 for mode 3. The texts are the row texts
// of one row in column order, with their padding (the last two empty in
// mode 3). Another mode leaves `espacio` as it was.
void ESPACIO_COLUMNAS_SOL(const QString& c1, const QString& c2, const QString& c3, const QString& c4,
                          const QString& c5, const QString& c6, const QString& c7, const MarcoSol& marco,
                          double& espacio);

// Writes the report of the rows of MULTIPLE in the columns of the mode of
// `marco` under the common header of `encabezado`: the short form when the
// run had 33 instants or fewer, the long form otherwise. CANT_FILAS becomes
// `instantes`. Returns the form written; the caller shows it.
FormaInforme INFORME_SOL(long instantes, const MarcoSol& marco, const EncabezadoInforme& encabezado);

// The same report written row by row, for a caller that makes its rows one
// at a time: the opening lines when made, then fila() for each row in
// NUMERO order, then cerrar(), which writes the files and returns the form.
class InformeSol {
 public:
  InformeSol(long instantes, const MarcoSol& marco, const EncabezadoInforme& encabezado);
  void fila(const FilaMultiple& f);
  FormaInforme cerrar();

 private:
  MarcoSol marco_;
  InformeSalida informe_;
  QString hueco_;
  bool primera_hecha_ = false;
};
