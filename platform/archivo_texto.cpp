#include "platform/archivo_texto.h"

#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QByteArray a_cp1252(const QString& texto) {
  QByteArray r(texto.size(), Qt::Uninitialized);
  char* d = r.data();
  for (QChar c : texto) *d++ = c.unicode() < 256 ? char(c.unicode()) : '?';
  return r;
}

QString de_cp1252(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

namespace {
QString nombre(const QString& ruta) { return QFileInfo(ruta).fileName(); }

[[noreturn]] void no_se_escribio(const QString& ruta, int error) {
  throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo escribir el archivo %1.").arg(nombre(ruta)),
                                error ? texto_error_nuevo(error) : QString()));
}

// Bytes kept before they are handed to the system.
constexpr qsizetype kBloque = 64 * 1024;

// Largest journal read: far more than the few lines of the report files
// that CambioArchivos writes.
constexpr qint64 kMayorDiario = 4096;

// The name a journal that cannot be followed is set aside under.
QString ruta_apartada(const QString& diario) { return diario + QStringLiteral(".apartado"); }

// Whether `nombre_archivo` is the new file's name of `destino` written by
// some process, the name `destino` matched without regard to letter case,
// as the folder's names are.
bool es_nuevo_de(const QString& nombre_archivo, const QString& destino) {
  return proceso_de_nuevo(nombre_archivo, destino, kSufijoNuevo, Qt::CaseInsensitive) >= 0;
}

// What a change that stopped halfway says after its reason: it is finished
// by the next recuperar_cambio(), which every taker of the folder runs.
const QString& a_medias() {
  static const QString t =
      QStringLiteral(" El cambio quedó a medias: se intentará completar la próxima vez que se use la carpeta.");
  return t;
}

[[noreturn]] void no_se_puso(const QString& ruta, int error) {
  throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo poner en su lugar el archivo %1.").arg(nombre(ruta)),
                                texto_error_nuevo(error)) +
                     a_medias());
}
}  // namespace

ArchivoTexto::ArchivoTexto(const QString& ruta) : ruta_(ruta), nuevo_(ruta, kSufijoNuevo) {
  if (!nuevo_.abierto())
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo crear el archivo %1.").arg(nombre(ruta)),
                                  texto_error_sistema(nuevo_.error())));
}

ArchivoTexto::~ArchivoTexto() = default;

void ArchivoTexto::vaciar() {
  if (pendiente_.isEmpty()) return;
  const int error = nuevo_.escribir(pendiente_.constData(), pendiente_.size());
  pendiente_.clear();
  // The system's own error of the write that failed (a full disk cutting
  // it halfway too), in the almanac's words.
  if (error) no_se_escribio(ruta_, error);
}

void ArchivoTexto::linea(const QString& texto) {
  if (completo_ || !nuevo_.abierto()) no_se_escribio(ruta_, EBADF);
  pendiente_ += a_cp1252(texto);
  pendiente_.append("\r\n", 2);
  if (pendiente_.size() >= kBloque) vaciar();
}

void ArchivoTexto::bytes(const QByteArray& contenido) {
  if (completo_ || !nuevo_.abierto()) no_se_escribio(ruta_, EBADF);
  pendiente_ += contenido;
  if (pendiente_.size() >= kBloque) vaciar();
}

void ArchivoTexto::completar() {
  if (completo_) return;
  if (!nuevo_.abierto()) no_se_escribio(ruta_, EBADF);
  vaciar();
  completo_ = true;
}

void ArchivoTexto::cerrar() {
  completar();
  // Its data on the disk before it takes the place of the old file: a power
  // cut after the rename leaves the new file whole, never an empty one.
  if (const int error = nuevo_.sincronizar()) no_se_escribio(ruta_, error);
  if (const int error = nuevo_.poner(ruta_)) no_se_escribio(ruta_, error);
}

ArchivoNuevo ArchivoTexto::entregar() {
  completar();
  return std::move(nuevo_);
}

CambioArchivos::CambioArchivos(const QString& diario) : diario_(diario) {}

CambioArchivos::~CambioArchivos() {
  // A change readied and not confirmed: the journal goes before the new
  // files it names (which go with reemplazos_), so it never names a change
  // that did not happen.
  if (en_diario_) ::unlink(QFile::encodeName(diario_).constData());
}

void CambioArchivos::agregar(ArchivoTexto& archivo) {
  ArchivoNuevo nuevo = archivo.entregar();
  for (Reemplazo& r : reemplazos_)
    if (r.destino == archivo.ruta()) {
      // A later new file of this process for the same file took the earlier
      // one's name: the earlier one is already gone from the folder.
      if (r.nuevo.ruta() == nuevo.ruta()) r.nuevo.soltar();
      r.nuevo = std::move(nuevo);
      return;
    }
  reemplazos_.push_back({std::move(nuevo), archivo.ruta()});
}

bool CambioArchivos::leer_nuevo(const QString& ruta, QByteArray& bytes) const {
  for (const Reemplazo& r : reemplazos_)
    if (r.destino == ruta) {
      if (const int error = r.nuevo.leer(bytes))
        throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo leer el archivo %1.").arg(nombre(ruta)),
                                      texto_error_sistema(error)));
      return true;
    }
  return false;
}

void CambioArchivos::comprobar() const {
  // A folder in the way would stop the change halfway.
  for (const Reemplazo& r : reemplazos_)
    if (clase_de_ruta(r.destino, Enlaces::NoSeguir) == ClaseRuta::Carpeta) no_se_escribio(r.destino, EISDIR);
}

void CambioArchivos::preparar(bool con_diario) {
  if (preparado_) return;
  comprobar();
  for (Reemplazo& r : reemplazos_)
    if (const int error = r.nuevo.sincronizar()) no_se_escribio(r.destino, error);
  if (reemplazos_.size() > 1 || (con_diario && !reemplazos_.empty())) {
    // Every new file and the journal are on the disk before the journal
    // takes its place: a power cut never leaves a journal that names less
    // than the renames done.
    ArchivoTexto diario(diario_);
    for (const Reemplazo& r : reemplazos_) diario.linea(nombre(r.nuevo.ruta()) + QLatin1Char('\t') + nombre(r.destino));
    diario.cerrar();
    en_diario_ = true;
    // The journal's name on the disk before the first file takes its place.
    if (const int error = sincronizar_carpeta(QFileInfo(diario_).absolutePath()))
      no_se_escribio(reemplazos_.front().destino, error);
  }
  preparado_ = true;
}

void CambioArchivos::confirmar(const std::function<bool()>& antes) {
  preparar();
  // A new file whose name holds something else by now stops the change
  // before anything moved: the old files stay, and what stands at that
  // name is left as it is.
  for (const Reemplazo& r : reemplazos_)
    if (!r.nuevo.en_su_nombre()) no_se_escribio(r.destino, kOtroEnSuNombre);
  if (antes && !antes()) return;
  const bool con_diario = en_diario_;
  // From here on a journal in place stays on a failure: it tells the next
  // recovery what is left to do.
  en_diario_ = false;
  preparado_ = false;
  int error = 0;
  QString fallido;
  for (Reemplazo& r : reemplazos_) {
    // With a journal, a new file that cannot take its place stays for the
    // recovery, and the others still take theirs.
    const int e = r.nuevo.poner(r.destino, con_diario);
    if (e && !error) {
      error = e;
      fallido = r.destino;
    }
  }
  reemplazos_.clear();
  if (!con_diario) {
    if (error) no_se_escribio(fallido, error);
    return;
  }
  if (error) no_se_puso(fallido, error);
  // The renames on the disk before the journal goes.
  if (const int e = sincronizar_carpeta(QFileInfo(diario_).absolutePath()))
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo terminar de escribir la carpeta %1.")
                                      .arg(nombre_visible(QDir::toNativeSeparators(QFileInfo(diario_).absolutePath()))),
                                  texto_error_sistema(e)) +
                       a_medias());
  ::unlink(QFile::encodeName(diario_).constData());
}

int quitar_nuevos(const QString& carpeta, const QStringList& nombres) {
  // New files of a process that ended before its change was told: hidden,
  // named after one of the files (in any case, as the folder's names are
  // found) and a process, ended by kSufijoNuevo. The holder of the folder
  // is the only process writing its files.
  return quitar_nuevos(carpeta, nombres, kSufijoNuevo, Qt::CaseInsensitive, [](qint64, unsigned) { return true; });
}

namespace {

// The lines of a report file's bytes, without their ends (CR LF).
QStringList lineas_de(const QByteArray& bytes) {
  QString t = de_cp1252(bytes);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (t.isEmpty()) return {};  // an empty file has no lines; "\r\n" alone is one empty line
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  return t.split(QLatin1Char('\n'));
}

// What stands at the journal's path, read without following a link and
// without waiting on a pipe: nothing, a regular file (its bytes, when it is
// small enough to be a journal and readable), or something else.
struct Diario {
  ClaseRuta clase = ClaseRuta::Ninguna;
  qint64 tamanio = 0;
  bool leido = false;
  QByteArray bytes;
  // Which file was read: its name is acted on only while it holds it.
  dev_t dispositivo = 0;
  ino_t inodo = 0;
};

// Whether the name `ruta` still holds the journal that was read.
bool sigue_en_su_nombre(const QString& ruta, const Diario& d) {
  struct stat s {};
  return ::lstat(QFile::encodeName(ruta).constData(), &s) == 0 && S_ISREG(s.st_mode) && s.st_dev == d.dispositivo &&
         s.st_ino == d.inodo;
}
Diario abrir_diario(const QString& diario) {
  Diario d;
  const QByteArray ruta = QFile::encodeName(diario);
  const int fd = ::open(ruta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Not opened: nothing there, or what a look without following sees (a
    // link, or a journal this user cannot read).
    d.clase = errno == ENOENT ? ClaseRuta::Ninguna : clase_de_ruta(diario, Enlaces::NoSeguir, &d.tamanio);
    return d;
  }
  struct stat s {};
  if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
    d.clase = S_ISDIR(s.st_mode) ? ClaseRuta::Carpeta : ClaseRuta::Otra;
    ::close(fd);
    return d;
  }
  d.clase = ClaseRuta::ArchivoComun;
  d.tamanio = s.st_size;
  d.dispositivo = s.st_dev;
  d.inodo = s.st_ino;
  if (d.tamanio <= kMayorDiario) {
    d.bytes.resize(kMayorDiario + 1);
    qint64 leidos = 0;
    for (;;) {
      const ssize_t n = ::read(fd, d.bytes.data() + leidos, std::size_t(d.bytes.size() - leidos));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || (leidos += n) == d.bytes.size()) {
        d.leido = n == 0;
        break;
      }
    }
    d.bytes.truncate(leidos);
  }
  ::close(fd);
  return d;
}

// The renames a journal tells, when it can be followed: every line a file
// of `nombres` and, beside it, that file's own new file, a regular file when
// it is still there; no file twice. Anything else, an empty journal too, is
// no journal this system wrote whole.
bool leer_diario(const QString& diario, const Diario& leido, const QStringList& nombres,
                 std::vector<std::pair<QString, QString>>& renombres) {
  if (!leido.leido) return false;
  const QDir carpeta = QFileInfo(diario).dir();
  const QStringList lineas = lineas_de(leido.bytes);
  if (lineas.isEmpty()) return false;
  for (const QString& l : lineas) {
    const QStringList partes = l.split(QLatin1Char('\t'));
    if (partes.size() != 2) return false;
    const QString& nuevo = partes[0];
    const QString& destino = partes[1];
    bool propio = false;
    for (const QString& n : nombres) propio = propio || destino.compare(n, Qt::CaseInsensitive) == 0;
    if (!propio || !es_nuevo_de(nuevo, destino)) return false;
    for (const auto& r : renombres)
      if (r.second.compare(carpeta.filePath(destino), Qt::CaseInsensitive) == 0) return false;
    const QString ruta_nuevo = carpeta.filePath(nuevo);
    const ClaseRuta clase = clase_de_ruta(ruta_nuevo, Enlaces::NoSeguir);
    if (clase != ClaseRuta::Ninguna && clase != ClaseRuta::ArchivoComun) return false;
    renombres.emplace_back(ruta_nuevo, carpeta.filePath(destino));
  }
  return true;
}

}  // namespace

void recuperar_cambio(const QString& diario, const QStringList& nombres) {
  const QString carpeta = QFileInfo(diario).absolutePath();
  QStringList propios = nombres;
  propios << nombre(diario);
  const Diario leido = abrir_diario(diario);
  const qint64 tamanio = leido.tamanio;
  if (leido.clase != ClaseRuta::Ninguna && leido.clase != ClaseRuta::ArchivoComun)
    throw ErrorArchivo(QStringLiteral("%1, en la carpeta del sistema, no es un archivo común (es una carpeta, un "
                                      "enlace o un archivo especial): quítelo para calcular.")
                           .arg(nombre_visible(nombre(diario))));
  if (leido.clase == ClaseRuta::Ninguna) {
    quitar_nuevos(carpeta, propios);
    return;
  }
  std::vector<std::pair<QString, QString>> renombres;
  if (tamanio <= kMayorDiario && leer_diario(diario, leido, nombres, renombres)) {
    // The change told: each new file still there takes its place, only the
    // regular file found under its name (never a link or a file put there
    // since it was looked at).
    for (const auto& [nuevo, destino] : renombres) {
      if (clase_de_ruta(nuevo, Enlaces::NoSeguir) == ClaseRuta::Ninguna) continue;  // already in place
      ArchivoNuevo n = ArchivoNuevo::tomar(nuevo);
      const int error = n.abierto() ? n.poner(destino, true) : n.error();
      // One that cannot keeps the journal and the new files for the next
      // recovery: nothing is said to be in place that is not.
      if (error)
        throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo poner en su lugar el archivo %1 del último informe.")
                                          .arg(nombre_visible(nombre(destino))),
                                      texto_error_nuevo(error)) +
                           a_medias());
    }
    // The renames on the disk before the journal goes.
    if (const int error = sincronizar_carpeta(carpeta))
      throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo terminar de poner en su lugar el último informe."),
                                    texto_error_sistema(error)) +
                         a_medias());
    if (sigue_en_su_nombre(diario, leido)) ::unlink(QFile::encodeName(diario).constData());
    quitar_nuevos(carpeta, propios);
    return;
  }
  // A journal that cannot be followed is set aside and obeyed in nothing:
  // the report stays as it is and the new files it could name go. Only the
  // file that was read is set aside, or else removed.
  const QString apartado = ruta_apartada(diario);
  bool apartado_ok = false;
  int error = 0;
  if (sigue_en_su_nombre(diario, leido)) {
    QFile::remove(apartado);
    apartado_ok =
        std::rename(QFile::encodeName(diario).constData(), QFile::encodeName(apartado).constData()) == 0;
    if (!apartado_ok) error = errno;
  }
  if (!apartado_ok && !(sigue_en_su_nombre(diario, leido) && QFile::remove(diario)))
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo apartar el archivo %1 de la carpeta del sistema.")
                                      .arg(nombre_visible(nombre(diario))),
                                  error ? texto_error_sistema(error) : QString()));
  const int quitados = quitar_nuevos(carpeta, propios);
  if (quitados == 0 && tamanio <= kMayorDiario) return;  // nothing was halfway: the report is whole
  const QString cual = tamanio > kMayorDiario ? QStringLiteral("es demasiado grande para ser un diario de cambios")
                                              : QStringLiteral("no es un diario de cambios que se pueda seguir");
  // What the message says was done with it is what was done.
  const QString hecho = apartado_ok ? QStringLiteral("se apartó como %1").arg(nombre_visible(nombre(apartado)))
                                    : QStringLiteral("se quitó");
  QString texto = QStringLiteral("El archivo %1 de la carpeta del sistema %2: %3, sin cambiar ningún archivo del "
                                 "informe.")
                      .arg(nombre_visible(nombre(diario)), cual, hecho);
  if (quitados > 0)
    texto += QStringLiteral(" Esos archivos pueden haber quedado a medias entre dos informes: calcule de nuevo.");
  mensaje(Icono::Exclamacion, QStringLiteral("Error de archivo"), texto);
}

QString leer_texto(const QString& ruta) {
  if (!QFileInfo::exists(ruta) && !QFileInfo(ruta).isSymLink())
    throw ErrorArchivo(QStringLiteral("No se pudo leer el archivo %1.").arg(QFileInfo(ruta).fileName()));
  QString t = de_cp1252(leer_archivo_comun(ruta));
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t;
}

QStringList leer_lineas(const QString& ruta) {
  QString t = leer_texto(ruta);
  if (t.isEmpty()) return {};  // an empty file has no lines; "\r\n" alone is one empty line
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  return t.split(QLatin1Char('\n'));
}

}  // namespace platform
