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
  return fecha_juliana(k);
}

// Days between two keys.
double dias_entre(Claves claves, double a, double b) {
  if (claves == Claves::AAAAMMDD) return double(fecha(claves, a).daysTo(fecha(claves, b)));
  return b - a;
}

// The rows' step in days.
double paso_de(Claves claves) { return claves == Claves::Instante ? PASO_INSTANTES : 1.0; }

// The steps from key a to key b.
double pasos_entre(Claves claves, double a, double b) { return dias_entre(claves, a, b) / paso_de(claves); }

// The nearest whole number, without a call to the library (the checks run on
// every row a request reads).
double entero_cercano(double x) { return x >= 0 ? double((long long)(x + 0.5)) : -double((long long)(0.5 - x)); }

// How far, in steps, an instant may lie from its step: the keys of a sound
// table lie on the steps to the last bits of a double (a millionth of a step
// is a tenth of a millisecond).
constexpr double kFueraDePaso = 1e-6;

// A change column against the difference of its value's rows: the tables
// keep 11 decimals, so a change and the difference of two rounded values part
// by under three half-units of the last one.
constexpr double kRedondeo = 1e-10;

[[noreturn]] void danada(const QString& tabla, const QString& que) {
  throw platform::ErrorDatos(QStringLiteral("La tabla %1 está dañada: %2.").arg(tabla, que));
}

QString dia_texto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

QDate fecha_juliana(double clave) { return QDate::fromJulianDay(qint64(std::floor(clave + 2450000.5))); }

void danado(const QString& tabla, const QDate& dia, const QString& campo, const QString& valor, const QString& motivo) {
  danada(tabla, QStringLiteral("el día %1 tiene %2 = %3 (%4)").arg(dia_texto(dia), campo, valor, motivo));
}

void danado(const QString& tabla, const QDate& dia, const QString& campo, double valor, const QString& motivo) {
  danado(tabla, dia, campo, texto(valor), motivo);
}

void falta_antes(const QString& tabla, Claves claves, double clave, const QString& campo_dia) {
  QString falta;
  if (claves == Claves::AAAAMMDD) {
    falta = QStringLiteral("del día %1").arg(dia_texto(fecha(claves, clave).addDays(-1)));
  } else {
    const double antes = clave - paso_de(claves);
    falta = QStringLiteral("del día %1").arg(dia_texto(fecha(claves, antes)));
    if (claves == Claves::Instante) {
      const long long minutos = std::llround((antes - std::floor(antes - 0.5) - 0.5) * 1440);
      falta = QStringLiteral("de las %1:%2 ")
                  .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                  .arg(minutos % 60, 2, 10, QLatin1Char('0')) +
              falta;
    }
  }
  danado(tabla, fecha(claves, clave), campo_dia, clave, QStringLiteral("falta antes la fila ") + falta);
}

namespace {

// The checks, over any reader of the values (`valor(fila, columna)`).
template <typename Valor>
void revisar_con(const QString& tabla, Claves claves, int filas, int columna_dia, const Valor& valor,
                 const std::vector<Campo>& campos, const QString& campo_dia) {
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
    if (!valida) danada(tabla, QStringLiteral("la fila %1 tiene %2 = %3, que no es un día").arg(i + 1).arg(campo_dia, texto(k)));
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
  // One row a step: the Moon's on its 20-minute steps from 0 h, and none
  // missing between two rows.
  for (int i = 0; i < filas; ++i) {
    const double k = valor(i, columna_dia);
    if (claves == Claves::Instante) {
      const double n = (k - 0.5) / PASO_INSTANTES;
      if (std::fabs(n - entero_cercano(n)) > kFueraDePaso)
        danado(tabla, dia(i), campo_dia, k,
               QStringLiteral("no es el instante de una fila: la tabla tiene una cada 20 minutos desde las 0 h"));
    }
    if (i > 0 && std::fabs(pasos_entre(claves, valor(i - 1, columna_dia), k) - 1) >= 0.5)
      falta_antes(tabla, claves, k, campo_dia);
  }

  const auto fuera = [&](int i, const Campo& c, const QString& motivo) {
    danado(tabla, dia(i), c.nombre, valor(i, c.columna), motivo);
  };
  const auto es_angulo = [&](int columna) {
    for (const Campo& c : campos)
      if (c.columna == columna) return c.angulo;
    return false;
  };
  for (const Campo& c : campos) {
    for (int i = 0; i < filas; ++i) {
      const double v = valor(i, c.columna);
      if (!std::isfinite(v) || v < c.minimo || v > c.maximo)
        fuera(i, c, QStringLiteral("fuera de %1 a %2").arg(texto(c.minimo), texto(c.maximo)));
    }
    // The change from row i to the next, an angle's taken the nearest way
    // round its mean advance (both values within 0 to 360: one turn at most).
    const double avance = c.avance * paso_de(claves);
    const auto diferencia = [&](int i) {
      double d = valor(i + 1, c.columna) - valor(i, c.columna);
      if (c.angulo) {
        if (d - avance > 180) d -= 360;
        else if (d - avance < -180) d += 360;
      }
      return d;
    };
    if (c.cambio > 0) {
      // The change from each row to the next. A value alone out of step
      // jumps from the row before it and to the row after it: that row is
      // named; a jump with no second one names the row after it (or the
      // first row, when the jump is from it).
      const double dt = paso_de(claves);
      const auto salto = [&](int i) {
        const double d = diferencia(i) - avance;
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
    if (c.curva > 0 && filas >= 3) {
      // The smooth course: the second difference at each inner row. A value
      // moved by x moves the second difference at its own row by 2x and at
      // each neighbour's by x; the row named is the one that lies farthest
      // from what its neighbours give (the middle of the two beside it, or
      // for an end row the line through the next two).
      const auto aparte = [&](int j) {
        if (j == 0) return std::fabs(diferencia(1) - diferencia(0));
        if (j == filas - 1) return std::fabs(diferencia(j - 1) - diferencia(j - 2));
        return std::fabs(diferencia(j) - diferencia(j - 1)) / 2;
      };
      for (int i = 1; i + 1 < filas; ++i) {
        if (std::fabs(diferencia(i) - diferencia(i - 1)) <= c.curva) continue;
        int culpable = i;
        for (int j : {i - 1, i + 1})
          if (aparte(j) > aparte(culpable)) culpable = j;
        fuera(culpable, c, QStringLiteral("se aparta de la marcha de las filas vecinas más de lo que el astro puede"));
      }
    }
    if (c.cambio_de >= 0) {
      // The change to the next row, as the table's own values give it (the
      // last row's next lies beyond the table).
      const bool angulo = es_angulo(c.cambio_de);
      const auto error = [&](int i) {
        double e = valor(i, c.columna) - (valor(i + 1, c.cambio_de) - valor(i, c.cambio_de));
        if (angulo) e -= 360 * std::round(e / 360);
        return e;
      };
      for (int i = 0; i + 1 < filas; ++i) {
        const double e = error(i);
        if (std::fabs(e) <= kRedondeo) continue;
        // Two changes in a row wrong by the same amount: the value between
        // them moved.
        if (i + 2 < filas && std::fabs(error(i + 1) + e) <= 2 * kRedondeo) {
          for (const Campo& v : campos)
            if (v.columna == c.cambio_de)
              fuera(i + 1, v, QStringLiteral("no concuerda con %1 de la fila anterior ni con el suyo").arg(c.nombre));
        }
        fuera(i, c, QStringLiteral("no es el cambio hasta la fila siguiente, %1").arg(texto(valor(i, c.columna) - e)));
      }
    }
  }
}

}  // namespace

void revisar(const QString& tabla, Claves claves, int filas, int columna_dia,
             const std::function<double(int, int)>& valor, const std::vector<Campo>& campos,
             const QString& campo_dia) {
  revisar_con(tabla, claves, filas, columna_dia, valor, campos, campo_dia);
}

void revisar(const QString& tabla, Claves claves, const double* valores, int filas, int columnas, int columna_dia,
             const std::vector<Campo>& campos, const QString& campo_dia) {
  const auto valor = [valores, columnas](int f, int c) { return valores[size_t(f) * size_t(columnas) + size_t(c)]; };
  revisar_con(tabla, claves, filas, columna_dia, valor, campos, campo_dia);
}

// The bounds of the smooth course are the largest second difference of each
// column over the delivered tables (December 2025 to January 2027, JPL
// DE405), doubled: the second difference is the body's acceleration, which
// these months cover at its extremes (the Sun at the solstices and at
// perihelion, Venus at inferior conjunction, the Moon at perigee).

std::vector<Campo> campos_sol(int angulo, int declinacion, int cte_angulo, int cte_declin) {
  // The Sun's hour angle at 0 h moves by the change of the equation of time
  // (under 0,13 degrees a day; a degree is allowed), its declination by
  // under 0,41 degrees a day. Largest second differences: 0,0035 and 0,0079
  // degrees; of their changes 0,00016 and 0,00012.
  return {
      {QStringLiteral("ANGULO"), angulo, 0, 360, 1.0, 0, true, 0.007},
      {QStringLiteral("DECLINACIO"), declinacion, -24, 24, 0.5, 0, false, 0.016},
      {QStringLiteral("cte_angulo"), cte_angulo, 359, 361, 0, 0, false, 0.00032, angulo},
      {QStringLiteral("cte_declin"), cte_declin, -1, 1, 0, 0, false, 0.00025, declinacion},
  };
}

Campo campo_distancia_sol(int distancia) {
  // 0,983 to 1,017 units, changing by under 0,0003 a day; largest second
  // difference 0,0000067.
  return {QStringLiteral("DISTANCIA"), distancia, 0.97, 1.03, 0.002, 0, false, 0.000014};
}

std::vector<Campo> campos_ecuacion(int eq_tiempo, int cte_eq_tie) {
  // Within 17 minutes either way, changing by under half a minute a day;
  // largest second differences 0,0141 and, of the change, 0,00064.
  return {
      {QStringLiteral("eq_tiempo"), eq_tiempo, -20, 20, 1.0, 0, false, 0.028},
      {QStringLiteral("cte_eq_tie"), cte_eq_tie, -1, 1, 0, 0, false, 0.0013, eq_tiempo},
  };
}

std::vector<Campo> campos_planeta(const QString& sufijo, int angulo, int declinacion, int cte_angulo,
                                  int cte_declin, int distancia) {
  // A planet's hour angle at 0 h advances by the sidereal day's 0,9856
  // degrees less its own motion in right ascension (at most about 1,3
  // degrees a day, Venus's); its declination changes by under a degree a
  // day, its distance by under 0,03 astronomical units. Saturn stays within
  // 11,1 units.
  // Largest second differences of hour angle, declination, their changes
  // and distance: Mars 0,0128, 0,0048, 0,00022, 0,00019, 0,00018; Jupiter
  // 0,0035, 0,0011, 0,00048, 0,00026, 0,00032; Saturn 0,0017, 0,00074,
  // 0,000042, 0,000021, 0,00031; Venus 0,0379, 0,0243, 0,0039, 0,0024,
  // 0,0003.
  struct Curvas {
    const char* sufijo;
    double angulo, declinacion, cte_angulo, cte_declin, distancia;
  };
  static const Curvas curvas[] = {
      {"MA", 0.026, 0.0096, 0.00045, 0.00038, 0.00036},
      {"JU", 0.007, 0.0023, 0.00097, 0.00052, 0.00064},
      {"SA", 0.0034, 0.0015, 0.000084, 0.000042, 0.00062},
      {"V", 0.076, 0.049, 0.0078, 0.0049, 0.0006},
  };
  Curvas k = curvas[3];  // another suffix: the fastest planet's
  for (const Curvas& c : curvas)
    if (sufijo == QLatin1String(c.sufijo)) k = c;
  return {
      {QStringLiteral("ANGULO_") + sufijo, angulo, 0, 360, 2.0, 1.0, true, k.angulo},
      {QStringLiteral("DECLIN_") + sufijo, declinacion, -90, 90, 1.0, 0, false, k.declinacion},
      {QStringLiteral("CTE_ANG_") + sufijo, cte_angulo, 357, 363, 0, 0, false, k.cte_angulo, angulo},
      {QStringLiteral("CTE_DEC_") + sufijo, cte_declin, -1.5, 1.5, 0, 0, false, k.cte_declin, declinacion},
      {QStringLiteral("DIST_") + sufijo, distancia, 1e-6, 12, 0.03, 0, false, k.distancia},
  };
}

std::vector<Campo> campos_aries(int angulo, int cambio) {
  // The sidereal angle at 0 h advances 0,9856 degrees a day, all year (the
  // nutation moves it by thousandths of a degree); largest second
  // differences 0,000021 and, of the change, 0,000012.
  return {
      {QStringLiteral("ANG_SI"), angulo, 0, 360, 0.05, 0.9856, true, 0.000042},
      {QStringLiteral("cte_ang"), cambio, 359, 362, 0, 0, false, 0.000024, angulo},
  };
}

std::vector<Campo> campos_luna(int angulo, int declinacion, int distancia) {
  // The Moon's hour angle advances 360,9856 degrees a day less its motion in
  // right ascension (11 to 16 degrees a day); its declination changes by
  // under 7 degrees a day and its distance (356.000 to 407.000 km) by under
  // 8.000 km a day. Largest second differences over a 20-minute row:
  // 0,00027 and 0,00042 degrees, 0,39 km.
  return {
      {QStringLiteral("ANGULO"), angulo, 0, 360, 12, 347.5, true, 0.00054},
      {QStringLiteral("DECLINACION"), declinacion, -90, 90, 8, 0, false, 0.00084},
      {QStringLiteral("DISTANCIA"), distancia, 300000, 450000, 10000, 0, false, 0.8},
  };
}

}  // namespace revision_tablas
