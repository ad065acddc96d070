// The driver's argument errors: one line naming the argument, then "Use
// --help para ver las opciones.", exit 2; the special kinds' ranges; a
// request that shows no result exits 1; the help says what the driver does.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"

#include <QProcess>
#include <QRegularExpression>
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
QStringList ilu(const char* lat, const char* lon, const char* huso) {
  return {"--kind", "ilu", "--lat", lat, "--lon", lon, "--zone", huso};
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
      // A Moon mode only where the kind's rows set one (kind 4).
      {general({"--mode", "1"}), "--mode"},
      {general({"--mode=0"}), "--mode"},
      {general({"--kind", "8", "--planet", "2", "--mode", "1"}).mid(2), "--mode"},
      {sid("10:00:00", {"--mode", "1"}), "--kind sid"},
      // The daylight place outside the arrows: the range, not the zone
      // against the longitude.
      {ilu("-34:36:00", "+180:00:00", "+12:00"), "--lon"},
      {ilu("-34:36:00", "+058:22:00", "+14:00"), "--zone"},
      {ilu("-34:36:00", "+058:22:00", "+99:99"), "--zone"},
      {ilu("-34:36:00", "-058:22:00", "-03:45"), "--zone"},
      {ilu("+90:00:00", "0", "0"), "--lat"},
      {ilu("-34:60:00", "-058:22:00", "-03:00"), "--lat"},
      // Repeated, also in the special kinds and across both forms.
      {ilu("-34:36:00", "-058:22:00", "-03:00") + QStringList{"--lat=-34:36:00"}, "--lat"},
      {sid("10:00:00", {"--lon", "-058:22:54"}), "--lon"},
      {fases("05/03/2026") + QStringList{"--date", "05/03/2026"}, "--date"},
      {general({"--unit", "dias"}), "--unit"},
      // What is no option of the driver, as it was written.
      {general({"suelto"}), "suelto"},
      {general({"-x"}), "-x"},
      {general({"-folder", "/tmp"}), "-folder"},
      // --pdf takes a file, once.
      {general({"--pdf"}), "--pdf"},
      {general({"--pdf", "--otra"}), "--pdf"},
      {general({"--pdf="}), "--pdf"},
      {general({"--pdf=a.pdf", "--pdf", "b.pdf"}), "--pdf"},
  };
  for (const auto& k : casos) {
    Corrida r = correr(c.ruta(), k.args);
    // With --pdf the process starts Qt's offscreen platform, which may warn
    // about the environment; that line is Qt's, not the driver's.
    r.error.remove(QRegularExpression(QStringLiteral("^QStandardPaths:[^\n]*\n"),
                                      QRegularExpression::MultilineOption));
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
