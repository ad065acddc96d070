/*
 * Registers the four computing folders' request kinds. The static's initializer runs on the first
 * call only, and later calls do nothing.
 */
#include "app/registro_pedidos.h"

#include "moon/registro_luna.h"
#include "planets/registro_planetas.h"
#include "sun/registro_sol.h"
#include "time/registro_tiempo.h"

void registrar_pedidos() {
  static const bool hecho = [] {
    registrar_pedidos_sol();
    registrar_pedidos_luna();
    registrar_pedidos_planetas();
    registrar_pedidos_tiempo();
    return true;
  }();
  (void)hecho;
}
