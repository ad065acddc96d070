#include "time/registro_tiempo.h"

#include "foundations/pedidos.h"
#include "time/sidereo_tabla.h"

void registrar_pedidos_tiempo() {
  pedidos::TipoPedido t;
  t.menu = QStringLiteral("TIS1");
  t.indice = 0;
  t.tipo = 9;
  t.titulo = QString::fromUtf8("Cálculo del Tiempo Sidéreo");
  t.marca = pedidos::Marca::SinLatitud;
  t.por_dias = true;
  t.tablas = pedidos::T_MULTIPLE;
  t.entrada = CALC_SIDEREO;
  pedidos::registrar(std::move(t));
}
