#pragma once
// One request at a time in a system folder. A request, from its first read
// of the folder to its last written report file, holds the folder's lock:
// the system's own lock on a lock file in the folder, which names the
// process that holds it. The lock is let go however the holder ends (the
// system lets go of a process that ends, killed or not; the file is removed
// when the holder lets go, and the file of a process that no longer runs is
// taken over by the next one). A lock file made on another machine is never
// taken over: this machine cannot tell whether its holder still runs there.
#include <QString>

namespace platform {

// The message of a request, or of the program's start, that finds the
// folder held by a request (or by a holder that names no program of its own).
QString texto_carpeta_en_uso();

// The message of a request, or of the program's start, that finds the
// folder held by the program open in it.
QString texto_programa_abierto();

// The lock file's name inside the system's folder.
QString nombre_cerrojo();

// Makes a name the program owns in the system's folder (its lock file, a
// database's journals) ready to be opened by name, without opening or
// following what stands there: nothing or a regular file is left as it is; a
// pipe, a socket or a device, which hold nothing and would hang or mislead
// whoever opens them, is removed. A folder or a link, which may lead to
// someone's files, is left as it is, and so is a special file that cannot
// be removed. Returns the one-line Spanish refusal that names the entry in
// those cases, or an empty text when the name is free or a regular file.
QString despejar_nombre_propio(const QString& ruta);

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
  // lock file cannot be made). A lock file that no running process holds is
  // taken over at once, whatever it names on this machine. A pipe, a socket
  // or a device at the lock's path is removed first, never opened. A folder
  // held by a process that runs is in use even when this process cannot
  // write in it.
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

  // The message of a failed tomar(): the folder in use, by a request or by
  // the program open in it, as the lock file names its holder (held from
  // another machine: naming the lock file and how to free it), something
  // that is no file at the lock's path (a folder, a link, even one to
  // nothing), a folder that cannot be written, or the lock file that could
  // not be made.
  QString motivo() const;

 private:
  int descriptor_ = -1;  // the lock file, locked by the system while open
  QString ruta_;         // its path
  bool en_uso_ = false;
  bool de_otra_maquina_ = false;  // the holder runs, or ran, on another machine
  QString maquina_ajena_;         // its machine's name, as the lock file says
  bool del_programa_ = false;     // the holder is the program, as the lock file says
  QString rechazo_;  // the refusal of what stands at the lock's path, when it is no file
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
