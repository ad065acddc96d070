#include "foundations/revision_tablas.h"

#include "foundations/fechas.h"
#include "platform/errores.h"

#include <QDate>
#include <cmath>

namespace revision_tablas {

namespace {

// A value as the almanac writes numbers (decimal comma), without trailing zeros.
QString texto(double v) {
  if (!std::isfinite(v)) return QStringLiteral("(no es un número)");
  QString t = QString::number(v, 'f', 6);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The day of a key, when it is a valid one.
QDate fecha(Claves claves, double k) {
  if (!std::isfinite(k) || std::fabs(k) > 1e9) return {};
  if (claves == Claves::AAAAMMDD) {
    if (k != std::floor(k)) return {};
    const long long n = (long long)k;
    return QDate(int(n / 10000), int(n / 100 % 100), int(n % 100));
  }
  return QDate::fromJulianDay(qint64(std::floor(k + 2450000.5)));
}

// Days between two keys.
double dias_entre(Claves claves, double a, double b) {
  if (claves == Claves::AAAAMMDD) return double(fecha(claves, a).daysTo(fecha(claves, b)));
  return b - a;
}

[[noreturn]] void danada(const QString& tabla, const QString& que) {
  throw platform::ErrorDatos(QStringLiteral("La tabla %1 está dañada: %2.").arg(tabla, que));
}

QString dia_texto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

namespace {

// The checks, over any reader of the values (`valor(fila, columna)`).
template <typename Valor>
void revisar_con(const QString& tabla, Claves claves, int filas, int columna_dia, const Valor& valor,
                 const std::vector<Campo>& campos) {
  // The days: valid, ascending, each at most once (a day a row but the Moon's).
  // Only yyyymmdd keys need their dates to be compared; the Julian keys are
  // compared as numbers and dated only for a message.
  const bool por_fechas = claves == Claves::AAAAMMDD;
  std::vector<QDate> dias(por_fechas ? size_t(std::max(filas, 0)) : 0);
  const auto dia = [&](int i) { return por_fechas ? dias[size_t(i)] : fecha(claves, valor(i, columna_dia)); };
  for (int i = 0; i < filas; ++i) {
    const double k = valor(i, columna_dia);
    bool valida;
    if (por_fechas) {
      dias[size_t(i)] = fecha(claves, k);
      valida = dias[size_t(i)].isValid();
    } else {
      // fecha() gives a valid date for every finite key within 1e9 days.
      valida = std::isfinite(k) && std::fabs(k) <= 1e9 && (claves != Claves::Juliano || k - 0.5 == std::floor(k));
    }
    if (!valida) danada(tabla, QStringLiteral("la fila %1 tiene DIA = %2, que no es un día").arg(i + 1).arg(texto(k)));
    if (i > 0) {
      const double antes = valor(i - 1, columna_dia);
      const bool orden = claves == Claves::Instante ? k > antes
                         : por_fechas              ? dias[size_t(i)] > dias[size_t(i) - 1]
                                                   : std::floor(k + 2450000.5) > std::floor(antes + 2450000.5);
      if (!orden)
        danada(tabla, QStringLiteral("el día %1 de la fila %2 no sigue al día %3 de la fila anterior")
                          .arg(dia_texto(dia(i)))
                          .arg(i + 1)
                          .arg(dia_texto(dia(i - 1))));
    }
  }
  const auto fuera = [&](int i, const Campo& c, const QString& motivo) {
    danada(tabla, QStringLiteral("el día %1 tiene %2 = %3 (%4)")
                      .arg(dia_texto(dia(i)), c.nombre, texto(valor(i, c.columna)), motivo));
  };
  for (const Campo& c : campos) {
    for (int i = 0; i < filas; ++i) {
      const double v = valor(i, c.columna);
      if (!std::isfinite(v) || v < c.minimo || v > c.maximo)
        fuera(i, c, QStringLiteral("fuera de %1 a %2").arg(texto(c.minimo), texto(c.maximo)));
    }
    if (c.cambio <= 0) continue;
    // The change from each row to the next. A value alone out of step
    // jumps from the row before it and to the row after it: that row is
    // named; a jump with no second one names the row after it (or the first
    // row, when the jump is from it).
    const auto salto = [&](int i) {
      const double dt = dias_entre(claves, valor(i, columna_dia), valor(i + 1, columna_dia));
      double d = valor(i + 1, c.columna) - valor(i, c.columna) - c.avance * dt;
      if (c.angulo) d -= 360 * std::round(d / 360);
      return std::fabs(d) > c.cambio * dt + 1e-9 ? d : 0.0;
    };
    for (int i = 0; i + 1 < filas; ++i) {
      const double d = salto(i);
      if (d == 0) continue;
      const bool doble = i + 2 < filas && salto(i + 1) != 0;
      const int culpable = doble || i > 0 ? i + 1 : 0;
      fuera(culpable, c,
            QStringLiteral("un cambio de %1 desde %2, más del que el astro puede hacer")
                .arg(texto(std::fabs(d)), culpable == i + 1 ? QStringLiteral("la fila anterior")
                                                            : QStringLiteral("la fila siguiente")));
    }
  }
}

}  // namespace

void revisar(const QString& tabla, Claves claves, int filas, int columna_dia,
             const std::function<double(int, int)>& valor, const std::vector<Campo>& campos) {
  revisar_con(tabla, claves, filas, columna_dia, valor, campos);
}

void revisar(const QString& tabla, Claves claves, const double* valores, int filas, int columnas, int columna_dia,
             const std::vector<Campo>& campos) {
  const auto valor = [valores, columnas](int f, int c) { return valores[size_t(f) * size_t(columnas) + size_t(c)]; };
  revisar_con(tabla, claves, filas, columna_dia, valor, campos);
}

std::vector<Campo> campos_sol(int angulo, int declinacion, int cte_angulo, int cte_declin) {
  // The Sun's hour angle at 0 h moves by the change of the equation of time
  // (under 0,13 degrees a day; a degree is allowed), its declination by
  // under 0,41 degrees a day.
  return {
      {QStringLiteral("ANGULO"), angulo, 0, 360, 1.0, 0, true},
      {QStringLiteral("DECLINACIO"), declinacion, -24, 24, 0.5},
      {QStringLiteral("cte_angulo"), cte_angulo, 359, 361},
      {QStringLiteral("cte_declin"), cte_declin, -1, 1},
  };
}

Campo campo_distancia_sol(int distancia) {
  // 0,983 to 1,017 units, changing by under 0,0003 a day.
  return {QStringLiteral("DISTANCIA"), distancia, 0.97, 1.03, 0.002};
}

std::vector<Campo> campos_ecuacion(int eq_tiempo, int cte_eq_tie) {
  // Within 17 minutes either way, changing by under half a minute a day.
  return {
      {QStringLiteral("eq_tiempo"), eq_tiempo, -20, 20, 1.0},
      {QStringLiteral("cte_eq_tie"), cte_eq_tie, -1, 1},
  };
}

std::vector<Campo> campos_planeta(const QString& sufijo, int angulo, int declinacion, int cte_angulo,
                                  int cte_declin, int distancia) {
  // A planet's hour angle at 0 h advances by the sidereal day's 0,9856
  // degrees less its own motion in right ascension (at most about 1,3
  // degrees a day, Venus's); its declination changes by under a degree a
  // day, its distance by under 0,03 astronomical units. Saturn stays within
  // 11,1 units.
  return {
      {QStringLiteral("ANGULO_") + sufijo, angulo, 0, 360, 2.0, 1.0, true},
      {QStringLiteral("DECLIN_") + sufijo, declinacion, -90, 90, 1.0},
      {QStringLiteral("CTE_ANG_") + sufijo, cte_angulo, 357, 363},
      {QStringLiteral("CTE_DEC_") + sufijo, cte_declin, -1.5, 1.5},
      {QStringLiteral("DIST_") + sufijo, distancia, 1e-6, 12, 0.03},
  };
}

std::vector<Campo> campos_aries(int angulo, int cambio) {
  // The sidereal angle at 0 h advances 0,9856 degrees a day, all year (the
  // nutation moves it by thousandths of a degree).
  return {
      {QStringLiteral("ANG_SI"), angulo, 0, 360, 0.05, 0.9856, true},
      {QStringLiteral("cte_ang"), cambio, 359, 362},
  };
}

std::vector<Campo> campos_luna(int angulo, int declinacion, int distancia) {
  // The Moon's hour angle advances 360,9856 degrees a day less its motion in
  // right ascension (11 to 16 degrees a day); its declination changes by
  // under 7 degrees a day and its distance (356.000 to 407.000 km) by under
  // 8.000 km a day.
  return {
      {QStringLiteral("ANGULO"), angulo, 0, 360, 12, 347.5, true},
      {QStringLiteral("DECLINACION"), declinacion, -90, 90, 8},
      {QStringLiteral("DISTANCIA"), distancia, 300000, 450000, 10000},
  };
}

}  // namespace revision_tablas
