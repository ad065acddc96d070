#pragma once
// Filling an entry dialog: its reference lists (months, hours, minutes,
// seconds, world cities), the stored request put back into its boxes, and a
// world city written into its place boxes. Dialogs are addressed by their
// controls' names (Text6, VScroll5, Check1, ...), which every entry dialog
// shares, and every write runs the written control's own rule.
#include <QString>

class QComboBox;
class QWidget;

namespace app {

// The list fillers: each appends to a list that its new dialog holds empty
// and leaves no entry chosen.
void LLENA_MESES(QComboBox* lista);
void LLENA_HORAS(QComboBox* lista);
void LLENA_MINUTOS(QComboBox* lista);
void LLENA_SEGUNDOS(QComboBox* lista);
void LLENA_CIUDADES_MUNDO(QComboBox* lista);

// Puts the stored request back into the dialog: the day and its stepper, the
// month, the time, then for the latitude (general dialog only, FORM_ENTRADA
// 0), the longitude and the zone each box followed by its stepper and then
// the hemisphere pair. A stored value the stepper cannot take (zone minutes
// other than 00 or 30, latitude above 81) comes back held at the nearest
// value the stepper takes, and its box shows that value.
void REPONE_ENTRA(QWidget* dialogo, int form_entrada);

// Puts only the stored request's place back: the latitude (when asked for),
// the longitude and the zone, under the same rules as REPONE_ENTRA. The
// daylight dialog, which has no date or time, opens with it.
void REPONE_LUGAR(QWidget* dialogo, bool con_latitud);

// The entry dialog that ORIGEN_LUGAR names (1 general, 2 daylight, 4
// sidereal-to-civil) when it is open; nullptr otherwise.
QWidget* dialogo_de_origen(int origen);

// Writes the world city `nombre` into the dialog that ORIGEN_LUGAR names:
// zone, latitude (not in the sidereal-to-civil dialog, nor in the general one
// for the kinds without latitude, 1, 6 and 9) and longitude, each with its
// hemisphere pair; "00" into the seconds boxes the city does not supply; and
// then every stepper of a written box is set to its box. A name no city has
// writes nothing.
void CARGA_CIUDAD_MUNDO(const QString& nombre);

// Sets a list's text: its entry when one has that text, else the typed text.
void fijar_texto(QComboBox* lista, const QString& texto);

}  // namespace app
