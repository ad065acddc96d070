#pragma once
// Report text files: single-byte Windows-1252 text (every character the
// almanac writes is in Latin-1, where the two agree), one line per write,
// each ended by CR LF.
#include <QFile>
#include <QString>
#include <QStringList>

namespace platform {

// A file is written whole or not at all: the lines go to a new file beside
// it, which takes the file's place only when every line is written. Until
// then, and when anything fails, the file keeps what it held.
class ArchivoTexto {
 public:
  // Starts the file anew (created when missing, replaced when present). A
  // file that cannot be made raises ErrorArchivo.
  explicit ArchivoTexto(const QString& ruta);
  // Without cerrar(), the file is left as it was.
  ~ArchivoTexto();
  ArchivoTexto(const ArchivoTexto&) = delete;
  ArchivoTexto& operator=(const ArchivoTexto&) = delete;

  void linea(const QString& texto);
  // Bytes written as they are (a file copied whole).
  void bytes(const QByteArray& contenido);
  // Every line written out, the file not yet in place: a failed write raises
  // ErrorArchivo here at the latest (several files can all be completed
  // before any of them is put in place).
  void completar();
  // Completes the file and puts it in place of the old one.
  void cerrar();

 private:
  QString ruta_;
  QFile archivo_;
  bool completo_ = false;
};

// Bytes of a text in the report encoding (characters outside it become "?").
QByteArray a_cp1252(const QString& texto);
QString de_cp1252(const QByteArray& bytes);

// A whole report file as text (CR LF kept as line ends "\n").
QString leer_texto(const QString& ruta);
// Its lines, without their ends.
QStringList leer_lineas(const QString& ruta);

}  // namespace platform
