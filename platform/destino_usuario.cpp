#include "platform/destino_usuario.h"

#include "platform/archivos_sistema.h"
#include "platform/cerrojo.h"
#include "platform/diario.h"
#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/sello.h"
#include "platform/sistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Whether the mode bits of the class this process falls in (owner, group or
// others) let it write the file: what the system checks for any user but
// the superuser, whom it lets write whatever the bits say.
bool escribible_por_sus_bits(const struct stat& s) {
  const uid_t usuario = ::geteuid();
  if (s.st_uid == usuario) return (s.st_mode & S_IWUSR) != 0;
  bool del_grupo = s.st_gid == ::getegid();
  if (!del_grupo) {
    const int n = ::getgroups(0, nullptr);
    std::vector<gid_t> grupos(std::size_t(std::max(n, 0)));
    const int m = n > 0 ? ::getgroups(n, grupos.data()) : 0;
    for (int i = 0; i < m && !del_grupo; ++i) del_grupo = grupos[std::size_t(i)] == s.st_gid;
  }
  return (s.st_mode & (del_grupo ? S_IWGRP : S_IWOTH)) != 0;
}

// The links followed on the way to a file, at the most (the system's own
// limit).
constexpr int kVueltas = 40;

// A path as a message line shows it.
QString visible(const QString& ruta) { return nombre_visible(QDir::toNativeSeparators(ruta)); }

// Whether the system can take the path `ruta` (absolute): no part of it
// over a name's 255 bytes, the whole within the system's limit; and, given
// `sufijo`, a journal of a change too (a new file ending with it beside).
bool cabe(const QByteArray& ruta, QLatin1String sufijo) {
  qsizetype parte = 0;
  for (char c : ruta) {
    parte = c == '/' ? 0 : parte + 1;
    if (parte > NAME_MAX) return false;
  }
  return ruta.size() < PATH_MAX && (sufijo.isEmpty() || acompanante_cabe(QFile::decodeName(ruta), sufijo));
}

// The folder and the last part of an absolute path.
QByteArray carpeta_de(const QByteArray& ruta) {
  const qsizetype barra = ruta.lastIndexOf('/');
  return barra <= 0 ? QByteArray("/") : ruta.left(barra);
}
QByteArray nombre_de(const QByteArray& ruta) { return ruta.mid(ruta.lastIndexOf('/') + 1); }

// A path joined to a folder's: "/" and "x" give "/x".
QByteArray unir(const QByteArray& carpeta, const QByteArray& nombre) {
  return carpeta.endsWith('/') ? carpeta + nombre : carpeta + '/' + nombre;
}

// A folder held open, to look at names inside it.
struct Abierta {
  int fd = -1;
  explicit Abierta(const QByteArray& ruta) : fd(::open(ruta.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
  ~Abierta() {
    if (fd >= 0) ::close(fd);
  }
  Abierta(const Abierta&) = delete;
  Abierta& operator=(const Abierta&) = delete;
};

// The link's target read through its folder, with errno when it cannot be.
bool leer_enlace(int carpeta, const QByteArray& nombre, QByteArray& destino) {
  QByteArray b(PATH_MAX, '\0');
  const ssize_t n = ::readlinkat(carpeta, nombre.constData(), b.data(), std::size_t(b.size()));
  if (n < 0) return false;
  if (n >= b.size()) {
    errno = ENAMETOOLONG;
    return false;
  }
  b.truncate(n);
  destino = b;
  return true;
}

// Whether `nombre` is a name the system keeps in its folder.
bool nombre_del_sistema(const QString& nombre, const QStringList& escritos) {
  // The journals of changes, their set-aside copies and every new file.
  if (nombre.startsWith(QLatin1Char('.'))) return true;
  // A database's own journal goes with it.
  QString base = nombre;
  for (const char* sufijo : {"-journal", "-wal", "-shm"})
    if (base.endsWith(QLatin1String(sufijo), Qt::CaseInsensitive)) {
      base.chop(qsizetype(std::strlen(sufijo)));
      break;
    }
  const auto igual = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
  for (const ArchivoSistema& a : archivos_sistema())
    if (igual(base, a.nombre) || (!a.copia.isEmpty() && igual(base, a.copia))) return true;
  for (const QString& e : entregados_al_sistema())
    if (igual(nombre, e)) return true;
  if (igual(nombre, QLatin1String(kListaSellos)) || igual(nombre, nombre_cerrojo())) return true;
  for (const QString& e : escritos)
    if (igual(nombre, e)) return true;
  return false;
}

// The folder open on `fd`, looked at through the system's name of it.
Mirada mirar_abierta(int fd) {
  return mirar_ruta(QStringLiteral("/proc/self/fd/%1").arg(fd), Enlaces::Seguir);
}

bool nombre_de_programa(const QString& nombre) {
  for (const char* p : kProgramas)
    if (nombre.compare(QLatin1String(p), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Where the system's programs stand, each folder and each program looked at
// once: the running program itself, its folder, the two folders the build
// puts them in beside that one (the driver and its printing program side by
// side in bin/, the program in sistema/: each is known from the others) and
// the system's folder.
struct Programas {
  std::vector<Mirada> carpetas;
  std::vector<Mirada> archivos;

  Programas() {
    archivos.push_back(mirar_ruta(QStringLiteral("/proc/self/exe"), Enlaces::Seguir));
    QStringList donde{carpeta_sistema()};
    // A folder whose name is no text cannot be named by one: the running
    // program is still known by its own link.
    if (const QByteArray propia = carpeta_del_programa(); !propia.isEmpty() && bytes_de_texto(propia)) {
      const QString carpeta = QFile::decodeName(propia);
      donde << carpeta << carpeta + QStringLiteral("/../sistema") << carpeta + QStringLiteral("/../bin");
    }
    if (QCoreApplication::instance()) donde << QCoreApplication::applicationDirPath();
    for (const QString& c : donde) {
      if (c.isEmpty()) continue;
      const Mirada carpeta = mirar_ruta(c, Enlaces::Seguir);
      if (carpeta.clase != ClaseRuta::Carpeta) continue;
      carpetas.push_back(carpeta);
      for (const char* p : kProgramas) {
        const Mirada m = mirar_ruta(QDir(c).filePath(QLatin1String(p)), Enlaces::Seguir);
        if (m.clase == ClaseRuta::ArchivoComun) archivos.push_back(m);
      }
    }
  }

  // Whether the name `nombre` in the folder `carpeta` is one of them: the
  // file found there (`archivo`, when something stands there) by device and
  // inode, or the name, under any letter case, in one of their folders.
  bool es_uno(const Mirada& carpeta, const QString& nombre, const struct stat* archivo) const {
    if (archivo)
      for (const Mirada& a : archivos)
        if (mismo_archivo(mirada_de(*archivo), a)) return true;
    if (!nombre_de_programa(nombre)) return false;
    for (const Mirada& c : carpetas)
      if (misma_carpeta(c, carpeta)) return true;
    return false;
  }
};

}  // namespace

DestinoUsuario juzgar_destino(const QString& ruta, const QStringList& escritos, QLatin1String sufijo) {
  DestinoUsuario d;
  const auto rechazar = [&](Rechazo r, int error = 0, bool en_la_carpeta = false) {
    d.rechazo = r;
    d.error = error;
    d.en_la_carpeta = en_la_carpeta;
    d.existe = false;
    return d;
  };
  // A name the system gives on the way whose bytes are not text: its text
  // would lead the writer to another file.
  const auto sin_texto = [&](const QByteArray& bytes) {
    d.bytes = bytes;
    return rechazar(Rechazo::NoEsTexto);
  };
  // The name made absolute once; every check below reads this one path.
  QByteArray actual = QFile::encodeName(ruta);
  if (!actual.startsWith('/')) {
    const QByteArray trabajo = carpeta_de_trabajo();
    if (trabajo.isEmpty()) {
      // No path of the folder: the message names the working folder.
      const int error = errno;
      d.nombre = ruta;
      return rechazar(Rechazo::Error, error, true);
    }
    if (!bytes_de_texto(trabajo)) {
      d.nombre = ruta;
      return sin_texto(unir(trabajo, actual));
    }
    actual = unir(trabajo, actual);
  }
  d.nombre = QFile::decodeName(actual);
  d.ruta = d.nombre;
  if (!cabe(actual, sufijo)) return rechazar(Rechazo::Largo);

  const Programas programas;
  const Mirada sistema = mirar_ruta(carpeta_sistema(), Enlaces::Seguir);
  bool por_enlace = false;
  for (int vuelta = 0;; ++vuelta) {
    const QByteArray nombre = nombre_de(actual);
    // A name that ends in a folder ("x/", "x/.."): judged whole.
    if (nombre.isEmpty() || nombre == "." || nombre == "..") {
      struct stat s {};
      if (::stat(actual.constData(), &s) != 0) {
        const int error = errno;
        return rechazar(error == ENOENT || error == ENOTDIR ? Rechazo::SinCarpeta : Rechazo::Error, error, true);
      }
      return rechazar(S_ISDIR(s.st_mode) ? Rechazo::Carpeta : Rechazo::NoComun);
    }
    const QByteArray carpeta = carpeta_de(actual);
    const Abierta abierta(carpeta);
    if (abierta.fd < 0) {
      const int error = errno;
      if (por_enlace && (error == ENOENT || error == ENOTDIR)) return rechazar(Rechazo::EnlaceANada);
      if (error == ENOENT || error == ENOTDIR) {
        d.ruta = QFile::decodeName(actual);
        return rechazar(Rechazo::SinCarpeta);
      }
      return rechazar(error == ENAMETOOLONG ? Rechazo::Largo : Rechazo::Error, error, true);
    }
    const QByteArray real = ruta_abierta(abierta.fd);
    if (real.isEmpty()) {
      const int error = errno;
      return rechazar(error == ENAMETOOLONG ? Rechazo::Largo : Rechazo::Error, error, true);
    }
    const QByteArray destino = unir(real, nombre);
    if (!bytes_de_texto(real)) return sin_texto(destino);
    d.ruta = QFile::decodeName(destino);
    if (!cabe(destino, sufijo)) return rechazar(Rechazo::Largo);

    struct stat s {};
    const bool hay = ::fstatat(abierta.fd, nombre.constData(), &s, AT_SYMLINK_NOFOLLOW) == 0;
    const int sin_ver = hay ? 0 : errno;
    if (!hay && sin_ver != ENOENT) return rechazar(Rechazo::Error, sin_ver);
    if (hay && S_ISLNK(s.st_mode)) {
      QByteArray lleva;
      if (vuelta + 1 >= kVueltas) return rechazar(Rechazo::Error, ELOOP);
      if (!leer_enlace(abierta.fd, nombre, lleva)) return rechazar(Rechazo::Error, errno);
      if (lleva.isEmpty()) return rechazar(Rechazo::EnlaceANada);
      actual = lleva.startsWith('/') ? lleva : unir(real, lleva);
      if (!bytes_de_texto(lleva)) return sin_texto(actual);
      por_enlace = true;
      continue;
    }
    // Where the name leads: the system's own files and programs are refused
    // first, whatever stands there.
    const Mirada carpeta_real = mirar_abierta(abierta.fd);
    const QString texto = QFile::decodeName(nombre);
    if ((misma_carpeta(carpeta_real, sistema) && nombre_del_sistema(texto, escritos)) ||
        programas.es_uno(carpeta_real, texto, hay ? &s : nullptr))
      return rechazar(Rechazo::DelSistema);
    if (!hay) {
      if (por_enlace) return rechazar(Rechazo::EnlaceANada);
      return d;  // a new name in a folder that exists
    }
    if (S_ISDIR(s.st_mode)) return rechazar(Rechazo::Carpeta);
    if (!S_ISREG(s.st_mode)) return rechazar(Rechazo::NoComun);
    // A file this user may not write by its mode bits is not replaced, also
    // for the superuser, whom the system's own check never stops.
    if (::faccessat(abierta.fd, nombre.constData(), W_OK, AT_EACCESS) != 0) {
      const int error = errno;
      if (error != EACCES && error != EROFS && error != EPERM) return rechazar(Rechazo::Error, error);
      return rechazar(Rechazo::SoloLectura);
    }
    if (!escribible_por_sus_bits(s)) return rechazar(Rechazo::SoloLectura);
    d.existe = true;
    return d;
  }
}

QString DestinoUsuario::motivo() const {
  switch (rechazo) {
    case Rechazo::Ninguno:
      return QString();
    case Rechazo::Largo: {
      // A path too long to be shown whole on a message line: its beginning.
      constexpr qsizetype kMostrado = 60;
      const QString mostrado =
          nombre.size() <= kMostrado ? visible(nombre) : visible(nombre.left(kMostrado)) + QStringLiteral("…");
      return QStringLiteral("el nombre del archivo %1 es demasiado largo.").arg(mostrado);
    }
    case Rechazo::Carpeta:
      return QStringLiteral("%1 es una carpeta, no un archivo.").arg(visible(nombre));
    case Rechazo::NoComun:
      return QStringLiteral("%1 no es un archivo común.").arg(visible(nombre));
    case Rechazo::EnlaceANada:
      return QStringLiteral("%1 es un enlace a un archivo que no existe.").arg(visible(nombre));
    case Rechazo::SoloLectura:
      return QStringLiteral("el archivo %1 es de solo lectura.").arg(visible(nombre));
    case Rechazo::SinCarpeta:
      return QStringLiteral("la carpeta %1 no existe.").arg(visible(QFileInfo(ruta).path()));
    case Rechazo::DelSistema:
      if (ruta != nombre)
        return QStringLiteral("%1 lleva a %2, un archivo del sistema.").arg(visible(nombre), visible(ruta));
      return QStringLiteral("%1 es un archivo del sistema.").arg(visible(nombre));
    case Rechazo::NoEsTexto:
      return QStringLiteral("el nombre del archivo %1 no es texto UTF-8.").arg(bytes_visibles(bytes));
    case Rechazo::Error:
      if (en_la_carpeta && ruta.isEmpty())
        return con_motivo(QStringLiteral("no se pudo abrir la carpeta de trabajo."), texto_error_sistema(error));
      if (en_la_carpeta)
        return con_motivo(QStringLiteral("no se pudo abrir la carpeta %1.").arg(visible(QFileInfo(ruta).path())),
                          texto_error_sistema(error));
      return con_motivo(QStringLiteral("no se pudo escribir el archivo %1.").arg(visible(nombre)),
                        texto_error_sistema(error));
  }
  return QString();
}

QString DestinoUsuario::causa() const {
  switch (rechazo) {
    case Rechazo::Ninguno:
      return QString();
    case Rechazo::Largo:
      return texto_error_sistema(ENAMETOOLONG);
    case Rechazo::Carpeta:
      return texto_error_sistema(EISDIR);
    case Rechazo::NoComun:
      return QStringLiteral("no es un archivo común");
    case Rechazo::EnlaceANada:
      return QStringLiteral("es un enlace a un archivo que no existe");
    case Rechazo::SoloLectura:
      return QStringLiteral("es de solo lectura");
    case Rechazo::SinCarpeta:
      return QStringLiteral("la carpeta no existe");
    case Rechazo::DelSistema:
      return QStringLiteral("es un archivo del sistema");
    case Rechazo::NoEsTexto:
      return QStringLiteral("el nombre %1 no es texto UTF-8").arg(bytes_visibles(bytes));
    case Rechazo::Error:
      return texto_error_sistema(error);
  }
  return QString();
}

}  // namespace platform
