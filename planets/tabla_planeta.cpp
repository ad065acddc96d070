/*
 * Loads a planet's daily DBF table and answers look-ups by day and by instant. cargar maps the
 * code through planeta() to a file and a field suffix, then reads the file. It finds the six
 * columns by name and has revision_tablas check the rows. The column positions it stores are what
 * fila, dia and en read later. en turns hours from a row's 0 h UT into a day offset and an hour.
 * dia checks that the row at that offset holds the neighbouring date, so a gap or the table's edge
 * raises ErrorDatos instead of returning another day.
 */
#include "planets/tabla_planeta.h"

#include "foundations/fechas.h"
#include "foundations/revision_tablas.h"
#include "foundations/tablas_diarias.h"
#include "platform/errores.h"


namespace {

struct Planeta {
  const char* nombre;
  const char* archivo;
  const char* sufijo;
};

const Planeta* planeta(int cod) {
  static const Planeta planetas[] = {
      {"Marte", "SI_MAR.DBF", "MA"},
      {"Júpiter", "SI_JUP.DBF", "JU"},
      {"Saturno", "SI_SAT.DBF", "SA"},
      {"Venus", "SI_VEN.DBF", "V"},
  };
  // Indexed by cod - 1, so codes 1 to 4 pick the rows in order. Any other code, 0 and negatives
  // included, gives nullptr: the three name functions turn that into an empty QString and cargar
  // into ErrorDatos.
  return cod >= 1 && cod <= 4 ? &planetas[cod - 1] : nullptr;
}

}  // namespace

QString nombre_planeta(int cod) {
  const Planeta* p = planeta(cod);
  return p ? QString::fromUtf8(p->nombre) : QString();
}

QString archivo_planeta(int cod) {
  const Planeta* p = planeta(cod);
  return p ? QLatin1String(p->archivo) : QString();
}

QString sufijo_planeta(int cod) {
  const Planeta* p = planeta(cod);
  return p ? QLatin1String(p->sufijo) : QString();
}

TablaPlaneta TablaPlaneta::cargar(int cod_planeta) {
  const Planeta* p = planeta(cod_planeta);
  if (!p) throw platform::ErrorDatos(QStringLiteral("No hay tabla para el planeta de código %1.").arg(cod_planeta));
  TablaPlaneta t;
  t.archivo_ = QLatin1String(p->archivo);
  t.tabla_ = platform::TablaDbf::cargar(t.archivo_);
  // A table without rows is refused before any column is looked up.
  if (t.tabla_.filas() == 0)
    throw platform::ErrorDatos(QString::fromUtf8("Base vacía: la tabla %1 no tiene filas.").arg(t.archivo_));
  const QString sufijo = QLatin1String(p->sufijo);
  // Each required field must exist; the first one missing throws, naming the file and the field.
  const auto columna = [&](const QString& campo) {
    const int c = t.tabla_.columna(campo);
    if (c < 0) throw platform::ErrorDatos(QStringLiteral("La tabla %1 no tiene el campo %2.").arg(t.archivo_, campo));
    return c;
  };
  t.c_dia_ = columna(QStringLiteral("DIA"));
  // Field names are the base plus the suffix: ANGULO_ with MA gives ANGULO_MA, and for Venus the
  // suffix is the single letter V.
  t.c_ang_ = columna(QStringLiteral("ANGULO_") + sufijo);
  t.c_dec_ = columna(QStringLiteral("DECLIN_") + sufijo);
  t.c_cte_ang_ = columna(QStringLiteral("CTE_ANG_") + sufijo);
  t.c_cte_dec_ = columna(QStringLiteral("CTE_DEC_") + sufijo);
  t.c_dist_ = columna(QStringLiteral("DIST_") + sufijo);
  // Runs only once all six columns are known, checking keys as yyyymmdd; the lambda reads cells
  // from the loaded table.
  revision_tablas::revisar(t.archivo_, revision_tablas::Claves::AAAAMMDD, t.tabla_.filas(), t.c_dia_,
                          [&](int f, int c) { return t.tabla_.numero(f, c); },
                          revision_tablas::campos_planeta(sufijo, t.c_ang_, t.c_dec_, t.c_cte_ang_, t.c_cte_dec_, t.c_dist_));
  return t;
}

int TablaPlaneta::fila(double clave) const {
  // A negative position means the day is missing; it becomes ErrorDatos with the date formatted by
  // FECHA_DMA.
  const int f = tabla_.buscar_dia(clave);
  if (f < 0)
    throw platform::ErrorDatos(
        QString::fromUtf8("La tabla %1 no tiene los datos del día %2.").arg(archivo_, FECHA_DMA(clave)));
  return f;
}

DiaPlaneta TablaPlaneta::dia(int fila, int dias) const {
  const int f = fila + dias;
  // With dias 0 the given row is read unchecked. Otherwise the target row must lie inside the
  // table and its DIA must equal the date dias days from fila's, which catches a skipped day.
  if (dias != 0) {
    const double buscada = clave_vecina(tabla_.numero(fila, c_dia_), dias);
    if (f < 0 || f >= tabla_.filas() || tabla_.numero(f, c_dia_) != buscada)
      throw platform::ErrorDatos(
          QString::fromUtf8("La tabla %1 no tiene los datos del día %2.").arg(archivo_, FECHA_DMA(buscada)));
  }
  DiaPlaneta d;
  d.clave = tabla_.numero(f, c_dia_);
  d.angulo = tabla_.numero(f, c_ang_);
  d.declin = tabla_.numero(f, c_dec_);
  d.cte_ang = tabla_.numero(f, c_cte_ang_);
  d.cte_dec = tabla_.numero(f, c_cte_dec_);
  d.dist = tabla_.numero(f, c_dist_);
  return d;
}

// The day offset chooses the row through dia, so its neighbour check applies, and the hour within
// that day becomes t; per the header, u = -3 reads the row one day before with t = 21.
InstantePlaneta TablaPlaneta::en(int fila, double u) const {
  const DiaDelInstante d = dia_del_instante(u);
  return {dia(fila, d.dias), d.hora};
}
