#include "platform/errores.h"

#include <QFile>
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

// Every error number the C library of this system names, each with its
// words: those a file, a folder, a disk or a process can give a request
// first, then the rest (sockets, streams, keys), so that no call a request
// makes is ever left with a bare number.
constexpr Palabras kPalabras[] = {
    {EPERM, "operación no permitida"},
    {ENOENT, "no existe el archivo o la carpeta"},
    {ESRCH, "no existe el proceso"},
    {EINTR, "llamada interrumpida"},
    {EIO, "error de lectura o escritura en el disco"},
    {ENXIO, "no existe el dispositivo"},
    {E2BIG, "lista de argumentos demasiado larga"},
    {ENOEXEC, "el archivo no es un programa que se pueda ejecutar"},
    {EBADF, "descriptor de archivo no válido"},
    {ECHILD, "no hay procesos hijos"},
    {EAGAIN, "recurso no disponible por el momento"},
    {ENOMEM, "no hay memoria suficiente"},
    {EACCES, "permiso denegado"},
    {EFAULT, "dirección no válida"},
    {ENOTBLK, "se necesita un dispositivo de bloques"},
    {EBUSY, "el recurso está ocupado"},
    {EEXIST, "el archivo ya existe"},
    {EXDEV, "enlace entre dispositivos distintos"},
    {ENODEV, "no existe el dispositivo"},
    {ENOTDIR, "no es una carpeta"},
    {EISDIR, "es una carpeta"},
    {EINVAL, "argumento no válido"},
    {ENFILE, "demasiados archivos abiertos en el sistema"},
    {EMFILE, "demasiados archivos abiertos"},
    {ENOTTY, "operación no adecuada para el dispositivo"},
    {ETXTBSY, "el archivo está en uso"},
    {EFBIG, "archivo demasiado grande"},
    {ENOSPC, "no queda espacio en el disco"},
    {ESPIPE, "búsqueda no permitida"},
    {EROFS, "sistema de archivos de solo lectura"},
    {EMLINK, "demasiados enlaces"},
    {EPIPE, "tubería rota"},
    {EDOM, "argumento numérico fuera del dominio"},
    {ERANGE, "resultado numérico fuera de rango"},
    {EDEADLK, "se evitó un bloqueo mutuo de recursos"},
    {ENAMETOOLONG, "nombre de archivo demasiado largo"},
    {ENOLCK, "no quedan bloqueos disponibles"},
    {ENOSYS, "función no implementada"},
    {ENOTEMPTY, "la carpeta no está vacía"},
    {ELOOP, "demasiados niveles de enlaces simbólicos"},
    {ENOMSG, "no hay mensajes del tipo pedido"},
    {EIDRM, "identificador eliminado"},
    {EOVERFLOW, "valor demasiado grande para su tipo"},
    {EILSEQ, "carácter multibyte o ancho no válido o incompleto"},
    {ENOTSUP, "operación no admitida"},
    {ESTALE, "el archivo ya no está disponible en el servidor"},
    {EUCLEAN, "la estructura del sistema de archivos necesita reparación"},
    {EREMOTEIO, "error de lectura o escritura remota"},
    {EDQUOT, "se superó la cuota de disco"},
    {ENOMEDIUM, "no hay un medio en la unidad"},
    {EMEDIUMTYPE, "tipo de medio equivocado"},
    {ECANCELED, "operación cancelada"},
    {ENODATA, "no hay datos disponibles"},
    {ENOLINK, "se cortó el enlace"},
    {EBADFD, "descriptor de archivo en mal estado"},
    {EBADMSG, "mensaje no válido"},
    {EPROTO, "error de protocolo"},
    {ETIMEDOUT, "se agotó el tiempo de espera"},
    {EOWNERDEAD, "el dueño terminó"},
    {ENOTRECOVERABLE, "estado irrecuperable"},
    {EREMOTE, "el objeto es remoto"},
    {ENOKEY, "la clave necesaria no está disponible"},
    {EKEYEXPIRED, "la clave caducó"},
    {EKEYREVOKED, "la clave fue revocada"},
    {EKEYREJECTED, "el servicio rechazó la clave"},
    {ELIBACC, "no se puede acceder a una biblioteca compartida necesaria"},
    {ELIBBAD, "se accedió a una biblioteca compartida dañada"},
    {ELIBSCN, "sección .lib dañada en a.out"},
    {ELIBMAX, "se intentó enlazar demasiadas bibliotecas compartidas"},
    {ELIBEXEC, "no se puede ejecutar una biblioteca compartida directamente"},
    {ERESTART, "la llamada interrumpida debe reiniciarse"},
    {EUSERS, "demasiados usuarios"},
    {ECHRNG, "número de canal fuera de rango"},
    {EL2NSYNC, "nivel 2 no sincronizado"},
    {EL3HLT, "nivel 3 detenido"},
    {EL3RST, "nivel 3 reiniciado"},
    {ELNRNG, "número de enlace fuera de rango"},
    {EUNATCH, "el controlador del protocolo no está conectado"},
    {ENOCSI, "no hay una estructura CSI disponible"},
    {EL2HLT, "nivel 2 detenido"},
    {EBADE, "intercambio no válido"},
    {EBADR, "descriptor de pedido no válido"},
    {EXFULL, "intercambio lleno"},
    {ENOANO, "no hay ánodo"},
    {EBADRQC, "código de pedido no válido"},
    {EBADSLT, "ranura no válida"},
    {EBFONT, "formato de archivo de letras no válido"},
    {ENOSTR, "el dispositivo no es un flujo"},
    {ETIME, "el temporizador venció"},
    {ENOSR, "no quedan recursos de flujos"},
    {ENONET, "la máquina no está en la red"},
    {ENOPKG, "el paquete no está instalado"},
    {EADV, "error de anuncio"},
    {ESRMNT, "error de srmount"},
    {ECOMM, "error de comunicación al enviar"},
    {EMULTIHOP, "se intentó un salto múltiple"},
    {EDOTDOT, "error propio de RFS"},
    {ENOTUNIQ, "el nombre no es único en la red"},
    {EREMCHG, "la dirección remota cambió"},
    {ESTRPIPE, "error de tubería de flujos"},
    {ENOTSOCK, "operación de socket sobre algo que no es un socket"},
    {EDESTADDRREQ, "se necesita una dirección de destino"},
    {EMSGSIZE, "mensaje demasiado largo"},
    {EPROTOTYPE, "tipo de protocolo equivocado para el socket"},
    {ENOPROTOOPT, "protocolo no disponible"},
    {EPROTONOSUPPORT, "protocolo no admitido"},
    {ESOCKTNOSUPPORT, "tipo de socket no admitido"},
    {EPFNOSUPPORT, "familia de protocolos no admitida"},
    {EAFNOSUPPORT, "el protocolo no admite la familia de direcciones"},
    {EADDRINUSE, "la dirección ya está en uso"},
    {EADDRNOTAVAIL, "no se puede asignar la dirección pedida"},
    {ENETDOWN, "la red no funciona"},
    {ENETUNREACH, "no se puede llegar a la red"},
    {ENETRESET, "la red cortó la conexión al reiniciarse"},
    {ECONNABORTED, "se abandonó la conexión"},
    {ECONNRESET, "el otro extremo reinició la conexión"},
    {ENOBUFS, "no queda espacio de búfer"},
    {EISCONN, "el extremo ya está conectado"},
    {ENOTCONN, "el extremo no está conectado"},
    {ESHUTDOWN, "no se puede enviar después de cerrar el extremo"},
    {ETOOMANYREFS, "demasiadas referencias"},
    {ECONNREFUSED, "conexión rechazada"},
    {EHOSTDOWN, "la máquina no funciona"},
    {EHOSTUNREACH, "no hay ruta hasta la máquina"},
    {EALREADY, "la operación ya está en curso"},
    {EINPROGRESS, "operación en curso"},
    {ENOTNAM, "no es un archivo con nombre de XENIX"},
    {ENAVAIL, "no hay semáforos de XENIX disponibles"},
    {EISNAM, "es un archivo con nombre"},
    {ERFKILL, "operación imposible por el bloqueo de radio"},
#ifdef EHWPOISON
    {EHWPOISON, "la página de memoria tiene un error del equipo"},
#endif
};

// Error numbers are below this one (the C library of this system names
// fewer than 140).
constexpr int kErroresDelSistema = 256;

// The system's own words for every error number it names, in English (the C
// library's own) and in the process's language, and the English ones Qt
// writes itself: each to its Spanish words, or, for a number without words
// of its own, to a Spanish text with its number. A library hands on its
// system error as these words alone, so the number is found again by them.
// Words that stand for two numbers (the C library's Spanish gives
// "Protocolo no disponible" to EUNATCH and to ENOPROTOOPT) are left out:
// which of them was meant is not known, and the words are then kept as
// they are.
const QHash<QString, QString>& palabras_del_sistema() {
  static const QHash<QString, QString> tabla = [] {
    QHash<QString, int> numeros;  // each text to its number; 0 for a text of two numbers
    const auto agregar = [&numeros](const char* palabras, int numero) {
      if (!palabras || !*palabras || std::strncmp(palabras, "Unknown error", 13) == 0) return;
      const QString clave = QString::fromLocal8Bit(palabras).trimmed();
      const auto i = numeros.find(clave);
      if (i == numeros.end())
        numeros.insert(clave, numero);
      else if (i.value() != numero)
        i.value() = 0;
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
    QHash<QString, QString> t;
    for (auto i = numeros.cbegin(); i != numeros.cend(); ++i)
      if (i.value() != 0) t.insert(i.key(), texto_error_sistema(i.value()));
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

QString con_error(const QString& frase, int numero) {
  return frase + QStringLiteral(" (") + texto_error_sistema(numero) + QLatin1Char(')');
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

QString bytes_visibles(const QByteArray& b) {
  QString r;
  for (qsizetype i = 0; i < b.size();) {
    const uchar c = uchar(b[i]);
    const qsizetype largo = c < 0x80 ? 1 : (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : (c & 0xf8) == 0xf0 ? 4 : 0;
    const QByteArray letra = b.mid(i, largo);
    const QString t = QString::fromUtf8(letra);
    if (largo > 0 && letra.size() == largo && t.toUtf8() == letra) {
      r += nombre_visible(t);
      i += largo;
    } else {
      r += QStringLiteral("\\x%1").arg(int(c), 2, 16, QLatin1Char('0'));
      ++i;
    }
  }
  return r;
}

bool bytes_de_texto(const QByteArray& bytes) { return QFile::encodeName(QFile::decodeName(bytes)) == bytes; }

}  // namespace platform
