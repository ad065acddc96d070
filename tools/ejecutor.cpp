/*
 * Reads the command line of a one-request run and performs the request as the entry dialogs would.
 * leer_argumentos parses the options with QCommandLineParser and refuses unknown, repeated, empty
 * or misplaced ones. It then hands the values to the reader of the kind (ilu, sid, fases or the
 * general kinds), which checks shapes and ranges, and the folder is checked last. ejecutar must
 * only get an Argumentos that passed this reading: it splits the same texts again without checks,
 * fills the dialog boxes with zero-padded values and returns 0 when the request was computed, else
 * 1. escribir_salida writes standard output and, on its first use, registers the closing of it at
 * exit.
 */
#include "tools/ejecutor.h"

#include "app/dat_entra_ilu_solicitud.h"
#include "app/registro_pedidos.h"
#include "app/solicitud.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/regional.h"
#include "platform/sistema.h"
#include "tools/ejecutor_fases.h"
#include "tools/ejecutor_sidereo.h"
#include "tools/limites_argumentos.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <algorithm>

namespace ejecutor {

namespace {

// A number text zero-padded as the dialog's arrows write it.
QString relleno(const QString& t, int cifras) { return t.rightJustified(cifras, QLatin1Char('0')); }

// sDD:MM:SS or sHH:MM: the sign and the parts.
struct Coordenada {
  // Holds '+', '-' or '0'; '0' marks a value with no hemisphere or side.
  QChar signo;
  // Holds the digit groups as written, unpadded: "+5:3:0" gives 5, 3 and 0.
  QStringList partes;
};

// Accepts one to nine ASCII digits with no sign, so "+1" and "-1" fail and toInt cannot overflow
// an int.
bool entero(const QString& t) { return grupos_de_cifras(t, QChar(), {{1, 9}}); }

// A bare "0" is taken before the group check because it has no groups after its sign. Any other
// text that starts with 0 reads the 0 as the sign, so a zone "012:30" is sign 0 with 12 and 30. On
// failure `c` is left as it was.
bool leer_coordenada(const QString& texto, int partes, int cifras, Coordenada& c) {
  if (texto == QLatin1String("0")) {
    c.signo = QLatin1Char('0');
    c.partes = QStringList(partes, QStringLiteral("0"));
    return true;
  }
  // s followed by `partes` groups: the first of up to `cifras` digits, the
  // others of up to 2; s is +, - or 0.
  if (texto.isEmpty() || !QStringView(u"+-0").contains(texto.at(0))) return false;
  QStringList grupos;
  const QStringView resto = QStringView(texto).mid(1);
  // Any count other than 3 or 2 reads a single group.
  const bool ok = partes == 3   ? grupos_de_cifras(resto, u':', {{1, cifras}, {1, 2}, {1, 2}}, &grupos)
                  : partes == 2 ? grupos_de_cifras(resto, u':', {{1, cifras}, {1, 2}}, &grupos)
                                : grupos_de_cifras(resto, u':', {{1, cifras}}, &grupos);
  if (!ok) return false;
  c.signo = texto.at(0);
  c.partes = grupos;
  return true;
}

// toInt gives 0 for a text that is no number; the texts that reach this call were checked before.
int numero(const QString& t) { return t.toInt(); }

bool contiene(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// "6, 7 y 8".
QString enumeracion(const std::vector<int>& v) {
  // An empty list gives an empty text, and a single value gives that value alone.
  QString r;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i > 0) r += i + 1 == v.size() ? QStringLiteral(" y ") : QStringLiteral(", ");
    r += QString::number(v[i]);
  }
  return r;
}

// "4" for one value, "0 o 1" for two, "un número de 1 a 9" for a run of
// consecutive values, else "uno de 1, 3 o 7".
QString alternativas(const std::vector<int>& v) {
  if (v.empty()) return QStringLiteral("un valor registrado");
  if (v.size() == 1) return QString::number(v[0]);
  if (v.size() == 2) return QStringLiteral("%1 o %2").arg(v[0]).arg(v[1]);
  // A run is told when last minus first plus one equals the count: 1, 2, 3, 4 gives "un número de
  // 1 a 4", while 1, 3, 7 (7 is not 3) is listed.
  if (v.back() - v.front() + 1 == int(v.size()))
    return QStringLiteral("un número de %1 a %2").arg(v.front()).arg(v.back());
  QString r = QStringLiteral("uno de ");
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i > 0) r += i + 1 == v.size() ? QStringLiteral(" o ") : QStringLiteral(", ");
    r += QString::number(v[i]);
  }
  return r;
}

// Whether some row of the kind sets the Moon's mode.
bool lleva_modo(int tipo) {
  // A negative MODO_SP_LUNA marks a row that sets no mode; one row of the kind that sets a mode is
  // enough.
  for (const pedidos::TipoPedido& t : pedidos::tipos())
    if (t.tipo == tipo && t.codigos.MODO_SP_LUNA >= 0) return true;
  return false;
}

// --kind ilu: the daylight dialog has no date, time, count or interval.
bool leer_iluminacion(Argumentos& a, const QString& modo, const QString& planeta, QString& error) {
  // A const view so that every pointer in the braced list below is const QString*, which the
  // range-for needs in order to deduce one element type.
  const Argumentos& leidos = a;
  for (const QString* v : {&modo, &planeta, &leidos.fecha, &leidos.hora, &leidos.cantidad, &leidos.intervalo,
                           &leidos.unidad})
    if (!v->isEmpty()) {
      error = QStringLiteral("--kind ilu lleva solo --folder, --lat, --lon y --zone");
      return false;
    }
  // Each place value with its group count, its first group's digit limit and the form named in the
  // message.
  const struct {
    const char* nombre;
    const QString& valor;
    int partes, cifras;
    const char* forma;
  } lugar[] = {{"--lat", a.latitud, 3, 2, "sDD:MM:SS"}, {"--lon", a.longitud, 3, 3, "sDDD:MM:SS"},
               {"--zone", a.huso, 2, 2, "sHH:MM"}};
  // Stray options are told first, then a missing folder, then the shape of each place value in the
  // order lat, lon, zone.
  if (a.carpeta.isEmpty()) {
    error = QStringLiteral("Falta --folder");
    return false;
  }
  for (const auto& l : lugar) {
    Coordenada c;
    // Only the shape is checked here; the parts are read again in ejecutar_iluminacion.
    if (!leer_coordenada(l.valor, l.partes, l.cifras, c)) {
      error = QStringLiteral("%1 debe tener la forma %2").arg(QLatin1String(l.nombre), QLatin1String(l.forma));
      return false;
    }
  }
  // Values outside the arrows are refused here, naming the argument, before
  // the dialog's own check of the zone against the longitude.
  if (!verificar_lugar(a, error)) return false;
  // Marks the run for ejecutar, which then skips the lookup of the kind's row.
  a.iluminacion = true;
  return true;
}

// The daylight request with the place of the arguments, as the daylight
// dialog's "Calcular" makes it; the boxes hold what its arrows would write.
int ejecutar_iluminacion(const Argumentos& a) {
  Coordenada lat, lon, huso;
  // The results are not checked: leer_iluminacion already accepted these texts, so each has three
  // or two parts, with zeros for a bare "0".
  leer_coordenada(a.latitud, 3, 2, lat);
  leer_coordenada(a.longitud, 3, 3, lon);
  leer_coordenada(a.huso, 2, 2, huso);
  CajasLugarIlu c;
  // A latitude of "+5:3:0" becomes the boxes 05, 03 and 00 with norte set; sign 0 sets neither
  // norte nor sur.
  c.g_lat = relleno(lat.partes[0], 2), c.m_lat = relleno(lat.partes[1], 2), c.s_lat = relleno(lat.partes[2], 2);
  c.norte = lat.signo == QLatin1Char('+'), c.sur = lat.signo == QLatin1Char('-');
  c.g_long = relleno(lon.partes[0], 3), c.m_long = relleno(lon.partes[1], 2), c.s_long = relleno(lon.partes[2], 2);
  c.este = lon.signo == QLatin1Char('+'), c.oeste = lon.signo == QLatin1Char('-');
  c.h_huso = relleno(huso.partes[0], 2), c.m_huso = relleno(huso.partes[1], 2);
  c.huso_este = huso.signo == QLatin1Char('+'), c.huso_oeste = huso.signo == QLatin1Char('-');
  // Exit 0 only when the dialog's computation reports Calculado; any other result gives 1.
  return iluminacion::calcular_iluminacion(c, iluminacion::titulo_iluminacion()) == solicitud::Resultado::Calculado
             ? 0
             : 1;
}

}  // namespace

// Walks the text once. Before every group but the first it needs `separador`, then a run of ASCII
// digits whose length must lie in the group's minimo..maximo, and at the end nothing may be left
// over. With one group the separator is never compared. "1/2/2026" fits {1,2},{1,2},{4,4};
// "1/2/26" fails on the year and "1/2/2026x" on the leftover. Groups read before a failure stay
// appended to `partes`.
bool grupos_de_cifras(QStringView texto, QChar separador, std::initializer_list<Grupo> grupos,
                      QStringList* partes) {
  qsizetype i = 0;
  for (const Grupo& g : grupos) {
    if (&g != grupos.begin()) {
      if (i >= texto.size() || texto[i] != separador) return false;
      ++i;
    }
    const qsizetype inicio = i;
    while (i < texto.size() && texto[i] >= u'0' && texto[i] <= u'9') ++i;
    if (i - inicio < g.minimo || i - inicio > g.maximo) return false;
    if (partes) partes->append(texto.mid(inicio, i - inicio).toString());
  }
  return i == texto.size();
}

// Only returns the --help text; the caller decides where it is written.
QString ayuda() {
  return QString::fromUtf8(
      "Uso: veldrana-run --folder DIR --kind K [--mode M] [--planet P] --date dd/mm/yyyy\n"
      "                  --time hh:mm:ss --lat sDD:MM:SS --lon sDDD:MM:SS --zone sHH:MM\n"
      "                  --count N --interval I --unit minutos|horas|dias\n"
      "\n"
      "Guarda el pedido en ENTRA de DIR como lo haría \"Calcular\" del diálogo general\n"
      "(las mismas verificaciones y los mismos rechazos), ejecuta el cálculo y deja los\n"
      "archivos del informe en DIR (SALIDA_M.TXT, o SALIDA_TIT.TXT y SALIDA.TXT).\n"
      "DIR debe tener los archivos del sistema (bases de datos y tablas de efemérides).\n"
      "\n"
      "  --folder DIR     carpeta del sistema donde se calcula\n"
      "  --kind K         TIPO_CALCULO: 1 ángulo horario y declinación del Sol,\n"
      "                   2 salida y puesta del Sol, 3 altura y azimut del Sol,\n"
      "                   6 ángulo horario y declinación, 7 altura y azimut y 8 salida y\n"
      "                   puesta de un planeta (con --planet), 4 salida y puesta de la\n"
      "                   Luna (con --mode), 5 altura y azimut de la Luna, 9 tiempo sidéreo;\n"
      "                   ilu tiempo de iluminación de los 366 días desde el 01/01/2026,\n"
      "                   que lleva solo --folder, --lat, --lon y --zone (no guarda ENTRA);\n"
      "                   sid hora oficial de la hora sidérea local --time del día --date\n"
      "                   (de 2026), que lleva solo --folder, --date, --time, --lon, --zone\n"
      "                   y --lat (sin uso); imprime Label2=hh:mm:ss (no guarda ENTRA)\n"
      "                   fases la fase de la Luna del día en el huso, como \"Calcular Fase\",\n"
      "                   que lleva solo --folder, --date y --zone e imprime Label1= .. Label8=\n"
      "                   y Picture1= (no guarda ENTRA)\n"
      "  --mode M         MODO_SP_LUNA (1 salida y puesta del día, 0 según el tránsito)\n"
      "  --planet P       COD_PLANETA (1 Marte, 2 Júpiter, 3 Saturno, 4 Venus)\n"
      "  --date           fecha civil del pedido\n"
      "  --time           hora civil (los cálculos 2, 4 y 8 no la usan)\n"
      "  --lat, --lon     s es \"+\" (norte, este), \"-\" (sur, oeste) o \"0\" (valor cero,\n"
      "                   sin hemisferio marcado); los cálculos 1, 6 y 9 no usan la latitud\n"
      "  --zone           huso horario, s como en la longitud\n"
      "  --count N        cantidad de repeticiones (1 a 30000)\n"
      "  --interval I     intervalo (1 a 366) en la unidad dada; los cálculos por días\n"
      "                   toman siempre 1 día\n"
      "  --unit U         unidad del intervalo: minutos, horas o dias\n"
      "  --help           muestra este texto\n"
      "\n"
      "Pantalla fija de 1024 x 768 píxeles con la ventana principal maximizada:\n"
      "ANCHO_PANTALLA = 1024 y ANCHO_PAGINA = 1024.\n"
      "Cada opción va una sola vez y con un valor. Un solo pedido a la vez en DIR: si\n"
      "otro cálculo la ocupa, o el programa está abierto en ella, espera unos segundos\n"
      "y sale con 1.\n"
      "Sale con 0 cuando escribió el informe, 1 cuando el pedido fue rechazado o se\n"
      "detuvo (el mensaje se imprime en la salida de errores) y 2 ante argumentos\n"
      "inválidos o una carpeta que no existe.\n");
}

namespace {

// What standard output's close is told as, and whether a failure was told
// already (the run then ends with 1 on its own way).
QString& frase_de_la_salida() {
  static QString f;
  return f;
}
// Set by the first failure: later writes then do nothing and the close at exit is skipped, so
// standard error gets one such line per run.
bool salida_fallida = false;

// One line on standard error: the output's phrase and the system's reason.
void decir_fallo_de_salida(int error) {
  salida_fallida = true;
  const QByteArray linea = (platform::con_error(frase_de_la_salida(), error) + QLatin1Char('\n')).toUtf8();
  // Written straight to stderr and flushed, apart from standard output, which has just failed.
  std::fwrite(linea.constData(), 1, std::size_t(linea.size()), stderr);
  std::fflush(stderr);
}

// At the process's end: standard output closed, and a close that fails is a
// run that fails.
void cerrar_salida() {
  if (salida_fallida) return;
  // errno is cleared so that only the close's own error is told; a failure that sets no errno is
  // told as EIO.
  errno = 0;
  if (std::fclose(stdout) == 0) return;
  // _exit ends the process at once with status 1, from inside the exit handlers, in place of the
  // status the run was ending with.
  decir_fallo_de_salida(errno != 0 ? errno : EIO);
  ::_exit(1);
}

}  // namespace

// The phrases callers pass to escribir_salida, told if writing or closing standard output fails.
QString frase_resultado() { return QStringLiteral("No se pudo escribir el resultado."); }
QString frase_ayuda() { return QStringLiteral("No se pudo escribir la ayuda."); }

// The first call registers cerrar_salida through the static's initialiser, which runs only once.
bool escribir_salida(const QString& texto, const QString& frase) {
  static const bool al_terminar = [] {
    // The phrase the close may need is made before it is registered, so
    // that it outlives it.
    frase_de_la_salida() = QString();
    return std::atexit(cerrar_salida) == 0;
  }();
  (void)al_terminar;
  // The phrase is replaced on every call, even after a failure, so a failing close is told with
  // the last phrase given.
  frase_de_la_salida() = frase;
  if (salida_fallida) return false;
  const QByteArray bytes = texto.toUtf8();
  errno = 0;
  // A short write and a failed flush both count as failures; the text goes out as UTF-8.
  if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size()) &&
      std::fflush(stdout) == 0)
    return true;
  decir_fallo_de_salida(errno != 0 ? errno : EIO);
  return false;
}

namespace {
bool leer_general(Argumentos& a, const QString& tipo, const QString& modo, const QString& planeta, QString& error);
}  // namespace

// A null `pdf` leaves --pdf unregistered, so it is then refused as an unknown option. `a` is reset
// first, so a failed reading leaves only the values read before its error.
bool leer_argumentos(const QStringList& args, Argumentos& a, QString& error, QString* pdf) {
  // Only what the arguments give: nothing is left from an earlier reading.
  a = Argumentos{};
  QString tipo, modo, planeta;
  const struct {
    const char* nombre;
    QString* destino;
  } opciones[] = {
      {"folder", &a.carpeta}, {"kind", &tipo},        {"mode", &modo},           {"planet", &planeta},
      {"date", &a.fecha},     {"time", &a.hora},      {"lat", &a.latitud},       {"lon", &a.longitud},
      {"zone", &a.huso},      {"count", &a.cantidad}, {"interval", &a.intervalo}, {"unit", &a.unidad},
      {"pdf", pdf},
  };
  QCommandLineParser lector;
  // Compacted short options read "-xz" as -x and -z, and options after a plain word are still
  // parsed, so every word reaches the checks below.
  lector.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  lector.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  QSet<QString> conocidas;
  for (const auto& o : opciones)
    if (o.destino) {
      lector.addOption(QCommandLineOption(QString::fromLatin1(o.nombre), QString(), QStringLiteral("valor")));
      conocidas.insert(QStringLiteral("--") + QLatin1String(o.nombre));
    }
  // The parser takes the first element as the program's name, so a name is put before the
  // arguments.
  const bool leido = lector.parse(QStringList{QStringLiteral("veldrana-run")} + args);
  // True when args[i] is exactly a known option written alone, so the word after it is that
  // option's value and not the end of the options.
  const auto opcion_sola = [&](int i) { return i >= 0 && i < args.size() && conocidas.contains(args[i]); };

  // --pdf takes a file name, never the next option.
  if (pdf) {
    const QStringList v = lector.values(QStringLiteral("pdf"));
    // Covers two cases. In the first, parsing failed with --pdf last, so no name follows it. In
    // the second, its value is empty or begins with "--", as in "--pdf --date 01/01/2026", where
    // the parser took the next option as the file name.
    if ((!leido && !args.isEmpty() && args.last() == QLatin1String("--pdf")) ||
        (!v.isEmpty() && (v[0].isEmpty() || v[0].startsWith(QLatin1String("--"))))) {
      error = QStringLiteral("--pdf lleva el nombre del archivo PDF");
      return false;
    }
  }
  // What the parser could not take: an unknown option (named as it was
  // written), an option last without its value, a word that is no option.
  if (!leido) {
    const QStringList desconocidas = lector.unknownOptionNames();
    // With no unknown name, the failure is an option left last without its value.
    if (desconocidas.isEmpty()) {
      error = QStringLiteral("Falta el valor de %1").arg(platform::nombre_visible(args.last()));
      return false;
    }
    const QString& n = desconocidas.first();
    // Finds the unknown name as written: "--colour=red" is found by its part before "=", and a
    // compacted "-xq" by its first letter. If nothing matches, the name is shown with one "-"
    // before it.
    QString escrito = QStringLiteral("-") + n;
    for (const QString& x : args)
      if (x.startsWith(QLatin1Char('-')) &&
          (x.section(QLatin1Char('='), 0, 0).mid(x.startsWith(QLatin1String("--")) ? 2 : 1) == n ||
           (!x.startsWith(QLatin1String("--")) && x.mid(1).startsWith(n)))) {
        escrito = x;
        break;
      }
    error = QStringLiteral("Argumento desconocido: %1").arg(platform::nombre_visible(escrito));
    return false;
  }
  // "--" ends the options for the parser; here it is no option at all.
  for (int i = 0; i < args.size(); ++i)
    if (args[i] == QLatin1String("--") && !opcion_sola(i - 1)) {
      // The parser reads "--" as the end of the options and the words after it as plain words; a
      // "--" is refused here unless it is the value of the option just before it.
      error = QStringLiteral("Argumento desconocido: --");
      return false;
    }
  // Any plain word left over is refused, naming the first one.
  if (!lector.positionalArguments().isEmpty()) {
    error = QStringLiteral("Argumento desconocido: %1").arg(platform::nombre_visible(lector.positionalArguments().first()));
    return false;
  }
  // Each option once, each with a value: never one taken over another.
  for (const auto& o : opciones) {
    if (!o.destino) continue;
    const QString nombre = QStringLiteral("--") + QLatin1String(o.nombre);
    // values() lists every occurrence, so a size above 1 is a repeat; "--date=" gives an empty
    // value, which is refused.
    const QStringList v = lector.values(QString::fromLatin1(o.nombre));
    if (v.size() > 1) {
      error = QStringLiteral("%1 aparece más de una vez").arg(nombre);
      return false;
    }
    if (v.size() == 1 && v[0].isEmpty()) {
      error = QStringLiteral("%1 no puede estar vacío").arg(nombre);
      return false;
    }
    if (v.size() == 1) *o.destino = v[0];
  }
  // Any kind other than ilu, sid or fases, including an empty one, goes to leer_general, which
  // reports it.
  const bool leidos = tipo == QLatin1String("ilu")     ? leer_iluminacion(a, modo, planeta, error)
                      : tipo == QLatin1String("sid")   ? leer_sidereo(a, modo, planeta, error)
                      : tipo == QLatin1String("fases") ? leer_fases(a, modo, planeta, error)
                                                       : leer_general(a, tipo, modo, planeta, error);
  if (!leidos) return false;
  // The folder last: every other argument is told first.
  if (const QString motivo = platform::motivo_sin_carpeta(a.carpeta, &a.error_carpeta); !motivo.isEmpty()) {
    error = QStringLiteral("--folder: ") + motivo;
    return false;
  }
  return true;
}

namespace {

// Checks run in a fixed order so that the message names the first problem. The order is the kind,
// missing options, mode and planet values, and whether the kind takes them. Then come the shapes
// of date, time, place and unit, and the ranges last.
bool leer_general(Argumentos& a, const QString& tipo, const QString& modo, const QString& planeta, QString& error) {
  // The kinds, the planets and the Moon's modes are those of the table of
  // request kinds. A kind that is none is told before what it would need.
  registrar_pedidos();
  const std::vector<int> tipos = pedidos::tipos_registrados();
  // An empty kind is left for the "Falta --kind" below. Leading zeros pass: "09" is kind 9.
  if (!tipo.isEmpty() && (!entero(tipo) || !contiene(tipos, tipo.toInt()))) {
    error = QStringLiteral("--kind debe ser %1").arg(alternativas(tipos));
    return false;
  }
  const struct {
    const char* nombre;
    const QString& valor;
  } obligatorios[] = {{"--folder", a.carpeta}, {"--kind", tipo},     {"--date", a.fecha},
                      {"--time", a.hora},      {"--lat", a.latitud}, {"--lon", a.longitud},
                      {"--zone", a.huso},      {"--count", a.cantidad}, {"--interval", a.intervalo},
                      {"--unit", a.unidad}};
  for (const auto& o : obligatorios)
    if (o.valor.isEmpty()) {
      error = QStringLiteral("Falta %1").arg(QLatin1String(o.nombre));
      return false;
    }

  a.tipo = tipo.toInt();
  // Mode and planet values are checked against those the registered rows use, whatever the kind;
  // whether the kind takes them is checked after.
  if (!modo.isEmpty()) {
    const std::vector<int> modos = pedidos::valores_codigo(&pedidos::Codigos::MODO_SP_LUNA);
    if (!entero(modo) || !contiene(modos, modo.toInt())) {
      error = QStringLiteral("--mode debe ser %1").arg(alternativas(modos));
      return false;
    }
    a.modo = modo.toInt();
  }
  if (!planeta.isEmpty()) {
    const std::vector<int> planetas = pedidos::valores_codigo(&pedidos::Codigos::COD_PLANETA);
    if (!entero(planeta) || !contiene(planetas, planeta.toInt())) {
      error = QStringLiteral("--planet debe ser %1").arg(alternativas(planetas));
      return false;
    }
    a.planeta = planeta.toInt();
  }
  // A Moon mode only for a kind whose rows set one.
  if (!modo.isEmpty() && !lleva_modo(a.tipo)) {
    error = QStringLiteral("--kind %1 no lleva --mode").arg(a.tipo);
    return false;
  }
  if (!pedidos::lleva_planeta(a.tipo) && !planeta.isEmpty()) {
    error = QStringLiteral("--kind %1 no lleva --planet").arg(a.tipo);
    return false;
  }
  // A planet kind without --planet: the message lists every registered kind that takes a planet,
  // as in "--kind 6, 7 y 8 llevan --planet".
  if (pedidos::lleva_planeta(a.tipo) && a.planeta < 0) {
    std::vector<int> con_planeta;
    for (int t : tipos)
      if (pedidos::lleva_planeta(t)) con_planeta.push_back(t);
    error = QStringLiteral("--kind %1 llevan --planet").arg(enumeracion(con_planeta));
    return false;
  }
  // Only the shapes are checked: "31/02/2026" passes here.
  if (!grupos_de_cifras(a.fecha, u'/', {{1, 2}, {1, 2}, {4, 4}})) {
    error = QStringLiteral("--date debe tener la forma dd/mm/yyyy");
    return false;
  }
  if (!grupos_de_cifras(a.hora, u':', {{1, 2}, {1, 2}, {1, 2}})) {
    error = QStringLiteral("--time debe tener la forma hh:mm:ss");
    return false;
  }
  // One Coordenada serves the three checks; only whether each succeeds is kept.
  Coordenada c;
  if (!leer_coordenada(a.latitud, 3, 2, c)) {
    error = QStringLiteral("--lat debe tener la forma sDD:MM:SS");
    return false;
  }
  if (!leer_coordenada(a.longitud, 3, 3, c)) {
    error = QStringLiteral("--lon debe tener la forma sDDD:MM:SS");
    return false;
  }
  if (!leer_coordenada(a.huso, 2, 2, c)) {
    error = QStringLiteral("--zone debe tener la forma sHH:MM");
    return false;
  }
  // Case is ignored, and the unit may be written with or without the accent.
  const QString u = a.unidad.toLower();
  if (u != QLatin1String("minutos") && u != QLatin1String("horas") && u != QLatin1String("dias") &&
      u != QString::fromUtf8("días")) {
    error = QStringLiteral("--unit debe ser minutos, horas o dias");
    return false;
  }
  return verificar_limites(a, error);
}

}  // namespace

// Requires an Argumentos that leer_argumentos accepted. The regional settings and the system
// folder are set before any branch, and the sid and fases runs return before the table of request
// kinds is registered.
int ejecutar(const Argumentos& a) {
  platform::fijar_regional_almanaque();
  platform::fijar_carpeta_sistema(a.carpeta);
  if (a.sidereo) return ejecutar_sidereo(a);
  if (a.fases) return ejecutar_fases(a);
  registrar_pedidos();

  // The kind's menu item: its row of the table of request kinds (the first
  // that agrees with --mode and --planet); the daylight item sets no request
  // code, its dialog names itself.
  const pedidos::TipoPedido* fila = nullptr;
  if (!a.iluminacion) {
    pedidos::Codigos c;
    // The given values were checked against the registered codes, so the narrowing to 16 bits
    // keeps them.
    if (a.modo >= 0) c.MODO_SP_LUNA = std::int16_t(a.modo);
    if (a.planeta >= 0) c.COD_PLANETA = std::int16_t(a.planeta);
    // When no row of the kind matches these codes, the run ends with a message and 1.
    fila = pedidos::por_tipo(a.tipo, c);
    if (!fila) {
      platform::mensaje(platform::Icono::Critico, QString::fromUtf8("Faltan datos para el cálculo"),
                        QString::fromUtf8("Este cálculo no está disponible."));
      return 1;
    }
  }
  // The entry dialog's load step leaves the report template in the folder.
  try {
    // Runs before any computing, for every kind but sid and fases; an almanac error is shown and
    // ends the run with 1.
    COPIA_SALIDA_VACIA();
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
    return 1;
  }
  if (a.iluminacion) {
    // The daylight run has no Solicitud to carry the screen and page widths, so they are set in
    // the shared state.
    Estado& e = estado();
    e.ANCHO_PANTALLA = kAnchoPantalla;
    e.ANCHO_PAGINA = kAnchoPagina;
    return ejecutar_iluminacion(a);
  }

  // The boxes as the dialog would hold them.
  solicitud::Solicitud s;
  // The text passed grupos_de_cifras, so it has three parts: "1/2/2026" gives 01, 02 and 2026.
  const QStringList f = a.fecha.split(QLatin1Char('/'));
  s.dia = relleno(f[0], 2);
  s.mes = relleno(f[1], 2);
  s.anio = f[2];
  const QStringList h = a.hora.split(QLatin1Char(':'));
  s.hora = relleno(h[0], 2);
  s.minuto = relleno(h[1], 2);
  s.segundo = relleno(h[2], 2);

  Coordenada lat, lon, huso;
  // Not checked: leer_general accepted each text, so partes has three, three and two entries, with
  // zeros for a bare "0".
  leer_coordenada(a.latitud, 3, 2, lat);
  leer_coordenada(a.longitud, 3, 3, lon);
  leer_coordenada(a.huso, 2, 2, huso);
  s.g_lat = relleno(lat.partes[0], 2);
  s.m_lat = relleno(lat.partes[1], 2);
  s.s_lat = relleno(lat.partes[2], 2);
  s.norte = lat.signo == QLatin1Char('+');
  s.sur = lat.signo == QLatin1Char('-');
  s.g_long = relleno(lon.partes[0], 3);
  s.m_long = relleno(lon.partes[1], 2);
  s.s_long = relleno(lon.partes[2], 2);
  s.este = lon.signo == QLatin1Char('+');
  s.oeste = lon.signo == QLatin1Char('-');
  s.h_huso = relleno(huso.partes[0], 2);
  s.m_huso = relleno(huso.partes[1], 2);
  s.huso_este = huso.signo == QLatin1Char('+');
  s.huso_oeste = huso.signo == QLatin1Char('-');

  // Within what the count and interval boxes hold (verificar_limites).
  s.cantidad = QString::number(numero(a.cantidad));
  s.intervalo = numero(a.intervalo);
  const QString u = a.unidad.toLower();
  // Any other accepted unit, dias or días, becomes Días. The request then gives 0 only when the
  // row's computation reports Calculado, and 1 otherwise.
  s.unidad = u == QLatin1String("minutos") ? QStringLiteral("Minutos")
             : u == QLatin1String("horas") ? QStringLiteral("Horas")
                                           : QString::fromUtf8("Días");

  // A 1024 x 768 screen with the main window maximised.
  return solicitud::calcular_fila(s, *fila, {.ancho_pagina = kAnchoPagina, .ancho_pantalla = kAnchoPantalla}) ==
                 solicitud::Resultado::Calculado
             ? 0
             : 1;
}

}  // namespace ejecutor
