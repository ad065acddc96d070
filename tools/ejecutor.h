#pragma once
// The headless driver of the general request, for tests, benchmarks and
// outside checks: it takes the request as command-line arguments, stores it
// in ENTRA of a folder as the general dialog's "Calcular" would (the same
// checks, the same refusals), runs the computing entry and leaves the report
// files in that folder. The screen is taken as 1024 x 768 pixels with the
// main window maximised, so ANCHO_PANTALLA and ANCHO_PAGINA are 1024.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <initializer_list>

namespace ejecutor {

// Screen and page widths every run uses.
inline constexpr int kAnchoPantalla = 1024;
inline constexpr int kAnchoPagina = 1024;

struct Argumentos {
  QString carpeta;
  bool iluminacion = false;  // --kind ilu: the daylight table, which takes the place only
  bool sidereo = false;      // --kind sid: the civil time of a sidereal time (tools/ejecutor_sidereo.h)
  bool fases = false;        // --kind fases: the phase dialog, which takes the date and zone only
  int tipo = 0;         // TIPO_CALCULO, a kind of the table of request kinds
  int modo = -1;        // MODO_SP_LUNA, -1 when not given
  int planeta = -1;     // COD_PLANETA, -1 when not given
  QString fecha;        // dd/mm/yyyy
  QString hora;         // hh:mm:ss
  QString latitud;      // sDD:MM:SS, s "+" north, "-" south, "0" no hemisphere
  QString longitud;     // sDDD:MM:SS, s "+" east, "-" west, "0"
  QString huso;         // sHH:MM
  QString cantidad;     // repetitions
  QString intervalo;    // interval, in units of `unidad`
  QString unidad;       // minutos, horas or dias
  // Set by leer_argumentos when the folder could not be looked at: the
  // system's error of that look (0 otherwise).
  int error_carpeta = 0;
};

// The text of --help.
QString ayuda();

// Writes `texto` on standard output, whole and flushed: what the driver
// prints (--help, the result of --kind sid and fases) goes this one way.
// When it cannot be written (a full disk, a device that takes nothing),
// one line on standard error says so with the system's reason
// ("No se pudo escribir el resultado. (no queda espacio en el disco)", with
// `frase`) and the result is false: the run ends with 1. The first write
// also has standard output closed when the process ends, and a close that
// fails then (a disk that tells a write's failure only then) ends the
// process with 1, said in the same line.
bool escribir_salida(const QString& texto, const QString& frase);
// The phrases of the driver's outputs.
QString frase_resultado();
QString frase_ayuda();

// A group of digits: at least `minimo` of them, at most `maximo`.
struct Grupo {
  int minimo, maximo;
};

// True when `texto` is groups of the digits 0 to 9 joined by `separador`,
// one for each of `grupos` ("1/3/2026" is three groups joined by '/'). The
// groups go to `partes` when given.
bool grupos_de_cifras(QStringView texto, QChar separador, std::initializer_list<Grupo> grupos,
                      QStringList* partes = nullptr);

// Reads the arguments (without the program's name). On a fault returns false
// with the reason in `error`, which names the argument and what it takes (a
// --folder that does not exist too). Given `pdf`, --pdf FILE is taken too and its
// file put there (left empty when not given).
bool leer_argumentos(const QStringList& args, Argumentos& a, QString& error, QString* pdf = nullptr);

// Runs one request: fixes the process's number forms and the system's folder,
// registers the computing entries, finds the kind's row and hands the boxes'
// values, the row and the screen widths to the general request
// (solicitud::calcular_fila). Takes arguments that leer_argumentos accepted.
// Messages go through platform::mensaje. Returns 0 when the report was
// written, 1 when the request was refused or stopped.
int ejecutar(const Argumentos& a);

}  // namespace ejecutor
