/*
 * Computes the Moon's altitude, azimuth and distance for a place and formats them for the report.
 * CALCULO_ALT_AZI_LUNA turns the zone time into UT and moves the key to that UT day. It takes the
 * two B_LUNA rows around the instant and interpolates GHA, declination and distance linearly
 * between them. altura_azimut_luna then turns those values into horizon coordinates. ALT_AZI_LUNA
 * loads the table once for the whole run and computes every instant before writing MULTIPLE_LU,
 * then hands the rows to the report.
 */
#include "moon/alt_azi_luna.h"

#include "foundations/fechas.h"
#include "foundations/minutos.h"
#include "foundations/pedidos.h"
#include "foundations/tablas_diarias.h"
#include "moon/informe_luna.h"
#include "moon/tabla_luna_trabajo.h"
#include "platform/regional.h"
#include "platform/texto.h"
#include "sun/celdas_sol.h"
#include "sun/instantes_sol.h"

#include <algorithm>
#include <cmath>

namespace {

// The Earth's equatorial radius in km, used for the Moon's horizontal parallax.
constexpr double RADIO_TIERRA_KM = 6378.137;

double rad(double g) { return a_radianes_luna(g); }
double grados(double r) { return a_grados_luna(r); }
// Rounding can push a sine or cosine slightly past ±1, and asin or sqrt would then return NaN;
// clamping prevents that.
double acotado(double x) { return std::clamp(x, -1.0, 1.0); }

}  // namespace

PosicionLuna altura_azimut_luna(double gha, double declinacion, double distancia, double longitud, double latitud) {
  PosicionLuna p;
  p.distancia = distancia;
  // At a distance of 384400 km, sin HP = 0.016592, which gives HP ≈ 0.95°.
  const double hp = std::asin(acotado(RADIO_TIERRA_KM / distancia));
  // A negative GHA is brought into 0..360 before the east longitude is added to give the local
  // hour angle t.
  if (gha < 0) gha += 360;
  const double t = rad(gha + longitud);
  const double fi = rad(latitud), de = rad(declinacion);
  const HorizonteLocal local = horizonte_local(fi, de, std::cos(t));
  const double sen_h0 = acotado(local.seno_altura);
  const double h0 = std::asin(sen_h0);
  const double cos_h0 = std::sqrt(1 - sen_h0 * sen_h0);
  // Parallax in altitude is HP × cos h0: at the horizon the full ≈0.95° is taken off, and at the
  // zenith nothing is.
  p.altura = grados(h0 - hp * cos_h0);

  // X: cosine of the azimuth counted from the south; the sign of sin t tells
  // west (positive) from east. In the zenith or the nadir the azimuth is 180.
  const double x = cos_h0 > 1e-12
                       ? acotado(-local.norte / cos_h0)
                       : 1.0;
  const double y = std::cos(de) * std::sin(t);
  // r is the angle off the south–north line (0 to 90). When x is 0 there is no tangent to take, so
  // r is 90 (due east or west). The branches then pick the quadrant. For example, x = 0.5 and y <
  // 0 gives r = 60 and an azimuth of 120 (south-east).
  const double r = x == 0 ? 90.0 : grados(std::atan(std::fabs(std::sqrt(1 - x * x) / x)));
  if (x >= 0)
    p.azimut = y < 0 ? 180 - r : 180 + r;
  else
    p.azimut = y > 0 ? 360 - r : r;
  return p;
}

PosicionLuna CALCULO_ALT_AZI_LUNA(const TablaLuna& tabla, double hora, double longitud, double latitud, double huso,
                                  double clave) {
  // A UT that falls 1e-8 h below or up to one minute (0.01666 h) above 24, 25, 26 or 27 h is
  // snapped to that hour, so 24.005 reads exactly the 24 h row.
  double ut = hora - huso;
  for (double entera : {24.0, 25.0, 26.0, 27.0})
    if (ut > entera - 0.00000001 && ut < entera + 0.01666666) {
      ut = entera;
      break;
    }
  // The UT day of the instant (one day each way reaches every zone).
  const DiaDelInstante u = dia_del_instante(ut);
  // The key now names the UT day, and u.hora is the hour within it, which is what BUSCA_B_LUNA
  // brackets.
  clave += u.dias;
  const TramoLuna b = tabla.BUSCA_B_LUNA(clave, u.hora);
  double a1 = b.primera.ANGULO, a2 = b.segunda.ANGULO;
  // GHA wraps at 360 between rows. With 350 and 4, the second becomes 364, and f = 0.5 gives 357
  // rather than 177. The sine and cosine downstream accept values above 360.
  if (a1 > a2) a2 += 360;
  const double f = b.fraccion;
  const double gha = entre_filas(a1, a2, f);
  const double de = entre_filas(b.primera.DECLINACION, b.segunda.DECLINACION, f);
  const double dist = entre_filas(b.primera.DISTANCIA, b.segunda.DISTANCIA, f);
  return altura_azimut_luna(gha, de, dist, longitud, latitud);
}

QString texto_angulo_luna(double valor, bool altura) {
  const GradosMinutos t = grados_minutos(valor);
  // The altitude goes through texto_unidades, which can show "-0"; the azimuth is written as a
  // plain number.
  const QString texto_g = altura ? t.texto_unidades() : QString::number(t.unidades);
  // The minutes are whole (0 to 59): two digits written straight.
  if (!(t.minutos >= 0 && t.minutos < 60 && t.minutos == std::floor(t.minutos)))
    return texto_g.rightJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + t.texto_minutos();
  const int m = int(t.minutos);
  QString r;
  r.reserve(std::max<qsizetype>(texto_g.size(), 3) + 3);
  // Left padding to a width of three, so 5 becomes "  5".
  for (qsizetype i = texto_g.size(); i < 3; ++i) r += QLatin1Char(' ');
  r += texto_g;
  r += QLatin1Char(' ');
  r += QLatin1Char(char('0' + m / 10));
  r += QLatin1Char(char('0' + m % 10));
  return r;
}

QString texto_distancia_luna(double km) {
  // The whole kilometres and the first three decimals of the number's text
  // (cut, not rounded; zeros where it has fewer).
  const QString n = platform::numero_general(km);
  // The decimal separator from the regional settings is used both to split the number and to write
  // it.
  const QChar decimal = platform::regional().decimal;
  const qsizetype coma = n.indexOf(decimal);
  const qsizetype entera = coma < 0 ? n.size() : coma;
  QString r;
  r.reserve(entera + 5);
  r += QLatin1Char(' ');
  r.append(n.constData(), entera);
  r += decimal;
  // For example, "384400,12" becomes " 384400,120", and "384400" (no separator) becomes "
  // 384400,000".
  for (qsizetype i = 1; i <= 3; ++i) r += coma >= 0 && coma + i < n.size() ? n.at(coma + i) : QLatin1Char('0');
  return r;
}

QString HORA_A_HHMM(double horas, int* dias) {
  QString hh, mm;
  HORA_TEXTO_SOL_2(horas, hh, mm);
  int arrastre = 0;
  // A time that rounds to 24 h is written "00" and reported to the caller as one day carried.
  if (hh == QLatin1String("24")) {
    hh = QStringLiteral("00");
    arrastre = 1;
  }
  if (dias) *dias = arrastre;
  return hh + QLatin1Char(':') + mm;
}

FormaInforme ALT_AZI_LUNA(const pedidos::Pedido& p) {
  const DATOS_ENTRA& e = p.entra;
  const double jul_cero = GREG_A_JULIANO(e.dia + QLatin1Char('/') + e.mes + QLatin1Char('/') + e.anio, 0);
  const std::vector<InstanteSol> instantes = instantes_sol(jul_cero, p.tramo.inicio, p.tramo.fin, p.tramo.paso);
  // With no instants, the load range collapses onto the requested day.
  const double desde = instantes.empty() ? jul_cero : instantes.front().clave;
  const double hasta = instantes.empty() ? jul_cero : instantes.back().clave;
  // The two-day margin on each side covers the one-day UT shift of CALCULO_ALT_AZI_LUNA and the
  // row after the instant.
  const TablaLuna tabla = TablaLuna::cargar(desde - 2, hasta + 2);
  std::vector<FilaLu> filas;
  filas.reserve(instantes.size());
  for (const InstanteSol& i : instantes) {
    // Every position is computed before anything is written, so an error from the table leaves
    // MULTIPLE_LU untouched.
    const PosicionLuna pos = CALCULO_ALT_AZI_LUNA(tabla, i.hora, e.longitud, e.latitud, e.huso, i.clave);
    FilaLu f;
    // NUMERO is the 1-based sequence of the run.
    f.NUMERO = long(filas.size()) + 1;
    fecha_hora_sol(i, f.FECHA, f.PRI_FECHA);
    f.PRI = texto_angulo_luna(pos.altura, true);
    f.SEG = texto_angulo_luna(pos.azimut, false);
    f.SEG_JULIANO = texto_distancia_luna(pos.distancia);
    filas.push_back(f);
  }
  TablasLuna tablas;
  tablas.multiple_lu = std::move(filas);
  // The rows are stored before the report is built from the same vector.
  escribe_tablas_luna(tablas);
  return INFORME_ALT_AZI_LUNA(tablas.multiple_lu, p.cantidad, p.ancho_pagina, p.encabezado);
}
