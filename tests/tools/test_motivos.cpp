// The driver's refusals when a system call fails: each names the system's
// reason in Spanish, the one of the call that failed. Errors are injected
// with strace into the calls the program's own file code makes.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "platform/errores.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <functional>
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
const QStringList kLunaDiaria = pedido_general("4", "10", "1", "dias", {"--mode", "1"});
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
  const QStringList todas = QStringList{"-f", "-qq", "-o", "/dev/null"} + opciones;
  return correr_programa(strace(), strace_filtrado(todas) + todas +
                                       QStringList{"--", QStringLiteral(VELDRANA_RUN), "--folder", carpeta} + args);
}

// The calls of `nombres` that a run of `args` in a fresh folder makes and
// `elegir` takes (from the line strace writes of the call, with the paths of
// its descriptors, and the folder's path): by name, their places among all
// its calls of that name (from 1), as strace counts them to inject an error.
using Eleccion = std::function<bool(const QString& linea, const QString& carpeta)>;
std::map<QString, std::vector<int>> llamadas(const QStringList& nombres, const QStringList& args,
                                             const Eleccion& elegir) {
  QTemporaryDir carpeta, aparte;
  copiar_entregados(carpeta_entrega(), carpeta.path());
  const QString rastro = aparte.filePath("rastro.txt");
  const QStringList opciones{"-f", "-qq", "-y", "-o", rastro, "-e", "trace=" + nombres.join(',')};
  correr_programa(strace(), strace_filtrado(opciones) + opciones +
                                QStringList{"--", QStringLiteral(VELDRANA_RUN), "--folder", carpeta.path()} + args);
  static const QRegularExpression inicio(QStringLiteral("^(?:\\d+ +)?(\\w+)\\("));
  std::map<QString, int> cuentas;
  std::map<QString, std::vector<int>> propias;
  for (const QString& l : QString::fromUtf8(leer_bytes(rastro)).split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = inicio.match(l);
    if (!m.hasMatch()) continue;
    const int n = ++cuentas[m.captured(1)];
    if (elegir(l, carpeta.path())) propias[m.captured(1)].push_back(n);
  }
  return propias;
}

// The calls that the driver makes on the files of its folder (those whose
// names begin with `prefijo`). Calls on other files (the libraries and
// plugins that Qt loads) are not the program's file code.
std::map<QString, std::vector<int>> llamadas_propias(const QStringList& nombres, const QStringList& args,
                                                     const QString& prefijo = {}) {
  return llamadas(nombres, args,
                  [&prefijo](const QString& l, const QString& carpeta) { return l.contains(carpeta + '/' + prefijo); });
}

// Runs `n` runs four at a time, each in a fresh folder of its own (not made
// the process's system folder): `correr(i, carpeta)` makes the i-th run,
// then `juzgar_corrida(i, corrida, carpeta)` judges it, one run at a time.
// The number of runs refused.
int en_cuatro_hilos(size_t n, const std::function<Corrida(size_t, const QString&)>& correr,
                    const std::function<void(size_t, const Corrida&, const QString&)>& juzgar_corrida) {
  std::atomic<size_t> siguiente{0};
  std::atomic<int> rechazos{0};
  std::mutex m;
  const auto trabajar = [&] {
    for (size_t i; (i = siguiente++) < n;) {
      QTemporaryDir carpeta;
      copiar_entregados(carpeta_entrega(), carpeta.path());
      const Corrida r = correr(i, carpeta.path());
      if (r.codigo == 1) ++rechazos;
      std::lock_guard<std::mutex> l(m);
      juzgar_corrida(i, r, carpeta.path());
    }
  };
  std::vector<std::thread> hilos;
  for (int h = 0; h < 4; ++h) hilos.emplace_back(trabajar);
  for (std::thread& h : hilos) h.join();
  return rechazos.load();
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

// One run of a sweep: a request, and the call that fails with `error` at
// its `vez`-th time.
struct Caso {
  QStringList args;
  QString llamada, error;
  int vez;
};

// Runs every case and judges each refusal. The number of runs refused.
int barrer(const std::vector<Caso>& casos) {
  return en_cuatro_hilos(
      casos.size(),
      [&](size_t i, const QString& carpeta) {
        const Caso& c = casos[i];
        return inyectada({"-e", QStringLiteral("inject=%1:error=%2:when=%3").arg(c.llamada, c.error).arg(c.vez)},
                         carpeta, c.args);
      },
      [&](size_t i, const Corrida& r, const QString&) {
        const Caso& c = casos[i];
        SCOPED_TRACE((c.llamada + ' ' + c.error + ' ' + QString::number(c.vez) + ' ' + c.args.mid(0, 2).join(' '))
                         .toStdString());
        juzgar(r, c.error);
      });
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
  // The sweep reaches the refusals it is about.
  EXPECT_GT(barrer(casos), 50);
}

// The refusals that the sweep above cannot reach, each call tried at every
// point: a call that fails while Qt loads its driver of the engine (on the
// files of its plugins' folder: Qt does not tell that error), a read of any
// database of the folder, and a lock let go, or looked at, that fails with
// EACCES (a lock asked for and refused is another's hold, and says so).
TEST(MotivosDelSistema, ElControladorLasLecturasYLosCerrojosDicenElMotivo) {
  if (strace().isEmpty()) GTEST_SKIP() << "no está strace";
  std::vector<Caso> casos;
  const auto agregar = [&casos](const QStringList& args, const std::map<QString, std::vector<int>>& llamadas_,
                                const QStringList& errores) {
    int k = 0;
    for (const auto& [llamada, veces] : llamadas_)
      for (int v : veces) casos.push_back({args, llamada, errores[k++ % errores.size()], v});
  };
  for (const QStringList& pedido : {pedido_general("1", "10", "30", "minutos"), kFases}) {
    const auto del_controlador = llamadas({"openat", "newfstatat", "read", "getdents64", "access", "mmap"}, pedido,
                                          [](const QString& l, const QString&) { return l.contains("/sqldrivers"); });
    EXPECT_FALSE(del_controlador.empty());
    agregar(pedido, del_controlador, {"EIO", "ENOMEM", "EACCES"});
    agregar(pedido, llamadas_propias({"pread64"}, pedido), {"EIO"});
    agregar(pedido,
            llamadas({"fcntl"}, pedido,
                     [](const QString& l, const QString& carpeta) {
                       return l.contains(carpeta + '/') && !l.contains("F_RDLCK") && !l.contains("F_WRLCK");
                     }),
            {"EACCES"});
  }
  EXPECT_GT(barrer(casos), 20);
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

// A call on a report's new file fails with EIO at each of its times: the
// refusal names that error, not what the program finds afterwards. The
// removal of the new file a report writer made before it for the same file
// (a long report writes SALIDA.TXT twice) is not a name found taken; a look
// at a new file's name before its rename is not another file in its place.
TEST(MotivosDelSistema, UnaLlamadaFallidaSobreUnArchivoNuevoDiceSuMotivo) {
  if (strace().isEmpty()) GTEST_SKIP() << "no está strace";
  const QStringList largo = pedido_general("2", "40", "1", "dias");
  const struct {
    const char* llamada;
    const char* archivos;  // a part of the new files' path
    const char* no_dice;
  } casos[] = {
      {"unlink", "/.SALIDA.TXT.", "(el archivo ya existe)"},
      {"newfstatat", ".nuevo\"", "otro archivo"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.llamada);
    const QString llamada = QLatin1String(k.llamada);
    const std::vector<int> veces = llamadas(QStringList{llamada}, largo, [&](const QString& l, const QString& carpeta) {
      return l.contains(carpeta + "/.") && l.contains(QLatin1String(k.archivos));
    })[llamada];
    ASSERT_FALSE(veces.empty());
    int rechazos = 0;
    for (int v : veces) {
      SCOPED_TRACE("vez " + std::to_string(v));
      CarpetaPrueba carpeta;
      const Corrida r =
          inyectada({"-e", QStringLiteral("inject=%1:error=EIO:when=%2").arg(llamada).arg(v)}, carpeta.ruta(), largo);
      if (r.codigo != 1) continue;
      ++rechazos;
      EXPECT_TRUE(r.error.contains(QStringLiteral("(error de lectura o escritura en el disco)")))
          << r.error.toStdString();
      EXPECT_FALSE(r.error.contains(QString::fromUtf8(k.no_dice))) << r.error.toStdString();
      juzgar(r, QStringLiteral("EIO"));
    }
    EXPECT_GE(rechazos, 1);
  }
}

namespace {

// The bytes of the delivered database `nombre` with a table of the user's
// added (DEL_USUARIO, one row, kDatoDelUsuario): more than its copy holds,
// which no put-back may lose.
const QByteArray kDatoDelUsuario = "un dato del usuario";
QByteArray con_tabla_del_usuario(const QString& nombre) {
  QTemporaryDir aparte;
  const QString ruta = aparte.filePath(nombre);
  escribir_bytes(ruta, leer_bytes(QDir(carpeta_entrega()).filePath(nombre)));
  const QString conexion = QStringLiteral("del_usuario");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
    db.setDatabaseName(ruta);
    EXPECT_TRUE(db.open());
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE DEL_USUARIO (DATO TEXT)")));
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO DEL_USUARIO VALUES ('%1')").arg(QLatin1String(kDatoDelUsuario))));
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(conexion);
  return leer_bytes(ruta);
}

// The reads (pread64) that a run of `args` makes of the file `leida`, in a
// folder where `del_usuario` holds `bytes`: how many in all, and how many
// before the run first writes `del_usuario` (all when it never does).
struct Lecturas {
  int todas = 0;
  int antes_de_escribir = 0;
};
Lecturas lecturas(const QString& leida, const QString& del_usuario, const QByteArray& bytes, const QStringList& args) {
  QTemporaryDir carpeta, aparte;
  copiar_entregados(carpeta_entrega(), carpeta.path());
  const QString suya = QDir(carpeta.path()).filePath(del_usuario);
  if (!del_usuario.isEmpty()) escribir_bytes(suya, bytes);
  const QString rastro = aparte.filePath(QStringLiteral("rastro.txt"));
  inyectada({"-y", "-o", rastro, "-e", "trace=pread64,pwrite64"}, carpeta.path(), args);
  Lecturas r;
  bool escrita = false;
  for (const QByteArray& l : leer_bytes(rastro).split('\n')) {
    if (!del_usuario.isEmpty() && l.contains("pwrite64(") && l.contains('<' + QFile::encodeName(suya) + '>'))
      escrita = true;
    if (!l.contains("pread64(") || !l.contains('<' + QFile::encodeName(QDir(carpeta.path()).filePath(leida)) + '>'))
      continue;
    ++r.todas;
    if (!escrita) ++r.antes_de_escribir;
  }
  return r;
}

}  // namespace

// A read of a database that fails (an error of the disk or of memory,
// injected at each of its reads in turn) is no damage, whatever the engine
// then makes of the page it could not read: the run names the error and
// ends with 1, or, where the engine read the page again, goes on. Nothing is
// put back: a work database, or one of stored data, that holds more than
// its copy (a table of the user's) keeps it, whether its own read failed or
// its copy's, and a file of stored data that a refused run had not written
// keeps its bytes. A sealed table that could not be read is not called
// damaged either.
TEST(MotivosDelSistema, UnaLecturaFallidaNoEsDanio) {
  if (strace().isEmpty()) GTEST_SKIP() << "no está strace";
  const QStringList general = pedido_general("1", "10", "30", "minutos");
  const struct {
    const char* leida;
    const char* del_usuario;  // nullptr: none
    bool de_datos;            // `del_usuario` holds stored data (a refused run empties no work table in it)
    QStringList args;
  } archivos[] = {
      {"ENTRA.MDB", "ENTRA.MDB", true, general},
      {"ENTRA_ENTREGADA.MDB", "ENTRA.MDB", true, general},
      {"MULTIPLE.MDB", "MULTIPLE.MDB", false, general},
      {"MULTIPLE_VACIA.MDB", "MULTIPLE.MDB", false, general},
      {"MULTIPLE_LU.MDB", "MULTIPLE_LU.MDB", false, kLunaDiaria},
      {"F_LUNA.mdb", "F_LUNA.mdb", true, kFases},
      {"F_LUNA_ENTREGADA.mdb", "F_LUNA.mdb", true, kFases},
      {"SI_SO.MDB", nullptr, false, general},
      {"TRANSITO.mdb", nullptr, false, kLunaDiaria},
  };
  struct LecturaFallida {
    QString leida, del_usuario;
    QByteArray bytes;
    QStringList args;
    int vez;
    bool mismos_bytes;  // refused, the user's file keeps its bytes
    QString error;
  };
  std::vector<LecturaFallida> casos;
  for (const auto& a : archivos) {
    const QString del_usuario = a.del_usuario ? QLatin1String(a.del_usuario) : QString();
    const QByteArray bytes = del_usuario.isEmpty() ? QByteArray() : con_tabla_del_usuario(del_usuario);
    const Lecturas n = lecturas(QLatin1String(a.leida), del_usuario, bytes, a.args);
    EXPECT_GT(n.todas, 0) << a.leida;
    for (int vez = 1; vez <= n.todas; ++vez)
      casos.push_back({QLatin1String(a.leida), del_usuario, bytes, a.args, vez,
                       a.de_datos && vez <= n.antes_de_escribir,
                       vez % 2 ? QStringLiteral("EIO") : QStringLiteral("ENOMEM")});
  }
  const int rechazos = en_cuatro_hilos(
      casos.size(),
      [&](size_t i, const QString& carpeta) {
        const LecturaFallida& c = casos[i];
        if (!c.del_usuario.isEmpty()) escribir_bytes(QDir(carpeta).filePath(c.del_usuario), c.bytes);
        return inyectada({"-P", QDir(carpeta).filePath(c.leida), "-e", "trace=pread64", "-e",
                          QStringLiteral("inject=pread64:error=%1:when=%2").arg(c.error).arg(c.vez)},
                         carpeta, c.args);
      },
      [&](size_t i, const Corrida& r, const QString& carpeta) {
        const LecturaFallida& c = casos[i];
        SCOPED_TRACE((c.leida + ' ' + c.error + ' ' + QString::number(c.vez)).toStdString());
        EXPECT_TRUE(r.codigo == 0 || r.codigo == 1) << r.codigo << ' ' << r.error.toStdString();
        EXPECT_FALSE(r.error.contains(QStringLiteral("dañada"))) << r.error.toStdString();
        juzgar(r, c.error);
        if (c.del_usuario.isEmpty()) return;
        const QByteArray despues = leer_bytes(QDir(carpeta).filePath(c.del_usuario));
        EXPECT_TRUE(despues.contains("CREATE TABLE DEL_USUARIO") && despues.contains(kDatoDelUsuario))
            << c.del_usuario.toStdString();
        if (r.codigo == 1 && c.mismos_bytes) {
          EXPECT_EQ(despues, c.bytes) << c.del_usuario.toStdString();
        }
      });
  // The scan reaches reads whose failure stops the run.
  EXPECT_GT(rechazos, 10);
}
