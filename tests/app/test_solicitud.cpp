// The request from the boxes' texts to the computing entry: the time frame of
// a run, the year limit, the checks, the store and the dispatch.
#include "app/referencias.h"
#include "app/solicitud.h"
#include "pedidos_prueba.h"
#include "carpeta_prueba.h"
#include "foundations/estado.h"
#include "platform/archivo_texto.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/mensajes.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

using namespace solicitud;

namespace {

// One message box as the installed handler receives it: its icon, title and text, kept in that
// order so tests can compare titles and texts separately.
struct Mensaje {
  platform::Icono icono;
  QString titulo, texto;
};

// A request at Buenos Aires on 15/03/2026 at 10:00:00, one repetition.
Solicitud buenos_aires() {
  Solicitud s;
  s.dia = "15";
  s.mes = "03";
  s.anio = "2026";
  s.hora = "10";
  s.minuto = "00";
  s.segundo = "00";
  s.g_lat = "34", s.m_lat = "36", s.s_lat = "00", s.sur = true;
  s.g_long = "058", s.m_long = "22", s.s_long = "00", s.oeste = true;
  s.h_huso = "03", s.m_huso = "00", s.huso_oeste = true;
  s.cantidad = "1";
  // The title keeps its leading and trailing spaces on purpose; the header and report checks
  // expect them trimmed away.
  s.titulo = "  Cálculo de la Altura y el Azimut del Sol ";
  return s;
}

// Routes every message box into `mensajes`, resets the global state, and records the type, time
// frame, count and header of each request that reaches a computing entry, so `tipos.size()` counts
// dispatches.
class Solicitudes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous handler is kept and put back in TearDown; otherwise later tests would push into
    // the vector of a destroyed fixture.
    anterior_ = platform::instalar_manejador_mensajes(
        [this](platform::Icono i, const QString& t, const QString& x) { mensajes.push_back({i, t, x}); });
    // Without this reset, TIPO_CALCULO, HAY_SALIDA and CANT_FILAS left by an earlier test would
    // change what `calcular` does and what the checks see.
    estado() = Estado{};
    grabados = std::make_unique<PedidosGrabados>([this](const pedidos::Pedido& p) {
      tipos.push_back(p.tipo);
      tramos.push_back(p.tramo);
      cantidades.push_back(p.cantidad);
      encabezados.push_back(p.encabezado);
    });
  }
  // The handler is restored before the recorder goes, mirroring SetUp's order in reverse.
  void TearDown() override {
    platform::instalar_manejador_mensajes(anterior_);
    grabados.reset();
  }

  // `calcular` takes the kind of computation from the global state, not from the request, so it
  // must be set first; the tests show it stays set after a refusal and returns to 0 after a run or
  // a failure.
  Resultado pedir(const Solicitud& s, int tipo) {
    estado().TIPO_CALCULO = tipo;
    return calcular(s, avisos);
  }

  // The tests read the reports written by a run, such as SALIDA_M.TXT, through `carpeta.archivo`.
  CarpetaPrueba carpeta;
  std::vector<Mensaje> mensajes;
  std::vector<int> tipos;
  std::vector<Tramo> tramos;
  std::vector<double> cantidades;
  std::vector<EncabezadoInforme> encabezados;
  std::unique_ptr<PedidosGrabados> grabados;
  // Callbacks the request raises (year limit, zone notice, start and end of a run); each test sets
  // only the ones it counts.
  Avisos avisos;
  platform::ManejadorMensajes anterior_;
};

}  // namespace

// INICIO_CALCULO_NUEVO turns the unit into steps per day, with paso = intervalo / unidades_dia and
// fin = paso × repeticiones. For example, "Horas" with 2 and 12 gives 24 steps per day, a step of
// 2/24 and a span of 12 × 2/24 = 1 day. An unknown unit, or the right word in lower case, is
// invalid and leaves all zeros.
TEST(Tiempos, UnidadesDelIntervalo) {
  struct Caso {
    const char* unidad;
    double intervalo, repeticiones;
    bool valida;
    int unidades;
    double paso, lapso;
  };
  const Caso casos[] = {
      {"Minutos", 1, 60, true, 1440, 1.0 / 1440, 1.0 / 24},
      {"Horas", 2, 12, true, 24, 2.0 / 24, 1.0},
      {"Días", 1, 10, true, 1, 1, 10},
      {"Días", 7, 3, true, 1, 7, 21},
      {"Semanas", 1, 10, false, 0, 0, 0},
      {"minutos", 1, 10, false, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    Tramo t;
    INICIO_CALCULO_NUEVO(QString::fromUtf8(c.unidad), c.intervalo, c.repeticiones, t);
    SCOPED_TRACE(c.unidad);
    EXPECT_EQ(t.unidad_valida, c.valida);
    EXPECT_EQ(t.unidades_dia, c.unidades);
    EXPECT_DOUBLE_EQ(t.paso, c.paso);
    // Here `fin` is the span measured from zero, since no start is known yet.
    EXPECT_DOUBLE_EQ(t.fin, c.lapso);
  }
}

// The start is the Julian day less 2450000: 2461114.5 becomes 11114.5, and 10:00 adds 10/24. Sixty
// one-minute steps end 60 × 1/1440 = 1/24 day later.
TEST(Tiempos, ComienzoFinYPaso) {
  Solicitud s = buenos_aires();
  s.cantidad = "60";
  Tramo t = INTERVALO_JULIANO(s);
  // 15/03/2026 is JD 2461114.5 at 0 h.
  EXPECT_NEAR(t.inicio, 11114.5 + 10.0 / 24, 1e-9);
  EXPECT_NEAR(t.fin - t.inicio, 1.0 / 24, 1e-12);
  EXPECT_DOUBLE_EQ(t.paso, 1.0 / 1440);
  EXPECT_EQ(t.unidades_dia, 1440);

  // A request without time starts at 0 h; noon is a whole number.
  s.hora = s.minuto = s.segundo = "XX";
  EXPECT_DOUBLE_EQ(INTERVALO_JULIANO(s).inicio, 11114.5);
  s.hora = "12", s.minuto = s.segundo = "00";
  EXPECT_DOUBLE_EQ(INTERVALO_JULIANO(s).inicio, 11115.0);
}

// The first box alone gives "+", the second alone "-", neither gives a blank, and both ticked
// leave the sign as it was.
TEST(Tiempos, SignosDeLasCasillas) {
  struct Caso {
    bool primero, segundo;
    const char* antes;
    const char* despues;
  };
  const Caso casos[] = {{false, false, "?", " "}, {true, false, "?", "+"}, {false, true, "?", "-"}, {true, true, "?", "?"}};
  for (const Caso& c : casos) {
    QString signo = c.antes;
    SIGNOS_COOR(c.primero, c.segundo, signo);
    EXPECT_EQ(signo, c.despues) << c.primero << c.segundo;
  }
}

// The sign picks the word for each coordinate ("-" is Sur for latitude, Oeste for longitude and
// zone; "+" is Este; a blank gives no word), and the numbers are copied as typed, so "X" shows as
// "X". Only the latitude text ends in a space.
TEST(Tiempos, TextosDelEncabezado) {
  Solicitud s = buenos_aires();
  EncabezadoInforme e = textos_encabezado(s, "-", "-", "-");
  EXPECT_EQ(e.titulo, QString::fromUtf8("Cálculo de la Altura y el Azimut del Sol"));
  EXPECT_EQ(e.latitud, QString::fromUtf8("Sur 34°36'00\" "));
  EXPECT_EQ(e.longitud, QString::fromUtf8("Oeste 058°22'00\""));
  EXPECT_EQ(e.huso, QString::fromUtf8("Oeste 03h00m"));
  s.g_lat = s.m_lat = s.s_lat = "X";
  e = textos_encabezado(s, " ", "+", "+");
  EXPECT_EQ(e.latitud, QString::fromUtf8(" X°X'X\" "));
  EXPECT_EQ(e.longitud, QString::fromUtf8("Este 058°22'00\""));
  EXPECT_EQ(e.huso, QString::fromUtf8("Este 03h00m"));
}

// Daily runs end by noon of 1 January of the next year at the latest.
TEST_F(Solicitudes, LimiteDelAnio) {
  struct Caso {
    const char* dia;
    const char* mes;
    const char* hora;
    const char* segundo;
    const char* cantidad;
    int tipo;
    bool aceptado;
  };
  // Worked limits: from 31/12 one day ends at 1 January 0 h (accepted), two days at 2 January
  // (refused); from 01/01 365 days end at 1 January 2027 0 h, 366 a day later. For kind 9, 31/12
  // 12:00:00 plus one day ends exactly at noon and passes, while one second more is refused.
  const Caso casos[] = {
      {"31", "12", "XX", "XX", "1", 2, true},   {"31", "12", "XX", "XX", "2", 2, false},
      {"30", "12", "XX", "XX", "2", 2, true},   {"30", "12", "XX", "XX", "3", 2, false},
      {"01", "01", "XX", "XX", "365", 2, true}, {"01", "01", "XX", "XX", "366", 2, false},
      {"31", "12", "12", "00", "1", 9, true},   {"31", "12", "12", "01", "1", 9, false},
  };
  for (const Caso& c : casos) {
    Solicitud s = buenos_aires();
    // The minute takes the hour's text so "XX" blanks the whole time; a real hour gets "00"
    // minutes on the next line.
    s.dia = c.dia, s.mes = c.mes, s.hora = c.hora, s.minuto = c.hora, s.segundo = c.segundo;
    if (QString(c.hora) != "XX") s.minuto = "00";
    s.cantidad = c.cantidad;
    s.unidad = QString::fromUtf8("Días");
    int avisos_anio = 0;
    avisos.fuera_de_anio = [&avisos_anio] { ++avisos_anio; };
    // Cleared on each case so the dispatch count belongs to this case alone.
    tipos.clear();
    const Resultado r = pedir(s, c.tipo);
    SCOPED_TRACE(QString("%1/%2 %3:%4 x%5").arg(c.dia, c.mes, c.hora, c.segundo, c.cantidad).toStdString());
    EXPECT_EQ(r == Resultado::Calculado, c.aceptado);
    EXPECT_EQ(avisos_anio, c.aceptado ? 0 : 1);
    EXPECT_EQ(tipos.size(), c.aceptado ? 1u : 0u);
  }
}

// An empty count stops before any row count is set, giving one message and leaving CANT_FILAS at
// 0.
TEST_F(Solicitudes, CantidadVaciaEIntervaloCero) {
  Solicitud s = buenos_aires();
  s.cantidad = "";
  EXPECT_EQ(pedir(s, 3), Resultado::FaltaCantidad);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].texto, "Debe Ingresar la Cantidad de Repeticiones");
  EXPECT_EQ(mensajes[0].titulo, QString::fromUtf8("Faltan datos para el cálculo"));
  EXPECT_EQ(estado().CANT_FILAS, 0);

  // An interval of 0 is refused for every kind, day by day ones included:
  // their span would be 0 and no run could pass the year limit.
  s.cantidad = "30000";
  s.intervalo = 0;
  for (int tipo : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
    // Each kind gets a unit it accepts, so the refusal can come only from the zero interval.
    s.unidad = solicitud::tipo_por_dias(tipo) ? QString::fromUtf8("Días") : QString("Minutos");
    EXPECT_EQ(pedir(s, tipo), Resultado::SinPaso) << tipo;
  }
  EXPECT_TRUE(tipos.empty());
}

TEST_F(Solicitudes, HemisferiosYHusoRechazanSinGuardar) {
  const auto antes = referencias::entra();
  Solicitud s = buenos_aires();
  // A day unlike the stored one, so an unchanged stored D_FECHA proves nothing was saved.
  s.dia = "20";
  s.sur = false;
  s.oeste = false;
  int avisos_huso = 0;
  avisos.huso_inconsistente = [&avisos_huso] { ++avisos_huso; };
  // Latitude and longitude without hemisphere, zone 3 h west against a
  // longitude that counts as east: both messages, then the zone notice.
  EXPECT_EQ(pedir(s, 3), Resultado::HusoInconsistente);
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_TRUE(mensajes[0].texto.contains("Latitud"));
  EXPECT_TRUE(mensajes[1].texto.contains("Longitud"));
  EXPECT_EQ(avisos_huso, 1);
  // A refusal leaves the kind set; only a run that reached its entry, or failed inside it, clears
  // it.
  EXPECT_EQ(estado().TIPO_CALCULO, 3);
  EXPECT_EQ(referencias::entra().D_FECHA, antes.D_FECHA);

  // A zone 3 h east, consistent with the longitude's "east": only the
  // messages, and nothing stored or computed.
  mensajes.clear();
  // 58°22' counted as east is 58.37 / 15 ≈ +3.89 h, so a zone of 4 h east raises no zone notice;
  // the missing hemisphere messages still refuse the request.
  s.huso_oeste = false;
  s.huso_este = true;
  s.h_huso = "04";
  EXPECT_EQ(pedir(s, 3), Resultado::FaltaHemisferio);
  EXPECT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(avisos_huso, 1);
  EXPECT_TRUE(tipos.empty());
  EXPECT_EQ(referencias::entra().D_FECHA, antes.D_FECHA);
}

TEST_F(Solicitudes, HusoEnMinutosSobreSesenta) {
  // 39° W is -2.6 h: a zone of +0:30 is +0.5 h, beyond -2.6 + 3 = 0.4 h.
  Solicitud s = buenos_aires();
  s.g_long = "039", s.m_long = "00";
  s.h_huso = "00", s.m_huso = "30", s.huso_oeste = false, s.huso_este = true;
  int avisos_huso = 0;
  avisos.huso_inconsistente = [&avisos_huso] { ++avisos_huso; };
  EXPECT_EQ(pedir(s, 3), Resultado::HusoInconsistente);
  EXPECT_EQ(avisos_huso, 1);
  // With 0 minutes the zone is 0 h, below the 0.4 h bound, and the run proceeds.
  s.m_huso = "00";
  EXPECT_EQ(pedir(s, 3), Resultado::Calculado);
}

TEST_F(Solicitudes, GuardaEncabezadoYDespacho) {
  Solicitud s = buenos_aires();
  s.cantidad = "60";
  int antes_de_calcular = 0, cerrado = 0;
  // `calculando` is raised before the entry runs and `terminado` after it returns, once each.
  avisos.calculando = [&] { ++antes_de_calcular; };
  avisos.terminado = [&] {
    ++cerrado;
    EXPECT_EQ(tipos.size(), 1u);  // the dialog closes after the entry returned
  };
  EXPECT_EQ(pedir(s, 3), Resultado::Calculado);
  ASSERT_EQ(tipos, std::vector<int>{3});
  EXPECT_NEAR(tramos[0].inicio, 11114.5 + 10.0 / 24, 1e-9);
  // The end is the start plus 60 one-minute steps, i.e. 11:00.
  EXPECT_NEAR(tramos[0].fin, 11114.5 + 11.0 / 24, 1e-9);
  EXPECT_DOUBLE_EQ(tramos[0].paso, 1.0 / 1440);
  EXPECT_EQ(tramos[0].unidades_dia, 1440);
  EXPECT_EQ(tramos[0].repeticiones, 60);
  EXPECT_EQ(antes_de_calcular, 1);
  EXPECT_EQ(cerrado, 1);

  const Estado& e = estado();
  // A finished run clears the kind, marks a report to save and sets the row count to the number of
  // repetitions.
  EXPECT_EQ(e.TIPO_CALCULO, 0);
  EXPECT_EQ(e.HAY_SALIDA, 1);
  EXPECT_EQ(cantidades[0], 60);
  EXPECT_EQ(e.CANT_FILAS, 60);
  ASSERT_EQ(encabezados.size(), 1u);
  EXPECT_EQ(encabezados[0].titulo, QString::fromUtf8("Cálculo de la Altura y el Azimut del Sol"));
  EXPECT_EQ(encabezados[0].latitud, QString::fromUtf8("Sur 34°36'00\" "));
  EXPECT_EQ(encabezados[0].longitud, QString::fromUtf8("Oeste 058°22'00\""));
  EXPECT_EQ(encabezados[0].huso, "Oeste 03h00m");

  const auto r = referencias::entra();
  EXPECT_EQ(QStringList({r.D_FECHA, r.M_FECHA, r.A_FECHA, r.H_OFICIAL, r.M_OFICIAL, r.S_OFICIAL}),
            QStringList({"15", "03", "2026", "10", "00", "00"}));
  EXPECT_EQ(QStringList({r.SIGNO_LA, r.G_LAT, r.SIGNO_LO, r.G_LONG, r.SIGNO_HU, r.H_HUSO}),
            QStringList({"-", "34", "-", "058", "-", "03"}));
  EXPECT_TRUE(mensajes.empty());
}

// Blank time and latitude fields keep the stored values, while the longitude and zone given
// replace theirs; the header still shows the blanks as typed.
TEST_F(Solicitudes, SinHoraNiLatitudConservaLasAnteriores) {
  Solicitud s = buenos_aires();
  s.hora = s.minuto = s.segundo = "XX";
  s.g_lat = s.m_lat = s.s_lat = "X";
  s.sur = false;
  s.g_long = "070";
  s.h_huso = "04";
  ASSERT_EQ(pedir(s, 9), Resultado::Calculado);
  const auto r = referencias::entra();
  EXPECT_EQ(r.H_OFICIAL, "12");  // the delivered request's time
  EXPECT_EQ(r.G_LAT, "34");
  EXPECT_EQ(r.SIGNO_LA, "-");
  EXPECT_EQ(r.G_LONG, "070");
  EXPECT_EQ(r.H_HUSO, "04");
  ASSERT_EQ(encabezados.size(), 1u);
  EXPECT_EQ(encabezados[0].latitud, QString::fromUtf8(" X°X'X\" "));
  EXPECT_EQ(encabezados[0].longitud, QString::fromUtf8("Oeste 070°22'00\""));
  EXPECT_EQ(encabezados[0].huso, "Oeste 04h00m");
}

TEST_F(Solicitudes, CadaInformeLlevaElEncabezadoDeSuPedido) {
  // An entry that writes the common header of the request it is given. Two
  // requests in a row, of other titles and places: each report shows its
  // own request's title and place, nothing of the one before.
  PedidosGrabados::sustituir(3, [](const pedidos::Pedido& p) {
    InformeSalida inf(1);
    ENCABEZADO_UBICACION(inf, p.encabezado);
    inf.fila(QStringLiteral("x"));
    inf.cerrar();
    return inf.forma();
  });
  struct Caso {
    const char* titulo;
    const char* g_lat;
    bool sur;
    const char* g_long;
    const char* h_huso;
    const char* lugar;
  };
  const Caso casos[] = {
      {"  Cálculo de la Altura y el Azimut del Sol ", "34", true, "058", "03",
       "Ubicación  Latitud: Sur 34°36'00\"   Longitud: Oeste 058°22'00\"  Huso Horario: Oeste 03h00m"},
      {"Un título de prueba", "12", false, "064", "04",
       "Ubicación  Latitud: Norte 12°36'00\"   Longitud: Oeste 064°22'00\"  Huso Horario: Oeste 04h00m"},
  };
  for (const Caso& k : casos) {
    Solicitud s = buenos_aires();
    s.titulo = QString::fromUtf8(k.titulo);
    // Exactly one latitude box is ticked, so the second case reads Norte.
    s.g_lat = QLatin1String(k.g_lat), s.sur = k.sur, s.norte = !k.sur;
    s.g_long = QLatin1String(k.g_long);
    s.h_huso = QLatin1String(k.h_huso);
    ASSERT_EQ(pedir(s, 3), Resultado::Calculado) << k.titulo;
    const QStringList l = platform::leer_lineas(carpeta.archivo(QStringLiteral("SALIDA_M.TXT")));
    // The report holds nine header lines and the one row; the title is on its seventh line and the
    // place on its ninth.
    ASSERT_EQ(l.size(), 9 + 1);
    EXPECT_EQ(l[6].trimmed(), QString::fromUtf8(k.titulo).trimmed());
    EXPECT_EQ(l[8].trimmed(), QString::fromUtf8(k.lugar));
  }
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(Solicitudes, CadaTipoVaciaSusTablas) {
  auto llenar = [] {
    platform::BaseDatos m("MULTIPLE.MDB");
    m.ejecutar("INSERT INTO MULTIPLE (NUMERO, FECHA) VALUES (1, 'x')");
    m.ejecutar("INSERT INTO TRAN_PLA (NUMERO_PLA) VALUES (1)");
    platform::BaseDatos lu("MULTIPLE_LU.MDB");
    lu.ejecutar("INSERT INTO MULTIPLE_LU (NUMERO, FECHA) VALUES (1, 'x')");
    lu.ejecutar("INSERT INTO FECHA_TRAN (FE_TRAN) VALUES ('x')");
  };
  auto filas = [](const char* base, const char* tabla) {
    return platform::BaseDatos(base).valor(QString("SELECT COUNT(*) FROM %1").arg(tabla)).toInt();
  };
  struct Caso {
    int tipo;
    int multiple, tran_pla, multiple_lu, fecha_tran;
  };
  // Kinds 2 and 9 empty MULTIPLE, kinds 4 and 5 empty MULTIPLE_LU and FECHA_TRAN, and kind 8
  // empties MULTIPLE and TRAN_PLA; every other table keeps the row `llenar` put in.
  const Caso casos[] = {{2, 0, 1, 1, 1}, {4, 1, 1, 0, 0}, {5, 1, 1, 0, 0}, {8, 0, 0, 1, 1}, {9, 0, 1, 1, 1}};
  for (const Caso& c : casos) {
    if (!grabados->real(c.tipo)) continue;  // its computing folder is not built
    // Each table is emptied and then given exactly one row, so a count of 0 afterwards can only
    // come from the run.
    platform::BaseDatos("MULTIPLE.MDB").ejecutar("DELETE FROM TRAN_PLA");
    platform::BaseDatos("MULTIPLE.MDB").ejecutar("DELETE FROM MULTIPLE");
    platform::BaseDatos("MULTIPLE_LU.MDB").ejecutar("DELETE FROM MULTIPLE_LU");
    platform::BaseDatos("MULTIPLE_LU.MDB").ejecutar("DELETE FROM FECHA_TRAN");
    llenar();
    Solicitud s = buenos_aires();
    s.unidad = QString::fromUtf8("Días");
    ASSERT_EQ(pedir(s, c.tipo), Resultado::Calculado);
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(filas("MULTIPLE.MDB", "MULTIPLE"), c.multiple);
    EXPECT_EQ(filas("MULTIPLE.MDB", "TRAN_PLA"), c.tran_pla);
    EXPECT_EQ(filas("MULTIPLE_LU.MDB", "MULTIPLE_LU"), c.multiple_lu);
    EXPECT_EQ(filas("MULTIPLE_LU.MDB", "FECHA_TRAN"), c.fecha_tran);
  }
}

// An entry throwing ErrorDatos shows its text as it is, leaves no report to save, clears the kind,
// still closes the run once and leaves no run pending.
TEST_F(Solicitudes, UnErrorDelCalculoNoDejaInformeParaGuardar) {
  PedidosGrabados::sustituir(2, [](const pedidos::Pedido&) -> FormaInforme {
    throw platform::ErrorDatos("Falta la tabla del Sol (SI_SO.DBF).");
  });
  int cerrado = 0;
  avisos.terminado = [&cerrado] { ++cerrado; };
  EXPECT_EQ(pedir(buenos_aires(), 2), Resultado::Error);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].texto, "Falta la tabla del Sol (SI_SO.DBF).");
  EXPECT_EQ(estado().HAY_SALIDA, 0);
  EXPECT_EQ(estado().TIPO_CALCULO, 0);
  EXPECT_EQ(cerrado, 1);
  EXPECT_FALSE(calculo_en_curso());
}

TEST_F(Solicitudes, SinEntradaRegistrada) {
  // With kind 6's entry removed the request gives one message and SinCalculo, and the kind stays
  // set.
  PedidosGrabados::quitar(6);
  EXPECT_FALSE(calculo_registrado(6));
  EXPECT_EQ(pedir(buenos_aires(), 6), Resultado::SinCalculo);
  EXPECT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(estado().TIPO_CALCULO, 6);
}

TEST_F(Solicitudes, CualquierFallaDelCalculoLiberaElPedido) {
  // Not only the almanac's own errors: any failure inside the entry ends the
  // request, says so in Spanish, and leaves nothing to save or to wait for.
  PedidosGrabados::sustituir(3, [](const pedidos::Pedido&) -> FormaInforme { throw std::bad_alloc(); });
  int cerrado = 0;
  avisos.terminado = [&cerrado] { ++cerrado; };
  EXPECT_EQ(pedir(buenos_aires(), 3), Resultado::Error);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].texto.startsWith(QString::fromUtf8("El cálculo se detuvo"))) << mensajes[0].texto.toStdString();
  EXPECT_EQ(estado().HAY_SALIDA, 0);
  EXPECT_EQ(estado().TIPO_CALCULO, 0);
  EXPECT_EQ(cerrado, 1);
  EXPECT_FALSE(calculo_en_curso());
}

// The entry gets the global codes and widths, and the boxes decoded to numbers: 34°36' south is
// -(34 + 36/60) = -34.6, 58°22' west is -(58 + 22/60), and 3 h west is -3.
TEST_F(Solicitudes, LaEntradaRecibeElPedidoDecodificado) {
  pedidos::Pedido visto;
  PedidosGrabados::sustituir(3, [&visto](const pedidos::Pedido& p) {
    visto = p;
    return FormaInforme::Corta;
  });
  estado().ANCHO_PAGINA = 1000;
  estado().ANCHO_PANTALLA = 1024;
  estado().MODO_TABLA = 3;
  ASSERT_EQ(pedir(buenos_aires(), 3), Resultado::Calculado);
  EXPECT_EQ(visto.tipo, 3);
  EXPECT_EQ(visto.codigos.MODO_TABLA, 3);
  EXPECT_EQ(visto.entra.dia, "15");
  EXPECT_DOUBLE_EQ(visto.entra.latitud, -34.6);
  EXPECT_DOUBLE_EQ(visto.entra.longitud, -(58 + 22.0 / 60));
  EXPECT_DOUBLE_EQ(visto.entra.huso, -3);
  EXPECT_EQ(visto.cantidad, 1);
  EXPECT_EQ(visto.ancho_pagina, 1000);
  EXPECT_EQ(visto.ancho_pantalla, 1024);
}
