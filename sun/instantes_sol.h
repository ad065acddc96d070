#pragma once
// The Sun instant table: the hour angle and declination request (MODO_TABLA 1:
// local hour angle, declination, equation of time, semidiameter, parallax)
// and the altitude and azimuth request (MODO_TABLA 3: altitude, azimuth, distance), over
// the run of instants of the stored request.
#include "foundations/entra.h"
#include "foundations/informe.h"
#include "foundations/trabajo.h"

#include <QString>
#include <vector>

// The computing entry of both requests, for the stored request `d`, the
// table mode `modo` (MODO_TABLA 1 or 3) and the request's page and screen
// widths in pixels (the report's layout, INFORME_SOL, with the header texts
// `encabezado`). inicio, fin and paso are reduced
// Julian dates and days: the request's civil date and time (no zone
// correction), the end of the run and the interval. The run's instants are
// inicio + k * paso for k = 0 .. (fin - inicio) / paso, each taken to the
// whole second, so that no instant is lost and none lands a hair before
// midnight.
//
// Reads SI_SO.MDB once; appends one MULTIPLE row per instant in one
// transaction; writes the report (INFORME_SOL) and returns its form. A day
// missing from SI_SO.MDB stops the run with one platform::ErrorDatos before
// anything is written.
FormaInforme CALCULO_SOL(const DATOS_ENTRA& d, int modo, double inicio, double fin, double paso, int ancho_pagina,
                         int ancho_pantalla, const EncabezadoInforme& encabezado);

// One instant of the run, in civil (zone) time.
struct InstanteSol {
  double clave = 0;  // JD_REDUCIDO at 0 h of the civil date (ends in .5)
  double hora = 0;   // civil hours after that 0 h, 0 up to 24
};

// The instants of a run, split into civil date and hour: inicio and the
// whole number of steps of `paso` days that reach `fin` (the nearest whole
// number, so that rounding in the dates never drops the last instant).
// `jul_cero` is the 0 h key of the request's date.
std::vector<InstanteSol> instantes_sol(double jul_cero, double inicio, double fin, double paso);

// The date and time texts of an instant's row: "dd/mm/yy" and "hh:mm". A
// time that rounds to 24:00 is 00:00 of the next date.
void fecha_hora_sol(const InstanteSol& i, QString& fecha, QString& hora);

// The rows of the two modes (the column meanings of MULTIPLE).
FilaMultiple GRABA_FILA_7(long numero, const QString& hora, const QString& fecha, const QString& angulo,
                          const QString& declinacion, const QString& ecuacion, const QString& semidiametro,
                          const QString& paralaje);
FilaMultiple GRABA_FILA_5(long numero, const QString& hora, const QString& fecha, const QString& altura,
                          const QString& azimut, const QString& distancia);
