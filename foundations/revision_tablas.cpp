#include "foundations/revision_tablas.h"

#include "foundations/fechas.h"
#include "platform/errores.h"

#include <QDate>
#include <cmath>
#include <utility>

namespace revision_tablas {

namespace {

// Keys and whole numbers of the tables lie within a thousand million either
// way (a key beyond is no day of any table).
constexpr double kMayorEntero = 1e9;
bool entero_posible(double v) { return std::fabs(v) <= kMayorEntero; }

// A value as the almanac writes numbers (decimal comma), with `decimales`
// decimals at most, without trailing zeros; one beyond any table's values
// (from 1e21) with its exponent.
QString texto(double v, int decimales = 6) {
  if (!std::isfinite(v)) return QStringLiteral("(no es un número)");
  QString t;
  if (std::fabs(v) >= 1e21) {
    t = QString::number(v, 'g', 6);
  } else {
    t = QString::number(v, 'f', decimales);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  }
  return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Two values that differ, each written with the decimals that tell them
// apart (six at least; the tables keep eleven).
std::pair<QString, QString> textos_distintos(double a, double b) {
  int decimales = 6;
  while (decimales < 12 && texto(a, decimales) == texto(b, decimales)) ++decimales;
  return {texto(a, decimales), texto(b, decimales)};
}

// The day of a key, when it is a valid one.
QDate fecha(Claves claves, double k) {
  if (claves != Claves::AAAAMMDD) return fecha_juliana(k);
  const std::optional<long long> n = entero_de_tabla(k);
  if (!n || double(*n) != k) return {};
  return QDate(int(*n / 10000), int(*n / 100 % 100), int(*n % 100));
}

// The rows' step, in days.
double dias_por_fila(Claves claves) { return claves == Claves::Instante ? PASO_INSTANTES : 1.0; }

// The nearest whole number, without a call to the library (the checks run on
// every row a request reads); `x` comes from keys already found within
// kMayorEntero.
double entero_cercano(double x) { return x >= 0 ? double((long long)(x + 0.5)) : -double((long long)(0.5 - x)); }

// How far, in steps, an instant may lie from its step: the keys of a sound
// table lie on the steps to the last bits of a double (a millionth of a step
// is a tenth of a millisecond).
constexpr double kFueraDePaso = 1e-6;

// A change column against the difference of its value's rows: the tables
// keep 11 decimals, so a change and the difference of two rounded values part
// by under three half-units of the last one.
constexpr double kRedondeo = 1e-10;

// Raises the message of a damaged table, `que` saying where.
[[noreturn]] void tabla_danada(const QString& tabla, const QString& que) {
  throw platform::ErrorDatos(QStringLiteral("La tabla %1 está dañada: %2.").arg(tabla, que));
}

QString dia_texto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

std::optional<long long> entero_de_tabla(double valor) {
  if (!entero_posible(valor)) return std::nullopt;
  return (long long)std::floor(valor);
}

QDate fecha_juliana(double clave) {
  if (!entero_posible(clave + 0.5)) return {};
  return QDate::fromJulianDay(qint64(std::floor(clave + 2450000.5)));
}

void valor_danado(const QString& tabla, const QDate& dia, const QString& campo, const QString& valor,
                  const QString& motivo) {
  tabla_danada(tabla, QStringLiteral("el día %1 tiene %2 = %3 (%4)").arg(dia_texto(dia), campo, valor, motivo));
}

void valor_danado(const QString& tabla, const QDate& dia, const QString& campo, double valor, const QString& motivo) {
  valor_danado(tabla, dia, campo, texto(valor), motivo);
}

void fila_sin_dia(const QString& tabla, int fila, const QString& campo, double valor) {
  tabla_danada(tabla, QStringLiteral("la fila %1 tiene %2 = %3, que no es un día").arg(fila + 1).arg(campo, texto(valor)));
}

bool a_un_paso(Claves claves, double antes, double despues) {
  const double dias = claves == Claves::AAAAMMDD ? double(fecha(claves, antes).daysTo(fecha(claves, despues)))
                                                 : despues - antes;
  return std::fabs(dias / dias_por_fila(claves) - 1) < 0.5;
}

void falta_antes(const QString& tabla, Claves claves, double clave, const QString& campo_dia) {
  QString falta;
  if (claves == Claves::AAAAMMDD) {
    falta = QStringLiteral("del día %1").arg(dia_texto(fecha(claves, clave).addDays(-1)));
  } else {
    const double antes = clave - dias_por_fila(claves);
    falta = QStringLiteral("del día %1").arg(dia_texto(fecha(claves, antes)));
    if (claves == Claves::Instante) {
      const long long minutos = std::llround((antes - std::floor(antes - 0.5) - 0.5) * 1440);
      falta = QStringLiteral("de las %1:%2 ")
                  .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                  .arg(minutos % 60, 2, 10, QLatin1Char('0')) +
              falta;
    }
  }
  valor_danado(tabla, fecha(claves, clave), campo_dia, clave, QStringLiteral("falta antes la fila ") + falta);
}

namespace {

// The checks of one table, over any reader of its values (`valor(fila,
// columna)`), one routine a check, run in the order of revisar_con.
template <typename Valor>
class Revision {
 public:
  Revision(const QString& tabla, Claves claves, int filas, int columna_dia, const Valor& valor,
           const std::vector<Campo>& campos, const QString& campo_dia)
      : tabla_(tabla), claves_(claves), filas_(filas), columna_dia_(columna_dia), valor_(valor), campos_(campos),
        campo_dia_(campo_dia), paso_(dias_por_fila(claves)) {}

  // The days: valid, ascending, each at most once (a day a row but the
  // Moon's). Only yyyymmdd keys need their dates to be compared; the Julian
  // keys are compared as numbers and dated only for a message.
  void dias_en_orden() {
    const bool por_fechas = claves_ == Claves::AAAAMMDD;
    if (por_fechas) dias_.resize(size_t(std::max(filas_, 0)));
    for (int i = 0; i < filas_; ++i) {
      const double k = clave(i);
      bool valida;
      if (por_fechas) {
        dias_[size_t(i)] = fecha(claves_, k);
        valida = dias_[size_t(i)].isValid();
      } else {
        // fecha() gives a valid date for every key that may be a whole number.
        valida = entero_posible(k + 0.5) && (claves_ != Claves::Juliano || k - 0.5 == std::floor(k));
      }
      if (!valida) fila_sin_dia(tabla_, i, campo_dia_, k);
      if (i > 0) {
        const double antes = clave(i - 1);
        const bool orden = claves_ == Claves::Instante ? k > antes
                           : por_fechas                ? dias_[size_t(i)] > dias_[size_t(i) - 1]
                                                       : std::floor(k + 2450000.5) > std::floor(antes + 2450000.5);
        if (!orden)
          tabla_danada(tabla_, QStringLiteral("el día %1 de la fila %2 no sigue al día %3 de la fila anterior")
                                   .arg(dia_texto(dia(i)))
                                   .arg(i + 1)
                                   .arg(dia_texto(dia(i - 1))));
      }
    }
  }

  // One row a step: the Moon's on its 20-minute steps from 0 h, and none
  // missing between two rows.
  void un_paso_por_fila() const {
    for (int i = 0; i < filas_; ++i) {
      const double k = clave(i);
      if (claves_ == Claves::Instante) {
        const double n = (k - 0.5) / PASO_INSTANTES;
        if (std::fabs(n - entero_cercano(n)) > kFueraDePaso)
          valor_danado(tabla_, dia(i), campo_dia_, k,
                       QStringLiteral("no es el instante de una fila: la tabla tiene una cada 20 minutos desde las 0 h"));
      }
      if (i > 0 && !a_un_paso(claves_, clave(i - 1), k)) falta_antes(tabla_, claves_, k, campo_dia_);
    }
  }

  // Each value within its field's range.
  void en_su_rango(const Campo& c) const {
    for (int i = 0; i < filas_; ++i) {
      const double v = valor_(i, c.columna);
      if (!std::isfinite(v) || v < c.minimo || v > c.maximo)
        fuera(i, c, QStringLiteral("fuera de %1 a %2").arg(texto(c.minimo), texto(c.maximo)));
    }
  }

  // The change from each row to the next within what the body can do.
  void cambios_posibles(const Campo& c) const {
    if (c.cambio <= 0) return;
    const double avance = c.avance * paso_;
    const auto salto = [&](int i) {
      const double d = diferencia(c, i) - avance;
      return std::fabs(d) > c.cambio * paso_ + 1e-9 ? d : 0.0;
    };
    for (int i = 0; i + 1 < filas_; ++i) {
      const double d = salto(i);
      if (d == 0) continue;
      const int culpable = culpable_de_salto(i, i + 2 < filas_ && salto(i + 1) != 0);
      fuera(culpable, c,
            QStringLiteral("un cambio de %1 desde %2, más del que el astro puede hacer")
                .arg(texto(std::fabs(d)), culpable == i + 1 ? QStringLiteral("la fila anterior")
                                                            : QStringLiteral("la fila siguiente")));
    }
  }

  // The smooth course: the second difference at each inner row.
  void marcha_pareja(const Campo& c) const {
    if (c.curva <= 0 || filas_ < 3) return;
    const auto d = [&](int k) { return diferencia(c, k); };
    for (int i = 1; i + 1 < filas_; ++i) {
      if (std::fabs(d(i) - d(i - 1)) <= c.curva) continue;
      fuera(culpable_de_marcha(i, filas_, d), c,
            QStringLiteral("se aparta de la marcha de las filas vecinas más de lo que el astro puede"));
    }
  }

  // A change column: the change to the next row, as the table's own values
  // give it (the last row's next lies beyond the table).
  void cambios_de_la_tabla(const Campo& c) const {
    if (c.cambio_de < 0) return;
    const Campo* de = nullptr;
    for (const Campo& v : campos_)
      if (v.columna == c.cambio_de && !de) de = &v;
    const bool angulo = de && de->angulo;
    const auto error = [&](int i) {
      double e = valor_(i, c.columna) - (valor_(i + 1, c.cambio_de) - valor_(i, c.cambio_de));
      if (angulo) e -= 360 * std::round(e / 360);
      return e;
    };
    for (int i = 0; i + 1 < filas_; ++i) {
      const double e = error(i);
      if (std::fabs(e) <= kRedondeo) continue;
      // Two changes in a row wrong by the same amount: the value between
      // them moved.
      if (de && i + 2 < filas_ && std::fabs(error(i + 1) + e) <= 2 * kRedondeo)
        fuera(i + 1, *de, QStringLiteral("no concuerda con %1 de la fila anterior ni con el suyo").arg(c.nombre));
      const auto [tiene, cambio] = textos_distintos(valor_(i, c.columna), valor_(i, c.columna) - e);
      valor_danado(tabla_, dia(i), c.nombre, tiene, QStringLiteral("no es el cambio hasta la fila siguiente, %1").arg(cambio));
    }
  }

 private:
  double clave(int i) const { return valor_(i, columna_dia_); }
  QDate dia(int i) const { return claves_ == Claves::AAAAMMDD ? dias_[size_t(i)] : fecha(claves_, clave(i)); }

  // The change of a field from row i to the next, an angle's taken the
  // nearest way round its mean advance (both values within 0 to 360: one
  // turn at most).
  double diferencia(const Campo& c, int i) const {
    double d = valor_(i + 1, c.columna) - valor_(i, c.columna);
    if (c.angulo) {
      const double avance = c.avance * paso_;
      if (d - avance > 180) d -= 360;
      else if (d - avance < -180) d += 360;
    }
    return d;
  }

  [[noreturn]] void fuera(int i, const Campo& c, const QString& motivo) const {
    valor_danado(tabla_, dia(i), c.nombre, valor_(i, c.columna), motivo);
  }

  const QString& tabla_;
  const Claves claves_;
  const int filas_, columna_dia_;
  const Valor& valor_;
  const std::vector<Campo>& campos_;
  const QString& campo_dia_;
  const double paso_;
  std::vector<QDate> dias_;  // the dates of yyyymmdd keys
};

// The checks in their order: the keys first, then each field's values.
template <typename Valor>
void revisar_con(const QString& tabla, Claves claves, int filas, int columna_dia, const Valor& valor,
                 const std::vector<Campo>& campos, const QString& campo_dia) {
  Revision<Valor> r(tabla, claves, filas, columna_dia, valor, campos, campo_dia);
  r.dias_en_orden();
  r.un_paso_por_fila();
  for (const Campo& c : campos) {
    r.en_su_rango(c);
    r.cambios_posibles(c);
    r.marcha_pareja(c);
    r.cambios_de_la_tabla(c);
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
