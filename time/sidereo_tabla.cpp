/*
 * Builds the sidereal time table. filas_sidereo walks the run's days, and fila_del_dia reads each
 * day's Aries values at the request's civil time. ANGULO_HORARIO_ARIES turns those values into the
 * two texts. CALC_SIDEREO loads SI_SI.DBF, stores the rows and prints them.
 */
#include "time/sidereo_tabla.h"

#include "foundations/dias.h"
#include "foundations/minutos.h"
#include "platform/texto.h"
#include "time/sidereo_informe.h"

#include <cmath>

namespace {

// The whole part of a number in two digits.
QString dos_cifras(double n) { return platform::dos_cifras(qint64(n)); }

// The row of one day: its date, the civil time and the two texts.
FilaMultiple fila_del_dia(const TablaSidereo& tabla, const DATOS_ENTRA& d, double clave, const QString& fecha,
                          double hora) {
  const TextosSidereo t = ANGULO_HORARIO_ARIES(aries_en_instante(tabla, clave, hora, d.huso), d.longitud);
  FilaMultiple f;
  f.FECHA = fecha;
  f.DIA_1 = dos_cifras(d.hora) + QLatin1Char(':') + dos_cifras(d.minuto) + QLatin1Char(':') + dos_cifras(d.segundo);
  f.PRI = t.PRI;
  f.SEG = t.SEG;
  return f;
}

}  // namespace

TextosSidereo ANGULO_HORARIO_ARIES(const AriesInstante& aries, double longitud) {
  // Example: ANG_SI 100, a fraction of 0.5 and a change of 361 give 280.5; a longitude of -58.5
  // then gives L = 222°.
  double g = aries.fila.angulo + aries.fraccion * aries.fila.cambio;
  if (g > 360) g -= 360;
  double l = g + longitud;
  // A western longitude can take L below 0: G 10 with -58.5 is -48.5, which is kept as 311.5. An L
  // of 7.5° gives 0.5 h, so SEG is "00 30 00".
  if (l < 0)
    l += 360;
  else if (l > 360)
    l -= 360;

  // Degrees and rounded minutes; 60 minutes are one more degree.
  const GradosMinutos gm = grados_minutos(l);
  TextosSidereo t;
  t.PRI = QString::number(gm.unidades).rightJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + gm.texto_minutos();

  // The sidereal time, every part truncated.
  const double h = l / 15;
  const double hh = platform::vb_fix(h);
  const double m = (h - hh) * 60;
  const double mm = platform::vb_fix(m);
  const double ss = platform::vb_fix((m - mm) * 60);
  t.SEG = dos_cifras(hh) + QLatin1Char(' ') + dos_cifras(mm) + QLatin1Char(' ') + dos_cifras(ss);
  return t;
}

std::vector<FilaMultiple> filas_sidereo(const TablaSidereo& tabla, const DATOS_ENTRA& d, double dias) {
  const double hora = d.hora + d.minuto / 60 + d.segundo / 3600;
  PasoDias paso = PasoDias::desde(d.anio, d.mes, d.dia);

  // dd/mm/yy: the day's text, the walk's month, the year's last two digits.
  const auto fecha = [&paso](const QString& dia, const QString& anio_texto) {
    return dia + QLatin1Char('/') + paso.mes_txt + QLatin1Char('/') + anio_texto.mid(2, 2);
  };

  std::vector<FilaMultiple> filas;
  if (dias <= 1) {
    // The key joins the year, month and day texts in that order (yyyymmdd) before the result is
    // read as a number.
    const double clave = platform::val(d.anio + d.mes + d.dia);
    filas.push_back(fila_del_dia(tabla, d, clave, fecha(d.dia, d.anio), hora));
  } else {
    filas.reserve(size_t(dias));
    // The walk is advanced before each row, so every row's date and key come from paso and not
    // from the request's date.
    for (long i = 0; i <= dias - 1; ++i) {
      paso.avanza();
      filas.push_back(fila_del_dia(tabla, d, paso.clave, paso.fecha_corta(), hora));
    }
  }
  for (size_t i = 0; i < filas.size(); ++i) filas[i].NUMERO = long(i) + 1;
  return filas;
}

FormaInforme CALC_SIDEREO(const pedidos::Pedido& pedido) {
  const TablaSidereo tabla = TablaSidereo::cargar();
  const std::vector<FilaMultiple> filas = filas_sidereo(tabla, pedido.entra, pedido.cantidad);
  // Every row is computed before escribe_multiple, so a day that stops filas_sidereo leaves
  // MULTIPLE untouched by this call.
  escribe_multiple(filas);
  return IMPRIME_SIDEREO(filas, pedido.ancho_pagina, pedido.encabezado);
}
