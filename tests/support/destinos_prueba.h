#pragma once
// Targets that no file the user names (a saved report, a PDF printout) may
// be written to, laid out for a test, and a picture of what stands in a
// folder, to see that a refused target and everything around it stayed as
// it was.
#include "carpeta_prueba.h"
#include "platform/errores.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// What stands at a path given by its bytes, never followed: "archivo" with
// a digest of its bytes and its permissions, "enlace" with what it names
// (its bytes as a message shows them), "carpeta", "fifo", "dispositivo" or
// "nada".
inline QString que_hay_en(const QByteArray& r) {
  struct stat s {};
  if (::lstat(r.constData(), &s) != 0) return QStringLiteral("nada");
  if (S_ISLNK(s.st_mode)) {
    QByteArray b(4096, '\0');
    const ssize_t n = ::readlink(r.constData(), b.data(), std::size_t(b.size()));
    return QStringLiteral("enlace ") + platform::bytes_visibles(b.left(n < 0 ? 0 : n));
  }
  if (S_ISDIR(s.st_mode)) return QStringLiteral("carpeta");
  if (S_ISFIFO(s.st_mode)) return QStringLiteral("fifo");
  if (!S_ISREG(s.st_mode)) return QStringLiteral("dispositivo");
  QCryptographicHash digesto(QCryptographicHash::Sha1);
  const int fd = ::open(r.constData(), O_RDONLY | O_CLOEXEC);
  char b[65536];
  for (ssize_t n; fd >= 0 && (n = ::read(fd, b, sizeof b)) > 0;) digesto.addData(QByteArrayView(b, n));
  if (fd >= 0) ::close(fd);
  return QStringLiteral("archivo %1 %2")
      .arg(QString::number(s.st_mode & 07777, 8), QString::fromLatin1(digesto.result().toHex()));
}
inline QString que_hay(const QString& ruta) { return que_hay_en(QFile::encodeName(ruta)); }

// Everything that stands in a folder given by its bytes, each name by its
// own bytes (also one that is not text, which a folder listing of texts
// would mistake for another) as que_hay_en tells it.
inline std::map<QByteArray, QString> foto_en(const QByteArray& carpeta) {
  std::map<QByteArray, QString> r;
  DIR* d = ::opendir(carpeta.constData());
  if (!d) return r;
  while (const dirent* e = ::readdir(d)) {
    const QByteArray n(e->d_name);
    if (n != "." && n != "..") r[n] = que_hay_en(carpeta + '/' + n);
  }
  ::closedir(d);
  return r;
}

// Everything that stands in a folder, hidden names too, each as que_hay
// tells it.
inline std::map<QString, QString> foto(const QString& carpeta) {
  std::map<QString, QString> r;
  const QDir d(carpeta);
  for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    r[n] = que_hay(d.filePath(n));
  return r;
}

// What a refused target leaves as it was: what stands at it and at what a
// link there names, and every name of its folder and of the system's folder
// (none is made there, through a link to nothing neither). The folder of
// devices, which the system changes on its own, is not listed.
inline QStringList alrededor(const QString& ruta, const QString& sistema) {
  QStringList r{que_hay(ruta)};
  const QFileInfo f(ruta);
  if (f.isSymLink()) r << que_hay(f.symLinkTarget());
  for (const QString& carpeta : {f.absolutePath(), sistema})
    if (carpeta != QLatin1String("/dev"))
      r << QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).join('/');
  return r;
}

// Removes everything inside a folder given by its bytes, names that are not
// text too (which a temporary folder, listing texts, cannot remove).
inline void vaciar_en(const QByteArray& carpeta) {
  for (const auto& [n, hay] : foto_en(carpeta)) {
    const QByteArray r = carpeta + '/' + n;
    if (hay == QLatin1String("carpeta")) {
      vaciar_en(r);
      ::rmdir(r.constData());
    } else {
      ::unlink(r.constData());
    }
  }
}

// A target laid out in a folder outside the system's, named in capital
// letters and blanks only (so that the save dialog can name it too), with
// the ending the route gives.
struct DestinoPrueba {
  std::string caso;
  QString nombre;  // without its ending
  QString ruta;    // the whole path
  bool del_sistema;  // it leads to a file the system keeps in `sistema`
  // Words every route's message of the refusal holds.
  QString palabras;
};

// In `afuera`, one target of each kind that is refused: a pipe, a link to a
// device, a folder, a link to nothing, a read-only file (refused to root
// too), and a link to each kind of file the system keeps in `sistema`: a
// sealed table, a database with its delivered copy, such a copy, the
// engine's journal of a database, the list of seals, the lock, the journal
// of a report change, a new file of a process, a report file, a file of the
// Julian-day calendar and a name the system matches without regard to
// letter case (the last ones need not exist: a link to nothing there must
// not make one).
inline std::vector<DestinoPrueba> destinos_rechazados(const QString& sistema, const QString& afuera,
                                                      const QString& final) {
  const QDir a(afuera), s(sistema);
  std::vector<DestinoPrueba> r;
  const auto agregar = [&](const char* caso, const char* nombre, const char* palabras) {
    r.push_back({caso, QLatin1String(nombre), a.filePath(QLatin1String(nombre) + final),
                 palabras == nullptr, QString::fromUtf8(palabras ? palabras : "archivo del sistema")});
    return QFile::encodeName(r.back().ruta);
  };
  ::mkfifo(agregar("tubería", "TUBERIA", "no es un archivo común").constData(), 0644);
  ::symlink("/dev/null", agregar("enlace a un dispositivo", "NULO", "no es un archivo común").constData());
  ::mkdir(agregar("carpeta", "CARPETA", "es una carpeta").constData(), 0755);
  ::symlink(QFile::encodeName(a.filePath("nada")).constData(),
            agregar("enlace a nada", "ROTO", "es un enlace a un archivo que no existe").constData());
  const QByteArray lectura = agregar("solo lectura", "LECTURA", "es de solo lectura");
  escribir_bytes(QFile::decodeName(lectura), "solo lectura");
  ::chmod(lectura.constData(), 0444);
  const struct {
    const char* caso;
    const char* nombre;
    const char* archivo;
  } sistema_[] = {
      {"tabla sellada", "SELLADA", "SI_SO.DBF"},
      {"base con copia entregada", "DATOS", "ENTRA.MDB"},
      {"copia entregada", "COPIA", "MULTIPLE_VACIA.MDB"},
      {"diario de una base", "DIARIO BASE", "ENTRA.MDB-journal"},
      {"lista de sellos", "SELLOS", "SELLOS.txt"},
      {"cerrojo", "CERROJO", "VELDRANA.LCK"},
      {"diario del informe", "DIARIO", ".SALIDA.cambio"},
      {"archivo nuevo de un proceso", "NUEVO", ".SALIDA_M.TXT.4242.nuevo"},
      {"informe", "INFORME", "SALIDA_M.TXT"},
      {"calendario juliano", "JULIANO", "JULIANO.TXT"},
      {"otras letras", "LETRAS", "si_so.dbf"},
  };
  for (const auto& k : sistema_)
    ::symlink(QFile::encodeName(s.filePath(QLatin1String(k.archivo))).constData(),
              agregar(k.caso, k.nombre, nullptr).constData());
  return r;
}

// For the routes that take a whole path (the PDF printouts): files the
// system keeps, named in its folder itself (in other letters too, and ones
// that are not there yet), and a device.
inline std::vector<DestinoPrueba> rutas_rechazadas(const QString& sistema) {
  std::vector<DestinoPrueba> r;
  for (const char* n : {"SELLOS.txt", "sellos.TXT", "ENTRA.MDB", "SALIDA_M.TXT", "VELDRANA.LCK", ".SALIDA.cambio",
                        "JULIANO.TXT"})
    r.push_back({n, {}, QDir(sistema).filePath(QLatin1String(n)), true, QStringLiteral("archivo del sistema")});
  r.push_back({"dispositivo", {}, QStringLiteral("/dev/null"), false, QString::fromUtf8("no es un archivo común")});
  return r;
}
