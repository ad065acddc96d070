#include "app/registro_pedidos.h"

#include "planets/registro_planetas.h"
#include "sun/registro_sol.h"

void registrar_pedidos() {
  static const bool hecho = [] {
    registrar_pedidos_sol();
    registrar_pedidos_planetas();
    return true;
  }();
  (void)hecho;
}
