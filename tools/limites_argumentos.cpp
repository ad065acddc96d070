/*
 * Checks a general request's numbers against what the dialog's controls can hold. The values'
 * forms must already be right, because their parts are indexed without being counted.
 * verificar_limites checks the date's year, month and day, then the time and place through
 * verificar_hora and verificar_lugar, then the count and the interval. verificar_lugar runs
 * verificar_signo on each place value before testing its ranges. Every refusal returns false, with
 * a message in error that names the argument.
 */
#include "tools/limites_argumentos.h"

#include <QDate>
#include <QStringList>

namespace ejecutor {

namespace {

// The numbers of a value of the form sD:M[:S] or D/M/Y ("0" alone is all
// zeros); the sign, when the form has one, is left out.
QList<int> partes(const QString& texto, QChar separador, bool con_signo) {
  // A part that is not a number gives 0 through toInt. For example "+5:30" with a sign gives {5,
  // 30}, while a lone "0" gives three zeros even for the two-number zone.
  QList<int> r;
  if (con_signo && texto == QLatin1String("0")) return {0, 0, 0};
  for (const QString& p : (con_signo ? texto.mid(1) : texto).split(separador)) r.append(p.toInt());
  return r;
}

// One row for each place argument, holding what verificar_lugar and verificar_signo need for it.
struct Limite {
  const char* argumento;
  const QString& valor;
  int grados;          // highest degrees or hours
  int paso_minutos;    // 1, or 30 for the zone's minutes
  int cifras;          // digits of the degrees or hours written in full
  const char* texto;   // what the control holds
};

}  // namespace

bool verificar_limites(const Argumentos& a, QString& error) {
  // f is indexed up to its third entry, so the date must already have its day/month/year form.
  const QList<int> f = partes(a.fecha, QLatin1Char('/'), false);
  if (f[2] != kAnioDelDialogo) {
    error = QStringLiteral("--date: el año debe ser %1").arg(kAnioDelDialogo);
    return false;
  }
  // The month is tested before QDate so that a month of 13 gets its own message rather than the
  // message about the day.
  if (f[1] < 1 || f[1] > 12) {
    error = QStringLiteral("--date: el mes debe ser de 1 a 12");
    return false;
  }
  // For example 31/4/2026 gives "--date: el día 31 no existe en el mes 04 de 2026".
  if (!QDate(f[2], f[1], f[0]).isValid()) {
    error = QStringLiteral("--date: el día %1 no existe en el mes %2 de %3")
                .arg(f[0])
                .arg(f[1], 2, 10, QLatin1Char('0'))
                .arg(f[2]);
    return false;
  }
  if (!verificar_hora(a, error) || !verificar_lugar(a, error)) return false;
  const struct {
    const char* argumento;
    const QString& valor;
    int maximo;
  } cajas[] = {{"--count", a.cantidad, kCantidadMaxima}, {"--interval", a.intervalo, kIntervaloMaximo}};
  for (const auto& c : cajas)
    if (!grupos_de_cifras(c.valor, QChar(), {{1, 9}}) || c.valor.toInt() < 1 || c.valor.toInt() > c.maximo) {
      error = QStringLiteral("%1 debe ser un número entero de 1 a %2").arg(QLatin1String(c.argumento)).arg(c.maximo);
      return false;
    }
  return true;
}

bool verificar_hora(const Argumentos& a, QString& error) {
  const QList<int> h = partes(a.hora, QLatin1Char(':'), false);
  if (h[0] > 23 || h[1] > 59 || h[2] > 59) {
    error = QStringLiteral("--time: la hora admite de 0 a 23, y los minutos y segundos de 0 a 59");
    return false;
  }
  return true;
}

bool verificar_lugar(const Argumentos& a, QString& error) {
  const Limite lugar[] = {
      {"--lat", a.latitud, 81, 1, 2, "la latitud admite de 0 a 81 grados, y de 0 a 59 minutos y segundos"},
      {"--lon", a.longitud, 179, 1, 3, "la longitud admite de 0 a 179 grados, y de 0 a 59 minutos y segundos"},
      {"--zone", a.huso, 13, 30, 2, "el huso horario admite de 0 a 13 horas, y 0 o 30 minutos"},
  };
  for (const Limite& l : lugar) {
    if (!verificar_signo(l.argumento, l.valor, l.cifras, error)) return false;
    const QList<int> p = partes(l.valor, QLatin1Char(':'), true);
    // A paso_minutos of 30 lets only 0 or 30 through for the zone, while a step of 1 allows any
    // minute.
    bool dentro = p[0] <= l.grados && p[1] <= 59 && p[1] % l.paso_minutos == 0;
    // The zone has two numbers, so its seconds are not checked; a lone "0" still gives three
    // zeros.
    if (p.size() > 2) dentro = dentro && p[2] <= 59;
    if (!dentro) {
      error = QStringLiteral("%1: %2").arg(QLatin1String(l.argumento), QString::fromUtf8(l.texto));
      return false;
    }
  }
  return true;
}

bool verificar_signo(const char* argumento, const QString& valor, int cifras, QString& error) {
  // "0", then the first number written in full ("003:00"): no hemisphere
  // ticked. "03:00" is a value whose sign was left out.
  if (!valor.startsWith(QLatin1Char('0')) || valor.section(QLatin1Char(':'), 0, 0).size() > cifras) return true;
  // An all-zero value passes whatever its sign, for example the zone "00:00".
  for (int n : partes(valor, QLatin1Char(':'), true))
    if (n != 0) {
      const bool latitud = qstrcmp(argumento, "--lat") == 0, huso = qstrcmp(argumento, "--zone") == 0;
      const QString forma = huso ? QStringLiteral("sHH:MM") : latitud ? QStringLiteral("sDD:MM:SS")
                                                                      : QStringLiteral("sDDD:MM:SS");
      // The zone and the longitude both use east and west in the message.
      const QString mas = latitud ? QStringLiteral("norte") : QStringLiteral("este");
      const QString menos = latitud ? QStringLiteral("sur") : QStringLiteral("oeste");
      error = QStringLiteral("%1 %2 no tiene signo: debe ser %3, con s + (%4), - (%5) o 0 (sin hemisferio)")
                  .arg(QLatin1String(argumento), valor, forma, mas, menos);
      return false;
    }
  return true;
}

}  // namespace ejecutor
