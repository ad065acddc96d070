#include "planets/sal_pue_planeta.h"

#include "foundations/angulos.h"
#include "foundations/dias.h"
#include "foundations/fechas.h"
#include "foundations/trabajo.h"
#include "planets/informe_planeta.h"
#include "planets/posicion_planeta.h"
#include "platform/texto.h"

#include <algorithm>
#include <cmath>

namespace {

// 90 deg 34' to eight decimals: the horizon lowered by the mean refraction at
// the horizon, 34'; a planet's semidiameter and parallax are left out.
constexpr double kZenitalSalida = 90.56666667;

// An angle in [0, 360).
double a_360(double x) {
  x = std::fmod(x, 360);
  return x < 0 ? x + 360 : x;
}

// Declination and hour-angle rate at zone time `hora` of the local day
// `dias` days from D (row `fila`), from the row of the UT day holding it.
struct EnInstante {
  double dec = 0, cte_ang = 0;
};
EnInstante en_instante(const TablaPlaneta& tabla, int fila, double huso, double hora, int dias = 0) {
  const InstantePlaneta i = tabla.en(fila, hora + 24.0 * dias - huso);
  return {i.dia.declin + i.dia.cte_dec * i.t / 24, i.dia.cte_ang};
}

// A rise or set: its date and its time text (or marker).
struct Evento {
  double clave = 0;
  QString hora;
};

// The rise T - S or the set T + S of a semi-arc, placed in the local day
// before, of or after D; a semi-arc without hours gives its marker, dated D.
Evento evento(const Semiarco& s, double clave, double transito, int sentido) {
  if (s.clase == Semiarco::SobreHorizonte) return {clave, kSobreHorizonte};
  if (s.clase == Semiarco::BajoHorizonte) return {clave, kBajoHorizonte};
  const HoraDelDia h = en_el_dia(transito + sentido * s.horas);
  return {h.dia == 0 ? clave : clave_vecina(clave, h.dia), HORA_MIN(h.hora)};
}

// The rise (sentido -1) or the set (+1) refined once: the event again, with
// the semi-arc at the declination and rate of the first estimate's instant.
Evento refinado(const TablaPlaneta& tabla, int fila, double huso, double latitud, double transito, double s,
                int sentido) {
  const HoraDelDia h = en_el_dia(transito + sentido * s);
  const EnInstante e = en_instante(tabla, fila, huso, h.hora, h.dia);
  return evento(semiarco_planeta(latitud, e.dec, e.cte_ang), tabla.dia(fila).clave, transito, sentido);
}

// A planet that never sets at the transit's declination: the
// declinations half a day of hour angle before and after the transit, with
// the rate of D's row, give the rise and the set.
void sin_puesta(const TablaPlaneta& tabla, int fila, double huso, double latitud, double transito,
                Evento& salida, Evento& puesta) {
  const DiaPlaneta d = tabla.dia(fila);
  const double medio_dia = (360 / d.cte_ang) * 180 / 15;
  const EnInstante antes = en_instante(tabla, fila, huso, transito - medio_dia);
  salida = evento(semiarco_planeta(latitud, antes.dec, d.cte_ang), d.clave, transito, -1);
  const EnInstante despues = en_instante(tabla, fila, huso, transito + medio_dia);
  puesta = evento(semiarco_planeta(latitud, despues.dec, d.cte_ang), d.clave, transito, +1);
}

}  // namespace

QString HORA_TEXTO_PLA(long horas, long minutos) {
  return platform::dos_cifras(horas) + QLatin1Char(' ') + platform::dos_cifras(minutos);
}

QString HORA_MIN(double horas) {
  const double h = std::floor(horas);
  return HORA_TEXTO_PLA(long(h), long(std::floor((horas - h) * 60)));
}

QString FECHA_DMA_PLA(double clave) {
  const QString t = QString::number(qint64(std::llround(clave)));
  return t.mid(6, 2) + QLatin1Char('/') + t.mid(4, 2) + QLatin1Char('/') + t.mid(2, 2);
}

Semiarco semiarco_planeta(double latitud, double declinacion, double cte_ang) {
  const double cos_h0 = coseno_semiarco(std::cos(a_radianes(kZenitalSalida)), a_radianes(latitud), a_radianes(declinacion));
  Semiarco s;
  if (cos_h0 > 1) s.clase = Semiarco::BajoHorizonte;
  else if (cos_h0 < -1) s.clase = Semiarco::SobreHorizonte;
  else s.horas = (360 / cte_ang) * a_grados(std::acos(cos_h0)) / 15;
  return s;
}

TransitosDia transitos_dia(const TablaPlaneta& tabla, int fila, double longitud, double huso) {
  const auto lha = [&](double u) {
    const InstantePlaneta i = tabla.en(fila, u);
    return a_360(i.dia.angulo + i.dia.cte_ang * i.t / 24 + longitud);
  };
  const double lha0 = lha(-huso), lha1 = lha(24 - huso);
  double d = lha1 - lha0 + 360;
  if (d < 300) d += 360;
  TransitosDia r;
  // An advance near two turns means the hour angle went round without
  // reaching 360: the transits fall before and after this local day.
  if (d >= 540) return r;
  const double q = (360 - lha0) / d;
  if (q > 1) return r;
  r.cantidad = 1;
  r.TRANSITO_1 = 24 * q;
  if ((1 - q) * d > 360) {
    r.cantidad = 2;
    r.TRANSITO_2 = r.TRANSITO_1 + 24 * 360 / d;
  }
  return r;
}

FilaTranPla SAL_PUE_PLA(const TablaPlaneta& tabla, int fila, double huso, double latitud, double dec_transito,
                        double cte_transito, double transito) {
  const double clave = tabla.dia(fila).clave;
  FilaTranPla r;
  r.DI_SOLI = r.DI_TRA1 = FECHA_DMA_PLA(clave);
  r.HO_TRA1 = HORA_MIN(transito);

  const Semiarco s = semiarco_planeta(latitud, dec_transito, cte_transito);
  Evento salida, puesta;
  if (s.clase == Semiarco::BajoHorizonte) {
    salida = puesta = {clave, kBajoHorizonte};
  } else if (s.clase == Semiarco::SobreHorizonte) {
    sin_puesta(tabla, fila, huso, latitud, transito, salida, puesta);
  } else {
    salida = refinado(tabla, fila, huso, latitud, transito, s.horas, -1);
    puesta = refinado(tabla, fila, huso, latitud, transito, s.horas, +1);
  }
  r.DI_SAL1 = FECHA_DMA_PLA(salida.clave);
  r.HO_SAL1 = salida.hora;
  r.DI_PUE1 = FECHA_DMA_PLA(puesta.clave);
  r.HO_PUE1 = puesta.hora;
  return r;
}

std::vector<FilaTranPla> TRANSITO_PLA(const TablaPlaneta& tabla, int fila, double longitud, double latitud,
                                      double huso) {
  const TransitosDia t = transitos_dia(tabla, fila, longitud, huso);
  std::vector<FilaTranPla> filas;
  for (int pasada = 0; pasada < t.cantidad; ++pasada) {
    const double transito = pasada == 0 ? t.TRANSITO_1 : t.TRANSITO_2;
    const EnInstante e = en_instante(tabla, fila, huso, transito);
    filas.push_back(SAL_PUE_PLA(tabla, fila, huso, latitud, e.dec, e.cte_ang, transito));
  }
  return filas;
}

FormaInforme SAL_PUE_PLANETA(const pedidos::Pedido& pedido) {
  const DATOS_ENTRA& d = pedido.entra;
  const TablaPlaneta tabla = TablaPlaneta::cargar(pedido.codigos.COD_PLANETA);
  const long cuenta = long(platform::redondeo_par(std::max(pedido.cantidad, 1.0)));

  std::vector<FilaTranPla> filas;
  const auto agregar = [&](double clave) {
    for (FilaTranPla& f : TRANSITO_PLA(tabla, tabla.fila(clave), d.longitud, d.latitud, d.huso)) {
      f.NUMERO_PLA = long(filas.size()) + 1;
      filas.push_back(std::move(f));
    }
  };
  if (pedido.cantidad <= 1) {
    agregar(platform::val(d.anio + d.mes + d.dia));
  } else {
    PasoDias paso = PasoDias::desde(d.anio, d.mes, d.dia);
    filas.reserve(size_t(cuenta) + 8);
    for (long i = 0; i < cuenta; ++i) {
      paso.avanza();
      agregar(paso.clave);
    }
  }
  PASA_MULTIPLE_PLA(filas);
  // The report from the rows just stored, as MULTIPLE now holds them.
  return IMPRIME_SAL_PUE_PLA(como_multiple(filas), cuenta, pedido.ancho_pagina, pedido.encabezado);
}
