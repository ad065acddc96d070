#include "foundations/dias.h"

#include "foundations/estado.h"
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

// The walk as the shared state holds it, and back.
PasoDias paso_compartido(const QString& anio_texto, int dia_base) {
  const Estado& e = estado();
  PasoDias p;
  p.anio = anio_texto;
  p.base = dia_base;
  p.contador = e.CONTADOR_DIA;
  p.dia = e.DIA_ACTUAL;
  p.mes = e.MES_ACTUAL;
  p.dias_del_mes = e.DIAS_DEL_MES;
  p.dia_txt = e.DIA_TXT;
  p.mes_txt = e.MES_TXT;
  p.clave = e.FECHA_CLAVE;
  return p;
}

void a_compartido(const PasoDias& p, QString& anio_texto, int& dia_base) {
  Estado& e = estado();
  anio_texto = p.anio;
  dia_base = p.base;
  e.CONTADOR_DIA = p.contador;
  e.DIA_ACTUAL = p.dia;
  e.MES_ACTUAL = p.mes;
  e.DIAS_DEL_MES = p.dias_del_mes;
  e.DIA_TXT = p.dia_txt;
  e.MES_TXT = p.mes_txt;
  e.FECHA_CLAVE = p.clave;
}
}  // namespace

PasoDias PasoDias::desde(const QString& anio_texto, const QString& mes_texto, const QString& dia_texto) {
  PasoDias p;
  p.anio = anio_texto;
  p.contador = -1;
  p.base = int(platform::val(dia_texto));
  p.mes = int(platform::val(mes_texto));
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

void DIAS_MES(int mes, const QString& anio_texto) {
  Estado& e = estado();
  e.DIAS_DEL_MES = largo_mes(mes, anio_texto, e.DIAS_DEL_MES);
}

void AVANZA_DIA(QString& anio_texto, int& dia_base) {
  PasoDias p = paso_compartido(anio_texto, dia_base);
  p.avanza();
  a_compartido(p, anio_texto, dia_base);
}

int prepara_paso_dias(QString& anio_texto, const QString& mes_texto, const QString& dia_texto) {
  // The length of an invalid start month stays what the shared state held.
  PasoDias p = paso_compartido(anio_texto, 0);
  p.contador = -1;
  p.base = int(platform::val(dia_texto));
  p.mes = int(platform::val(mes_texto));
  p.dias_del_mes = largo_mes(p.mes, p.anio, p.dias_del_mes);
  p.avanza();
  int dia_base = 0;
  a_compartido(p, anio_texto, dia_base);
  return dia_base;
}
