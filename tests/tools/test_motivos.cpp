// The driver's refusals when a system call fails: each names the system's
// reason in Spanish, the one of the call that failed. Errors are injected
// with strace into the calls the program's own file code makes.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "platform/errores.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A traced process cannot look for leaks (that needs ptrace itself): in a
// sanitizer build the leak check is left to the runs not traced. Set before
// any test starts a run; this process's own check read its options at start.
[[maybe_unused]] const bool kSinFugasBajoStrace = [] {
  qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
  return true;
}();

QStringList pedido_general(const char* tipo, const char* cantidad, const char* intervalo, const char* unidad,
                           QStringList mas = {}) {
  return QStringList{"--kind", tipo,       "--date", "05/03/2026", "--time", "09:30:00", "--lat", "-34:36:00",
                     "--lon",  "-058:22:00", "--zone", "-03:00",   "--count", cantidad, "--interval", intervalo,
                     "--unit", unidad} +
         mas;
}

const QStringList kFases{"--kind", "fases", "--date", "05/03/2026", "--zone", "-03:00"};
const QStringList kSid{"--kind", "sid", "--date", "15/03/2026", "--time", "17:48:27", "--lon", "-058:22:54",
                       "--zone", "-03:00"};

// Whether `linea` carries one of the system's reasons in Spanish.
bool con_motivo_del_sistema(const QString& linea) {
  static const QRegularExpression numero(QStringLiteral("\\(error del sistema \\d+\\)"));
  if (linea.contains(numero)) return true;
  for (int n = 1; n < 200; ++n) {
    const QString t = platform::texto_error_sistema(n);
    if (!t.startsWith(QLatin1String("error del sistema")) && linea.contains(t, Qt::CaseInsensitive)) return true;
  }
  return false;
}

// A run under strace with an error injected: its exit code (-1 when it
// did not end or was killed) and what it wrote.
Corrida inyectada(const QStringList& opciones, const QString& carpeta, const QStringList& args) {
  return correr_programa(strace(), QStringList{"-f", "-qq", "-o", "/dev/null"} + opciones +
                                       QStringList{"--", QStringLiteral(VELDRANA_RUN), "--folder", carpeta} + args);
}

// The calls of `nombres` that the driver makes on the files of its folder
// (those whose names begin with `prefijo`), in a run of `args` in a fresh
// folder: by name, their places among all its calls of that name (from 1),
// as strace counts them to inject an error. Calls on other files (the
// libraries and plugins that Qt loads) are not the program's file code.
std::map<QString, std::vector<int>> llamadas_propias(const QStringList& nombres, const QStringList& args,
                                                     const QString& prefijo = {}) {
  QTemporaryDir carpeta, aparte;
  copiar_entregados(carpeta_entrega(), carpeta.path());
  const QString rastro = aparte.filePath("rastro.txt");
  correr_programa(strace(), QStringList{"-f", "-qq", "-y", "-o", rastro, "-e", "trace=" + nombres.join(','), "--",
                                        QStringLiteral(VELDRANA_RUN), "--folder", carpeta.path()} +
                                args);
  static const QRegularExpression inicio(QStringLiteral("^(?:\\d+ +)?(\\w+)\\("));
  std::map<QString, int> cuentas;
  std::map<QString, std::vector<int>> propias;
  for (const QString& l : QString::fromUtf8(leer_bytes(rastro)).split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = inicio.match(l);
    if (!m.hasMatch()) continue;
    const int n = ++cuentas[m.captured(1)];
    if (l.contains(carpeta.path() + '/' + prefijo)) propias[m.captured(1)].push_back(n);
  }
  return propias;
}

// The judgement of one refusal: every line carries a reason of the system,
// "solo lectura" only for a refusal to write, "el archivo ya existe" only
// for a name taken.
void juzgar(const Corrida& r, const QString& error) {
  if (r.codigo != 1) return;
  const QStringList lineas = r.error.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_FALSE(lineas.isEmpty()) << "salida 1 sin ningún mensaje";
  for (const QString& l : lineas) {
    EXPECT_TRUE(con_motivo_del_sistema(l)) << "sin motivo: " << l.toStdString();
    if (error != QLatin1String("EROFS") && error != QLatin1String("EACCES")) {
      EXPECT_FALSE(l.contains(QLatin1String("solo lectura"))) << l.toStdString();
    }
    EXPECT_FALSE(l.contains(QLatin1String("(el archivo ya existe)"))) << l.toStdString();
  }
}

}  // namespace

// Every request kind, with an error of the disk, of the file system or of
// memory injected into each of the calls the program's file code makes, at
// points spread over the run: a run that stops says why in the system's
// words. (A lock refused by fcntl is another request holding the folder:
// left out.)
TEST(MotivosDelSistema, CadaRechazoDiceElMotivo) {
  if (strace().isEmpty()) GTEST_SKIP() << "no está strace";
  const QList<QStringList> pedidos{
      pedido_general("1", "10", "30", "minutos"),
      pedido_general("2", "40", "1", "dias"),
      pedido_general("4", "10", "1", "dias", {"--mode", "1"}),
      pedido_general("7", "5", "1", "dias", {"--planet", "3"}),
      pedido_general("9", "5", "1", "dias"),
      QStringList{"--kind", "ilu", "--lat", "-34:36:00", "--lon", "-058:22:00", "--zone", "-03:00"},
      kSid,
      kFases,
  };
  const QStringList llamadas_de_archivo{"openat", "read",      "write",  "pwrite64", "fsync",     "fdatasync",
                                         "rename", "unlink",    "fstat",  "newfstatat", "fcntl", "mkdir",
                                         "ftruncate"};
  const QStringList errores{"EIO", "ENOSPC", "EDQUOT", "EACCES", "EROFS", "ENOMEM"};
  struct Caso {
    QStringList args;
    QString llamada, error;
    int vez;
  };
  std::vector<Caso> casos;
  int k = 0;
  for (const QStringList& pedido : pedidos)
    for (const auto& [llamada, propias] : llamadas_propias(llamadas_de_archivo, pedido)) {
      // Points spread over the calls on the folder's files.
      std::vector<int> veces;
      for (double f : {0.0, 0.33, 0.67, 1.0}) {
        const int v = propias[size_t(f * double(propias.size() - 1) + 0.5)];
        if (veces.empty() || veces.back() != v) veces.push_back(v);
      }
      for (int v : veces) {
        const QString& error = errores[k++ % errores.size()];
        if (llamada == QLatin1String("fcntl") && error == QLatin1String("EACCES")) continue;
        casos.push_back({pedido, llamada, error, v});
      }
    }
  ASSERT_GT(casos.size(), 100u);
  std::atomic<size_t> siguiente{0};
  std::atomic<int> rechazos{0};
  std::mutex m;
  const auto trabajar = [&] {
    for (size_t i; (i = siguiente++) < casos.size();) {
      const Caso& c = casos[i];
      // A folder of its own, not made the process's system folder: the
      // sweep runs on four threads.
      QTemporaryDir carpeta;
      copiar_entregados(carpeta_entrega(), carpeta.path());
      const Corrida r =
          inyectada({"-e", QStringLiteral("inject=%1:error=%2:when=%3").arg(c.llamada, c.error).arg(c.vez)},
                    carpeta.path(), c.args);
      if (r.codigo == 1) ++rechazos;
      std::lock_guard<std::mutex> l(m);
      SCOPED_TRACE((c.llamada + ' ' + c.error + ' ' + QString::number(c.vez) + ' ' + c.args.mid(0, 2).join(' '))
                       .toStdString());
      juzgar(r, c.error);
    }
  };
  std::vector<std::thread> hilos;
  for (int h = 0; h < 4; ++h) hilos.emplace_back(trabajar);
  for (std::thread& h : hilos) h.join();
  // The sweep reaches the refusals it is about.
  EXPECT_GT(rechazos.load(), 50);
}

// The open of a database, of a journal beside it or of the lock file fails:
// the refusal names that error, and says "solo lectura" only for a refusal
// to write. (The engine, refused the open for writing, opens the database
// for reading only; a write then fails as "read-only".)
TEST(MotivosDelSistema, AperturaFallidaDeUnaBaseOElCerrojo) {
  if (strace().isEmpty()) GTEST_SKIP() << "no está strace";
  const QStringList general = pedido_general("1", "10", "30", "minutos");
  const struct {
    const char* archivo;
    const char* error;
    int numero;
    bool solo_lectura;
    QStringList args;
  } casos[] = {
      {"ENTRA.MDB", "EIO", EIO, false, general},
      {"ENTRA.MDB", "EDQUOT", EDQUOT, false, general},
      {"ENTRA.MDB", "EACCES", EACCES, true, general},
      {"MULTIPLE.MDB", "ENOSPC", ENOSPC, false, general},
      {"MULTIPLE.MDB", "EROFS", EROFS, true, general},
      {"F_LUNA.mdb", "EIO", EIO, false, kFases},
      {"MULTIPLE.MDB-journal", "EIO", EIO, false, general},
      {"MULTIPLE.MDB-journal", "EACCES", EACCES, true, general},
      {"VELDRANA.LCK", "ENOMEM", ENOMEM, false, general},
      {"VELDRANA.LCK", "EIO", EIO, false, general},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.archivo) + " " + c.error);
    CarpetaPrueba carpeta;
    const Corrida r = inyectada({"-P", carpeta.archivo(c.archivo), "-e", "trace=openat", "-e",
                                 QStringLiteral("inject=openat:error=%1:when=1").arg(c.error)},
                                carpeta.ruta(), c.args);
    EXPECT_EQ(r.codigo, 1);
    const QString motivo = '(' + platform::texto_error_sistema(c.numero) + ')';
    EXPECT_TRUE(r.error.contains(motivo)) << r.error.toStdString();
    EXPECT_EQ(r.error.contains(QLatin1String("solo lectura")), c.solo_lectura) << r.error.toStdString();
    juzgar(r, QLatin1String(c.error));
  }
}

// The removal of the new file a report writer made before it for the same
// file (a long report writes SALIDA.TXT twice) fails: the refusal names the
// removal's error, not the name found taken afterwards.
TEST(MotivosDelSistema, QuitarUnArchivoNuevoQueFalla) {
  if (strace().isEmpty()) GTEST_SKIP() << "no está strace";
  const QStringList largo = pedido_general("2", "40", "1", "dias");
  const std::vector<int> veces = llamadas_propias({"unlink"}, largo, QStringLiteral(".SALIDA.TXT."))["unlink"];
  ASSERT_FALSE(veces.empty());
  int rechazos = 0;
  for (int v : veces) {
    SCOPED_TRACE("unlink " + std::to_string(v));
    CarpetaPrueba carpeta;
    const Corrida r =
        inyectada({"-e", QStringLiteral("inject=unlink:error=EIO:when=%1").arg(v)}, carpeta.ruta(), largo);
    if (r.codigo != 1) continue;
    ++rechazos;
    EXPECT_TRUE(r.error.contains(QStringLiteral("(error de lectura o escritura en el disco)"))) << r.error.toStdString();
    juzgar(r, QStringLiteral("EIO"));
  }
  EXPECT_GE(rechazos, 1);
}
