// veldrana-bench-planetas: times the planets' computing entries, from the
// call of the entry to the written report files, with the work tables
// emptied after each run as the dispatcher does.
//
//   veldrana-bench-planetas [SYSTEM_FOLDER] [REPETITIONS]
//
// Each figure is the median and the fastest of the repetitions, on a copy of
// the system's folder (bench/banco.h).
#include "bench/banco.h"
#include "foundations/estado.h"
#include "foundations/pedidos.h"
#include "planets/posicion_planeta.h"
#include "planets/sal_pue_planeta.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// 01/01/2026 at 21:00 in Buenos Aires (34 36 S, 58 22 W, zone -3).
pedidos::Pedido pedido(int tipo, int planeta, double cantidad) {
  pedidos::Pedido p;
  p.tipo = tipo;
  p.codigos.COD_PLANETA = std::int16_t(planeta);
  p.codigos.MODO_PLANETA = std::int16_t(tipo == 7 ? 2 : 1);
  p.cantidad = cantidad;
  p.entra.anio = QStringLiteral("2026");
  p.entra.mes = QStringLiteral("01");
  p.entra.dia = QStringLiteral("01");
  p.entra.hora = 21;
  p.entra.latitud = -34.6;
  p.entra.longitud = -(58 + 22.0 / 60);
  p.entra.huso = -3;
  p.ancho_pagina = 1024;
  p.ancho_pantalla = 1024;
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const banco::Banco banco(argc, argv, {52, false});
  Estado& e = estado();
  e.TITULO_INFORME = QStringLiteral("-");

  const pedidos::Pedido angulo = pedido(6, 2, 365), altura = pedido(7, 2, 365), salida = pedido(8, 2, 366);
  banco.medir("CALCULO_PLANETA, ángulo horario, 366 días", [&] { CALCULO_PLANETA(angulo); });
  banco.medir("CALCULO_PLANETA, altura y azimut, 366 días", [&] { CALCULO_PLANETA(altura); });
  banco.medir("SAL_PUE_PLANETA, salida y puesta, 366 días", [&] {
    SAL_PUE_PLANETA(salida);
    pedidos::vaciar(pedidos::T_TRAN_PLA);
  });
  std::printf("\n");
  return banco.terminar();
}
