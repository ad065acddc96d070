#include "foundations/entra.h"

#include "foundations/estado.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/texto.h"

#include <QSqlRecord>
#include <QStringList>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QString kBase = QStringLiteral("ENTRA.MDB");

using Campos = std::vector<std::pair<const char*, QString>>;

// Writes the given fields of the row. The table holds one row; the first one
// is the request.
void actualizar(platform::BaseDatos& db, const Campos& campos) {
  QStringList asignaciones;
  QVariantList valores;
  for (const auto& [campo, valor] : campos) {
    asignaciones.append(QLatin1String(campo) + QStringLiteral(" = ?"));
    // A null text would reach the table as NULL; an empty box is an empty text.
    valores.append(valor.isNull() ? QString(QLatin1String("")) : valor);
  }
  const QString sql = QStringLiteral("UPDATE ENTRA SET %1 WHERE rowid = (SELECT min(rowid) FROM ENTRA)")
                          .arg(asignaciones.join(QStringLiteral(", ")));
  if (db.ejecutar(sql, valores) != 1)
    throw platform::ErrorDatos(QStringLiteral("La base ENTRA.MDB no tiene la fila de la solicitud."));
}

void guardar(const Campos& campos) {
  platform::BaseDatos db(kBase);
  actualizar(db, campos);
}

Campos campos_fecha(const QString& dia, const QString& mes, const QString& anio) {
  return {{"D_FECHA", dia}, {"M_FECHA", mes}, {"A_FECHA", anio}};
}
Campos campos_hora(const QString& hora, const QString& minuto, const QString& segundo) {
  return {{"H_OFICIAL", hora}, {"M_OFICIAL", minuto}, {"S_OFICIAL", segundo}};
}
Campos campos_latitud(const QString& g, const QString& m, const QString& s, const QString& signo) {
  return {{"G_LAT", g}, {"M_LAT", m}, {"S_LAT", s}, {"SIGNO_LA", signo}};
}
Campos campos_longitud(const QString& g, const QString& m, const QString& s, const QString& signo) {
  return {{"G_LONG", g}, {"M_LONG", m}, {"S_LONG", s}, {"SIGNO_LO", signo}};
}
Campos campos_huso(const QString& h, const QString& m, const QString& signo) {
  return {{"H_HUSO", h}, {"M_HUSO", m}, {"SIGNO_HU", signo}};
}

// +1 for "+" and " ", -1 for any other sign text.
double factor(const QString& signo) {
  return signo == QLatin1String("+") || signo == QLatin1String(" ") ? 1.0 : -1.0;
}

// The request from the texts of its fields, as the row holds them.
DATOS_ENTRA decodificar(const std::function<QString(const char*)>& texto) {
  auto numero = [&](const char* campo) { return platform::val(texto(campo)); };

  DATOS_ENTRA d;
  d.anio = texto("A_FECHA");
  d.mes = texto("M_FECHA");
  d.dia = texto("D_FECHA");
  d.hora = numero("H_OFICIAL");
  d.minuto = numero("M_OFICIAL");
  d.segundo = numero("S_OFICIAL");
  d.longitud = factor(texto("SIGNO_LO")) * (numero("G_LONG") + numero("M_LONG") / 60 + numero("S_LONG") / 3600);
  d.latitud = factor(texto("SIGNO_LA")) * (numero("G_LAT") + numero("M_LAT") / 60 + numero("S_LAT") / 3600);
  // The pole itself loads as a whole degree short of it.
  if (d.latitud == 90) d.latitud = 89;
  if (d.latitud == -90) d.latitud = -89;
  d.huso = factor(texto("SIGNO_HU")) * (numero("H_HUSO") + numero("M_HUSO") / 60);
  return d;
}

// The row of the request.
QSqlRecord fila_entra();

}  // namespace

void GRABA_FECHA(const QString& dia, const QString& mes, const QString& anio) {
  guardar(campos_fecha(dia, mes, anio));
}

void GRABA_HORA(const QString& hora, const QString& minuto, const QString& segundo) {
  guardar(campos_hora(hora, minuto, segundo));
}

void GRABA_LATITUD(const QString& grados, const QString& minutos, const QString& segundos, const QString& signo) {
  guardar(campos_latitud(grados, minutos, segundos, signo));
}

void GRABA_LONGITUD(const QString& grados, const QString& minutos, const QString& segundos, const QString& signo) {
  guardar(campos_longitud(grados, minutos, segundos, signo));
}

void GRABA_HUSO(const QString& horas, const QString& minutos, const QString& signo) {
  guardar(campos_huso(horas, minutos, signo));
}

namespace {

// A request without latitude whose longitude and zone are those of the place
// last picked from a list takes that place's latitude: the place is stored
// whole.
void completa_lugar_elegido(SolicitudEntra& s) {
  const auto& l = estado().LUGAR_ELEGIDO;
  if (!l.hay) return;
  const auto valor = [](const QString& g, const QString& m, const QString& sg, const QString& signo) {
    return factor(signo) * (platform::val(g) + platform::val(m) / 60 + platform::val(sg) / 3600);
  };
  const double longitud = valor(s.g_long, s.m_long, s.s_long, s.signo_long);
  const double huso = valor(s.h_huso, s.m_huso, QString(), s.signo_huso);
  if (std::fabs(longitud - l.longitud) > 1e-9 || std::fabs(huso - l.huso) > 1e-9) return;
  s.g_lat = l.g_lat;
  s.m_lat = l.m_lat;
  s.s_lat = QStringLiteral("00");
  s.signo_lat = l.signo_lat;
}

}  // namespace

DATOS_ENTRA GRABA_ENTRA(const SolicitudEntra& pedida) {
  const QString x = QStringLiteral("X");
  SolicitudEntra s = pedida;
  if (s.g_lat == x || s.m_lat == x || s.s_lat == x) completa_lugar_elegido(s);
  const bool con_hora = s.hora != QLatin1String("XX");
  const bool con_latitud = s.g_lat != x && s.m_lat != x && s.s_lat != x;

  // The fields the request gives, and the stored ones it keeps.
  std::vector<Campos> dados = {campos_fecha(s.dia, s.mes, s.anio)};
  if (con_hora) dados.push_back(campos_hora(s.hora, s.minuto, s.segundo));
  if (con_latitud) dados.push_back(campos_latitud(s.g_lat, s.m_lat, s.s_lat, s.signo_lat));
  dados.push_back(campos_longitud(s.g_long, s.m_long, s.s_long, s.signo_long));
  dados.push_back(campos_huso(s.h_huso, s.m_huso, s.signo_huso));
  const QSqlRecord guardada = con_hora && con_latitud ? QSqlRecord() : fila_entra();

  platform::BaseDatos db(kBase);
  db.transaccion([&] {
    for (const Campos& c : dados) actualizar(db, c);
  });

  // The row as now stored: an empty box is stored as an empty text.
  return decodificar([&](const char* nombre) -> QString {
    for (const Campos& c : dados)
      for (const auto& [campo, valor] : c)
        if (qstrcmp(campo, nombre) == 0) return valor.isNull() ? QString(QLatin1String("")) : valor;
    return guardada.value(QLatin1String(nombre)).toString();
  });
}

namespace {

QSqlRecord fila_entra() {
  std::vector<QSqlRecord> filas;
  {
    platform::BaseDatos db(kBase);
    filas = db.filas(QStringLiteral("SELECT * FROM ENTRA ORDER BY rowid LIMIT 1"));
  }
  if (filas.empty())
    throw platform::ErrorDatos(QStringLiteral("La base ENTRA.MDB no tiene la fila de la solicitud."));
  return filas.front();
}

}  // namespace

HusoGuardado LEE_HUSO() {
  const QSqlRecord r = fila_entra();
  return {r.value(QStringLiteral("H_HUSO")).toString(), r.value(QStringLiteral("M_HUSO")).toString(),
          r.value(QStringLiteral("SIGNO_HU")).toString()};
}

DATOS_ENTRA CARGA_ENTRA() {
  const QSqlRecord r = fila_entra();
  return decodificar([&](const char* campo) { return r.value(QLatin1String(campo)).toString(); });
}
