#include "sun/eventos_sol.h"

#include "foundations/angulos.h"
#include "foundations/fechas.h"
#include "foundations/revision_tablas.h"
#include "foundations/tablas_diarias.h"
#include "platform/errores.h"
#include "platform/texto.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
using platform::dos_cifras;

const char* const CAMPOS[6] = {"ANGULO", "DECLINACIO", "cte_angulo", "cte_declin", "eq_tiempo", "cte_eq_tie"};

[[noreturn]] void falta_dia(const QString& que) {
  throw platform::ErrorDatos(QStringLiteral("La tabla del Sol SI_SO.DBF no tiene los datos %1.").arg(que));
}

// One row of the table of events.
struct Parametros {
  SucesoSol suceso;
  double zenit;          // zenith distance of the event, degrees
  double t0;             // fraction of the day of the first estimate, in local mean time
  LadoSol lado;          // the side of the transit it falls on
  const char* sin_paso;  // marker when the Sun never gets that low
  const char* sin_alcanzar;  // marker when it never gets that high
  // Of the side: -1 morning, +1 evening (the half arc before or after the
  // transit), and the lower culmination that decides it (0 the one before
  // the transit, 1 the one after).
  double s = lado == LadoSol::Manana ? -1 : 1;
  int culminacion = lado == LadoSol::Manana ? 0 : 1;
};

// Zenith distances: 90 deg 50' for sunrise and sunset (the mean refraction at
// the horizon, 34', and the Sun's mean semidiameter, 16'); 96, 102 and 108
// deg for the civil, nautical and astronomical twilights (the Sun 6, 12 and
// 18 deg below the horizon). The first pass starts at 0.27083 of the day,
// 6 h 30 min written to five decimals (6.5 / 24 = 0.2708333...), kept as the
// tables were always made; the others at 18 h, 4 h 30 min and 19 h 30 min.
constexpr Parametros PARAMETROS[] = {
    {SucesoSol::Salida, 90.83333333, 0.27083, LadoSol::Manana, " S/H ", " B/H "},
    {SucesoSol::Puesta, 90.83333333, 0.75, LadoSol::Tarde, " S/H ", " B/H "},
    {SucesoSol::ComienzoCivil, 96, 0.1875, LadoSol::Manana, "c", "-----"},
    {SucesoSol::FinCivil, 96, 0.8125, LadoSol::Tarde, "c", "-----"},
    {SucesoSol::ComienzoNautico, 102, 0.1875, LadoSol::Manana, "c", "-----"},
    {SucesoSol::FinNautico, 102, 0.8125, LadoSol::Tarde, "c", "-----"},
    {SucesoSol::ComienzoAstronomico, 108, 0.1875, LadoSol::Manana, "c", "-----"},
    {SucesoSol::FinAstronomico, 108, 0.8125, LadoSol::Tarde, "c", "-----"},
};

// The table is looked up by the event's value: its rows keep the order of
// SucesoSol.
constexpr bool en_orden() {
  for (size_t i = 0; i < std::size(PARAMETROS); ++i)
    if (PARAMETROS[i].suceso != SucesoSol(i)) return false;
  return true;
}
static_assert(en_orden(), "PARAMETROS must list the events in the order of SucesoSol");

const Parametros& parametros(SucesoSol suceso) { return PARAMETROS[size_t(suceso)]; }

// cos z of each row of PARAMETROS, computed once.
const std::array<double, std::size(PARAMETROS)> COS_ZENIT = [] {
  std::array<double, std::size(PARAMETROS)> c{};
  for (size_t i = 0; i < c.size(); ++i) c[i] = std::cos(PARAMETROS[i].zenit * RAD);
  return c;
}();

// Whole minutes of a non-negative number of hours or degrees, cut, not
// rounded. The cut is made on the total of minutes, with a margin far below
// a second, so that 23,7 h gives 23 h 42 min although its binary value lies
// a hair below.
long long minutos_cortados(double x) { return (long long)std::floor(x * 60.0 + 1e-9); }

// A zone time brought into 0-24 h, with the day it falls on.
EventoSol en_su_dia(double t) {
  const HoraDelDia d = en_el_dia(t);
  EventoSol e;
  e.hora = d.hora;
  e.dia = d.dia;
  return e;
}
}  // namespace

LadoSol lado_de(SucesoSol suceso) { return parametros(suceso).lado; }

TablaSolDiaria TablaSolDiaria::cargar() { return TablaSolDiaria(platform::TablaDbf::cargar(QStringLiteral("SI_SO.DBF"))); }

TablaSolDiaria::TablaSolDiaria(const platform::TablaDbf& tabla) {
  const int col_dia = tabla.columna(QStringLiteral("DIA"));
  if (col_dia < 0) throw platform::ErrorDatos(QStringLiteral("La tabla SI_SO.DBF no tiene el campo DIA."));
  int col[6] = {};
  for (int i = 0; i < 6; ++i) {
    col[i] = tabla.columna(QLatin1String(CAMPOS[i]));
    if (col[i] < 0)
      throw platform::ErrorDatos(QStringLiteral("La tabla SI_SO.DBF no tiene el campo %1.").arg(QLatin1String(CAMPOS[i])));
  }
  if (tabla.filas() == 0) throw platform::ErrorDatos(QStringLiteral("Base vacía"));
  std::vector<revision_tablas::Campo> campos = revision_tablas::campos_sol(col[0], col[1], col[2], col[3]);
  for (const revision_tablas::Campo& c : revision_tablas::campos_ecuacion(col[4], col[5])) campos.push_back(c);
  revision_tablas::revisar(tabla.nombre(), revision_tablas::Claves::AAAAMMDD, tabla.filas(), col_dia,
                          [&](int f, int c) { return tabla.numero(f, c); }, campos);
  filas_.reserve(size_t(tabla.filas()));
  for (int f = 0; f < tabla.filas(); ++f) {
    Fila r;
    r.DIA = tabla.numero(f, col_dia);
    r.valores.ANGULO = tabla.numero(f, col[0]);
    r.valores.DECLINACIO = tabla.numero(f, col[1]);
    r.valores.cte_angulo = tabla.numero(f, col[2]);
    r.valores.cte_declin = tabla.numero(f, col[3]);
    r.valores.eq_tiempo = tabla.numero(f, col[4]);
    r.valores.cte_eq_tie = tabla.numero(f, col[5]);
    filas_.push_back(r);
  }
}

int TablaSolDiaria::fila(double clave) const {
  const int f = posicion_de_clave(filas_, clave, &Fila::DIA);
  if (f < 0) falta_dia(QStringLiteral("del día %1").arg(FECHA_DMA(clave)));
  return f;
}

TransitoSol transito_sol(const DiaSol& dia, const LugarSol& lugar) {
  const double g = (360.0 - dia.ANGULO) * 24.0 / dia.cte_angulo;
  TransitoSol r;
  r.ut = g - lugar.longitud / 15.0;
  r.evento = en_su_dia(r.ut + lugar.huso);
  return r;
}

SolDelDia::SolDelDia(const TablaSolDiaria& tabla, int fila, const LugarSol& lugar) : lugar_(lugar) {
  primera_ = fila > 0 ? 0 : 1;
  ultima_ = fila + 1 < tabla.filas() ? 2 : 1;
  for (int i = primera_; i <= ultima_; ++i) filas_[i] = &tabla.dia(fila - 1 + i);
  culminaciones();
}

SolDelDia::SolDelDia(const DiaSol& dia, const LugarSol& lugar) : lugar_(lugar), propia_(dia), primera_(1), ultima_(1) {
  filas_[1] = &propia_;
  culminaciones();
}

void SolDelDia::culminaciones() {
  sen_fi_ = std::sin(lugar_.latitud * RAD);
  cos_fi_ = std::cos(lugar_.latitud * RAD);
  transito_ = transito_sol(*filas_[1], lugar_);
  const double fi = lugar_.latitud;
  altura_superior_ = 90 - std::abs(fi - declinacion(transito_.ut));
  altura_inferior_[0] = std::abs(fi + declinacion(transito_.ut - 12)) - 90;
  altura_inferior_[1] = std::abs(fi + declinacion(transito_.ut + 12)) - 90;
}


double SolDelDia::declinacion(double ut) const {
  double t = 0;
  const DiaSol& d = fila_en(ut, t);
  return con_cambio(d.DECLINACIO, d.cte_declin, t);
}

EventoSol SolDelDia::evento(SucesoSol suceso) const {
  const Parametros& p = parametros(suceso);
  // Whether the Sun crosses the event's altitude on the event's side of the
  // transit. Below it at the transit, neither side does. Otherwise a morning
  // event happens when the Sun is below the altitude at the lower
  // culmination before the transit, an evening event when it is at the one
  // after: on the first or last day of a Sun that never sets, or of a
  // twilight that lasts all night, one side crosses and the other does not.
  const double altura = 90.0 - p.zenit;
  if (altura_superior_ <= altura) return {QLatin1String(p.sin_alcanzar), 0, 0};
  if (altura_inferior_[p.culminacion] >= altura) return {QLatin1String(p.sin_paso), 0, 0};

  // It does. A pass reads the declination at its own estimate's instant: on
  // a day that just grazes the altitude it may find the Sun beyond it all
  // through its side; the time is then that of the culmination, where the
  // Sun comes nearest the altitude.
  const double cos_z = COS_ZENIT[size_t(suceso)];
  const double a_ut = -lugar_.longitud / 15.0;  // local mean time to UT
  double l = p.t0 * 24;
  for (int paso = 0; paso < 2; ++paso) {
    double t = 0;
    const DiaSol& d = fila_en(l + a_ut, t);
    const double de = con_cambio(d.DECLINACIO, d.cte_declin, t) * RAD;
    const double cos_h = std::clamp(coseno_semiarco(cos_z, sen_fi_, cos_fi_, de), -1.0, 1.0);
    const double semiarco = std::acos(cos_h) / RAD / 15.0;
    l = 12.0 - con_cambio(d.eq_tiempo, d.cte_eq_tie, t) / 60.0 + p.s * semiarco;
  }
  return en_su_dia(l + (lugar_.huso + a_ut));
}

QString texto_altura_transito(double declinacion, double latitud) {
  const double x = declinacion - latitud;
  double a = 90.0 - x;
  if (a > 90.0) a = 180.0 - a;
  const QString lado = x < 0 ? QStringLiteral("S") : QStringLiteral("N");
  QString signo = QStringLiteral(" ");
  if (a < 0) {
    signo = QStringLiteral("-");
    a = -a;
  }
  const long long minutos = minutos_cortados(a);
  return signo + dos_cifras(minutos / 60) + QLatin1Char(' ') + dos_cifras(minutos % 60) + QLatin1Char(' ') + lado;
}

QString celda_evento(const EventoSol& e, int ancho) {
  if (!e.ocurre()) return e.marcador;
  // Written digit by digit: the hour is 0 to 24 (24 only where the cut
  // meets a time a hair below it), so one or two digits.
  const long long minutos = minutos_cortados(e.hora);
  const int h = int(minutos / 60), m = int(minutos % 60);
  const int cifras = h >= 10 ? 2 : 1;
  QChar c[8];
  int n = 0;
  while (n < ancho - cifras) c[n++] = QLatin1Char(' ');
  if (h >= 10) c[n++] = QLatin1Char(char('0' + h / 10));
  c[n++] = QLatin1Char(char('0' + h % 10));
  c[n++] = QLatin1Char(char('0' + m / 10));
  c[n++] = QLatin1Char(char('0' + m % 10));
  return QString(c, n);
}
