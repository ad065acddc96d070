#include "foundations/minutos.h"

#include "platform/texto.h"

#include <cmath>
#include <iterator>

namespace {
QString mascara(int decimales) {
  static const QString kMascaras[] = {QStringLiteral("00"), QStringLiteral("00.0"), QStringLiteral("00.00"),
                                      QStringLiteral("00.000")};
  if (decimales >= 0 && decimales < int(std::size(kMascaras))) return kMascaras[decimales];
  return decimales > 0 ? QStringLiteral("00.") + QString(decimales, QLatin1Char('0')) : QStringLiteral("00");
}
}  // namespace

QString GradosMinutos::texto_minutos(int decimales) const { return platform::formato(minutos, mascara(decimales)); }

QString GradosMinutos::texto_unidades() const {
  if (negativo && unidades == 0) return QStringLiteral("-0");
  return QString::number(unidades);
}

GradosMinutos lleva_minutos(long long unidades, bool negativo, double minutos, int decimales,
                            RedondeoMinutos redondeo, double vuelta) {
  GradosMinutos r;
  r.unidades = unidades;
  r.negativo = negativo;
  if (redondeo == RedondeoMinutos::mitad_par) {
    const double escala = std::pow(10.0, decimales);
    r.minutos = double(platform::redondeo_par(minutos * escala)) / escala;
  } else {
    // The minutes are cut to nine decimals first, so that a half that the
    // arithmetic left a hair below (6.49999999999995) still rounds up; then
    // they are the number of their own printed text (its digits m over
    // 10^decimales, the same double as reading the text back).
    const double cortados = std::round(minutos * 1e9) / 1e9;
    long long m = 0;
    if (decimales >= 0 && decimales <= 15 && platform::cifras_fijas(cortados, decimales, m) &&
        m < (1LL << 53))
      r.minutos = (cortados < 0 && m != 0 ? -double(m) : double(m)) / std::pow(10.0, decimales);
    else
      r.minutos =
          platform::val(platform::formato(cortados, mascara(decimales)).replace(QLatin1Char(','), QLatin1Char('.')));
  }
  if (r.minutos >= 60) {
    r.minutos = 0;
    r.unidades += negativo ? -1 : 1;
    if (vuelta > 0 && double(std::llabs(r.unidades)) >= vuelta) {
      r.unidades = 0;
      r.vueltas = 1;
    }
  }
  return r;
}

GradosMinutos grados_minutos(double valor, int decimales, RedondeoMinutos redondeo, double vuelta) {
  const double u = std::trunc(valor);
  return lleva_minutos((long long)u, valor < 0, std::fabs(valor - u) * 60, decimales, redondeo, vuelta);
}
