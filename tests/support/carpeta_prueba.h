#pragma once
// A private copy of the built system's folder for one test, set as the
// system's folder while the object lives.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/sello.h"

class CarpetaPrueba {
 public:
  // Copies every file the build delivers, as the build made it: never what a
  // run of the program left in the built system's folder (its lock, report
  // files, used work tables).
  CarpetaPrueba();
  // An empty folder, for tests that lay their own files. Their tables, under
  // the delivered names, are not the delivered ones and the folder has no
  // list of seals: while the object lives, no seal is checked in this
  // process (a run of the driver in it still checks them).
  struct Vacia {};
  explicit CarpetaPrueba(Vacia);
  ~CarpetaPrueba();

  QString ruta() const { return dir_.path(); }
  QString archivo(const QString& nombre) const { return dir_.filePath(nombre); }
  // Copies one delivered file into this one.
  void copiar(const QString& nombre) const;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<platform::SinSellos> sin_sellos_;
};

// The folder's list of seals made again for its tables as they now are, as
// for a table that the build itself made so: a test that damages a
// delivered table and looks for a row check's message seals it again, for
// what the seals cannot find the row checks find, and name the day and the
// field.
void sellar(const CarpetaPrueba& c);
// After a test lays a table of its own under a delivered name in `carpeta`:
// a copy of the delivered folder (it holds the list of seals) is sealed
// again, so that the program and the driver read the test's table; an
// empty folder has no list (see CarpetaPrueba::Vacia).
void tabla_propia_puesta(const QString& carpeta);

// The delivery folder: the build's delivered files, as the build made them
// (read-only use), the source of every private copy. The program itself runs
// from the system's folder beside it, which it changes: no test knows it.
QString carpeta_entrega();

// The names of the delivered files, from the list the build writes in
// `entrega` (ENTREGA.txt), and a copy of those files alone into `destino`.
QStringList archivos_entregados(const QString& entrega);
void copiar_entregados(const QString& entrega, const QString& destino);

// A file's bytes (empty when it cannot be read), and a file written whole.
QByteArray leer_bytes(const QString& ruta);
void escribir_bytes(const QString& ruta, const QByteArray& contenido);
