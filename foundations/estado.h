#pragma once
// What one window hands another, shared by the whole almanac: the request
// item the menus chose for the dialog they open, the screen and page widths
// measured for the dialogs and viewers, the last report's row count and
// whether it may be saved for the viewers and the save command, and the
// place and help choices passed between dialogs. One instance, reached
// through estado(). Nothing of one computation is kept here: the computing
// entries take the request, its codes, widths and report header as
// arguments (foundations/pedidos.h), and a day walk is the caller's own
// value (foundations/dias.h). Names are the almanac's own.
#include <QString>
#include <cstdint>

namespace platform {
class CambioArchivos;
}

struct Estado {
  // Kind of computation requested from the general dialog (0 none, 1 Sun hour
  // angle and declination, 2 Sun rise and set, 3 Sun altitude and azimuth,
  // 4 Moon rise/transit/set, 5 Moon altitude and azimuth, 6 planet hour angle
  // and declination, 7 planet altitude and azimuth, 8 planet rise and set,
  // 9 sidereal time): set by a menu item, read by the dialog it opens.
  int TIPO_CALCULO = 0;
  // Request sub-codes set by the menus for the dialog (the Julian calendar's
  // for its own dialog); the request routine copies them into the request.
  std::int16_t MODO_TABLA = 0;    // Sun table: 1 hour angle and declination, 3 altitude and azimuth
  std::int16_t COD_PLANETA = 0;   // 1 Mars, 2 Jupiter, 3 Saturn, 4 Venus
  std::int16_t MODO_PLANETA = 0;  // 1 hour angle and declination, 2 altitude and azimuth
  std::int16_t MODO_SP_LUNA = 0;  // 1 events of the day and transit, 0 given by the transit
  std::int16_t MODO_JULIANO = 0;  // 1 Julian day at 0 h UTC, 2 modified day number

  // Screen and page widths in pixels: the main window measures the screen,
  // each entry dialog the page at its load; the dialogs hand them to the
  // request, the viewers read the screen's.
  int ANCHO_PANTALLA = 0;
  std::int16_t ANCHO_PAGINA = 0;

  // Rows of the last report (the viewers and the save command read it).
  std::int16_t CANT_FILAS = 0;
  // 1 once a dispatcher accepted a request (the save command needs it).
  int HAY_SALIDA = 0;
  // The report files of a request under way that are put in place only when
  // the whole request is (CambioInforme, foundations/informe.h); none: each
  // report file takes its place as its writer closes it.
  platform::CambioArchivos* CAMBIO_INFORME = nullptr;

  // Entry dialog in use (0 general, 2 sidereal-to-civil).
  std::int16_t FORM_ENTRADA = 0;
  int LUGAR_DE_LISTA = 0;
  // The place last picked from a list (an Argentine locality or a world
  // city), whole: a dialog that shows no latitude still stores the place's
  // own (GRABA_ENTRA), so that the next dialog shows one real place.
  struct LugarElegido {
    bool hay = false;
    QString g_lat, m_lat, signo_lat;  // as ENTRA holds them: "34", "36", "-"
    double longitud = 0, huso = 0;    // degrees and hours, east positive
    // Keeps a place just picked, whole.
    void recordar(const QString& grados_lat, const QString& minutos_lat, const QString& signo, double lon,
                  double horas_huso) {
      hay = true;
      g_lat = grados_lat;
      m_lat = minutos_lat;
      signo_lat = signo;
      longitud = lon;
      huso = horas_huso;
    }
  } LUGAR_ELEGIDO;
  QString NOMBRE_LOCALIDAD;
  QString NOMBRE_PROVINCIA;
  int CIUDAD_MUNDO = 0;

  // Viewer open (0 none, 1 two-box, 2 one-box) and help topic.
  int VISOR_ACTIVO = 0;
  int TEMA_AYUDA = 0;
};

// The one shared instance.
Estado& estado();
