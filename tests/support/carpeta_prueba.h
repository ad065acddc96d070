#pragma once
// A private copy of the built system's folder for one test, set as the
// system's folder while the object lives.
#include <QString>
#include <QTemporaryDir>

class CarpetaPrueba {
 public:
  // Copies every file of the built system's folder (executables left out).
  CarpetaPrueba();
  // An empty folder, for tests that lay their own files.
  struct Vacia {};
  explicit CarpetaPrueba(Vacia);
  ~CarpetaPrueba();

  QString ruta() const { return dir_.path(); }
  QString archivo(const QString& nombre) const { return dir_.filePath(nombre); }
  // Copies one file of the built system's folder into this one.
  void copiar(const QString& nombre) const;

 private:
  QTemporaryDir dir_;
};

// The built system's folder itself (read-only use).
QString carpeta_sistema_compilada();

// A file's bytes (empty when it cannot be read), and a file written whole.
QByteArray leer_bytes(const QString& ruta);
void escribir_bytes(const QString& ruta, const QByteArray& contenido);
