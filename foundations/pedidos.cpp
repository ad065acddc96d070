/*
 * Keeps the table of request kinds in one static vector and answers lookups on it by a linear scan
 * in registration order, so the first matching row wins. registrar() replaces a row only on an
 * exact menu and index match. vaciar() turns a set of Tabla bits into calls of the matching
 * blanking routines.
 */
#include "foundations/pedidos.h"

#include "foundations/trabajo.h"

#include <algorithm>

namespace pedidos {

namespace {

// A function-local static is built on first use, so registration functions run during static
// initialisation of other files still find the table.
std::vector<TipoPedido>& tabla() {
  static std::vector<TipoPedido> t;
  return t;
}

// A code of -1 on either side agrees with any.
bool concuerda(std::int16_t a, std::int16_t b) { return a < 0 || b < 0 || a == b; }

}  // namespace

void registrar(TipoPedido t) {
  // The match is exact here, with no -1 wildcard: rows of menu "AHDE" with indices -1 and 2 both
  // stay.
  for (TipoPedido& fila : tabla())
    if (fila.menu == t.menu && fila.indice == t.indice) {
      fila = std::move(t);
      return;
    }
  tabla().push_back(std::move(t));
}

const std::vector<TipoPedido>& tipos() { return tabla(); }

void reemplazar_tabla(std::vector<TipoPedido> filas) { tabla() = std::move(filas); }

bool disponible(int tipo) {
  for (const TipoPedido& t : tabla())
    if (t.tipo == tipo && t.entrada) return true;
  return false;
}

const TipoPedido* por_menu(const QString& menu, int indice) {
  for (const TipoPedido& t : tabla())
    if (t.menu == menu && (t.indice < 0 || indice < 0 || t.indice == indice)) return &t;
  return nullptr;
}

const TipoPedido* por_tipo(int tipo, const Codigos& c) {
  for (const TipoPedido& t : tabla())
    if (t.tipo == tipo && concuerda(c.MODO_TABLA, t.codigos.MODO_TABLA) &&
        concuerda(c.COD_PLANETA, t.codigos.COD_PLANETA) && concuerda(c.MODO_PLANETA, t.codigos.MODO_PLANETA) &&
        concuerda(c.MODO_SP_LUNA, t.codigos.MODO_SP_LUNA))
      return &t;
  return nullptr;
}

bool sin_latitud(int tipo) {
  const TipoPedido* t = por_tipo(tipo);
  return t && t->sin_latitud();
}

bool por_dias(int tipo) {
  const TipoPedido* t = por_tipo(tipo);
  return t && t->por_dias;
}

std::vector<int> tipos_registrados() {
  std::vector<int> r;
  for (const TipoPedido& t : tabla()) r.push_back(t.tipo);
  std::sort(r.begin(), r.end());
  r.erase(std::unique(r.begin(), r.end()), r.end());
  return r;
}

bool lleva_planeta(int tipo) {
  bool alguna = false;
  for (const TipoPedido& t : tabla()) {
    if (t.tipo != tipo) continue;
    // One row of the kind without a planet code makes the whole kind false; a kind with no row
    // ends false through `alguna`.
    if (t.codigos.COD_PLANETA < 0) return false;
    alguna = true;
  }
  return alguna;
}

std::vector<int> valores_codigo(std::int16_t Codigos::*campo) {
  std::vector<int> r;
  for (const TipoPedido& t : tabla())
    if (t.codigos.*campo >= 0) r.push_back(t.codigos.*campo);
  std::sort(r.begin(), r.end());
  r.erase(std::unique(r.begin(), r.end()), r.end());
  return r;
}

void vaciar(unsigned tablas) {
  const struct {
    Tabla tabla;
    void (*vaciar)();
  } vaciadores[] = {
      {T_MULTIPLE, BLANQUEA_MULTIPLE},
      {T_MULTIPLE_LU, BLANQUEA_MULTIPLE_LU},
      {T_MUL_TRANSICION, BLANQUEA_MUL_TRANSICION},
      {T_MUL_TRANSICION_I, BLANQUEA_MUL_TRANSICION_I},
      {T_FECHA_TRAN, BLANQUEA_FECHA_TRAN},
      {T_FECHA_T_FIN, BLANQUEA_FECHA_T_FIN},
      {T_TRAN_PLA, BLANQUEA_TRAN_PLA},
  };
  // Only bits in this list act, each once, in list order; kTablasLuna calls five routines.
  for (const auto& v : vaciadores)
    if (tablas & v.tabla) v.vaciar();
}

}  // namespace pedidos
