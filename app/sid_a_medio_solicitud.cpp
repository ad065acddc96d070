/*
 * Converts the sidereal dialog's box texts into a civil time. It builds a numeric day key and the
 * sidereal time, turns the place into signed degrees and hours, and reuses the general request's
 * hemisphere and zone checks by copying the place into a solicitud::Solicitud. The conversion
 * itself uses the sidereal table loaded for each call.
 */
#include "app/sid_a_medio_solicitud.h"

#include "foundations/verificaciones.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/texto.h"
#include "time/sidereo_oficial.h"

namespace sid_a_medio {

namespace {

// The place as the general request holds it, for the checks both share.
solicitud::Solicitud como_solicitud(const Cajas& c) {
  // Only the place fields are copied; the date, time, count and latitude of the Solicitud stay at
  // their defaults.
  solicitud::Solicitud s;
  s.g_long = c.g_long, s.m_long = c.m_long, s.s_long = c.s_long;
  s.este = c.este, s.oeste = c.oeste;
  s.h_huso = c.h_huso, s.m_huso = c.m_huso;
  s.huso_este = c.huso_este, s.huso_oeste = c.huso_oeste;
  return s;
}

// +1 for "+" or " ", -1 for "-".
double signo(const QString& s) { return s == QLatin1String("-") ? -1 : 1; }

}  // namespace

Resultado calcular_sid_a_medio(const Cajas& c, QString& hora_oficial, const solicitud::Avisos& avisos) {
  using platform::val;
  // Concatenating the texts gives the key, for example "2026" + "03" + "15" becomes 20260315. This
  // reads as yyyymmdd only when the day and month texts have two digits each.
  const double clave = val(c.anio + c.mes.left(2) + c.dia);
  const double horas = val(c.hora), minutos = val(c.minuto), segundos = val(c.segundo);

  const solicitud::Solicitud s = como_solicitud(c);
  const solicitud::Signos sg = solicitud::signos(s);
  // For example, 58° 22' 30" with Oeste ticked gives sign "-" and -(58 + 0.36667 + 0.00833) =
  // -58.375.
  const double longitud = (val(c.g_long) + val(c.m_long) / 60 + val(c.s_long) / 3600) * signo(sg.longitud);
  // For example, a zone of 3 h 0 m with the west box ticked gives -3.
  const double huso = (val(c.h_huso) + val(c.m_huso) / 60) * signo(sg.huso);

  // Both messages, then the zone check, whatever they said.
  const bool falta = solicitud::falta_hemisferio(s);
  if (VERIFICA_HUSO(sg.huso, c.h_huso, c.m_huso, sg.longitud, c.g_long, c.m_long, c.s_long) == QLatin1String("2")) {
    solicitud::avisar_huso(avisos);
    return Resultado::HusoInconsistente;
  }
  if (falta) return Resultado::FaltaHemisferio;

  try {
    hora_oficial = SIDEREO_A_OFICIAL(TablaSidereo::cargar(), horas, minutos, segundos, clave, longitud, huso);
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
    return Resultado::Error;
  }
  return Resultado::Calculado;
}

}  // namespace sid_a_medio
