/*
 * Turns a general request's box texts into a run and drives it through the computing entry of its
 * row in the table of request kinds. calcular checks each input in turn and returns at the first
 * refusal. It then stores the entry, prepares the report header and runs the entry through
 * ejecutar_protegido, which holds the busy flag and turns exceptions into messages. cerrar_pedido
 * always runs afterwards, emptying the kind's work tables and resetting the shared state.
 * calcular_fila is the menu-free path: it first sets what a menu item would.
 */
#include "app/solicitud.h"

#include "foundations/verificaciones.h"
#include "foundations/entra.h"
#include "foundations/estado.h"
#include "foundations/fechas.h"
#include "foundations/trabajo.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/texto.h"

#include <exception>

namespace solicitud {

namespace {

const QString kFaltanDatos = QString::fromUtf8("Faltan datos para el cálculo");
const QString kErrorIngreso = QStringLiteral("Error en el Ingreso de Datos");

// A function-local static gives a single busy flag that both ejecutar_protegido and
// calculo_en_curso see.
bool& en_curso() {
  static bool b = false;
  return b;
}

void critico(const QString& titulo, const QString& texto) {
  platform::mensaje(platform::Icono::Critico, titulo, texto);
}

// A group with a value and neither hemisphere box ticked.
bool sin_hemisferio(std::initializer_list<const QString*> textos, bool primero, bool segundo) {
  bool con_valor = false;
  // Any field of the group whose number is non-zero gives the group a value; a group whose fields
  // are all zero never needs a hemisphere.
  for (const QString* t : textos) con_valor = con_valor || platform::val(*t) != 0;
  return con_valor && !primero && !segundo;
}

// A window's notice when it gave one, else the notice's text in a message.
void avisar(const std::function<void()>& aviso, const QString& texto) {
  if (aviso)
    aviso();
  else
    platform::mensaje(platform::Icono::Exclamacion, kFaltanDatos, texto);
}

QString palabra(const QString& signo, const char* positivo, const char* negativo) {
  if (signo == QLatin1String("+")) return QString::fromUtf8(positivo);
  if (signo == QLatin1String("-")) return QString::fromUtf8(negativo);
  return {};
}

}  // namespace

bool tipo_por_dias(int tipo) { return pedidos::por_dias(tipo); }

// For example, "Horas" with interval 6 and 8 repetitions gives a step of 6/24 = 0.25 day and a
// span of 6*8/24 = 2 days. With "Días", interval 1 and 10 repetitions, the step is 1 and the span
// is 10. An unknown unit returns leaving unidad_valida, paso and fin as they were.
void INICIO_CALCULO_NUEVO(const QString& unidad, double intervalo, double repeticiones, Tramo& t) {
  t.repeticiones = repeticiones;
  double u = 0;
  if (unidad == QLatin1String("Minutos"))
    u = 1440;
  else if (unidad == QLatin1String("Horas"))
    u = 24;
  else if (unidad == QString::fromUtf8("Días"))
    u = 1;
  else
    return;
  t.unidad_valida = true;
  t.unidades_dia = std::int16_t(u);
  if (u == 1) {
    t.paso = intervalo;
    t.fin = repeticiones * intervalo;  // the span, made an end by the caller
  } else {
    t.paso = intervalo * (1 / u);
    t.fin = intervalo * (repeticiones * (1 / u));
  }
}

double JULIANO_CONV1(const QString& fecha, double fraccion) { return GREG_A_JULIANO(fecha, fraccion); }

Tramo INTERVALO_JULIANO(const Solicitud& s) {
  const double h = platform::val(s.hora), m = platform::val(s.minuto), sg = platform::val(s.segundo);
  const QString fecha = s.dia.trimmed() + QLatin1Char('/') + s.mes.left(2).trimmed() + QLatin1Char('/') +
                        s.anio.trimmed();
  // For example, 18:30:00 gives (18 + 0.5 + 0)/24 ≈ 0.7708 of a day, added to the date's Julian
  // value.
  const double fraccion = ((h + m / 60) + sg / 3600) / 24;
  Tramo t;
  t.inicio = JULIANO_CONV1(fecha, fraccion);
  INICIO_CALCULO_NUEVO(s.unidad, s.intervalo, platform::val(s.cantidad), t);
  // Until this line fin holds only the span, so it becomes an end here. With no valid unit the end
  // equals the start, which the step check in calcular then refuses.
  t.fin = t.inicio + (t.unidad_valida ? t.fin : 0);
  return t;
}

void SIGNOS_COOR(bool primero, bool segundo, QString& signo) {
  if (!primero && !segundo) signo = QStringLiteral(" ");
  if (primero && !segundo) signo = QStringLiteral("+");
  if (!primero && segundo) signo = QStringLiteral("-");
}

EncabezadoInforme textos_encabezado(const Solicitud& s, const QString& signo_la, const QString& signo_lo,
                                    const QString& signo_hu) {
  const QChar comillas(QLatin1Char('"'));
  EncabezadoInforme e;
  e.titulo = s.titulo.trimmed();
  e.latitud = palabra(signo_la, "Norte", "Sur") + QLatin1Char(' ') + s.g_lat.trimmed() + QString::fromUtf8("°") +
              s.m_lat.trimmed() + QLatin1Char('\'') + s.s_lat.trimmed() + comillas + QLatin1Char(' ');
  e.longitud = palabra(signo_lo, "Este", "Oeste") + QLatin1Char(' ') + s.g_long.trimmed() +
               QString::fromUtf8("°") + s.m_long.trimmed() + QLatin1Char('\'') + s.s_long.trimmed() + comillas;
  e.huso = palabra(signo_hu, "Este", "Oeste") + QLatin1Char(' ') + s.h_huso.trimmed() + QLatin1Char('h') +
           s.m_huso.trimmed() + QLatin1Char('m');
  return e;
}

// Each pair gives " ", "+" or "-"; with both boxes ticked, the field keeps the empty string it
// started with.
Signos signos(const Solicitud& s) {
  Signos r;
  SIGNOS_COOR(s.este, s.oeste, r.longitud);
  SIGNOS_COOR(s.huso_este, s.huso_oeste, r.huso);
  SIGNOS_COOR(s.norte, s.sur, r.latitud);
  return r;
}

bool falta_hemisferio(const Solicitud& s) {
  // All three groups are checked before any message is shown, so every group that lacks its
  // hemisphere gets its message, in the fixed order latitude, longitude, zone.
  const bool latitud = sin_hemisferio({&s.g_lat, &s.m_lat, &s.s_lat}, s.norte, s.sur);
  const bool longitud = sin_hemisferio({&s.g_long, &s.m_long, &s.s_long}, s.este, s.oeste);
  const bool huso = sin_hemisferio({&s.h_huso, &s.m_huso}, s.huso_este, s.huso_oeste);
  if (latitud) critico(kFaltanDatos, QString::fromUtf8("Debe ingresar la ubicación (Norte/Sur) de la Latitud"));
  if (longitud) critico(kFaltanDatos, QString::fromUtf8("Debe ingresar la ubicación (Este/Oeste) de la Longitud"));
  if (huso) critico(kFaltanDatos, QString::fromUtf8("Debe Ingresar la Ubicación (Este/Oeste) del Huso"));
  return latitud || longitud || huso;
}

EncabezadoInforme preparar_informe(const Solicitud& s, const Signos& signos) {
  estado().HAY_SALIDA = 1;
  return textos_encabezado(s, signos.latitud, signos.longitud, signos.huso);
}

void avisar_huso(const Avisos& avisos) {
  avisar(avisos.huso_inconsistente, QStringLiteral("Existe una Inconsistencia entre el Huso y la Longitud"));
}

void fijar_codigos(const pedidos::TipoPedido& t) {
  Estado& e = estado();
  const auto aplicar = [](std::int16_t valor, std::int16_t& destino) {
    // A negative code means the row leaves that code unchanged; TIPO_CALCULO is always replaced.
    if (valor >= 0) destino = valor;
  };
  e.TIPO_CALCULO = t.tipo;
  aplicar(t.codigos.MODO_TABLA, e.MODO_TABLA);
  aplicar(t.codigos.COD_PLANETA, e.COD_PLANETA);
  aplicar(t.codigos.MODO_PLANETA, e.MODO_PLANETA);
  aplicar(t.codigos.MODO_SP_LUNA, e.MODO_SP_LUNA);
}

pedidos::Codigos codigos_vigentes() {
  const Estado& e = estado();
  pedidos::Codigos c;
  c.MODO_TABLA = e.MODO_TABLA;
  c.COD_PLANETA = e.COD_PLANETA;
  c.MODO_PLANETA = e.MODO_PLANETA;
  c.MODO_SP_LUNA = e.MODO_SP_LUNA;
  return c;
}

bool calculo_registrado(int tipo) { return pedidos::disponible(tipo); }

bool calculo_en_curso() { return en_curso(); }

Resultado calcular(const Solicitud& s, const Avisos& avisos) {
  // One connection per database for the whole request.
  const platform::SesionBases sesion;
  Estado& e = estado();
  const int tipo = e.TIPO_CALCULO;

  // The count.
  e.CANT_FILAS = platform::entero16(platform::val(s.cantidad));
  if (s.cantidad.isEmpty()) {
    critico(kFaltanDatos, QStringLiteral("Debe Ingresar la Cantidad de Repeticiones"));
    return Resultado::FaltaCantidad;
  }
  // Only the first two characters are read as the month; "13" or "00" is refused here, before any
  // date is converted.
  const double mes = platform::val(s.mes.left(2));
  if (mes < 1 || mes > 12) {
    critico(kErrorIngreso, QStringLiteral("Debe Ingresar un Mes a Calcular     "));
    return Resultado::MesInvalido;
  }

  // The run's time frame and the year limit.
  Tramo t = INTERVALO_JULIANO(s);
  std::int16_t fin_de_anio = 0;
  // VAL_CANT_DIAS sets fin_de_anio to 1 when the run's end passes the limit for the entered year;
  // this check comes before the step check.
  VAL_CANT_DIAS(t.fin, fin_de_anio, s.anio);
  if (fin_de_anio == 1) {
    avisar(avisos.fuera_de_anio, QStringLiteral("Superó la de Datos permitidos a calcular"));
    return Resultado::FueraDeAnio;
  }
  // Every run needs a positive step: an interval of 0 would make a run of
  // instants endless and would let a run of days pass the year limit.
  if (!t.unidad_valida || !(t.paso > 0)) {
    critico(kFaltanDatos, QString::fromUtf8("Debe Ingresar el Intervalo del Cálculo"));
    return Resultado::SinPaso;
  }

  // Hemispheres: one message per group that has a value and no hemisphere;
  // the zone is checked against the longitude even then.
  const bool falta = falta_hemisferio(s);
  const Signos sg = signos(s);
  // The zone is checked even after hemisphere messages; a zone refusal returns HusoInconsistente
  // and hides the FaltaHemisferio result.
  if (VERIFICA_HUSO(sg.huso, s.h_huso, s.m_huso, sg.longitud, s.g_long, s.m_long, s.s_long) == QLatin1String("2")) {
    avisar_huso(avisos);
    return Resultado::HusoInconsistente;
  }
  if (falta) return Resultado::FaltaHemisferio;

  // The row whose codes are those in force (the menu item's), else the
  // kind's first row.
  const pedidos::TipoPedido* fila = pedidos::por_tipo(tipo, codigos_vigentes());
  if (!fila) fila = pedidos::por_tipo(tipo);
  if (!fila || !fila->entrada) {
    critico(kFaltanDatos, QString::fromUtf8("Este cálculo no está disponible."));
    return Resultado::SinCalculo;
  }
  const pedidos::Entrada entrada = fila->entrada;
  const unsigned tablas = fila->tablas;

  // Everything inside the lambda runs under the busy flag, and an exception from any step becomes
  // Error with one message instead of leaving calcular.
  const Resultado resultado = ejecutar_protegido([&] {
    SolicitudEntra r;
    r.dia = s.dia.trimmed();
    r.mes = s.mes.left(2).trimmed();
    r.anio = s.anio.trimmed();
    r.hora = s.hora.trimmed();
    r.minuto = s.minuto.trimmed();
    r.segundo = s.segundo.trimmed();
    r.g_lat = s.g_lat.trimmed();
    r.m_lat = s.m_lat.trimmed();
    r.s_lat = s.s_lat.trimmed();
    r.signo_lat = sg.latitud;
    r.g_long = s.g_long.trimmed();
    r.m_long = s.m_long.trimmed();
    r.s_long = s.s_long.trimmed();
    r.signo_long = sg.longitud;
    r.h_huso = s.h_huso.trimmed();
    r.m_huso = s.m_huso.trimmed();
    r.signo_huso = sg.huso;
    // Stored for the dialogs and the save command; the computation takes the
    // value in hand.
    const DATOS_ENTRA entra = GRABA_ENTRA(r);

    // preparar_informe sets HAY_SALIDA to 1 here, and ejecutar_protegido puts it back to 0 if a
    // later step throws.
    const EncabezadoInforme encabezado = preparar_informe(s, sg);

    pedidos::Pedido p;
    p.tipo = tipo;
    p.codigos = codigos_vigentes();
    p.tramo = t;
    p.cantidad = platform::val(s.cantidad);
    p.entra = entra;
    p.ancho_pagina = e.ANCHO_PAGINA;
    p.ancho_pantalla = e.ANCHO_PANTALLA;
    p.encabezado = encabezado;
    // Rows a failed request could not empty (a full disk) never join this one's.
    pedidos::vaciar(tablas);
    if (avisos.calculando) avisos.calculando();
    mostrar_visor_informe(entrada(p));
  });
  // The kind's tables are emptied both before the entry runs and here after it, so each request's
  // rows are gone at its end.
  return cerrar_pedido(resultado, tablas, avisos);
}

Resultado calcular_fila(Solicitud s, const pedidos::TipoPedido& fila, const Marco& marco, const Avisos& avisos) {
  Estado& e = estado();
  fijar_codigos(fila);
  e.ANCHO_PAGINA = platform::entero16(double(marco.ancho_pagina));
  e.ANCHO_PANTALLA = marco.ancho_pantalla;
  // The request is taken by value, so these "X" and "XX" marks change only this copy and never the
  // caller's values.
  if (fila.sin_latitud()) s.g_lat = s.m_lat = s.s_lat = QStringLiteral("X");
  if (fila.sin_hora()) s.hora = s.minuto = s.segundo = QStringLiteral("XX");
  if (fila.por_dias) {
    s.intervalo = 1;
    s.unidad = QString::fromUtf8("Días");
  }
  s.titulo = fila.titulo;
  return calcular(s, avisos);
}

Resultado ejecutar_protegido(const std::function<void()>& paso) {
  Estado& e = estado();
  // The constructor and destructor set and clear the busy flag, so it is cleared on every way out
  // of this function, including an exception that is neither of the two caught types.
  struct Ocupado {
    Ocupado() { en_curso() = true; }
    ~Ocupado() { en_curso() = false; }
  } ocupado;
  try {
    paso();
    return Resultado::Calculado;
  } catch (const platform::ErrorAlmanaque& error) {
    e.HAY_SALIDA = 0;
    critico(error.titulo(), error.texto());
  } catch (const std::exception& error) {
    e.HAY_SALIDA = 0;
    critico(QStringLiteral("Error en el cálculo"),
            QString::fromUtf8("El cálculo se detuvo por un error inesperado. (%1)").arg(QString::fromLocal8Bit(error.what())));
  }
  return Resultado::Error;
}

Resultado cerrar_pedido(Resultado resultado, unsigned tablas, const Avisos& avisos) {
  Estado& e = estado();
  if (avisos.terminado) avisos.terminado();
  // The closing notice runs before the tables are emptied, so the window hears of the end even if
  // emptying fails.
  try {
    pedidos::vaciar(tablas);
  } catch (const platform::ErrorAlmanaque& error) {
    // A write that failed fails the request: never a message beside a success.
    if (resultado == Resultado::Calculado) {
      critico(error.titulo(), error.texto());
      resultado = Resultado::Error;
    }
  }
  // These resets run whatever the result, so the next request starts with no place chosen and no
  // kind in force until a menu sets one again.
  e.LUGAR_DE_LISTA = 0;
  e.CIUDAD_MUNDO = 0;
  e.TIPO_CALCULO = 0;
  return resultado;
}

}  // namespace solicitud
