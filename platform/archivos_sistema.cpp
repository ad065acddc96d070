/*
 * Keeps the fixed list of the system's files, built from an X-macro table, and checks whether the
 * sealed fields of a delivered database still hold what was delivered. huella_campos reads the
 * sealed columns row by row into one byte series and hashes it. sellos_de_campos produces these
 * hashes for a whole folder. campos_entregados compares a database's hash with the seal the
 * folder's list keeps under nombre_sello_campos, and remembers each path that matched. SinReponer
 * keeps a process-wide count of its live objects.
 */
#include "platform/archivos_sistema.h"

#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/sello.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <atomic>
#include <mutex>
#include <set>
#include <sqlite3.h>

namespace platform {

const std::vector<ArchivoSistema>& archivos_sistema() {
  // Built once, on the first call; each .def entry becomes one file with no sealed table, and
  // VELDRANA_LISTA_SELLOS entries expand to nothing here.
  static const std::vector<ArchivoSistema> archivos = [] {
    std::vector<ArchivoSistema> r = {
#define VELDRANA_ARCHIVO(nombre, papel, copia, hecho) \
  {QStringLiteral(nombre), Papel::papel, QStringLiteral(copia), {}, {}, Hecho::hecho},
#define VELDRANA_LISTA_SELLOS(nombre)
#include "platform/archivos_sistema.def"
#undef VELDRANA_LISTA_SELLOS
#undef VELDRANA_ARCHIVO
    };
    // The delivered phase fields of F_LUNA.mdb, sealed on their own.
    for (ArchivoSistema& a : r)
      if (a.nombre == QLatin1String("F_LUNA.mdb")) {
        a.tabla_sellada = QStringLiteral("F_LUNA");
        a.campos_sellados = {QStringLiteral("MES"), QStringLiteral("DIA"), QStringLiteral("HORA"),
                             QStringLiteral("LUNA"), QStringLiteral("F_JUL")};
      }
    return r;
  }();
  return archivos;
}

// First entry whose name matches regardless of case; nullptr for a name not in the list.
const ArchivoSistema* archivo_del_sistema(QStringView nombre) {
  for (const ArchivoSistema& a : archivos_sistema())
    if (nombre.compare(a.nombre, Qt::CaseInsensitive) == 0) return &a;
  return nullptr;
}

// The key a seal is listed under, e.g. "F_LUNA.mdb:F_LUNA".
QString nombre_sello_campos(const ArchivoSistema& a) { return a.nombre + QLatin1Char(':') + a.tabla_sellada; }

quint64 huella_campos(sqlite3* h, const ArchivoSistema& a) {
  // The names are the list's own, never a text from outside.
  const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                             .arg(a.campos_sellados.join(QStringLiteral(", ")), a.tabla_sellada)
                             .toUtf8();
  // Always throws; the code is masked to SQLite's primary result code, and a full disk with no
  // system error of its own is reported as ENOSPC.
  const auto no_se_leyo = [&] {
    // The system's reason behind the engine's failure, when it had one.
    const int codigo = h ? sqlite3_errcode(h) & 0xff : 0;
    int error = error_sistema_del_motor(h);
    if (error == 0 && codigo == SQLITE_FULL) error = ENOSPC;
    const QString frase = QStringLiteral("No se pudo leer la tabla %1 de la base %2.").arg(a.tabla_sellada, a.nombre);
    throw ErrorDatos(error != 0 ? con_motivo(frase, texto_error_sistema(error)) : frase);
  };
  sqlite3_stmt* q = nullptr;
  if (!h || sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &q, nullptr) != SQLITE_OK) {
    sqlite3_finalize(q);
    no_se_leyo();
  }
  // Each field as its type, then its value: a number as its 8 bytes, a
  // text or blob as its length and its bytes. Nothing else can be read
  // into the same bytes.
  QByteArray serie;
  // Little-endian, so the same values give the same bytes on any machine.
  const auto numero = [&](quint64 x) {
    char b[8];
    qToLittleEndian(x, b);
    serie.append(b, 8);
  };
  const int columnas = int(a.campos_sellados.size());
  int paso = SQLITE_ROW;
  // ORDER BY rowid fixes the row order, so equal rows always give equal bytes.
  while ((paso = sqlite3_step(q)) == SQLITE_ROW) {
    for (int c = 0; c < columnas; ++c) {
      const int tipo = sqlite3_column_type(q, c);
      // The type byte keeps apart values of equal bytes: integer 5 gives 1 then 05 00 00 00 00 00
      // 00 00 (9 bytes), text "ab" gives 3, 02 and seven zero bytes, then "ab" (11 bytes), and
      // NULL gives only its type byte.
      serie.append(char(tipo));
      if (tipo == SQLITE_INTEGER) {
        numero(quint64(sqlite3_column_int64(q, c)));
      } else if (tipo == SQLITE_FLOAT) {
        const double x = sqlite3_column_double(q, c);
        quint64 bits;
        static_assert(sizeof bits == sizeof x);
        std::memcpy(&bits, &x, sizeof bits);
        numero(bits);
      } else if (tipo != SQLITE_NULL) {
        const void* d = tipo == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(q, c))
                                            : sqlite3_column_blob(q, c);
        const int n = sqlite3_column_bytes(q, c);
        numero(quint64(n));
        if (n > 0) serie.append(static_cast<const char*>(d), n);
      }
    }
  }
  sqlite3_finalize(q);
  // Any end other than SQLITE_DONE (an error midway) throws, once the statement is finalized.
  if (paso != SQLITE_DONE) no_se_leyo();
  return huella(serie.constData(), std::size_t(serie.size()));
}

std::vector<std::pair<QString, quint64>> sellos_de_campos(const QString& carpeta) {
  std::vector<std::pair<QString, quint64>> r;
  for (const ArchivoSistema& a : archivos_sistema()) {
    if (a.tabla_sellada.isEmpty()) continue;
    const QByteArray ruta = QFile::encodeName(QDir(carpeta).filePath(a.nombre));
    // A folder without the file has no seal of it (the list of seals is then
    // short of its entry, and the file's first read refuses it).
    if (!QFileInfo::exists(QFile::decodeName(ruta))) continue;
    sqlite3* h = nullptr;
    // The handle is closed even when the open fails.
    if (sqlite3_open_v2(ruta.constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(h);
      throw ErrorArchivo(QStringLiteral("No se encuentra la tabla %1 en %2.").arg(a.nombre, carpeta));
    }
    // The handle is closed before the failure goes on to the caller.
    try {
      r.emplace_back(nombre_sello_campos(a), huella_campos(h, a));
    } catch (...) {
      sqlite3_close(h);
      throw;
    }
    sqlite3_close(h);
  }
  return r;
}

namespace {
// The paths whose sealed fields were found as delivered in this process.
std::mutex cerrojo_vistas;
std::set<QString>& vistas() {
  static std::set<QString> v;
  return v;
}
}  // namespace

// Only matches are remembered, so a mismatch is read again on every call. The lock is not held
// while the table is hashed; two threads may both hash one path, and inserting it twice into the
// set does no harm.
bool campos_entregados(sqlite3* h, const QString& ruta, const ArchivoSistema& a) {
  if (a.tabla_sellada.isEmpty()) return true;
  const QFileInfo info(ruta);
  const QString absoluta = info.absoluteFilePath();
  {
    const std::lock_guard<std::mutex> g(cerrojo_vistas);
    if (vistas().count(absoluta)) return true;
  }
  // The seal comes from the list of the folder that holds the file.
  const quint64 entregada = sello_de_lista(info.absolutePath(), nombre_sello_campos(a));
  if (huella_campos(h, a) != entregada) return false;
  const std::lock_guard<std::mutex> g(cerrojo_vistas);
  vistas().insert(absoluta);
  return true;
}

// A database not in the list, or whose entry has no sealed table, passes.
void verificar_campos_sellados(BaseDatos& db) {
  const QString nombre = QFileInfo(db.ruta()).fileName();
  const ArchivoSistema* a = archivo_del_sistema(nombre);
  if (a && !campos_entregados(db.manejador(), db.ruta(), *a))
    throw ErrorDatos(QStringLiteral("La tabla %1 no es la entregada con el sistema.").arg(nombre));
}

namespace {
// Nested SinReponer objects keep activo() true until the last one goes.
std::atomic<int> sin_reponer{0};
}  // namespace

SinReponer::SinReponer() { ++sin_reponer; }
SinReponer::~SinReponer() { --sin_reponer; }
bool SinReponer::activo() { return sin_reponer.load() > 0; }

}  // namespace platform
