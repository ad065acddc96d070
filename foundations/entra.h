#pragma once
// The stored request: the single row of table ENTRA in ENTRA.MDB, through
// which the general entry dialog hands a request to the computations. The row
// survives the closing of the system, so the dialogs can show it again.
//
// Every field is a text, stored as given (the dialog's texts trimmed):
//   A_FECHA yyyy, M_FECHA and D_FECHA two digits;
//   H_OFICIAL, M_OFICIAL, S_OFICIAL the civil time, two digits each;
//   SIGNO_HU, H_HUSO, M_HUSO the zone; SIGNO_LO, G_LONG (three digits),
//   M_LONG, S_LONG the longitude; SIGNO_LA, G_LAT, M_LAT, S_LAT the latitude.
// Signs are one character: "+" north or east, "-" south or west, " " when
// neither box was ticked (a value of zero).
//
// The row is only edited, never added or deleted. A missing database, table
// or row raises platform::ErrorDatos.
#include <QString>

// The five stores, each writing its own fields of the row.
void GRABA_FECHA(const QString& dia, const QString& mes, const QString& anio);
void GRABA_HORA(const QString& hora, const QString& minuto, const QString& segundo);
void GRABA_LATITUD(const QString& grados, const QString& minutos, const QString& segundos, const QString& signo);
void GRABA_LONGITUD(const QString& grados, const QString& minutos, const QString& segundos, const QString& signo);
void GRABA_HUSO(const QString& horas, const QString& minutos, const QString& signo);

// A whole request as the general dialog gives it.
struct SolicitudEntra {
  QString dia, mes, anio;
  QString hora, minuto, segundo;  // hour "XX": a request that takes no time
  QString g_lat, m_lat, s_lat, signo_lat;  // a box holding "X": no latitude
  QString g_long, m_long, s_long, signo_long;
  QString h_huso, m_huso, signo_huso;
};

// The decoded request.
struct DATOS_ENTRA {
  QString anio, mes, dia;  // texts as stored
  double hora = 0, minuto = 0, segundo = 0;
  double longitud = 0;  // decimal degrees, east positive
  double latitud = 0;   // decimal degrees, north positive; exactly ±90 loads as ±89
  double huso = 0;      // hours, east positive
};

// Stores a whole request in one transaction, so that a failure leaves the row
// as it was: the date; the time unless the hour text is "XX"; the latitude
// unless one of its three boxes holds "X"; the longitude; the zone. Fields
// skipped keep the values of an earlier request. A request without latitude
// at the longitude and zone of the place last picked from a list
// (LUGAR_ELEGIDO) stores that place's latitude too.
// Returns the request as stored, decoded as CARGA_ENTRA decodes the row: the
// fields given from `s`, the fields skipped from the row as it was (read
// only when something is skipped).
DATOS_ENTRA GRABA_ENTRA(const SolicitudEntra& s);

// Loads the row. A sign "+" or " " counts as north or east, any other text
// as south or west; numbers are the texts' leading numbers, 0 when they spell none.
// Example: "-", "058", "22", "30" loads as longitude -58.375.
DATOS_ENTRA CARGA_ENTRA();

// The stored zone as its texts: hours and minutes as stored (zero-padded),
// and the sign ("+" east, "-" west, " " no zone). The phase dialog opens
// showing it.
struct HusoGuardado {
  QString horas, minutos, signo;
};
HusoGuardado LEE_HUSO();
