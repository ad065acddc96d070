/*
 * Answers the phase dialog. CALC_FASE_DIA checks the day and month texts and builds the key P for
 * 0 h of the date. BUSCA_FASES walks consecutive rows of F_LUNA, converting each to its local day
 * in the chosen zone, and reports the first pair whose days bracket P. It names both phases, says
 * whether the Moon is waxing or waning between them, and picks the picture from EDAD_LUNA's age.
 * HusoFases turns the dialog's tick boxes and texts into a signed zone. The illuminated percentage
 * is added last; if it fails, that error is kept in the result instead of being thrown.
 */
#include "moon/fases.h"

#include "foundations/fechas.h"
#include "foundations/meses.h"
#include "moon/iluminada.h"
#include "platform/errores.h"
#include "platform/texto.h"

#include <QRegularExpression>
#include <cmath>

bool HusoFases::en_cero() const { return platform::val(horas) == 0 && platform::val(minutos) == 0; }

double HusoFases::valor() const {
  // The sign is + only when Este is ticked and Oeste is not, so ticking both or neither counts as
  // west. For example, "03" and "30" with Este ticked give 3.5.
  const double s = este && !oeste ? 1.0 : -1.0;
  return s * (platform::val(horas) + platform::val(minutos) / 60);
}

QString HusoFases::texto() const {
  // Oeste takes priority in the text as well, which keeps it consistent with valor() when both
  // boxes are ticked.
  const QString signo = oeste ? QStringLiteral("-") : este ? QStringLiteral("+") : QStringLiteral(" ");
  return signo + horas + QLatin1Char(':') + minutos;
}

std::optional<platform::ErrorDatos> verifica_huso_fases(const HusoFases& huso) {
  // A 00:00 zone passes without either box, because its sign does not matter.
  if (huso.en_cero() || huso.este || huso.oeste) return std::nullopt;
  return platform::ErrorDatos(QStringLiteral("Debe Ingresar la Ubicación (Este/Oeste) del Huso       "));
}

QString NOMBRE_FASE(const QString& codigo) {
  if (codigo == QLatin1String("LN")) return QStringLiteral("LUNA NUEVA");
  if (codigo == QLatin1String("CC")) return QStringLiteral("CUARTO CRECIENTE");
  if (codigo == QLatin1String("LL")) return QStringLiteral("LUNA LLENA");
  if (codigo == QLatin1String("CM")) return QStringLiteral("CUARTO MENGUANTE");
  return {};
}

QString CRECIENTE_MENGUANTE(const QString& anterior, const QString& siguiente) {
  // The pair is compared by full names, which is what BUSCA_FASES puts in Label1 and Label3.
  const QString nueva = NOMBRE_FASE(QStringLiteral("LN")), creciente = NOMBRE_FASE(QStringLiteral("CC")),
                llena = NOMBRE_FASE(QStringLiteral("LL")), menguante = NOMBRE_FASE(QStringLiteral("CM"));
  if ((anterior == nueva && siguiente == creciente) || (anterior == creciente && siguiente == llena))
    return QStringLiteral("Creciente");
  if ((anterior == llena && siguiente == menguante) || (anterior == menguante && siguiente == nueva))
    return QStringLiteral("Menguante");
  return {};
}

HoraLocal HORA_LOCAL_FASE(const FaseEntregada& f, double huso) {
  // For example, a phase at 22:30 UT with zone +3 gives 25.5 h, which becomes 1.5 h of the next
  // day.
  HoraLocal l{f.dia(), f.hh() + f.mm() / 60.0 + huso};
  if (l.hora > 24) {
    l.hora -= 24;
    ++l.dia;
  }
  if (l.hora < 0) {
    l.hora += 24;
    --l.dia;
  }
  return l;
}

double EDAD_LUNA(const std::vector<FaseEntregada>& fases, double P, long dia_anterior, const QString& anterior) {
  double L = 0;
  // L is a lower bound placed back from the previous phase's day: 9, 18, 27 or 37 days before it,
  // for LN, CC, LL or CM respectively. The search then skips to the first row on or after L and
  // from there to the first LN. For example, a CC on day 100 starts the search at day 82.
  if (anterior == NOMBRE_FASE(QStringLiteral("LN"))) L = dia_anterior - 9;
  if (anterior == NOMBRE_FASE(QStringLiteral("CC"))) L = dia_anterior - 18;
  if (anterior == NOMBRE_FASE(QStringLiteral("LL"))) L = dia_anterior - 27;
  if (anterior == NOMBRE_FASE(QStringLiteral("CM"))) L = dia_anterior - 37;
  std::size_t i = 0;
  // When the table's first phase already lies after L, the search starts at row 0.
  if (!fases.empty() && fases.front().dia() <= L)
    while (i < fases.size() && fases[i].dia() < L) ++i;
  while (i < fases.size() && fases[i].LUNA != QLatin1String("LN")) ++i;
  // No new moon left in the table: no age to tell.
  if (i == fases.size()) return 0;
  const double edad = P - fases[i].dia();
  // An age below 0 or above 29 days also yields 0, which is picture 0.
  return edad < 0 || edad > 29 ? 0 : edad;
}

ResultadoFase BUSCA_FASES(const std::vector<FaseEntregada>& fases, const QString& anio, const QString& mes,
                          const QString& dia, double huso, double P) {
  ResultadoFase r;
  // Only the last two digits of the year are kept, so "2026" becomes "26".
  r.Label6 = dia + QLatin1Char('/') + mes + QLatin1Char('/') + anio.mid(2, 2);
  if (fases.empty()) return r;
  long dA = HORA_LOCAL_FASE(fases[0], huso).dia;
  for (std::size_t b = 1; b < fases.size(); ++b) {
    const long dB = HORA_LOCAL_FASE(fases[b], huso).dia;
    // The first consecutive pair with dA < P < dB gives the answer. If no pair brackets P, only
    // Label6 is filled.
    if (dA < P && P < dB) {
      r.Label1 = NOMBRE_FASE(fases[b - 1].LUNA);
      r.Label3 = NOMBRE_FASE(fases[b].LUNA);
      // The local day number is turned back into a date with the same + 2450000 + 1.5 offset that
      // fase_local uses for F_JUL.
      r.Label2 = JULIANO_A_FECHA(dA + 2450000 + 1.5);
      r.Label4 = JULIANO_A_FECHA(dB + 2450000 + 1.5);
      r.Label5 = CRECIENTE_MENGUANTE(r.Label1, r.Label3);
      // The picture index is the age rounded with halves going to even.
      r.Picture1 = int(platform::redondeo_par(EDAD_LUNA(fases, P, dA, r.Label1)));
      return r;
    }
    dA = dB;
  }
  return r;
}

namespace {

[[noreturn]] void error_ingreso(const QString& texto) {
  throw platform::ErrorAlmanaque(QStringLiteral("Error en el Ingreso de Datos"), texto);
}

int largo_mes(int mes, int anio) {
  return dias_del_mes(mes, bisiesto_cada_cuatro(anio));
}

}  // namespace

ResultadoFase CALC_FASE_DIA(const PedidoFase& p) {
  const QString dia = p.dia.trimmed();
  const QString mes = p.mes.trimmed().left(2);
  const QString anio = p.anio.trimmed();
  // The month is the first two characters of the list text and must be exactly two digits from 01
  // to 12. The day must also be exactly two digits.
  static const QRegularExpression dos(QStringLiteral("^\\d\\d$"));
  if (!dos.match(mes).hasMatch() || mes.toInt() < 1 || mes.toInt() > 12)
    error_ingreso(QStringLiteral("El mes debe ser uno de la lista, de 01 a 12."));
  // The day's upper bound is the length of its month for the entered year, taken from
  // dias_del_mes.
  if (!dos.match(dia).hasMatch() || dia.toInt() < 1 || dia.toInt() > largo_mes(mes.toInt(), anio.toInt()))
    error_ingreso(QString::fromUtf8("El día no existe en el mes elegido."));

  const QString fecha = dia + QLatin1Char('/') + mes + QLatin1Char('/') + anio;
  const double P = GREG_A_JULIANO(fecha, 0);
  ResultadoFase r = BUSCA_FASES(lee_f_luna(), anio, mes, dia, p.huso.valor(), P);
  // Only the percentage depends on the illuminated-fraction tables. Catching its error keeps the
  // phases already found.
  try {
    r.Label8 = QString::number(PORCENTAJE_ILUMINADO(fecha)) + QStringLiteral(" %");
  } catch (const platform::ErrorDatos& e) {
    r.error_iluminada = e;
  }
  return r;
}
