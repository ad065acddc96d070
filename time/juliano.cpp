#include "time/juliano.h"

#include "foundations/fechas.h"
#include "platform/texto.h"

#include <QStringList>

bool IsLeapYear(int anio) { return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0; }

bool fecha_existe(int dia, int mes, int anio) {
  static constexpr int kLargo[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (anio < 1 || mes < 1 || mes > 12 || dia < 1) return false;
  const int largo = mes == 2 && IsLeapYear(anio) ? 29 : kLargo[mes - 1];
  return dia <= largo;
}

FechaTexto leer_fecha(const QString& fecha) {
  const QStringList partes = fecha.split(QLatin1Char('/'));
  auto parte = [&](int i) { return i < partes.size() ? int(platform::val(partes[i])) : 0; };
  return {parte(0), parte(1), parte(2)};
}

double fraccion_del_dia(double horas, double minutos, double segundos) {
  return (horas + minutos / 60 + segundos / 3600) / 24;
}

namespace {

// The date in the positional form dd/mm/yyyy that GREG_A_JULIANO reads.
QString fecha_posicional(const FechaTexto& f) {
  return platform::formato(f.dia, QStringLiteral("00")) + QLatin1Char('/') +
         platform::formato(f.mes, QStringLiteral("00")) + QLatin1Char('/') +
         platform::formato(f.anio, QStringLiteral("0000"));
}

}  // namespace

std::optional<double> JULIANO_EXACTO(const QString& fecha, double fraccion) {
  const FechaTexto f = leer_fecha(fecha);
  if (!fecha_existe(f.dia, f.mes, f.anio)) return std::nullopt;
  // GREG_A_JULIANO adds the fraction to the day number before it takes the
  // 2450000 off, and both steps are exact at this size: adding it back gives
  // (day number - 0.5) + fraction to the last bit.
  return GREG_A_JULIANO(fecha_posicional(f), fraccion) + 2450000;
}

PartesJuliano JULIANO_PARTES(const QString& fecha) {
  const double jd0 = GREG_A_JULIANO(fecha_posicional(leer_fecha(fecha)), 0) + 2450000;
  PartesJuliano p;
  p.prefijo = platform::numero_general(jd0).left(3);
  p.resto = jd0 - platform::val(p.prefijo + QStringLiteral("0000"));
  return p;
}
