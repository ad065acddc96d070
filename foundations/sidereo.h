#pragma once
// The daily Aries table SI_SI.DBF: one row per day, in ascending day order
// with no day missing, holding
//   DIA      the day as the number yyyymmdd;
//   ANG_SI   Greenwich hour angle of Aries at 0 h UT of that day, degrees;
//   cte_ang  its change over the 24 hours of that day, degrees.
// The hour angle at an instant of a day is ANG_SI + f * cte_ang, f being the
// instant's fraction of its UT day.
#include <vector>

// One row of SI_SI.DBF.
struct FilaSiSi {
  double DIA = 0;      // yyyymmdd
  double ANG_SI = 0;   // degrees
  double cte_ang = 0;  // degrees per 24 hours
};

class TablaSidereo {
 public:
  // Reads SI_SI.DBF whole, once per request. A missing or unreadable file, a
  // table without rows or without one of the three fields raises
  // platform::ErrorDatos.
  static TablaSidereo cargar();

  // The rows in ascending DIA order (the table is checked to hold them so).
  const std::vector<FilaSiSi>& filas() const { return filas_; }

 private:
  std::vector<FilaSiSi> filas_;
};

// The Aries values of one row.
struct FilaAries {
  double angulo = 0;  // ANG_SI, degrees
  double cambio = 0;  // cte_ang, degrees per 24 hours
};

// The row of a day, looked up by its key (yyyymmdd). A day the table lacks
// raises platform::ErrorDatos naming the day.
FilaAries fila_aries(const TablaSidereo& tabla, double clave);

// The Aries row of the UT day that holds an instant, and the instant's
// fraction f of that UT day (see BUSCA_SIDEREO).
struct AriesInstante {
  FilaAries fila;
  double fraccion = 0;
};
AriesInstante aries_en_instante(const TablaSidereo& tabla, double clave, double hora, double huso);

// The Aries row of the UT day that holds an instant.
//  clave: the civil day as yyyymmdd (a day walk's PasoDias::clave);
//  hora:  civil (zone) time of the instant, hours;
//  huso:  time zone, hours, east positive.
// f = (hora - huso) / 24 places the instant in the UT day: from 0 to 1, both
// included, on the day's own row; otherwise on the row of the UT day that
// holds it, f less the whole days moved (above 1 the next day's row, f - 1;
// below 0 the previous day's, f + 1). angulo and cambio receive
// ANG_SI and cte_ang of that row; the result is f, the instant's fraction of
// that row's day.
// A day, or the neighbour row needed, that the table lacks raises
// platform::ErrorDatos and changes nothing.
double BUSCA_SIDEREO(const TablaSidereo& tabla, double clave, double hora, double huso, double& angulo, double& cambio);
