/*
 * Builds planet-test inputs. It writes a planet table file into a test folder, makes evenly
 * advancing daily rows for it, builds a request for a computing entry, and gives the Buenos Aires
 * report header texts.
 */
#include "fixture_planetas.h"
#include "carpeta_prueba.h"

#include "foundations/fechas.h"
#include "platform/dbf_archivo.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

void crear_tabla_planeta(const QString& carpeta, int cod, const std::vector<DiaPlaneta>& filas) {
  const QString ruta = QDir(carpeta).filePath(archivo_planeta(cod));
  // An old table is deleted first, so only the rows given here end up in the file.
  QFile::remove(ruta);
  DBFHandle h = platform::crear_dbf(ruta);
  ASSERT_TRUE(h);
  DBFAddField(h, "DIA", FTInteger, 8, 0);
  const QString sufijo = sufijo_planeta(cod);
  for (const char* raiz : {"ANGULO_", "DECLIN_", "CTE_ANG_", "CTE_DEC_", "DIST_"})
    DBFAddField(h, (QLatin1String(raiz) + sufijo).toLatin1().constData(), FTDouble, 19, 11);
  for (int i = 0; i < int(filas.size()); ++i) {
    const DiaPlaneta& d = filas[i];
    ASSERT_TRUE(platform::escribir_numero_dbf(h, i, 0, int(d.clave)));
    const double v[] = {d.angulo, d.declin, d.cte_ang, d.cte_dec, d.dist};
    for (int c = 0; c < 5; ++c) ASSERT_TRUE(platform::escribir_numero_dbf(h, i, c + 1, v[c]));
  }
  DBFClose(h);
  tabla_propia_puesta(carpeta);
}

std::vector<DiaPlaneta> filas_uniformes(double desde, int dias, double angulo, double cte_ang, double declin,
                                        double cte_dec, double dist) {
  std::vector<DiaPlaneta> filas;
  for (int i = 0; i < dias; ++i) {
    DiaPlaneta d;
    d.clave = clave_vecina(desde, i);
    // Only the drift beyond a full turn accumulates. With angulo 10 and cte_ang 359, day 20 gives
    // -10, which the next line turns into 350.
    d.angulo = std::fmod(angulo + i * (cte_ang - 360), 360);
    if (d.angulo < 0) d.angulo += 360;
    d.declin = declin + i * cte_dec;
    d.cte_ang = cte_ang;
    d.cte_dec = cte_dec;
    d.dist = dist;
    filas.push_back(d);
  }
  return filas;
}

pedidos::Pedido pedido_planeta(int tipo, int cod, const QString& fecha, double hora, double latitud,
                               double longitud, double huso, double cantidad) {
  pedidos::Pedido p;
  p.tipo = tipo;
  p.codigos.COD_PLANETA = std::int16_t(cod);
  p.codigos.MODO_PLANETA = std::int16_t(tipo == 7 ? 2 : 1);
  p.cantidad = cantidad;
  // The date must be dd/mm/yyyy with exactly two slashes, or f[1] and f[2] are out of range.
  const QStringList f = fecha.split(QLatin1Char('/'));
  p.entra.dia = f[0];
  p.entra.mes = f[1];
  p.entra.anio = f[2];
  // Rounding to whole seconds first avoids 59.999 carries. For example, 21.5 h becomes 77400 s,
  // which splits into 21 h 30 min 0 s.
  const double segundos = std::round(hora * 3600);
  p.entra.hora = std::floor(segundos / 3600);
  p.entra.minuto = std::floor(std::fmod(segundos, 3600) / 60);
  p.entra.segundo = std::fmod(segundos, 60);
  p.entra.latitud = latitud;
  p.entra.longitud = longitud;
  p.entra.huso = huso;
  p.ancho_pagina = 1024;
  p.ancho_pantalla = 1024;
  return p;
}

EncabezadoInforme encabezado_planeta(const QString& titulo) {
  return {.titulo = titulo,
          .latitud = QString::fromUtf8("Sur 34°36'00\" "),
          .longitud = QString::fromUtf8("Oeste 058°22'00\""),
          .huso = QStringLiteral("Oeste 03h00m")};
}
