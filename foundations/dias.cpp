/*
 * Walks days as a base day plus a growing offset. desde loads the texts with offset -1 and primes
 * one avanza, and each later avanza adds the offset, moving to the next month, and year after
 * December, once the sum passes the month's length. The year lives only in the anio text, read
 * again at every step.
 */
#include "foundations/dias.h"

#include "foundations/meses.h"
#include "platform/texto.h"

namespace {
// The whole number the year text spells.
long long anio_de(const QString& anio_texto) {
  return static_cast<long long>(platform::vb_fix(platform::val(anio_texto)));
}

// The month length of month `mes` of the year the text spells, or `antes`
// for a month number outside 1..12.
int largo_mes(int mes, const QString& anio_texto, int antes) {
  const int dias = dias_del_mes(mes, bisiesto_cada_cuatro(double(anio_de(anio_texto))));
  return dias != 0 ? dias : antes;
}
}  // namespace

PasoDias PasoDias::desde(const QString& anio_texto, const QString& mes_texto, const QString& dia_texto) {
  PasoDias p;
  p.anio = anio_texto;
  p.contador = -1;
  p.base = int(platform::val(dia_texto));
  p.mes = int(platform::val(mes_texto));
  // Passing the default length 0 as fallback leaves a month outside 1..12 with length 0.
  p.dias_del_mes = largo_mes(p.mes, p.anio, p.dias_del_mes);
  p.avanza();
  return p;
}

void PasoDias::avanza() {
  const long long y = anio_de(anio);
  dia = int(base + contador);
  if (dia > dias_del_mes) {
    // The walk has left the month.
    base = 0;
    mes += 1;
    // Base 0 plus offset 1 gives day 1; later steps give 2, 3 as the offset grows.
    contador = 1;
    if (mes > 12) {
      mes = 1;
      anio = QString::number(y + 1);
    }
    dias_del_mes = largo_mes(mes, anio, dias_del_mes);
    dia = int(base + contador);
  }
  dia_txt = platform::formato(dia, QStringLiteral("00"));
  mes_txt = platform::formato(mes, QStringLiteral("00"));
  clave = platform::val(anio + mes_txt + dia_txt);
  contador += 1;
}

QString PasoDias::fecha_corta() const {
  return dia_txt + QLatin1Char('/') + mes_txt + QLatin1Char('/') + anio.mid(2, 2);
}

void DIAS_MES(int mes, const QString& anio_texto, int& dias_del_mes) {
  dias_del_mes = largo_mes(mes, anio_texto, dias_del_mes);
}

void AVANZA_DIA(PasoDias& paso) { paso.avanza(); }

PasoDias prepara_paso_dias(const QString& anio_texto, const QString& mes_texto, const QString& dia_texto) {
  return PasoDias::desde(anio_texto, mes_texto, dia_texto);
}
