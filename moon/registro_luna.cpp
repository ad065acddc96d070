#include "moon/registro_luna.h"

#include "foundations/pedidos.h"
#include "moon/alt_azi_luna.h"
#include "moon/sal_pue_luna.h"

void registrar_pedidos_luna() {
  const QString salida_puesta = QStringLiteral("Cálculo de la Salida y la Puesta de la Luna");
  const struct {
    const char* menu;
    std::int16_t modo;
    QString nota;
  } modos[] = {
      {"EDYT", 1, QStringLiteral("Salida y Puesta del Día y Tránsito")},
      {"DPTR", 0, QStringLiteral("Salida y Puesta correspondiente al Tránsito")},
  };
  for (const auto& m : modos) {
    pedidos::TipoPedido t;
    t.menu = QLatin1String(m.menu);
    t.tipo = 4;
    t.codigos.MODO_SP_LUNA = m.modo;
    t.titulo = salida_puesta;
    t.nota = m.nota;
    t.marca = pedidos::Marca::SinHora;
    t.por_dias = true;
    t.tablas = pedidos::kTablasLuna;
    t.entrada = CALC_SAL_PUE_LUNA;
    pedidos::registrar(std::move(t));
  }
  pedidos::TipoPedido t;
  t.menu = QStringLiteral("DAAL");
  t.tipo = 5;
  t.titulo = QStringLiteral("Cálculo de la Altura y el Azimut de la Luna");
  t.tablas = pedidos::kTablasLuna;
  t.entrada = ALT_AZI_LUNA;
  pedidos::registrar(std::move(t));
}
