// A run killed at any moment while it puts its report in place: the next run
// that takes the folder finds the last complete report or the new one, whole,
// and no file of the killed run left. The kills come from strace's fault
// injection, at each write, rename and removal of a file of the report set.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "informe_carpeta.h"
#include "platform/cerrojo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace {

QStringList pedido(const char* tipo, const char* cantidad, const char* intervalo, const char* unidad,
                   const char* lat = "-34:36:00") {
  return {"--kind", tipo,        "--date", "01/01/2026", "--time",     "00:00:00", "--lat",  lat,
          "--lon",  "-058:22:00", "--zone", "-03:00",    "--count",    cantidad,   "--interval", intervalo,
          "--unit", unidad};
}

// Whatever a run left hidden in a folder (a file of a cut run).
QStringList ocultos(const QString& carpeta) {
  QStringList r;
  for (const QString& n : QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs |
                                                  QDir::NoDotAndDotDot))
    if (n.startsWith('.') || n == platform::nombre_cerrojo()) r << n;
  return r;
}
void poner(const QString& carpeta, const Informe& i) {
  const QDir d(carpeta);
  escribir_bytes(d.filePath("SALIDA_M.TXT"), i.corta);
  escribir_bytes(d.filePath("SALIDA_TIT.TXT"), i.titulos);
  escribir_bytes(d.filePath("SALIDA.TXT"), i.filas);
}

// Each call of the driver to write, rename or remove a file of the report
// set (its new files and its journal included): the call's name and its
// number among the calls of that name, as strace counts them for inject.
std::vector<std::pair<QString, int>> pasos(const QString& carpeta, const QStringList& args) {
  const QString rastro = QDir(carpeta).filePath("rastro.txt");
  EXPECT_EQ(bajo_strace({"-o", rastro, "-y", "-e", "trace=write,rename,unlink"}, carpeta, args), 0);
  std::vector<std::pair<QString, int>> r;
  std::map<QString, int> cuenta;
  const QRegularExpression llamada(QStringLiteral("^(\\w+)\\((.*)"));
  for (const QString& l : QString::fromUtf8(leer_bytes(rastro)).split('\n')) {
    const QRegularExpressionMatch m = llamada.match(l);
    if (!m.hasMatch()) continue;
    const int n = ++cuenta[m.captured(1)];
    // The call's first argument: the file's name, or the file of the
    // descriptor that strace -y shows.
    if (m.captured(2).section(',', 0, 0).contains(QLatin1String("SALIDA"))) r.emplace_back(m.captured(1), n);
  }
  QFile::remove(rastro);
  return r;
}

}  // namespace

TEST(InformeEntero, UnCorteEnCadaPasoDejaElInformeViejoOElNuevo) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  const struct {
    const char* caso;
    QStringList antes, ahora;
  } casos[] = {
      {"largo tras largo", pedido("1", "47", "1", "horas", "0"), pedido("5", "300", "1", "minutos")},
      {"corto tras largo", pedido("2", "40", "1", "dias"), pedido("3", "12", "1", "horas")},
      {"largo tras corto", pedido("3", "12", "1", "horas"), pedido("2", "40", "1", "dias")},
  };
  // The next run: one refused for the request itself, which takes the folder
  // and writes no report.
  const QStringList rechazado = pedido("2", "400", "1", "dias");
  int cortes = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    CarpetaPrueba c;
    ASSERT_EQ(correr(c.ruta(), k.antes).codigo, 0);
    const Informe viejo = informe_de(c.ruta());
    ASSERT_EQ(correr(c.ruta(), k.ahora).codigo, 0);
    const Informe nuevo = informe_de(c.ruta());
    ASSERT_NE(viejo, nuevo);
    poner(c.ruta(), viejo);
    const auto lista = pasos(c.ruta(), k.ahora);
    ASSERT_GE(lista.size(), 4u);
    int viejos = 0, nuevos = 0;
    for (const auto& [llamada, n] : lista) {
      const std::string paso = llamada.toStdString() + " " + std::to_string(n);
      poner(c.ruta(), viejo);
      const QString inyectar = QStringLiteral("inject=%1:signal=KILL:when=%2").arg(llamada).arg(n);
      EXPECT_EQ(bajo_strace({"-o", "/dev/null", "-e", "trace=" + llamada, "-e", inyectar}, c.ruta(), k.ahora),
                -1)
          << paso;
      ++cortes;
      const Corrida r = correr(c.ruta(), rechazado);
      EXPECT_EQ(r.codigo, 1) << paso << ": " << r.error.toStdString();
      const Informe queda = informe_de(c.ruta());
      EXPECT_TRUE(queda == viejo || queda == nuevo) << paso;
      viejos += queda == viejo;
      nuevos += queda == nuevo;
      EXPECT_EQ(ocultos(c.ruta()), QStringList()) << paso;
    }
    // Killed before its report was told: the old one; after: the new one.
    EXPECT_GT(viejos, 0);
    EXPECT_GT(nuevos, 0);
  }
  std::printf("[ cifras ] %d corridas cortadas, cada una seguida de otra que halló un informe entero\n", cortes);
}

// Something at the lock's path that no run made: a folder, a link to
// nothing. The run says so at once, not "en uso" after waiting.
TEST(InformeEntero, UnCerrojoQueNoEsArchivoTieneSuMensaje) {
  QTemporaryDir afuera;
  const QString ajeno = afuera.filePath("x");
  escribir_bytes(ajeno, "ajeno");
  const struct {
    const char* caso;
    std::function<bool(const QString&)> poner;
  } casos[] = {
      {"carpeta", [](const QString& r) { return QDir().mkdir(r); }},
      {"enlace a nada", [](const QString& r) { return QFile::link(r + ".nada", r); }},
      {"enlace a un archivo de afuera", [&](const QString& r) { return QFile::link(ajeno, r); }},
  };
  for (const auto& k : casos) {
    CarpetaPrueba c;
    const QString cerrojo = c.archivo(platform::nombre_cerrojo());
    ASSERT_TRUE(k.poner(cerrojo)) << k.caso;
    // Its own message, not the one of a folder in use after waiting.
    const Corrida r = correr(c.ruta(), pedido("2", "5", "1", "dias"));
    EXPECT_EQ(r.codigo, 1) << k.caso;
    EXPECT_EQ(r.error, QString::fromUtf8("VELDRANA.LCK, en la carpeta del sistema, no es un archivo común (es una "
                                         "carpeta o un enlace): quítelo para calcular.\n"))
        << k.caso;
    EXPECT_FALSE(QFileInfo::exists(c.archivo("SALIDA_M.TXT"))) << k.caso;
    EXPECT_EQ(leer_bytes(ajeno), "ajeno") << k.caso;
  }
}

// A planted journal that names files outside the report set moves nothing:
// the run sets it aside and writes its report; the template, the tables and
// the files outside the folder stay as they were. The new files a killed
// writer of the Julian-day files left are removed by the next run too.
TEST(InformeEntero, UnDiarioAjenoNoSeObedeceYNadaQuedaAMedias) {
  QTemporaryDir afuera;
  const QString ajeno = afuera.filePath("x");
  for (const char* linea : {"../@/x\tSALIDA.TXT", "SALIDAX.TXT\t../@/x", "SALIDAX.TXT\tSI_SI.DBF", "@@/x\tSALIDA.TXT"}) {
    CarpetaPrueba c;
    escribir_bytes(ajeno, "ajeno");
    QString texto = QString::fromLatin1(linea);
    texto.replace("@@", afuera.path()).replace("@", QFileInfo(afuera.path()).fileName());
    escribir_bytes(c.archivo(".SALIDA.cambio"), texto.toUtf8() + "\r\n");
    const QByteArray plantilla = leer_bytes(c.archivo("SALIDAX.TXT"));
    const QByteArray tabla = leer_bytes(c.archivo("SI_SI.DBF"));
    for (const char* n : {".JULIANO.TXT.3999999.nuevo", ".JulianLeap.txt.7.nuevo", ".SALIDA_J.TXT.7.nuevo"})
      escribir_bytes(c.archivo(n), "a medias");
    const Corrida r = correr(c.ruta(), pedido("2", "5", "1", "dias"));
    EXPECT_EQ(r.codigo, 0) << linea << ": " << r.error.toStdString();
    EXPECT_EQ(r.error, QString()) << linea;
    EXPECT_EQ(leer_bytes(ajeno), "ajeno") << linea;
    EXPECT_EQ(QDir(afuera.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"x"})
        << linea;
    EXPECT_EQ(leer_bytes(c.archivo("SALIDAX.TXT")), plantilla) << linea;
    EXPECT_EQ(leer_bytes(c.archivo("SI_SI.DBF")), tabla) << linea;
    EXPECT_TRUE(QFileInfo::exists(c.archivo("SALIDA_M.TXT"))) << linea;
    EXPECT_EQ(ocultos(c.ruta()), QStringList{".SALIDA.cambio.apartado"}) << linea;
  }
}

// The order that lets a power cut leave the old report or the new one: the
// new files and the journal on the disk before the journal takes its place,
// the journal's name on the disk before the first report file takes its
// place, the folder's names on the disk after the renames and before the
// journal goes; one sync per file, each through the handle that wrote the
// file (no new file opened again by its name), two for the folder.
TEST(InformeEntero, LosArchivosEstanEnElDiscoAntesDelDiario) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  CarpetaPrueba c;
  const QString rastro = QDir(c.ruta()).filePath("rastro.txt");
  ASSERT_EQ(bajo_strace({"-o", rastro, "-y", "-e", "trace=fdatasync,fsync,rename,unlink,openat"}, c.ruta(),
                        pedido("2", "40", "1", "dias")),
            0);
  // Each call on a file of the report set or on the folder, in order, as
  // "call name", a new file's name without its writer.
  QStringList pasos;
  std::map<QString, int> aperturas;  // new files opened again by name
  const QString carpeta_real = QDir(c.ruta()).canonicalPath();
  const QRegularExpression llamada(QStringLiteral("^(\\w+)\\((.*)\\)\\s*= 0"));
  const QRegularExpression apertura(QStringLiteral("^openat\\([^,]*, \"([^\"]*)\".*= \\d+"));
  const QRegularExpression proceso(QStringLiteral("\\.\\d+(\\.[0-9a-f]{16})?\\.nuevo$"));
  for (const QString& l : QString::fromUtf8(leer_bytes(rastro)).split('\n')) {
    const QRegularExpressionMatch a = apertura.match(l);
    if (a.hasMatch()) {
      const QString n = QFileInfo(a.captured(1)).fileName();
      // Each is made once (O_CREAT); none is opened again by its name.
      if (n.contains(proceso) && n.contains(QLatin1String("SALIDA")) && !l.contains(QLatin1String("O_CREAT")))
        ++aperturas[QString(n).remove(proceso)];
      continue;
    }
    const QRegularExpressionMatch m = llamada.match(l);
    if (!m.hasMatch()) continue;
    // A sync names its file as strace -y shows the descriptor; a rename its
    // target; an unlink its one file.
    const QString ruta = m.captured(1).endsWith(QLatin1String("sync"))
                             ? m.captured(2).section('<', 1).section('>', 0, 0)
                             : m.captured(2).section(',', -1).trimmed().remove('"');
    QString que = ruta == carpeta_real ? QStringLiteral("carpeta") : QFileInfo(ruta).fileName();
    que.remove(proceso);
    if (que == QLatin1String("carpeta") || que.contains(QLatin1String("SALIDA"))) pasos << m.captured(1) + ' ' + que;
  }
  const QString todo = pasos.join(" | ");
  const auto posicion = [&](const QString& paso) { return pasos.indexOf(paso); };
  const int diario = posicion("rename .SALIDA.cambio");
  ASSERT_GE(diario, 0) << todo.toStdString();
  for (const char* antes : {"fdatasync .SALIDA_TIT.TXT", "fdatasync .SALIDA.TXT", "fdatasync ..SALIDA.cambio"}) {
    EXPECT_GE(posicion(antes), 0) << antes << ": " << todo.toStdString();
    EXPECT_LT(posicion(antes), diario) << antes << ": " << todo.toStdString();
  }
  const int primera = posicion("fsync carpeta");
  EXPECT_GT(primera, diario) << todo.toStdString();
  EXPECT_LT(primera, posicion("rename SALIDA_TIT.TXT")) << todo.toStdString();
  EXPECT_LT(primera, posicion("rename SALIDA.TXT")) << todo.toStdString();
  const int segunda = pasos.lastIndexOf("fsync carpeta");
  EXPECT_GT(segunda, posicion("rename SALIDA_TIT.TXT")) << todo.toStdString();
  EXPECT_GT(segunda, posicion("rename SALIDA.TXT")) << todo.toStdString();
  EXPECT_LT(segunda, posicion("unlink .SALIDA.cambio")) << todo.toStdString();
  EXPECT_EQ(pasos.filter(QRegularExpression("sync ")).size(), 5) << todo.toStdString();
  for (const auto& [n, veces] : aperturas) ADD_FAILURE() << n.toStdString() << " abierto de nuevo " << veces << " veces";
}

namespace {

// The driver run through a shell that first runs `plantar` (commands that
// may use $$: the process's number, which the driver keeps when the shell
// turns into it).
Corrida correr_plantando(const QString& carpeta, const QString& plantar, const QStringList& args) {
  return correr_programa(QStringLiteral("/bin/sh"),
                         QStringList{"-c", plantar + QStringLiteral("\nexec \"$0\" \"$@\""),
                                     QStringLiteral(VELDRANA_RUN), "--folder", carpeta} +
                             args,
                         30000);
}

}  // namespace

// A link or a pipe at the run's own new-file names (planted for the number
// the run gets): the run neither writes outside its folder nor waits, ends
// with 0, its report files are regular files, and nothing planted is left.
TEST(InformeEntero, NadaPlantadoEnLosArchivosNuevosSeSigue) {
  QTemporaryDir afuera;
  escribir_bytes(afuera.filePath("x"), "afuera");
  ASSERT_EQ(::mkfifo(QFile::encodeName(afuera.filePath("tubo")).constData(), 0600), 0);
  const struct {
    const char* forma;
    QString orden;  // plants at "$n"
  } formas[] = {
      {"enlace afuera", QStringLiteral("ln -s '%1' \"$n\"").arg(afuera.filePath("x"))},
      {"tubería", QStringLiteral("mkfifo \"$n\"")},
      {"enlace a una tubería", QStringLiteral("ln -s '%1' \"$n\"").arg(afuera.filePath("tubo"))},
  };
  const struct {
    const char* caso;
    QStringList args;
    QStringList informe;
  } pedidos[] = {
      {"corto", pedido("2", "5", "1", "dias"), {"SALIDA_M.TXT"}},
      {"largo", pedido("2", "40", "1", "dias"), {"SALIDA_TIT.TXT", "SALIDA.TXT"}},
  };
  for (const auto& f : formas)
    for (const auto& p : pedidos) {
      SCOPED_TRACE(std::string(f.forma) + ", " + p.caso);
      CarpetaPrueba c;
      const QString plantar =
          QStringLiteral("for n in .SALIDA_M.TXT .SALIDA_TIT.TXT .SALIDA.TXT ..SALIDA.cambio; do n='%1'/$n.$$.nuevo; "
                         "%2; done")
              .arg(c.ruta(), f.orden);
      const Corrida r = correr_plantando(c.ruta(), plantar, p.args);
      EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
      EXPECT_EQ(leer_bytes(afuera.filePath("x")), "afuera");
      EXPECT_EQ(QDir(afuera.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                (QStringList{"tubo", "x"}));
      for (const QString& n : p.informe) {
        const QFileInfo i(c.archivo(n));
        EXPECT_TRUE(i.isFile() && !i.isSymLink()) << n.toStdString();
      }
      EXPECT_EQ(ocultos(c.ruta()), QStringList());
    }
}
