#include "carpeta_prueba.h"
#include "platform/archivo_texto.h"
#include "platform/dbf.h"
#include "platform/errores.h"
#include "platform/sistema.h"

#include <QFile>
#include <gtest/gtest.h>
#include <shapefil.h>

using namespace platform;

TEST(CarpetaSistema, NombresSinDistinguirMayusculas) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  QFile f(c.archivo("F_LUNA.mdb"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(archivo_sistema("F_LUNA.MDB"), c.archivo("F_LUNA.mdb"));
  EXPECT_EQ(archivo_sistema("f_luna.mdb"), c.archivo("F_LUNA.mdb"));
  // A name that matches nothing is spelled as given, so it can be created.
  EXPECT_EQ(archivo_sistema("SALIDA_M.TXT"), c.archivo("SALIDA_M.TXT"));
}

TEST(ArchivoTexto, UnByteParCaracterYFinesCrLf) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  {
    ArchivoTexto a(c.archivo("SALIDA_M.TXT"));
    a.linea(QStringLiteral(" "));
    a.linea(QStringLiteral("Ubicación 34°"));
    a.linea(QString());
    a.cerrar();
  }
  QFile f(c.archivo("SALIDA_M.TXT"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray(" \r\nUbicaci\xf3n 34\xb0\r\n\r\n"));
  EXPECT_EQ(leer_lineas(c.archivo("SALIDA_M.TXT")),
            (QStringList{QStringLiteral(" "), QStringLiteral("Ubicación 34°"), QString()}));
}

TEST(ArchivoTexto, UnArchivoVacioNoTieneLineasYUnaLineaVaciaEsUna) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  { ArchivoTexto a(c.archivo("VACIO.TXT")); a.cerrar(); }
  {
    ArchivoTexto a(c.archivo("UNA.TXT"));
    a.linea(QString());
    a.cerrar();
  }
  EXPECT_TRUE(leer_lineas(c.archivo("VACIO.TXT")).isEmpty());
  EXPECT_EQ(leer_lineas(c.archivo("UNA.TXT")), QStringList{QString()});
}

TEST(ArchivoTexto, UnaCarpetaInexistenteEsUnErrorClaro) {
  EXPECT_THROW(ArchivoTexto("/no/existe/SALIDA.TXT"), ErrorArchivo);
}

namespace {
void escribir_tabla(const QString& ruta, const std::vector<std::pair<int, double>>& filas) {
  DBFHandle h = DBFCreate(QFile::encodeName(ruta).constData());
  DBFAddField(h, "DIA", FTDouble, 8, 0);
  DBFAddField(h, "ANG_SI", FTDouble, 19, 11);
  int i = 0;
  for (const auto& [dia, ang] : filas) {
    DBFWriteDoubleAttribute(h, i, 0, dia);
    DBFWriteDoubleAttribute(h, i, 1, ang);
    ++i;
  }
  DBFClose(h);
}
}  // namespace

TEST(TablaDbf, BuscaPorDiaYLeeVecinos) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  escribir_tabla(c.archivo("SI_SI.DBF"), {{20251231, 99.6}, {20260101, 100.65}, {20260102, 101.64}});
  const TablaDbf t = TablaDbf::cargar("si_si.dbf");
  ASSERT_EQ(t.filas(), 3);
  const int f = t.buscar_dia(20260101);
  ASSERT_EQ(f, 1);
  EXPECT_DOUBLE_EQ(t.numero(f, "ANG_SI"), 100.65);
  EXPECT_DOUBLE_EQ(t.numero(f + 1, "ang_si"), 101.64);
  EXPECT_EQ(t.buscar_dia(20260105), -1);
  EXPECT_THROW(t.numero(f, "NADA"), ErrorDatos);
  EXPECT_THROW(TablaDbf::cargar("SI_SO.DBF"), ErrorDatos);
}
