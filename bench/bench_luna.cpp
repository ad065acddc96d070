// veldrana-bench-luna: times the Moon's computing entries, from the call of
// the entry to the written report files: a 366-day rise and set request in
// each report mode and a 1,000-instant altitude and azimuth table.
//
//   veldrana-bench-luna [SYSTEM_FOLDER] [REPETITIONS]
//
// Each figure is the median and the fastest of the repetitions, on a copy of
// the system's folder (bench/banco.h).
#include "bench/banco.h"
#include "foundations/entra.h"
#include "foundations/estado.h"
#include "foundations/fechas.h"
#include "foundations/pedidos.h"
#include "moon/alt_azi_luna.h"
#include "moon/sal_pue_luna.h"
#include "tools/ejecutor.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// A whole request through the driver: checks, store in ENTRA, entry, report,
// emptying of the work tables.
ejecutor::Argumentos completo(const QString& carpeta, int tipo, int modo, const char* cantidad, const char* intervalo,
                              const char* unidad) {
  ejecutor::Argumentos a;
  a.carpeta = carpeta;
  a.tipo = tipo;
  a.modo = modo;
  a.fecha = QStringLiteral("01/01/2026");
  a.hora = QStringLiteral("00:00:00");
  a.latitud = QStringLiteral("-34:36:00");
  a.longitud = QStringLiteral("-058:22:00");
  a.huso = QStringLiteral("-03:00");
  a.cantidad = QLatin1String(cantidad);
  a.intervalo = QLatin1String(intervalo);
  a.unidad = QLatin1String(unidad);
  return a;
}

pedidos::Pedido pedido(int tipo, int modo, double cantidad, double paso) {
  pedidos::Pedido p;
  p.tipo = tipo;
  p.codigos.MODO_SP_LUNA = std::int16_t(modo);
  p.cantidad = cantidad;
  p.tramo.inicio = GREG_A_JULIANO(QStringLiteral("01/01/2026"), 0);
  p.tramo.paso = paso;
  p.tramo.fin = p.tramo.inicio + paso * cantidad;
  p.entra = CARGA_ENTRA();
  p.ancho_pagina = 1024;
  p.encabezado.titulo = tipo == 4 ? QStringLiteral("Cálculo de la Salida y la Puesta de la Luna")
                                  : QStringLiteral("Cálculo de la Altura y el Azimut de la Luna");
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const banco::Banco banco(argc, argv, {56, false});

  // 365 days: the longest run the year limit lets the dialog ask for from
  // 1 January.
  const auto e1 = completo(banco.carpeta(), 4, 1, "365", "1", "dias");
  banco.medir("Pedido completo: salida y puesta, 365 días, del día", [&] { ejecutor::ejecutar(e1); });
  const auto e0 = completo(banco.carpeta(), 4, 0, "365", "1", "dias");
  banco.medir("Pedido completo: salida y puesta, 365 días, tránsito", [&] { ejecutor::ejecutar(e0); });
  const auto e5 = completo(banco.carpeta(), 5, -1, "999", "10", "minutos");
  banco.medir("Pedido completo: altura y azimut, 1.000 instantes", [&] { ejecutor::ejecutar(e5); });

  // The computing entries themselves, on the request of 01/01/2026 at
  // Buenos Aires.
  SolicitudEntra s;
  s.dia = QStringLiteral("01");
  s.mes = QStringLiteral("01");
  s.anio = QStringLiteral("2026");
  s.hora = s.minuto = s.segundo = QStringLiteral("00");
  s.g_lat = QStringLiteral("34"), s.m_lat = QStringLiteral("36"), s.s_lat = QStringLiteral("00");
  s.signo_lat = QStringLiteral("-");
  s.g_long = QStringLiteral("058"), s.m_long = QStringLiteral("22"), s.s_long = QStringLiteral("00");
  s.signo_long = QStringLiteral("-");
  s.h_huso = QStringLiteral("03"), s.m_huso = QStringLiteral("00"), s.signo_huso = QStringLiteral("-");
  GRABA_ENTRA(s);
  Estado& e = estado();
  e.TIPO_CALCULO = 4;
  banco.medir("CALC_SAL_PUE_LUNA, 366 días, Evento del Día", [&] { CALC_SAL_PUE_LUNA(pedido(4, 1, 366, 1)); });
  banco.medir("CALC_SAL_PUE_LUNA, 366 días, Dados por el Tránsito", [&] { CALC_SAL_PUE_LUNA(pedido(4, 0, 366, 1)); });
  e.TIPO_CALCULO = 5;
  banco.medir("ALT_AZI_LUNA, 1.000 instantes de 10 minutos", [&] { ALT_AZI_LUNA(pedido(5, 0, 999, 10.0 / 1440)); });
  e.TIPO_CALCULO = 0;
  std::printf("\n");
  return banco.terminar();
}
