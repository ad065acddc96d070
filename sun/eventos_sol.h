#pragma once
// The Sun's events of one day from the daily table SI_SO.DBF: sunrise,
// sunset, the beginning and end of civil, nautical and astronomical
// twilight, the transit and the altitude at transit.
//
// SI_SO.DBF holds one row per UT day (DIA = yyyymmdd) in date order without
// gaps: ANGULO (Greenwich hour angle at 0 h UT, degrees), DECLINACIO
// (degrees), cte_angulo and cte_declin (their changes over 24 hours),
// eq_tiempo (equation of time at 0 h UT, minutes, positive when the Sun
// crosses the meridian before 12 h mean time) and cte_eq_tie (its change).
// A quantity at a fraction T of the day is the row's value plus T times its
// change.
//
// The events of a day lie around its transit, between the lower
// culminations 12 hours before and after it. Whether the Sun crosses an
// event's altitude that day is decided from its altitude at those
// culminations: below it at the transit, the event's "never as high" marker
// on both sides; otherwise each side on its own, the morning event by the
// lower culmination before the transit and the evening event by the one
// after it: above the altitude there, the event's "never as low" marker,
// else a time. Each time is found in two passes, the first from a fixed
// time of the day, the second from the first pass's result; each pass reads
// the table at its estimate's UT, on the row of that UT day. Times are in the
// zone's time, in hours; an event that falls outside 0-24 h belongs to the
// day before or after.
#include "platform/dbf.h"

#include <QString>
#include <algorithm>
#include <vector>

// The six values of one day's row.
struct DiaSol {
  double ANGULO = 0, DECLINACIO = 0, cte_angulo = 0, cte_declin = 0, eq_tiempo = 0, cte_eq_tie = 0;
};

// SI_SO.DBF read whole once per request.
class TablaSolDiaria {
 public:
  // Raises ErrorDatos when the file or one of the seven fields is missing,
  // or when the table has no rows ("Base vacía").
  static TablaSolDiaria cargar();
  explicit TablaSolDiaria(const platform::TablaDbf& tabla);

  // Position of the day (yyyymmdd); raises ErrorDatos when the table lacks it.
  int fila(double clave) const;
  // The row at a position (0 to filas() - 1).
  const DiaSol& dia(int fila) const { return filas_[size_t(fila)].valores; }
  int filas() const { return int(filas_.size()); }

 private:
  // A row with its day key, in the table's (ascending, checked) order.
  struct Fila {
    double DIA = 0;
    DiaSol valores;
  };
  std::vector<Fila> filas_;
};

// The place of the computation.
struct LugarSol {
  double longitud = 0;  // degrees, east positive
  double latitud = 0;   // degrees, north positive, never +-90
  double huso = 0;      // hours, east positive
};

// The events of the day. Each falls on one side of the transit (LadoSol):
// sunrise and the beginnings of twilight in the morning, sunset and the
// ends of twilight in the evening.
enum class SucesoSol {
  Salida,
  Puesta,
  ComienzoCivil,
  FinCivil,
  ComienzoNautico,
  FinNautico,
  ComienzoAstronomico,
  FinAstronomico,
};

// The side of the transit on which an event falls.
enum class LadoSol { Manana, Tarde };
LadoSol lado_de(SucesoSol suceso);

// An event of the day: either a marker (" S/H ", " B/H ", "c", "-----"),
// or a time in hours 0 <= hora < 24 on the day `dia` days from the day
// itself: mostly -1, 0 or +1, up to two days either side where the zone
// lies more than 12 hours from the place's mean time.
struct EventoSol {
  QString marcador;
  double hora = 0;
  int dia = 0;
  bool ocurre() const { return marcador.isEmpty(); }
};

// The transit: the time of the meridian crossing as an event (never a
// marker), and `ut`, the UT hours after 0 h of the day, not brought into
// 0-24 h, from which the altitude at transit is computed.
struct TransitoSol {
  EventoSol evento;
  double ut = 0;
};
TransitoSol transito_sol(const DiaSol& dia, const LugarSol& lugar);

// The Sun of one day at one place: the table's rows of the day and of the
// days before and after it, the transit, and the altitudes at the day's
// culminations.
class SolDelDia {
 public:
  // The day at row `fila` of the table, which must outlive it.
  SolDelDia(const TablaSolDiaria& tabla, int fila, const LugarSol& lugar);
  // A day whose row serves for the days around it as well.
  SolDelDia(const DiaSol& dia, const LugarSol& lugar);
  SolDelDia(const SolDelDia&) = delete;
  SolDelDia& operator=(const SolDelDia&) = delete;

  const TransitoSol& transito() const { return transito_; }

  // The declination (degrees) at `ut` hours after 0 h UT of the day
  // (-24 <= ut < 48), from the row of the UT day that holds that instant at
  // its fraction of that day. Beyond the table's ends the nearest row
  // serves, its change carried on.
  double declinacion(double ut) const;

  EventoSol evento(SucesoSol suceso) const;

 private:
  void culminaciones();
  // The row for an instant and the instant's fraction of that row's day.
  const DiaSol& fila_en(double ut, double& fraccion) const {
    const int i = std::clamp(ut < 0 ? 0 : ut < 24 ? 1 : 2, primera_, ultima_);
    fraccion = (ut - 24.0 * (i - 1)) / 24;
    return *filas_[i];
  }

  LugarSol lugar_;
  DiaSol propia_;  // the one row of a day made without a table
  const DiaSol* filas_[3] = {};  // the day before, the day, the day after
  int primera_ = 0, ultima_ = 2;  // the rows of filas_ that the table holds
  TransitoSol transito_;
  // Altitudes of the Sun's centre, degrees: at the transit, and at the lower
  // culminations 12 hours before it (the morning side) and after it (the
  // evening side).
  double altura_superior_ = 0, altura_inferior_[2] = {};
  double sen_fi_ = 0, cos_fi_ = 0;  // of the latitude
};

// The altitude at transit, from the declination at the transit:
// "sdd mm N" (or S, the side of the zenith on which the Sun crosses).
QString texto_altura_transito(double declinacion, double latitud);

// Time cell of an event: the hour right-aligned in `ancho` characters and
// the minutes cut to two digits ("  526", "1912"), or the marker.
QString celda_evento(const EventoSol& e, int ancho);
