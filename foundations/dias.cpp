#include "foundations/dias.h"

#include "foundations/estado.h"
#include "foundations/meses.h"
#include "platform/texto.h"

namespace {
// The whole number the year text spells.
long long anio_de(const QString& anio_texto) {
  return static_cast<long long>(platform::vb_fix(platform::val(anio_texto)));
}
}  // namespace

void DIAS_MES(int mes, const QString& anio_texto) {
  const int dias = dias_del_mes(mes, bisiesto_cada_cuatro(double(anio_de(anio_texto))));
  if (dias != 0) estado().DIAS_DEL_MES = dias;
}

void AVANZA_DIA(QString& anio_texto, int& dia_base) {
  Estado& e = estado();
  const long long anio = anio_de(anio_texto);
  e.DIA_ACTUAL = int(dia_base + e.CONTADOR_DIA);
  if (e.DIA_ACTUAL > e.DIAS_DEL_MES) {
    // The walk has left the month.
    dia_base = 0;
    e.MES_ACTUAL += 1;
    e.CONTADOR_DIA = 1;
    if (e.MES_ACTUAL > 12) {
      e.MES_ACTUAL = 1;
      anio_texto = QString::number(anio + 1);
    }
    DIAS_MES(e.MES_ACTUAL, anio_texto);
    e.DIA_ACTUAL = int(dia_base + e.CONTADOR_DIA);
  }
  e.DIA_TXT = platform::formato(e.DIA_ACTUAL, QStringLiteral("00"));
  e.MES_TXT = platform::formato(e.MES_ACTUAL, QStringLiteral("00"));
  e.FECHA_CLAVE = platform::val(anio_texto + e.MES_TXT + e.DIA_TXT);
  e.CONTADOR_DIA += 1;
}

int prepara_paso_dias(QString& anio_texto, const QString& mes_texto, const QString& dia_texto) {
  Estado& e = estado();
  e.CONTADOR_DIA = -1;
  int dia_base = int(platform::val(dia_texto));
  e.MES_ACTUAL = int(platform::val(mes_texto));
  DIAS_MES(e.MES_ACTUAL, anio_texto);
  AVANZA_DIA(anio_texto, dia_base);
  return dia_base;
}
