#include "planets/posicion_planeta.h"

#include "foundations/angulos.h"
#include "foundations/dias.h"
#include "foundations/minutos.h"
#include "planets/informe_planeta.h"
#include "platform/texto.h"

#include <algorithm>
#include <cmath>

using platform::formato;
using platform::vb_fix;

namespace {

// A text right-aligned in three characters.
QString en_tres(const QString& t) { return t.rightJustified(3, QLatin1Char(' ')); }

// Degrees (or hours) right-aligned in three characters, a blank and the
// minutes (`decimales` of them), a 60 carried into the units; with its sign
// ("-0" above -1) when `con_signo`.
QString grados_y_minutos(double x, int decimales, bool con_signo) {
  const GradosMinutos t = grados_minutos(x, decimales);
  return en_tres(con_signo ? t.texto_unidades() : QString::number(t.unidades)) + QLatin1Char(' ') +
         t.texto_minutos(decimales);
}

// Digits of a number text before its decimal separator.
int cifras_enteras(const QString& t) {
  int n = 0;
  while (n < t.size() && t[n].isDigit()) ++n;
  return n;
}

// A "#0.0" text with one blank put in front when its whole part has one digit.
QString con_blanco(double x) {
  QString t = formato(x, QStringLiteral("#0.0"));
  if (cifras_enteras(t) == 1) t.prepend(QLatin1Char(' '));
  return t;
}

double rad(double g) { return a_radianes(g); }
double grad(double r) { return a_grados(r); }
double acotado(double x) { return std::clamp(x, -1.0, 1.0); }

}  // namespace

PosicionPlaneta posicion_planeta(const TablaPlaneta& tabla, double clave, double civil, double huso,
                                 double longitud) {
  const int fila = tabla.fila(clave);
  const double u = civil - huso;
  // Up to 24 h included the date's own row serves (t = 24 is the next 0 h).
  const InstantePlaneta i = u >= 0 && u <= 24 ? InstantePlaneta{tabla.dia(fila), u} : tabla.en(fila, u);

  PosicionPlaneta p;
  p.dist = tabla.dia(fila).dist;
  double gha = i.dia.angulo + i.dia.cte_ang * i.t / 24;
  if (gha >= 360) gha -= 360;
  p.lha = gha + longitud;
  if (p.lha < 0) p.lha += 360;
  else if (p.lha > 360) p.lha -= 360;
  p.dec = i.dia.declin + i.dia.cte_dec * i.t / 24;
  p.paralaje = 8.794148 / p.dist;
  p.paso = (360 - i.dia.angulo) * 24 / i.dia.cte_ang;
  return p;
}

QString texto_angulo_horario_planeta(double lha) { return grados_y_minutos(lha, 1, false); }

QString texto_declinacion_planeta(double dec) { return grados_y_minutos(dec, 1, true); }

QString texto_paralaje_planeta(double segundos) { return con_blanco(segundos); }

QString texto_paso_meridiano(double horas) { return grados_y_minutos(horas, 0, false); }

CeldasAltAzi ALT_AZI_PLANETA(double t, double lat, double dec, double paralaje, double dist) {
  const double tr = rad(t), fr = rad(lat), dr = rad(dec);
  const double s_dec = dec < 0 ? -1 : 1;
  const double s_lat = lat <= 0 ? -1 : 1;

  // The arcsine and arccosine are taken within [-1, 1]: at the zenith and on
  // the meridian rounding may carry their arguments just past the ends.
  const HorizonteLocal local = horizonte_local(fr, dr, std::cos(tr));
  const double h = std::asin(acotado(local.seno_altura));
  const double cos_h = std::cos(h);
  const double x = cos_h > 0 ? -local.norte / cos_h : 1;
  const double a_sur = std::acos(acotado(x));
  double z;
  if (t < 180) z = PI + a_sur;
  else if (t > 180) z = PI - a_sur;
  else z = s_dec == s_lat ? PI - a_sur : PI + a_sur;

  const double altura = grad(h), azimut = grad(z);
  const double zenital = rad(90 - altura);
  const double r = 60.29 * std::tan(zenital) - 0.067 * std::pow(std::tan(zenital), 3);
  const double p = paralaje * std::sin(zenital);

  CeldasAltAzi c;
  const double g_alt = vb_fix(altura);
  c.PRI = grados_y_minutos(altura, 0, true);
  c.SEG = grados_y_minutos(azimut, 0, false);
  // The refraction is left out at 10 degrees or less and at whole degrees.
  const double min_alt = (altura - g_alt) * 60;
  c.TER = r < 0 || g_alt <= 10 || min_alt <= 0 ? QStringLiteral("------") : con_blanco(r / 60);
  c.CUA = con_blanco(p);
  c.QUI = formato(dist, QStringLiteral("#0.000000000"));
  return c;
}

FilaMultiple PLANETA_DIA(const PosicionPlaneta& p, int modo, double latitud, const QString& fecha,
                         const QString& hora_civil) {
  FilaMultiple f;
  f.FECHA = fecha;
  f.DIA_1 = hora_civil;
  if (modo == 2) {
    const CeldasAltAzi c = ALT_AZI_PLANETA(p.lha, latitud, p.dec, p.paralaje, p.dist);
    f.PRI = c.PRI;
    f.SEG = c.SEG;
    f.TER = c.TER;
    f.CUA = c.CUA;
    f.QUI = c.QUI;
  } else {
    f.PRI = texto_angulo_horario_planeta(p.lha);
    f.SEG = texto_paralaje_planeta(p.paralaje);
    f.TER = texto_declinacion_planeta(p.dec);
    f.CUA = texto_paso_meridiano(p.paso);
  }
  return f;
}

QString HORA_CIVIL_PLANETA(const DATOS_ENTRA& d) {
  const auto dos = [](double x) { return platform::dos_cifras(qint64(x)); };
  return dos(d.hora) + QLatin1Char(':') + dos(d.minuto);
}

FormaInforme CALCULO_PLANETA(const pedidos::Pedido& pedido) {
  const DATOS_ENTRA& d = pedido.entra;
  const int modo = pedido.codigos.MODO_PLANETA;
  const TablaPlaneta tabla = TablaPlaneta::cargar(pedido.codigos.COD_PLANETA);
  const QString hora_civil = HORA_CIVIL_PLANETA(d);
  const double civil = d.hora + d.minuto / 60 + d.segundo / 3600;
  const long cuenta = long(platform::redondeo_par(pedido.cantidad));

  std::vector<FilaMultiple> filas;
  const auto agregar = [&](double clave, const QString& fecha) {
    FilaMultiple f =
        PLANETA_DIA(posicion_planeta(tabla, clave, civil, d.huso, d.longitud), modo, d.latitud, fecha, hora_civil);
    f.NUMERO = long(filas.size()) + 1;
    filas.push_back(std::move(f));
  };
  if (pedido.cantidad <= 1) {
    agregar(platform::val(d.anio + d.mes + d.dia), d.dia + QLatin1Char('/') + d.mes + QLatin1Char('/') + d.anio.mid(2, 2));
  } else {
    // The entered date and the `cantidad` dates after it.
    PasoDias paso = PasoDias::desde(d.anio, d.mes, d.dia);
    filas.reserve(size_t(cuenta) + 1);
    for (long i = 0; i <= cuenta; ++i) {
      paso.avanza();
      agregar(paso.clave, paso.fecha_corta());
    }
  }
  // The rows stored are the report's rows, in NUMERO order.
  escribe_multiple(filas);
  return IMPRIME_PLANETA(filas, cuenta, modo, pedido.ancho_pagina, pedido.ancho_pantalla, pedido.encabezado);
}
