#include "sun/celdas_sol.h"

#include "foundations/minutos.h"
#include "platform/texto.h"

#include <cmath>

using platform::formato;

void HORA_TEXTO_SOL_2(double horas, QString& hora, QString& minuto) {
  // Whole seconds first, then the minutes of those seconds, halves to even.
  const long long segundos = std::llround(horas * 3600.0);
  const long long h = segundos / 3600;
  const GradosMinutos t =
      lleva_minutos(h, false, double(segundos - h * 3600) / 60.0, 0, RedondeoMinutos::mitad_par);
  hora = platform::dos_cifras(t.unidades);
  minuto = t.texto_minutos();
}

QString HORA_TEXTO_SOL(double horas) {
  QString h, m;
  HORA_TEXTO_SOL_2(horas, h, m);
  return h + QLatin1Char(':') + m;
}

QString texto_angulo_horario(double lha) {
  const GradosMinutos t = grados_minutos(lha, 1);
  return QString::number(t.unidades).rightJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + t.texto_minutos(1);
}

namespace {
// "sdd mm,m": sign, two-digit whole units, a blank, sixtieths to a tenth.
QString con_signo(double x) {
  const QString signo = x < 0 ? QStringLiteral("-") : QStringLiteral(" ");
  const GradosMinutos t = grados_minutos(std::fabs(x), 1);
  return signo + platform::dos_cifras(t.unidades) + QLatin1Char(' ') + t.texto_minutos(1);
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
  const GradosMinutos t = grados_minutos(altura);
  const QString grados = t.texto_unidades();
  return (grados == QLatin1String("-0") ? grados : QLatin1Char(' ') + grados).rightJustified(4, QLatin1Char(' ')) +
         QLatin1Char(' ') + t.texto_minutos();
}

QString texto_azimut(double azimut) {
  const GradosMinutos t = grados_minutos(azimut);
  return QString::number(t.unidades).rightJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + t.texto_minutos();
}

QString texto_distancia(double r) { return formato(r, QStringLiteral("0.000000000")); }
