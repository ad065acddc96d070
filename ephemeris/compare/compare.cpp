// Recomputes a sample of rows of every generated ephemeris table by a second
// route (casacore's own apparent-place conversion and sidereal time) and
// prints, per table, the largest difference in seconds of arc. Exit status 1
// when any difference reaches 1".
//
// Usage: veldrana-ephemeris-compare [folder]   (default: the built system's folder)
#include "ephemeris/compare/segunda_via.h"
#include "ephemeris/posicion.h"
#include "ephemeris/tablas.h"
#include "platform/basedatos.h"
#include "platform/dbf.h"
#include "platform/errores.h"
#include "platform/sistema.h"

#include <QCoreApplication>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

using namespace efemerides;

namespace {

constexpr double LIMITE = 1.0;  // seconds of arc
// Every SALTO-th row is recomputed (all of them in the daily tables).
constexpr int SALTO_LUNA = 17;

bool excedido = false;

// Largest differences of one table.
struct Maximos {
  double angulo = 0, declinacion = 0;
  int filas = 0;
  void sumar(double d_angulo, double d_declinacion) {
    angulo = std::max(angulo, std::abs(d_angulo));
    declinacion = std::max(declinacion, std::abs(d_declinacion));
    ++filas;
  }
};

void informar(const char* tabla, const Maximos& m, const char* que_angulo) {
  std::printf("  %-13s %-15s %7.4f\"   declinación %7.4f\"   (%d filas)\n", tabla, que_angulo, m.angulo,
              m.declinacion, m.filas);
  if (m.angulo >= LIMITE || m.declinacion >= LIMITE) excedido = true;
}

// Hour angle and declination of the second route, degrees.
void segunda(jpl::Cuerpo cuerpo, double dia, double& angulo, double& declinacion) {
  const segunda_via::RaDec p = segunda_via::aparente(cuerpo, dia);
  angulo = a_360((segunda_via::gast(dia) - p.ra) * ERFA_DR2D);
  declinacion = p.dec * ERFA_DR2D;
}

// Difference of two angles in seconds of arc.
double dif(double a, double b) { return a_180(a - b) * 3600.0; }

double dia_de_clave(double clave_dbf) {
  const int c = int(clave_dbf);
  return jd_reducido({c / 10000, c / 100 % 100, c % 100});
}

Maximos comparar_dbf(const char* archivo, jpl::Cuerpo cuerpo, const QString& angulo, const QString& declinacion) {
  const platform::TablaDbf t = platform::TablaDbf::cargar(QString::fromLatin1(archivo));
  Maximos m;
  for (int i = 0; i < t.filas(); ++i) {
    double a, d;
    segunda(cuerpo, dia_de_clave(t.numero(i, QStringLiteral("DIA"))), a, d);
    m.sumar(dif(t.numero(i, angulo), a), (t.numero(i, declinacion) - d) * 3600.0);
  }
  return m;
}

void comparar_sol_mdb() {
  platform::BaseDatos db(QStringLiteral("SI_SO.MDB"), platform::Uso::Consulta);
  Maximos m;
  for (const QSqlRecord& r : db.filas(QStringLiteral("SELECT DIA, ANGULO, DECLINACIO FROM SI_SO ORDER BY DIA"))) {
    double a, d;
    segunda(jpl::Cuerpo::Sol, r.value(0).toDouble(), a, d);
    m.sumar(dif(r.value(1).toDouble(), a), (r.value(2).toDouble() - d) * 3600.0);
  }
  informar("SI_SO.MDB", m, "ángulo horario");
}

void comparar_aries() {
  const platform::TablaDbf t = platform::TablaDbf::cargar(QStringLiteral("SI_SI.DBF"));
  Maximos m;
  for (int i = 0; i < t.filas(); ++i) {
    const double g = segunda_via::gast(dia_de_clave(t.numero(i, QStringLiteral("DIA")))) * ERFA_DR2D;
    m.sumar(dif(t.numero(i, QStringLiteral("ANG_SI")), g), 0);
  }
  std::printf("  %-13s %-15s %7.4f\"   (%d filas)\n", "SI_SI.DBF", "tiempo sidéreo", m.angulo, m.filas);
  if (m.angulo >= LIMITE) excedido = true;
}

void comparar_luna() {
  platform::BaseDatos db(QStringLiteral("LUNA.mdb"), platform::Uso::Consulta);
  Maximos m;
  const auto filas = db.filas(QStringLiteral("SELECT DIA, ANGULO, DECLINACION FROM B_LUNA ORDER BY DIA"));
  for (size_t i = 0; i < filas.size(); i += SALTO_LUNA) {
    double a, d;
    segunda(jpl::Cuerpo::Luna, filas[i].value(0).toDouble(), a, d);
    m.sumar(dif(filas[i].value(1).toDouble(), a), (filas[i].value(2).toDouble() - d) * 3600.0);
  }
  informar("LUNA.mdb", m, "ángulo horario");
}

// At each stored transit the second route's hour angle of the Moon must be 0.
void comparar_transitos() {
  platform::BaseDatos db(QStringLiteral("TRANSITO.mdb"), platform::Uso::Consulta);
  Maximos m;
  for (const QSqlRecord& r :
       db.filas(QStringLiteral("SELECT J_TRANSITO, TRANSITO FROM D_FTRANSITO WHERE TRANSITO <> ? ORDER BY J_TRANSITO"),
                {SIN_TRANSITO})) {
    double a, d;
    segunda(jpl::Cuerpo::Luna, r.value(0).toDouble() + r.value(1).toDouble() / 24.0, a, d);
    m.sumar(dif(0, a), 0);
  }
  std::printf("  %-13s %-15s %7.4f\"   (%d tránsitos)\n", "TRANSITO.mdb", "ángulo horario", m.angulo, m.filas);
  if (m.angulo >= LIMITE) excedido = true;
}

// Ecliptic longitude of date from an apparent place of the second route.
double longitud(const segunda_via::RaDec& p, double dia) {
  const Instante t = instante_ut(dia);
  double dpsi, deps;
  eraNut06a(t.tt1, t.tt2, &dpsi, &deps);
  const double e = eraObl06(t.tt1, t.tt2) + deps;
  const double x = std::cos(p.dec) * std::cos(p.ra), y = std::cos(p.dec) * std::sin(p.ra), z = std::sin(p.dec);
  return a_360(std::atan2(y * std::cos(e) + z * std::sin(e), x) * ERFA_DR2D);
}

// The phase instants are stored to the minute only: the second route finds
// each instant again near the stored minute, and must round to that minute.
void comparar_fases() {
  platform::BaseDatos db(QStringLiteral("F_LUNA.mdb"), platform::Uso::Consulta);
  int filas = 0, distintas = 0;
  double mayor = 0;
  for (const QSqlRecord& r : db.filas(QStringLiteral("SELECT F_JUL, HORA, LUNA FROM F_LUNA ORDER BY rowid"))) {
    const QString hora = r.value(1).toString(), luna = r.value(2).toString();
    const double guardado = r.value(0).toDouble() + (hora.left(2).toInt() * 60 + hora.mid(2, 2).toInt()) / 1440.0;
    const double meta = luna == QLatin1String("LN") ? 0 : luna == QLatin1String("CC") ? 90 : luna == QLatin1String("LL") ? 180 : 270;
    const auto elong = [meta](double dia) {
      return a_180(longitud(segunda_via::aparente(jpl::Cuerpo::Luna, dia), dia) -
                   longitud(segunda_via::aparente(jpl::Cuerpo::Sol, dia), dia) - meta);
    };
    const double instante = raiz(elong, guardado - 2.0 / 1440, guardado + 2.0 / 1440, 1e-8);
    const double segundos = (instante - guardado) * 86400.0;
    mayor = std::max(mayor, std::abs(segundos));
    const Fase f = fase_al_minuto(instante, luna.toStdString());
    const QString hhmm = QStringLiteral("%1%2").arg(f.hora, 2, 10, QChar('0')).arg(f.minuto, 2, 10, QChar('0'));
    if (f.f_jul != r.value(0).toDouble() || hhmm != hora) ++distintas;
    ++filas;
  }
  std::printf("  %-13s %d fases; el instante de la segunda vía dista a lo sumo %.1f s del minuto guardado; %d redondean a otro minuto\n",
              "F_LUNA.mdb", filas, mayor, distintas);
  // Half a minute of rounding, and a second for the two routes' difference.
  if (mayor > 31) excedido = true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Its figures are printed with "." whatever the desktop's locale, which Qt
  // has just put in force.
  std::setlocale(LC_NUMERIC, "C");
  const QString carpeta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VELDRANA_SYSTEM_DIR);
  try {
    QTemporaryDir trabajo;
    if (!trabajo.isValid()) throw std::runtime_error("No se pudo crear una carpeta temporal.");
    jpl::abrir(VELDRANA_DE405_DIR, trabajo.path().toStdString());
    platform::fijar_carpeta_sistema(carpeta);

    std::printf("Mayor diferencia con la vía de casacore (MDirection a APP, su tiempo sidéreo), en segundos de arco:\n");
    informar("SI_SO.DBF", comparar_dbf("SI_SO.DBF", jpl::Cuerpo::Sol, QStringLiteral("ANGULO"), QStringLiteral("DECLINACIO")),
             "ángulo horario");
    comparar_sol_mdb();
    comparar_aries();
    informar("SI_VEN.DBF", comparar_dbf("SI_VEN.DBF", jpl::Cuerpo::Venus, QStringLiteral("ANGULO_V"), QStringLiteral("DECLIN_V")),
             "ángulo horario");
    informar("SI_MAR.DBF", comparar_dbf("SI_MAR.DBF", jpl::Cuerpo::Marte, QStringLiteral("ANGULO_MA"), QStringLiteral("DECLIN_MA")),
             "ángulo horario");
    informar("SI_JUP.DBF", comparar_dbf("SI_JUP.DBF", jpl::Cuerpo::Jupiter, QStringLiteral("ANGULO_JU"), QStringLiteral("DECLIN_JU")),
             "ángulo horario");
    informar("SI_SAT.DBF", comparar_dbf("SI_SAT.DBF", jpl::Cuerpo::Saturno, QStringLiteral("ANGULO_SA"), QStringLiteral("DECLIN_SA")),
             "ángulo horario");
    comparar_luna();
    comparar_transitos();
    comparar_fases();
  } catch (const platform::ErrorAlmanaque& e) {
    std::fprintf(stderr, "veldrana-ephemeris-compare: %s\n", qPrintable(e.texto()));
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veldrana-ephemeris-compare: %s\n", e.what());
    return 2;
  }
  if (excedido) {
    std::printf("Alguna diferencia llega a 1\".\n");
    return 1;
  }
  return 0;
}
