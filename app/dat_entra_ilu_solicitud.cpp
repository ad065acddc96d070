#include "app/dat_entra_ilu_solicitud.h"

#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "foundations/verificaciones.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/texto.h"

namespace iluminacion {

namespace {

const QString kFaltanDatos = QString::fromUtf8("Faltan datos para el cálculo");

void critico(const QString& titulo, const QString& texto) {
  platform::mensaje(platform::Icono::Critico, titulo, texto);
}

// A group with a value and neither hemisphere box ticked.
bool sin_hemisferio(std::initializer_list<QString> textos, bool primero, bool segundo) {
  bool con_valor = false;
  for (const QString& t : textos) con_valor = con_valor || platform::val(t) != 0;
  return con_valor && !primero && !segundo;
}

// The boxes as the general request holds them, for its header texts.
solicitud::Solicitud como_solicitud(const CajasLugarIlu& c) {
  solicitud::Solicitud s;
  s.g_lat = c.g_lat, s.m_lat = c.m_lat, s.s_lat = c.s_lat;
  s.g_long = c.g_long, s.m_long = c.m_long, s.s_long = c.s_long;
  s.h_huso = c.h_huso, s.m_huso = c.m_huso;
  return s;
}

}  // namespace

QString titulo_iluminacion() { return QString::fromUtf8("Tiempo de Iluminación Solar en el Día"); }

solicitud::Resultado calcular_iluminacion(const CajasLugarIlu& c, const QString& titulo,
                                          const solicitud::Avisos& avisos) {
  using solicitud::Resultado;
  Estado& e = estado();

  // The zone against the longitude, before anything else; here a pair
  // counts as west unless its east box is ticked.
  const QString signo_hu = c.huso_este ? QStringLiteral("+") : QStringLiteral("-");
  const QString signo_lo = c.este ? QStringLiteral("+") : QStringLiteral("-");
  if (VERIFICA_HUSO(signo_hu, c.h_huso, c.m_huso, signo_lo, c.g_long, c.m_long, c.s_long) != QLatin1String("1")) {
    if (avisos.huso_inconsistente)
      avisos.huso_inconsistente();
    else
      platform::mensaje(platform::Icono::Exclamacion, kFaltanDatos,
                        QStringLiteral("Existe una Inconsistencia entre el Huso y la Longitud"));
    return Resultado::HusoInconsistente;
  }

  // Hemispheres: all three groups are looked at, one message each.
  bool falta = false;
  if (sin_hemisferio({c.g_lat, c.m_lat, c.s_lat}, c.norte, c.sur)) {
    critico(kFaltanDatos, QString::fromUtf8("Debe ingresar la ubicación (Norte/Sur) de la Latitud"));
    falta = true;
  }
  if (sin_hemisferio({c.g_long, c.m_long, c.s_long}, c.este, c.oeste)) {
    critico(kFaltanDatos, QString::fromUtf8("Debe ingresar la ubicación (Este/Oeste) de la Longitud"));
    falta = true;
  }
  if (sin_hemisferio({c.h_huso, c.m_huso}, c.huso_este, c.huso_oeste)) {
    critico(kFaltanDatos, QString::fromUtf8("Debe Ingresar la Ubicación (Este/Oeste) del Huso"));
    falta = true;
  }
  if (falta) return Resultado::FaltaHemisferio;

  // A place the dialog cannot show never reaches the computation.
  try {
    VERIFICA_LUGAR_ILU(c);
  } catch (const platform::ErrorAlmanaque& error) {
    critico(error.titulo(), error.texto());
    return Resultado::Error;
  }

  QString signo_lo_enc, signo_hu_enc, signo_la_enc;
  solicitud::SIGNOS_COOR(c.este, c.oeste, signo_lo_enc);
  solicitud::SIGNOS_COOR(c.huso_este, c.huso_oeste, signo_hu_enc);
  solicitud::SIGNOS_COOR(c.norte, c.sur, signo_la_enc);
  e.TITULO_INFORME = titulo.trimmed();
  const solicitud::Encabezado enc = solicitud::textos_encabezado(como_solicitud(c), signo_la_enc, signo_lo_enc,
                                                                 signo_hu_enc);
  e.TEXTO_LATITUD = enc.latitud;
  e.TEXTO_LONGITUD = enc.longitud;
  e.TEXTO_HUSO = enc.huso;
  e.HAY_SALIDA = 1;

  Resultado resultado = Resultado::Calculado;
  if (avisos.calculando) avisos.calculando();
  try {
    CALC_ILUMINACION(c);
  } catch (const platform::ErrorAlmanaque& error) {
    // The request stops with its one message; no report of it can be saved.
    e.HAY_SALIDA = 0;
    critico(error.titulo(), error.texto());
    resultado = Resultado::Error;
  }

  try {
    BLANQUEA_MULTIPLE();
  } catch (const platform::ErrorAlmanaque& error) {
    if (resultado == Resultado::Calculado) critico(error.titulo(), error.texto());
  }
  if (avisos.terminado) avisos.terminado();
  e.LUGAR_DE_LISTA = 0;
  e.CIUDAD_MUNDO = 0;
  e.TIPO_CALCULO = 0;
  return resultado;
}

}  // namespace iluminacion
