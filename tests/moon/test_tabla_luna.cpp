// The Moon's tables in memory: the rows around an instant and the fraction
// between them, the 12 h row, the five transit values, and the requests they
// stop when a day is missing.
#include "moon/tabla_luna.h"
#include "platform/errores.h"

#include <gtest/gtest.h>

#include "../sun/qstring_gtest.h"

using platform::ErrorDatos;

namespace {

// Rows every 20 minutes from 0 h of 1 January 2026 (11041.5) for `dias`
// days, the hour angle growing 4.8 degrees per row (wrapping at 360), the
// declination and the distance linear in time, so that the true value at any
// instant is known.
constexpr double kInicio = 11041.5;
double gha_verdadero(double t) { return std::fmod((t - kInicio) * 72 * 4.8 + 100, 360); }
double dec_verdadera(double t) { return -20 + (t - kInicio) * 3; }
double dist_verdadera(double t) { return 380000 + (t - kInicio) * 7200; }

TablaLuna tabla(int dias) {
  std::vector<FilaLuna> f;
  for (int n = 0; n <= dias * 72; ++n) {
    const double t = kInicio + double(n) / 72;
    f.push_back({t, gha_verdadero(t), dec_verdadera(t), dist_verdadera(t)});
  }
  return TablaLuna(std::move(f));
}

double interpolada(const TramoLuna& b, double FilaLuna::*campo) {
  double a1 = b.primera.*campo, a2 = b.segunda.*campo;
  if (campo == &FilaLuna::ANGULO && a1 > a2) a2 += 360;
  return a1 + (a2 - a1) * b.fraccion;
}

}  // namespace

// The instants that took the Moon 20 minutes early or late: the fraction is
// the one of the bracket found, so every instant reads its own values.
TEST(BuscaBLuna, CadaInstanteLeeSusPropiosValores) {
  const TablaLuna t = tabla(3);
  const struct {
    int h, m, s;
  } casos[] = {{0, 0, 0},   {10, 19, 31}, {10, 19, 57}, {10, 39, 30}, {10, 39, 45}, {10, 59, 40},
               {10, 59, 57}, {10, 59, 59}, {11, 0, 0},  {23, 40, 0},  {23, 59, 59}, {24, 0, 0}};
  for (const auto& c : casos) {
    const double ut = c.h + c.m / 60.0 + c.s / 3600.0;
    const double instante = 11042.5 + ut / 24;
    for (bool exacto : {false, true}) {
      const TramoLuna b = exacto ? t.tramo_exacto(11042.5, ut) : t.BUSCA_B_LUNA(11042.5, ut);
      EXPECT_GT(b.fraccion, -0.004);  // 4.3 s, half the resolution of the rounded lookup
      EXPECT_LE(b.fraccion, 1);
      const double tol = 1e-9;
      double dif = interpolada(b, &FilaLuna::ANGULO) - gha_verdadero(instante);
      dif -= 360 * std::round(dif / 360);
      EXPECT_NEAR(dif, 0, tol) << c.h << ":" << c.m << ":" << c.s << (exacto ? " exacto" : "");
      EXPECT_NEAR(interpolada(b, &FilaLuna::DECLINACION), dec_verdadera(instante), 1e-9);
      EXPECT_NEAR(interpolada(b, &FilaLuna::DISTANCIA), dist_verdadera(instante), 1e-6);
    }
  }
  // On a row: that row first, the next second.
  const TramoLuna b = t.BUSCA_B_LUNA(11042.5, 11);
  EXPECT_DOUBLE_EQ(b.primera.DIA_JULIA, 11042.5 + 33.0 / 72);
  EXPECT_EQ(b.fraccion, 0);
  // UT 24 reaches the next day's 0 h row.
  EXPECT_EQ(t.BUSCA_B_LUNA(11042.5, 24).primera.DIA_JULIA, 11043.5);
}

TEST(BuscaBLuna, UnDiaQueFaltaDetieneElPedido) {
  const TablaLuna t = tabla(2);
  const struct {
    double clave, ut;
    const char* fecha;
  } casos[] = {
      {11040.5, 12, "31/12/2025"},  // before the table
      {11043.5, 1, "04/01/2026"},   // the last row is the 0 h row of 3 January: nothing after it
  };
  for (const auto& c : casos) {
    for (bool exacto : {false, true}) {
      try {
        exacto ? t.tramo_exacto(c.clave, c.ut) : t.BUSCA_B_LUNA(c.clave, c.ut);
        ADD_FAILURE() << c.fecha;
      } catch (const ErrorDatos& e) {
        EXPECT_TRUE(e.texto().contains("LUNA.mdb")) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().contains(QLatin1String(c.fecha))) << e.texto().toStdString();
      }
    }
  }
  EXPECT_EQ(t.fila(11042.0).DIA_JULIA, 11042.0);
  try {
    t.fila(11044.0);
    ADD_FAILURE();
  } catch (const ErrorDatos& e) {
    EXPECT_EQ(e.texto(), QString::fromUtf8("La tabla de la Luna LUNA.mdb no tiene la fila de las 12 h del día 03/01/2026."));
  }
}

TEST(LeeTransitos, CincoDiasOUnMensajeConLaFecha) {
  std::vector<TablaTransitos::Fila> filas;
  for (int i = 0; i < 8; ++i) filas.push_back({kInicio + i, 10.0 + i, false});
  filas[6].vacio = true;  // 7 January
  const TablaTransitos t(filas);
  const TransitosLuna v = t.LEE_TRANSITOS(kInicio + 3);
  EXPECT_EQ(v.ante, 11);
  EXPECT_EQ(v.previo, 12);
  EXPECT_EQ(v.dia, 13);
  EXPECT_EQ(v.siguiente, 14);
  EXPECT_EQ(v.posterior, 15);
  // A day the table lacks, and a day whose TRANSITO is empty (7 January,
  // read by the days from the 5th to the 9th).
  const char* const kFalta = "La tabla de tránsitos de la Luna TRANSITO.mdb no tiene los datos del día %1.";
  const char* const kVacio = "La tabla de tránsitos de la Luna TRANSITO.mdb tiene vacío el valor TRANSITO del día %1.";
  const struct {
    double clave;
    const char* fecha;
    const char* mensaje;
  } faltan[] = {{kInicio + 1, "31/12/2025", kFalta}, {kInicio + 9, "10/01/2026", kFalta},
                {kInicio + 5, "07/01/2026", kVacio}, {kInicio + 6, "09/01/2026", kFalta}};
  for (const auto& f : faltan) {
    try {
      t.LEE_TRANSITOS(f.clave);
      ADD_FAILURE() << f.fecha;
    } catch (const ErrorDatos& e) {
      EXPECT_EQ(e.texto(), QString::fromUtf8(f.mensaje).arg(QLatin1String(f.fecha)));
    }
  }
}
