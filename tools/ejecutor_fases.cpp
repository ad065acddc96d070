/*
 * Checks and runs the --kind fases request. leer_fases refuses every argument but the folder, date
 * and zone, checks those against the dialog's limits and only then marks the request as a phase
 * request. ejecutar_fases relies on that acceptance and re-reads the same texts without checking
 * them. It rebuilds the zone's phase list in F_LUNA.mdb inside one transaction, computes the day's
 * phase and prints the result's texts through lineas_fase. leer_zona serves both steps and pads
 * the zone's numbers as the dialog's boxes hold them.
 */
#include "tools/ejecutor_fases.h"

#include "foundations/trabajo.h"
#include "moon/fases.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "tools/limites_argumentos.h"

#include <QDate>
#include <optional>

namespace ejecutor {

namespace {

// A zone as the dialog's boxes hold it: the sign '+', '-' or '0', and the hours and minutes as
// two-digit texts.
struct Zona {
  QChar signo;
  QString horas, minutos;
};

// sHH:MM, s "+", "-" or "0" (no sign ticked); "0" alone is 00:00.
bool leer_zona(const QString& texto, Zona& z) {
  if (texto == QLatin1String("0")) {
    z = {QLatin1Char('0'), QStringLiteral("00"), QStringLiteral("00")};
    return true;
  }
  // Each group takes one or two digits, so "+005:00" fails on its form before any range is looked
  // at.
  QStringList g;
  if (texto.isEmpty() || !QStringView(u"+-0").contains(texto.at(0)) ||
      !grupos_de_cifras(QStringView(texto).mid(1), u':', {{1, 2}, {1, 2}}, &g))
    return false;
  const int h = g[0].toInt(), min = g[1].toInt();
  // The dialog's arrows give hours 0 to 13 and minutes 0 or 30.
  if (h > 13 || (min != 0 && min != 30)) return false;
  // For example "+5:30" gives the groups "5" and "30", so h is 5 and min is 30, and z becomes
  // {'+', "05", "30"}; "+5:15" is refused by the minute rule and "+14:00" by the hour rule.
  z = {texto.at(0), QString::number(h).rightJustified(2, QLatin1Char('0')),
       QString::number(min).rightJustified(2, QLatin1Char('0'))};
  return true;
}

}  // namespace

bool leer_fases(Argumentos& a, const QString& modo, const QString& planeta, QString& error) {
  // An argument that belongs to another kind refuses the request, even when it would have no
  // effect here.
  for (const QString* v : std::initializer_list<const QString*>{&modo, &planeta, &a.hora, &a.latitud, &a.longitud,
                                                               &a.cantidad, &a.intervalo, &a.unidad})
    if (!v->isEmpty()) {
      error = QStringLiteral("--kind fases lleva solo --folder, --date y --zone");
      return false;
    }
  const struct {
    const char* nombre;
    const QString& valor;
  } obligatorios[] = {{"--folder", a.carpeta}, {"--date", a.fecha}, {"--zone", a.huso}};
  // The list's order decides which missing argument is named: with both the date and the zone
  // missing, the error is "Falta --date".
  for (const auto& o : obligatorios)
    if (o.valor.isEmpty()) {
      error = QStringLiteral("Falta %1").arg(QLatin1String(o.nombre));
      return false;
    }
  QStringList f;
  // f holds the day, month and year as written; QDate then refuses a day the month lacks, so
  // 30/02/2026 passes the form check and fails here.
  if (!grupos_de_cifras(a.fecha, u'/', {{1, 2}, {1, 2}, {4, 4}}, &f) ||
      !QDate(f[2].toInt(), f[1].toInt(), f[0].toInt()).isValid()) {
    error = QStringLiteral("--date debe ser una fecha dd/mm/yyyy");
    return false;
  }
  // The dialog's year, as for every other kind.
  if (f[2].toInt() != kAnioDelDialogo) {
    error = QStringLiteral("--date: el año debe ser %1").arg(kAnioDelDialogo);
    return false;
  }
  Zona z;
  if (!leer_zona(a.huso, z)) {
    error = QStringLiteral("--zone debe tener la forma sHH:MM, con horas de 00 a 13 y minutos 00 o 30");
    return false;
  }
  // This runs after leer_zona with 2 digits for the hours. "03:00" reads there as sign '0' with
  // hours 3, so leer_zona accepts it, and it is refused here as a zone whose sign was left out.
  // "0" and "000:00" both pass.
  if (!verificar_signo("--zone", a.huso, 2, error)) return false;
  a.fases = true;
  return true;
}

QStringList lineas_fase(const ResultadoFase& r) {
  return {QStringLiteral("Label1=") + r.Label1, QStringLiteral("Label2=") + r.Label2,
          QStringLiteral("Label3=") + r.Label3, QStringLiteral("Label4=") + r.Label4,
          QStringLiteral("Label5=") + r.Label5, QStringLiteral("Label6=") + r.Label6,
          QStringLiteral("Label8=") + r.Label8, QStringLiteral("Picture1=") + QString::number(r.Picture1)};
}

int ejecutar_fases(const Argumentos& a) {
  Zona z;
  // The return value is ignored because leer_fases already accepted this zone, so z is filled.
  leer_zona(a.huso, z);
  // The date passed grupos_de_cifras in leer_fases, so f has exactly three parts.
  const QStringList f = a.fecha.split(QLatin1Char('/'));
  PedidoFase p;
  p.dia = f[0].rightJustified(2, QLatin1Char('0'));
  // The month list's entry begins with the month's two digits.
  p.mes = f[1].rightJustified(2, QLatin1Char('0'));
  p.anio = f[2];
  // A '0' sign sets neither the east flag nor the west flag.
  p.huso = {z.signo == QLatin1Char('+'), z.signo == QLatin1Char('-'), z.horas, z.minutos};
  try {
    // The dialog's zone list: LUN_LOC emptied, then built when the zone
    // passes. Every write to F_LUNA.mdb in one transaction, one commit.
    std::optional<platform::ErrorDatos> error;
    {
      const platform::SesionBases sesion;
      platform::BaseDatos f_luna(QStringLiteral("F_LUNA.mdb"), platform::Uso::TrabajoJuntoADatos);
      f_luna.transaccion([&] {
        BLANQUEA_LUN_LOC();
        error = verifica_huso_fases(p.huso);
        // When the zone is refused, the lambda returns before either phase list is filled. LUN_LOC
        // has already been emptied by then, inside the same transaction.
        if (error) return;
        LLENA_FASES_UTC(p.anio.toInt());
        LLENA_FASES_LOCAL(p.huso.valor(), p.anio.toInt());
      });
    }
    if (error) throw *error;
    const ResultadoFase r = CALC_FASE_DIA(p);
    // A message is never printed beside a success: a result the dialog
    // would show without its phases or its fraction exits 1.
    if (r.error_iluminada)
      platform::mensaje(platform::Icono::Critico, r.error_iluminada->titulo(), r.error_iluminada->texto());
    // An empty Label1 means there is no result to print, so the run ends with 1 and nothing is
    // written on standard output.
    if (r.Label1.isEmpty()) return 1;
    if (!escribir_salida(lineas_fase(r).join(QLatin1Char('\n')) + QLatin1Char('\n'), frase_resultado())) return 1;
    // When error_iluminada is set, its message has already been shown and the lines are still
    // printed, but the exit code is 1.
    return r.error_iluminada ? 1 : 0;
  } catch (const platform::ErrorAlmanaque& e) {
    platform::mensaje(platform::Icono::Critico, e.titulo(), e.texto());
    return 1;
  }
}

}  // namespace ejecutor
