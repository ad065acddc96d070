#include "app/registro_pedidos.h"

#include "moon/registro_luna.h"
#include "sun/registro_sol.h"

void registrar_pedidos() {
  static const bool hecho = [] {
    registrar_pedidos_sol();
    registrar_pedidos_luna();
    return true;
  }();
  (void)hecho;
}
