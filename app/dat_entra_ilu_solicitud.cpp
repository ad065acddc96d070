#include "app/dat_entra_ilu_solicitud.h"

#include "foundations/estado.h"
#include "foundations/verificaciones.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/texto.h"

namespace iluminacion {

namespace {

void critico(const QString& titulo, const QString& texto) {
  platform::mensaje(platform::Icono::Critico, titulo, texto);
}

// The boxes and the title as the general request holds them, for the header
// texts that both requests share.
solicitud::Solicitud como_solicitud(const CajasLugarIlu& c, const QString& titulo) {
  solicitud::Solicitud s;
  s.g_lat = c.g_lat, s.m_lat = c.m_lat, s.s_lat = c.s_lat;
  s.norte = c.norte, s.sur = c.sur;
  s.g_long = c.g_long, s.m_long = c.m_long, s.s_long = c.s_long;
  s.este = c.este, s.oeste = c.oeste;
  s.h_huso = c.h_huso, s.m_huso = c.m_huso;
  s.huso_este = c.huso_este, s.huso_oeste = c.huso_oeste;
  s.titulo = titulo;
  return s;
}

}  // namespace

UbicacionIlu leer_ubicacion(const CajasLugarIlu& c) {
  using platform::val;
  UbicacionIlu u;
  u.latitud = {val(c.g_lat), val(c.m_lat), val(c.s_lat), c.norte, c.sur};
  u.longitud = {val(c.g_long), val(c.m_long), val(c.s_long), c.este, c.oeste};
  u.huso = {val(c.h_huso), val(c.m_huso), 0, c.huso_este, c.huso_oeste};
  return u;
}

QString titulo_iluminacion() { return QString::fromUtf8("Tiempo de Iluminación Solar en el Día"); }

solicitud::Resultado calcular_iluminacion(const CajasLugarIlu& c, const QString& titulo,
                                          const solicitud::Avisos& avisos) {
  using solicitud::Resultado;
  // One connection per database for the whole request.
  const platform::SesionBases sesion;

  const UbicacionIlu u = leer_ubicacion(c);

  // The zone against the longitude, before anything else; here a pair
  // counts as west unless its east box is ticked.
  if (VERIFICA_HUSO(!u.huso.primero, u.huso.unidades, u.huso.minutos, !u.longitud.primero, u.longitud.unidades,
                    u.longitud.minutos, u.longitud.segundos) != QLatin1String("1")) {
    solicitud::avisar_huso(avisos);
    return Resultado::HusoInconsistente;
  }

  // Hemispheres: all three groups are looked at, one message each, as in
  // the general request.
  const solicitud::Solicitud s = como_solicitud(c, titulo);
  if (solicitud::falta_hemisferio(s)) return Resultado::FaltaHemisferio;

  // A place the dialog cannot show never reaches the computation.
  try {
    VERIFICA_LUGAR_ILU(u);
  } catch (const platform::ErrorAlmanaque& error) {
    critico(error.titulo(), error.texto());
    return Resultado::Error;
  }

  // The header shows the boxes' texts as they are.
  const EncabezadoInforme encabezado = solicitud::preparar_informe(s, solicitud::signos(s));

  const Resultado resultado = solicitud::ejecutar_protegido([&] {
    // Rows a failed request could not empty (a full disk) never join this one's.
    pedidos::vaciar(pedidos::T_MULTIPLE);
    if (avisos.calculando) avisos.calculando();
    const Estado& e = estado();
    mostrar_visor_informe(CALC_ILUMINACION(u, e.ANCHO_PAGINA, e.ANCHO_PANTALLA, encabezado));
  });
  return solicitud::cerrar_pedido(resultado, pedidos::T_MULTIPLE, avisos);
}

}  // namespace iluminacion
