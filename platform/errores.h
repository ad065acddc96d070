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

// A Spanish sentence with a library's own words after it, in brackets (they
// are for the log: the sentence alone tells the user what happened).
inline QString con_motivo(const QString& frase, const QString& motivo) {
  const QString m = motivo.trimmed();
  return m.isEmpty() ? frase : frase + QStringLiteral(" (") + m + QLatin1Char(')');
}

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
