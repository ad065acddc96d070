/*
 * Works out the Moon's lit percentage at 12 h UT of a date. lee_astros_mediodia reads the Moon's
 * noon row, the Sun's 0 h row with its daily changes, and Aries' row. fraccion_iluminada brings
 * the Sun and Aries to noon, turns hour angles into right ascensions and gets the elongation.
 * porcentaje_mostrado then rounds the result.
 */
#include "moon/iluminada.h"

#include "foundations/angulos.h"
#include "foundations/fechas.h"
#include "foundations/sidereo.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "sun/tabla_si_so.h"

#include <QSqlRecord>
#include <cmath>


double fraccion_iluminada(const AstrosMediodia& a) {
  // Half the day's change carries the 0 h value to 12 h; a sum past 360 wraps back.
  double gha_sol = a.angulo_sol + 0.5 * a.cte_angulo_sol;
  if (gha_sol >= 360) gha_sol -= 360;
  const double dec_sol = a.declinacion_sol + 0.5 * a.cte_declin_sol;
  double gha_aries = a.angulo_aries + 0.5 * a.cte_aries;
  if (gha_aries >= 360) gha_aries -= 360;
  // Right ascension is Aries' hour angle minus the body's, wrapped into 0 .. 360: Aries 10 and Sun
  // 350 give -340, so 20.
  double ar_sol = gha_aries - gha_sol;
  if (ar_sol < 0) ar_sol += 360;
  double ar_luna = gha_aries - a.angulo_luna;
  if (ar_luna < 0) ar_luna += 360;
  const double diferencia = ar_sol - ar_luna;
  const double cos_e = std::sin(dec_sol * RAD) * std::sin(a.declinacion_luna * RAD) +
                       std::cos(a.declinacion_luna * RAD) * std::cos(dec_sol * RAD) * std::cos(diferencia * RAD);
  // cos_e of 1 (conjunction) gives 0; cos_e of -1 (opposition) gives 100.
  return 100 * (1 - cos_e) / 2;
}

int porcentaje_mostrado(double k) {
  const double entera = std::floor(k);
  return int(entera) + (k - entera >= 0.5 ? 1 : 0);
}

AstrosMediodia lee_astros_mediodia(const QString& fecha) {
  const double P = GREG_A_JULIANO(fecha, 0);
  AstrosMediodia a;

  // The Moon's row of 12 h UT.
  {
    platform::BaseDatos db(QStringLiteral("LUNA.mdb"));
    const auto filas =
        db.filas(QStringLiteral("SELECT ANGULO, DECLINACION FROM B_LUNA WHERE DIA = ? LIMIT 1"), {P + 0.5});
    if (filas.empty())
      throw platform::ErrorDatos(
          QStringLiteral("La tabla de la Luna LUNA.mdb no tiene los datos del día %1.").arg(fecha));
    a.angulo_luna = filas[0].value(0).toDouble();
    a.declinacion_luna = filas[0].value(1).toDouble();
  }

  // The Sun's row of the date, by its 0 h key.
  const ValoresSiSo sol = TablaSiSo::cargar().LEE_SI_SO(0, P);
  a.angulo_sol = sol.angulo;
  a.declinacion_sol = sol.declinacion;
  a.cte_angulo_sol = sol.cte_angulo;
  a.cte_declin_sol = sol.cte_declin;

  // Aries: the date's own row (time 0, zone 0).
  const double clave = (fecha.mid(6, 4) + fecha.mid(3, 2) + fecha.mid(0, 2)).toDouble();
  BUSCA_SIDEREO(TablaSidereo::cargar(), clave, 0, 0, a.angulo_aries, a.cte_aries);
  return a;
}

int PORCENTAJE_ILUMINADO(const QString& fecha) {
  return porcentaje_mostrado(fraccion_iluminada(lee_astros_mediodia(fecha)));
}
