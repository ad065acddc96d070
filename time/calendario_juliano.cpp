/*
 * Builds a year's Julian-day calendar and the texts derived from it. calcular_calendario_juliano
 * gets 1 January's prefix and four-digit rest from JULIANO_PARTES, then walks the dates month by
 * month. It writes each count into dias and its text into rejilla, moving to the next prefix when
 * the count passes 9999. The other functions only read the returned struct, so it must be computed
 * first.
 */
#include "time/calendario_juliano.h"

#include "foundations/fechas.h"
#include "foundations/meses.h"
#include "platform/archivo_texto.h"
#include "platform/sistema.h"
#include "platform/texto.h"
#include "time/fiestas.h"
#include "time/juliano.h"

namespace {

QString linea_de(const QString& prefijo, int modo) {
  // Any modo other than 1 gets the four-underscore form of kind 2.
  return prefijo + (modo == 1 ? QStringLiteral("____._") : QStringLiteral("____"));
}

}  // namespace

const QStringList& encabezados_meses() {
  // The list is built once, on the first call, so the returned reference stays valid.
  static const QStringList meses = {
      QStringLiteral("Enero"),  QStringLiteral("Febre."), QStringLiteral("Marzo"),  QStringLiteral("Abril"),
      QStringLiteral("Mayo"),   QStringLiteral("Junio"),  QStringLiteral("Julio"),  QStringLiteral("Agost."),
      QStringLiteral("Setie."), QStringLiteral("Octub."), QStringLiteral("Novie."), QStringLiteral("Dicie."),
  };
  return meses;
}

QString CalendarioJuliano::linea_prefijo() const { return linea_de(prefijo, modo); }

QString CalendarioJuliano::linea_prefijo_nuevo() const { return linea_de(prefijo_nuevo, modo); }

CalendarioJuliano calcular_calendario_juliano(const QString& anio_texto, int modo) {
  CalendarioJuliano c;
  c.modo = modo;
  const QString anio = anio_texto.trimmed();
  // For 2026 the header's example gives prefix "246" and rest 1041.5, so the count starts at 1041.
  const PartesJuliano partes = JULIANO_PARTES(QStringLiteral("01/01/") + anio);
  c.prefijo = partes.prefijo;
  c.resto = partes.resto;
  c.bisiesto = IsLeapYear(int(platform::val(anio)));

  // Every cell starts empty. Row 0 column 0 and the cells of dates that do not exist, such as 30
  // February, stay that way.
  c.rejilla = Rejilla(32, QStringList(13));
  for (int d = 1; d <= 31; ++d) c.rejilla[d][0] = DOS_DIGITOS(d);

  QString prefijo_vigente = c.prefijo;
  int contador = int(platform::vb_int(c.resto));  // CONTADOR_JULIANO
  for (int m = 1; m <= 12; ++m) {
    c.rejilla[0][m] = encabezados_meses()[m - 1];
    // dias is value-initialised, so entries past a month's length stay 0.
    for (int d = 1; d <= dias_del_mes(m, c.bisiesto); ++d) {
      c.dias[m - 1][d - 1] = std::int16_t(contador);
      QString celda = platform::formato(contador, QStringLiteral("0000"));
      if (modo == 1) {
        celda += QStringLiteral(".5");
      } else {
        // Rebuilds the full number for the weekday: 246 × 10000 + 1041 + 0.5 = 2461041.5, a date
        // at 0 h as DIA_SEMANA expects. Only the weekday's first letter is kept.
        const double jd = platform::val(prefijo_vigente) * 10000 + contador + 0.5;
        celda += QLatin1Char(' ') + DIA_SEMANA(jd).left(1);
      }
      c.rejilla[d][m] = celda;
      if (++contador > 9999) {
        // The count runs into the next prefix; the day whose number is the
        // new prefix followed by 0001 at noon is the first day under it.
        c.cambio_prefijo = true;
        // The count is 10000 here, so it restarts at 0 and the next day shows 0000. At most 366
        // counts from a start below 10000 can pass 9999 only once in a year.
        contador = 10000 - contador;
        // The prefix "246" becomes "247". Later weekdays use the new prefix through
        // prefijo_vigente.
        c.prefijo_nuevo = platform::numero_general(platform::val(c.prefijo) + 1);
        c.fecha_cambio = JULIANO_A_FECHA(c.prefijo_nuevo + QStringLiteral("0001"));
        prefijo_vigente = c.prefijo_nuevo;
      }
    }
  }
  return c;
}

QString LINEA_ANO_JULIANO(const QString& anio_texto, const CalendarioJuliano& c) {
  QString linea = QStringLiteral("Año: ") + anio_texto + platform::espacios(4) + QString::fromUtf8(kEtiquetaDiaJuliano) +
                  QLatin1Char(' ') + c.linea_prefijo();
  if (c.cambio_prefijo)
    linea += platform::espacios(9) + QString::fromUtf8(kEtiquetaAPartir) + QLatin1Char(' ') + c.fecha_cambio +
             QLatin1Char(' ') + c.linea_prefijo_nuevo();
  return linea;
}

QStringList lineas_tabla_dias(const CalendarioJuliano& c) {
  using platform::espacios;
  static const char* const kMeses[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  QStringList l;
  // The lines are two empty lines, the title block, the rule, two head lines, 31 day lines and the
  // closing rule: 41 in all.
  l << QString() << QString();
  l << espacios(34) + QStringLiteral("JULIAN DATE CALENDAR");
  l << espacios(37);
  l << espacios(34) + QString(20, QLatin1Char('-'));
  l << QString();
  const QString raya = espacios(6) + QString(77, QLatin1Char('_'));
  l << raya;
  QString cabeza = espacios(3) + QStringLiteral("  |Day|");
  for (const char* mes : kMeses) cabeza += espacios(3) + QLatin1String(mes);
  l << cabeza + QStringLiteral(" |");
  l << espacios(3) + QStringLiteral("  |___|") + QString(73, QLatin1Char('_')) + QLatin1Char('|');
  for (int d = 1; d <= 31; ++d) {
    QString linea = espacios(4) + QStringLiteral(" |") + DOS_DIGITOS(d) + QStringLiteral(" |");
    for (int m = 1; m <= 12; ++m) {
      linea += espacios(3);
      // rightJustified pads to three digits without cutting, so 41 prints as 041 and 1041 stays
      // four characters wide.
      if (d <= dias_del_mes(m, c.bisiesto))
        linea += QString::number(c.dias[m - 1][d - 1]).rightJustified(3, QLatin1Char('0'));
    }
    l << linea + QStringLiteral(" |");
  }
  l << raya;
  return l;
}

QString archivo_tabla_dias(const CalendarioJuliano& c) {
  return QLatin1String(c.bisiesto ? kTablaDiasBisiesto : kTablaDiasComun);
}

void GRABA_CALENDARIO_TXT(const CalendarioJuliano& c) {
  platform::ArchivoTexto archivo(platform::archivo_sistema(archivo_tabla_dias(c)));
  for (const QString& linea : lineas_tabla_dias(c)) archivo.linea(linea);
  archivo.cerrar();
}
