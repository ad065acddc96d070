#include "foundations/sidereo.h"

#include "foundations/fechas.h"
#include "foundations/revision_tablas.h"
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
  TablaSidereo t;
  t.tabla_ = platform::TablaDbf::cargar(kTabla);
  if (t.tabla_.filas() == 0)
    throw platform::ErrorDatos(QStringLiteral("Base vacía: la tabla %1 no tiene filas.").arg(kTabla));
  t.col_dia_ = columna(t.tabla_, QStringLiteral("DIA"));
  t.col_angulo_ = columna(t.tabla_, QStringLiteral("ANG_SI"));
  t.col_cambio_ = columna(t.tabla_, QStringLiteral("cte_ang"));
  revision_tablas::revisar(kTabla, revision_tablas::Claves::AAAAMMDD, t.tabla_.filas(), t.col_dia_,
                          [&](int f, int c) { return t.tabla_.numero(f, c); },
                          revision_tablas::campos_aries(t.col_angulo_, t.col_cambio_));
  return t;
}

namespace {

// The position of a day's row; a day the table lacks stops the request.
int posicion_del_dia(const TablaSidereo& tabla, double clave) {
  const int dia = tabla.tabla().buscar_dia(clave);
  if (dia < 0)
    throw platform::ErrorDatos(
        QStringLiteral("La tabla %1 no tiene el día %2.").arg(kTabla, FECHA_DMA(clave)));
  return dia;
}

FilaAries fila_en(const TablaSidereo& tabla, int fila) {
  return {tabla.tabla().numero(fila, tabla.columna_angulo()), tabla.tabla().numero(fila, tabla.columna_cambio())};
}

}  // namespace

FilaAries fila_aries(const TablaSidereo& tabla, double clave) { return fila_en(tabla, posicion_del_dia(tabla, clave)); }

AriesInstante aries_en_instante(const TablaSidereo& tabla, double clave, double hora, double huso) {
  const platform::TablaDbf& t = tabla.tabla();
  const int dia = posicion_del_dia(tabla, clave);

  double f = (hora - huso) / 24;
  int fila = dia;
  if (f > 1) {
    f -= 1;
    fila = dia + 1;
  } else if (f < 0) {
    f += 1;
    fila = dia - 1;
  }
  // The row before or after must hold the day before or after: never the
  // values of a day further away.
  const int paso = fila - dia;
  if (paso != 0 &&
      (fila < 0 || fila >= t.filas() || t.numero(fila, tabla.columna_dia()) != clave_vecina(clave, paso)))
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
