#include "foundations/sidereo.h"

#include "foundations/fechas.h"
#include "foundations/revision_tablas.h"
#include "foundations/tablas_diarias.h"
#include "platform/dbf.h"
#include "platform/errores.h"

#include <cmath>

namespace {

const QString kTabla = QStringLiteral("SI_SI.DBF");

int columna(const platform::TablaDbf& t, const QString& campo) {
  const int c = t.columna(campo);
  if (c < 0) throw platform::ErrorDatos(QStringLiteral("La tabla %1 no tiene el campo %2.").arg(kTabla, campo));
  return c;
}

}  // namespace

TablaSidereo TablaSidereo::cargar() {
  const platform::TablaDbf t = platform::TablaDbf::cargar(kTabla);
  if (t.filas() == 0)
    throw platform::ErrorDatos(QStringLiteral("Base vacía: la tabla %1 no tiene filas.").arg(kTabla));
  const int col_dia = columna(t, QStringLiteral("DIA"));
  const int col_angulo = columna(t, QStringLiteral("ANG_SI"));
  const int col_cambio = columna(t, QStringLiteral("cte_ang"));
  revision_tablas::revisar(kTabla, revision_tablas::Claves::AAAAMMDD, t.filas(), col_dia,
                          [&](int f, int c) { return t.numero(f, c); },
                          revision_tablas::campos_aries(col_angulo, col_cambio));
  TablaSidereo r;
  r.filas_.reserve(size_t(t.filas()));
  for (int f = 0; f < t.filas(); ++f) r.filas_.push_back({t.numero(f, col_dia), t.numero(f, col_angulo), t.numero(f, col_cambio)});
  return r;
}

namespace {

// The position of a day's row; a day the table lacks stops the request.
int posicion_del_dia(const TablaSidereo& tabla, double clave) {
  const int dia = posicion_de_clave(tabla.filas(), clave, &FilaSiSi::DIA);
  if (dia < 0)
    throw platform::ErrorDatos(
        QStringLiteral("La tabla %1 no tiene el día %2.").arg(kTabla, FECHA_DMA(clave)));
  return dia;
}

FilaAries fila_en(const TablaSidereo& tabla, int fila) {
  const FilaSiSi& f = tabla.filas()[size_t(fila)];
  return {f.ANG_SI, f.cte_ang};
}

}  // namespace

FilaAries fila_aries(const TablaSidereo& tabla, double clave) { return fila_en(tabla, posicion_del_dia(tabla, clave)); }

AriesInstante aries_en_instante(const TablaSidereo& tabla, double clave, double hora, double huso) {
  const int dia = posicion_del_dia(tabla, clave);

  // From 0 to 1 h/24, both ends included, the instant is on the day's own
  // row; otherwise on the row of the UT day that holds it.
  double f = (hora - huso) / 24;
  int paso = 0;
  if (f > 1 || f < 0) {
    paso = dia_del_instante(hora - huso).dias;
    f -= paso;
  }
  if (paso == 0) return {fila_en(tabla, dia), f};
  // The row of the day before or after must be there: never the values of a
  // day further away.
  const int fila = posicion_de_clave(tabla.filas(), clave_vecina(clave, paso), &FilaSiSi::DIA);
  if (fila < 0)
    throw platform::ErrorDatos(QStringLiteral("La tabla %1 no tiene el día %2 al %3.")
                                   .arg(kTabla, paso < 0 ? QStringLiteral("anterior") : QStringLiteral("siguiente"),
                                        FECHA_DMA(clave)));
  return {fila_en(tabla, fila), f};
}

double BUSCA_SIDEREO(const TablaSidereo& tabla, double clave, double hora, double huso, double& angulo, double& cambio) {
  const AriesInstante a = aries_en_instante(tabla, clave, hora, huso);
  angulo = a.fila.angulo;
  cambio = a.fila.cambio;
  return a.fraccion;
}
