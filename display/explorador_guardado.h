#pragma once
// Saving the report on screen as a text file of the user's choice, without
// windows: the save dialog (Explorador) checks the name and the folder here
// and has the file written here.
//
// The saved file holds the report's lines in the report encoding
// (Windows-1252), each ended by CR LF:
//  - a short report (CANT_FILAS 33 or less): every line of SALIDA_M.TXT;
//  - a long one: the lines of SALIDA_TIT.TXT that are not empty (a line of
//    blanks is kept), one line of eight blanks, then every line of SALIDA.TXT.
// The lines pass through the line store SALIDA_IMP of SALIDA_IMP.MDB in their
// order, and the store is empty again afterwards, whatever happened.
//
// The file is written as every file the user names (platform/archivo_nuevo.h):
// into a new file beside it, which takes the name only once every line is on
// the disk, with the permissions of the file it replaces; a failed save (a
// full disk) leaves the folder, the report files and the system's own files
// as they were, and says the system's reason.
#include "platform/destino_usuario.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace explorador {

// The report's lines as the saved file holds them, for a report of
// `cant_filas` rows. A missing report file raises platform::ErrorArchivo.
QStringList lineas_informe(std::int16_t cant_filas);

// A name the file can be saved under: letters A to Z and blanks only, not
// all blanks, at most 20 characters (the name box turns letters upper case).
bool nombre_valido(const QString& nombre);

// The full path of the saved file: the folder, a separator unless the
// folder already ends with one, the name and ".TXT".
QString ruta_destino(const QString& carpeta, const QString& nombre);

// The file the name `nombre` in `carpeta` leads to, judged as every file the
// user names is (platform::juzgar_destino, with the files requests write):
// refused, among others, when it is one of the system's own files
// (Rechazo::DelSistema), however the folder is spelled and whatever link
// leads there. No journal names a saved report: its path need only fit the
// system's limits.
platform::DestinoUsuario destino_guardado(const QString& carpeta, const QString& nombre);

// A failed save, in one sentence with its cause in brackets: "No se pudo
// guardar el archivo INFORME.TXT en la carpeta /tmp. (es una carpeta)".
QString no_se_guardo(const QString& carpeta, const QString& nombre, const QString& causa);

// Saves the report of `cant_filas` rows as `nombre`.TXT in `carpeta`,
// replacing a file of that name there. The name must have been checked
// (nombre_valido); the target is judged here again (destino_guardado), right
// before it is written. Failures raise platform::ErrorArchivo or
// platform::ErrorDatos, and nothing is lost.
void guardar_informe(const QString& carpeta, const QString& nombre, std::int16_t cant_filas);

}  // namespace explorador
