#pragma once
// Failures that stop a request: a missing table or row, a file that cannot be
// written. Each carries the Spanish text shown to the user.
#include <QString>
#include <stdexcept>

namespace platform {

class ErrorAlmanaque : public std::runtime_error {
 public:
  ErrorAlmanaque(const QString& titulo, const QString& texto)
      : std::runtime_error(texto.toStdString()), titulo_(titulo), texto_(texto) {}
  const QString& titulo() const { return titulo_; }
  const QString& texto() const { return texto_; }

 private:
  QString titulo_;
  QString texto_;
};

// The system's words for an error number (errno), in Spanish: "es una
// carpeta" for EISDIR, "permiso denegado" for EACCES, ... A number without
// words of its own gives "error del sistema N".
QString texto_error_sistema(int numero);

// A library's words for a system error, as the C library (in English or in
// the process's language) or Qt's errorString() give them ("Is a directory",
// "Permission denied"), or the error's number alone, in Spanish: the
// number's own words (texto_error_sistema), "error del sistema N" for a
// number without them. Any other text as it is, and so are words that the C
// library gives to two numbers (which one they stand for is not known: where
// the number is, texto_error_sistema or con_error say it).
QString en_castellano(const QString& texto);

// A Spanish sentence with a library's own words after it, in brackets (the
// sentence alone tells the user what happened); the system's words are given
// in Spanish (en_castellano).
QString con_motivo(const QString& frase, const QString& motivo);
// The same with the system's words for the error number `numero`
// (texto_error_sistema): con_motivo(frase, texto_error_sistema(numero)),
// without looking up a library's words.
QString con_error(const QString& frase, int numero);

// A name as a message line shows it: a newline, a Tab or another control
// character in it is written as "\n", "\t" or "\xHH", so the message stays one
// line and says which name it means.
QString nombre_visible(const QString& nombre);

// A name's bytes as a message line shows them: what is UTF-8 text as its
// characters (nombre_visible), any other byte as "\xHH".
QString bytes_visibles(const QByteArray& bytes);

// Whether a name's bytes come back whole from the text the program keeps of
// them (QFile::decodeName, then encodeName): a name that does not would be
// written under other bytes, in another file.
bool bytes_de_texto(const QByteArray& bytes);

// A database, table or row the request needs is missing or unreadable.
class ErrorDatos : public ErrorAlmanaque {
 public:
  explicit ErrorDatos(const QString& texto)
      : ErrorAlmanaque(QStringLiteral("Faltan datos para el cálculo"), texto) {}
};

// A file could not be created, read or written.
class ErrorArchivo : public ErrorAlmanaque {
 public:
  explicit ErrorArchivo(const QString& texto) : ErrorAlmanaque(QStringLiteral("Error de archivo"), texto) {}
};

}  // namespace platform
