// The driver's argument errors: one line naming the argument, then "Use
// --help para ver las opciones.", exit 2; the special kinds' ranges; a
// request that shows no result exits 1; the help says what the driver does.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString kPie = QStringLiteral("Use --help para ver las opciones.");

QStringList general(QStringList mas = {}) {
  return QStringList{"--kind", "2", "--date", "05/03/2026", "--time", "09:30:00", "--lat", "-34:36:00", "--lon",
                     "-058:22:00", "--zone", "-03:00", "--count", "5", "--interval", "1", "--unit", "dias"} +
         mas;
}
QStringList sid(const char* hora, QStringList mas = {}) {
  return QStringList{"--kind", "sid", "--date", "15/03/2026", "--time", hora, "--lon", "-058:22:54", "--zone",
                     "-03:00"} +
         mas;
}
QStringList fases(const char* fecha) { return {"--kind", "fases", "--date", fecha, "--zone", "-03:00"}; }

}  // namespace

// Each wrong argument: exit 2, one line that names it and ends with the
// pointer to --help; nothing else printed, nothing run.
TEST(ArgumentosConductor, UnaLineaQueNombraElArgumento) {
  CarpetaPrueba c;
  const struct {
    QStringList args;
    const char* nombra;
  } casos[] = {
      {sid("99:99:99"), "--time"},
      {sid("24:00:00"), "--time"},
      {sid("23:60:00"), "--time"},
      {sid("00:00:60"), "--time"},
      {fases("01/01/2025"), "--date"},
      {fases("01/01/2027"), "--date"},
      {general({"--planet", "2"}), "--planet"},
      {general({"--mode", ""}), "--mode"},
      {general({"--kind", "3"}), "--kind"},
      {general({"--date", "06/03/2026"}), "--date"},
      {sid("10:00:00", {"--planet", "1"}), "--kind sid"},
      {fases("05/03/2026") + QStringList{"--count", "3"}, "--kind fases"},
      {general({"--otra", "1"}), "--otra"},
      {general({"--count"}), "--count"},
      {QStringList{"--kind", "4", "--mode", "", "--date", "05/03/2026"}, "--mode"},
      {general({"--zone=-03:00"}), "--zone"},
  };
  for (const auto& k : casos) {
    const Corrida r = correr(c.ruta(), k.args);
    const std::string cual = k.args.join(' ').toStdString();
    EXPECT_EQ(r.codigo, 2) << cual;
    EXPECT_EQ(r.error.count('\n'), 1) << cual << "\n" << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QLatin1String(k.nombra))) << cual << "\n" << r.error.toStdString();
    EXPECT_TRUE(r.error.trimmed().endsWith(kPie)) << cual << "\n" << r.error.toStdString();
    EXPECT_TRUE(r.salida.isEmpty()) << cual;
  }
}

// A phase request whose fraction cannot be read (a damaged LUNA.mdb) says
// so once and exits 1: a message never stands beside a success.
TEST(ArgumentosConductor, FasesConUnMensajeSaleConUno) {
  CarpetaPrueba c;
  escribir_bytes(c.archivo("LUNA.mdb"), QByteArray(8192, 'x'));
  const Corrida r = correr(c.ruta(), fases("05/03/2026"));
  EXPECT_EQ(r.codigo, 1);
  EXPECT_EQ(r.error.count('\n'), 1) << r.error.toStdString();
  EXPECT_TRUE(r.error.contains(QString::fromUtf8("está dañada"))) << r.error.toStdString();
}

// The help names every option once, each text on its own lines, and no kind
// as still to come.
TEST(ArgumentosConductor, AyudaFiel) {
  QProcess p;
  p.start(QStringLiteral(VELDRANA_RUN), {"--help"});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0);
  const QString ayuda = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_FALSE(ayuda.contains(QString::fromUtf8("cuando estén disponibles")));
  // Each option's line carries its own text.
  int unidad = 0;
  for (const QString& l : ayuda.split('\n'))
    if (l.trimmed().startsWith("--unit")) {
      ++unidad;
      EXPECT_TRUE(l.contains("minutos, horas o dias")) << l.toStdString();
    }
  EXPECT_EQ(unidad, 1);
  for (const char* k : {"4 salida y puesta de la", "5 altura y azimut de la Luna", "9 tiempo sidéreo"})
    EXPECT_TRUE(ayuda.contains(QString::fromUtf8(k))) << k;
}
