#pragma once
// The frame of every dialog and viewer of the almanac.
//
// A form is the dialog's own widget, laid out in twips with absolute positions
// (platform::colocar). It opens as a child window of the main window's
// document area, without title bar or window buttons, so that its own buttons
// (or, for the viewers, the next menu command) are its only way out; the user
// cannot resize it. Without a main window (the headless driver, some tests)
// the form is a window of its own.
//
// Positions and sizes of a form's window are in twips: left and top relative
// to the document area (to the screen for a form of its own), width and
// height those of the whole window.
//
// On every button of the program, Enter presses the focused button as Space
// does (instalar_enter_pulsa, once at start-up).
//
// AJUSTA_FORM and CENTRA_FORM are the two load steps that fit a dialog to the
// main window (80 % of its width and height, every control rescaled) and then
// centre it in the desktop work area.
#include <QFont>
#include <QRect>
#include <cstdint>
#include <functional>

class QWidget;

namespace marco {

// How a form's window behaves.
enum class Clase {
  Dialogo,  // fixed size, placed by its load step
  Visor,    // fills the document area (maximized)
  Aviso,    // fixed size, kept above the other child windows
};

// Installs, once for the whole application, the rule that Enter (either key)
// on a focused button presses it as Space does. Run at start-up, before the
// first window opens; a second call does nothing.
void instalar_enter_pulsa();

// Puts the form into its window, not yet shown, keeping the form's current
// size (its designed size). Closing the window deletes it and the form. A
// form put into a window already keeps that one.
void alojar(QWidget* form, Clase clase = Clase::Dialogo);
// Shows the form's window without blocking, putting it into one first when
// needed, and makes it the active window.
void mostrar(QWidget* form);
// Closes (unloads) the form's window; nothing happens for nullptr.
void cerrar(QWidget* form);

// Opens a new form the way every dialog opens: puts it into its window, runs
// its load step `cargar` (which sizes and places the window, and fills it),
// shows it and gives the focus to `foco`.
void abrir(QWidget* form, Clase clase, const std::function<void()>& cargar, QWidget* foco);

// The window that holds the form: its child window in the document area, or
// the form itself.
QWidget* ventana(QWidget* form);

// Enables or disables the form's whole window (a disabled window takes no
// input and cannot be brought to the front by a click).
void habilitar(QWidget* form, bool activo);
bool habilitado(const QWidget* form);

// The form's window rectangle in twips.
struct Rect {
  double izquierda = 0;
  double arriba = 0;
  double ancho = 0;
  double alto = 0;
};
Rect rect(const QWidget* form);
// Moves the window in one step (its size is kept).
void mover(QWidget* form, double izquierda, double arriba);
// Sets the window's fixed size.
void dimensionar(QWidget* form, double ancho, double alto);

// The main window's left, top, width and height in twips: its outer frame,
// the position taken on its own screen. Without a main window, the work area
// of the primary screen stands for it.
Rect ventana_principal();

// The screen's size in pixels as the load steps pass it to AJUSTA_FORM: the
// screen's width (height) in twips, rounded, divided as whole numbers by the
// twips per pixel, rounded.
struct Pantalla {
  std::int16_t ancho = 0;
  std::int16_t alto = 0;
};
Pantalla pantalla_en_pixeles();
// The screen's width and height in twips (0 when there is no screen).
double ancho_pantalla_twips();
double alto_pantalla_twips();

// Every control of the form grows, where its text needs it, so that it shows
// its whole text in its own font rather than clip it: a label, a frame's
// title, a button's caption (on more lines for a button that wraps, see
// BotonAjustado), a box's text and the widest text it takes (the property
// "texto_mayor"), a list's widest entry in its field and, in its drop-down,
// every entry. A control grows to the side its text leaves free (both sides
// for centred text), never out of its container. First, controls that reach
// past the form are fitted into it (encajar_controles). Run as every form
// but a viewer is shown.
void dar_lugar_al_texto(QWidget* form);

// The widest text a box takes, for dar_lugar_al_texto.
void texto_mayor(QWidget* caja, const QString& texto);

// A control's font rescaled with its dialog by k. Made smaller, a `legible`
// one keeps at least the 8.25 points of the dialogs' plain text (a smaller
// designed size stays as designed), so that no text is too small to read.
QFont fuente_escalada(QFont f, double k, bool legible = true);

}  // namespace marco

// Sizes the dialog to 80 % of the main window's width and height, then
// rescales the position and size of every control by the dialog's change of
// size, and its font by the dialog's change from its designed size
// (its size when first fitted), as marco::fuente_escalada, so that fitting
// a dialog again does not make its letters smaller twice. ancho_px and alto_px:
// the screen's size in pixels as the caller computed it
// (marco::pantalla_en_pixeles(), or a size of its own); a
// size other than the screen's scales the dialog by the screen's size over
// it. Controls inside containers keep their places relative to the container.
// A control that cannot take a value keeps it; nothing is reported.
void AJUSTA_FORM(QWidget* form, std::int16_t ancho_px, std::int16_t alto_px);

// Centres the dialog's window in the desktop work area, unless it is
// minimized or maximized; its size does not change. A dialog larger than the
// work area gets a negative offset. Without a screen nothing happens.
void CENTRA_FORM(QWidget* form);

namespace marco {

// Fits the dialog and its controls to a window size in twips, as AJUSTA_FORM
// fits them to 80 % of the main window: AJUSTA_FORM with the screen size that
// yields that size, then that size exactly.
void ajustar_a(QWidget* form, double ancho, double alto);

// A form sized after its load step (over the form that opened it) keeps every
// control inside it: when its controls, at their places, reach past its
// size, every control is rescaled to fit it as AJUSTA_FORM rescales them,
// across and down apart, never made larger. Run as every form but a viewer
// is shown (dar_lugar_al_texto), and by a form that changes its own size
// afterwards.
void encajar_controles(QWidget* form);

// A dialog's load step: AJUSTA_FORM with the screen's size in pixels (or the
// size given), then CENTRA_FORM.
void ajustar_y_centrar(QWidget* form, Pantalla pantalla = pantalla_en_pixeles());

}  // namespace marco
