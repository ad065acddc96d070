#pragma once
// Report text files: single-byte Windows-1252 text (every character the
// almanac writes is in Latin-1, where the two agree), one line per write,
// each ended by CR LF.
#include <QFile>
#include <QString>
#include <QStringList>

namespace platform {

class ArchivoTexto {
 public:
  // Opens for output: created when missing, emptied when present. A file that
  // cannot be opened raises ErrorArchivo.
  explicit ArchivoTexto(const QString& ruta);
  ~ArchivoTexto();
  ArchivoTexto(const ArchivoTexto&) = delete;
  ArchivoTexto& operator=(const ArchivoTexto&) = delete;

  void linea(const QString& texto);
  // Closes the file; a failed write raises ErrorArchivo here at the latest.
  void cerrar();

 private:
  QFile archivo_;
};

// Bytes of a text in the report encoding (characters outside it become "?").
QByteArray a_cp1252(const QString& texto);
QString de_cp1252(const QByteArray& bytes);

// A whole report file as text (CR LF kept as line ends "\n").
QString leer_texto(const QString& ruta);
// Its lines, without their ends.
QStringList leer_lineas(const QString& ruta);

}  // namespace platform
