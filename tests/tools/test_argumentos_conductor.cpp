// The driver's argument errors: one line naming the argument, then "Use
// --help para ver las opciones.", exit 2; the special kinds' ranges; a
// request that shows no result exits 1; the help says what the driver does.
#include "espera_prueba.h"
#include "carpeta_prueba.h"
#include "corrida_prueba.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPie = QStringLiteral("Use --help para ver las opciones.");
// The count and interval boxes' ranges, as the driver names them.
const char* const kCantidad = "--count debe ser un número entero de 1 a 30000";
const char* const kIntervalo = "--interval debe ser un número entero de 1 a 366";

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
// The general request with the values of some of its options changed.
QStringList cambiado(std::initializer_list<std::pair<const char*, const char*>> cambios) {
  QStringList a = general();
  for (const auto& [opcion, valor] : cambios) {
    const qsizetype i = a.indexOf(QLatin1String(opcion));
    if (i < 0)
      a << QLatin1String(opcion) << QLatin1String(valor);
    else
      a[i + 1] = QLatin1String(valor);
  }
  return a;
}
QStringList minutos(const char* tipo, const char* cantidad, const char* intervalo) {
  return cambiado({{"--kind", tipo}, {"--unit", "minutos"}, {"--count", cantidad}, {"--interval", intervalo}});
}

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
      // The count and interval boxes' ranges, for every kind: the kinds that
      // step by days hide the interval and still take it only in range.
      {minutos("1", "0", "1"), kCantidad},
      {minutos("1", "30001", "1"), kCantidad},
      {minutos("3", "5", "0"), kIntervalo},
      {minutos("5", "5", "367"), kIntervalo},
      {cambiado({{"--kind", "1"}, {"--unit", "horas"}, {"--interval", "0"}}), kIntervalo},
      {cambiado({{"--kind", "3"}, {"--unit", "horas"}, {"--interval", "367"}}), kIntervalo},
      {cambiado({{"--interval", "0"}}), kIntervalo},
      {cambiado({{"--kind", "4"}, {"--interval", "367"}}), kIntervalo},
      {cambiado({{"--kind", "6"}, {"--planet", "1"}, {"--interval", "0"}}), kIntervalo},
      {cambiado({{"--kind", "7"}, {"--planet", "2"}, {"--interval", "367"}}), kIntervalo},
      {cambiado({{"--kind", "8"}, {"--planet", "3"}, {"--interval", "400"}}), kIntervalo},
      {cambiado({{"--kind", "9"}, {"--interval", "0"}}), kIntervalo},
      {cambiado({{"--count", "1.5"}}), kCantidad},
      // A value without its sign: "0" stands for no hemisphere only before
      // the first number written in full (003:00).
      {cambiado({{"--zone", "03:00"}}),
       "--zone 03:00 no tiene signo: debe ser sHH:MM, con s + (este), - (oeste) o 0 (sin hemisferio)"},
      {cambiado({{"--lat", "04:36:00"}}),
       "--lat 04:36:00 no tiene signo: debe ser sDD:MM:SS, con s + (norte), - (sur) o 0 (sin hemisferio)"},
      {cambiado({{"--lon", "058:22:00"}}), "--lon 058:22:00 no tiene signo: debe ser sDDD:MM:SS"},
      {ilu("-34:36:00", "-058:22:00", "03:00"), "--zone 03:00 no tiene signo"},
      {sid("10:00:00") + QStringList{"--lat", "04:00:00"}, "--lat 04:00:00 no tiene signo"},
      {fases("05/03/2026").mid(0, 4) + QStringList{"--zone", "03:00"}, "--zone 03:00 no tiene signo"},
      // A kind that is none, beside the options of the special kinds: the
      // kind is told, not what it would need.
      {QStringList{"--kind", "iluminacion"} + ilu("-34:36:00", "-058:22:00", "-03:00").mid(2), "--kind debe ser"},
      {QStringList{"--kind", "99"} + sid("10:00:00").mid(2), "--kind debe ser"},
      {QStringList{"--kind", "fase"} + fases("05/03/2026").mid(2), "--kind debe ser"},
  };
  for (const auto& k : casos) {
    const Corrida r = correr(c.ruta(), k.args);
    const std::string cual = k.args.join(' ').toStdString();
    EXPECT_EQ(r.codigo, 2) << cual;
    EXPECT_EQ(r.error.count('\n'), 1) << cual << "\n" << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QString::fromUtf8(k.nombra))) << cual << "\n" << r.error.toStdString();
    EXPECT_TRUE(r.error.trimmed().endsWith(kPie)) << cual << "\n" << r.error.toStdString();
    EXPECT_TRUE(r.salida.isEmpty()) << cual;
  }

  // A folder that does not exist, and a file named as the folder, for every
  // kind.
  escribir_bytes(c.archivo("un-archivo"), "no soy una carpeta");
  const struct {
    QString carpeta, linea;
  } carpetas[] = {
      {c.archivo("no-existe"), QStringLiteral("--folder: no existe la carpeta %1").arg(c.archivo("no-existe"))},
      {c.archivo("un-archivo"), QStringLiteral("--folder: %1 no es una carpeta").arg(c.archivo("un-archivo"))},
  };
  for (const auto& k : carpetas)
    for (const QStringList& args : {general(), ilu("-34:36:00", "-058:22:00", "-03:00"), sid("10:00:00"),
                                    fases("05/03/2026")}) {
      const Corrida r = correr(k.carpeta, args);
      const std::string cual = k.carpeta.toStdString() + " " + args.join(' ').toStdString();
      EXPECT_EQ(r.codigo, 2) << cual;
      EXPECT_EQ(r.error, QStringLiteral("%1. %2\n").arg(k.linea, kPie)) << cual;
    }
}

// A folder this user cannot enter (no search permission), and a folder
// inside it: the line names it and says why, and nothing is run. Root,
// whom permission bits do not stop, runs the driver without the powers to
// pass over them.
TEST(ArgumentosConductor, UnaCarpetaSinPermisoDeEntradaDiceElMotivo) {
  QTemporaryDir raiz;
  const QString sis = raiz.filePath("sis");
  ASSERT_TRUE(QDir().mkpath(QDir(sis).filePath("dentro")));
  ASSERT_EQ(::chmod(QFile::encodeName(sis).constData(), 0600), 0);
  const struct Devolver {
    QByteArray ruta;
    ~Devolver() { ::chmod(ruta.constData(), 0755); }
  } devolver{QFile::encodeName(sis)};
  for (const QString& carpeta : {sis, QDir(sis).filePath("dentro")}) {
    const Corrida r = correr_sin_pasar_permisos(carpeta, general(), kEsperaColgada);
    if (r.codigo == kSinDejarPoderes) GTEST_SKIP() << "este proceso no puede dejar los poderes de root";
    EXPECT_EQ(r.codigo, 2) << carpeta.toStdString();
    EXPECT_EQ(r.error, QStringLiteral("--folder: no se puede entrar en la carpeta %1 (permiso denegado). %2\n")
                           .arg(carpeta, kPie));
  }
  EXPECT_EQ(QDir(sis).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"dentro"});
}

// A phase request whose fraction cannot be read (a damaged LUNA.mdb) says
// so once and exits 1: a message never stands beside a success.
TEST(ArgumentosConductor, FasesConUnMensajeSaleConUno) {
  CarpetaPrueba c;
  escribir_bytes(c.archivo("LUNA.mdb"), QByteArray(8192, 'x'));
  sellar(c);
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
  ASSERT_TRUE(p.waitForFinished(kEsperaColgada));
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
