// A run killed while it writes a work database, or stopped there by a full
// disk, never leaves the file damaged: every kind that reads the file then
// runs as it runs alone. The kills come from strace's fault injection, at
// writes spread over those the run makes to the file and its journal.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "disco_chico.h"
#include "informe_carpeta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <map>
#include <sys/statvfs.h>

namespace {

QStringList pedido(const char* tipo, const char* cantidad, const char* intervalo, const char* unidad,
                   QStringList mas = {}) {
  return QStringList{"--kind", tipo, "--date", "01/03/2026", "--time", "00:00:00", "--lat", "-34:36:00", "--lon",
                     "-058:22:00", "--zone", "-03:00", "--count", cantidad, "--interval", intervalo, "--unit", unidad} +
         mas;
}

// Every kind that reads MULTIPLE.MDB, and every kind that reads
// MULTIPLE_LU.MDB: short runs.
const QList<QStringList> kLectorasMultiple = {
    pedido("1", "30", "20", "minutos"),
    pedido("2", "5", "1", "dias"),
    pedido("3", "12", "1", "horas"),
    pedido("6", "5", "1", "dias", {"--planet", "1"}),
    pedido("7", "5", "1", "dias", {"--planet", "3"}),
    pedido("8", "5", "1", "dias", {"--planet", "4"}),
    pedido("9", "5", "1", "dias"),
    {"--kind", "ilu", "--lat", "-34:36:00", "--lon", "-058:22:00", "--zone", "-03:00"},
};
const QList<QStringList> kLectorasLuna = {
    pedido("4", "5", "1", "dias", {"--mode", "0"}),
    pedido("4", "5", "1", "dias", {"--mode", "1"}),
    pedido("5", "30", "20", "minutos"),
};

// The numbers, among the run's pwrite64 calls, of those to `base` or its
// journal (empty, with a failure, when the traced run fails).
std::vector<int> escrituras(const QString& carpeta, const QString& base, const QStringList& args) {
  const QString rastro = QDir(carpeta).filePath("rastro.txt");
  std::vector<int> r;
  const int codigo = bajo_strace({"-f", "-y", "-o", rastro, "-e", "trace=pwrite64"}, carpeta, args);
  if (codigo != 0) {
    ADD_FAILURE() << "la corrida bajo strace salió con " << codigo;
    return r;
  }
  const QRegularExpression llamada(QStringLiteral("pwrite64\\(\\d+<([^>]*)>"));
  int n = 0;
  for (const QString& l : QString::fromUtf8(leer_bytes(rastro)).split('\n')) {
    const QRegularExpressionMatch m = llamada.match(l);
    if (!m.hasMatch()) continue;
    ++n;
    const QString archivo = QFileInfo(m.captured(1)).fileName();
    if (archivo == base || archivo == base + "-journal") r.push_back(n);
  }
  QFile::remove(rastro);
  return r;
}

// `cuantos` of the numbers, spread from the first to the last.
std::vector<int> repartidos(const std::vector<int>& todos, int cuantos) {
  std::vector<int> r;
  for (int i = 0; i < cuantos; ++i) {
    const int n = todos[size_t(i) * (todos.size() - 1) / size_t(cuantos - 1)];
    if (r.empty() || r.back() != n) r.push_back(n);
  }
  return r;
}

// A request run in `carpeta` after its report files were removed: what it
// leaves is its own report only.
Corrida correr_solo(const QString& carpeta, const QStringList& args) {
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(QDir(carpeta).filePath(f));
  return correr(carpeta, args);
}

// The report each request gives in a folder of its own.
std::vector<Informe> informes_solos(const QList<QStringList>& pedidos) {
  std::vector<Informe> r;
  CarpetaPrueba c;
  for (const QStringList& p : pedidos) {
    const Corrida k = correr_solo(c.ruta(), p);
    EXPECT_EQ(k.codigo, 0) << p.join(' ').toStdString() << "\n" << k.error.toStdString();
    r.push_back(informe_de(c.ruta()));
  }
  return r;
}

}  // namespace

TEST(CorteBases, UnCorteAlEscribirUnaBaseDeTrabajoNoLaDania) {
  if (strace().isEmpty()) GTEST_SKIP() << "falta strace (scripts/dependencias.sh lo instala)";
  const struct {
    const char* base;
    QStringList cortada;
    QList<QStringList> lectoras;
    int cortes;
  } barridos[] = {
      {"MULTIPLE.MDB", pedido("1", "3000", "10", "minutos"), kLectorasMultiple, 5},
      {"MULTIPLE_LU.MDB", pedido("5", "2000", "10", "minutos"), kLectorasLuna, 6},
  };
  int cortes = 0, corridas = 0;
  for (const auto& b : barridos) {
    SCOPED_TRACE(b.base);
    const std::vector<Informe> solos = informes_solos(b.lectoras);
    CarpetaPrueba c;
    const QString base = c.archivo(QLatin1String(b.base));
    const QString diario = base + "-journal";
    // Once whole first, as after any earlier request: the file's free pages
    // are then taken again, as they are in use.
    ASSERT_EQ(correr(c.ruta(), b.cortada).codigo, 0);
    const std::vector<int> todas = escrituras(c.ruta(), QLatin1String(b.base), b.cortada);
    ASSERT_GE(todas.size(), size_t(b.cortes));
    for (int n : repartidos(todas, b.cortes)) {
      const std::string donde = "escritura " + std::to_string(n);
      const QString inyectar = QStringLiteral("inject=pwrite64:signal=KILL:when=%1").arg(n);
      ASSERT_EQ(bajo_strace({"-f", "-o", "/dev/null", "-e", "trace=pwrite64", "-e", inyectar}, c.ruta(), b.cortada),
                -1)
          << donde;
      ++cortes;
      // The file as the kill left it, journal and all, met by each reader.
      const QByteArray datos = leer_bytes(base);
      const bool con_diario = QFile::exists(diario);
      const QByteArray del_diario = leer_bytes(diario);
      for (int i = 0; i < b.lectoras.size(); ++i) {
        const std::string cual = donde + ": " + b.lectoras[i].join(' ').toStdString();
        escribir_bytes(base, datos);
        if (con_diario) {
          escribir_bytes(diario, del_diario);
        } else {
          QFile::remove(diario);
        }
        const Corrida r = correr_solo(c.ruta(), b.lectoras[i]);
        ++corridas;
        EXPECT_EQ(r.codigo, 0) << cual << "\n" << r.error.toStdString();
        EXPECT_EQ(r.error.toStdString(), "") << cual;
        EXPECT_TRUE(informe_de(c.ruta()) == solos[size_t(i)]) << cual;
        EXPECT_FALSE(QFile::exists(diario)) << cual;
      }
    }
  }
  std::printf("[ cifras ] %d corridas cortadas al escribir una base de trabajo, seguidas de %d lecturas enteras\n",
              cortes, corridas);
}

// A long run onto a nearly full disk: it ends as it does with room, or with
// one line; with room again, every kind that reads the work file runs as it
// runs alone.
TEST(CorteBases, UnDiscoLlenoNoDaniaLaBaseDeTrabajo) {
  DiscoChico disco(tamano_carpeta(carpeta_entrega()) / 1024 + 8192);
  if (!disco.montado()) GTEST_SKIP() << "este proceso no puede montar un tmpfs";
  const QString carpeta = QDir(disco.ruta()).filePath("sistema");
  ASSERT_TRUE(QDir().mkpath(carpeta));
  copiar_entregados(carpeta_entrega(), carpeta);

  const std::vector<Informe> solos = informes_solos(kLectorasMultiple);
  const QStringList larga = pedido("1", "30000", "10", "minutos");
  int llenos = 0;
  for (qint64 kb : {64, 1536, 2560, 3584}) {
    const std::string cuanto = std::to_string(kb) + " KB libres";
    llenar(carpeta, kb * 1024);
    const Corrida r = correr(carpeta, larga);
    QFile::remove(QDir(carpeta).filePath("RELLENO"));
    if (r.codigo != 0) {
      ++llenos;
      EXPECT_EQ(r.codigo, 1) << cuanto;
      EXPECT_EQ(r.error.count('\n'), 1) << cuanto << ": " << r.error.toStdString();
    }
    for (int i = 0; i < kLectorasMultiple.size(); ++i) {
      const std::string cual = cuanto + ": " + kLectorasMultiple[i].join(' ').toStdString();
      const Corrida k = correr_solo(carpeta, kLectorasMultiple[i]);
      EXPECT_EQ(k.codigo, 0) << cual << "\n" << k.error.toStdString();
      EXPECT_EQ(k.error.toStdString(), "") << cual;
      EXPECT_TRUE(informe_de(carpeta) == solos[size_t(i)]) << cual;
    }
  }
  std::printf("[ cifras ] disco casi lleno: %d de 4 corridas largas salieron con 1\n", llenos);
  EXPECT_GT(llenos, 0);
}

// A work file found damaged (here, by something outside the program) is put
// back with one line, and the request goes on to its report.
TEST(CorteBases, UnaBaseDeTrabajoDaniadaSeReponeYElPedidoSigue) {
  const struct {
    const char* base;
    QStringList pedido;
  } casos[] = {
      {"MULTIPLE.MDB", kLectorasMultiple[1]},
      {"MULTIPLE_LU.MDB", kLectorasLuna[2]},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.base);
    const std::vector<Informe> solo = informes_solos({k.pedido});
    CarpetaPrueba c;
    QByteArray b = leer_bytes(c.archivo(QLatin1String(k.base)));
    b.replace(0, 100, QByteArray(100, 'x'));
    escribir_bytes(c.archivo(QLatin1String(k.base)), b);
    const Corrida r = correr_solo(c.ruta(), k.pedido);
    EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
    EXPECT_EQ(r.error.toStdString(), std::string("La base ") + k.base +
                                         " estaba dañada: se puso en su lugar la base vacía que se entrega con el "
                                         "sistema.\n");
    EXPECT_TRUE(informe_de(c.ruta()) == solo[0]);
    // Put back once: the next run says nothing.
    const Corrida otra = correr(c.ruta(), k.pedido);
    EXPECT_EQ(otra.codigo, 0);
    EXPECT_EQ(otra.error.toStdString(), "");
  }
}

// A run killed while it puts a damaged work file back, at each call of the
// put-back that touches the disk (the new file made, written, synced and
// renamed, the folder synced) and at each later call on the file: the next
// run finds a usable file (the damaged one, put back then, or the new one
// whole) and gives its report.
TEST(CorteBases, UnCorteAlReponerUnaBaseDeTrabajoLaDejaUsable) {
  if (strace().isEmpty()) GTEST_SKIP() << "falta strace (scripts/dependencias.sh lo instala)";
  const QStringList lectora = kLectorasMultiple[1];
  const std::vector<Informe> solo = informes_solos({lectora});
  CarpetaPrueba c;
  const QString base = c.archivo("MULTIPLE.MDB");
  QByteArray danado = leer_bytes(base);
  danado.replace(0, 100, QByteArray(100, 'x'));
  const QString llamadas = QStringLiteral("openat,write,fdatasync,fsync,rename,renameat,renameat2,unlink,ftruncate");

  // The calls of a whole run (after a run, as each cut run below is), each as
  // its name and its number among the calls of that name, from the first
  // that names the work file: those that name it (or a file named after it)
  // and the syncs.
  ASSERT_EQ(correr_solo(c.ruta(), lectora).codigo, 0);
  escribir_bytes(base, danado);
  const QString rastro = QDir(c.ruta()).filePath("rastro.txt");
  ASSERT_EQ(bajo_strace({"-f", "-y", "-o", rastro, "-e", "trace=" + llamadas}, c.ruta(), lectora), 0);
  const QRegularExpression llamada(QStringLiteral("^(?:\\d+\\s+)?(\\w+)\\("));
  std::map<QString, int> cuenta;
  std::vector<std::pair<QString, int>> puntos;
  for (const QString& l : QString::fromUtf8(leer_bytes(rastro)).split('\n')) {
    const QRegularExpressionMatch m = llamada.match(l);
    if (!m.hasMatch()) continue;
    const int n = ++cuenta[m.captured(1)];
    const bool nombra = l.contains("MULTIPLE.MDB");
    if (nombra || (!puntos.empty() && m.captured(1).contains("sync"))) puntos.emplace_back(m.captured(1), n);
  }
  QFile::remove(rastro);
  ASSERT_GE(puntos.size(), size_t(4));

  int cortes = 0;
  for (const auto& [nombre, n] : puntos) {
    const std::string donde = nombre.toStdString() + " " + std::to_string(n);
    escribir_bytes(base, danado);
    QFile::remove(base + "-journal");
    const QString inyectar = QStringLiteral("inject=%1:signal=KILL:when=%2").arg(nombre).arg(n);
    EXPECT_EQ(bajo_strace({"-f", "-o", "/dev/null", "-e", "trace=" + nombre, "-e", inyectar}, c.ruta(), lectora), -1)
        << donde;
    ++cortes;
    const Corrida r = correr_solo(c.ruta(), lectora);
    EXPECT_EQ(r.codigo, 0) << donde << "\n" << r.error.toStdString();
    EXPECT_TRUE(r.error.isEmpty() || r.error == QString::fromUtf8("La base MULTIPLE.MDB estaba dañada: se puso en su "
                                                                  "lugar la base vacía que se entrega con el "
                                                                  "sistema.\n"))
        << donde << "\n"
        << r.error.toStdString();
    EXPECT_TRUE(informe_de(c.ruta()) == solo[0]) << donde;
    // The killed run's new file went with the next run's sweep.
    EXPECT_TRUE(QDir(c.ruta())
                    .entryList({QStringLiteral(".MULTIPLE.MDB.*.nuevo")}, QDir::Files | QDir::Hidden | QDir::System)
                    .isEmpty())
        << donde;
  }
  std::printf("[ cifras ] %d corridas cortadas al reponer una base de trabajo\n", cortes);
}
