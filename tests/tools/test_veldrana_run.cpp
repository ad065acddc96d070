// The headless driver: its arguments, the refusals of the general request
// (message text on standard error, non-zero exit) and a missing Sun day. Its
// golden report files are run by test_doradas.cpp.
#include "carpeta_prueba.h"
#include "tools/ejecutor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <shapefil.h>

namespace {

struct Corrida {
  int codigo = -1;
  QString error;
};

Corrida correr(const QString& carpeta, const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", carpeta} + args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

void borrar_informes(const CarpetaPrueba& c) {
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(QLatin1String(f)));
}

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
  ASSERT_TRUE(ejecutor::leer_argumentos(bien + QStringList{"--mode=0", "--planet", "3"}, a, error));
  EXPECT_EQ(a.modo, 0);
  EXPECT_EQ(a.planeta, 3);
  ASSERT_TRUE(ejecutor::leer_argumentos(con(bien, "--lat", "0"), a, error));
  ASSERT_TRUE(ejecutor::leer_argumentos(con(bien, "--lat", "000:00:00"), a, error));

  const struct {
    const char *nombre, *valor;
  } malos[] = {{"--kind", "0"},           {"--kind", "10"},          {"--kind", "sol"},   {"--date", "5/3/26"},
               {"--date", "05-03-2026"},  {"--time", "9:30"},        {"--lat", "34:36:00"}, {"--lat", "N34:36:00"},
               {"--lon", "-1058:22:00"},  {"--zone", "-03"},         {"--count", "-1"},   {"--interval", "1,5"},
               {"--unit", "semanas"}};
  for (const auto& m : malos)
    EXPECT_FALSE(ejecutor::leer_argumentos(con(bien, m.nombre, m.valor), a, error)) << m.nombre << " " << m.valor;
  EXPECT_FALSE(ejecutor::leer_argumentos(bien.mid(0, bien.size() - 2), a, error));  // no --unit
  EXPECT_FALSE(ejecutor::leer_argumentos(bien + QStringList{"--otro", "1"}, a, error));
  EXPECT_FALSE(ejecutor::leer_argumentos(bien + QStringList{"--count"}, a, error));
}

TEST(VeldranaRun, AyudaYArgumentosInvalidos) {
  QProcess p;
  p.start(QStringLiteral(VELDRANA_RUN), {"--help"});
  p.waitForFinished(60000);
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
      {pedido("3", "0"), "Debe Ingresar la Cantidad de Repeticiones"},
      {pedido("3", "30001"), "Debe Ingresar la Cantidad de Repeticiones"},
      {pedido("3", "5", "0"), "Debe Ingresar el Intervalo del Cálculo"},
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
  DBFHandle h = DBFCreate(QFile::encodeName(ruta).constData());
  ASSERT_TRUE(h);
  DBFAddField(h, "DIA", FTInteger, 8, 0);
  for (const char* campo : {"ANGULO", "DECLINACIO", "cte_angulo", "cte_declin", "eq_tiempo", "cte_eq_tie"})
    DBFAddField(h, campo, FTDouble, 19, 11);
  const double valores[] = {177.75, -2.5, 360.075, 0.395, -9.0, 0.30};
  for (int i = 0; i < 10; ++i) {
    DBFWriteIntegerAttribute(h, i, 0, 20260301 + i);
    for (int k = 0; k < 6; ++k) DBFWriteDoubleAttribute(h, i, k + 1, valores[k]);
  }
  DBFClose(h);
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
