#pragma once
// The system's folder: the folder that holds the executable and every file the
// almanac reads and writes (ephemeris tables, databases, report files, help).
#include <QString>

namespace platform {

// Sets the folder explicitly (tests give a temporary copy); "" undoes it.
void fijar_carpeta_sistema(const QString& carpeta);

// The folder in use. Unless set, the folder of the running executable.
QString carpeta_sistema();

// Full path of a file of the system's folder. Names are matched without regard
// to letter case ("F_LUNA.MDB" finds "F_LUNA.mdb"); a name that matches no file
// yields the path spelled as given, so a new file can be created under it.
QString archivo_sistema(const QString& nombre);

}  // namespace platform
