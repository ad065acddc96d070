#include "platform/diario.h"

#include "platform/archivo_texto.h"
#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/mensajes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

const QString& texto_a_medias() {
  static const QString t =
      QStringLiteral(" El cambio quedó a medias: se intentará completar la próxima vez que se use la carpeta.");
  return t;
}

namespace {
QString nombre(const QString& ruta) { return QFileInfo(ruta).fileName(); }

// Largest journal read: far more than the few lines of the report files
// that CambioArchivos writes.
constexpr qint64 kMayorDiario = 4096;

// Room a journal keeps for the lines of the report files beside a
// companion's: three lines of at most 70 bytes.
constexpr qint64 kLugarInforme = 256;

// The name a journal that cannot be followed is set aside under.
QString ruta_apartada(const QString& diario) { return diario + QStringLiteral(".apartado"); }

// Whether `nombre_archivo` is the new file's name of `destino` written by
// some process, the name `destino` matched without regard to letter case,
// as the folder's names are.
bool nuevo_en_la_carpeta(const QString& nombre_archivo, const QString& destino) {
  return es_nuevo_de(nombre_archivo, destino, kSufijoNuevo, Qt::CaseInsensitive);
}

// The folder of a change whose names cannot be put on the disk; `a_medias`
// once a file of the change has moved.
ErrorArchivo carpeta_sin_escribir(const QString& carpeta, int error, bool a_medias) {
  return ErrorArchivo(con_motivo(QStringLiteral("No se pudo terminar de escribir la carpeta %1.")
                                     .arg(nombre_visible(QDir::toNativeSeparators(carpeta))),
                                 texto_error_sistema(error)) +
                      (a_medias ? texto_a_medias() : QString()));
}

[[noreturn]] void no_se_puso(const QString& ruta, int error) {
  throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo poner en su lugar el archivo %1.").arg(nombre(ruta)),
                                texto_error_nuevo(error)) +
                     texto_a_medias());
}

// A companion's line in a journal: "quitar" (its new file is to be removed)
// or "poner" (it takes its place with the change), its new file's name, its
// target's path, and the device and inode of the new file. Names and paths
// are written as their bytes, with "%", tab, CR and LF escaped as %XX, so
// that any path fits in one line.
const QString kQuitar = QStringLiteral("quitar");
const QString kPoner = QStringLiteral("poner");

QString escapar(const QString& texto) {
  const QByteArray b = QFile::encodeName(texto);
  QByteArray r;
  r.reserve(b.size());
  for (char c : b) {
    if (c == '%' || c == '\t' || c == '\r' || c == '\n')
      r += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
    else
      r += c;
  }
  return QString::fromLatin1(r);
}

// A field of a journal's line as the name or path it tells, its escapes
// undone: false when its bytes hold a NUL (a system call would take it for
// their end, and so the path before it for the file) or do not come back
// the same from the text they make (another file's name).
bool desescapar(const QString& campo, QString& texto) {
  const QByteArray b = QByteArray::fromPercentEncoding(campo.toLatin1());
  texto = QFile::decodeName(b);
  return !b.contains('\0') && QFile::encodeName(texto) == b;
}

// Whether a field that names a file of one folder is a plain name there:
// neither a NUL nor a "/" in it, and neither empty, "." nor "..".
bool nombre_simple(const QString& nombre) {
  return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..") &&
         !nombre.contains(QLatin1Char('/')) && !nombre.contains(QChar(0));
}

// A device's or an inode's number as a journal writes it: decimal digits
// only, that fit.
bool leer_numero(const QString& campo, unsigned long long& numero) {
  for (const QChar c : campo)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  bool ok = false;
  numero = campo.toULongLong(&ok);
  return ok;
}

QString linea_acompanante(const QString& estado, const QString& nuevo, const QString& destino,
                          unsigned long long dispositivo, unsigned long long inodo) {
  return estado + QLatin1Char('\t') + escapar(QFileInfo(nuevo).fileName()) + QLatin1Char('\t') + escapar(destino) +
         QLatin1Char('\t') + QString::number(dispositivo) + QLatin1Char('\t') + QString::number(inodo);
}

// Removes a companion's new file `ruta` whose writer is gone (this process,
// done with it, or the one that wrote a journal that a recovery, holding
// the folder's lock that writer held, finds): only the file of the device
// and inode told (quitar_nuevo_registrado), whatever process now has the
// number its name carries; a companion told without them is never removed.
void quitar_nuevo_acompanante(const QString& ruta, unsigned long long dispositivo, unsigned long long inodo) {
  quitar_nuevo_registrado(ruta, dispositivo, inodo);
}
}  // namespace

CambioArchivos::CambioArchivos(const QString& diario) : diario_(diario) {}

CambioArchivos::~CambioArchivos() {
  // A change readied and not confirmed: the journal goes before the new
  // files it names (which go with reemplazos_), so it never names a change
  // that did not happen; the companion's new file, which its maker may still
  // hold, goes before the journal, which is what tells a recovery of it.
  if (!acompanante_nuevo_.isEmpty() && !anunciado_ && !en_diario_) anunciar_nuevo(acompanante_nuevo_, {});
  if (en_diario_ || anunciado_) {
    if (!acompanante_nuevo_.isEmpty())
      quitar_nuevo_acompanante(acompanante_nuevo_, acompanante_dispositivo_, acompanante_inodo_);
    ::unlink(bytes_de_ruta(diario_).constData());
  }
}

void CambioArchivos::acompanar(const QString& nuevo, const QString& destino) {
  acompanante_nuevo_ = nuevo;
  acompanante_destino_ = destino;
  // Told when it is made, before it has its name (anunciar_nuevo), with
  // its device and inode: it is never there untold, and a recovery removes
  // that very file and nothing else. Not synced: a power cut that loses
  // this journal leaves at most that new file, beside the old files, never
  // a change half made.
  anunciar_nuevo(nuevo, [this](unsigned long long dispositivo, unsigned long long inodo) {
    ArchivoTexto d(diario_);
    d.linea(linea_acompanante(kQuitar, acompanante_nuevo_, acompanante_destino_, dispositivo, inodo));
    if (const int error = d.entregar().poner(diario_)) throw error_al_escribir(diario_, error);
    acompanante_dispositivo_ = dispositivo;
    acompanante_inodo_ = inodo;
    anunciado_ = true;
  });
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
    if (clase_de_ruta(r.destino, Enlaces::NoSeguir) == ClaseRuta::Carpeta) throw error_al_escribir(r.destino, EISDIR);
}

void CambioArchivos::preparar(bool con_diario) {
  if (preparado_) return;
  comprobar();
  for (Reemplazo& r : reemplazos_)
    if (const int error = r.nuevo.sincronizar()) throw error_al_escribir(r.destino, error);
  const bool con_acompanante = !acompanante_nuevo_.isEmpty();
  if (reemplazos_.size() > 1 || (con_diario && !reemplazos_.empty()) || con_acompanante) {
    // Every new file and the journal are on the disk before the journal
    // takes its place: a power cut never leaves a journal that names less
    // than the renames done.
    ArchivoTexto diario(diario_);
    if (con_acompanante) {
      // The very file its maker wrote and synced, as it was told when it
      // was made: the journal names it by its inode, which its target
      // keeps once it is in place.
      const int error = anunciado_ ? mirar_el_archivo(acompanante_nuevo_, acompanante_dispositivo_, acompanante_inodo_)
                                   : kOtroEnSuNombre;
      if (error) throw error_al_escribir(acompanante_destino_, error);
      diario.linea(linea_acompanante(kPoner, acompanante_nuevo_, acompanante_destino_, acompanante_dispositivo_,
                                     acompanante_inodo_));
    }
    for (const Reemplazo& r : reemplazos_) diario.linea(nombre(r.nuevo.ruta()) + QLatin1Char('\t') + nombre(r.destino));
    diario.cerrar();
    en_diario_ = true;
    anunciado_ = false;
    // The journal's name on the disk before the first file takes its place.
    const QString carpeta = QFileInfo(diario_).absolutePath();
    if (const int error = sincronizar_carpeta(carpeta)) throw carpeta_sin_escribir(carpeta, error, false);
  }
  preparado_ = true;
}

void CambioArchivos::confirmar(const std::function<bool()>& antes) {
  preparar();
  // A new file whose name holds something else by now stops the change
  // before anything moved: the old files stay, and what stands at that
  // name is left as it is.
  for (const Reemplazo& r : reemplazos_)
    if (const int error = r.nuevo.mirar_su_nombre()) throw error_al_escribir(r.destino, error);
  if (antes && !antes()) {
    // A companion that took its place though its maker failed after (the
    // sync of its folder): the change is told and cannot be undone, so the
    // journal and the new files stay for the next recovery to finish.
    if (en_diario_ && !acompanante_nuevo_.isEmpty() &&
        es_el_archivo(acompanante_destino_, acompanante_dispositivo_, acompanante_inodo_)) {
      for (Reemplazo& r : reemplazos_) r.nuevo.soltar();
      en_diario_ = false;
    }
    return;
  }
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
    if (error) throw error_al_escribir(fallido, error);
    return;
  }
  if (error) no_se_puso(fallido, error);
  // The renames on the disk before the journal goes.
  const QString carpeta = QFileInfo(diario_).absolutePath();
  if (const int e = sincronizar_carpeta(carpeta)) throw carpeta_sin_escribir(carpeta, e, true);
  ::unlink(bytes_de_ruta(diario_).constData());
}

bool acompanante_cabe(const QString& destino, QLatin1String sufijo) {
  // The longest line the journal may write for it: the largest process
  // number with a mark, and the largest device and inode.
  const Escritor mayor(std::numeric_limits<qint64>::max(), escritor_propio().marca);
  const QString nuevo = nombre_nuevo(QFileInfo(destino).fileName(), mayor, sufijo);
  return linea_acompanante(kPoner, nuevo, destino, ~0ull, ~0ull).size() + 2 <= kMayorDiario - kLugarInforme;
}

namespace {

// What stands at the journal's path, read without following a link and
// without waiting on a pipe: nothing, a regular file (its bytes, when it is
// small enough to be a journal and readable), or something else.
struct Diario {
  ClaseRuta clase = ClaseRuta::Ninguna;
  qint64 tamanio = 0;
  bool leido = false;
  // Why the journal that stands there could not be opened or read (no
  // permission, a failing disk): it is no journal to set aside.
  int error = 0;
  QByteArray bytes;
  // Which file was read: its name is acted on only while it holds it.
  unsigned long long dispositivo = 0, inodo = 0;
};

// Moves what stands at the journal's path `diario` to `a` (one rename), and
// back when it is not the journal that was read (a check before the rename
// would leave a moment for another file to take the journal's name): true
// when the journal moved, with the error of the rename or kOtroEnSuNombre
// in `error` otherwise.
bool mover_leido(const QString& diario, const QString& a, const Diario& d, int& error) {
  const QByteArray desde = bytes_de_ruta(diario), hacia = bytes_de_ruta(a);
  if (std::rename(desde.constData(), hacia.constData()) != 0) {
    error = errno;
    return false;
  }
  error = mirar_el_archivo(a, d.dispositivo, d.inodo);
  if (error == 0) return true;
  ::renameat2(AT_FDCWD, hacia.constData(), AT_FDCWD, desde.constData(), RENAME_NOREPLACE);
  return false;
}

// Removes the journal that was read, never another file put at its name:
// moved first to this process's new file's name of the journal (which the
// folder's sweep removes after a kill), then removed from there. Whether it
// is gone.
bool quitar_leido(const QString& diario, const Diario& d) {
  const QString aparte = ruta_nuevo(diario, kSufijoNuevo);
  int error = 0;
  return mover_leido(diario, aparte, d, error) && ::unlink(bytes_de_ruta(aparte).constData()) == 0;
}

Diario abrir_diario(const QString& diario) {
  Diario d;
  const QByteArray ruta = bytes_de_ruta(diario);
  const int fd = ::open(ruta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Not opened: nothing there, or what a look without following sees (a
    // link, or a journal this user cannot read: the open's reason).
    const int error = errno;
    if (error == ENOENT) return d;
    const Mirada m = mirar_ruta(diario, Enlaces::NoSeguir);
    d.clase = m.clase;
    d.tamanio = m.tamanio;
    if (m.clase == ClaseRuta::ArchivoComun) d.error = error;
    if (m.clase == ClaseRuta::Ninguna && m.error != ENOENT) d.error = m.error;
    return d;
  }
  struct stat s {};
  if (::fstat(fd, &s) != 0) {
    d.clase = ClaseRuta::ArchivoComun;
    d.error = errno;
    ::close(fd);
    return d;
  }
  if (!S_ISREG(s.st_mode)) {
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
      if (n < 0) d.error = errno;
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

// A companion a journal tells (CambioArchivos::acompanar).
struct Acompanante {
  bool poner = false;  // put in place with the change, or only removed
  QString nuevo;       // its new file's path
  QString destino;     // its target's path
  unsigned long long dispositivo = 0, inodo = 0;  // the new file, for "poner"
};

// A companion's line, when it can be followed: an absolute target, a new
// file beside it named as that target's new file is, ended by `sufijo`,
// and the device and inode of that new file; for "poner", that new file,
// while still there, this user's regular file of the inode told. A line
// without them is none this system writes.
bool leer_acompanante(const QStringList& partes, QLatin1String sufijo, Acompanante& a) {
  a.poner = partes[0] == kPoner;
  if (sufijo.isEmpty() || partes.size() != 5) return false;
  // Every field whole: a new file's plain name, an absolute target that
  // ends in a plain name, the device and the inode in digits.
  QString nuevo;
  if (!desescapar(partes[1], nuevo) || !desescapar(partes[2], a.destino)) return false;
  const QFileInfo destino(a.destino);
  if (!a.destino.startsWith(QLatin1Char('/')) || !nombre_simple(nuevo) || !nombre_simple(destino.fileName()))
    return false;
  if (!es_nuevo_de(nuevo, destino.fileName(), sufijo, Qt::CaseSensitive)) return false;
  a.nuevo = destino.absolutePath() + QLatin1Char('/') + nuevo;
  if (!leer_numero(partes[3], a.dispositivo) || !leer_numero(partes[4], a.inodo) ||
      (a.dispositivo == 0 && a.inodo == 0))
    return false;
  if (!a.poner) return true;
  struct stat s {};
  if (::lstat(bytes_de_ruta(a.nuevo).constData(), &s) != 0) return errno == ENOENT;
  return es_el_archivo(a.nuevo, a.dispositivo, a.inodo) && s.st_uid == ::geteuid();
}

// The renames a journal tells, when it can be followed: every line a file
// of `nombres` and, beside it, that file's own new file, a regular file when
// it is still there; no file twice; at most one companion, and one that is
// only to be removed alone. Anything else, an empty journal too, is no
// journal this system wrote whole.
bool leer_diario(const QString& diario, const Diario& leido, const QStringList& nombres, QLatin1String sufijo,
                 std::vector<std::pair<QString, QString>>& renombres, std::optional<Acompanante>& acompanante) {
  if (!leido.leido) return false;
  const QDir carpeta = QFileInfo(diario).dir();
  const QStringList lineas = lineas_de(leido.bytes);
  if (lineas.isEmpty()) return false;
  for (const QString& l : lineas) {
    const QStringList partes = l.split(QLatin1Char('\t'));
    if (partes[0] == kQuitar || partes[0] == kPoner) {
      if (acompanante) return false;
      acompanante.emplace();
      if (!leer_acompanante(partes, sufijo, *acompanante)) return false;
      continue;
    }
    if (partes.size() != 2) return false;
    const QString& nuevo = partes[0];
    const QString& destino = partes[1];
    if (!nombre_simple(nuevo) || !nombre_simple(destino)) return false;
    bool propio = false;
    for (const QString& n : nombres) propio = propio || destino.compare(n, Qt::CaseInsensitive) == 0;
    if (!propio || !nuevo_en_la_carpeta(nuevo, destino)) return false;
    for (const auto& r : renombres)
      if (r.second.compare(carpeta.filePath(destino), Qt::CaseInsensitive) == 0) return false;
    const QString ruta_nuevo = carpeta.filePath(nuevo);
    const ClaseRuta clase = clase_de_ruta(ruta_nuevo, Enlaces::NoSeguir);
    if (clase != ClaseRuta::Ninguna && clase != ClaseRuta::ArchivoComun) return false;
    renombres.emplace_back(ruta_nuevo, carpeta.filePath(destino));
  }
  return !acompanante || acompanante->poner || renombres.empty();
}

// Sweeps `carpeta`, the folder of the journal `diario`, after a recovery: every new file
// of `propios` goes (quitar_nuevos), the number of them. A new file of the
// journal itself is what a run killed before its journal took its place (at
// that rename) left: where no file is made without a name (anunciar_nuevo),
// its companion's new file stood under its name before that, and no journal
// in place tells it. Such a journal's new file is read as a journal is and,
// when it could be followed and tells a companion, only that companion's
// new file goes first, the very file it tells by device and inode; nothing
// else of it is obeyed. The recovery holds the folder's lock, which its
// writer held: that run is gone.
int barrer(const QString& carpeta, const QString& diario, const QStringList& nombres, const QStringList& propios,
           QLatin1String sufijo) {
  if (!sufijo.isEmpty())
    if (DIR* d = ::opendir(bytes_de_ruta(carpeta).constData())) {
      const QString propio = nombre(diario);
      QStringList suyos;
      // A new file's name is hidden: only those are read as names.
      while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] != '.') continue;
        const QString n = QFile::decodeName(e->d_name);
        if (nuevo_en_la_carpeta(n, propio)) suyos << n;
      }
      ::closedir(d);
      for (const QString& n : suyos) {
        const QString ruta = carpeta + QLatin1Char('/') + n;
        const Diario leido = abrir_diario(ruta);
        std::vector<std::pair<QString, QString>> renombres;
        std::optional<Acompanante> acompanante;
        if (leido.clase == ClaseRuta::ArchivoComun && !leido.error && leido.tamanio <= kMayorDiario &&
            leer_diario(ruta, leido, nombres, sufijo, renombres, acompanante) && acompanante)
          quitar_nuevo_acompanante(acompanante->nuevo, acompanante->dispositivo, acompanante->inodo);
      }
    }
  return quitar_nuevos(carpeta, propios);
}

}  // namespace

void recuperar_cambio(const QString& diario, const QStringList& nombres, QLatin1String sufijo_acompanante) {
  const QString carpeta = QFileInfo(diario).absolutePath();
  QStringList propios = nombres;
  propios << nombre(diario);
  const Diario leido = abrir_diario(diario);
  const qint64 tamanio = leido.tamanio;
  // A journal that cannot be read is no damaged journal: it stays, with
  // the report files and their new files, for the next recovery, and the
  // request stops with the reason.
  if (leido.error)
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo leer el archivo %1 de la carpeta del sistema.")
                                      .arg(nombre_visible(nombre(diario))),
                                  texto_error_sistema(leido.error)) +
                       texto_a_medias());
  if (leido.clase != ClaseRuta::Ninguna && leido.clase != ClaseRuta::ArchivoComun)
    throw ErrorArchivo(QStringLiteral("%1, en la carpeta del sistema, no es un archivo común (es una carpeta, un "
                                      "enlace o un archivo especial): quítelo para calcular.")
                           .arg(nombre_visible(nombre(diario))));
  if (leido.clase == ClaseRuta::Ninguna) {
    barrer(carpeta, diario, nombres, propios, sufijo_acompanante);
    return;
  }
  std::vector<std::pair<QString, QString>> renombres;
  std::optional<Acompanante> acompanante;
  if (tamanio <= kMayorDiario && leer_diario(diario, leido, nombres, sufijo_acompanante, renombres, acompanante)) {
    // A companion is never moved here: nothing outside this folder is put
    // in place. A change whose companion already stands at its target (the
    // very file the journal names) is finished; any other is undone (no
    // report file had moved yet), with the companion's new file.
    if (acompanante &&
        !(acompanante->poner && es_el_archivo(acompanante->destino, acompanante->dispositivo, acompanante->inodo))) {
      quitar_nuevo_acompanante(acompanante->nuevo, acompanante->dispositivo, acompanante->inodo);
      quitar_leido(diario, leido);
      barrer(carpeta, diario, nombres, propios, sufijo_acompanante);
      return;
    }
    // The change told: each new file still there takes its place, only the
    // regular file found under its name (never a link or a file put there
    // since it was looked at).
    for (const auto& [nuevo, destino] : renombres) {
      // Already in place when nothing is there; a name that could not be
      // looked at is no name found empty.
      const Mirada m = mirar_ruta(nuevo, Enlaces::NoSeguir);
      if (m.clase == ClaseRuta::Ninguna && (m.error == ENOENT || m.error == 0)) continue;
      ArchivoNuevo n = m.clase == ClaseRuta::Ninguna ? ArchivoNuevo() : ArchivoNuevo::tomar(nuevo);
      const int error = n.abierto() ? n.poner(destino, true) : m.clase == ClaseRuta::Ninguna ? m.error : n.error();
      // One that cannot keeps the journal and the new files for the next
      // recovery: nothing is said to be in place that is not.
      if (error)
        throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo poner en su lugar el archivo %1 del último informe.")
                                          .arg(nombre_visible(nombre(destino))),
                                      texto_error_nuevo(error)) +
                           texto_a_medias());
    }
    // The renames on the disk before the journal goes.
    if (const int error = sincronizar_carpeta(carpeta))
      throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo terminar de poner en su lugar el último informe."),
                                    texto_error_sistema(error)) +
                         texto_a_medias());
    quitar_leido(diario, leido);
    barrer(carpeta, diario, nombres, propios, sufijo_acompanante);
    return;
  }
  // A journal that cannot be followed is set aside and obeyed in nothing:
  // the report stays as it is and the new files it could name go. Only the
  // file that was read is set aside, or else removed.
  const QString apartado = ruta_apartada(diario);
  int error = 0;
  ::unlink(bytes_de_ruta(apartado).constData());
  const bool apartado_ok = mover_leido(diario, apartado, leido, error);
  if (!apartado_ok && !quitar_leido(diario, leido))
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo apartar el archivo %1 de la carpeta del sistema.")
                                      .arg(nombre_visible(nombre(diario))),
                                  error > 0 ? texto_error_sistema(error) : QString()));
  const int quitados = barrer(carpeta, diario, nombres, propios, sufijo_acompanante);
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

}  // namespace platform
