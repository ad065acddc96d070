// The seals of the delivered tables: a table changed by a value too small for
// the row checks is refused, in-process and through the driver, with one line
// that names it; the untouched tables pass, and stay untouched by the
// requests that read them; the list covers every delivered table that no
// request writes.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "moon/tabla_luna.h"
#include "planets/tabla_planeta.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/sello.h"
#include "sun/eventos_sol.h"
#include "sun/tabla_si_so.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "../sun/qstring_gtest.h"
#include <shapefil.h>

namespace {

// Adds `x` to one value of a dBASE table: the value of `campo` on the row of
// `dia`.
void sumar_dbf(const QString& ruta, double dia, const char* campo, double x) {
  DBFHandle h = DBFOpen(QFile::encodeName(ruta).constData(), "rb+");
  ASSERT_TRUE(h);
  const int c = DBFGetFieldIndex(h, campo), d = DBFGetFieldIndex(h, "DIA");
  ASSERT_GE(c, 0);
  bool hecho = false;
  for (int r = 0; r < DBFGetRecordCount(h) && !hecho; ++r)
    if (DBFReadDoubleAttribute(h, r, d) == dia)
      hecho = DBFWriteDoubleAttribute(h, r, c, DBFReadDoubleAttribute(h, r, c) + x);
  DBFClose(h);
  ASSERT_TRUE(hecho) << campo << " " << dia;
}

// One statement run on a database of the folder straight through Qt's
// driver, behind the almanac's back (its own opening would check the table).
void sql(const CarpetaPrueba& c, const char* base, const char* orden) {
  const QString conexion = QStringLiteral("prueba_sellos");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
    db.setDatabaseName(c.archivo(QLatin1String(base)));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QLatin1String(orden))) << q.lastError().text().toStdString();
    ASSERT_EQ(q.numRowsAffected(), 1) << orden;
    db.close();
  }
  QSqlDatabase::removeDatabase(conexion);
}

QString error_de(const std::function<void()>& leer) {
  try {
    leer();
  } catch (const platform::ErrorAlmanaque& e) {
    return e.texto();
  }
  return QString();
}

QString no_entregada(const char* tabla) {
  return QStringLiteral("La tabla %1 no es la entregada con el sistema.").arg(QLatin1String(tabla));
}

// The list of a folder read on its own: each table's name with its digest
// (not the seals of some fields of a table, "F_LUNA.mdb:F_LUNA").
std::map<QString, QString> lista(const QString& carpeta) {
  std::map<QString, QString> r;
  for (const QByteArray& l : leer_bytes(QDir(carpeta).filePath(QStringLiteral("SELLOS.txt"))).split('\n')) {
    const QList<QByteArray> partes = l.simplified().split(' ');
    if (partes.size() == 2 && !partes[1].contains(':')) r[QString::fromUtf8(partes[1])] = QString::fromLatin1(partes[0]);
  }
  return r;
}

}  // namespace

// The list names every delivered database and dBASE table but those that
// requests write, with the digest of the delivered bytes; it is delivered
// itself, and the program seals the same tables.
TEST(Sellos, LaListaCubreCadaTablaEntregadaDeSoloLectura) {
  const QString entrega = carpeta_entrega();
  const QStringList entregados = archivos_entregados(entrega);
  ASSERT_TRUE(entregados.contains(QStringLiteral("SELLOS.txt")));
  // Written by requests: the stored request, the work databases, and the
  // phase tables' file that holds the work table LUN_LOC.
  const QStringList escritas{"ENTRA.MDB", "MULTIPLE.MDB", "MULTIPLE_LU.MDB", "SALIDA_IMP.MDB", "F_LUNA.mdb"};
  const QRegularExpression tabla(QStringLiteral("\\.(mdb|dbf)$"), QRegularExpression::CaseInsensitiveOption);
  QStringList esperadas;
  for (const QString& n : entregados)
    if (tabla.match(n).hasMatch() && !escritas.contains(n)) esperadas.append(n);
  EXPECT_GE(esperadas.size(), 16);
  const std::map<QString, QString> sellos = lista(entrega);
  QStringList en_lista;
  for (const auto& [nombre, huella] : sellos) {
    en_lista.append(nombre);
    EXPECT_EQ(huella, QStringLiteral("%1").arg(platform::huella_archivo(QDir(entrega).filePath(nombre)), 16, 16,
                                               QLatin1Char('0')))
        << nombre.toStdString();
  }
  QStringList selladas = platform::tablas_selladas();
  esperadas.sort();
  en_lista.sort();
  selladas.sort();
  EXPECT_EQ(en_lista, esperadas);
  EXPECT_EQ(selladas, esperadas);
}

// The digest: a change of any one byte, at any place of a block, of the
// tail or of the length, changes it, and so do two words or two blocks that
// trade places; the processor's vector instructions give the digest that is
// computed word by word.
TEST(Sellos, CadaByteCuentaEnLaHuella) {
  QByteArray b(2 * 4096 + 64 * 17 + 13, '\0');
  for (int i = 0; i < b.size(); ++i) b[i] = char((i * 131 + 7 + i / 509) & 0xff);
  const auto h = [](const QByteArray& x) { return platform::huella(x.constData(), size_t(x.size())); };
  const quint64 sana = h(b);
  for (int i = 0; i < b.size(); ++i) {
    QByteArray c = b;
    c[i] = char(c[i] ^ 1);
    ASSERT_NE(h(c), sana) << i;
  }
  EXPECT_NE(h(b.left(b.size() - 1)), sana);
  const auto trocar = [&](int desde, int hasta, int largo) {
    QByteArray c = b;
    c.replace(desde, largo, b.mid(hasta, largo));
    c.replace(hasta, largo, b.mid(desde, largo));
    return c;
  };
  EXPECT_NE(h(trocar(8, 8 + 64 * 5, 8)), sana);  // one lane, two stripes of a block
  EXPECT_NE(h(trocar(0, 4096, 4096)), sana);     // two blocks
  for (int n : {0, 1, 7, 8, 63, 64, 65, 4095, 4096, 4097, 8192 + 1000, int(b.size())})
    EXPECT_EQ(platform::huella(b.constData(), size_t(n)), platform::huella_palabra_a_palabra(b.constData(), size_t(n)))
        << n;
}

// In-process: the readers refuse a table changed by a value too small for
// their row checks, and read the untouched ones.
TEST(Sellos, UnValorCambiadoPocoSeRechazaAlLeer) {
  {
    CarpetaPrueba c;
    EXPECT_EQ(error_de([] { TablaPlaneta::cargar(2); }), QString());
    EXPECT_EQ(error_de([] { TablaLuna::cargar(11099.5, 11102.5); }), QString());
    EXPECT_EQ(error_de([] { TablaSiSo::cargar(); }), QString());
    EXPECT_EQ(error_de([] { TablaSolDiaria::cargar(); }), QString());
    EXPECT_EQ(error_de([] { TablaTransitos::cargar(); }), QString());
  }
  {
    CarpetaPrueba c;
    sumar_dbf(c.archivo("SI_JUP.DBF"), 20260610, "DIST_JU", 1e-4);
    EXPECT_EQ(error_de([] { TablaPlaneta::cargar(2); }), no_entregada("SI_JUP.DBF"));
    // Once refused, refused again: nothing was taken as checked.
    EXPECT_EQ(error_de([] { TablaPlaneta::cargar(2); }), no_entregada("SI_JUP.DBF"));
  }
  {
    CarpetaPrueba c;
    sql(c, "LUNA.mdb", "UPDATE B_LUNA SET DISTANCIA = DISTANCIA + 0.3 WHERE DIA = 11110");
    EXPECT_EQ(error_de([] { TablaLuna::cargar(11099.5, 11102.5); }), no_entregada("LUNA.mdb"));
  }
}

// A damaged work database is put back only from its empty copy as
// delivered.
TEST(Sellos, UnaCopiaVaciaCambiadaNoSePoneEnLugarDeLaDanada) {
  CarpetaPrueba c;
  escribir_bytes(c.archivo("MULTIPLE.MDB"), QByteArray(8192, 'x'));
  QByteArray vacia = leer_bytes(c.archivo("MULTIPLE_VACIA.MDB"));
  vacia[vacia.size() - 1] = char(vacia[vacia.size() - 1] ^ 1);
  escribir_bytes(c.archivo("MULTIPLE_VACIA.MDB"), vacia);
  EXPECT_EQ(error_de([] { platform::BaseDatos("MULTIPLE.MDB", platform::Uso::Trabajo); }),
            no_entregada("MULTIPLE_VACIA.MDB"));
}

// Through the driver: a table changed by a small value stops the request
// that reads it with exit 1, the one line and no report; a request that
// does not read it runs.
TEST(Sellos, ElConductorRechazaUnaTablaCambiadaPoco) {
  const struct {
    const char* caso;
    std::function<void(const CarpetaPrueba&)> cambiar;
    QStringList pedido;
    const char* tabla;  // the one refused; nullptr: the request runs
  } casos[] = {
      {"TRANSITO una décima de hora más tarde",
       [](const CarpetaPrueba& c) {
         sql(c, "TRANSITO.mdb", "UPDATE D_FTRANSITO SET TRANSITO = TRANSITO + 0.1 WHERE J_TRANSITO = 11180.5");
       },
       pedido_dias("4", "10/05/2026", "10"), "TRANSITO.mdb"},
      {"DIST_JU 1e-4 más", [](const CarpetaPrueba& c) { sumar_dbf(c.archivo("SI_JUP.DBF"), 20260610, "DIST_JU", 1e-4); },
       pedido_dias("6", "01/06/2026", "20") + QStringList{"--planet", "2"}, "SI_JUP.DBF"},
      {"DIST_MA 1e-4 menos", [](const CarpetaPrueba& c) { sumar_dbf(c.archivo("SI_MAR.DBF"), 20260610, "DIST_MA", -1e-4); },
       pedido_dias("7", "01/06/2026", "20") + QStringList{"--planet", "1"}, "SI_MAR.DBF"},
      {"DIST_SA 1e-4 más", [](const CarpetaPrueba& c) { sumar_dbf(c.archivo("SI_SAT.DBF"), 20260610, "DIST_SA", 1e-4); },
       pedido_dias("8", "01/06/2026", "20") + QStringList{"--planet", "3"}, "SI_SAT.DBF"},
      {"DIST_V 1e-4 menos", [](const CarpetaPrueba& c) { sumar_dbf(c.archivo("SI_VEN.DBF"), 20260610, "DIST_V", -1e-4); },
       pedido_dias("6", "01/06/2026", "20") + QStringList{"--planet", "4"}, "SI_VEN.DBF"},
      {"LUNA.mdb DISTANCIA 0,3 km más",
       [](const CarpetaPrueba& c) { sql(c, "LUNA.mdb", "UPDATE B_LUNA SET DISTANCIA = DISTANCIA + 0.3 WHERE DIA = 11110"); },
       pedido_dias("4", "08/03/2026", "5"), "LUNA.mdb"},
      {"SI_SO.MDB eq_tiempo 0,01 min más",
       [](const CarpetaPrueba& c) { sql(c, "SI_SO.MDB", "UPDATE SI_SO SET eq_tiempo = eq_tiempo + 0.01 WHERE DIA = 11100.5"); },
       pedido_horas("1", "01/03/2026"), "SI_SO.MDB"},
      {"SI_SO.DBF eq_tiempo 0,01 min más",
       [](const CarpetaPrueba& c) { sumar_dbf(c.archivo("SI_SO.DBF"), 20260315, "eq_tiempo", 0.01); },
       pedido_dias("2", "01/03/2026", "30"), "SI_SO.DBF"},
      {"SI_SI.DBF ANG_SI una millonésima",
       [](const CarpetaPrueba& c) { sumar_dbf(c.archivo("SI_SI.DBF"), 20260310, "ANG_SI", 1e-6); },
       pedido_dias("9", "01/03/2026", "20"), "SI_SI.DBF"},
      {"SI_VEN.DBF cambiada, un pedido del Sol que no la lee",
       [](const CarpetaPrueba& c) { sumar_dbf(c.archivo("SI_VEN.DBF"), 20260610, "DIST_V", -1e-4); },
       pedido_dias("2", "01/03/2026", "30"), nullptr},
  };
  for (const auto& k : casos) {
    CarpetaPrueba c;
    k.cambiar(c);
    borrar_informes(c);
    const Corrida r = correr(c.ruta(), k.pedido);
    if (!k.tabla) {
      EXPECT_EQ(r.codigo, 0) << k.caso << ": " << r.error.toStdString();
      continue;
    }
    EXPECT_EQ(r.codigo, 1) << k.caso;
    EXPECT_EQ(r.error, no_entregada(k.tabla) + QLatin1Char('\n')) << k.caso;
    for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT"}) EXPECT_FALSE(QFile::exists(c.archivo(f))) << k.caso << " " << f;
  }
}

// A missing list, a table missing from it and a damaged line: one line each.
TEST(Sellos, SinListaOSinSuLinea) {
  const auto sin_luna = [](const CarpetaPrueba& c) {
    QByteArray b;
    for (const QByteArray& l : leer_bytes(c.archivo("SELLOS.txt")).split('\n'))
      if (!l.endsWith("LUNA.mdb") && !l.isEmpty()) b += l + '\n';
    escribir_bytes(c.archivo("SELLOS.txt"), b);
  };
  const struct {
    const char* caso;
    std::function<void(const CarpetaPrueba&)> cambiar;
    const char* mensaje;
  } casos[] = {
      {"sin lista", [](const CarpetaPrueba& c) { QFile::remove(c.archivo("SELLOS.txt")); },
       "No se encuentra la lista de las tablas entregadas SELLOS.txt en la carpeta del sistema."},
      {"sin la línea de LUNA.mdb", sin_luna,
       "La tabla LUNA.mdb no está en la lista de las tablas entregadas SELLOS.txt."},
      {"una línea dañada en lugar de la de LUNA.mdb",
       [&](const CarpetaPrueba& c) {
         sin_luna(c);
         escribir_bytes(c.archivo("SELLOS.txt"), "xyz LUNA.mdb\n" + leer_bytes(c.archivo("SELLOS.txt")));
       },
       "La lista de las tablas entregadas SELLOS.txt está dañada: la línea 1 no es una huella y un nombre."},
  };
  for (const auto& k : casos) {
    CarpetaPrueba c;
    k.cambiar(c);
    EXPECT_EQ(error_de([] { TablaLuna::cargar(11099.5, 11102.5); }), QString::fromUtf8(k.mensaje)) << k.caso;
    const Corrida r = correr(c.ruta(), pedido_dias("4", "08/03/2026", "5"));
    EXPECT_EQ(r.codigo, 1) << k.caso;
    EXPECT_EQ(r.error, QString::fromUtf8(k.mensaje) + QLatin1Char('\n')) << k.caso;
  }
}

// Every kind of request reads its tables without changing a byte of them:
// after a run of each, every sealed table still has its delivered digest.
TEST(Sellos, LosPedidosNoCambianLasTablasSelladas) {
  CarpetaPrueba c;
  const QStringList lugar{"--lat", "-34:36:00", "--lon", "-058:22:00", "--zone", "-03:00"};
  const QStringList desde{"--date", "01/01/2026", "--time", "00:00:00"};
  const QStringList dias{"--count", "30", "--interval", "1", "--unit", "dias"};
  const QStringList pedidos[] = {
      QStringList{"--kind", "1"} + desde + lugar + QStringList{"--count", "50", "--interval", "10", "--unit", "minutos"},
      QStringList{"--kind", "2"} + desde + lugar + dias,
      QStringList{"--kind", "4", "--mode", "1"} + desde + lugar + dias,
      QStringList{"--kind", "5"} + desde + lugar + QStringList{"--count", "50", "--interval", "10", "--unit", "minutos"},
      QStringList{"--kind", "6", "--planet", "1"} + desde + lugar + dias,
      QStringList{"--kind", "8", "--planet", "4"} + desde + lugar + dias,
      QStringList{"--kind", "9"} + desde + lugar + dias,
      QStringList{"--kind", "ilu"} + lugar,
      QStringList{"--kind", "fases", "--date", "15/03/2026", "--zone", "-03:00"},
  };
  for (int vez = 0; vez < 2; ++vez)
    for (const QStringList& p : pedidos) {
      const Corrida r = correr(c.ruta(), p);
      EXPECT_EQ(r.codigo, 0) << p.join(' ').toStdString() << ": " << r.error.toStdString();
    }
  for (const auto& [nombre, huella] : lista(c.ruta()))
    EXPECT_EQ(QStringLiteral("%1").arg(platform::huella_archivo(c.archivo(nombre)), 16, 16, QLatin1Char('0')), huella)
        << nombre.toStdString();
}
