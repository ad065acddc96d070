#include "sun/instantes_sol.h"

#include "foundations/entra.h"
#include "foundations/fechas.h"
#include "foundations/informe.h"
#include "sun/celdas_sol.h"
#include "sun/informe_sol.h"
#include "sun/posicion_sol.h"

#include <cmath>

namespace {
constexpr long long SEGUNDOS_DIA = 86400;
}

std::vector<InstanteSol> instantes_sol(double jul_cero, double inicio, double fin, double paso) {
  const long n = paso > 0 ? long(std::llround((fin - inicio) / paso)) : 0;
  std::vector<InstanteSol> r;
  r.reserve(size_t(n + 1));
  for (long k = 0; k <= n; ++k) {
    // Seconds since 0 h of the request's date: every instant the dialog can
    // ask for falls on a whole second.
    const long long s = std::llround((inicio + double(k) * paso - jul_cero) * double(SEGUNDOS_DIA));
    long long dias = s / SEGUNDOS_DIA, resto = s % SEGUNDOS_DIA;
    if (resto < 0) {
      resto += SEGUNDOS_DIA;
      --dias;
    }
    r.push_back({jul_cero + double(dias), double(resto) / 3600.0});
  }
  return r;
}

void fecha_hora_sol(const InstanteSol& i, QString& fecha, QString& hora) {
  QString hh, mm;
  HORA_TEXTO_SOL_2(i.hora, hh, mm);
  double clave = i.clave;
  if (hh == QLatin1String("24")) {
    hh = QStringLiteral("00");
    clave += 1;
  }
  hora = hh + QLatin1Char(':') + mm;
  fecha = JULIANO_A_FECHA(clave + 2450000.5);
}

FilaMultiple GRABA_FILA_7(long numero, const QString& hora, const QString& fecha, const QString& angulo,
                          const QString& declinacion, const QString& ecuacion, const QString& semidiametro,
                          const QString& paralaje) {
  FilaMultiple f;
  f.NUMERO = numero;
  f.DIA_1 = hora;
  f.FECHA = fecha;
  f.PRI = angulo;
  f.SEG = declinacion;
  f.TER = ecuacion;
  f.CUA = semidiametro;
  f.QUI = paralaje;
  return f;
}

FilaMultiple GRABA_FILA_5(long numero, const QString& hora, const QString& fecha, const QString& altura,
                          const QString& azimut, const QString& distancia) {
  FilaMultiple f;
  f.NUMERO = numero;
  f.DIA_1 = hora;
  f.FECHA = fecha;
  f.PRI = altura;
  f.SEG = azimut;
  f.TER = distancia;
  return f;
}

FormaInforme CALCULO_SOL(const DATOS_ENTRA& d, int modo, double inicio, double fin, double paso, int ancho_pagina,
                         int ancho_pantalla, const EncabezadoInforme& encabezado) {
  const TablaSiSo tabla = TablaSiSo::cargar();
  const double jul_cero = GREG_A_JULIANO(d.dia + QLatin1Char('/') + d.mes + QLatin1Char('/') + d.anio, 0);

  const std::vector<InstanteSol> instantes = instantes_sol(jul_cero, inicio, fin, paso);

  // Every row is computed before any is stored: a missing day stops the run
  // with nothing written.
  std::vector<FilaMultiple> filas;
  filas.reserve(instantes.size());
  for (const InstanteSol& i : instantes) {
    const PosicionSol p = ANG_HOR_SOL(tabla, i.hora, i.clave, d.longitud, d.huso);
    QString fecha, hora;
    fecha_hora_sol(i, fecha, hora);
    const long numero = long(filas.size()) + 1;
    if (modo == 1) {
      filas.push_back(GRABA_FILA_7(numero, hora, fecha, texto_angulo_horario(p.lha), texto_declinacion(p.declinacion),
                                   texto_ecuacion_tiempo(p.eq_tiempo), texto_semidiametro(p.distancia),
                                   texto_paralaje(p.distancia)));
    } else if (modo == 3) {
      const AlturaAzimut aa = ALT_AZI_SOL(p.lha, d.latitud, p.declinacion);
      filas.push_back(GRABA_FILA_5(numero, hora, fecha, texto_altura(aa.altura), texto_azimut(aa.azimut),
                                   texto_distancia(p.distancia)));
    }
  }
  escribe_multiple(filas);
  return INFORME_SOL(long(instantes.size()), MarcoSol{modo, ancho_pagina, ancho_pantalla}, encabezado);
}
