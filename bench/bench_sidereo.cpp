// veldrana-bench-sidereo: times the sidereal time table, from the call of its
// computing entry to the written report files (SI_SI.DBF read, the rows
// computed and stored in MULTIPLE, the report written), through the entry of
// its row in the table of request kinds as the dispatcher calls it; and one
// conversion of a sidereal time to civil time as "Calcular" of the
// sidereal-to-civil dialog and the driver's --kind sid make it.
//
//   veldrana-bench-sidereo [SYSTEM_FOLDER] [REPETITIONS]
//
// Each figure is the median, the fastest and the slowest of the
// repetitions, on a copy of the system's folder (bench/banco.h).
#include "app/sid_a_medio_solicitud.h"
#include "bench/banco.h"
#include "foundations/pedidos.h"
#include "time/registro_tiempo.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const banco::Banco banco(argc, argv, {56, true});
  registrar_pedidos_tiempo();

  // The request of the dispatcher: 366 days from 1 January 2026 at 21:30
  // in Buenos Aires (its UT on the next day), on a 1024-pixel page.
  pedidos::Pedido p;
  p.encabezado = {.titulo = QString::fromUtf8("Cálculo del Tiempo Sidéreo"),
                  .latitud = QString::fromUtf8(" X°X'X\" "),
                  .longitud = QString::fromUtf8("Oeste 058°22'54\""),
                  .huso = QStringLiteral("Oeste 03h00m")};
  p.tipo = 9;
  p.cantidad = 366;
  p.ancho_pagina = 1024;
  p.ancho_pantalla = 1024;
  p.entra = {QStringLiteral("2026"), QStringLiteral("01"), QStringLiteral("01"), 21, 30, 0,
             -(58 + 22 / 60.0 + 54 / 3600.0), 0, -3};
  const pedidos::TipoPedido* tipo = pedidos::por_tipo(9);
  banco.medir("CALC_SIDEREO, 366 días", [&] { tipo->entrada(p); });

  // "Calcular" of the sidereal-to-civil dialog (and --kind sid): the checks
  // and the conversion, with SI_SI.DBF read each time.
  sid_a_medio::Cajas c;
  c.dia = QStringLiteral("15"), c.mes = QStringLiteral("03"), c.anio = QStringLiteral("2026");
  c.hora = QStringLiteral("17"), c.minuto = QStringLiteral("48"), c.segundo = QStringLiteral("27");
  c.g_long = QStringLiteral("058"), c.m_long = QStringLiteral("22"), c.s_long = QStringLiteral("54");
  c.oeste = true;
  c.h_huso = QStringLiteral("03"), c.m_huso = QStringLiteral("00");
  c.huso_oeste = true;
  QString hora;
  banco.medir("Sidéreo a Oficial (Calcular)", [&] { sid_a_medio::calcular_sid_a_medio(c, hora); });
  std::printf("\nHora oficial: %s\n", qPrintable(hora));
  std::printf("Objetivo: la tabla de 366 días y su informe en menos de 50 ms desde la llamada.\n");
  return banco.terminar();
}
