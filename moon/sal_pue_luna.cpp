#include "moon/sal_pue_luna.h"

#include "foundations/fechas.h"
#include "foundations/pedidos.h"
#include "foundations/tablas_diarias.h"
#include "moon/alt_azi_luna.h"
#include "moon/informe_luna.h"
#include "platform/texto.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The Earth's equatorial radius, km (GRS 80 / WGS 84): sin HP = R / distance.
constexpr double RADIO_TIERRA_KM = 6378.137;
// k, the Moon's radius over the Earth's equatorial radius: sin SD = k sin HP.
// The almanac's own value; the IAU's 0.2725076 gives a semidiameter 0.05"
// larger, far below a minute of time.
constexpr double RAZON_RADIOS = 0.272493;
// 90 deg 34': the horizon lowered by 34', the mean refraction at the horizon
// that the almanacs adopt for risings and settings. The Moon's semidiameter
// is added and its parallax taken off per instant.
constexpr double ZENIT_BASE = 90 + 34.0 / 60;
constexpr double CONVERGENCIA_HORAS = 0.008;
constexpr int PASADAS_MAXIMAS = 5;
// Halvings of the span of hour angles where the crossing lies: 180 deg / 2^16
// is well below the 0.008 h that ends the search.
constexpr int MITADES_MAXIMAS = 16;
constexpr double SIN_TRANSITO = 99;

const QString kBajoHorizonte = QStringLiteral(" B/H ");
const QString kSobreHorizonte = QStringLiteral(" S/H ");

double rad(double g) { return a_radianes_luna(g); }
double grados(double r) { return a_grados_luna(r); }

// Hour angle of a horizon cosine, degrees: 180 below -1, 0 above 1.
double angulo_de(double c) {
  if (c < -1) return 180;
  if (c > 1) return 0;
  return grados(std::acos(c));
}

QString fecha_de_clave(double clave) { return JULIANO_A_FECHA(clave + 2450000.5); }

// The change of the transit time from one day to the next, hours, chosen by
// the longitude as the local transit uses it: the day before's (dA) east of
// Greenwich, where the place's passage comes before Greenwich's, else the
// day after's (dB).
double cambio_del_meridiano(const DatosTransito& d, const LugarLuna& lugar) {
  return lugar.longitud > 0 ? d.dA : d.dB;
}

// The change of the transit time (hours a day) about an instant `u` hours
// from the passage over Greenwich: dA is its mean over the lunar day before
// the passage, so it holds at that day's middle, dB likewise after it, and
// it goes linearly in between (the middle of any stretch from the passage
// to a rise or set lies within about 12 h of it).
double cambio_en(const DatosTransito& d, double u) {
  const double antes = -(24 + d.dA) / 2, despues = (24 + d.dB) / 2;
  return d.dA + (d.dB - d.dA) * (u - antes) / (despues - antes);
}

// Hours from the passage over Greenwich to the instant at which the Moon's
// hour angle at the place is `angulo` degrees (negative before its local
// transit): the Greenwich hour angle travelled since the passage, at the
// mean rate of that stretch of time, 360 degrees in 24 h plus the change of
// the transit at the stretch's middle (found from the stretch's length,
// which itself depends on it: two rounds). One day's change for the whole
// stretch put a rise far from the transit at 64 deg N 2 min out.
double horas_desde_paso(const DatosTransito& d, double angulo, double longitud) {
  const double horas = (angulo - longitud) / 15;
  double u = horas;
  for (int i = 0; i < 2; ++i) u = horas * (24 + cambio_en(d, u / 2)) / 24;
  return u;
}

// One event: the rise goes back from the transit by the hour angle at the
// horizon, the set forward. E is counted in zone hours from 0 h of day k
// throughout, so that every estimate, the transit and the day of each table
// reading refer to the same day; the day of the event follows from E at the
// end. The hour angle is turned into time from the passage over Greenwich
// that the local transit was worked out from.
//
// An estimate at which the horizon cosine lies beyond 1 or -1 (the Moon
// never rises or never sets at that declination) marks the day only when
// the Moon's altitude at the culmination that bounds this side of the
// transit agrees: below the horizon at the transit, " B/H "; above it at
// the lower culmination half a lunar day away, " S/H ". Otherwise the Moon
// crosses the horizon between the two, at an hour angle between 0 and 180
// degrees, and the estimates keep to the span where it does: an estimate at
// which the Moon stands on one side of the horizon narrows it, and one that
// would leave it (the hour angle at the horizon changing faster than the
// Moon's own, far south or north where the declination moves much within a
// few hours) gives way to the span's middle.
EventoLuna evento(bool salida, const TablaLuna& tabla, double k, const DatosTransito& d, const TransitoLocal& t,
                  const LugarLuna& lugar) {
  const double signo = salida ? -1 : 1;
  const double paso_greenwich = t.hora + lugar.longitud * (24 + cambio_del_meridiano(d, lugar)) / 360;
  const auto hora_con = [&](double angulo) {
    return paso_greenwich + horas_desde_paso(d, signo * angulo, lugar.longitud);
  };
  const auto coseno_en = [&](double e) {
    const DiaDelInstante ut = dia_del_instante(e - lugar.huso);
    return INTERPOLA_LUNA(tabla, k + ut.dias, ut.hora, lugar.latitud);
  };
  double arriba = 0, abajo = 180;  // hour angles with the Moon above and below the horizon
  bool culminacion_vista = false, baja_vista = false;
  double angulo = angulo_de(coseno_horizonte(t.distancia, t.declinacion, lugar.latitud));
  double e = hora_con(angulo);
  for (int pasadas = 0, mitades = 0;;) {
    const double c = coseno_en(e);
    if (c > 1 && !culminacion_vista) {
      if (coseno_en(hora_con(0)) > 1) return {kBajoHorizonte, 0, k};
      culminacion_vista = true;
    }
    if (c < -1 && !baja_vista) {
      if (coseno_en(hora_con(180)) < -1) return {kSobreHorizonte, 0, k};
      baja_vista = true;
    }
    // Above the horizon at this hour angle when it is within the one at
    // which the Moon would stand on the horizon.
    const double previo = angulo, en_horizonte = angulo_de(c);
    (previo < en_horizonte ? arriba : abajo) = previo;
    const double anterior = e;
    angulo = en_horizonte;
    if (angulo == previo || (angulo > arriba && angulo < abajo)) {
      ++pasadas;
    } else {
      angulo = (arriba + abajo) / 2;
      ++mitades;
    }
    e = hora_con(angulo);
    if (std::fabs(e - anterior) <= CONVERGENCIA_HORAS || pasadas > PASADAS_MAXIMAS || mitades > MITADES_MAXIMAS)
      break;
  }
  const DiaDelInstante dia = dia_del_instante(e);
  return {QString(), dia.hora, k + dia.dias};
}

}  // namespace

DatosTransito prepara_transitos(const TransitosLuna& t) {
  double previo = t.previo, dia = t.dia, siguiente = t.siguiente;
  DatosTransito r;
  if (previo != SIN_TRANSITO && dia != SIN_TRANSITO && siguiente != SIN_TRANSITO) {
    r.dA = dia - previo;
    r.dB = siguiente - dia;
  } else if (previo == SIN_TRANSITO) {
    previo = t.ante;
    r.dA = dia + 24 - previo;
    r.dB = siguiente - dia;
  } else if (dia == SIN_TRANSITO) {
    // The next day's early passage stands for the day's, counted from 0 h
    // of the day.
    dia = siguiente;
    siguiente = t.posterior;
    r.dA = dia + 24 - previo;
    r.dB = siguiente - dia;
    dia += 24;
  } else {
    siguiente = t.posterior;
    r.dA = dia - previo;
    r.dB = siguiente + 24 - dia;
  }
  r.transito = dia;
  r.fA = (r.dA + 24) / 24;
  r.fB = (r.dB + 24) / 24;
  return r;
}

TransitoLocal TRANSITO_LOCAL(const TablaLuna& tabla, double clave, const DatosTransito& d, const LugarLuna& lugar) {
  const double cambio = cambio_del_meridiano(d, lugar);
  TransitoLocal r;
  r.hora = d.transito - cambio * lugar.longitud / 360 - lugar.longitud / 15 + lugar.huso;
  const FilaLuna mediodia = tabla.fila(clave + 0.5);
  r.distancia = mediodia.DISTANCIA;
  r.declinacion = mediodia.DECLINACION;
  return r;
}

double coseno_horizonte(double distancia, double declinacion, double latitud) {
  const double s = RADIO_TIERRA_KM / distancia;
  const double hp = grados(std::asin(std::fmin(s, 1.0)));
  const double sd = grados(std::asin(std::fmin(RAZON_RADIOS * s, 1.0)));
  const double z = rad(ZENIT_BASE + sd - hp);
  return coseno_semiarco(std::cos(z), rad(latitud), rad(declinacion));
}

double INTERPOLA_LUNA(const TablaLuna& tabla, double clave, double ut, double latitud) {
  const TramoLuna b = tabla.tramo_exacto(clave, ut);
  const double w = b.fraccion;
  const double distancia = entre_filas(b.primera.DISTANCIA, b.segunda.DISTANCIA, w);
  const double declinacion = entre_filas(b.primera.DECLINACION, b.segunda.DECLINACION, w);
  return coseno_horizonte(distancia, declinacion, latitud);
}

EventoLuna SALIDA_LUNA(const TablaLuna& tabla, double clave, const DatosTransito& d, const TransitoLocal& t,
                       const LugarLuna& lugar) {
  return evento(true, tabla, clave, d, t, lugar);
}

EventoLuna PUESTA_LUNA(const TablaLuna& tabla, double clave, const DatosTransito& d, const TransitoLocal& t,
                       const LugarLuna& lugar) {
  return evento(false, tabla, clave, d, t, lugar);
}

TextoEvento FORMATEA_EVENTO(const EventoLuna& e) {
  TextoEvento r;
  double clave = e.clave;
  if (!e.marca.isEmpty()) {
    r.hora = e.marca;
  } else {
    int arrastre = 0;
    r.hora = HORA_A_HHMM(e.hora, &arrastre);
    clave += arrastre;
  }
  r.juliano = clave + 2450000.5;
  r.fecha = fecha_de_clave(clave);
  return r;
}

namespace {

// The zone hours of a time text hh:mm (0 for a marker), read from its
// digits.
double horas_de_texto(const QString& t) {
  return std::max(platform::numero_de_cifras(t, 0, 2), 0) + std::max(platform::numero_de_cifras(t, 3, 2), 0) / 60.0;
}

// The Moon's azimuth at the printed time of an event, on the date of its
// Julian day number.
QString azimut_en(const TablaLuna& tabla, const LugarLuna& lugar, const TextoEvento& evento) {
  const PosicionLuna p = CALCULO_ALT_AZI_LUNA(tabla, horas_de_texto(evento.hora), lugar.longitud, lugar.latitud,
                                              lugar.huso, evento.juliano - 2450000.5);
  return texto_angulo_luna(p.azimut, false);
}

}  // namespace

FilasSalidaPuesta CICLO_DIAS_LUNA(const TablaLuna& luna, const TablaTransitos& transitos, const LugarLuna& lugar,
                                  double primer_dia, long dias) {
  FilasSalidaPuesta r;
  const long total = dias + 2;
  r.filas.reserve(size_t(total));
  r.transitos.reserve(size_t(total));
  // The passage over Greenwich of day g comes to the place's meridian on
  // the zone's date g + n, or on a date next to it: each row takes the first
  // local transit at or after 0 h of its own date, its date's own transit
  // where it has one, else the next. A Greenwich day without a passage (99)
  // stands for the next day's early one, the same local transit.
  const int n = dias_del_huso(lugar.longitud, lugar.huso);
  struct Paso {
    double g = 0;
    DatosTransito d;
    TransitoLocal local;  // hours from 0 h of day g
  };
  Paso recientes[4];
  int cuantos = 0;
  const auto transito_del_dia = [&](double g) -> const Paso& {
    for (int j = 0; j < std::min(cuantos, 4); ++j)
      if (recientes[j].g == g) return recientes[j];
    Paso& p = recientes[cuantos++ % 4];
    p.g = g;
    p.d = prepara_transitos(transitos.LEE_TRANSITOS(g));
    p.local = TRANSITO_LOCAL(luna, g, p.d, lugar);
    return p;
  };
  for (long i = 0; i < total; ++i) {
    const double k = primer_dia - 1 + double(i);
    // The local transit of Greenwich day g in hours from 0 h of the date k;
    // whether it comes before that date as the report prints it (a transit
    // 20 s before midnight is printed 00:00 of the next date).
    const auto desde_k = [k](const Paso& p) { return p.local.hora + 24 * (p.g - k); };
    const auto antes_de_k = [&](const Paso& p) { return std::nearbyint(desde_k(p) * 60) < 0; };
    Paso paso = transito_del_dia(k - n);
    while (antes_de_k(paso)) paso = transito_del_dia(paso.g + 1);
    for (double g = paso.g - 1;; --g) {
      const Paso& antes = transito_del_dia(g);
      if (antes_de_k(antes)) break;
      if (desde_k(antes) < desde_k(paso) - 12) paso = antes;
    }
    const DatosTransito& d = paso.d;
    TransitoLocal local = paso.local;
    local.hora = desde_k(paso);
    const TextoEvento salida = FORMATEA_EVENTO(SALIDA_LUNA(luna, k, d, local, lugar));
    const TextoEvento puesta = FORMATEA_EVENTO(PUESTA_LUNA(luna, k, d, local, lugar));
    FilaLu f;
    f.NUMERO = i + 1;
    f.FECHA = fecha_de_clave(k);
    f.PRI_FECHA = salida.fecha;
    f.PRI_JULIANO = platform::numero_general(salida.juliano);
    f.PRI = salida.hora;
    f.SEG_FECHA = puesta.fecha;
    f.SEG_JULIANO = platform::numero_general(puesta.juliano);
    f.SEG = puesta.hora;

    // The transit, on the day it happens.
    const DiaDelInstante en_dia = dia_del_instante(local.hora);
    const double hora = en_dia.hora, dia = k + en_dia.dias;
    const PosicionLuna p = CALCULO_ALT_AZI_LUNA(luna, hora, lugar.longitud, lugar.latitud, lugar.huso, dia);
    int arrastre = 0;
    const QString hora_texto = HORA_A_HHMM(hora, &arrastre);
    const QString altura = texto_angulo_luna(p.altura, true);
    const bool bajo = altura.at(0) == QLatin1Char('-') || altura.at(1) == QLatin1Char('-');
    f.TER = bajo ? QStringLiteral(" -- --") : altura;
    f.QUI = bajo ? QStringLiteral("-- --") : hora_texto;
    f.CUA = texto_angulo_luna(p.azimut, false);
    r.transitos.push_back({fecha_de_clave(dia + arrastre), f.QUI, f.TER, f.CUA});

    f.SAL_AZI = azimut_en(luna, lugar, salida);
    f.PUE_AZI = azimut_en(luna, lugar, puesta);
    r.filas.push_back(f);
  }
  return r;
}

std::vector<FilaTransicion> ARMA_TRANSICION(const std::vector<FilaLu>& filas) {
  std::vector<FilaTransicion> r;
  r.reserve(filas.size());
  // The day key of a date text dd/mm/yy of this century, read straight from
  // its digits where it has them all.
  const auto dia_juliano = [](const QString& fecha) {
    const int d = platform::numero_de_cifras(fecha, 0, 2), m = platform::numero_de_cifras(fecha, 3, 2),
              a = platform::numero_de_cifras(fecha, 6, 2);
    if (fecha.size() == 8 && d >= 0 && m >= 0 && a >= 0) return GREG_A_JULIANO(d, m, 2000 + a, 0);
    return GREG_A_JULIANO(fecha.left(6) + QStringLiteral("20") + fecha.mid(6, 2), 0);
  };
  const auto celda_azimut = [](const QString& hora, const QString& azimut) {
    if (hora == kSobreHorizonte) return QStringLiteral("*** **");
    if (hora == kBajoHorizonte) return QStringLiteral("--- --");
    return azimut;
  };
  for (const FilaLu& f : filas) {
    QString salida = f.PRI, puesta = f.SEG;
    if (salida == kBajoHorizonte) puesta = kBajoHorizonte;
    if (puesta == kBajoHorizonte) salida = kBajoHorizonte;
    const bool sin_transito = salida == kBajoHorizonte && puesta == kBajoHorizonte;
    FilaTransicion t;
    t.NUMERO = f.NUMERO;
    t.FEC_SOL = f.FECHA;
    t.SOL_JUL = dia_juliano(f.FECHA);
    t.FEC_SAL = f.PRI_FECHA;
    t.SAL_JUL = dia_juliano(f.PRI_FECHA);
    t.HOR_SAL = salida;
    t.AZI_SAL = celda_azimut(salida, f.SAL_AZI);
    t.HOR_TRA = sin_transito ? QStringLiteral("-- -- ") : f.QUI;
    t.ALT_TRA = sin_transito ? QStringLiteral("-- --") : f.TER;
    t.FEC_PUE = f.SEG_FECHA;
    t.PUE_JUL = dia_juliano(f.SEG_FECHA);
    t.HOR_PUE = puesta;
    t.AZI_PUE = celda_azimut(puesta, f.PUE_AZI);
    r.push_back(t);
  }
  return r;
}

namespace {

// The rows of each date, in the order written: of two or more, the second
// (the later of an event computed for two neighbouring days) stands, unless
// it holds only a marker where the first holds the event's time: a marker
// stands only for a day that has no such event.
template <typename Fila, typename Campo>
class PorFecha {
 public:
  PorFecha(const std::vector<Fila>& filas, Campo campo, QString Fila::*hora = nullptr) : hora_(hora) {
    for (const Fila& f : filas) {
      auto& [primera, segunda] = indice_[f.*campo];
      if (!primera)
        primera = &f;
      else if (!segunda)
        segunda = &f;
    }
  }
  // The row that stands for a date, or none.
  const Fila* operator()(const QString& fecha) const {
    const auto it = indice_.find(fecha);
    if (it == indice_.end()) return nullptr;
    const auto [primera, segunda] = *it;
    if (!segunda) return primera;
    if (hora_ && es_marca(segunda->*hora_) && !es_marca(primera->*hora_)) return primera;
    return segunda;
  }

 private:
  static bool es_marca(const QString& t) { return t == kBajoHorizonte || t == kSobreHorizonte; }
  QString Fila::*hora_;
  QHash<QString, std::pair<const Fila*, const Fila*>> indice_;
};

}  // namespace

std::vector<FilaTransicionI> ARMA_TRANSICION_I(const std::vector<FilaTransicion>& tabla,
                                               const std::vector<FilaFechaTran>& transitos, double primer_dia,
                                               long dias) {
  const PorFecha salidas(tabla, &FilaTransicion::FEC_SAL, &FilaTransicion::HOR_SAL);
  const PorFecha puestas(tabla, &FilaTransicion::FEC_PUE, &FilaTransicion::HOR_PUE);
  const PorFecha pasos(transitos, &FilaFechaTran::FE_TRAN);
  std::vector<FilaTransicionI> r;
  r.reserve(size_t(dias));
  for (long i = 0; i < dias; ++i) {
    const QString dia = fecha_de_clave(primer_dia + double(i));
    FilaTransicionI f{dia, platform::espacios(5), platform::espacios(6), dia, platform::espacios(5),
                      platform::espacios(6), platform::espacios(8), platform::espacios(5), platform::espacios(6)};
    if (const FilaTransicion* s = salidas(dia)) {
      f.FEC_SAL = s->FEC_SAL;
      f.HOR_SAL = s->HOR_SAL;
      f.AZI_SAL = s->AZI_SAL;
    }
    if (const FilaTransicion* p = puestas(dia)) {
      f.FEC_PUE = p->FEC_PUE;
      f.HOR_PUE = p->HOR_PUE;
      f.AZI_PUE = p->AZI_PUE;
    }
    if (const FilaFechaTran* t = pasos(dia)) {
      f.FEC_TRA = t->FE_TRAN;
      f.HOR_TRA = t->HO_TRAN;
      f.ALT_TRA = t->AL_TRAN;
    }
    r.push_back(f);
  }
  return r;
}

FormaInforme CALC_SAL_PUE_LUNA(const pedidos::Pedido& p) {
  const DATOS_ENTRA& e = p.entra;
  const LugarLuna lugar{e.longitud, e.latitud, e.huso};
  const long dias = long(p.cantidad);
  const double primer_dia =
      GREG_A_JULIANO(e.dia + QLatin1Char('/') + e.mes + QLatin1Char('/') + e.anio, 0);
  // The day loop reaches a day either side of its days, the table readings
  // of its events and transits one more. Each day looks up a few instants:
  // the table is read by the hour as they need it. Both tables are let go
  // before the work tables are built, which then take the memory they held.
  FilasSalidaPuesta filas = [&] {
    const int n = dias_del_huso(lugar.longitud, lugar.huso);
    const TablaLuna luna =
        TablaLuna::por_horas(primer_dia - 3 - std::max(n, 0), primer_dia + double(dias) + 2 + std::max(-n, 0));
    const TablaTransitos transitos = TablaTransitos::cargar();
    return CICLO_DIAS_LUNA(luna, transitos, lugar, primer_dia, dias);
  }();

  TablasLuna t;
  t.multiple_lu = std::move(filas.filas);
  t.fecha_tran = std::move(filas.transitos);
  t.mul_transicion = ARMA_TRANSICION(t.multiple_lu);
  const bool del_dia = p.codigos.MODO_SP_LUNA == 1;
  if (del_dia) t.mul_transicion_i = ARMA_TRANSICION_I(t.mul_transicion, t.fecha_tran, primer_dia, dias);
  escribe_tablas_luna(t);
  return del_dia ? IMPRIME_EVENTO_DIA(t.mul_transicion_i, p.cantidad, p.encabezado)
                 : IMPRIME_TRANSITO_LU(t.mul_transicion, p.cantidad, p.encabezado);
}
