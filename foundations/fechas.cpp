#include "foundations/fechas.h"

#include "platform/texto.h"

#include <QDate>
#include <cmath>

double GREG_A_JULIANO(const QString& fecha, double fraccion) {
  return GREG_A_JULIANO(platform::val(fecha.mid(0, 2)), platform::val(fecha.mid(3, 2)), platform::val(fecha.mid(6, 4)),
                        fraccion);
}

double GREG_A_JULIANO(double d, double m, double y, double fraccion) {
  using std::floor;
  const double a = floor((14 - m) / 12);
  // Julian day number of the Gregorian date (Fliegel and Van Flandern).
  const double n = d + floor(367 * (m + 12 * a - 2) / 12) + floor(1461 * (y + 4800 - a) / 4) - 32113 -
                   (floor(3 * floor((y + 100 - a) / 100) / 4) - 2);
  return fraccion + (n - 0.5) - 2450000;
}

FechaCivil fecha_de_juliano(double valor) {
  using std::floor;
  const double z = platform::vb_fix(valor);
  // The usual constants (z - 1867216.25) / 36524.25, (b - 122.1) / 365.25 and
  // 30.6001 written in an equivalent form; the century step applies at every
  // date, so the calendar is Gregorian throughout.
  const double alfa = floor(z / 36524.25 - 51.12264);
  const double a = z + 1 + alfa - floor(alfa / 4);
  const double b = a + 1524;
  const double c = floor(b / 365.25 - 0.3343);
  const double d = floor(365.25 * c);
  const double e = floor((b - d) / 30.61);
  FechaCivil f;
  f.dia = int(b - d - floor(30.61 * e));
  f.mes = int(e <= 13.5 ? e - 1 : e - 13);
  f.anio = int(c - 4716 + (f.mes < 2.5 ? 1 : 0));
  return f;
}

namespace {

// Two digits of a number 0..99.
void dos_cifras(char* d, int n) {
  d[0] = char('0' + n / 10);
  d[1] = char('0' + n % 10);
}

}  // namespace

QString JULIANO_A_FECHA(double valor) {
  const FechaCivil f = fecha_de_juliano(valor);
  if (f.dia >= 0 && f.dia <= 99 && f.mes >= 0 && f.mes <= 99 && f.anio >= 1000 && f.anio <= 9999) {
    // Every date of the tables: written digit by digit.
    char t[8];
    dos_cifras(t, f.dia);
    t[2] = '/';
    dos_cifras(t + 3, f.mes);
    t[5] = '/';
    dos_cifras(t + 6, f.anio % 100);
    return QString::fromLatin1(t, 8);
  }
  const QString dos = QStringLiteral("00");
  return platform::formato(f.dia, dos) + QLatin1Char('/') + platform::formato(f.mes, dos) + QLatin1Char('/') +
         QString::number(f.anio).mid(2, 2);
}

QString JULIANO_A_FECHA(const QString& valor) {
  // val() stops at the decimal comma, so it reads the whole part only.
  return JULIANO_A_FECHA(platform::val(valor));
}

QString FECHA_DMA(double clave) {
  const long long c = std::llround(clave);
  if (c >= 10000101 && c <= 99991231) {
    char t[10];
    dos_cifras(t, int(c % 100));
    t[2] = '/';
    dos_cifras(t + 3, int(c / 100 % 100));
    t[5] = '/';
    for (int i = 9, a = int(c / 10000); i >= 6; --i, a /= 10) t[i] = char('0' + a % 10);
    return QString::fromLatin1(t, 10);
  }
  return QStringLiteral("%1/%2/%3")
      .arg(c % 100, 2, 10, QLatin1Char('0'))
      .arg(c / 100 % 100, 2, 10, QLatin1Char('0'))
      .arg(c / 10000);
}

int dias_de_vuelta(double horas) {
  int n = 0;
  while (horas - 24 * n > 12) ++n;
  while (horas - 24 * n < -12) --n;
  return n;
}

int dias_del_huso(double longitud, double huso) { return dias_de_vuelta(huso - longitud / 15); }

double clave_vecina(double clave, int dias) {
  const long long c = std::llround(clave);
  const QDate d = QDate(int(c / 10000), int(c / 100 % 100), int(c % 100)).addDays(dias);
  return d.isValid() ? d.year() * 10000.0 + d.month() * 100 + d.day() : -1;
}
