// The headless driver: its arguments, the refusals of the general request
// (message text on standard error, non-zero exit) and a missing Sun day. Its
// golden report files are run by test_doradas.cpp.
#include "espera_prueba.h"
#include "carpeta_prueba.h"
#include "carpeta_profunda_prueba.h"
#include "corrida_prueba.h"
#include "destinos_prueba.h"
#include "foundations/pedidos.h"
#include "platform/cerrojo.h"
#include "platform/dbf_archivo.h"
#include "tools/ejecutor.h"

#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <shapefil.h>

namespace {

// A place and time for requests that should pass.
QStringList pedido(const char* tipo, const char* cantidad, const char* intervalo = "1", const char* unidad = "horas") {
  return {"--kind", tipo,       "--date",  "05/03/2026", "--time",     "09:30:00", "--lat",
          "-34:36:00", "--lon", "-058:22:00", "--zone", "-03:00", "--count", cantidad, "--interval",
          intervalo, "--unit",  unidad};
}

QStringList con(QStringList args, const QString& nombre, const QString& valor) {
  args[args.indexOf(nombre) + 1] = valor;
  return args;
}

}  // namespace

TEST(VeldranaRun, Argumentos) {
  ejecutor::Argumentos a;
  QString error;
  QStringList bien = QStringList{"--folder", "/tmp"} + pedido("2", "5");
  ASSERT_TRUE(ejecutor::leer_argumentos(bien, a, error)) << error.toStdString();
  EXPECT_EQ(a.tipo, 2);
  EXPECT_EQ(a.latitud, "-34:36:00");
  EXPECT_EQ(a.modo, -1);
  ASSERT_TRUE(ejecutor::leer_argumentos(con(bien, "--kind", "4") + QStringList{"--mode=0"}, a, error))
      << error.toStdString();
  EXPECT_EQ(a.modo, 0);
  ASSERT_TRUE(ejecutor::leer_argumentos(con(bien, "--kind", "8") + QStringList{"--planet", "3"}, a, error))
      << error.toStdString();
  EXPECT_EQ(a.planeta, 3);
  // A planet where the kind takes none is refused, not taken silently.
  EXPECT_FALSE(ejecutor::leer_argumentos(bien + QStringList{"--planet", "3"}, a, error));
  ASSERT_TRUE(ejecutor::leer_argumentos(con(bien, "--lat", "0"), a, error));
  ASSERT_TRUE(ejecutor::leer_argumentos(con(bien, "--lat", "000:00:00"), a, error));
  for (const char* lat : {"+0:0:0", "-9:5:1", "+80:59:59"})
    EXPECT_TRUE(ejecutor::leer_argumentos(con(bien, "--lat", lat), a, error)) << lat << " " << error.toStdString();
  ASSERT_TRUE(ejecutor::leer_argumentos(con(con(bien, "--date", "5/3/2026"), "--time", "9:5:1"), a, error))
      << error.toStdString();

  const struct {
    const char *nombre, *valor;
  } malos[] = {{"--kind", "0"},           {"--kind", "10"},          {"--kind", "sol"},   {"--date", "5/3/26"},
               {"--date", "05-03-2026"},  {"--time", "9:30"},        {"--lat", "34:36:00"}, {"--lat", "N34:36:00"},
               {"--lon", "-1058:22:00"},  {"--zone", "-03"},         {"--count", "-1"},   {"--interval", "1,5"},
               {"--unit", "semanas"},     {"--date", "05/03/20260"}, {"--date", "05/03/"},   {"--date", "05/03/2026/"},
               {"--time", "09:30:"},      {"--time", "09:30:00:00"}, {"--time", "0٩:30:00"}, {"--lat", "-34::00"},
               {"--lat", "-34:36:00:00"}, {"--lat", "-"},             {"--zone", "+03:000"}, {"--count", ""},
               {"--count", "1234567890"}, {"--count", "12\n"}};
  for (const auto& m : malos)
    EXPECT_FALSE(ejecutor::leer_argumentos(con(bien, m.nombre, m.valor), a, error)) << m.nombre << " " << m.valor;
  EXPECT_FALSE(ejecutor::leer_argumentos(bien.mid(0, bien.size() - 2), a, error));  // no --unit
  EXPECT_FALSE(ejecutor::leer_argumentos(bien + QStringList{"--otro", "1"}, a, error));
  EXPECT_FALSE(ejecutor::leer_argumentos(bien + QStringList{"--count"}, a, error));
}

// The kinds, planets and Moon modes the driver takes, and which kinds need a
// planet, are those of the table of request kinds: the program's own table,
// then a table of two rows.
TEST(VeldranaRun, TiposYCodigosDeLaTabla) {
  const QStringList base = QStringList{"--folder", "/tmp"} + pedido("2", "5");
  const struct {
    QStringList extra;
    const char* error;  // empty: accepted
  } casos[] = {
      {{"--kind", "10"}, "--kind debe ser un número de 1 a 9"},
      {{"--kind", "6"}, "--kind 6, 7 y 8 llevan --planet"},
      {{"--kind", "8", "--planet", "4"}, ""},
      {{"--kind", "7", "--planet", "5"}, "--planet debe ser un número de 1 a 4"},
      {{"--kind", "4", "--mode", "2"}, "--mode debe ser 0 o 1"},
      {{"--kind", "4", "--mode", "0"}, ""},
  };
  auto probar = [&](const QStringList& extra, const QString& esperado) {
    QStringList args = base;
    for (int i = 0; i + 1 < extra.size(); i += 2) {
      if (args.contains(extra[i]))
        args = con(args, extra[i], extra[i + 1]);
      else
        args << extra[i] << extra[i + 1];
    }
    ejecutor::Argumentos a;
    QString error;
    const bool bien = ejecutor::leer_argumentos(args, a, error);
    EXPECT_EQ(bien, esperado.isEmpty()) << extra.join(' ').toStdString();
    EXPECT_EQ(error, esperado) << extra.join(' ').toStdString();
  };
  for (const auto& c : casos) probar(c.extra, QString::fromUtf8(c.error));

  // A table of two rows: kind 2, and kind 7 for Venus only.
  const std::vector<pedidos::TipoPedido> antes = pedidos::tipos();
  pedidos::reemplazar_tabla({{.menu = QStringLiteral("A"), .tipo = 2},
                             {.menu = QStringLiteral("B"), .tipo = 7, .codigos = {.COD_PLANETA = 4}}});
  probar({"--kind", "3"}, QString::fromUtf8("--kind debe ser 2 o 7"));
  probar({"--kind", "7"}, QString::fromUtf8("--kind 7 llevan --planet"));
  probar({"--kind", "7", "--planet", "1"}, QString::fromUtf8("--planet debe ser 4"));
  probar({"--kind", "7", "--planet", "4"}, QString());
  pedidos::reemplazar_tabla(antes);
}

TEST(VeldranaRun, AyudaYArgumentosInvalidos) {
  QProcess p;
  p.start(QStringLiteral(VELDRANA_RUN), {"--help"});
  p.waitForFinished(kEsperaColgada);
  EXPECT_EQ(p.exitCode(), 0);
  const QString ayuda = QString::fromUtf8(p.readAllStandardOutput());
  for (const char* a : {"--folder", "--kind", "--mode", "--planet", "--date", "--time", "--lat", "--lon", "--zone",
                        "--count", "--interval", "--unit", "ANCHO_PAGINA = 1024"})
    EXPECT_TRUE(ayuda.contains(QLatin1String(a))) << a;

  CarpetaPrueba c;
  EXPECT_EQ(correr(c.ruta(), con(pedido("2", "5"), "--date", "5/3/26")).codigo, 2);
  EXPECT_EQ(correr(c.ruta() + "/no-existe", pedido("2", "5")).codigo, 2);
}

TEST(VeldranaRun, RechazosDelPedido) {
  CarpetaPrueba c;
  const struct {
    QStringList args;
    const char* mensaje;
  } casos[] = {
      // A count or an interval outside what the boxes hold is an argument
      // error (test_argumentos_conductor.cpp).
      {pedido("3", "400", "1", "dias"), "Superó la de Datos permitidos a calcular"},
      {con(pedido("3", "5"), "--lat", "034:36:00"), "Debe ingresar la ubicación (Norte/Sur) de la Latitud"},
      {con(pedido("3", "5"), "--zone", "+03:00"), "Existe una Inconsistencia entre el Huso y la Longitud"},
  };
  for (const auto& caso : casos) {
    borrar_informes(c);
    const Corrida r = correr(c.ruta(), caso.args);
    EXPECT_EQ(r.codigo, 1) << caso.mensaje;
    EXPECT_EQ(r.error.trimmed(), QString::fromUtf8(caso.mensaje));
    EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_M.TXT"))) << caso.mensaje;
  }
  // The last day a run may reach is noon of 1 January of the next year.
  const QStringList hasta_el_limite = {"--kind", "3", "--date", "31/12/2026", "--time", "18:00:00", "--lat",
                                       "-34:36:00", "--lon", "-058:22:00", "--zone", "-03:00", "--count", "36",
                                       "--interval", "30", "--unit", "minutos"};
  EXPECT_EQ(correr(c.ruta(), hasta_el_limite).codigo, 0);
  EXPECT_EQ(correr(c.ruta(), con(hasta_el_limite, "--count", "37")).codigo, 1);
}

TEST(VeldranaRun, UnDiaDelSolQueFaltaDaUnSoloMensaje) {
  CarpetaPrueba c;
  // SI_SO.DBF with 1 to 10 March only, and a run of 20 days from 5 March.
  const QString ruta = c.archivo("SI_SO.DBF");
  QFile::remove(ruta);
  DBFHandle h = platform::crear_dbf(ruta);
  ASSERT_TRUE(h);
  DBFAddField(h, "DIA", FTInteger, 8, 0);
  for (const char* campo : {"ANGULO", "DECLINACIO", "cte_angulo", "cte_declin", "eq_tiempo", "cte_eq_tie"})
    DBFAddField(h, campo, FTDouble, 19, 11);
  // The same Sun every day, with no change from one day to the next.
  const double valores[] = {177.75, -2.5, 360, 0, -9.0, 0};
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(platform::escribir_numero_dbf(h, i, 0, 20260301 + i));
    for (int k = 0; k < 6; ++k) ASSERT_TRUE(platform::escribir_numero_dbf(h, i, k + 1, valores[k]));
  }
  DBFClose(h);
  tabla_propia_puesta(c.ruta());
  borrar_informes(c);
  const Corrida r = correr(c.ruta(), con(pedido("2", "20"), "--unit", "dias"));
  EXPECT_EQ(r.codigo, 1);
  EXPECT_EQ(r.error, QString::fromUtf8("La tabla del Sol SI_SO.DBF no tiene los datos del día 11/03/2026.\n"));
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_M.TXT")));

  // The instant table: SI_SO.MDB without its rows.
  QFile::remove(c.archivo("SI_SO.MDB"));
  QFile::copy(c.archivo("MULTIPLE.MDB"), c.archivo("SI_SO.MDB"));  // a database without table SI_SO
  const Corrida r2 = correr(c.ruta(), pedido("1", "30"));
  EXPECT_EQ(r2.codigo, 1);
  EXPECT_EQ(r2.error.count('\n'), 1) << r2.error.toStdString();
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_M.TXT")));
}


// Values that the general dialog's controls cannot hold: each is refused
// before anything runs, with exit 2 and a message that names the argument.
TEST(VeldranaRun, ValoresQueElDialogoNoAdmite) {
  CarpetaPrueba c;
  const struct {
    const char *nombre, *valor;
  } malos[] = {
      {"--date", "31/02/2026"}, {"--date", "29/02/2026"}, {"--date", "31/04/2026"}, {"--date", "00/01/2026"},
      {"--date", "15/00/2026"}, {"--date", "15/13/2026"}, {"--date", "15/06/2025"}, {"--date", "15/06/2027"},
      {"--time", "99:99:99"},   {"--time", "24:00:00"},   {"--time", "12:60:00"},   {"--time", "12:00:60"},
      {"--lat", "+99:99:99"},   {"--lat", "+91:00:00"},   {"--lat", "-82:00:00"},   {"--lat", "-34:60:00"},
      {"--lat", "-34:36:60"},   {"--lon", "+181:00:00"},  {"--lon", "-180:00:00"},  {"--lon", "-058:60:00"},
      {"--lon", "-058:22:99"},  {"--zone", "-03:45"},     {"--zone", "-03:60"},     {"--zone", "-03:99"},
      {"--zone", "-14:00"},
  };
  for (const auto& m : malos) {
    // Kind 1 rolled 31/02 over to March, kind 2 with a count of 2 too.
    for (const char* tipo : {"1", "2"}) {
      borrar_informes(c);
      const Corrida r = correr(c.ruta(), con(pedido(tipo, "2"), m.nombre, m.valor));
      EXPECT_EQ(r.codigo, 2) << m.nombre << " " << m.valor;
      EXPECT_TRUE(r.error.startsWith(QLatin1String(m.nombre) + QLatin1Char(':')))
          << m.nombre << " " << m.valor << ": " << r.error.section('\n', 0, 0).toStdString();
      for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"})
        EXPECT_FALSE(QFile::exists(c.archivo(QLatin1String(f)))) << m.nombre << " " << m.valor << " " << f;
    }
  }

  // The ends of every range are taken.
  ejecutor::Argumentos a;
  QString error;
  const QStringList extremos = {"--folder", "/tmp", "--kind", "3", "--date", "31/12/2026", "--time", "23:59:59",
                                "--lat", "-81:59:59", "--lon", "+179:59:59", "--zone", "+13:30", "--count", "1",
                                "--interval", "1", "--unit", "horas"};
  EXPECT_TRUE(ejecutor::leer_argumentos(extremos, a, error)) << error.toStdString();
  EXPECT_TRUE(ejecutor::leer_argumentos(con(con(extremos, "--date", "1/1/2026"), "--time", "0:0:0"), a, error))
      << error.toStdString();
}

namespace {
void poner_entero(QByteArray& b, int posicion, quint32 valor) {
  for (int i = 0; i < 4; ++i) b[posicion + i] = char((valor >> (8 * i)) & 0xff);
}
}  // namespace

// Damaged or unreadable files of the system's folder: the request stops with
// one Spanish message naming the file (the library's words, if any, after
// it), exit 1, and no report.
TEST(VeldranaRun, UnArchivoDaniadoDaUnSoloMensajeYNingunInforme) {
  const QStringList salida = {"--kind", "2", "--date", "15/06/2026", "--time", "12:00:00", "--lat", "-34:36:00",
                              "--lon", "-058:22:00", "--zone", "-03:00", "--count", "3", "--interval", "1",
                              "--unit", "dias"};
  const QStringList angulo = con(con(salida, "--kind", "1"), "--unit", "horas");
  const QStringList ilu = {"--kind", "ilu", "--lat", "-34:36:00", "--lon", "-058:22:00", "--zone", "-03:00"};
  const struct {
    const char* caso;
    const char* archivo;
    std::function<void(QByteArray&)> dania;  // no function: the file becomes a folder
    QStringList args;
    const char* mensaje;  // how the one line begins
  } casos[] = {
      {"cantidad 0x7FFFFFFF", "SI_SO.DBF", [](QByteArray& b) { poner_entero(b, 4, 0x7FFFFFFF); }, ilu,
       "La tabla SI_SO.DBF está dañada"},
      {"cantidad 10.000.000", "SI_SO.DBF", [](QByteArray& b) { poner_entero(b, 4, 10000000); }, salida,
       "La tabla SI_SO.DBF está dañada"},
      {"media tabla", "SI_SO.DBF", [](QByteArray& b) { b.truncate(b.size() / 2); }, salida,
       "La tabla SI_SO.DBF está dañada"},
      {"página ilegible", "SI_SO.MDB", [](QByteArray& b) { b.replace(22528, 8192, QByteArray(8192, '\xff')); },
       angulo, "La base SI_SO.MDB está dañada."},
      {"no es una base", "SI_SO.MDB", [](QByteArray& b) { b.fill('x'); }, angulo, "La base SI_SO.MDB está dañada."},
      {"sin la tabla", "SI_SO.MDB", [](QByteArray& b) { b = leer_bytes(carpeta_entrega() + "/MESES.mdb"); },
       angulo, "La base SI_SO.MDB no tiene la tabla SI_SO."},
      {"salida ocupada por una carpeta", "SALIDA.TXT", nullptr, salida,
       "No se pudo escribir el archivo SALIDA.TXT."},
  };
  for (const auto& caso : casos) {
    CarpetaPrueba c;
    const QString ruta = c.archivo(QLatin1String(caso.archivo));
    if (caso.dania) {
      QByteArray b = leer_bytes(ruta);
      ASSERT_FALSE(b.isEmpty()) << caso.caso;
      caso.dania(b);
      escribir_bytes(ruta, b);
      // Sealed again: the damage is found by the table's own checks.
      sellar(c);
    } else {
      QFile::remove(ruta);
      QDir(c.ruta()).mkdir(QLatin1String(caso.archivo));
    }
    borrar_informes(c);
    const Corrida r = correr(c.ruta(), caso.args);
    EXPECT_EQ(r.codigo, 1) << caso.caso;
    EXPECT_EQ(r.error.count('\n'), 1) << caso.caso << ": " << r.error.left(2000).toStdString();
    EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(caso.mensaje))) << caso.caso << ": " << r.error.toStdString();
    EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_M.TXT"))) << caso.caso;
    EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_TIT.TXT"))) << caso.caso;
  }
}

// A run that does not end in time (here one waiting for a folder held by
// this process) fails the test, and is never taken for an exit code.
TEST(VeldranaRun, UnaCorridaQueNoTerminaEsUnFallo) {
  CarpetaPrueba c;
  platform::CerrojoCarpeta cerrojo;
  ASSERT_TRUE(cerrojo.tomar(c.ruta(), 1000));
  Corrida r;
  EXPECT_NONFATAL_FAILURE(r = correr(c.ruta(), pedido("2", "5", "1", "dias"), 300), "no terminó");
  EXPECT_EQ(r.codigo, -1);
}

// A system's folder whose path is too long for the database engine: the
// run says so in one line, with the folder's length and the longest the
// engine takes, exits 1 and writes nothing there, its lock neither; a
// folder one byte longer than the engine takes, one in which the engine
// does not open ENTRA.MDB either, and one longer than any path the engine
// names, reached by a short link (a request of the general dialog, and one
// of the illumination, which opens MULTIPLE.MDB first) or by a link to a
// folder that holds a link to it: the length of the folder the links lead
// to. The longest folder works.
TEST(VeldranaRun, UnaCarpetaDemasiadoLargaParaElMotorSeDiceEnUnaLinea) {
  RaizProfunda raiz;
  const qsizetype mayor = mayor_carpeta_del_motor(raiz);
  const qsizetype entra = mayor_carpeta_del_motor(raiz, {QStringLiteral("ENTRA.MDB")});
  ASSERT_GT(mayor, raiz.desde());
  ASSERT_GT(entra, mayor);
  ASSERT_GT(raiz.hasta(), ruta_mas_larga_del_motor());
  const QString la_mas_larga = raiz.sistema(mayor), un_byte_mas = raiz.sistema(mayor + 1),
                sin_entra = raiz.sistema(entra + 1), lejana = raiz.sistema(raiz.hasta());
  const QString con_enlace = raiz.carpeta(raiz.desde());
  ASSERT_TRUE(QFile::link(lejana, con_enlace + QStringLiteral("/dentro")));
  const QStringList general = pedido("2", "5", "1", "dias");
  const QStringList iluminacion{"--kind", "ilu", "--lat", "-34:36:00", "--lon", "-058:22:00", "--zone", "-03:00"};
  const struct {
    const char* caso;
    QString carpeta;  // as given to --folder
    QString real;     // the folder it names, its links followed
    qsizetype largo;  // the length of that folder's path
    QStringList args;
  } casos[] = {
      {"la más larga", la_mas_larga, la_mas_larga, mayor, general},
      {"un byte más", un_byte_mas, un_byte_mas, mayor + 1, general},
      {"tampoco abre ENTRA.MDB", sin_entra, sin_entra, entra + 1, general},
      {"enlace corto a una carpeta que el motor no nombra", raiz.enlace(lejana), lejana, raiz.hasta(), general},
      {"lo mismo, iluminación", raiz.enlace(lejana), lejana, raiz.hasta(), iluminacion},
      {"enlace a una carpeta con un enlace a una carpeta que el motor no nombra",
       raiz.enlace(con_enlace) + QStringLiteral("/dentro"), lejana, raiz.hasta(), general},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const auto antes = foto(k.real);
    const Corrida r = correr(k.carpeta, k.args);
    if (k.largo == mayor) {
      EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
      EXPECT_TRUE(QFile::exists(QDir(k.real).filePath("SALIDA_M.TXT")));
      continue;
    }
    QString linea = carpeta_demasiado_larga(k.largo, mayor);
    linea[0] = linea[0].toUpper();
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.error.toStdString(), (linea + QStringLiteral(".\n")).toStdString());
    EXPECT_TRUE(foto(k.real) == antes) << "la carpeta cambió";
  }
}
