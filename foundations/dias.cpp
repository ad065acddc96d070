#include "foundations/dias.h"

#include "foundations/estado.h"
#include "platform/texto.h"

namespace {
// The whole number the year text spells.
long long anio_de(const QString& anio_texto) {
  return static_cast<long long>(platform::vb_fix(platform::val(anio_texto)));
}
}  // namespace

void DIAS_MES(int mes, const QString& anio_texto) {
  Estado& e = estado();
  switch (mes) {
    case 2:
      e.DIAS_DEL_MES = anio_de(anio_texto) % 4 == 0 ? 29 : 28;
      break;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      e.DIAS_DEL_MES = 31;
      break;
    case 4: case 6: case 9: case 11:
      e.DIAS_DEL_MES = 30;
      break;
    default:
      break;
  }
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
