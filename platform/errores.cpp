#include "platform/errores.h"

#include <QHash>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

struct Palabras {
  int numero;
  const char* texto;
};

// The errors a file, a folder or a disk can give a request.
constexpr Palabras kPalabras[] = {
    {EPERM, "operación no permitida"},
    {ENOENT, "no existe el archivo o la carpeta"},
    {EIO, "error de lectura o escritura en el disco"},
    {ENXIO, "no existe el dispositivo"},
    {E2BIG, "lista de argumentos demasiado larga"},
    {EBADF, "descriptor de archivo no válido"},
    {ENOMEM, "no hay memoria suficiente"},
    {EACCES, "permiso denegado"},
    {EBUSY, "el recurso está ocupado"},
    {EEXIST, "el archivo ya existe"},
    {EXDEV, "enlace entre dispositivos distintos"},
    {ENODEV, "no existe el dispositivo"},
    {ENOTDIR, "no es una carpeta"},
    {EISDIR, "es una carpeta"},
    {EINVAL, "argumento no válido"},
    {ENFILE, "demasiados archivos abiertos en el sistema"},
    {EMFILE, "demasiados archivos abiertos"},
    {ETXTBSY, "el archivo está en uso"},
    {EFBIG, "archivo demasiado grande"},
    {ENOSPC, "no queda espacio en el disco"},
    {ESPIPE, "búsqueda no permitida"},
    {EROFS, "sistema de archivos de solo lectura"},
    {EMLINK, "demasiados enlaces"},
    {EPIPE, "tubería rota"},
    {ENAMETOOLONG, "nombre de archivo demasiado largo"},
    {ENOTEMPTY, "la carpeta no está vacía"},
    {ELOOP, "demasiados niveles de enlaces simbólicos"},
    {EDQUOT, "se superó la cuota de disco"},
    {ESTALE, "el archivo ya no está disponible en el servidor"},
    {EAGAIN, "recurso no disponible por el momento"},
    {EINTR, "llamada interrumpida"},
    {EOVERFLOW, "valor demasiado grande para su tipo"},
    {ENOTSUP, "operación no admitida"},
};

// The system's own words for each error number of the table (the C
// library's, in the process's language) and the English ones Qt writes
// itself.
const QHash<QString, QString>& palabras_del_sistema() {
  static const QHash<QString, QString> tabla = [] {
    QHash<QString, QString> t;
    for (const Palabras& p : kPalabras)
      t.insert(QString::fromLocal8Bit(std::strerror(p.numero)), QString::fromUtf8(p.texto));
    const struct {
      const char* ingles;
      int numero;
    } de_qt[] = {{"Permission denied", EACCES},        {"Too many open files", EMFILE},
                 {"No such file or directory", ENOENT}, {"No space left on device", ENOSPC},
                 {"Is a directory", EISDIR},            {"Read-only file system", EROFS}};
    for (const auto& q : de_qt) t.insert(QString::fromLatin1(q.ingles), texto_error_sistema(q.numero));
    t.insert(QStringLiteral("Unknown error"), QStringLiteral("error desconocido"));
    return t;
  }();
  return tabla;
}

}  // namespace

QString texto_error_sistema(int numero) {
  for (const Palabras& p : kPalabras)
    if (p.numero == numero) return QString::fromUtf8(p.texto);
  return QStringLiteral("error del sistema %1").arg(numero);
}

QString en_castellano(const QString& texto) { return palabras_del_sistema().value(texto.trimmed(), texto); }

QString con_motivo(const QString& frase, const QString& motivo) {
  const QString m = en_castellano(motivo.trimmed()).trimmed();
  return m.isEmpty() ? frase : frase + QStringLiteral(" (") + m + QLatin1Char(')');
}

QString nombre_visible(const QString& nombre) {
  QString r;
  r.reserve(nombre.size());
  for (QChar c : nombre) {
    const char16_t u = c.unicode();
    if (u == u'\n')
      r += QStringLiteral("\\n");
    else if (u == u'\t')
      r += QStringLiteral("\\t");
    else if (u == u'\r')
      r += QStringLiteral("\\r");
    else if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
      r += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
    else
      r += c;
  }
  return r;
}

}  // namespace platform
