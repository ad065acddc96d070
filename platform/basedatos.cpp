#include "platform/basedatos.h"

#include "platform/archivo_nuevo.h"
#include "platform/archivos_sistema.h"

#include "platform/cerrojo.h"
#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/mensajes.h"
#include "platform/sello.h"
#include "platform/sistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriverPlugin>
#include <QSqlDriver>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <map>
#include <mutex>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {
QString nueva_conexion() {
  static std::atomic<int> contador{0};
  return QStringLiteral("veldrana_%1").arg(++contador);
}

sqlite3* manejador_de(const QString& conexion) {
  const QVariant h = QSqlDatabase::database(conexion, false).driver()->handle();
  return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.constData())
                                                               : nullptr;
}

// The files of the list looked at for damage in this process: each once, when
// the process first opens it, and again after a statement found it damaged.
std::set<QString>& revisadas() {
  static std::set<QString> r;
  return r;
}

bool es_dano(int codigo) {
  codigo &= 0xff;
  return codigo == SQLITE_CORRUPT || codigo == SQLITE_NOTADB;
}

// A sentence with the system's words for `sistema` after it, when known.
QString con_error_sistema(const QString& frase, int sistema) {
  return sistema > 0 ? con_motivo(frase, texto_error_sistema(sistema)) : frase;
}

// The engine opens a file for reading and writing first and, when it cannot,
// for reading only, without a word: what it tells afterwards ("read-only",
// or "cannot open" with the error of its last try, "no such file") is not
// why. And the error number it keeps of a failed read, write or lock is
// errno when it reports the failure, after the calls that undo the
// statement: often no longer that call's. So the engine's calls to the
// system are watched, and its log read (a failed sync is only told there),
// and the error of a failure kept at the call: of the
// last file that could not be opened for writing, with its path; of the last
// other call that failed; and, by path, of each database this process could
// open for reading only.
struct AperturaFallida {
  QByteArray ruta;
  int error = 0;
};
thread_local AperturaFallida ultima_fallida;
thread_local int ultimo_error = 0;
// Before a statement runs: an error kept earlier was of a call the engine
// got over, never the one behind this statement's failure.
void antes_de_sentencia() { ultimo_error = 0; }
std::map<QString, int>& solo_para_leer() {
  static std::map<QString, int> m;
  return m;
}
// The file that the engine opens under one name while that name is watched
// (a file looked at, then given to the engine by its name): which file the
// descriptor it got holds.
struct AperturaVigilada {
  QByteArray nombre;  // "/" and the last part of the path; empty: none watched
  Mirada vista;       // the file the descriptor holds
};
thread_local AperturaVigilada vigilada;
using AbrirDelSistema = int (*)(const char*, int, int);
AbrirDelSistema abrir_del_motor = nullptr;
int abrir_guardando_error(const char* ruta, int banderas, int modo) {
  const int fd = abrir_del_motor(ruta, banderas, modo);
  if (fd >= 0 && !vigilada.nombre.isEmpty() && QByteArrayView(ruta).endsWith(vigilada.nombre)) {
    const int error = errno;
    vigilada.vista = mirar_descriptor(fd);
    errno = error;
  }
  // A file opened for reading only (a sealed table) that is there but cannot
  // be opened keeps its reason too; a missing one is what the engine looks for
  // beside a database, and tells nothing.
  if (fd < 0 && ((banderas & O_ACCMODE) == O_RDWR || errno != ENOENT)) {
    const int error = errno;
    ultima_fallida = {QByteArray(ruta), error};
    errno = error;
  }
  return fd;
}

// A failed call's error kept, but for the answers the engine expects and
// gets over (a call interrupted, a file already gone, a lock held by
// another: `cerrojo` is a lock asked for).
void guardar_error(bool cerrojo = false) {
  const int error = errno;
  if (error != EINTR && error != ENOENT && !(cerrojo && (error == EAGAIN || error == EACCES))) ultimo_error = error;
  errno = error;
}
template <int N, typename R, typename... A>
struct Vigilada {
  static inline R (*original)(A...) = nullptr;
  static R llamar(A... a) {
    const R r = original(a...);
    if (r < 0) guardar_error();
    return r;
  }
  static void instalar(sqlite3_vfs* v, const char* nombre) {
    original = reinterpret_cast<R (*)(A...)>(v->xGetSystemCall(v, nombre));
    if (original) v->xSetSystemCall(v, nombre, reinterpret_cast<sqlite3_syscall_ptr>(&llamar));
  }
};
using FcntlDelSistema = int (*)(int, int, ...);
FcntlDelSistema fcntl_del_motor = nullptr;
int fcntl_guardando_error(int fd, int orden, ...) {
  // The engine always gives the third argument.
  va_list lista;
  va_start(lista, orden);
  void* argumento = va_arg(lista, void*);
  va_end(lista);
  const int r = fcntl_del_motor(fd, orden, argumento);
  // Only a lock asked for and refused is another's hold; a lock let go, or
  // one looked at, that fails is an error of the file.
  if (r < 0)
    guardar_error((orden == F_SETLK || orden == F_SETLKW) && argumento &&
                  static_cast<const struct flock*>(argumento)->l_type != F_UNLCK);
  return r;
}

// The engine's own log line of a failed call on a file ("os_unix.c:N:
// (errno) call(path) - ..."), written where the call failed: a sync, a
// removal, a file that could be opened neither way.
void anotar_del_motor(void*, int codigo, const char* texto) {
  const int clase = codigo & 0xff;
  if ((clase != SQLITE_IOERR && clase != SQLITE_CANTOPEN) || !texto) return;
  const char* p = std::strstr(texto, ": (");
  const int error = p ? std::atoi(p + 3) : 0;
  if (error > 0 && error != ENOENT) ultimo_error = error;
}

void vigilar_llamadas(sqlite3_vfs* v) {
  if (!v || v->iVersion < 3 || !v->xGetSystemCall || !v->xSetSystemCall) return;
  abrir_del_motor = reinterpret_cast<AbrirDelSistema>(v->xGetSystemCall(v, "open"));
  if (abrir_del_motor) v->xSetSystemCall(v, "open", reinterpret_cast<sqlite3_syscall_ptr>(&abrir_guardando_error));
  fcntl_del_motor = reinterpret_cast<FcntlDelSistema>(v->xGetSystemCall(v, "fcntl"));
  if (fcntl_del_motor) v->xSetSystemCall(v, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(&fcntl_guardando_error));
  Vigilada<0, ssize_t, int, void*, size_t>::instalar(v, "read");
  Vigilada<1, ssize_t, int, void*, size_t, off_t>::instalar(v, "pread");
  Vigilada<2, ssize_t, int, void*, size_t, off_t>::instalar(v, "pread64");
  Vigilada<3, ssize_t, int, const void*, size_t>::instalar(v, "write");
  Vigilada<4, ssize_t, int, const void*, size_t, off_t>::instalar(v, "pwrite");
  Vigilada<5, ssize_t, int, const void*, size_t, off_t>::instalar(v, "pwrite64");
  Vigilada<6, int, int, struct stat*>::instalar(v, "fstat");
  Vigilada<7, int, int, off_t>::instalar(v, "ftruncate");
  Vigilada<8, int, const char*>::instalar(v, "unlink");
  Vigilada<9, int, const char*, struct stat*>::instalar(v, "stat");
  Vigilada<10, int, const char*, struct stat*>::instalar(v, "lstat");
}

// The kept error of the last failed open for writing of the file `ruta`, or
// of a file the engine keeps beside it (its journal), or 0.
int apertura_fallida(const QString& ruta) {
  if (ultima_fallida.error == 0) return 0;
  const QByteArray nombre = '/' + QFile::encodeName(QFileInfo(ruta).fileName());
  const qsizetype barra = ultima_fallida.ruta.lastIndexOf('/');
  return barra >= 0 && ultima_fallida.ruta.mid(barra).startsWith(nombre) ? ultima_fallida.error : 0;
}

// The Spanish sentence of a failure of the named base, from SQLite's result
// code and, for a file that could not be opened, read or written, the
// system's error number behind it (0 when unknown): the engine's own words
// never reach the user.
QString explicar(const QString& base, const QSqlError& e, int sistema) {
  const QString motivo = e.databaseText().isEmpty() ? e.driverText() : e.databaseText();
  static const QRegularExpression falta(QStringLiteral("^no such (table|column): (\\S+)"));
  const QRegularExpressionMatch m = falta.match(motivo);
  const int codigo = e.nativeErrorCode().toInt();
  switch (codigo & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return QStringLiteral("La base %1 está dañada.").arg(base);
    case SQLITE_IOERR:
      return con_error_sistema(QStringLiteral("No se pudo leer o escribir el archivo de la base %1.").arg(base),
                               sistema);
    case SQLITE_CANTOPEN:
      return con_error_sistema(QStringLiteral("No se pudo abrir la base %1.").arg(base), sistema);
    case SQLITE_READONLY:
      // Opened for reading only, or found moved, because of an error that
      // is no refusal to write (a failing disk, no memory): that error, not
      // "read-only".
      if (sistema != 0 && sistema != EACCES && sistema != EROFS && sistema != EPERM)
        return con_error_sistema(QStringLiteral("No se pudo escribir en la base %1.").arg(base), sistema);
      return con_error_sistema(
          QStringLiteral("La base %1 no se puede modificar: el archivo o su carpeta son de solo lectura.").arg(base),
          sistema);
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return con_error_sistema(QStringLiteral("No hay permiso para usar la base %1.").arg(base), sistema);
    case SQLITE_FULL:
      // The engine's word for a write refused for want of room.
      return con_error_sistema(QStringLiteral("No hay lugar en el disco para escribir la base %1.").arg(base),
                               sistema > 0 ? sistema : ENOSPC);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return QStringLiteral("La base %1 está en uso por otro programa.").arg(base);
    case SQLITE_NOMEM:
      return QStringLiteral("No hay memoria suficiente para usar la base %1.").arg(base);
    case SQLITE_TOOBIG:
      return QStringLiteral("Un valor es demasiado grande para la base %1.").arg(base);
    default:
      if (m.hasMatch())
        return (m.captured(1) == QLatin1String("table") ? QStringLiteral("La base %1 no tiene la tabla %2.")
                                                         : QStringLiteral("La base %1 no tiene el campo %2."))
            .arg(base, m.captured(2));
      if (codigo > 0)
        return QStringLiteral("No se pudo leer o escribir la base %1 (error %2 del motor de datos).")
            .arg(base)
            .arg(codigo);
      return QStringLiteral("No se pudo leer o escribir la base %1.").arg(base);
  }
}

// The system's error number behind the engine's last failure on `h` to open,
// read or write a file, or 0: the one kept at the failed call when there is
// one. Without a connection (the file itself could not be opened), the
// reason the file cannot be read. A file beside an open one (its journal)
// that could not be made leaves the engine only the error of its last try,
// to open it as it was ("no such file"): its folder then tells why it could
// not be made (not writable, no room or no free inodes). A database that
// cannot be written: why it was opened for reading only, or why the file or
// its folder cannot be written.
int error_sistema(sqlite3* h, int codigo, const QString& ruta) {
  const QByteArray carpeta = QFile::encodeName(QFileInfo(ruta).absolutePath());
  if (codigo == SQLITE_READONLY) {
    const auto i = solo_para_leer().find(ruta);
    if (i != solo_para_leer().end()) return i->second;
    if (ultimo_error != 0) return ultimo_error;
    if (const int error = apertura_fallida(ruta)) return error;
    if (::faccessat(AT_FDCWD, QFile::encodeName(ruta).constData(), W_OK, AT_EACCESS) != 0) return errno;
    return ::faccessat(AT_FDCWD, carpeta.constData(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
  }
  if (!h) {
    if (const int error = apertura_fallida(ruta)) return error;
    // Any other call of the engine's that failed while it opened the file.
    if (ultimo_error != 0) return ultimo_error;
    return ::faccessat(AT_FDCWD, QFile::encodeName(ruta).constData(), R_OK, AT_EACCESS) == 0 ? 0 : errno;
  }
  if (codigo == SQLITE_FULL || (codigo != SQLITE_CANTOPEN && ultimo_error != 0)) return ultimo_error;
  const int sistema = sqlite3_system_errno(h);
  if (codigo != SQLITE_CANTOPEN || (sistema != ENOENT && sistema != 0)) return sistema;
  if (const int error = apertura_fallida(ruta)) return error;
  if (::faccessat(AT_FDCWD, carpeta.constData(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
  struct statvfs disco {};
  if (::statvfs(carpeta.constData(), &disco) == 0 &&
      ((disco.f_files > 0 && disco.f_favail == 0) || disco.f_bavail == 0))
    return ENOSPC;
  return 0;
}

// A failure to read or write a file, as the engine's result code gives it.
QSqlError error_de_archivo() {
  return QSqlError(QString(), QString(), QSqlError::StatementError, QString::number(SQLITE_IOERR));
}

// Raises the sentence of a failure on the connection `h` to the file (nullptr
// when the file could not be opened).
[[noreturn]] void fallo(const QString& ruta, const QSqlError& e, sqlite3* h) {
  const int codigo = e.nativeErrorCode().toInt() & 0xff;
  // The engine calls a page that a failing disk could not read "malformed":
  // after a call of its that failed, that call's error, not damage.
  if (es_dano(codigo) && ultimo_error != 0) fallo(ruta, error_de_archivo(), h);
  // Looked at again when next opened: a damaged file with a delivered copy is
  // then put back.
  if (es_dano(codigo)) revisadas().erase(ruta);
  const bool de_archivo = codigo == SQLITE_IOERR || codigo == SQLITE_CANTOPEN || codigo == SQLITE_PERM ||
                          codigo == SQLITE_READONLY || codigo == SQLITE_FULL;
  const int sistema = de_archivo ? error_sistema(h, codigo, ruta) : 0;
  ultimo_error = 0;
  throw ErrorDatos(explicar(QFileInfo(ruta).fileName(), e, sistema));
}

QSqlQuery preparar(const QString& conexion, const QString& ruta, const QString& sql) {
  antes_de_sentencia();
  QSqlQuery q(QSqlDatabase::database(conexion, false));
  q.setForwardOnly(true);
  if (!q.prepare(sql)) fallo(ruta, q.lastError(), manejador_de(conexion));
  return q;
}

void atar(QSqlQuery& q, const QVariantList& valores) {
  for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
}
}  // namespace

namespace {

// The connections of the live sessions, by file path.
struct Compartida {
  QString conexion;
  Uso uso;
};
struct Sesiones {
  int profundidad = 0;
  std::map<QString, Compartida> abiertas;
};
Sesiones& sesiones() {
  static Sesiones s;
  return s;
}

// Whether a connection to a database is open in this process.
bool alguna_conexion_abierta() {
  for (const QString& nombre : QSqlDatabase::connectionNames())
    if (QSqlDatabase::database(nombre, false).isOpen()) return true;
  return false;
}

// Before the engine's first use in the process: its log, where alone a
// failed sync tells its error, read; and each connection's page memory
// taken page by page as pages are read, not twenty pages set up at once (a
// request opens several small files). Both can be set only before the
// engine starts. When a connection made elsewhere in the process started it
// first, it is stopped, once no connection is open, and set: the log is
// needed (without it a failed sync would name no reason); the page memory
// is only a quicker way, and the engine keeps its own when it cannot be set.
void preparar_motor() {
  static const bool hecho = [] {
    int r = sqlite3_config(SQLITE_CONFIG_LOG, &anotar_del_motor, nullptr);
    if (r == SQLITE_MISUSE && !alguna_conexion_abierta() && sqlite3_shutdown() == SQLITE_OK)
      r = sqlite3_config(SQLITE_CONFIG_LOG, &anotar_del_motor, nullptr);
    if (r != SQLITE_OK)
      throw ErrorDatos(
          QStringLiteral("No se pudo preparar el motor de las bases de datos (error %1 del motor de datos).").arg(r));
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    vigilar_llamadas(sqlite3_vfs_find(nullptr));
    return true;
  }();
  (void)hecho;
}

// What the engine adds to a database's path for its rollback journal. It
// opens no database whose journal's path would be longer than its longest
// path, whether a journal is ever written beside it or not.
constexpr qsizetype kSufijoDiario = qsizetype(sizeof("-journal") - 1);

// The longest name, in bytes, among the databases of the list of the
// system's files and their delivered copies (attached by the engine too).
qsizetype base_mas_larga() {
  qsizetype r = 0;
  for (const ArchivoSistema& a : archivos_sistema())
    for (const QString& n : {a.nombre, a.copia})
      if (n.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) r = std::max(r, QFile::encodeName(n).size());
  return r;
}

// A folder's path against the engine's longest: its bytes as the engine
// names it (absolute, each link followed), and the most that leaves room for
// every database of the list with its journal's name.
struct LargoCarpeta {
  qsizetype largo = 0;
  qsizetype admite = 0;
  qsizetype mayor = 0;  // the engine's longest path
  // False when the engine could not name the folder at all (a folder on the
  // way that cannot be looked into, a path longer than the system takes):
  // `largo` is then the path as given, and `error` the system's reason,
  // when it told one.
  bool medida = true;
  int error = 0;
  // Whether the engine opens a database of `nombre` bytes in the folder.
  bool cabe(qsizetype nombre) const { return largo + 1 + nombre + kSufijoDiario <= mayor; }
};

LargoCarpeta medir_carpeta(const QString& carpeta) {
  preparar_motor();
  LargoCarpeta m;
  const QByteArray nombrada = QFile::encodeName(QDir(carpeta).absolutePath());
  m.largo = nombrada.size();
  sqlite3_vfs* v = sqlite3_vfs_find(nullptr);
  // Without an engine to open any file, nothing to measure against: the
  // opening tells why.
  if (!v) {
    m.admite = m.largo;
    m.mayor = m.largo + 1 + base_mas_larga() + kSufijoDiario;
    return m;
  }
  m.mayor = v->mxPathname;
  m.admite = m.mayor - kSufijoDiario - 1 - base_mas_larga();
  // The engine's own naming, given room for more than its longest path: a
  // folder that a short link leads to is measured whole, however long, up to
  // the longest path the system looks at (past which its look fails, and the
  // engine's naming with it). A call of it that fails is no failure of a
  // statement: its reason is kept here alone.
  QByteArray completa(2 * PATH_MAX + 2, '\0');
  const int guardado = ultimo_error;
  ultimo_error = 0;
  const int r = v->xFullPathname(v, nombrada.constData(), int(completa.size()), completa.data());
  const int error = ultimo_error;
  ultimo_error = guardado;
  if (r == SQLITE_OK || r == SQLITE_OK_SYMLINK) {
    m.largo = qsizetype(qstrlen(completa.constData()));
  } else {
    m.medida = false;
    m.error = error;
  }
  return m;
}

// The reason of a folder too long for the engine, its lengths in brackets.
QString frase_carpeta_larga(const LargoCarpeta& m) {
  return QStringLiteral("la ruta de la carpeta del sistema es demasiado larga para el motor de las bases de datos "
                        "(tiene %1 bytes y admite hasta %2)")
      .arg(m.largo)
      .arg(m.admite);
}

void cerrar_conexion(const QString& conexion) {
  {
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(conexion);
}

// The engine's last failure on a connection, as the driver would give it.
QSqlError error_de(sqlite3* h) {
  const QString texto = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
  const int codigo = h ? sqlite3_extended_errcode(h) : 1;
  return QSqlError(QString(), texto, QSqlError::StatementError, QString::number(codigo));
}

// The files the engine opens by name beside a database (its rollback journal,
// and the log and shared memory of a database written ahead): what stands
// there is looked at before the engine opens the database, as the engine
// would wait forever on a pipe, and a folder or a link there would leave it
// only a failure that names the database. A pipe, a socket or a device is
// removed; a folder or a link stops the request with a line that names it.
// A regular one is left for the engine, which may need it to put the
// database back as it was.
void despejar_diarios(const QString& ruta) {
  for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
    const QString rechazo = despejar_nombre_propio(ruta + QLatin1String(sufijo));
    if (!rechazo.isEmpty()) throw ErrorDatos(rechazo);
  }
}

// How a connection reads and writes its file.
enum class Acceso {
  Escritura,
  // Read-only: a journal left beside the file is still played back.
  Lectura,
  // A sealed table, never written: read-only and as it stands, without its
  // journal and without locks.
  Inmutable,
};

// The name of a file as the engine takes it when names are addresses
// ("file:" and the path, its reserved characters escaped).
QByteArray direccion(const QString& ruta, const char* opciones) {
  return QByteArrayLiteral("file:") + QFile::encodeName(ruta).toPercentEncoding("/") + '?' + opciones;
}

// The system's words at the end of a library's message of a failed load
// ("Cannot load library X: (X: cannot open shared object file: Input/output
// error)"), in Spanish; empty when it ends in no such words.
QString motivo_de_carga(const QString& mensaje) {
  QString t = mensaje.trimmed();
  while (t.endsWith(QLatin1Char(')')) || t.endsWith(QLatin1Char('.'))) t.chop(1);
  const QString palabras = t.mid(t.lastIndexOf(QLatin1String(": ")) + 1).trimmed();
  const QString motivo = en_castellano(palabras);
  return motivo == palabras ? QString() : motivo;
}

// A new driver of Qt's for the engine, from its plugin loaded by this
// process itself out of the folders where Qt looks for it (a plugin whose
// name says "sqlite"): nullptr when it cannot be had, `motivo` then saying
// why when a call failed on the way. Qt's SQL module tells only that its
// driver is not loaded ("Driver not loaded"), and Qt keeps a plugin that it
// once failed to load as no plugin, its loader of plugins then telling only
// that: this one is loaded as Qt loads a plugin, through its one entry, so
// that the system's reason is known. The plugin that gave a driver is kept
// for the process (its driver's code lives there); every other library
// opened on the way is closed again.
QSqlDriver* controlador_propio(QString& motivo) {
  static std::mutex cerrojo_carga;
  static QSqlDriverPlugin* cargado = nullptr;
  const std::lock_guard<std::mutex> g(cerrojo_carga);
  if (cargado) return cargado->create(QStringLiteral("QSQLITE"));
  const auto anotar = [&motivo](const QString& m) {
    if (motivo.isEmpty()) motivo = m;
  };
  for (const QString& carpeta : QCoreApplication::libraryPaths()) {
    const QByteArray nombre = QFile::encodeName(carpeta + QStringLiteral("/sqldrivers"));
    DIR* d = ::opendir(nombre.constData());
    if (!d) {
      if (errno != ENOENT) anotar(texto_error_sistema(errno));
      continue;
    }
    std::vector<QByteArray> archivos;
    errno = 0;
    while (const dirent* e = ::readdir(d))
      if (e->d_name[0] != '.' && QByteArray(e->d_name).toLower().contains("sqlite"))
        archivos.push_back(nombre + '/' + e->d_name);
    if (errno != 0) anotar(texto_error_sistema(errno));
    ::closedir(d);
    for (const QByteArray& archivo : archivos) {
      void* biblioteca = ::dlopen(archivo.constData(), RTLD_NOW | RTLD_LOCAL);
      if (!biblioteca) {
        anotar(motivo_de_carga(QString::fromLocal8Bit(::dlerror())));
        continue;
      }
      using Instancia = QObject* (*)();
      const auto instancia = reinterpret_cast<Instancia>(::dlsym(biblioteca, "qt_plugin_instance"));
      if (auto* p = instancia ? qobject_cast<QSqlDriverPlugin*>(instancia()) : nullptr)
        if (QSqlDriver* controlador = p->create(QStringLiteral("QSQLITE"))) {
          cargado = p;
          return controlador;
        }
      // Closed only when it gave no plugin: a plugin's instance stays in its
      // library, which Qt itself may hold too (the system counts the opens).
      if (!instancia) ::dlclose(biblioteca);
    }
  }
  return nullptr;
}

// A new connection named `conexion` through Qt's driver of the engine. Qt
// looks for the driver among its plugins once, and tells nothing of a call
// that failed on the way (a folder or a file that could not be read): the
// driver is then loaded by this process, and when it cannot be either, the
// failure raises a sentence that names `ruta` and says why.
QSqlDatabase base_nueva(const QString& conexion, const QString& ruta) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
    if (db.isValid()) return db;
  }
  QSqlDatabase::removeDatabase(conexion);
  QString motivo;
  if (QSqlDriver* controlador = controlador_propio(motivo)) return QSqlDatabase::addDatabase(controlador, conexion);
  throw ErrorDatos(con_motivo(
      QStringLiteral("No se pudo cargar el controlador de bases de datos de Qt para abrir la base %1.")
          .arg(QFileInfo(ruta).fileName()),
      motivo));
}

// A new connection to the file; a failure raises the base's sentence.
QString abrir_conexion(const QString& ruta, Acceso acceso = Acceso::Escritura) {
  // No journal of a sealed table is ever opened.
  if (acceso != Acceso::Inmutable) despejar_diarios(ruta);
  preparar_motor();
  const QString conexion = nueva_conexion();
  QSqlError e;
  ultima_fallida = {};
  ultimo_error = 0;
  {
    QSqlDatabase db = base_nueva(conexion, ruta);
    // Names are taken as addresses (a plain path stays a path): the
    // delivered copy is attached read-only by one while a file is looked at.
    QString opciones = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_URI");
    if (acceso != Acceso::Escritura) opciones += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setDatabaseName(acceso == Acceso::Inmutable ? QString::fromUtf8(direccion(ruta, "immutable=1")) : ruta);
    db.setConnectOptions(opciones);
    if (db.open()) {
      if (acceso == Acceso::Escritura) {
        // Open for reading only: why it could not be opened for writing.
        const int error = apertura_fallida(ruta);
        sqlite3* h = error ? manejador_de(conexion) : nullptr;
        if (h && sqlite3_db_readonly(h, "main") == 1)
          solo_para_leer()[ruta] = error;
        else if (!solo_para_leer().empty())
          solo_para_leer().erase(ruta);
      }
      return conexion;
    }
    e = db.lastError();
  }
  QSqlDatabase::removeDatabase(conexion);
  // A path too long for the engine leaves it no reason of the system's.
  if ((e.nativeErrorCode().toInt() & 0xff) == SQLITE_CANTOPEN) {
    const LargoCarpeta m = medir_carpeta(QFileInfo(ruta).absolutePath());
    if (!m.cabe(QFile::encodeName(QFileInfo(ruta).fileName()).size()))
      throw ErrorDatos(
          QStringLiteral("No se pudo abrir la base %1: %2.").arg(QFileInfo(ruta).fileName(), frase_carpeta_larga(m)));
  }
  fallo(ruta, e, nullptr);
}

// The failures that tell of the file's surroundings, not of its content: the
// file or its disk busy, read-only, full, unreadable, or no memory. Never
// taken for damage: the file is then left as it is.
bool es_del_entorno(int codigo) {
  switch (codigo & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_NOLFS:
      return true;
    default:
      return false;
  }
}

// The size of a database's header.
constexpr int kCabecera = 100;

// The first `largo` bytes of the file behind `h` (fewer when it is shorter),
// read through the engine's own handle of it: a second handle of this
// process, once closed, would let go of the engine's locks on the file.
// False on a failure to read.
bool leer_principio(sqlite3* h, qint64 largo, QByteArray& principio) {
  sqlite3_file* f = nullptr;
  if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
    return false;
  sqlite3_int64 tamanio = 0;
  if (f->pMethods->xFileSize(f, &tamanio) != SQLITE_OK) return false;
  principio = QByteArray(qsizetype(std::min<sqlite3_int64>(tamanio, largo)), '\0');
  return principio.isEmpty() || f->pMethods->xRead(f, principio.data(), int(principio.size()), 0) == SQLITE_OK;
}

// Whether the file's table of tables is byte for byte its delivered copy's:
// the first page after the header, where the few tables of these files are
// listed with the text that made each, and no write of rows changes it. Then
// every table and column of the copy is there, and the copy need not be
// attached. Only a file kept with its rollback journal: the log of a file
// written ahead may hold a newer first page. The copy, at `copia`, is read
// from one descriptor that holds the very file `m` looked at.
bool tablas_de_la_copia(sqlite3* h, const QString& copia, const Mirada& m) {
  if (m.clase != ClaseRuta::ArchivoComun) return false;
  const int fd = ::open(QFile::encodeName(copia).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const struct Cierre {
    int fd;
    ~Cierre() { ::close(fd); }
  } cierre{fd};
  if (!mismo_archivo(mirar_descriptor(fd), m)) return false;
  QByteArray pagina(kCabecera, '\0');
  if (::pread(fd, pagina.data(), kCabecera, 0) != kCabecera) return false;
  const int tam = (quint8(pagina[16]) << 8) | quint8(pagina[17]);
  const qint64 largo = tam == 1 ? 65536 : tam;
  if (largo < 512 || (largo & (largo - 1)) != 0) return false;
  pagina.resize(largo);
  if (::pread(fd, pagina.data() + kCabecera, size_t(largo - kCabecera), kCabecera) != largo - kCabecera)
    return false;
  QByteArray propia;
  return leer_principio(h, largo, propia) && propia.size() == largo && propia[16] == pagina[16] &&
         propia[17] == pagina[17] && propia[18] == 1 && propia[19] == 1 &&
         propia.mid(kCabecera) == pagina.mid(kCabecera);
}

// Attaches the delivered copy at `copia` to `h` as "entregada", read-only
// and as it stands; false when what `m` looked at (without following a
// link) is no regular file, or the file the engine opened by the name is not
// that one (another was put there meanwhile), or the engine cannot open it.
bool adjuntar_copia(sqlite3* h, const QString& copia, const Mirada& m) {
  if (m.clase != ClaseRuta::ArchivoComun) return false;
  const QByteArray nombre = direccion(copia, "mode=ro&immutable=1");
  vigilada = {'/' + QFile::encodeName(QFileInfo(copia).fileName()), {}};
  sqlite3_stmt* q = nullptr;
  bool hecho = sqlite3_prepare_v2(h, "ATTACH ? AS entregada", -1, &q, nullptr) == SQLITE_OK &&
               sqlite3_bind_text(q, 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
               sqlite3_step(q) == SQLITE_DONE;
  sqlite3_finalize(q);
  const bool la_mirada = mismo_archivo(vigilada.vista, m);
  vigilada = {};
  if (hecho && !la_mirada) {
    sqlite3_exec(h, "DETACH entregada", nullptr, nullptr, nullptr);
    hecho = false;
  }
  return hecho;
}

// The columns of the delivered copy's tables (attached as "entregada") that
// the file lacks, its missing tables' columns among them.
// A table whose text of creation is the copy's has its columns; only the
// others are looked at column by column.
constexpr const char* kFaltantes =
    "SELECT count(*) FROM entregada.sqlite_master AS t JOIN pragma_table_info(t.name, 'entregada') AS c "
    "WHERE t.type = 'table' AND t.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND NOT EXISTS "
    "(SELECT 1 FROM main.sqlite_master AS m WHERE m.type = 'table' AND m.name = t.name COLLATE NOCASE "
    "AND m.sql = t.sql) AND NOT EXISTS "
    "(SELECT 1 FROM pragma_table_info(t.name, 'main') AS d WHERE d.name = c.name COLLATE NOCASE)";

// True when the file behind `h` is damaged: the engine cannot read it or
// its quick check finds a fault, the file is empty, its header asks for a
// version of the engine this one is not, or, against its delivered copy
// (when it can be read), a table or column that the copy has is missing. A
// file with more in it than the copy is sound. The check reads every page
// of the tables and the list of free pages: few in a work file, emptied
// after each request. A journal left by a stopped program is played back
// first. All of it is read under one read lock: a write by another
// connection is never seen part-way. Any failure of the file's surroundings
// (busy, read-only, full, unreadable) raises the base's sentence and is
// never taken for damage; nor is a fault found after a call of the engine's
// failed on the way (the engine calls a page that a failing disk could not
// read "malformed", and its quick check lists such a page as a fault): only
// what the engine read whole is judged.
bool danada(sqlite3* h, const QString& ruta, const QString& copia) {
  ultimo_error = 0;
  const Mirada mirada = copia.isEmpty() ? Mirada{} : mirar_ruta(copia, Enlaces::NoSeguir);
  const bool con_copia = !tablas_de_la_copia(h, copia, mirada) && adjuntar_copia(h, copia, mirada);
  int r = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* q = nullptr;
  if (r == SQLITE_OK) r = sqlite3_prepare_v2(h, "PRAGMA main.quick_check(1)", -1, &q, nullptr);
  bool bien = false;
  if (r == SQLITE_OK) {
    r = sqlite3_step(q);
    if (r == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(q, 0);
      bien = t && qstrcmp(reinterpret_cast<const char*>(t), "ok") == 0;
      r = SQLITE_OK;
    }
  }
  QSqlError e = error_de(h);
  sqlite3_finalize(q);
  q = nullptr;
  if (r == SQLITE_OK && bien) {
    QByteArray principio;
    if (!leer_principio(h, kCabecera, principio)) {
      r = SQLITE_IOERR;
      e = error_de_archivo();
    } else if (principio.size() < kCabecera) {
      bien = false;
    } else {
      // The versions that write and read the file: 1 (rollback journal) or
      // 2 (written ahead). Any other keeps this engine from writing it, or
      // reading it.
      const auto version = [&](int i) { return principio[i] == 1 || principio[i] == 2; };
      bien = version(18) && version(19);
    }
  }
  if (r == SQLITE_OK && bien && con_copia) {
    r = sqlite3_prepare_v2(h, kFaltantes, -1, &q, nullptr);
    if (r == SQLITE_OK) {
      r = sqlite3_step(q);
      if (r == SQLITE_ROW) {
        bien = sqlite3_column_int64(q, 0) == 0;
        r = SQLITE_OK;
      }
    }
    if (r != SQLITE_OK) e = error_de(h);
    sqlite3_finalize(q);
  }
  if (!sqlite3_get_autocommit(h)) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
  if (con_copia) sqlite3_exec(h, "DETACH entregada", nullptr, nullptr, nullptr);
  if (r == SQLITE_OK && bien) return false;
  if (ultimo_error != 0) fallo(ruta, error_de_archivo(), h);
  if (r == SQLITE_OK || !es_del_entorno(r)) return true;
  fallo(ruta, e, h);
}

// How the notices and refusals of a put-back name the copy: "su copia
// vacía" for a work file, "su copia entregada" for a data file.
QString copia_de(const ArchivoSistema& a) {
  return a.papel == Papel::TrabajoConCopiaVacia ? QStringLiteral("su copia vacía") : QStringLiteral("su copia entregada");
}

// Puts the delivered copy of a damaged file (its empty copy, or the data as
// delivered) in its place, whole: the copy, checked against its seal, is
// written to a new file beside it, made afresh (whatever stood at its name
// goes, never followed), synced through its own handle, and renamed over the
// damaged file; the folder is then synced. A journal left beside the file
// belongs to the damaged content and goes first, never to be played into the
// new one. Stopped part-way (killed, a full disk), the damaged file stays as
// it was, and is put back when next opened; a new file left by a killed
// process goes with the start-up sweep of new files.
void reponer(const QString& ruta, const ArchivoSistema& a) {
  const QString nombre = QFileInfo(ruta).fileName();
  const QString copia = archivo_sistema(a.copia);
  if (clase_de_ruta(copia, Enlaces::NoSeguir) == ClaseRuta::Ninguna)
    throw ErrorDatos(QStringLiteral("La base %1 está dañada y no se encuentra %2 %3 en la carpeta del sistema.")
                         .arg(nombre, copia_de(a), a.copia));
  // The very bytes checked against the copy's seal.
  const QByteArray entregada = leer_sellada(copia, kMayorBase);
  // A file this process may not write is left as it is: put back with its
  // permissions, it could not be written either.
  if (::faccessat(AT_FDCWD, QFile::encodeName(ruta).constData(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM))
    throw ErrorDatos(con_motivo(
        QStringLiteral("La base %1 está dañada y no se pudo poner en su lugar %2 %3.").arg(nombre, copia_de(a), a.copia),
        QStringLiteral("el archivo es de solo lectura")));
  for (const char* sufijo : {"-journal", "-wal", "-shm"}) QFile::remove(ruta + QLatin1String(sufijo));
  ArchivoNuevo nuevo(ruta, kSufijoNuevo);
  int error = nuevo.error();
  if (nuevo.abierto()) {
    // The damaged file's permissions kept.
    struct stat antes {};
    if (::stat(QFile::encodeName(ruta).constData(), &antes) == 0) ::fchmod(nuevo.descriptor(), antes.st_mode & 07777);
    error = nuevo.escribir(entregada.constData(), entregada.size());
    if (!error) error = nuevo.sincronizar();
    if (!error) error = nuevo.poner(ruta);
  }
  // Until the folder is on the disk, the rename is not: no notice says that
  // the copy was put in place.
  if (!error) error = sincronizar_carpeta(QFileInfo(ruta).absolutePath());
  if (error)
    throw ErrorDatos(con_motivo(
        QStringLiteral("La base %1 está dañada y no se pudo poner en su lugar %2 %3.").arg(nombre, copia_de(a), a.copia),
        texto_error_nuevo(error)));
}

// A file of the list that has a delivered copy is looked at once in the
// process, on its first connection: found damaged, or with sealed fields
// that are not the delivered ones, it is put back from that copy and opened
// again. `conexion` is the connection in use afterwards; on a failure it is
// closed.
void revisar(const QString& ruta, QString& conexion, const ArchivoSistema& a) {
  if (revisadas().count(ruta)) return;
  sqlite3* h = manejador_de(conexion);
  if (!h) return;
  try {
    const QString copia = archivo_sistema(a.copia);
    const QString nombre = QFileInfo(ruta).fileName();
    QString aviso;
    if (danada(h, ruta, copia))
      aviso = a.papel == Papel::TrabajoConCopiaVacia
                  ? QStringLiteral("La base %1 estaba dañada: se puso en su lugar la base vacía que se entrega con "
                                   "el sistema.")
                        .arg(nombre)
                  : QStringLiteral("La base %1 estaba dañada: se puso en su lugar la base que se entrega con el "
                                   "sistema.")
                        .arg(nombre);
    else if (!campos_entregados(h, ruta, a))
      aviso = QStringLiteral("La tabla %1 de la base %2 no era la entregada con el sistema: se puso en su lugar la "
                             "base que se entrega con el sistema.")
                  .arg(a.tabla_sellada, nombre);
    if (!aviso.isEmpty()) {
      cerrar_conexion(conexion);
      conexion.clear();
      reponer(ruta, a);
      conexion = abrir_conexion(ruta);
      if (danada(manejador_de(conexion), ruta, copia))
        throw ErrorDatos(QStringLiteral("La base %1 está dañada, y también %2 %3.").arg(nombre, copia_de(a), a.copia));
      if (!campos_entregados(manejador_de(conexion), ruta, a))
        throw ErrorDatos(QStringLiteral("La tabla %1 no es la entregada con el sistema.").arg(nombre));
      mensaje(Icono::Exclamacion, QStringLiteral("Base de datos repuesta"), aviso);
    }
  } catch (...) {
    if (!conexion.isEmpty()) cerrar_conexion(conexion);
    throw;
  }
  revisadas().insert(ruta);
}

}  // namespace

QString motivo_carpeta_larga(const QString& carpeta) {
  const LargoCarpeta m = medir_carpeta(carpeta);
  // Unmeasured, the folder may be of any length: no database is opened in it.
  if (!m.medida)
    return con_error_sistema(
        QStringLiteral("No se pudo medir la ruta de la carpeta del sistema para el motor de las bases de datos."),
        m.error);
  if (m.largo <= m.admite) return {};
  QString frase = frase_carpeta_larga(m);
  frase[0] = frase[0].toUpper();
  return frase + QLatin1Char('.');
}

int error_sistema_del_motor(sqlite3* h) {
  if (ultimo_error != 0) return ultimo_error;
  return h ? sqlite3_system_errno(h) : 0;
}

BaseDatos::BaseDatos(const QString& nombre_archivo, Uso uso) : ruta_(archivo_sistema(nombre_archivo)) {
  // The name is looked at, not followed, before the engine opens it by name:
  // a link there would take its reads and writes outside the folder.
  const Mirada mirada = mirar_ruta(ruta_, Enlaces::NoSeguir);
  switch (mirada.clase) {
    case ClaseRuta::Ninguna:
      if (const QString motivo = motivo_de_nada(mirada); !motivo.isEmpty())
        throw ErrorDatos(con_motivo(QStringLiteral("No se pudo abrir la base %1.").arg(nombre_archivo), motivo));
      throw ErrorDatos(QStringLiteral("No se encuentra la base de datos %1 en la carpeta del sistema.")
                           .arg(nombre_archivo));
    case ClaseRuta::ArchivoComun:
      if (mirada.tamanio > kMayorBase) muy_grande(ruta_, kMayorBase);
      verificar_sello(ruta_);
      break;
    default:
      no_comun(ruta_);
  }
  const QStringView nombre = QStringView(ruta_).mid(ruta_.lastIndexOf(QLatin1Char('/')) + 1);
  Sesiones& s = sesiones();
  Compartida* compartida = nullptr;
  if (s.profundidad > 0) {
    const auto it = s.abiertas.find(ruta_);
    if (it != s.abiertas.end()) compartida = &it->second;
  }
  if (compartida) {
    conexion_ = compartida->conexion;
    propia_ = false;
  } else {
    conexion_ = abrir_conexion(ruta_, es_tabla_sellada(nombre) ? Acceso::Inmutable
                                      : uso == Uso::Consulta   ? Acceso::Lectura
                                                               : Acceso::Escritura);
    // The list says which files are looked at, and from which copy they are
    // put back: a data file at any opening but a tool's, a work file when
    // opened for its work (read for another end, as by a tool, it is left as
    // it is).
    const ArchivoSistema* a = archivo_del_sistema(nombre);
    if (a && !a->copia.isEmpty() && !SinReponer::activo() && uso != Uso::Consulta &&
        (a->papel == Papel::DatosConCopiaEntregada || uso == Uso::Trabajo))
      revisar(ruta_, conexion_, *a);
    if (s.profundidad > 0) {
      compartida = &s.abiertas.emplace(ruta_, Compartida{conexion_, Uso::Datos}).first->second;
      propia_ = false;
    }
  }
  // Rows of a work file need no wait for the disk: a power cut that damages
  // it has it put back. The rollback journal stays the engine's own, a file
  // beside the database removed at each commit: a stop part-way through a
  // write leaves it, and the next connection plays it back. The setting lasts
  // as long as the connection.
  const Uso vigente = compartida ? compartida->uso : Uso::Datos;
  if (uso == Uso::Trabajo && vigente != Uso::Trabajo) {
    if (sqlite3* h = manejador()) {
      if (sqlite3_exec(h, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QSqlError e = error_de(h);
        if (propia_) cerrar_conexion(conexion_);
        propia_ = false;
        fallo(ruta_, e, nullptr);
      }
    }
    if (compartida) compartida->uso = uso;
  }
}

BaseDatos::~BaseDatos() {
  if (propia_) cerrar_conexion(conexion_);
}

sqlite3* BaseDatos::manejador() const { return manejador_de(conexion_); }

void BaseDatos::fallo_motor() const { fallo(ruta_, error_de(manejador()), manejador()); }

Lectura::Lectura(BaseDatos& db) : db_(db) {
  sqlite3* h = db.manejador();
  if (!h) return;
  // The file's pages read where the system keeps them, through a map of the
  // file, instead of each copied into the engine's own page memory. Only a
  // quicker way to the same bytes: when the map cannot be had, reads go on as
  // before.
  sqlite3_exec(h, "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
  if (!sqlite3_get_autocommit(h)) return;
  antes_de_sentencia();
  if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) db.fallo_motor();
  abierta_ = true;
}

Lectura::~Lectura() {
  if (!abierta_) return;
  // Nothing was written: ending the transaction only lets go of the lock.
  sqlite3* h = db_.manejador();
  if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
}

SesionBases::SesionBases() { ++sesiones().profundidad; }

SesionBases::~SesionBases() {
  Sesiones& s = sesiones();
  if (--s.profundidad > 0) return;
  for (const auto& [ruta, c] : s.abiertas) cerrar_conexion(c.conexion);
  s.abiertas.clear();
}

Sentencia::Sentencia(BaseDatos& db, const QString& sql) : db_(db) {
  sqlite3* h = db.manejador();
  if (!h) throw ErrorDatos(QStringLiteral("La base %1 no es una base SQLite.").arg(QFileInfo(db.ruta()).fileName()));
  const QByteArray texto = sql.toUtf8();
  antes_de_sentencia();
  if (sqlite3_prepare_v2(h, texto.constData(), int(texto.size()), &q_, nullptr) != SQLITE_OK) db_.fallo_motor();
  textos_.resize(size_t(std::max(sqlite3_bind_parameter_count(q_), 0)));
}

Sentencia::~Sentencia() { sqlite3_finalize(q_); }

Sentencia& Sentencia::texto(int i, const QString& valor) {
  // The file's texts are UTF-8: bound as such, the engine has nothing to convert.
  int r = SQLITE_OK;
  if (valor.isNull()) {
    r = sqlite3_bind_null(q_, i + 1);
  } else if (i >= 0 && size_t(i) < textos_.size()) {
    // The text written into this parameter's spare buffer, which the engine
    // then reads in place: the buffer bound before stays untouched until the
    // parameter is bound again, and neither is written while bound.
    Texto& t = textos_[size_t(i)];
    t.vigente ^= 1;
    std::string& b = t.buffer[t.vigente];
    const qsizetype n = valor.size();
    const char16_t* u = reinterpret_cast<const char16_t*>(valor.utf16());
    b.resize(size_t(n));
    qsizetype k = 0;
    while (k < n && u[k] < 0x80) {
      b[size_t(k)] = char(u[k]);
      ++k;
    }
    if (k < n) {
      const QByteArray resto = valor.toUtf8();
      b.assign(resto.constData(), size_t(resto.size()));
    }
    r = sqlite3_bind_text(q_, i + 1, b.data(), int(b.size()), SQLITE_STATIC);
  } else {
    const QByteArray u = valor.toUtf8();
    r = sqlite3_bind_text(q_, i + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
  }
  if (r != SQLITE_OK) db_.fallo_motor();
  return *this;
}

Sentencia& Sentencia::entero(int i, long long valor) {
  if (sqlite3_bind_int64(q_, i + 1, valor) != SQLITE_OK) db_.fallo_motor();
  return *this;
}

Sentencia& Sentencia::real(int i, double valor) {
  if (sqlite3_bind_double(q_, i + 1, valor) != SQLITE_OK) db_.fallo_motor();
  return *this;
}

Sentencia& Sentencia::variante(int i, const QVariant& valor) {
  // As the Qt driver binds a value: a null value or a null text as NULL.
  if (valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isNull())) {
    if (sqlite3_bind_null(q_, i + 1) != SQLITE_OK) db_.fallo_motor();
    return *this;
  }
  switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return real(i, valor.toDouble());
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
      return entero(i, valor.toLongLong());
    case QMetaType::QByteArray: {
      const QByteArray b = valor.toByteArray();
      if (sqlite3_bind_blob(q_, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        db_.fallo_motor();
      return *this;
    }
    default:
      return texto(i, valor.toString());
  }
}

void Sentencia::ejecutar() {
  antes_de_sentencia();
  const int paso = sqlite3_step(q_);
  sqlite3_reset(q_);
  if (paso != SQLITE_DONE && paso != SQLITE_ROW) db_.fallo_motor();
}

bool Sentencia::siguiente() {
  if (terminada_) return false;
  antes_de_sentencia();
  const int paso = sqlite3_step(q_);
  if (paso == SQLITE_ROW) return true;
  terminada_ = true;
  if (paso != SQLITE_DONE) db_.fallo_motor();
  return false;
}

void Sentencia::reiniciar() {
  sqlite3_reset(q_);
  terminada_ = false;
}

QString Sentencia::texto(int columna) const {
  const unsigned char* t = sqlite3_column_text(q_, columna);
  if (!t) return QString();
  const int bytes = sqlite3_column_bytes(q_, columna);
  if (bytes == 0) return QStringLiteral("");
  return QString::fromUtf8(reinterpret_cast<const char*>(t), bytes);
}

long long Sentencia::entero(int columna) const { return sqlite3_column_int64(q_, columna); }
double Sentencia::real(int columna) const { return sqlite3_column_double(q_, columna); }
int Sentencia::columnas() const { return sqlite3_column_count(q_); }
bool Sentencia::nulo(int columna) const { return sqlite3_column_type(q_, columna) == SQLITE_NULL; }

int BaseDatos::ejecutar(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = preparar(conexion_, ruta_, sql);
  atar(q, valores);
  if (!q.exec()) fallo(ruta_, q.lastError(), manejador());
  return q.numRowsAffected();
}

std::vector<QSqlRecord> BaseDatos::filas(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = preparar(conexion_, ruta_, sql);
  atar(q, valores);
  if (!q.exec()) fallo(ruta_, q.lastError(), manejador());
  std::vector<QSqlRecord> r;
  while (q.next()) r.push_back(q.record());
  // A step that fails part-way is an error, not the end of the rows.
  if (q.lastError().isValid()) fallo(ruta_, q.lastError(), manejador());
  return r;
}

QVariant BaseDatos::valor(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = preparar(conexion_, ruta_, sql);
  atar(q, valores);
  if (!q.exec()) fallo(ruta_, q.lastError(), manejador());
  if (q.next()) return q.value(0);
  if (q.lastError().isValid()) fallo(ruta_, q.lastError(), manejador());
  return QVariant();
}

std::vector<double> BaseDatos::numeros(const QString& sql, const std::vector<double>& valores) {
  std::vector<double> r;
  if (!manejador()) {
    QVariantList v;
    for (double x : valores) v << x;
    for (const QSqlRecord& fila : filas(sql, v))
      for (int i = 0; i < fila.count(); ++i) r.push_back(fila.value(i).toDouble());
    return r;
  }
  // A failure, even part-way through the rows, is the base's Spanish sentence.
  Sentencia q(*this, sql);
  for (size_t i = 0; i < valores.size(); ++i) q.real(int(i), valores[i]);
  int columnas = -1;
  while (q.siguiente()) {
    if (columnas < 0) columnas = q.columnas();
    for (int i = 0; i < columnas; ++i) r.push_back(q.real(i));
  }
  return r;
}

void BaseDatos::transaccion(const std::function<void()>& trabajo) {
  sqlite3* h = manejador();
  if (!h) {
    QSqlDatabase db = QSqlDatabase::database(conexion_, false);
    if (!db.transaction()) fallo(ruta_, db.lastError(), manejador());
    try {
      trabajo();
    } catch (...) {
      db.rollback();
      throw;
    }
    if (!db.commit()) {
      const QSqlError e = db.lastError();
      db.rollback();
      fallo(ruta_, e, h);
    }
    return;
  }
  // Within a transaction already open on this connection (a request's
  // writes to one file gathered in one commit): a savepoint, so that a
  // failure undoes this work only, and the open transaction's commit writes
  // it.
  antes_de_sentencia();
  if (!sqlite3_get_autocommit(h)) {
    if (sqlite3_exec(h, "SAVEPOINT veldrana_dentro", nullptr, nullptr, nullptr) != SQLITE_OK) fallo_motor();
    try {
      trabajo();
    } catch (...) {
      sqlite3_exec(h, "ROLLBACK TO veldrana_dentro", nullptr, nullptr, nullptr);
      sqlite3_exec(h, "RELEASE veldrana_dentro", nullptr, nullptr, nullptr);
      throw;
    }
    antes_de_sentencia();
    if (sqlite3_exec(h, "RELEASE veldrana_dentro", nullptr, nullptr, nullptr) != SQLITE_OK) fallo_motor();
    return;
  }
  // Straight through the engine: a failed commit (a full disk) keeps its
  // result code, and so its sentence.
  if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) fallo_motor();
  try {
    trabajo();
  } catch (...) {
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  antes_de_sentencia();
  if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const QSqlError e = error_de(h);
    if (!sqlite3_get_autocommit(h)) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    fallo(ruta_, e, h);
  }
}

void BaseDatos::ejecutar_lote(const QString& sql, const std::vector<QVariantList>& filas) {
  transaccion([&] {
    if (!manejador()) {
      QSqlQuery q = preparar(conexion_, ruta_, sql);
      for (const QVariantList& valores : filas) {
        atar(q, valores);
        if (!q.exec()) fallo(ruta_, q.lastError(), manejador());
      }
      return;
    }
    // Prepared once, its values bound straight into the engine.
    Sentencia q(*this, sql);
    for (const QVariantList& valores : filas) {
      for (int i = 0; i < valores.size(); ++i) q.variante(i, valores[i]);
      q.ejecutar();
    }
  });
}

bool BaseDatos::tiene_tabla(const QString& tabla) {
  return valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
               {tabla})
             .toInt() > 0;
}

}  // namespace platform
