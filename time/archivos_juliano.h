#pragma once
// The files through which the Julian-day calendar is printed, in the system's
// folder, Windows-1252 text with CR LF line ends:
//   JULIANO.TXT   the grid as it is shown, one line per row, the cells
//                 separated by a Tab (32 lines of 13 fields);
//   SALIDA_J.TXT  the printed copy: a centred heading of twelve lines, the
//                 month line, an empty line, then every line of JULIANO.TXT
//                 after the first behind 15 blanks, Tabs kept.
// Each file is created anew; a file that cannot be read or written raises
// platform::ErrorArchivo, whose text names the file.
#include "time/calendario_juliano.h"

#include <QChar>
#include <QString>
#include <QStringList>

inline constexpr const char* kArchivoRejilla = "JULIANO.TXT";
inline constexpr const char* kArchivoImpresion = "SALIDA_J.TXT";

// Every file written for the Julian-day calendar: the two above and the day
// tables (archivo_tabla_dias).
QStringList archivos_juliano();

// Run by whoever takes the system's folder, as recuperar_informe() is:
// removes the new files a killed process left beside those files.
void recuperar_archivos_juliano();

// Writes rows of cells to a file: each row one line, its cells from the first
// to the last with `separador` between two neighbours, texts as they are.
void escribir_rejilla(const Rejilla& filas, const QString& ruta, QChar separador);

// The four lines naming the almanac's organisation at the top of the heading.
QStringList lineas_organizacion();

// The print title TIT_JULIANO: the calendar's title, six blanks and its
// subtitle ("Día Juliano Anual      Cálculo Realizado para la 0 Hr. UTC.").
QString titulo_impresion(const QString& titulo, const QString& subtitulo);

// The page width the printed calendar is centred on, whatever the screen.
inline constexpr int kAnchoPaginaJuliano = 1040;

// TITULOS_JULIANO: the twelve heading lines: the four organisation lines,
// the print title and the year line (LINEA_ANO_JULIANO), each behind the
// blanks that centre it on a page of `ancho_pagina` (((ancho_pagina - 8 x
// length) / 7.42) / 2, halves to even) and followed by a line " ". The
// printed calendar passes kAnchoPaginaJuliano.
QStringList TITULOS_JULIANO(const QString& titulo, const QString& linea_ano,
                            int ancho_pagina = kAnchoPaginaJuliano);

// The fixed line of the month names over the printed grid.
QString linea_meses_impresion();

// Writes SALIDA_J.TXT from JULIANO.TXT, both in the system's folder.
void escribir_salida_j(const QString& titulo, const QString& linea_ano);

// The text of SALIDA_J.TXT as it goes on paper: two empty lines first, the
// heading's texts centred as a report's header is (centrar_en_pagina), so that
// printing sets them over the grid as it sets a report's header over its
// table, and each Tab turned into the blanks up to the next column multiple
// of 8, the stops the month line is laid out on.
QString texto_impresion_juliano();
