#pragma once
// One request at a time in a system folder. A request, from its first read
// of the folder to its last written report file, holds the folder's lock: a
// lock file in the folder naming the process that holds it. The lock is let
// go however the holder ends (the file is removed when the holder lets go;
// the lock of a process that no longer runs is taken over by the next one).
// A lock made on another machine is never taken over: this machine cannot
// tell whether its holder still runs there.
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

// The message of a request that finds the folder held by another one.
QString texto_carpeta_en_uso();

// The lock file's name inside the system's folder.
QString nombre_cerrojo();

// How long a request or the program's start waits for a folder held by
// another request (milliseconds).
inline constexpr int kEsperaCarpeta = 4000;

class CerrojoCarpeta {
 public:
  // Nothing held yet.
  CerrojoCarpeta();
  ~CerrojoCarpeta();
  CerrojoCarpeta(const CerrojoCarpeta&) = delete;
  CerrojoCarpeta& operator=(const CerrojoCarpeta&) = delete;

  // Takes the lock of `carpeta`, waiting for it up to `espera_ms`
  // milliseconds; false when another process still holds it then (or the
  // lock file cannot be made). A lock left by a process that no longer runs
  // is taken over at once. A folder held by a process that runs is in use
  // even when this process cannot write in it.
  bool tomar(const QString& carpeta, int espera_ms);

  // Lets go (also done by the destructor).
  void soltar();

  bool tomado() const;

  // After a failed tomar(): true when another process holds the folder,
  // false when the lock file could not be made (a folder that cannot be
  // written, a full disk, something that is no file at the lock's path).
  bool en_uso() const { return en_uso_; }

  // After a failed tomar(): the folder cannot be written (read-only, or
  // without permission) and no running process holds it, so no lock file
  // can be made or taken over.
  bool solo_lectura() const { return sin_escritura_ != 0; }

  // The message of a failed tomar(): the folder in use (held from another
  // machine: naming the lock file and how to free it), something that is
  // no file at the lock's path (a folder, a link, even one to nothing), a
  // folder that cannot be written, or the lock file that could not be made.
  QString motivo() const;

 private:
  std::unique_ptr<QLockFile> archivo_;
  bool en_uso_ = false;
  bool de_otra_maquina_ = false;  // the holder runs, or ran, on another machine
  QString maquina_ajena_;         // its machine's name, as the lock file says
  bool otra_cosa_ = false;
  int sin_escritura_ = 0;   // errno of a folder that cannot be written
  int error_al_crear_ = 0;  // errno left by the failed making of the lock file
};

// The folder held by this process for the rest of its life (the program
// shares the work tables from its start to its end). A second call for the
// same folder holds it already and returns true. A folder that cannot be
// written and that no running process holds: true without a lock. False, with
// the reason in `motivo` (CerrojoCarpeta::motivo()), when the lock cannot
// be held: another process holds it, something that is no file stands at
// the lock's path, or the lock file cannot be made.
bool tomar_carpeta_de_por_vida(const QString& carpeta, int espera_ms, QString* motivo = nullptr);

}  // namespace platform
