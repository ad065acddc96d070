#include "sun/celdas_sol.h"

#include "platform/texto.h"

#include <cmath>

using platform::formato;

namespace {
// Minutes (or seconds) of a fraction of a unit, rounded to a tenth, with a
// leading zero: "07,3".
QString decimas(double fraccion) { return formato(fraccion * 60.0, QStringLiteral("00.0")); }

// The whole part of a number text ("60,0" gives 60).
int parte_entera(const QString& texto) { return int(platform::val(texto)); }
}  // namespace

void HORA_TEXTO_SOL_2(double horas, QString& hora, QString& minuto) {
  const long long segundos = std::llround(horas * 3600.0);
  long long h = segundos / 3600;
  long long m = platform::redondeo_par(double(segundos - h * 3600) / 60.0);
  if (m == 60) {
    m = 0;
    ++h;
  }
  hora = formato(double(h), QStringLiteral("00"));
  minuto = formato(double(m), QStringLiteral("00"));
}

QString HORA_TEXTO_SOL(double horas) {
  QString h, m;
  HORA_TEXTO_SOL_2(horas, h, m);
  return h + QLatin1Char(':') + m;
}

QString texto_angulo_horario(double lha) {
  double g = std::floor(lha);
  QString minutos = decimas(lha - g);
  if (parte_entera(minutos) > 59) {
    minutos = decimas(0.0);
    g += 1;
  }
  return QString::number(qint64(g)).rightJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + minutos;
}

namespace {
// "sdd mm,m": sign, two-digit whole units, a blank, sixtieths to a tenth.
QString con_signo(double x) {
  const QString signo = x < 0 ? QStringLiteral("-") : QStringLiteral(" ");
  const double a = std::fabs(x);
  const double d = std::floor(a);
  return signo + formato(d, QStringLiteral("00")) + QLatin1Char(' ') + decimas(a - d);
}

// The first four characters of a number's general text.
QString cuatro(double x) { return platform::numero_general(x).left(4); }
}  // namespace

QString texto_declinacion(double declinacion) { return con_signo(declinacion); }

QString texto_ecuacion_tiempo(double minutos) { return con_signo(minutos); }

QString texto_semidiametro(double r) {
  const double x = 0.696 / (149.59787 * r);
  const double s = std::atan(x / std::sqrt(1.0 - x * x));
  const double grados = 180.0 * s / 3.14;
  return cuatro((grados - std::floor(grados)) * 60.0);
}

QString texto_paralaje(double r) { return cuatro(8.794148 / r); }

QString texto_altura(double altura) {
  const double g = std::trunc(altura);
  const QString grados = (altura > -1.0 && altura < 0.0) ? QStringLiteral("-0")
                                                         : QLatin1Char(' ') + QString::number(qint64(g));
  return grados.rightJustified(4, QLatin1Char(' ')) + QLatin1Char(' ') +
         formato(std::fabs(altura - g) * 60.0, QStringLiteral("00"));
}

QString texto_azimut(double azimut) {
  const double g = std::trunc(azimut);
  return QString::number(qint64(g)).rightJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') +
         formato(std::fabs(azimut - g) * 60.0, QStringLiteral("00"));
}

QString texto_distancia(double r) { return formato(r, QStringLiteral("0.000000000")); }
