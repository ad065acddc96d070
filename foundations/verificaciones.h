#pragma once
// Checks that stop a request before anything is stored or computed.
#include <QString>
#include <cstdint>

// Whether the time zone entered agrees with the zone the longitude implies
// (15 degrees to the hour): "1" when they are at most three hours apart
// (both bounds accepted), "2" when not. The distance is measured the short way
// round the globe, so a zone across the date line from its longitude (+13:00
// at 171°44' W) is judged by its real distance.
//  signo_huso, signo_long: "-" west, any other text east.
//  Number texts are read by their leading number, 0 when they spell none;
//  minutes and seconds of the longitude take the sign of its degrees.
QString VERIFICA_HUSO(const QString& signo_huso, const QString& horas_huso, const QString& minutos_huso,
                      const QString& signo_long, const QString& grados_long, const QString& minutos_long,
                      const QString& segundos_long);
// The same check on numbers already read: the zone west when `huso_oeste`,
// the longitude west when `longitud_oeste`.
QString VERIFICA_HUSO(bool huso_oeste, double horas_huso, double minutos_huso, bool longitud_oeste,
                      double grados_long, double minutos_long, double segundos_long);

// Whether a run of the general entry dialog ends too late: after 12 h of
// 1 January of the year following the entered year (11407.0 for 2026).
//  fin:        end of the run as a reduced Julian date (GREG_A_JULIANO);
//  bandera:    set to 1 when the run ends too late, otherwise left as it was
//              (the caller sets it to 0 before);
//  anio_texto: the year as entered, four digits.
void VAL_CANT_DIAS(double fin, std::int16_t& bandera, const QString& anio_texto);
