#pragma once
// The program's table of request kinds with recorders in place of the
// computing entries, for tests of the dispatcher, the dialogs and the menus.
// A kind that no computing folder registers yet gets a stand-in row (menu
// code "PRUEBA", index = its kind), so the dispatcher's checks can be tried
// for every kind. The table is put back as it was when the object goes.
#include "app/registro_pedidos.h"
#include "foundations/pedidos.h"

#include <functional>
#include <utility>
#include <vector>

class PedidosGrabados {
 public:
  using Grabar = std::function<void(const pedidos::Pedido&)>;

  explicit PedidosGrabados(Grabar grabar) {
    registrar_pedidos();
    anterior_ = pedidos::tipos();
    std::vector<pedidos::TipoPedido> filas = anterior_;
    for (int k = 1; k <= 9; ++k)
      if (!pedidos::por_tipo(k)) {
        pedidos::TipoPedido t;
        t.menu = QStringLiteral("PRUEBA");
        t.indice = k;
        t.tipo = k;
        filas.push_back(t);
      }
    for (pedidos::TipoPedido& t : filas)
      t.entrada = [grabar](const pedidos::Pedido& p) {
        grabar(p);
        return FormaInforme::Corta;
      };
    pedidos::reemplazar_tabla(std::move(filas));
  }
  ~PedidosGrabados() { pedidos::reemplazar_tabla(anterior_); }

  // Whether the program itself registers a kind (not a stand-in).
  bool real(int tipo) const {
    for (const pedidos::TipoPedido& t : anterior_)
      if (t.tipo == tipo) return true;
    return false;
  }

  // Leaves every row of a kind without an entry.
  static void quitar(int tipo) { sustituir(tipo, {}); }

  // Puts `entrada` in every row of a kind.
  static void sustituir(int tipo, pedidos::Entrada entrada) {
    std::vector<pedidos::TipoPedido> filas = pedidos::tipos();
    for (pedidos::TipoPedido& t : filas)
      if (t.tipo == tipo) t.entrada = entrada;
    pedidos::reemplazar_tabla(std::move(filas));
  }

 private:
  std::vector<pedidos::TipoPedido> anterior_;
};
