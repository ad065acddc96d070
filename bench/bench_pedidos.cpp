// veldrana-bench-pedidos: times every kind of request, two figures each:
//   - the whole request as the driver makes it, from the boxes' texts to the
//     written report files (checks, store in ENTRA, computing entry, report,
//     emptying of the work tables);
//   - the computing entry of the kind alone (from the stored request to the
//     written report files), on the request the whole run stored.
// Runs of days cover the year from 01/01/2026 (365 days); runs of instants
// 1,000 instants 10 minutes apart; kind 1 is timed with 30,000 instants too.
// The place is Buenos Aires (34 36 S, 58 22 W, zone -3).
//
//   veldrana-bench-pedidos [SYSTEM_FOLDER] [REPETITIONS]
//
// Each figure is the median and the fastest of the repetitions, on a copy of
// the system's folder (bench/banco.h).
#include "app/dat_entra_ilu_solicitud.h"
#include "app/registro_pedidos.h"
#include "app/sid_a_medio_solicitud.h"
#include "app/solicitud.h"
#include "bench/banco.h"
#include "foundations/entra.h"
#include "foundations/estado.h"
#include "foundations/pedidos.h"
#include "sun/iluminacion.h"
#include "tools/ejecutor.h"

#include <QCoreApplication>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

struct Caso {
  const char* nombre;
  int tipo;
  int modo;
  int planeta;
  const char* cantidad;
  const char* intervalo;
  const char* unidad;
};

const Caso kCasos[] = {
    {"1 Sol, ángulo horario, 1.000 instantes", 1, -1, -1, "999", "10", "minutos"},
    {"1 Sol, ángulo horario, 30.000 instantes", 1, -1, -1, "30000", "10", "minutos"},
    {"2 Sol, salida y puesta, 365 días", 2, -1, -1, "365", "1", "dias"},
    {"3 Sol, altura y azimut, 1.000 instantes", 3, -1, -1, "999", "10", "minutos"},
    {"4 Luna, salida y puesta del día, 365 días", 4, 1, -1, "365", "1", "dias"},
    {"4 Luna, salida y puesta por tránsito, 365 días", 4, 0, -1, "365", "1", "dias"},
    {"5 Luna, altura y azimut, 1.000 instantes", 5, -1, -1, "999", "10", "minutos"},
    {"6 Marte, ángulo horario, 365 días", 6, -1, 1, "365", "1", "dias"},
    {"6 Júpiter, ángulo horario, 365 días", 6, -1, 2, "365", "1", "dias"},
    {"6 Saturno, ángulo horario, 365 días", 6, -1, 3, "365", "1", "dias"},
    {"6 Venus, ángulo horario, 365 días", 6, -1, 4, "365", "1", "dias"},
    {"7 Marte, altura y azimut, 365 días", 7, -1, 1, "365", "1", "dias"},
    {"7 Júpiter, altura y azimut, 365 días", 7, -1, 2, "365", "1", "dias"},
    {"7 Saturno, altura y azimut, 365 días", 7, -1, 3, "365", "1", "dias"},
    {"7 Venus, altura y azimut, 365 días", 7, -1, 4, "365", "1", "dias"},
    {"8 Marte, salida y puesta, 365 días", 8, -1, 1, "365", "1", "dias"},
    {"8 Júpiter, salida y puesta, 365 días", 8, -1, 2, "365", "1", "dias"},
    {"8 Saturno, salida y puesta, 365 días", 8, -1, 3, "365", "1", "dias"},
    {"8 Venus, salida y puesta, 365 días", 8, -1, 4, "365", "1", "dias"},
    {"9 Tiempo sidéreo, 365 días", 9, -1, -1, "365", "1", "dias"},
};

ejecutor::Argumentos argumentos(const QString& carpeta, const Caso& c) {
  ejecutor::Argumentos a;
  a.carpeta = carpeta;
  a.tipo = c.tipo;
  a.modo = c.modo;
  a.planeta = c.planeta;
  a.fecha = QStringLiteral("01/01/2026");
  a.hora = QStringLiteral("00:00:00");
  a.latitud = QStringLiteral("-34:36:00");
  a.longitud = QStringLiteral("-058:22:00");
  a.huso = QStringLiteral("-03:00");
  a.cantidad = QLatin1String(c.cantidad);
  a.intervalo = QLatin1String(c.intervalo);
  a.unidad = QLatin1String(c.unidad);
  return a;
}

// The request the general dialog would make of the same boxes, for the span
// of the computing entry.
pedidos::Pedido pedido(const Caso& c, const pedidos::TipoPedido& fila) {
  solicitud::Solicitud s;
  s.dia = s.mes = QStringLiteral("01");
  s.anio = QStringLiteral("2026");
  s.hora = s.minuto = s.segundo = QStringLiteral("00");
  s.cantidad = QLatin1String(c.cantidad);
  s.intervalo = QByteArray(c.intervalo).toDouble();
  s.unidad = QLatin1String(c.unidad) == QLatin1String("minutos") ? QStringLiteral("Minutos") : QString::fromUtf8("Días");
  if (fila.por_dias) {
    s.intervalo = 1;
    s.unidad = QString::fromUtf8("Días");
  }
  pedidos::Pedido p;
  p.tipo = c.tipo;
  p.codigos = solicitud::codigos_vigentes();
  p.tramo = solicitud::INTERVALO_JULIANO(s);
  p.cantidad = QByteArray(c.cantidad).toDouble();
  p.entra = CARGA_ENTRA();
  p.ancho_pagina = ejecutor::kAnchoPagina;
  p.ancho_pantalla = ejecutor::kAnchoPantalla;
  p.encabezado.titulo = fila.titulo;
  return p;
}

// Runs `trabajo` with standard output sent nowhere: what the driver prints
// for a conversion or a phase stays off the bench's table.
void callado(const std::function<void()>& trabajo) {
  static const int nulo = ::open("/dev/null", O_WRONLY);
  std::fflush(stdout);
  const int salida = ::dup(1);
  ::dup2(nulo, 1);
  trabajo();
  std::fflush(stdout);
  ::dup2(salida, 1);
  ::close(salida);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const banco::Banco banco(argc, argv, {60, false});

  for (const Caso& c : kCasos) {
    const ejecutor::Argumentos a = argumentos(banco.carpeta(), c);
    banco.medir(qPrintable(QStringLiteral("Pedido completo: %1").arg(QString::fromUtf8(c.nombre))),
                [&] { ejecutor::ejecutar(a); });
    // The entry alone, on the request the last whole run stored in ENTRA,
    // under the row's title; the codes as the menu item sets them.
    pedidos::Codigos codigos;
    if (c.modo >= 0) codigos.MODO_SP_LUNA = std::int16_t(c.modo);
    if (c.planeta >= 0) codigos.COD_PLANETA = std::int16_t(c.planeta);
    const pedidos::TipoPedido* fila = pedidos::por_tipo(c.tipo, codigos);
    if (!fila || !fila->entrada) {
      std::fprintf(stderr, "Sin entrada para el tipo %d\n", c.tipo);
      return 1;
    }
    solicitud::fijar_codigos(*fila);
    const pedidos::Pedido p = pedido(c, *fila);
    banco.medir(qPrintable(QStringLiteral("  su entrada de cálculo")), [&] {
      estado().TIPO_CALCULO = c.tipo;
      fila->entrada(p);
    });
    estado().TIPO_CALCULO = 0;
  }

  // The daylight table: the whole request of the driver, and its computing entry.
  ejecutor::Argumentos ilu;
  ilu.carpeta = banco.carpeta();
  ilu.iluminacion = true;
  ilu.latitud = QStringLiteral("-34:36:00");
  ilu.longitud = QStringLiteral("-058:22:00");
  ilu.huso = QStringLiteral("-03:00");
  banco.medir("Pedido completo: ilu, iluminación, 366 días", [&] { ejecutor::ejecutar(ilu); });
  CajasLugarIlu cajas;
  cajas.g_lat = QStringLiteral("34"), cajas.m_lat = QStringLiteral("36"), cajas.s_lat = QStringLiteral("00");
  cajas.sur = true;
  cajas.g_long = QStringLiteral("058"), cajas.m_long = QStringLiteral("22"), cajas.s_long = QStringLiteral("00");
  cajas.oeste = true;
  cajas.h_huso = QStringLiteral("03"), cajas.m_huso = QStringLiteral("00");
  cajas.huso_oeste = true;
  const UbicacionIlu ubicacion = iluminacion::leer_ubicacion(cajas);
  banco.medir("  su entrada de cálculo",
              [&] { CALC_ILUMINACION(ubicacion, estado().ANCHO_PAGINA, estado().ANCHO_PANTALLA, {}); });

  // Sidereal to civil time: one conversion through the driver, and the
  // dialog's "Calcular" alone.
  ejecutor::Argumentos sid;
  sid.carpeta = banco.carpeta();
  sid.sidereo = true;
  sid.fecha = QStringLiteral("15/03/2026");
  sid.hora = QStringLiteral("17:48:27");
  sid.longitud = QStringLiteral("-058:22:54");
  sid.huso = QStringLiteral("-03:00");
  banco.medir("Pedido completo: sid, sidéreo a oficial", [&] { callado([&] { ejecutor::ejecutar(sid); }); });
  sid_a_medio::Cajas cs;
  cs.dia = QStringLiteral("15"), cs.mes = QStringLiteral("03"), cs.anio = QStringLiteral("2026");
  cs.hora = QStringLiteral("17"), cs.minuto = QStringLiteral("48"), cs.segundo = QStringLiteral("27");
  cs.g_long = QStringLiteral("058"), cs.m_long = QStringLiteral("22"), cs.s_long = QStringLiteral("54");
  cs.oeste = true;
  cs.h_huso = QStringLiteral("03"), cs.m_huso = QStringLiteral("00");
  cs.huso_oeste = true;
  QString hora;
  banco.medir("  su entrada de cálculo", [&] { sid_a_medio::calcular_sid_a_medio(cs, hora); });

  // The phase of the Moon of one day and zone.
  ejecutor::Argumentos fases;
  fases.carpeta = banco.carpeta();
  fases.fases = true;
  fases.fecha = QStringLiteral("15/03/2026");
  fases.huso = QStringLiteral("-03:00");
  banco.medir("Pedido completo: fases, fase de la Luna de un día",
              [&] { callado([&] { ejecutor::ejecutar(fases); }); });

  std::printf("\n");
  return banco.terminar();
}
