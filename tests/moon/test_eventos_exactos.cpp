// An outside check of the Moon's rise, set and transit times: for every event
// of two months at Buenos Aires and at Tokyo (east of its zone meridian), an
// exact search on the generator's own DE405 places (a root of the altitude
// of the upper limb, or of the local hour angle), against the time the
// almanac prints. Prints the RMS and the largest difference of each kind.
//
// The horizon is set from published values, not from the almanac's own:
// the mean refraction at the horizon, 34' (the value the Astronomical
// Almanac adopts for risings and settings); the Earth's equatorial radius,
// 6378.137 km (GRS 80); the Moon's radius in Earth radii, k = 0.2725076
// (IAU, as used for eclipses). The Moon's upper limb is then on the horizon
// when its geocentric altitude is -34' - SD + HP, with sin HP = R / distance
// and sin SD = k sin HP.
#include "busqueda_exacta.h"
#include "carpeta_prueba.h"
#include "foundations/fechas.h"
#include "moon/sal_pue_luna.h"
#include "platform/texto.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <gtest/gtest.h>

namespace {

constexpr double kRefraccionHorizonte = 34.0 / 60;  // degrees
constexpr double kRadioTierraKm = 6378.137;
constexpr double kRadioLunaEnTierras = 0.2725076;

// Altitude of the upper limb above the horizon, degrees, of the Moon's
// place `m`, or at the UT instant `dia`.
double sobre_horizonte(const exacta::Posicion& m, const LugarLuna& p) {
  const double h = exacta::altura(m, p.latitud, p.longitud);
  const double s = kRadioTierraKm / m.distancia_km;
  const double hp = std::asin(s) / exacta::kGrado, sd = std::asin(kRadioLunaEnTierras * s) / exacta::kGrado;
  return h - (-kRefraccionHorizonte - sd + hp);
}
double sobre_horizonte(double dia, const LugarLuna& p) {
  return sobre_horizonte(exacta::posicion(efemerides::jpl::Cuerpo::Luna, dia), p);
}

// Local hour angle in (-180, 180], degrees.
double angulo_local(double dia, const LugarLuna& p) {
  return exacta::angulo_local(exacta::posicion(efemerides::jpl::Cuerpo::Luna, dia), p.longitud);
}

// The UT instant (JD_REDUCIDO) of a printed time: a date dd/mm/yy and hh:mm
// of zone time.
double instante(const QString& fecha, const QString& hora, double huso) {
  const double clave = GREG_A_JULIANO(fecha.left(6) + QStringLiteral("20") + fecha.mid(6, 2), 0);
  return clave + (platform::val(hora.mid(0, 2)) + platform::val(hora.mid(3, 2)) / 60 - huso) / 24;
}

std::string fecha_de_clave_prueba(double clave) { return JULIANO_A_FECHA(clave + 2450000.5).toStdString(); }

// The root of f nearest the printed instant, within an hour of it.
double raiz_cercana(const std::function<double(double)>& f, double t) {
  return exacta::cruce_cercano(f, t, 1.0 / 24 / 6, 7, 1e-8).value_or(NAN);
}

}  // namespace

TEST(EventosLuna, ComoUnaBusquedaExactaEnDE405) {
  exacta::abrir_de405();
  CarpetaPrueba c;
  const struct {
    const char* nombre;
    LugarLuna lugar;
  } lugares[] = {
      {"Buenos Aires", {-(58 + 22 / 60.0), -(34 + 36 / 60.0), -3}},
      {"Tokio", {139 + 46 / 60.0, 35 + 41 / 60.0, 9}},
  };
  const double primer_dia = GREG_A_JULIANO(QStringLiteral("01/03/2026"), 0);
  const long dias = 60;
  const TablaLuna luna = TablaLuna::cargar(primer_dia - 3, primer_dia + dias + 2);
  const TablaTransitos transitos = TablaTransitos::cargar();
  for (const auto& l : lugares) {
    const FilasSalidaPuesta r = CICLO_DIAS_LUNA(luna, transitos, l.lugar, primer_dia, dias);
    exacta::Estadistica salidas, puestas, pasos;
    const auto comparar = [&](const QString& fecha, const QString& hora, const std::function<double(double)>& f,
                              exacta::Estadistica& cifras, const char* que) {
      if (hora.contains(QLatin1Char('/')) || hora.contains(QLatin1String("--"))) return;
      const double t = instante(fecha, hora, l.lugar.huso);
      const double exacto = raiz_cercana(f, t);
      ASSERT_FALSE(std::isnan(exacto)) << l.nombre << " " << que << " " << fecha.toStdString() << " " << hora.toStdString();
      const double minutos = (t - exacto) * 1440;
      cifras.sumar(minutos);
      // The printed minute, the 0.008 h of the iteration and the linear model
      // of the hour angle around the transit.
      EXPECT_LT(std::fabs(minutos), 1.5) << l.nombre << " " << que << " " << fecha.toStdString() << " "
                                         << hora.toStdString();
    };
    const auto horizonte = [&](double d) { return sobre_horizonte(d, l.lugar); };
    const auto meridiano = [&](double d) { return angulo_local(d, l.lugar); };
    for (const FilaLu& f : r.filas) {
      comparar(f.PRI_FECHA, f.PRI, horizonte, salidas, "salida");
      comparar(f.SEG_FECHA, f.SEG, horizonte, puestas, "puesta");
    }
    for (const FilaFechaTran& t : r.transitos) comparar(t.FE_TRAN, t.HO_TRAN, meridiano, pasos, "tránsito");
    const std::pair<const char*, const exacta::Estadistica*> resumen[] = {
        {"salidas", &salidas}, {"puestas", &puestas}, {"tránsitos", &pasos}};
    for (const auto& [nombre, cifras] : resumen)
      std::printf("%s, %s: %d, RMS %.2f min, máxima %.2f min\n", l.nombre, nombre, cifras->n,
                  cifras->rms(), cifras->maximo);
    EXPECT_GT(salidas.n, 50);
    EXPECT_GT(puestas.n, 50);
    EXPECT_GT(pasos.n, 50);
  }
}

// A year at places where the zone's date runs a day ahead of the place's
// mean time (Apia, Nukualofa: west of Greenwich in zone +13), where the
// Moon stays up or down for days (Reykjavik; the Antarctic bases Belgrano
// II, San Martín and Marambio, and Ushuaia), and at Buenos Aires, Moscow
// and Tokyo, in both report forms, against every rise, upper transit and
// set that the exact search finds in the year. One search per place serves
// both forms; each place is a test of its own.
namespace {

// 5': a culmination this close to the horizon decides whether the Moon
// crosses it by less than the almanac's horizon (its table read between
// rows, its semidiameter and parallax) can tell.
constexpr double kRasante = 5.0 / 60;  // degrees
// Within 1.5 h of a culmination the altitude changes slowly, and a small
// error in it moves the time of a crossing a lot.
constexpr double kCercaDeCulminacion = 1.5 / 24;  // days

struct Culminacion {
  double t;       // UT instant
  double altura;  // of the upper limb above the horizon, degrees
  bool superior;
};

struct Busqueda {
  std::vector<double> salidas, pasos, puestas;
  std::vector<Culminacion> culminaciones;
  double huso = 0;
  // The zone's date (day key) of a UT instant rounded to the minute, as a
  // report prints it (23:59:40 is 00:00 of the next day).
  double fecha(double t) const {
    const double minuto = std::round(t * 1440) / 1440;
    return std::floor(minuto + huso / 24 + 0.5) - 0.5;
  }
  // The events of one kind on a zone date.
  std::vector<double> del_dia(const std::vector<double>& v, double clave) const {
    std::vector<double> r;
    for (double t : v)
      if (fecha(t) == clave) r.push_back(t);
    return r;
  }
  bool cerca_de_culminacion(double t) const {
    for (const Culminacion& c : culminaciones)
      if (std::fabs(t - c.t) < kCercaDeCulminacion) return true;
    return false;
  }
  // A culmination within 5' of the horizon between two instants.
  bool rasante(double desde, double hasta) const {
    for (const Culminacion& c : culminaciones)
      if (c.t >= desde && c.t <= hasta && std::fabs(c.altura) < kRasante) return true;
    return false;
  }
  // Around an event: the culminations before and after it, within half a
  // lunar day and a little more.
  bool rasante_cerca(double t) const { return rasante(t - 0.55, t + 0.55); }
  // The lower culmination between two instants (NAN when none).
  double baja_entre(double desde, double hasta) const {
    for (const Culminacion& c : culminaciones)
      if (!c.superior && c.t > desde && c.t < hasta) return c.t;
    return NAN;
  }
};

bool es_hora(const QString& t) { return t.size() == 5 && t.at(2) == QLatin1Char(':'); }
bool es_marca(const QString& t) { return t == QLatin1String(" B/H ") || t == QLatin1String(" S/H "); }

// Each place with the least number of days with a rise and with a set in
// the year: zones a day ahead of the place's mean time, 64 deg N where the
// Moon can rise up to 12 h before its transit, a place in each quarter of
// the globe, and the places to 78 deg S of the place list where the Moon
// grazes the horizon for days. Every event is to be within 1.5 min of the
// search: the printed minute, the 0.008 h of the iteration and the model of
// the hour angle between transits. At the southern places (`rasante`) an
// event within 1.5 h of a culmination is only to exist, and a culmination
// within 5' of the horizon may leave the report and the search disagreeing
// whether the Moon crosses it.
struct LugarAnio {
  const char* nombre;
  LugarLuna lugar;
  int eventos;
  bool rasante = false;
};
const LugarAnio kLugaresAnio[] = {
    {"Apia", {-(171 + 44 / 60.0), -(13 + 50 / 60.0), 13}, 340},
    {"Nukualofa", {-(175 + 12 / 60.0), -(21 + 8 / 60.0), 13}, 340},
    {"Reykjavik", {-(21 + 56 / 60.0), 64 + 8 / 60.0, 0}, 250},
    {"Buenos Aires", {-(58 + 22 / 60.0), -(34 + 36 / 60.0), -3}, 340},
    {"Moscú", {37 + 37 / 60.0, 55 + 45 / 60.0, 3}, 320},
    {"Tokio", {139 + 45 / 60.0, 35 + 41 / 60.0, 9}, 340},
    {"Belgrano II", {-(34 + 37 / 60.0), -(77 + 52 / 60.0), -3}, 85, true},
    {"San Martín", {-(67 + 6 / 60.0), -(68 + 7 / 60.0), -3}, 170, true},
    {"Marambio", {-(56 + 37 / 60.0), -(64 + 14 / 60.0), -3}, 220, true},
    {"Ushuaia", {-(68 + 18 / 60.0), -(54 + 48 / 60.0), -3}, 310, true},
};
constexpr double kTolerancia = 1.5;  // minutes
// Rises and sets are worked out from the Moon's hour angle at its own
// instant: within the printed minute and a few seconds of every search
// event (the rate of a whole day between transits left them up to 2 min
// out), and, over a year, an RMS close to that of the rounding alone
// (0.29 min); to 64 deg.
constexpr double kToleranciaHorizonte = 1.0, kRmsHorizonte = 0.35;

class EventosAnio : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { exacta::abrir_de405(); }
  CarpetaPrueba carpeta_;
};

// Every rise, set, upper and lower culmination in [desde, hasta] (UT days),
// from one sample of the Moon's place every 10 minutes.
Busqueda buscar(const LugarLuna& l, double desde, double hasta) {
  Busqueda b;
  b.huso = l.huso;
  const auto horizonte = [&](double d) { return sobre_horizonte(d, l); };
  const auto meridiano = [&](double d) { return angulo_local(d, l); };
  const auto antimeridiano = [&](double d) {
    return exacta::angulo_local(exacta::posicion(efemerides::jpl::Cuerpo::Luna, d), l.longitud + 180);
  };
  const auto muestra = [&](double d) {
    const exacta::Posicion m = exacta::posicion(efemerides::jpl::Cuerpo::Luna, d);
    return std::pair{sobre_horizonte(m, l), exacta::angulo_local(m, l.longitud)};
  };
  const double paso = 1.0 / 144;
  double a = desde;
  auto [ha, ta] = muestra(a);
  for (double t = desde + paso; t <= hasta; t += paso) {
    const auto [h, angulo] = muestra(t);
    if (ha < 0 && h >= 0) b.salidas.push_back(exacta::raiz(horizonte, a, t, 1e-8));
    if (ha > 0 && h <= 0) b.puestas.push_back(exacta::raiz(horizonte, a, t, 1e-8));
    // A local hour angle jumps from +180 to -180 at the lower culmination.
    if (ta < 0 && angulo >= 0 && std::fabs(ta - angulo) < 90) {
      const double x = exacta::raiz(meridiano, a, t, 1e-8);
      b.pasos.push_back(x);
      b.culminaciones.push_back({x, horizonte(x), true});
    }
    if (ta > 0 && angulo <= 0 && std::fabs(ta - angulo) > 90) {
      const double x = exacta::raiz(antimeridiano, a, t, 1e-8);
      b.culminaciones.push_back({x, horizonte(x), false});
    }
    a = t, ha = h, ta = angulo;
  }
  return b;
}

// The nearest instant of a list, in minutes from t.
double mas_cercano(const std::vector<double>& v, double t) {
  double m = 1e9;
  for (double x : v) m = std::fabs((t - x) * 1440) < std::fabs(m) ? (t - x) * 1440 : m;
  return m;
}

// A printed time against the nearest search event of its kind: within
// 1.5 min; at a southern place, a rise or set near a culmination, within
// 1.5 h; or, by a culmination within 5' of the horizon, further or none at
// all. Returns whether it stands for that event; adds the time's error to
// `cifras` (all of them where the place is not a southern one).
bool hora_como_la_busqueda(const LugarAnio& l, const Busqueda& b, bool horizonte, double t, double minutos,
                           exacta::Estadistica& cifras, int& desacuerdos, const std::string& que) {
  const bool cerca =
      l.rasante && horizonte && (b.cerca_de_culminacion(t) || b.cerca_de_culminacion(t - minutos / 1440));
  if (!cerca) cifras.sumar(minutos);
  if (std::fabs(minutos) < kTolerancia || (cerca && std::fabs(minutos) < 90)) return true;
  if (l.rasante && b.rasante_cerca(t)) return false;
  ++desacuerdos;
  ADD_FAILURE() << l.nombre << " " << que << ": la búsqueda más cercana a " << minutos << " min";
  return false;
}

// "Evento del Día y Tránsito": each day of 2026 shows a time exactly where the
// search finds that event on the zone's date, and the time agrees within
// 1.5 min; a marker only where the Moon stays below (" B/H ", its transits of
// the day below the horizon) or above (" S/H ", its lower culminations above
// it); a run that starts on any day gives that day the same row.
void del_dia_como_la_busqueda(const LugarAnio& l, const Busqueda& b, const TablaLuna& luna,
                              const TablaTransitos& transitos, double primer_dia, long dias) {
  const FilasSalidaPuesta r = CICLO_DIAS_LUNA(luna, transitos, l.lugar, primer_dia, dias);
  const std::vector<FilaTransicionI> filas = ARMA_TRANSICION_I(ARMA_TRANSICION(r.filas), r.transitos, primer_dia, dias);
  ASSERT_EQ(filas.size(), size_t(dias));
  exacta::Estadistica cifras[3];
  int desacuerdos = 0, marcas = 0;
  // Each search event that a printed time (or a transit below the horizon,
  // "-- --", dated that day) stands for.
  std::set<double> vistos[3];
  const char* nombres[] = {"salidas", "tránsitos", "puestas"};
  const std::vector<double>* exactos[] = {&b.salidas, &b.pasos, &b.puestas};
  for (long i = 0; i < dias; ++i) {
    const double k = primer_dia + double(i);
    const std::string dia = fecha_de_clave_prueba(k);
    const FilaTransicionI& f = filas[size_t(i)];
    const QString* horas[] = {&f.HOR_SAL, &f.HOR_TRA, &f.HOR_PUE};
    for (int e = 0; e < 3; ++e) {
      const QString& hora = *horas[e];
      if (e == 1 && hora == QLatin1String("-- --")) {
        const std::vector<double> del_dia = b.del_dia(*exactos[e], k);
        if (del_dia.empty()) {
          ++desacuerdos;
          ADD_FAILURE() << l.nombre << " " << dia << ": \"-- --\" sin tránsito ese día";
        }
        for (double t : del_dia) vistos[e].insert(t);
        continue;
      }
      if (es_marca(hora)) {
        // The marker of the date's own transit, else the next: that transit
        // below the horizon (" B/H "), or the lower culmination on that side
        // of it above (" S/H ").
        ++marcas;
        double paso = NAN;
        for (double x : b.pasos)
          if (std::isnan(paso) && b.fecha(x) >= k) paso = x;
        const double cota = l.rasante ? kRasante : 0;
        const bool bajo = hora == QLatin1String(" B/H ");
        const double culminacion =
            bajo ? paso : e == 0 ? b.baja_entre(paso - 0.55, paso) : b.baja_entre(paso, paso + 0.55);
        const double altura = sobre_horizonte(culminacion, l.lugar);
        if (std::isnan(culminacion) || (bajo ? altura < cota : altura > -cota)) continue;
        ++desacuerdos;
        ADD_FAILURE() << l.nombre << " " << dia << " " << nombres[e] << " \"" << hora.toStdString()
                      << "\": culminación a " << altura * 60 << "' del horizonte";
        continue;
      }
      if (!es_hora(hora)) continue;
      const double t = instante(f.FEC_SAL, hora, l.lugar.huso);
      const double minutos = mas_cercano(*exactos[e], t);
      if (!hora_como_la_busqueda(l, b, e != 1, t, minutos, cifras[e], desacuerdos,
                                 dia + " " + nombres[e] + " " + hora.toStdString()))
        continue;
      for (double x : *exactos[e])
        if (std::fabs((t - x) * 1440 - minutos) < 1e-9) vistos[e].insert(x);
    }
    // The first day of a run looks back as far as its events need.
    const FilasSalidaPuesta solo = CICLO_DIAS_LUNA(luna, transitos, l.lugar, k, 1);
    const std::vector<FilaTransicionI> uno = ARMA_TRANSICION_I(ARMA_TRANSICION(solo.filas), solo.transitos, k, 1);
    EXPECT_EQ(uno[0].HOR_SAL, f.HOR_SAL) << l.nombre << " " << dia;
    EXPECT_EQ(uno[0].HOR_TRA, f.HOR_TRA) << l.nombre << " " << dia;
    EXPECT_EQ(uno[0].HOR_PUE, f.HOR_PUE) << l.nombre << " " << dia;
  }
  // Every event the search finds on the listed days is printed on one of
  // them (on the day before or after only within the minute's rounding at
  // midnight), or its day shows another event of its kind (at 64 deg N a
  // day can have two rises: the cell holds the later).
  int rasantes = 0;
  for (int e = 0; e < 3; ++e)
    for (double x : *exactos[e]) {
      const double dia = b.fecha(x);
      if (dia < primer_dia || dia >= primer_dia + double(dias) || vistos[e].count(x)) continue;
      const FilaTransicionI& f = filas[size_t(dia - primer_dia)];
      const QString* horas[] = {&f.HOR_SAL, &f.HOR_TRA, &f.HOR_PUE};
      if (es_hora(*horas[e]) && b.del_dia(*exactos[e], dia).size() > 1) continue;
      if (l.rasante && b.rasante_cerca(x)) {
        ++rasantes;
        continue;
      }
      ++desacuerdos;
      ADD_FAILURE() << l.nombre << " " << fecha_de_clave_prueba(dia) << " " << nombres[e]
                    << ": la búsqueda la encuentra, el informe no (\"" << horas[e]->toStdString() << "\")";
    }
  for (int e = 0; e < 3; ++e)
    std::printf("Del día, %s, %s: %d días, RMS %.2f min, máxima %.2f min, media %+.2f min\n", l.nombre, nombres[e],
                cifras[e].n, cifras[e].rms(), cifras[e].maximo, cifras[e].media());
  std::printf("Del día, %s: %ld días comparados, %d con marca, %d desacuerdos, %d junto a una culminación rasante\n",
              l.nombre, dias, marcas, desacuerdos, rasantes);
  EXPECT_GT(cifras[0].n, l.eventos);
  EXPECT_GT(cifras[2].n, l.eventos);
  for (int e : {0, 2}) {
    EXPECT_LT(cifras[e].maximo, l.rasante ? kTolerancia : kToleranciaHorizonte) << l.nombre << " " << nombres[e];
    if (!l.rasante) { EXPECT_LT(cifras[e].rms(), kRmsHorizonte) << l.nombre << " " << nombres[e]; }
  }
}

// "Dados por el Tránsito": each row of 2026 gives the rise before and the set
// after one transit, within 1.5 min; that transit is the row's own date's
// whenever that date has one, else the next; a marker stands only where the
// Moon stays below (" B/H ", its transit below the horizon) or above
// (" S/H ", its lower culmination on that side above it) the horizon on that
// side of its transit.
void por_el_transito_como_la_busqueda(const LugarAnio& l, const Busqueda& b, const TablaLuna& luna,
                                      const TablaTransitos& transitos, double primer_dia, long dias) {
  const FilasSalidaPuesta r = CICLO_DIAS_LUNA(luna, transitos, l.lugar, primer_dia, dias);
  const std::vector<FilaTransicion> tabla = ARMA_TRANSICION(r.filas);
  ASSERT_EQ(tabla.size(), size_t(dias + 2));
  exacta::Estadistica salidas, puestas;
  int ajenos = 0, desacuerdos = 0, marcas = 0;
  for (size_t i = 0; i < tabla.size(); ++i) {
    const FilaTransicion& f = tabla[i];
    const double k = primer_dia - 1 + double(i);
    const std::string dia = fecha_de_clave_prueba(k);
    // The row's transit: the one between its rise and set, else the one
    // nearest the transit time it recorded.
    double paso = NAN;
    if (es_hora(f.HOR_SAL) && es_hora(f.HOR_PUE)) {
      const double s = instante(f.FEC_SAL, f.HOR_SAL, l.lugar.huso), p = instante(f.FEC_PUE, f.HOR_PUE, l.lugar.huso);
      for (double t : b.pasos)
        if (t > s && t < p) paso = t;
    } else {
      const FilaFechaTran& t = r.transitos[i];
      const double aprox = instante(t.FE_TRAN, es_hora(t.HO_TRAN) ? t.HO_TRAN : QStringLiteral("12:00"), l.lugar.huso);
      double mejor = 1e9;
      for (double x : b.pasos)
        if (std::fabs(x - aprox) < std::fabs(mejor - aprox)) mejor = x;
      paso = mejor;
    }
    ASSERT_FALSE(std::isnan(paso)) << l.nombre << " " << dia << ": no transit between rise and set";
    // The date's own transit, else the next one. A transit within 1.5 min of
    // midnight may be printed on either date.
    const auto fechas = [&](double t) {
      return std::set<double>{b.fecha(t - kTolerancia / 1440), b.fecha(t + kTolerancia / 1440)};
    };
    bool propio = false;
    for (double x : b.pasos) propio = propio || fechas(x) == std::set<double>{k};
    if (!fechas(paso).count(k) && (propio || !fechas(paso).count(k + 1))) {
      ++ajenos;
      ADD_FAILURE() << l.nombre << " " << dia << ": the row gives the transit of "
                    << fecha_de_clave_prueba(b.fecha(paso)) << " (" << r.transitos[i].FE_TRAN.toStdString() << " "
                    << r.transitos[i].HO_TRAN.toStdString() << ")";
    }
    const auto comprobar = [&](const QString& fecha, const QString& hora, const std::vector<double>& exactos,
                               bool antes, exacta::Estadistica& cifras, const char* que) {
      // This side of the transit: up to the lower culmination half a lunar
      // day away.
      const double desde = antes ? paso - 0.55 : paso, hasta = antes ? paso : paso + 0.55;
      if (es_hora(hora)) {
        const double t = instante(fecha, hora, l.lugar.huso);
        EXPECT_TRUE(antes ? t < paso : t > paso) << l.nombre << " " << dia << " " << que;
        hora_como_la_busqueda(l, b, true, t, mas_cercano(exactos, t), cifras, desacuerdos,
                              dia + " " + que + " " + hora.toStdString());
        return;
      }
      ++marcas;
      const double cota = l.rasante ? kRasante : 0;
      const double baja = b.baja_entre(desde, hasta);
      const bool excusa = l.rasante && b.rasante(desde, hasta);
      // A marker: the Moon does not cross the horizon on that side of the
      // transit, and the culmination that keeps it there lies on its side.
      for (double x : exactos)
        if (x > desde && x < hasta && !excusa) {
          ++desacuerdos;
          ADD_FAILURE() << l.nombre << " " << dia << " " << que << " \"" << hora.toStdString()
                        << "\": the search crosses at " << fecha_de_clave_prueba(b.fecha(x));
        }
      if (hora == QLatin1String(" B/H ")) { EXPECT_LT(sobre_horizonte(paso, l.lugar), cota) << l.nombre << " " << dia; }
      if (hora == QLatin1String(" S/H ")) {
        EXPECT_GT(sobre_horizonte(paso, l.lugar), -cota) << l.nombre << " " << dia;
        if (!std::isnan(baja)) {
          EXPECT_GT(sobre_horizonte(baja, l.lugar), -cota) << l.nombre << " " << dia << " " << que;
        }
      }
    };
    comprobar(f.FEC_SAL, f.HOR_SAL, b.salidas, true, salidas, "salida");
    comprobar(f.FEC_PUE, f.HOR_PUE, b.puestas, false, puestas, "puesta");
  }
  std::printf("Por el tránsito, %s: %zu filas, salidas %d (RMS %.2f, máxima %.2f min), puestas %d (RMS %.2f, "
              "máxima %.2f min), %d con marca, %d desacuerdos, filas con el tránsito de otra fecha: %d\n",
              l.nombre, tabla.size(), salidas.n, salidas.rms(), salidas.maximo, puestas.n, puestas.rms(),
              puestas.maximo, marcas, desacuerdos, ajenos);
  EXPECT_GT(salidas.n, l.eventos);
  EXPECT_GT(puestas.n, l.eventos);
  for (const exacta::Estadistica* cifras : {&salidas, &puestas}) {
    EXPECT_LT(cifras->maximo, l.rasante ? kTolerancia : kToleranciaHorizonte) << l.nombre;
    if (!l.rasante) { EXPECT_LT(cifras->rms(), kRmsHorizonte) << l.nombre; }
  }
}

void PrintTo(const LugarAnio& l, std::ostream* os) { *os << l.nombre; }

class EventosAnioLugar : public EventosAnio, public ::testing::WithParamInterface<LugarAnio> {};

}  // namespace

// Both report forms of 2026 at one place, against one search.
TEST_P(EventosAnioLugar, DelDiaYPorElTransitoComoLaBusqueda) {
  const LugarAnio& l = GetParam();
  const double primer_dia = GREG_A_JULIANO(QStringLiteral("01/01/2026"), 0);
  const long dias = 365;
  const TablaLuna luna = TablaLuna::cargar(primer_dia - 4, primer_dia + dias + 3);
  const TablaTransitos transitos = TablaTransitos::cargar();
  const Busqueda b = buscar(l.lugar, primer_dia - 3, primer_dia + dias + 3);
  {
    SCOPED_TRACE("Evento del Día y Tránsito");
    del_dia_como_la_busqueda(l, b, luna, transitos, primer_dia, dias);
  }
  {
    SCOPED_TRACE("Dados por el Tránsito");
    por_el_transito_como_la_busqueda(l, b, luna, transitos, primer_dia, dias);
  }
}

INSTANTIATE_TEST_SUITE_P(Lugares, EventosAnioLugar, ::testing::ValuesIn(kLugaresAnio),
                         [](const ::testing::TestParamInfo<LugarAnio>& i) {
                           // The name's letters without their accents.
                           std::string r;
                           for (QChar c : QString::fromUtf8(i.param.nombre).normalized(QString::NormalizationForm_D))
                             if (c.isLetterOrNumber() && c.unicode() < 128) r += char(c.unicode());
                           return r;
                         });

// The cases that were wrong: the row's own transit west of Greenwich in zone
// +13, the first day's set, a time rather than " S/H " at Reykjavik (the
// times are those of the exact search, rounded to the minute).
TEST_F(EventosAnio, CasosQueFallaban) {
  const TablaTransitos transitos = TablaTransitos::cargar();
  const struct {
    const char* caso;
    LugarLuna lugar;
    const char* desde;
    long dias;
    int fila;  // row of the requested days, from 0
    bool del_dia;
    const char* puesta;  // the set of the row, within a minute
  } casos[] = {
      {"Apia, por el tránsito: el del 10/03 (05:05)", kLugaresAnio[0].lugar, "10/03/2026", 3, 0, false, ""},
      {"Nukualofa, del día: la puesta del primer día", kLugaresAnio[1].lugar, "01/01/2026", 4, 0, true, "03:06"},
      {"Apia, del día: la puesta del primer día", kLugaresAnio[0].lugar, "01/03/2026", 4, 0, true, "03:57"},
      {"Reykjavik, del día: puesta y no S/H", kLugaresAnio[2].lugar, "21/02/2026", 6, 3, true, "06:35"},
  };
  for (const auto& c : casos) {
    const double primer_dia = GREG_A_JULIANO(QLatin1String(c.desde), 0);
    const TablaLuna luna = TablaLuna::cargar(primer_dia - 4, primer_dia + double(c.dias) + 3);
    const FilasSalidaPuesta r = CICLO_DIAS_LUNA(luna, transitos, c.lugar, primer_dia, c.dias);
    const std::vector<FilaTransicion> tabla = ARMA_TRANSICION(r.filas);
    if (c.del_dia) {
      const auto filas = ARMA_TRANSICION_I(tabla, r.transitos, primer_dia, c.dias);
      const QString& hora = filas[size_t(c.fila)].HOR_PUE;
      ASSERT_TRUE(es_hora(hora)) << c.caso << ": \"" << hora.toStdString() << "\"";
      const QString dia = filas[size_t(c.fila)].FEC_PUE;
      EXPECT_LE(std::fabs(instante(dia, hora, 0) - instante(dia, QLatin1String(c.puesta), 0)) * 1440, 1) << c.caso;
    } else {
      // The row of 10/03: the rise before and the set after the transit of
      // 10/03 at 05:05, not of 11/03 at 05:55.
      const FilaTransicion& f = tabla[size_t(c.fila) + 1];
      const double paso = instante(QStringLiteral("10/03/26"), QStringLiteral("05:05"), c.lugar.huso);
      EXPECT_LT(instante(f.FEC_SAL, f.HOR_SAL, c.lugar.huso), paso) << c.caso;
      EXPECT_GT(instante(f.FEC_PUE, f.HOR_PUE, c.lugar.huso), paso) << c.caso;
      EXPECT_LT(instante(f.FEC_PUE, f.HOR_PUE, c.lugar.huso) - instante(f.FEC_SAL, f.HOR_SAL, c.lugar.huso), 1)
          << c.caso;
      EXPECT_EQ(r.transitos[size_t(c.fila) + 1].FE_TRAN, "10/03/26") << c.caso;
      EXPECT_EQ(r.transitos[size_t(c.fila) + 1].HO_TRAN.left(4), "05:0") << c.caso;
    }
  }
}

