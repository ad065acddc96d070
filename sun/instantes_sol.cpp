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

namespace {
// The "hh:mm" text of an instant and the 0 h key of the date it is printed
// on: a time that rounds to 24:00 is 00:00 of the next date.
void hora_sol(const InstanteSol& i, QString& hora, double& clave) {
  QString hh, mm;
  HORA_TEXTO_SOL_2(i.hora, hh, mm);
  clave = i.clave;
  if (hh == QLatin1String("24")) {
    hh = QStringLiteral("00");
    clave += 1;
  }
  hora = hh + QLatin1Char(':') + mm;
}

QString fecha_sol(double clave) { return JULIANO_A_FECHA(clave + 2450000.5); }
}  // namespace

void fecha_hora_sol(const InstanteSol& i, QString& fecha, QString& hora) {
  double clave = 0;
  hora_sol(i, hora, clave);
  fecha = fecha_sol(clave);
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

  // Every instant is computed before any row is stored: a missing day stops
  // the run with nothing written.
  std::vector<PosicionSol> posiciones;
  posiciones.reserve(instantes.size());
  for (const InstanteSol& i : instantes) posiciones.push_back(ANG_HOR_SOL(tabla, i.hora, i.clave, d.longitud, d.huso));

  // Then each row's texts are made, stored and put in the report one at a
  // time. Consecutive instants mostly share their date: its text is made once.
  InformeSol informe(long(instantes.size()), MarcoSol{modo, ancho_pagina, ancho_pantalla}, encabezado);
  double clave_fecha = 0;
  QString fecha;
  FilaMultiple fila;
  // Only the two modes make rows.
  escribe_multiple(modo == 1 || modo == 3 ? instantes.size() : 0, [&](size_t k) -> const FilaMultiple& {
    const PosicionSol& p = posiciones[k];
    QString hora;
    double clave = 0;
    hora_sol(instantes[k], hora, clave);
    if (fecha.isNull() || clave != clave_fecha) {
      fecha = fecha_sol(clave);
      clave_fecha = clave;
    }
    const long numero = long(k) + 1;
    if (modo == 1) {
      fila = GRABA_FILA_7(numero, hora, fecha, texto_angulo_horario(p.lha), texto_declinacion(p.declinacion),
                          texto_ecuacion_tiempo(p.eq_tiempo), texto_semidiametro(p.distancia),
                          texto_paralaje(p.distancia));
    } else if (modo == 3) {
      const AlturaAzimut aa = ALT_AZI_SOL(p.lha, d.latitud, p.declinacion);
      fila = GRABA_FILA_5(numero, hora, fecha, texto_altura(aa.altura), texto_azimut(aa.azimut),
                          texto_distancia(p.distancia));
    }
    informe.fila(fila);
    return fila;
  });
  return informe.cerrar();
}
