#pragma once
// The phase of the Moon around one civil date in the time of one zone: the
// principal phase on or before the date and the next one, both dated in
// local time, waxing or waning between them, the picture of the Moon's age,
// and the illuminated fraction at 12 h UT. The phase dialog and the headless
// driver hand the request over as the dialog's texts and show the texts
// returned, exactly as the result dialog does.
#include "moon/fases_tabla.h"

#include "platform/errores.h"

#include <QString>
#include <optional>

// The zone of the phase dialog: its "Este" and "Oeste" boxes and the texts of
// its hours and minutes boxes.
struct HusoFases {
  bool este = false;
  bool oeste = false;
  QString horas = QStringLiteral("00");
  QString minutos = QStringLiteral("00");

  // True when both numbers are 0.
  bool en_cero() const;
  // Hours east positive: + when only "Este" is ticked, - otherwise.
  double valor() const;
  // "-03:00": "-" with "Oeste" ticked, else "+" with "Este", else a blank;
  // then the two texts around ":".
  QString texto() const;
};

// The zone check of the phase dialog: a zone other than 00:00 needs "Este" or
// "Oeste". When it fails, the error "Debe Ingresar la Ubicación (Este/Oeste)
// del Huso" (title "Faltan datos para el cálculo") is returned for the
// caller to show; nothing when the zone passes.
std::optional<platform::ErrorDatos> verifica_huso_fases(const HusoFases& huso);

// What the result dialog shows.
struct ResultadoFase {
  QString Label1;  // previous phase's name ("LUNA NUEVA" ...)
  QString Label2;  // its local date dd/mm/yy
  QString Label3;  // next phase's name
  QString Label4;  // its local date
  QString Label5;  // "Creciente" or "Menguante"
  QString Label6;  // the date asked for, dd/mm/yy
  QString Label8;  // illuminated fraction "45 %", empty when it cannot be computed
  int Picture1 = 0;  // picture of the Moon, 0 .. 29
  // Why Label8 is empty when a table of the illuminated fraction lacks the
  // date; the caller shows it, the rest of the result stands.
  std::optional<platform::ErrorDatos> error_iluminada;
};

// Name of a phase code: "LN" "LUNA NUEVA", "CC" "CUARTO CRECIENTE", "LL"
// "LUNA LLENA", "CM" "CUARTO MENGUANTE"; "" for another code.
QString NOMBRE_FASE(const QString& codigo);
// "Creciente" from new moon to first quarter and from first quarter to full
// moon, "Menguante" from full moon to last quarter and from last quarter to
// new moon; "" for any other pair of names.
QString CRECIENTE_MENGUANTE(const QString& anterior, const QString& siguiente);

// Local day number and hour of a phase in a zone. A local hour above 24
// goes to the next day, one below 0 to the day before; exactly 24 h stays
// on the earlier day (a phase at local midnight belongs to that date).
struct HoraLocal {
  long dia = 0;
  double hora = 0;
};
HoraLocal HORA_LOCAL_FASE(const FaseEntregada& f, double huso);

// The Moon's age in days at 0 h UT of the date (P, a JD_REDUCIDO ending in
// .5), counted from the new moon that opened the lunation of the previous
// phase (its local day number `dia_anterior` and name); 0 when the age is
// negative, above 29 days, or no such new moon is in the table.
double EDAD_LUNA(const std::vector<FaseEntregada>& fases, double P, long dia_anterior, const QString& anterior);

// The phases around the date whose key is P, in zone `huso` (hours, east
// positive): Label1 to Label6 and the picture. A date before the first or
// on or after the last phase of the table gets empty names and dates,
// picture 0.
ResultadoFase BUSCA_FASES(const std::vector<FaseEntregada>& fases, const QString& anio, const QString& mes,
                          const QString& dia, double huso, double P);

// The request of the phase dialog: its day, month list and year texts and
// its zone (already checked by verifica_huso_fases).
struct PedidoFase {
  QString dia;   // two digits
  QString mes;   // the month list's text: begins with the month's two digits
  QString anio;  // four digits
  HusoFases huso;
};

// "Calcular Fase": the phases around the date and the illuminated fraction.
// A month other than 01 .. 12 or a day outside its month raises
// platform::ErrorAlmanaque ("Error en el Ingreso de Datos"); a missing or
// empty phase table, platform::ErrorDatos. A date that one of the tables of
// the illuminated fraction lacks leaves Label8 empty and its error in
// error_iluminada (nothing is shown here).
ResultadoFase CALC_FASE_DIA(const PedidoFase& pedido);
