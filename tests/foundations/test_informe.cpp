// The report file set: the form rule, the common header and its centring,
// and the bytes of a short and a long report against golden files.
#include "foundations/estado.h"
#include "foundations/informe.h"

#include "carpeta_prueba.h"
#include "doradas.h"
#include "platform/archivo_texto.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

EncabezadoInforme lugar_buenos_aires() {
  return {.titulo = QStringLiteral("Cálculo del Angulo Horario y la Declinación del Sol"),
          .latitud = QStringLiteral("Sur 34°36'00\" "),
          .longitud = QStringLiteral("Oeste 058°22'30\""),
          .huso = QStringLiteral("Oeste 03h00m")};
}

// A small report in the way every writer makes one: opening blank line,
// common header, blank line, column titles, then the rows and a closing line.
void escribir_informe(long filas, const EncabezadoInforme& encabezado = lugar_buenos_aires()) {
  InformeSalida informe(filas);
  informe.cabecera(QStringLiteral(" "));
  ENCABEZADO_UBICACION(informe, encabezado);
  informe.cabecera(QStringLiteral(" "));
  informe.cabecera(QStringLiteral("      Fecha      Tránsito    Altura"));
  informe.cabecera(QStringLiteral("    dd mm aa      hh mm      °  '"));
  for (long n = 1; n <= filas; ++n)
    informe.fila(QStringLiteral("    %1 01 26      13 %2     %3 05")
                     .arg(n, 2, 10, QLatin1Char('0'))
                     .arg(n % 60, 2, 10, QLatin1Char('0'))
                     .arg(40 + n % 40));
  informe.fila(QStringLiteral(" "));
  informe.cerrar();
}

}  // namespace

TEST(Informe, CentradoConMitadesAlPar) {
  struct Caso { int largo; int blancos; };
  const Caso casos[] = {
      {0, 90},   // an empty title: a line of 90 blanks
      {21, 80},  {22, 79}, {23, 78}, {25, 78}, {19, 80}, {178, 1}, {179, 0}, {180, 0},
      // Longer than the page: no indent, never a negative count.
      {181, 0},  {200, 0},
  };
  for (const Caso& c : casos) {
    const QString texto(c.largo, QLatin1Char('x'));
    EXPECT_EQ(centrar_en_pagina(texto), QString(c.blancos, QLatin1Char(' ')) + texto) << c.largo;
  }
}

TEST(Informe, EncabezadoComun) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  EncabezadoInforme enc = lugar_buenos_aires();
  enc.titulo = QString(21, QLatin1Char('T'));
  InformeSalida informe(1);
  ENCABEZADO_UBICACION(informe, enc);
  informe.cerrar();
  const QStringList l = platform::leer_lineas(c.archivo(QStringLiteral("SALIDA_M.TXT")));
  ASSERT_EQ(l.size(), 9);
  // Blank lines are one space, with no indent; no blank line after the place.
  for (int i : {1, 3, 5, 7}) EXPECT_EQ(l[i], QStringLiteral(" ")) << i;
  EXPECT_EQ(l[0], QString(80, QLatin1Char(' ')) + QStringLiteral("Almanaque Astronómico"));
  EXPECT_EQ(l[2], QString(80, QLatin1Char(' ')) + QStringLiteral("República Argentina"));
  EXPECT_EQ(l[4], QString(78, QLatin1Char(' ')) + QStringLiteral("Cálculos para el año 2026"));
  EXPECT_EQ(l[6], QString(80, QLatin1Char(' ')) + QString(21, QLatin1Char('T')));
  // The latitude's own trailing blank and the two of the line: three blanks.
  const QString lugar = QStringLiteral(
      "Ubicación  Latitud: Sur 34°36'00\"   Longitud: Oeste 058°22'30\"  Huso Horario: Oeste 03h00m");
  EXPECT_EQ(l[8], centrar_en_pagina(lugar));
  EXPECT_EQ(l[8].trimmed(), lugar);
  EXPECT_EQ(lineas_encabezado(enc).size(), 5);
}

TEST(Informe, ReglaDeLas33Filas) {
  struct Caso { long filas; FormaInforme forma; };
  const Caso casos[] = {{0, FormaInforme::Corta}, {1, FormaInforme::Corta}, {33, FormaInforme::Corta},
                        {34, FormaInforme::Larga}, {366, FormaInforme::Larga}, {30000, FormaInforme::Larga}};
  for (const Caso& c : casos) EXPECT_EQ(forma_informe(c.filas), c.forma) << c.filas;
  EXPECT_EQ(archivos_informe(FormaInforme::Corta), QStringList{QStringLiteral("SALIDA_M.TXT")});
  EXPECT_EQ(archivos_informe(FormaInforme::Larga),
            (QStringList{QStringLiteral("SALIDA_TIT.TXT"), QStringLiteral("SALIDA.TXT")}));
}

TEST(Informe, ArchivosDeCadaForma) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  const QString corta = c.archivo(QStringLiteral("SALIDA_M.TXT"));
  const QString titulos = c.archivo(QStringLiteral("SALIDA_TIT.TXT"));
  const QString filas = c.archivo(QStringLiteral("SALIDA.TXT"));

  // 33 rows: the short file only.
  escribir_informe(33);
  EXPECT_EQ(estado().CANT_FILAS, 33);
  EXPECT_TRUE(QFile::exists(corta));
  EXPECT_FALSE(QFile::exists(titulos));
  EXPECT_FALSE(QFile::exists(filas));
  EXPECT_EQ(platform::leer_lineas(corta).size(), 1 + 9 + 1 + 2 + 33 + 1);

  // 34 rows: header and rows files; the rows file starts with the first row.
  escribir_informe(34);
  EXPECT_EQ(estado().CANT_FILAS, 34);
  const QByteArray corta_anterior = leer_bytes(corta);
  EXPECT_EQ(platform::leer_lineas(titulos).size(), 1 + 9 + 1 + 2);
  const QStringList lineas_filas = platform::leer_lineas(filas);
  ASSERT_EQ(lineas_filas.size(), 34 + 1);
  EXPECT_TRUE(lineas_filas.front().startsWith(QStringLiteral("    01 01 26")));

  // A long report, then a short one: the long header file stays as it was.
  const QByteArray titulos_largo = leer_bytes(titulos);
  escribir_informe(2);
  EXPECT_EQ(estado().CANT_FILAS, 2);
  EXPECT_EQ(leer_bytes(titulos), titulos_largo);
  EXPECT_NE(leer_bytes(corta), corta_anterior);
}

TEST(Informe, UnInformeSinCerrarNoTocaLosArchivos) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  escribir_bytes(c.archivo(QStringLiteral("SALIDA_M.TXT")), "informe anterior\r\n");
  estado().CANT_FILAS = 5;
  {
    // A writer that stops halfway (its request failed) writes nothing.
    InformeSalida informe(7);
    informe.cabecera(QStringLiteral(" "));
    ENCABEZADO_UBICACION(informe, lugar_buenos_aires());
    informe.fila(QStringLiteral("fila"));
  }
  EXPECT_EQ(leer_bytes(c.archivo(QStringLiteral("SALIDA_M.TXT"))), QByteArray("informe anterior\r\n"));
  EXPECT_EQ(estado().CANT_FILAS, 5);
}

TEST(Informe, ArchivosDoradosCortoYLargo) {
  // Windows-1252 bytes and CR LF line ends, exactly.
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  escribir_informe(3);
  escribir_informe(40);
  // Both forms were written into one folder: each case holds its form's files.
  EXPECT_TRUE(comparar_doradas(VELDRANA_DORADAS, "corto", c.ruta(), {"SALIDA_M.TXT"}));
  EXPECT_TRUE(comparar_doradas(VELDRANA_DORADAS, "largo", c.ruta(), {"SALIDA_TIT.TXT", "SALIDA.TXT"}));
  // "ó" and "°" are one byte each.
  const QByteArray corta = leer_bytes(c.archivo(QStringLiteral("SALIDA_M.TXT")));
  EXPECT_TRUE(corta.contains("Ubicaci\xF3n"));
  EXPECT_TRUE(corta.contains("34\xB0" "36'00\""));
  EXPECT_FALSE(corta.contains("\xC3"));
}

TEST(Informe, VisorDelInformeSoloConManejador) {
  // Without a handler, nothing happens.
  const ManejadorVisorInforme previo = instalar_visor_informe(nullptr);
  EXPECT_NO_THROW(mostrar_visor_informe(FormaInforme::Larga));
  std::vector<FormaInforme> mostradas;
  instalar_visor_informe([&](FormaInforme f) { mostradas.push_back(f); });
  mostrar_visor_informe(forma_informe(33));
  mostrar_visor_informe(forma_informe(34));
  EXPECT_EQ(mostradas, (std::vector<FormaInforme>{FormaInforme::Corta, FormaInforme::Larga}));
  instalar_visor_informe(previo);
}
