// veldrana-bench-planetas: times the planets' requests through the headless
// driver's code (checks, store in ENTRA, entry, report, emptying), and the
// computing entries themselves, from their call to the written report files.
//
//   veldrana-bench-planetas [SYSTEM_FOLDER] [REPETITIONS]
//
// Each figure is the median and the fastest of the repetitions, on a copy of
// the system's folder (bench/banco.h).
#include "bench/banco.h"
#include "foundations/pedidos.h"
#include "planets/posicion_planeta.h"
#include "planets/sal_pue_planeta.h"
#include "tools/ejecutor.h"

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
  p.encabezado.titulo = QStringLiteral("-");
  return p;
}

// The same request for the driver: Jupiter, 365 repetitions from 01/01/2026
// at 00:00 (the last instant a request may reach is 01/01/2027 00:00): 366
// days for a position table, 365 for the rise and set table.
ejecutor::Argumentos argumentos(const QString& carpeta, int tipo) {
  ejecutor::Argumentos a;
  a.carpeta = carpeta;
  a.tipo = tipo;
  a.planeta = 2;
  a.fecha = QStringLiteral("01/01/2026");
  a.hora = QStringLiteral("00:00:00");
  a.latitud = QStringLiteral("-34:36:00");
  a.longitud = QStringLiteral("-058:22:00");
  a.huso = QStringLiteral("-03:00");
  a.cantidad = QStringLiteral("365");
  a.intervalo = QStringLiteral("1");
  a.unidad = QStringLiteral("dias");
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const banco::Banco banco(argc, argv, {60, false});

  const ejecutor::Argumentos angulo_run = argumentos(banco.carpeta(), 6), salida_run = argumentos(banco.carpeta(), 8);
  banco.medir("Pedido completo: ángulo horario de Júpiter, 366 días", [&] { ejecutor::ejecutar(angulo_run); });
  banco.medir("Pedido completo: salida y puesta de Júpiter, 365 días", [&] { ejecutor::ejecutar(salida_run); });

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
