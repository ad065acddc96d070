#pragma once
// The system's folder: the folder that holds the executable and every file the
// almanac reads and writes (ephemeris tables, databases, report files, help).
#include <QByteArray>
#include <QString>

namespace platform {

// The file names of the system's own programs: the program, the headless
// driver and the driver's printing program.
inline constexpr const char* kPrograma = "veldrana";
inline constexpr const char* kProgramas[] = {kPrograma, "veldrana-run", "veldrana-run-pdf"};

// Sets the folder explicitly (tests give a temporary copy); "" undoes it.
void fijar_carpeta_sistema(const QString& carpeta);

// The folder in use. Unless set, the folder of the running executable.
QString carpeta_sistema();

// The folder of the running program as the system names it, from the
// system's link to the program: the folder carpeta_sistema() gives as its
// text when none is set. Empty when the link cannot be read.
QByteArray carpeta_del_programa();

// The working folder as the system gives it, also deeper than PATH_MAX:
// empty, with errno, when it cannot be had.
QByteArray carpeta_de_trabajo();

// Why `carpeta` cannot be a system's folder, as a phrase that names it:
// "no existe la carpeta X", "X no es una carpeta", or "no se puede entrar en
// la carpeta X" with the system's reason (a folder without search
// permission, or one inside such a folder); "" for a folder this process can
// enter. `error`, when given, receives the system's error of a look that
// failed (0 for none, or for a folder that is not there).
QString motivo_sin_carpeta(const QString& carpeta, int* error = nullptr);

// Full path of a file of the system's folder. Names are matched without regard
// to letter case ("F_LUNA.MDB" finds "F_LUNA.mdb"); a name that matches no file
// yields the path spelled as given, so a new file can be created under it.
QString archivo_sistema(const QString& nombre);

}  // namespace platform
