#include "planets/registro_planetas.h"

#include "foundations/pedidos.h"
#include "planets/posicion_planeta.h"
#include "planets/sal_pue_planeta.h"
#include "planets/tabla_planeta.h"

void registrar_pedidos_planetas() {
  // Each planet's three menu items: code and index.
  const struct {
    int cod;
    const char* menus[3];
    int indices[3];
  } planetas[] = {
      {1, {"AHDM", "AAMA", "SPMA"}, {11, 13, 13}},
      {2, {"AHDJ", "AAJU", "SPJU"}, {21, 22, 23}},
      {3, {"AHDS", "AASA", "SPSA"}, {31, 32, 33}},
      {4, {"AHDV", "AAVE", "SPVE"}, {41, 42, 43}},
  };
  for (const auto& p : planetas) {
    const QString nombre = nombre_planeta(p.cod);
    for (int i = 0; i < 3; ++i) {
      pedidos::TipoPedido t;
      t.menu = QLatin1String(p.menus[i]);
      t.indice = p.indices[i];
      t.tipo = 6 + i;
      t.codigos.COD_PLANETA = std::int16_t(p.cod);
      t.por_dias = true;
      switch (t.tipo) {
        case 6:
          t.codigos.MODO_PLANETA = 1;
          t.titulo = QString::fromUtf8("Cálculo del Angulo Horario y Declinación de ") + nombre;
          t.marca = pedidos::Marca::SinLatitud;
          t.tablas = pedidos::T_MULTIPLE;
          t.entrada = CALCULO_PLANETA;
          break;
        case 7:
          t.codigos.MODO_PLANETA = 2;
          t.titulo = QString::fromUtf8("Cálculo de la Altura y Azimut de ") + nombre;
          t.tablas = pedidos::T_MULTIPLE;
          t.entrada = CALCULO_PLANETA;
          break;
        default:
          t.titulo = QString::fromUtf8("Cálculo de la Salida y Puesta de ") + nombre;
          t.marca = pedidos::Marca::SinHora;
          t.tablas = pedidos::T_MULTIPLE | pedidos::T_TRAN_PLA;
          t.entrada = SAL_PUE_PLANETA;
          break;
      }
      pedidos::registrar(std::move(t));
    }
  }
}
