#pragma once
// The report file set and the common report header.
//
// Every table is written as a fixed-width text report into the system's
// folder, in one of two forms chosen by its row count:
//   short (33 rows or fewer): SALIDA_M.TXT holds the whole report;
//   long (more than 33 rows): SALIDA_TIT.TXT holds everything above the rows
//   (opening blank line, header, column titles) and SALIDA.TXT the rows and
//   any closing lines.
// Lines are Windows-1252 text ended by CR LF; the blank lines of the frame
// hold one space. CANT_FILAS (estado()) keeps the row count of the last report
// written, so the viewers and the save command know which form is shown.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

namespace platform {
class ArchivoTexto;
class CambioArchivos;
}  // namespace platform

enum class FormaInforme { Corta, Larga };

// Reports of more rows than this are written in the long form.
constexpr long kFilasFormaCorta = 33;

// The form of a report of `filas` rows (also of the last report, from
// CANT_FILAS).
FormaInforme forma_informe(long filas);

// The report files of a form, in showing order: {"SALIDA_M.TXT"}, or
// {"SALIDA_TIT.TXT", "SALIDA.TXT"}.
QStringList archivos_informe(FormaInforme forma);

// A text preceded by the blanks that centre it in a page of 180 columns:
// (180 - length) / 2, halves rounded to even (21 characters get 80 blanks,
// 22 get 79, 23 get 78). A text longer than the page gets none.
QString centrar_en_pagina(const QString& texto);

// One report being written. The writer gives the row count, then the header
// lines and the row lines; nothing reaches the files until cerrar(), so a
// writer that fails halfway leaves the last report as it was.
class InformeSalida {
 public:
  explicit InformeSalida(long filas);

  FormaInforme forma() const { return forma_; }

  // A line of the header file: SALIDA_M.TXT (short) or SALIDA_TIT.TXT (long).
  void cabecera(const QString& linea);
  // A row line, or a closing line after the rows: SALIDA_M.TXT (short, after
  // the header lines) or SALIDA.TXT (long).
  void fila(const QString& linea);

  // Writes the files of the form, each created anew and put in place
  // together (poner_informe; the files of the other form keep the last
  // report of that form), then stores the row count in CANT_FILAS. A file
  // that cannot be written raises platform::ErrorArchivo.
  void cerrar();

 private:
  long filas_;
  FormaInforme forma_;
  QStringList cabecera_;
  QStringList filas_texto_;
};

// The report files of one request kept back until the whole request is
// done: while one lives, every report file written (the template's copy
// too) waits beside its place, and confirmar() puts them all in place
// together. Without confirmar() the folder keeps the last complete report,
// and a kill at any moment leaves it, or the new report once
// recuperar_informe() ran.
class CambioInforme {
 public:
  CambioInforme();
  ~CambioInforme();
  CambioInforme(const CambioInforme&) = delete;
  CambioInforme& operator=(const CambioInforme&) = delete;

  // The report files ready to take their places, nothing moved yet, and
  // their journal in place even for one file (platform::CambioArchivos::
  // preparar), so that what is put in place on the strength of them (a
  // printout) is never left beside the last report: a failure raises
  // platform::ErrorArchivo and keeps the last report.
  void preparar();
  // A file made of the report outside the folder (a printout) that takes its
  // place with the report, all or none: `destino` and the new file `nuevo`
  // its maker writes beside it, named with kSufijoImpreso
  // (platform::CambioArchivos::acompanar). Told before that new file is
  // made; preparar() then names it in the journal.
  void acompanar(const QString& nuevo, const QString& destino);
  // The request is done: its report files take their places, all or none
  // (a change stopped halfway is finished by recuperar_informe()). A file
  // that cannot take its place raises platform::ErrorArchivo. `antes`, when
  // given, puts in place what was made of the report (a printout) once every
  // report file is found ready, before the first takes its place: false, or
  // an exception, keeps the last report.
  void confirmar(const std::function<bool()>& antes = {});

 private:
  std::unique_ptr<platform::CambioArchivos> cambio_;
};

// Puts a written report file (SALIDA_M.TXT, SALIDA_TIT.TXT, SALIDA.TXT) in
// place: with the others of the same call, all or none, or into the
// CambioInforme of the request under way.
void poner_informe(std::initializer_list<platform::ArchivoTexto*> archivos);

// The text of the report file `nombre` (CR LF read as "\n") for the request
// under way: its new file, read through the handle that wrote it, while a
// CambioInforme keeps it back, else the folder's file. Raises
// platform::ErrorArchivo when it cannot be read.
QString texto_informe(const QString& nombre);

// The ending of the new file of a printout of the report, beside its target
// (".informe.pdf.4711.9f3c2a1b7d6e5f40.pdf-nuevo"): the report's journal names it
// (CambioInforme::acompanar), and recuperar_informe() follows a companion
// only under such a name.
inline constexpr QLatin1String kSufijoImpreso(".pdf-nuevo");

// Run first by whoever takes the system's folder: finishes putting in place
// the report a killed request was putting in place, or undoes a change whose
// printout had not taken its place (platform::recuperar_cambio), and
// removes the new files a killed request left. A file that cannot take its
// place raises platform::ErrorArchivo.
void recuperar_informe();

// The texts of the common header that belong to one request: its title and
// its place, as the request routine writes them from the boxes
// ("Sur 34°36'00\" ", "Oeste 058°22'30\"", "Oeste 03h00m"). A value handed
// to each report writer; nothing keeps it between requests.
struct EncabezadoInforme {
  QString titulo;
  QString latitud;
  QString longitud;
  QString huso;
};

// The five text lines of the common header, without indent: the three lines
// naming the organisation, the request's title, and the place line
// "Ubicación", "  ", "Latitud: ", latitude, "  ", "Longitud: ", longitude,
// "  ", "Huso Horario: ", zone. Headers of other widths indent these same
// lines.
QStringList lineas_encabezado(const EncabezadoInforme& encabezado);

// The common header: nine lines written to the header file, the five lines
// of lineas_encabezado() each centred in 180 columns, with a " " line between
// each two and none after the last.
void ENCABEZADO_UBICACION(InformeSalida& informe, const EncabezadoInforme& encabezado);

// Showing a written report. The display library installs the handler that
// opens the viewer of the form (the one-box viewer for the short form, the
// two-box viewer for the long one); without a handler nothing is shown.
using ManejadorVisorInforme = std::function<void(FormaInforme)>;
ManejadorVisorInforme instalar_visor_informe(ManejadorVisorInforme manejador);
void mostrar_visor_informe(FormaInforme forma);
