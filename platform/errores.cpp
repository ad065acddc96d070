#include "platform/errores.h"

#include <QHash>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <string.h>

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

// Error numbers are below this one (the C library of this system names
// fewer than 140).
constexpr int kErroresDelSistema = 256;

// The system's own words for every error number it names, in English (the C
// library's own) and in the process's language, and the English ones Qt
// writes itself: each to its Spanish words, or, for a number without words
// of its own, to a Spanish text with its number.
const QHash<QString, QString>& palabras_del_sistema() {
  static const QHash<QString, QString> tabla = [] {
    QHash<QString, QString> t;
    const auto agregar = [&t](const char* palabras, int numero) {
      if (!palabras || !*palabras || std::strncmp(palabras, "Unknown error", 13) == 0) return;
      const QString clave = QString::fromLocal8Bit(palabras).trimmed();
      if (!t.contains(clave)) t.insert(clave, texto_error_sistema(numero));
    };
    for (const Palabras& p : kPalabras) agregar(std::strerror(p.numero), p.numero);
    const struct {
      const char* ingles;
      int numero;
    } de_qt[] = {{"Permission denied", EACCES},        {"Too many open files", EMFILE},
                 {"No such file or directory", ENOENT}, {"No space left on device", ENOSPC},
                 {"Is a directory", EISDIR},            {"Read-only file system", EROFS}};
    for (const auto& q : de_qt) agregar(q.ingles, q.numero);
    const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    for (int n = 1; n < kErroresDelSistema; ++n) {
      agregar(std::strerror(n), n);
      if (c) agregar(::strerror_l(n, c), n);
    }
    if (c) ::freelocale(c);
    t.insert(QStringLiteral("Unknown error"), QStringLiteral("error desconocido"));
    return t;
  }();
  return tabla;
}

// The number of a system error given as its number alone, or as the C
// library's words for a number it does not name ("Unknown error 4242"); 0
// for any other text.
int numero_de(const QString& texto) {
  QString t = texto.trimmed();
  if (t.startsWith(QLatin1String("Unknown error "))) t = t.mid(14);
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok && n > 0 ? n : 0;
}

}  // namespace

QString texto_error_sistema(int numero) {
  for (const Palabras& p : kPalabras)
    if (p.numero == numero) return QString::fromUtf8(p.texto);
  return QStringLiteral("error del sistema %1").arg(numero);
}

QString en_castellano(const QString& texto) {
  const auto i = palabras_del_sistema().constFind(texto.trimmed());
  if (i != palabras_del_sistema().cend()) return i.value();
  const int numero = numero_de(texto);
  return numero > 0 ? texto_error_sistema(numero) : texto;
}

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
