#pragma once
// The Moon's delivered tables, read once per request.
//
// LUNA.mdb, table B_LUNA: the Moon's Greenwich hour angle (ANGULO, degrees,
// 0 to 360, wrapping), declination (DECLINACION, degrees, north positive) and
// geocentric distance (DISTANCIA, km) at fixed instants of UT, keyed by DIA
// and DIA_JULIA (JD_REDUCIDO of the instant; a day's 0 h row ends in .5, its
// 12 h row is a whole number). The table has a row every 20 minutes from
// 0 h, none missing (the rows read are checked for it, with their values:
// revision_tablas); the readers interpolate between the two rows around an
// instant with the fraction of that bracket.
//
// TRANSITO.mdb, table D_FTRANSITO: one row per UT day, keyed by J_TRANSITO
// (the day's 0 h key) in day order, with TRANSITO, the UT hours of the
// Moon's upper transit over longitude 0, or 99 on a day without one.
//
// A day or row a request needs that a table lacks stops the request with one
// platform::ErrorDatos naming the date: no value is ever made from zeros or
// from another day's row. A row missing between two rows, or a damaged
// value, stops it with the message of a damaged table.
#include <QString>
#include <memory>
#include <vector>

struct FilaLuna {
  double DIA_JULIA = 0;
  double ANGULO = 0, DECLINACION = 0, DISTANCIA = 0;
};

// Two rows around an instant and where the instant falls between them:
// 0 at the first row, 1 at the second (a hair below 0 when the instant lies
// within the 4-decimal resolution of the lookup before the first row).
struct TramoLuna {
  FilaLuna primera, segunda;
  double fraccion = 0;
};

class TablaLuna {
 public:
  // Reads the rows of B_LUNA from 0 h of the day `desde` to 0 h of the day
  // `hasta` (day keys, ending in .5) and the row after, in DIA order, and
  // checks them. A missing file or table raises ErrorDatos.
  static TablaLuna cargar(double desde, double hasta);
  // The same span read an hour of the table at a time, each hour when a
  // lookup needs it, and checked then: for a run of many days that looks up
  // a few instants of each. The hours of the last few days are kept (an
  // older one is read again if a lookup comes back to it). Every lookup gives
  // what it gives on the span read whole, or stops where the whole span
  // would not be read (a damaged value is reported when its hour is read,
  // each hour checked with the row before it and the row after it, a row
  // missing when a lookup steps over it). A missing file or table raises
  // ErrorDatos here.
  static TablaLuna por_horas(double desde, double hasta);
  explicit TablaLuna(std::vector<FilaLuna> filas);

  // BUSCA_B_LUNA: the rows around the instant `ut` hours of UT after 0 h of
  // the day `clave` (0 to 24). The first row is the last whose DIA_JULIA,
  // rounded to 4 decimals, is at or before the instant rounded likewise; the
  // second is the row after it. The fraction is (t - J1) / (J2 - J1) of the
  // unrounded instant t. Raises ErrorDatos when the day's
  // 0 h row is missing or the table ends before the instant.
  TramoLuna BUSCA_B_LUNA(double clave, double ut) const;

  // The same bracket found by the rise and set readers: unrounded values,
  // the first row at or before t, the second after it.
  TramoLuna tramo_exacto(double clave, double ut) const;

  // The row whose DIA_JULIA is exactly `instante` (the 12 h row of a day is
  // `clave` + 0.5); raises ErrorDatos naming the date when it is missing.
  FilaLuna fila(double instante) const;

 private:
  class PorHoras;
  int posicion(double instante) const;
  std::vector<FilaLuna> filas_;      // the span, when read whole
  std::shared_ptr<PorHoras> horas_;  // else the hours of the last few days
};

// The five transit values around a day d, T(d-2) .. T(d+2).
struct TransitosLuna {
  double ante = 0, previo = 0, dia = 0, siguiente = 0, posterior = 0;
};

class TablaTransitos {
 public:
  // Reads D_FTRANSITO whole in J_TRANSITO order and checks it: one row a day,
  // each value an hour of the day or 99, and from one transit to the next
  // the Moon's daily lag. A missing file or table, or a damaged one, raises
  // ErrorDatos.
  static TablaTransitos cargar();
  struct Fila {
    double clave = 0;
    double transito = 0;
    bool vacio = false;  // TRANSITO holds no number
  };
  explicit TablaTransitos(std::vector<Fila> filas);

  // LEE_TRANSITOS: T(d-2) .. T(d+2) of the day `clave`. Raises ErrorDatos
  // naming the day when the table lacks it, one of the two rows before or
  // after it, or a value among the five.
  TransitosLuna LEE_TRANSITOS(double clave) const;

 private:
  std::vector<Fila> filas_;
};

// dd/mm/yyyy of a day key, for messages.
QString fecha_mensaje_luna(double clave);
