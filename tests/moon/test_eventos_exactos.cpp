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

// Altitude of the upper limb above the horizon, degrees, at the UT instant
// `dia`.
double sobre_horizonte(double dia, const LugarLuna& p) {
  const exacta::Posicion m = exacta::posicion(efemerides::jpl::Cuerpo::Luna, dia);
  const double h = exacta::altura(m, p.latitud, p.longitud);
  const double s = kRadioTierraKm / m.distancia_km;
  const double hp = std::asin(s) / exacta::kGrado, sd = std::asin(kRadioLunaEnTierras * s) / exacta::kGrado;
  return h - (-kRefraccionHorizonte - sd + hp);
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
// Moon stays up or down for days (Reykjavik), and at Buenos Aires, Moscow
// and Tokyo, in both report forms, against every rise, upper transit and
// set that the exact search finds in the year.
namespace {

// Every root of f in [desde, hasta] (UT days) where f changes sign the given
// way (+1 rising through 0, -1 falling), from samples every 10 minutes.
std::vector<double> raices(const std::function<double(double)>& f, double desde, double hasta, int sentido) {
  std::vector<double> r;
  const double paso = 1.0 / 144;
  double a = desde, fa = f(a);
  for (double b = desde + paso; b <= hasta; b += paso) {
    const double fb = f(b);
    // A local hour angle jumps from +180 to -180; only its pass through 0
    // is a transit.
    if (sentido * fa < 0 && sentido * fb >= 0 && std::fabs(fa - fb) < 90) r.push_back(exacta::raiz(f, a, b, 1e-8));
    a = b;
    fa = fb;
  }
  return r;
}

struct Busqueda {
  std::vector<double> salidas, pasos, puestas;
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
};

bool es_hora(const QString& t) { return t.size() == 5 && t.at(2) == QLatin1Char(':'); }

// Each place with the least number of days with a rise and with a set in
// the year: zones a day ahead of the place's mean time, 64 deg N where the
// Moon can rise up to 12 h before its transit, and a place in each quarter
// of the globe. Every event is to be within 1.5 min of the search: the
// printed minute, the 0.008 h of the iteration and the linear model of the
// hour angle between transits.
struct LugarAnio {
  const char* nombre;
  LugarLuna lugar;
  int eventos;
};
const LugarAnio kLugaresAnio[] = {
    {"Apia", {-(171 + 44 / 60.0), -(13 + 50 / 60.0), 13}, 340},
    {"Nukualofa", {-(175 + 12 / 60.0), -(21 + 8 / 60.0), 13}, 340},
    {"Reykjavik", {-(21 + 56 / 60.0), 64 + 8 / 60.0, 0}, 250},
    {"Buenos Aires", {-(58 + 22 / 60.0), -(34 + 36 / 60.0), -3}, 340},
    {"Moscú", {37 + 37 / 60.0, 55 + 45 / 60.0, 3}, 320},
    {"Tokio", {139 + 45 / 60.0, 35 + 41 / 60.0, 9}, 340},
};
constexpr double kTolerancia = 1.5;  // minutes
// Rises and sets are worked out from the Moon's hour angle at its own
// instant: within the printed minute and a few seconds of every search
// event (the rate of a whole day between transits left them up to 2 min
// out), and, over a year, an RMS close to that of the rounding alone
// (0.29 min).
constexpr double kToleranciaHorizonte = 1.0, kRmsHorizonte = 0.35;

class EventosAnio : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { exacta::abrir_de405(); }
  static Busqueda buscar(const LugarLuna& l, double desde, double hasta) {
    Busqueda b;
    b.huso = l.huso;
    const auto horizonte = [&](double d) { return sobre_horizonte(d, l); };
    const auto meridiano = [&](double d) { return angulo_local(d, l); };
    b.salidas = raices(horizonte, desde, hasta, 1);
    b.puestas = raices(horizonte, desde, hasta, -1);
    b.pasos = raices(meridiano, desde, hasta, 1);
    return b;
  }
  CarpetaPrueba carpeta_;
};

// The nearest instant of a list, in minutes from t.
double mas_cercano(const std::vector<double>& v, double t) {
  double m = 1e9;
  for (double x : v) m = std::fabs((t - x) * 1440) < std::fabs(m) ? (t - x) * 1440 : m;
  return m;
}

}  // namespace

// "Evento del Día y Tránsito": each day of 2026 shows a time exactly where the
// search finds that event on the zone's date, and the time agrees within
// 1.5 min; a run that starts on any day gives that day the same row.
TEST_F(EventosAnio, DelDiaComoLaBusqueda) {
  const double primer_dia = GREG_A_JULIANO(QStringLiteral("01/01/2026"), 0);
  const long dias = 365;
  const TablaLuna luna = TablaLuna::cargar(primer_dia - 4, primer_dia + dias + 3);
  const TablaTransitos transitos = TablaTransitos::cargar();
  for (const LugarAnio& l : kLugaresAnio) {
    const Busqueda b = buscar(l.lugar, primer_dia - 2, primer_dia + dias + 2);
    const FilasSalidaPuesta r = CICLO_DIAS_LUNA(luna, transitos, l.lugar, primer_dia, dias);
    const std::vector<FilaTransicionI> filas =
        ARMA_TRANSICION_I(ARMA_TRANSICION(r.filas), r.transitos, primer_dia, dias);
    ASSERT_EQ(filas.size(), size_t(dias));
    exacta::Estadistica cifras[3];
    int desacuerdos = 0;
    // Each search event that a printed time (or a transit below the horizon,
    // "-- --", dated that day) stands for.
    std::set<double> vistos[3];
    const char* nombres[] = {"salidas", "tránsitos", "puestas"};
    const std::vector<double>* exactos[] = {&b.salidas, &b.pasos, &b.puestas};
    for (long i = 0; i < dias; ++i) {
      const double k = primer_dia + double(i);
      const FilaTransicionI& f = filas[size_t(i)];
      const QString* horas[] = {&f.HOR_SAL, &f.HOR_TRA, &f.HOR_PUE};
      for (int e = 0; e < 3; ++e) {
        const QString& hora = *horas[e];
        if (e == 1 && hora == QLatin1String("-- --")) {
          const std::vector<double> del_dia = b.del_dia(*exactos[e], k);
          if (del_dia.empty()) {
            ++desacuerdos;
            ADD_FAILURE() << l.nombre << " " << fecha_de_clave_prueba(k) << ": \"-- --\" sin tránsito ese día";
          }
          for (double t : del_dia) vistos[e].insert(t);
          continue;
        }
        if (!es_hora(hora)) continue;
        const double t = instante(f.FEC_SAL, hora, l.lugar.huso);
        const double minutos = mas_cercano(*exactos[e], t);
        cifras[e].sumar(minutos);
        if (std::fabs(minutos) >= kTolerancia) {
          ++desacuerdos;
          ADD_FAILURE() << l.nombre << " " << fecha_de_clave_prueba(k) << " " << nombres[e] << " "
                        << hora.toStdString() << ": la búsqueda más cercana a " << minutos << " min";
          continue;
        }
        for (double x : *exactos[e])
          if (std::fabs((t - x) * 1440 - minutos) < 1e-9) vistos[e].insert(x);
      }
      // The first day of a run looks back as far as its events need.
      const FilasSalidaPuesta solo = CICLO_DIAS_LUNA(luna, transitos, l.lugar, k, 1);
      const std::vector<FilaTransicionI> uno = ARMA_TRANSICION_I(ARMA_TRANSICION(solo.filas), solo.transitos, k, 1);
      EXPECT_EQ(uno[0].HOR_SAL, f.HOR_SAL) << l.nombre << " " << fecha_de_clave_prueba(k);
      EXPECT_EQ(uno[0].HOR_TRA, f.HOR_TRA) << l.nombre << " " << fecha_de_clave_prueba(k);
      EXPECT_EQ(uno[0].HOR_PUE, f.HOR_PUE) << l.nombre << " " << fecha_de_clave_prueba(k);
    }
    // Every event the search finds on the listed days is printed on one of
    // them (on the day before or after only within the minute's rounding at
    // midnight), or its day shows another event of its kind (at 64 deg N a
    // day can have two rises: the cell holds the later).
    for (int e = 0; e < 3; ++e)
      for (double x : *exactos[e]) {
        const double dia = b.fecha(x);
        if (dia < primer_dia || dia >= primer_dia + double(dias) || vistos[e].count(x)) continue;
        const FilaTransicionI& f = filas[size_t(dia - primer_dia)];
        const QString* horas[] = {&f.HOR_SAL, &f.HOR_TRA, &f.HOR_PUE};
        if (es_hora(*horas[e]) && b.del_dia(*exactos[e], dia).size() > 1) continue;
        ++desacuerdos;
        ADD_FAILURE() << l.nombre << " " << fecha_de_clave_prueba(dia) << " " << nombres[e]
                      << ": la búsqueda la encuentra, el informe no";
      }
    for (int e = 0; e < 3; ++e)
      std::printf("Del día, %s, %s: %d días, RMS %.2f min, máxima %.2f min, media %+.2f min\n", l.nombre, nombres[e],
                  cifras[e].n, cifras[e].rms(), cifras[e].maximo, cifras[e].media());
    std::printf("Del día, %s: %ld días comparados, %d desacuerdos\n", l.nombre, dias, desacuerdos);
    EXPECT_GT(cifras[0].n, l.eventos);
    EXPECT_GT(cifras[2].n, l.eventos);
    for (int e : {0, 2}) {
      EXPECT_LT(cifras[e].maximo, kToleranciaHorizonte) << l.nombre << " " << nombres[e];
      EXPECT_LT(cifras[e].rms(), kRmsHorizonte) << l.nombre << " " << nombres[e];
    }
  }
}

// "Dados por el Tránsito": each row of 2026 gives the rise before and the set
// after one transit, within 1.5 min; that transit is the row's own date's
// whenever that date has one not already given by the row before; a marker
// stands only where the Moon stays below (" B/H ") or above (" S/H ") the
// horizon on that side of its transit.
TEST_F(EventosAnio, PorElTransitoComoLaBusqueda) {
  const double primer_dia = GREG_A_JULIANO(QStringLiteral("01/01/2026"), 0);
  const long dias = 365;
  const TablaLuna luna = TablaLuna::cargar(primer_dia - 4, primer_dia + dias + 3);
  const TablaTransitos transitos = TablaTransitos::cargar();
  for (const LugarAnio& l : kLugaresAnio) {
    const Busqueda b = buscar(l.lugar, primer_dia - 3, primer_dia + dias + 3);
    const FilasSalidaPuesta r = CICLO_DIAS_LUNA(luna, transitos, l.lugar, primer_dia, dias);
    const std::vector<FilaTransicion> tabla = ARMA_TRANSICION(r.filas);
    ASSERT_EQ(tabla.size(), size_t(dias + 2));
    exacta::Estadistica salidas, puestas;
    int ajenos = 0;
    double anterior = NAN;  // the transit of the row before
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
      const std::vector<double> propios = b.del_dia(b.pasos, k);
      if (i > 0 && i + 1 < tabla.size() && b.fecha(paso) != k && !propios.empty() && propios[0] != anterior) {
        ++ajenos;
        ADD_FAILURE() << l.nombre << " " << dia << ": the row gives the transit of another date";
      }
      anterior = paso;
      const auto comprobar = [&](const QString& fecha, const QString& hora, const std::vector<double>& exactos,
                                 bool antes, exacta::Estadistica& cifras, const char* que) {
        if (es_hora(hora)) {
          const double t = instante(fecha, hora, l.lugar.huso);
          EXPECT_TRUE(antes ? t < paso : t > paso) << l.nombre << " " << dia << " " << que;
          const double minutos = mas_cercano(exactos, t);
          cifras.sumar(minutos);
          EXPECT_LT(std::fabs(minutos), kTolerancia)
              << l.nombre << " " << dia << " " << que << " " << hora.toStdString();
          return;
        }
        // A marker: the Moon does not cross the horizon within half a lunar
        // day on that side of the transit.
        for (double x : exactos)
          EXPECT_FALSE(antes ? (x > paso - 0.5 && x < paso) : (x > paso && x < paso + 0.5))
              << l.nombre << " " << dia << " " << que << " \"" << hora.toStdString() << "\"";
        if (hora == QLatin1String(" B/H ")) { EXPECT_LT(sobre_horizonte(paso, l.lugar), 0) << l.nombre << " " << dia; }
        if (hora == QLatin1String(" S/H ")) { EXPECT_GT(sobre_horizonte(paso, l.lugar), 0) << l.nombre << " " << dia; }
      };
      comprobar(f.FEC_SAL, f.HOR_SAL, b.salidas, true, salidas, "salida");
      comprobar(f.FEC_PUE, f.HOR_PUE, b.puestas, false, puestas, "puesta");
    }
    std::printf("Por el tránsito, %s: %zu filas, salidas %d (RMS %.2f, máxima %.2f min), puestas %d (RMS %.2f, "
                "máxima %.2f min), filas con el tránsito de otra fecha: %d\n",
                l.nombre, tabla.size(), salidas.n, salidas.rms(), salidas.maximo, puestas.n, puestas.rms(), puestas.maximo,
                ajenos);
    EXPECT_GT(salidas.n, l.eventos);
    EXPECT_GT(puestas.n, l.eventos);
    for (const exacta::Estadistica* cifras : {&salidas, &puestas}) {
      EXPECT_LT(cifras->maximo, kToleranciaHorizonte) << l.nombre;
      EXPECT_LT(cifras->rms(), kRmsHorizonte) << l.nombre;
    }
  }
}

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
