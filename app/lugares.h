#pragma once
// Filling an entry dialog: its reference lists (months, hours, minutes,
// seconds, world cities), the stored request put back into its controls, and
// a world city written into its place boxes. The place goes through the
// dialog's ReceptorLugar, the date and time into the controls the dialog
// hands over; every write runs the written control's own rule.
#include "display/receptor_lugar.h"

#include <QString>

class QComboBox;
class QLineEdit;

namespace app {

class Flecha;

// The list fillers: each appends to a list that its new dialog holds empty
// and leaves no entry chosen.
void LLENA_MESES(QComboBox* lista);
void LLENA_HORAS(QComboBox* lista);
void LLENA_MINUTOS(QComboBox* lista);
void LLENA_SEGUNDOS(QComboBox* lista);
void LLENA_CIUDADES_MUNDO(QComboBox* lista);

// The date and time controls of a dialog that restores the whole request
// (a null control is left out).
struct ControlesFecha {
  QLineEdit* dia = nullptr;
  Flecha* flecha_dia = nullptr;
  QComboBox* mes = nullptr;
  QComboBox* hora = nullptr;
  QComboBox* minuto = nullptr;
  QComboBox* segundo = nullptr;
};

// Puts the stored request back into the dialog: the day and its stepper, the
// month, the time, then into `lugar` for the latitude (general dialog only,
// FORM_ENTRADA 0), the longitude and the zone each box followed by its
// stepper and then the hemisphere pair. A stored value the stepper cannot
// take (zone minutes other than 00 or 30, latitude above 81) comes back held
// at the nearest value the stepper takes, and its box shows that value.
void REPONE_ENTRA(const ControlesFecha& fecha, lugares::ReceptorLugar& lugar, int form_entrada);

// Puts only the stored request's place back: the latitude (when asked for),
// the longitude and the zone, under the same rules as REPONE_ENTRA. The
// daylight dialog, which has no date or time, opens with it.
void REPONE_LUGAR(lugares::ReceptorLugar& lugar, bool con_latitud);

// Writes the world city `nombre` into the dialog whose list it was picked
// from: zone, latitude (when the dialog takes one now: not the
// sidereal-to-civil dialog, nor the general one for the kinds without
// latitude, 1, 6 and 9) and longitude, each with its hemisphere pair; "00"
// into the seconds boxes the city does not supply; and then every stepper of
// a written box is set to its box. A name no city has writes nothing.
void CARGA_CIUDAD_MUNDO(const QString& nombre, lugares::ReceptorLugar& dialogo);

// Sets a list's text: its entry when one has that text, else the typed text.
void fijar_texto(QComboBox* lista, const QString& texto);

}  // namespace app
