/*
 * Reads and runs --kind sid, the sidereal-to-civil conversion. leer_sidereo refuses the arguments
 * the dialog has no box for and checks the date, time, longitude, zone and optional latitude
 * against the dialog's ranges before it marks the request. ejecutar_sidereo relies on that
 * acceptance. It resets the shared state as the dialog's load step does, fills the dialog's boxes
 * from the same texts through partes, runs sid_a_medio::calcular_sid_a_medio and prints the time
 * it gives.
 */
#include "tools/ejecutor_sidereo.h"

#include "app/sid_a_medio_solicitud.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "tools/limites_argumentos.h"

#include <QDate>

namespace ejecutor {

namespace {

// The parts of a "sign, then numbers joined by ':'" argument within the
// ranges the dialog's arrows hold: the sign ('+', '-' or '0') and the
// numbers as the arrows write them (zero-padded).
struct Partes {
  QChar signo;
  QStringList numeros;
};

// The size of maximos sets both how many numbers are read and each number's highest value. The
// first number is padded to cifras_primero digits and the others to 2. For example, the longitude
// "-75:5:0" with {179, 59, 59} and 3 gives the sign '-' and the numbers "075", "05" and "00".
bool partes(const QString& texto, const std::vector<int>& maximos, int cifras_primero, Partes& p) {
  // "0": a value of zero with no hemisphere.
  if (texto == QLatin1String("0"))
    return partes(QStringLiteral("0") + QStringLiteral("0:0:0").left(int(maximos.size()) * 2 - 1), maximos,
                  cifras_primero, p);
  // A lone "0" was rewritten just above as "00:0:0" for three numbers or "00:0" for two, so it
  // comes through this path with sign '0' and every number zero.
  if (texto.isEmpty() || !QStringView(u"+-0").contains(texto.at(0))) return false;
  // The first number of up to `cifras_primero` digits, the others of up to 2.
  const QStringView resto = QStringView(texto).mid(1);
  const int c = cifras_primero;
  QStringList n;
  // Only values of two or three numbers are read; any other size of maximos is refused.
  const bool forma = maximos.size() == 3   ? grupos_de_cifras(resto, u':', {{1, c}, {1, 2}, {1, 2}}, &n)
                     : maximos.size() == 2 ? grupos_de_cifras(resto, u':', {{1, c}, {1, 2}}, &n)
                                           : false;
  if (!forma) return false;
  p.signo = texto.at(0);
  p.numeros.clear();
  for (int i = 0; i < n.size(); ++i) {
    // A number over its maximum refuses the whole value, and p may already hold the sign and the
    // earlier numbers when that happens.
    if (n[i].toInt() > maximos[size_t(i)]) return false;
    p.numeros << n[i].rightJustified(i == 0 ? cifras_primero : 2, QLatin1Char('0'));
  }
  return true;
}

}  // namespace

bool leer_sidereo(Argumentos& a, const QString& modo, const QString& planeta, QString& error) {
  // This const view of a makes all five pointers in the braced list const QString*, which is the
  // single element type the list needs.
  const Argumentos& leidos = a;
  for (const QString* v : {&modo, &planeta, &leidos.cantidad, &leidos.intervalo, &leidos.unidad})
    if (!v->isEmpty()) {
      error = QStringLiteral("--kind sid lleva solo --folder, --date, --time, --lat, --lon y --zone");
      return false;
    }
  const struct {
    const char* nombre;
    const QString& valor;
  } obligatorios[] = {{"--folder", a.carpeta}, {"--date", a.fecha}, {"--time", a.hora},
                      {"--lon", a.longitud},   {"--zone", a.huso}};
  for (const auto& o : obligatorios)
    if (o.valor.isEmpty()) {
      error = QStringLiteral("Falta %1").arg(QLatin1String(o.nombre));
      return false;
    }
  // The dialog's year box always holds 2026, and its day arrow stays within the month.
  const QDate dia = QDate::fromString(a.fecha, QStringLiteral("d/M/yyyy"));
  if (!dia.isValid() || dia.year() != kAnioDelDialogo) {
    error = QStringLiteral("--date debe ser un día de %1 con la forma dd/mm/yyyy").arg(kAnioDelDialogo);
    return false;
  }
  // The form is checked first because verificar_hora reads three numbers without counting them.
  if (!grupos_de_cifras(a.hora, u':', {{1, 2}, {1, 2}, {1, 2}})) {
    error = QStringLiteral("--time debe tener la forma hh:mm:ss");
    return false;
  }
  // The dialog's arrows hold hours 0 to 23, minutes and seconds 0 to 59.
  if (!verificar_hora(a, error)) return false;
  Partes p;
  // p is filled only to check the form, and its values are dropped. The latitude's limit here is
  // 90 degrees.
  if (!a.latitud.isEmpty() && !partes(a.latitud, {90, 59, 59}, 2, p)) {
    error = QStringLiteral("--lat debe tener la forma sDD:MM:SS");
    return false;
  }
  if (!partes(a.longitud, {179, 59, 59}, 3, p)) {
    error = QStringLiteral("--lon debe tener la forma sDDD:MM:SS (grados 0 a 179)");
    return false;
  }
  // The minute maximum of 30 alone would let "+5:15" through, so the second test keeps only "00"
  // and "30".
  if (!partes(a.huso, {13, 30}, 2, p) || (p.numeros[1] != QLatin1String("00") && p.numeros[1] != QLatin1String("30"))) {
    error = QStringLiteral("--zone debe tener la forma sHH:MM (horas 0 a 13, minutos 00 o 30)");
    return false;
  }
  // The sign checks come after the ranges. An empty latitude passes here because it does not begin
  // with '0'.
  if (!verificar_signo("--lat", a.latitud, 2, error) || !verificar_signo("--lon", a.longitud, 3, error) ||
      !verificar_signo("--zone", a.huso, 2, error))
    return false;
  a.sidereo = true;
  return true;
}

int ejecutar_sidereo(const Argumentos& a) {
  // The dialog's load step.
  Estado& e = estado();
  e.HAY_SALIDA = 0;
  e.FORM_ENTRADA = sid_a_medio::kFormEntrada;
  try {
    // When COPIA_SALIDA_VACIA throws, the error is reported and the run ends with 1 before any box
    // is filled.
    COPIA_SALIDA_VACIA();
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
    return 1;
  }

  // The boxes as the dialog would hold them.
  sid_a_medio::Cajas c;
  const QDate dia = QDate::fromString(a.fecha, QStringLiteral("d/M/yyyy"));
  // The day and month are written with two digits: "1/3/2026" gives "01" and "03".
  c.dia = QStringLiteral("%1").arg(dia.day(), 2, 10, QLatin1Char('0'));
  c.mes = QStringLiteral("%1").arg(dia.month(), 2, 10, QLatin1Char('0'));
  // leer_sidereo has already required the year to be kAnioDelDialogo.
  c.anio = QStringLiteral("2026");
  const QStringList h = a.hora.split(QLatin1Char(':'));
  c.hora = h[0].rightJustified(2, QLatin1Char('0'));
  c.minuto = h[1].rightJustified(2, QLatin1Char('0'));
  c.segundo = h[2].rightJustified(2, QLatin1Char('0'));
  Partes lon, huso;
  // The return values are ignored because leer_sidereo accepted these texts, so lon holds three
  // numbers and huso holds two.
  partes(a.longitud, {179, 59, 59}, 3, lon);
  partes(a.huso, {13, 30}, 2, huso);
  c.g_long = lon.numeros[0], c.m_long = lon.numeros[1], c.s_long = lon.numeros[2];
  // A '0' sign ticks neither the east box nor the west box.
  c.este = lon.signo == QLatin1Char('+'), c.oeste = lon.signo == QLatin1Char('-');
  c.h_huso = huso.numeros[0], c.m_huso = huso.numeros[1];
  c.huso_este = huso.signo == QLatin1Char('+'), c.huso_oeste = huso.signo == QLatin1Char('-');

  QString hora;
  // Any result other than Calculado ends the run with 1 and prints nothing.
  if (sid_a_medio::calcular_sid_a_medio(c, hora) != sid_a_medio::Resultado::Calculado) return 1;
  // The exit is 1 also when the time was computed but could not be written.
  return escribir_salida(QStringLiteral("Label2=%1\n").arg(hora), frase_resultado()) ? 0 : 1;
}

}  // namespace ejecutor
