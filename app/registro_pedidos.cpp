#include "app/registro_pedidos.h"

#include "sun/registro_sol.h"

void registrar_pedidos() {
  static const bool hecho = [] {
    registrar_pedidos_sol();
    return true;
  }();
  (void)hecho;
}
