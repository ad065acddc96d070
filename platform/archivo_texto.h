#pragma once
// Report text files: single-byte Windows-1252 text (every character the
// almanac writes is in Latin-1, where the two agree), one line per write,
// each ended by CR LF.
#include "platform/archivo_nuevo.h"
#include "platform/errores.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// A file is written whole or not at all: the lines go to a new file beside
// it, which takes the file's place only when every line is written. Until
// then, and when anything fails, the file keeps what it held.
class ArchivoTexto {
 public:
  // Starts the file anew (created when missing, replaced when present): its
  // new file is made exclusively (platform/archivo_nuevo.h). A file that
  // cannot be made raises ErrorArchivo.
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
  // Completes the file (its data on the disk) and puts it in place of the
  // old one; a new file that cannot take its place is removed.
  void cerrar();
  // Completes the file and hands its new file over, still open and not in
  // place: this object no longer removes it (CambioArchivos, platform/
  // diario.h, puts it in place).
  ArchivoNuevo entregar();

  // The file this one replaces.
  const QString& ruta() const { return ruta_; }

 private:
  // Writes out what the buffer holds; ErrorArchivo when the system refuses.
  void vaciar();

  QString ruta_;
  ArchivoNuevo nuevo_;
  QByteArray pendiente_;  // written, not yet handed to the system
  bool completo_ = false;
};

// Removes the new files that processes left beside the files `nombres` of
// `carpeta` (ArchivoTexto's hidden new files, of any process, whatever
// stands under such a name, never followed): for the holder of the folder,
// whose files no other process is writing. The number of files removed.
int quitar_nuevos(const QString& carpeta, const QStringList& nombres);

// The failure of a file that could not be written, with the reason of the
// error `error` (texto_error_nuevo; none when 0): "No se pudo escribir el
// archivo SALIDA.TXT. (...)".
ErrorArchivo error_al_escribir(const QString& ruta, int error);

// Bytes of a text in the report encoding (characters outside it become "?").
QByteArray a_cp1252(const QString& texto);
QString de_cp1252(const QByteArray& bytes);

// A whole report file as text (CR LF kept as line ends "\n").
QString leer_texto(const QString& ruta);
// Its lines, without their ends.
QStringList leer_lineas(const QString& ruta);
// The lines of a report file's bytes, without their ends.
QStringList lineas_de(const QByteArray& bytes);

}  // namespace platform
