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
// change, T as it comes (also below 0 or above 1).
//
// Each event is found in two passes: the first at a fixed fraction of the
// day, the second at the fraction of the first pass's result. Times are in
// the zone's time, in hours; an event that falls outside 0-24 h belongs to
// the day before or after.
#include "platform/dbf.h"

#include <QString>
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
  // The row at a position, and the rows next to it (row - 1 and row + 1);
  // a neighbour beyond the table raises ErrorDatos.
  DiaSol dia(int fila) const;
  DiaSol vecino(int fila, int desplazamiento) const;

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

// An event of the day: either a marker (" S/H ", " B/H ", "c", "-----"),
// or a time in hours 0 <= hora < 24 on the day before (-1), the day itself
// (0) or the day after (+1).
struct EventoSol {
  QString marcador;
  double hora = 0;
  int dia = 0;
  bool ocurre() const { return marcador.isEmpty(); }
};

EventoSol evento_sol(const DiaSol& dia, const LugarSol& lugar, SucesoSol suceso);

// The transit: the time of the meridian crossing as an event (never a
// marker), and `ut`, the UT hours after 0 h of the day, not brought into
// 0-24 h, from which the altitude at transit is computed.
struct TransitoSol {
  EventoSol evento;
  double ut = 0;
};
TransitoSol transito_sol(const DiaSol& dia, const LugarSol& lugar);

// The altitude at transit, from the declination at the transit:
// "sdd mm N" (or S, the side of the zenith on which the Sun crosses).
QString texto_altura_transito(double declinacion, double latitud);

// Time cell of an event: the hour right-aligned in `ancho` characters and
// the minutes cut to two digits ("  526", "1912"), or the marker.
QString celda_evento(const EventoSol& e, int ancho);
