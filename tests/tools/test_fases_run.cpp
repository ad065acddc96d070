// veldrana-run --kind fases: the result dialog's texts on standard output,
// the arguments it takes, and its refusals.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "fases_publicadas.h"
#include "tools/ejecutor.h"
#include "tools/ejecutor_fases.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

Corrida fases(const QString& carpeta, const QString& fecha, const QString& huso, const QStringList& mas = {}) {
  return correr(carpeta, QStringList{"--kind", "fases", "--date", fecha, "--zone", huso} + mas);
}

}  // namespace

TEST(FasesRun, ArgumentosDeFases) {
  ejecutor::Argumentos a;
  QString error;
  const QStringList bien{"--folder", "/tmp", "--kind", "fases", "--date", "05/03/2026", "--zone", "-03:00"};
  ASSERT_TRUE(ejecutor::leer_argumentos(bien, a, error)) << error.toStdString();
  EXPECT_TRUE(a.fases);
  EXPECT_EQ(a.fecha, "05/03/2026");
  for (const char* z : {"0", "+05:30", "013:00", "-13:30"})
    EXPECT_TRUE(ejecutor::leer_argumentos({"--folder", "/tmp", "--kind", "fases", "--date", "05/03/2026", "--zone", z},
                                          a, error))
        << z;
  const QStringList malos[] = {
      {"--folder", "/tmp", "--kind", "fases", "--date", "31/02/2026", "--zone", "-03:00"},
      {"--folder", "/tmp", "--kind", "fases", "--date", "5/3/26", "--zone", "-03:00"},
      {"--folder", "/tmp", "--kind", "fases", "--date", "05/13/2026", "--zone", "-03:00"},
      {"--folder", "/tmp", "--kind", "fases", "--date", "05/03/2026", "--zone", "-14:00"},
      {"--folder", "/tmp", "--kind", "fases", "--date", "05/03/2026", "--zone", "-03:15"},
      {"--folder", "/tmp", "--kind", "fases", "--date", "05/03/2026"},
      {"--folder", "/tmp", "--kind", "fases", "--zone", "-03:00"},
      {"--folder", "/tmp", "--kind", "fases", "--date", "05/03/2026", "--zone", "-03:00", "--time", "10:00:00"},
  };
  for (const QStringList& m : malos) {
    ejecutor::Argumentos b;
    EXPECT_FALSE(ejecutor::leer_argumentos(m, b, error)) << m.join(' ').toStdString();
  }
}

TEST(FasesRun, TextosDelResultado) {
  CarpetaPrueba c;
  // The full moon of 3 January 2026 (USNO 10:03 UT), at -03:00.
  Corrida r = fases(c.ruta(), "03/01/2026", "-03:00");
  ASSERT_EQ(r.codigo, 0) << r.error.toStdString();
  EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
  EXPECT_EQ(r.lineas(), (QStringList{"Label1=LUNA LLENA", "Label2=03/01/26", "Label3=CUARTO MENGUANTE",
                                   "Label4=10/01/26", "Label5=Menguante", "Label6=03/01/26", "Label8=100 %",
                                   "Picture1=14"}));
  // The phase list of the zone was built.
  // A date outside 2026 is refused as an argument: one line, exit 2,
  // nothing printed.
  r = fases(c.ruta(), "01/06/2027", "0");
  EXPECT_EQ(r.codigo, 2);
  EXPECT_TRUE(r.lineas().isEmpty());
  EXPECT_EQ(r.error.count('\n'), 1) << r.error.toStdString();
  EXPECT_TRUE(r.error.startsWith("--date")) << r.error.toStdString();
  // Every published new moon of 2026 at zone 0: its own date, picture 0.
  for (const FasePublicada& f : fases_publicadas()) {
    if (f.anio != 2026 || QString(f.luna) != "LN") continue;
    const QString fecha = QStringLiteral("%1/%2/2026").arg(f.dia, 2, 10, QChar('0')).arg(f.mes, 2, 10, QChar('0'));
    r = fases(c.ruta(), fecha, "+00:00");
    ASSERT_EQ(r.lineas().size(), 8);
    EXPECT_EQ(r.lineas()[0], "Label1=LUNA NUEVA") << fecha.toStdString();
    EXPECT_EQ(r.lineas()[1], "Label2=" + fecha.left(6) + "26");
    EXPECT_EQ(r.lineas()[6], "Label8=0 %");
    EXPECT_EQ(r.lineas()[7], "Picture1=0");
  }
}

TEST(FasesRun, Rechazos) {
  CarpetaPrueba c;
  // A zone other than 00:00 without its sign: the dialog's message.
  Corrida r = fases(c.ruta(), "05/03/2026", "003:00");
  EXPECT_EQ(r.codigo, 1);
  EXPECT_TRUE(r.lineas().isEmpty());
  EXPECT_TRUE(r.error.contains(QString::fromUtf8("Debe Ingresar la Ubicación (Este/Oeste) del Huso"))) << r.error.toStdString();
  // Arguments the dialog cannot give, and a folder that does not exist.
  EXPECT_EQ(fases(c.ruta(), "30/02/2026", "-03:00").codigo, 2);
  EXPECT_EQ(fases(c.ruta(), "05/03/2026", "-03:00", {"--count", "3"}).codigo, 2);
  EXPECT_EQ(fases(c.ruta() + "/no", "05/03/2026", "-03:00").codigo, 2);
  // A folder without the phase table.
  QFile::remove(c.archivo("F_LUNA.mdb"));
  r = fases(c.ruta(), "05/03/2026", "-03:00");
  EXPECT_EQ(r.codigo, 1);
  EXPECT_FALSE(r.error.isEmpty());
}
