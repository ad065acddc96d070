#include "display/lugar_entrega.h"

#include "foundations/estado.h"
#include "foundations/pedidos.h"
#include "platform/texto.h"

#include <QVariant>
#include <QWidget>
#include <initializer_list>

namespace lugares {

namespace {

// The receiver's controls are reached through their Qt properties ("text",
// "checked", "value"), so that each write goes through the control's own
// setter and raises its change signals exactly as a user's change does.
QObject* control(QWidget* receptor, const char* nombre) {
  return receptor->findChild<QObject*>(QLatin1String(nombre));
}

void texto(QWidget* receptor, const char* caja, const QString& valor) {
  if (QObject* c = control(receptor, caja)) c->setProperty("text", valor);
}

void casilla(QWidget* receptor, const char* nombre, bool marcada) {
  if (QObject* c = control(receptor, nombre)) c->setProperty("checked", marcada);
}

// An arrow takes the whole number of its text box: the leading number of the
// box's text (0 when none), rounded.
void flecha(QWidget* receptor, const char* nombre, const char* caja) {
  QObject* f = control(receptor, nombre);
  QObject* c = control(receptor, caja);
  if (!f || !c) return;
  f->setProperty("value", int(platform::redondeo_par(platform::val(c->property("text").toString()))));
}

struct Caja {
  const char* nombre;
  QString valor;
};

// A part of the place: its boxes written in order, then its pair of
// hemisphere boxes, the first (north, east) cleared and the second (south,
// west) ticked.
void parte(QWidget* r, std::initializer_list<Caja> cajas, const char* norte_este, const char* sur_oeste) {
  for (const Caja& c : cajas) texto(r, c.nombre, c.valor);
  casilla(r, norte_este, false);
  casilla(r, sur_oeste, true);
}

const QString kCero = QStringLiteral("00");

void latitud(QWidget* r, const Coordenadas& l) {
  parte(r, {{"Text6", l.GRA_LAT}, {"Text7", l.MIN_LAT}, {"Text8", kCero}}, "Check1", "Check2");
}

void longitud(QWidget* r, const Coordenadas& l) {
  parte(r, {{"Text9", l.GRA_LON}, {"Text10", l.MIN_LON}, {"Text11", kCero}}, "Check3", "Check4");
}

void huso(QWidget* r, const QString& horas) { parte(r, {{"Text12", horas}, {"Text13", kCero}}, "Check5", "Check6"); }

void flechas_latitud(QWidget* r) {
  flecha(r, "VScroll5", "Text6");
  flecha(r, "VScroll6", "Text7");
  flecha(r, "VScroll7", "Text8");
}

void flechas_longitud_y_huso(QWidget* r) {
  flecha(r, "VScroll8", "Text9");
  flecha(r, "VScroll9", "Text10");
  flecha(r, "VScroll10", "Text11");
  flecha(r, "VScroll11", "Text12");
  flecha(r, "VScroll12", "Text13");
}

}  // namespace

void entregar_lugar(QWidget* receptor, int origen, const Coordenadas& lugar, const QString& horas_huso,
                    int tipo_calculo) {
  estado().LUGAR_DE_LISTA = 1;
  if (!receptor || (origen != 1 && origen != 2 && origen != 4)) return;
  // The locality, whole (south, west, zone west in whole hours), as the
  // place last picked: a dialog that shows no latitude still stores it.
  auto& elegido = estado().LUGAR_ELEGIDO;
  elegido.hay = true;
  elegido.g_lat = platform::dos_cifras(qint64(platform::val(lugar.GRA_LAT)));
  elegido.m_lat = platform::dos_cifras(qint64(platform::val(lugar.MIN_LAT)));
  elegido.signo_lat = QStringLiteral("-");
  elegido.longitud = -(platform::val(lugar.GRA_LON) + platform::val(lugar.MIN_LON) / 60);
  elegido.huso = -platform::val(horas_huso);
  // The general dialog keeps its "X" latitude for the kinds that use none;
  // the daylight dialog always takes the latitude; the sidereal-to-civil
  // dialog has none.
  const bool con_latitud = origen == 2 || (origen == 1 && !pedidos::sin_latitud(tipo_calculo));
  if (con_latitud) latitud(receptor, lugar);
  longitud(receptor, lugar);
  huso(receptor, horas_huso);
  if (con_latitud) flechas_latitud(receptor);
  flechas_longitud_y_huso(receptor);
}

}  // namespace lugares
