// The seals of the delivered tables: a table changed by a value too small for
// the row checks is refused, in-process and through the driver, with one line
// that names it; the untouched tables pass, and stay untouched by the
// requests that read them; the list covers every delivered table that no
// request writes.
#include "espera_prueba.h"
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "dbf_prueba.h"
#include "error_prueba.h"
#include "permisos_prueba.h"
#include "tuberia_prueba.h"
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
#include <QtEndian>
#include <atomic>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <shapefil.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "../sun/qstring_gtest.h"

namespace {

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
// requests write, and the report template, with the digest of the delivered
// bytes; it is delivered itself, and the program seals the same files.
TEST(Sellos, LaListaCubreCadaTablaEntregadaDeSoloLectura) {
  const QString entrega = carpeta_entrega();
  const QStringList entregados = archivos_entregados(entrega);
  ASSERT_TRUE(entregados.contains(QStringLiteral("SELLOS.txt")));
  // Written by requests: the stored request, the work databases, and the
  // phase tables' file that holds the work table LUN_LOC.
  const QStringList escritas{"ENTRA.MDB", "MULTIPLE.MDB", "MULTIPLE_LU.MDB", "SALIDA_IMP.MDB", "F_LUNA.mdb"};
  const QRegularExpression tabla(QStringLiteral("\\.(mdb|dbf)$|^SALIDAX\\.TXT$"),
                                 QRegularExpression::CaseInsensitiveOption);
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

// The digest is XXH3 (64 bits, seed 0), whatever the build, from bytes in
// memory and from a file read in pieces: the values that xxHash's own check
// publishes for its test buffer, and those of two more buffers changed in
// ways that keep sums of the bytes' places (a word or a block that trades
// places, additions that balance one another, at places of the first block,
// of a later block and of the tail). A change of any one byte changes it.
TEST(Sellos, LaHuellaEsXXH3) {
  // xxHash's test buffer: each byte the top byte of a running product.
  QByteArray b(2367, '\0');
  quint64 generador = 2654435761ull;
  for (char& c : b) {
    c = char(generador >> 56);
    generador *= 11400714785074694797ull;
  }
  // A slow pattern over two blocks of 4096 bytes and a tail.
  QByteArray patron(2 * 4096 + 64 * 17 + 13, '\0');
  for (int i = 0; i < patron.size(); ++i) patron[i] = char((i * 131 + 7 + i / 509) & 0xff);
  // Bytes of a xorshift generator over three blocks and a tail.
  QByteArray azar(3 * 4096 + 64 * 9 + 21, '\0');
  quint64 x = 0x9E3779B97F4A7C15ull;
  for (char& c : azar) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    c = char(x >> 56);
  }
  const auto trocar = [](const QByteArray& y, int desde, int hasta, int largo) {
    QByteArray c = y;
    c.replace(desde, largo, y.mid(hasta, largo));
    c.replace(hasta, largo, y.mid(desde, largo));
    return c;
  };
  // Words at the byte offsets `lugares`, each plus its `sumas` (as a 64-bit
  // word, modulo 2^64).
  const auto sumar = [](const QByteArray& y, std::vector<int> lugares, std::vector<qint64> sumas) {
    QByteArray c = y;
    for (size_t i = 0; i < lugares.size(); ++i)
      qToLittleEndian(qFromLittleEndian<quint64>(c.constData() + lugares[i]) + quint64(sumas[i]),
                      c.data() + lugares[i]);
    return c;
  };
  const struct {
    QByteArray datos;
    quint64 huella;
    const char* caso = "";
  } conocidas[] = {
      // Published by xxHash's own check, for the first bytes of its test
      // buffer.
      {b.left(0), 0x2D06800538D394C2ull},    {b.left(1), 0xC44BDFF4074EECDBull},
      {b.left(6), 0x27B56A84CD2D7325ull},    {b.left(12), 0xA713DAF0DFBB77E7ull},
      {b.left(24), 0xA3FE70BF9D3510EBull},   {b.left(48), 0x397DA259ECBA1F11ull},
      {b.left(80), 0xBCDEFBBB2C47C90Aull},   {b.left(195), 0xCD94217EE362EC3Aull},
      {b.left(403), 0xCDEB804D65C6DEA4ull},  {b.left(512), 0x617E49599013CB6Bull},
      {b.left(2048), 0xDD59E2C3A5F038E0ull}, {b.left(2240), 0x6E73A90539CF2948ull},
      {b, 0xCB37AEB9E5D361EDull},
      // What xxHash's own program gives (xxhsum -H3, version 0.8.1) for each
      // buffer written to a file.
      {patron, 0x837ED32FB14F5B15ull, "patrón"},
      {patron.chopped(1), 0x274C9872CEFD9F66ull, "patrón sin su último byte"},
      {trocar(patron, 8, 8 + 64 * 5, 8), 0x4A638EEA32C6221Bull, "patrón, un carril de dos franjas trueca lugar"},
      {trocar(patron, 0, 4096, 4096), 0xC658DA19A4AFABC9ull, "patrón, dos bloques truecan lugar"},
      {azar, 0xD9D5C1160E824784ull, "azar"},
      {trocar(azar, 4096 + 256 * 3 + 8 * 5, 4096 + 256 * 3 + 64 * 2 + 8 * 5, 8), 0xC05BA8F2E0C637B8ull,
       "azar, dos palabras de un grupo truecan lugar"},
      {trocar(azar, 8 * 7, 64 * 3 + 8 * 7, 8), 0x47595786B497BB01ull,
       "azar, dos palabras del primer grupo truecan lugar"},
      {sumar(azar, {2 * 4096 + 256 * 9 + 64 + 16, 2 * 4096 + 256 * 9 + 64 * 3 + 16}, {1, -1}), 0x18459648C7FCA547ull,
       "azar, +1 y -1 en dos franjas de un grupo"},
      {sumar(azar, {3 * 4096 + 64 * 4 + 40, 3 * 4096 + 64 * 5 + 40}, {256, -256}), 0x3CC8A97F494EBCDFull,
       "azar, +256 y -256 en la cola"},
      {sumar(azar, {4096 + 256 * 4 + 24, 4096 + 256 * 5 + 64 + 24, 4096 + 256 * 6 + 64 * 2 + 24}, {1, -2, 1}),
       0x81027D7AB1C0063Dull, "azar, +1, -2 y +1 en tres grupos seguidos"},
      {sumar(azar, {256 * 1 + 56, 256 * 8 + 64 * 3 + 56, 256 * 15 + 64 * 2 + 56}, {1ll << 40, -(2ll << 40), 1ll << 40}),
       0x0ABC82776AE1A9C3ull, "azar, +d, -2d y +d en grupos a igual distancia"},
  };
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  for (const auto& k : conocidas) {
    const std::string cual = k.caso + std::string(" ") + std::to_string(k.datos.size());
    EXPECT_EQ(platform::huella(k.datos.constData(), size_t(k.datos.size())), k.huella) << cual;
    escribir_bytes(c.archivo("T.DBF"), k.datos);
    EXPECT_EQ(platform::huella_archivo(c.archivo("T.DBF")), k.huella) << cual;
  }
  // Any one byte of the pattern changed, at any place of a block or of the
  // tail.
  const auto h = [](const QByteArray& y) { return platform::huella(y.constData(), size_t(y.size())); };
  const quint64 sana = h(patron);
  for (int i = 0; i < patron.size(); ++i) {
    QByteArray cambiado = patron;
    cambiado[i] = char(cambiado[i] ^ 1);
    ASSERT_NE(h(cambiado), sana) << i;
  }
  // Over a few of the reader's pieces, and not a whole number of them.
  QByteArray grande;
  while (grande.size() < 5 * 64 * 1024) grande += b;
  escribir_bytes(c.archivo("T.DBF"), grande);
  EXPECT_EQ(platform::huella_archivo(c.archivo("T.DBF")), h(grande));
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

namespace {

const QStringList kPedidoDeLuna = pedido_dias("4", "08/03/2026", "5");

// The table that the list seals, read in-process, is refused with the one
// line `mensaje`, and so is the driver's run `r` of kPedidoDeLuna.
void rechazada(const char* caso, const QString& mensaje, const Corrida& r) {
  EXPECT_EQ(error_de([] { TablaLuna::cargar(11099.5, 11102.5); }), mensaje) << caso;
  EXPECT_EQ(r.codigo, 1) << caso;
  EXPECT_EQ(r.error, mensaje + QLatin1Char('\n')) << caso;
}

}  // namespace

// A missing list, a table missing from it, a damaged line and a folder in
// place of the list: one line each, that says which.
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
      {"una carpeta en lugar de la lista",
       [](const CarpetaPrueba& c) {
         QFile::remove(c.archivo("SELLOS.txt"));
         QDir().mkdir(c.archivo("SELLOS.txt"));
       },
       "No se pudo leer la lista de las tablas entregadas SELLOS.txt. (es una carpeta)"},
  };
  for (const auto& k : casos) {
    CarpetaPrueba c;
    k.cambiar(c);
    rechazada(k.caso, QString::fromUtf8(k.mensaje), correr(c.ruta(), kPedidoDeLuna));
  }
}

// A list that this user may not read: the same, read with root's power over
// permissions dropped, here and in the driver. Where that power cannot be
// dropped this case cannot be tried, and is skipped alone.
TEST(Sellos, UnaListaSinPermisoDeLectura) {
  CarpetaPrueba c;
  ASSERT_TRUE(QFile::setPermissions(c.archivo("SELLOS.txt"), QFileDevice::WriteOwner));
  SinPasarPermisos sin_pasar;
  if (!sin_pasar.activo())
    GTEST_SKIP() << "no se prueba una lista sin permiso de lectura: este proceso pasa por encima de los permisos";
  const Corrida r = correr_sin_pasar_permisos(c.ruta(), kPedidoDeLuna);
  if (r.codigo == kSinDejarPoderes)
    GTEST_SKIP() << "no se prueba una lista sin permiso de lectura: el conductor no puede dejar los poderes de root";
  rechazada("una lista sin permiso de lectura",
            QStringLiteral("No se pudo leer la lista de las tablas entregadas SELLOS.txt. (permiso denegado)"), r);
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

namespace {

// Adds `x` to `campo` in every row of a dBASE table.
void sumar_en_cada_fila(const QString& ruta, const char* campo, double x) {
  DBFHandle h = platform::abrir_dbf(ruta, "rb+");
  ASSERT_TRUE(h);
  const int c = DBFGetFieldIndex(h, campo);
  ASSERT_GE(c, 0) << campo;
  for (int r = 0; r < DBFGetRecordCount(h); ++r)
    ASSERT_TRUE(platform::escribir_numero_dbf(h, r, c, DBFReadDoubleAttribute(h, r, c) + x)) << campo << " " << r;
  DBFClose(h);
}

// What a run left: its output and its report files.
QStringList lo_escrito(const CarpetaPrueba& c, const Corrida& r) {
  return {QString::number(r.codigo), r.error, r.salida, QString::fromLatin1(leer_bytes(c.archivo("SALIDA_M.TXT"))),
          QString::fromLatin1(leer_bytes(c.archivo("SALIDA_TIT.TXT")))};
}

const QStringList kCordoba{"--lat", "-31:25:00", "--lon", "-064:11:00", "--zone", "-03:00"};
const QStringList kDesdeAgosto{"--date", "11/08/2026", "--time", "00:00:00", "--count", "25", "--interval", "1",
                               "--unit", "dias"};

}  // namespace

// Beside a sealed dBASE table, a twin under its name with the extension in
// lower case, every row of one field moved: the request reads the sealed
// table only, and prints what it prints without the twin.
TEST(Sellos, UnGemeloEnMinusculasNoSeLee) {
  const struct {
    const char* tabla;
    const char* gemelo;
    const char* campo;
    double x;
    QStringList pedido;
  } casos[] = {
      {"SI_SO.DBF", "SI_SO.dbf", "eq_tiempo", -0.6, QStringList{"--kind", "2"} + kDesdeAgosto + kCordoba},
      {"SI_SAT.DBF", "SI_SAT.dbf", "DECLIN_SA", 0.3,
       QStringList{"--kind", "8", "--planet", "3"} + kDesdeAgosto + kCordoba},
      {"SI_SI.DBF", "SI_SI.dbf", "ANG_SI", 0.05, QStringList{"--kind", "9"} + kDesdeAgosto + kCordoba},
  };
  for (const auto& k : casos) {
    CarpetaPrueba c;
    borrar_informes(c);
    const QStringList sin_gemelo = lo_escrito(c, correr(c.ruta(), k.pedido));
    ASSERT_EQ(sin_gemelo[0], "0") << k.tabla << ": " << sin_gemelo[1].toStdString();
    ASSERT_TRUE(QFile::copy(c.archivo(QLatin1String(k.tabla)), c.archivo("GEMELO.DBF")));
    sumar_en_cada_fila(c.archivo("GEMELO.DBF"), k.campo, k.x);
    ASSERT_TRUE(QFile::rename(c.archivo("GEMELO.DBF"), c.archivo(QLatin1String(k.gemelo))));
    borrar_informes(c);
    EXPECT_EQ(lo_escrito(c, correr(c.ruta(), k.pedido)), sin_gemelo) << k.gemelo;
  }
}

// A pipe beside a table, where the dBASE library would look for a code-page
// file, is never opened: the request ends as without it.
TEST(Sellos, UnaTuberiaJuntoALaTablaNoDetieneElPedido) {
  const struct {
    const char* tuberia;
    QStringList pedido;
  } casos[] = {
      {"SI_SO.cpg", QStringList{"--kind", "2"} + kDesdeAgosto + kCordoba},
      {"SI_MAR.CPG", QStringList{"--kind", "7", "--planet", "1"} + kDesdeAgosto + kCordoba},
      {"SI_SI.cpg", QStringList{"--kind", "9"} + kDesdeAgosto + kCordoba},
  };
  for (const auto& k : casos) {
    CarpetaPrueba c;
    borrar_informes(c);
    const QStringList sin_tuberia = lo_escrito(c, correr(c.ruta(), k.pedido));
    ASSERT_EQ(sin_tuberia[0], "0") << k.tuberia << ": " << sin_tuberia[1].toStdString();
    ASSERT_TRUE(tuberia(c.archivo(QLatin1String(k.tuberia))));
    borrar_informes(c);
    EXPECT_EQ(lo_escrito(c, correr(c.ruta(), k.pedido, kEsperaColgada)), sin_tuberia) << k.tuberia;
  }
}

// What stands at a sealed table's name once its kind was looked at (a pipe
// put there, a link to the table) is judged on the descriptor the seal's
// reader opened, without waiting on the pipe: one line that names it.
TEST(Sellos, UnaTuberiaOUnEnlaceEnLugarDeLaTablaSeRechaza) {
  const struct {
    const char* tabla;
    std::function<void(const QString&)> leer;
  } lectores[] = {
      {"SI_VEN.DBF", [](const QString& r) { platform::verificar_sello(r); }},
      {"TRANSITO.mdb", [](const QString& r) { platform::verificar_sello(r); }},
      {"SI_JUP.DBF", [](const QString& r) { platform::leer_sellada(r, 1 << 20); }},
      {"MESES.mdb", [](const QString& r) { platform::huella_archivo(r); }},
  };
  for (const char* forma : {"tubería", "enlace"}) {
    for (const auto& l : lectores) {
      CarpetaPrueba c;
      const QString ruta = c.archivo(QLatin1String(l.tabla));
      ASSERT_TRUE(QFile::rename(ruta, c.archivo("APARTE")));
      if (QByteArray(forma) == "tubería")
        ASSERT_TRUE(tuberia(ruta));
      else
        ASSERT_TRUE(QFile::link(c.archivo("APARTE"), ruta));
      EXPECT_EQ(sin_esperar_tuberias([&] { l.leer(ruta); }, {ruta}),
                QStringLiteral("El archivo %1 de la carpeta del sistema no es un archivo común.").arg(l.tabla))
          << l.tabla << " " << forma;
    }
  }
}

// A table cut short and made whole again, over and over, while its seal is
// read: each reading gives a digest or a line that names the table, never a
// signal that kills the process.
TEST(Sellos, UnaTablaQueSeAcortaMientrasSeLeeSeNombra) {
  CarpetaPrueba c;
  const QString ruta = c.archivo("LUNA.mdb");
  const QByteArray entera = leer_bytes(ruta);
  ASSERT_GT(entera.size(), 1 << 20);
  const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::atomic<bool> fin{false};
  std::thread cortar([&] {
    while (!fin) {
      (void)!::ftruncate(fd, entera.size() / 3);
      (void)!::pwrite(fd, entera.constData() + entera.size() / 3, size_t(entera.size() - entera.size() / 3),
                      entera.size() / 3);
    }
  });
  int nombrada = 0;  // shown: how often the race was met
  for (int i = 0; i < 400; ++i) {
    const QString e = error_de([&] { platform::huella_archivo(ruta); });
    if (e.isEmpty()) continue;
    ++nombrada;
    EXPECT_TRUE(e.contains(QStringLiteral("LUNA.mdb"))) << e.toStdString();
  }
  fin = true;
  cortar.join();
  ::close(fd);
  std::cout << nombrada << " de 400 lecturas vieron la tabla cambiar\n";
}

// A planet table changed on three rows eight days apart, by +d, -2d and +d
// in one field: small enough for the row checks, and balanced so that sums
// of the bytes' places would not see it. The seal refuses it, in-process and
// through the driver.
TEST(Sellos, UnCambioCompensadoEnTresFilasSeRechaza) {
  const struct {
    const char* tabla;
    int planeta;
    const char* campo;
    double d;
    double dias[3];
  } casos[] = {
      {"SI_VEN.DBF", 4, "DIST_V", 3e-5, {20260107, 20260115, 20260123}},
      {"SI_MAR.DBF", 1, "DIST_MA", 3e-5, {20251204, 20251212, 20251220}},
      {"SI_SAT.DBF", 3, "DIST_SA", 1e-4, {20251203, 20251211, 20251219}},
  };
  for (const auto& k : casos) {
    CarpetaPrueba c;
    const QString ruta = c.archivo(QLatin1String(k.tabla));
    sumar_dbf(ruta, k.dias[0], k.campo, k.d);
    sumar_dbf(ruta, k.dias[1], k.campo, -2 * k.d);
    sumar_dbf(ruta, k.dias[2], k.campo, k.d);
    EXPECT_EQ(error_de([&] { TablaPlaneta::cargar(k.planeta); }), no_entregada(k.tabla)) << k.tabla;
    const QByteArray planeta = QByteArray::number(k.planeta);
    borrar_informes(c);
    const Corrida r = correr(c.ruta(), QStringList{"--kind", "7", "--planet", QString::fromLatin1(planeta)} +
                                           kDesdeAgosto + kCordoba);
    EXPECT_EQ(r.codigo, 1) << k.tabla;
    EXPECT_EQ(r.error, no_entregada(k.tabla) + QLatin1Char('\n')) << k.tabla;
  }
}

// The build's tool writes the list whole or not at all, and says when it
// could not: a write or a sync of the new list that the disk refuses stops
// it with one line that gives the system's reason, and leaves the list that
// was there and no new file; a sync of the folder that fails after the
// rename stops it too, as the list is then not surely on the disk.
TEST(Sellos, UnaListaQueNoSeEscribeLoDice) {
  if (strace().isEmpty()) GTEST_SKIP() << "no está strace";
  // A traced process cannot look for leaks (that needs ptrace itself): in a
  // sanitizer build the leak check is left to the runs not traced.
  const QByteArray opciones = qgetenv("ASAN_OPTIONS");
  qputenv("ASAN_OPTIONS", opciones + ":detect_leaks=0");
  const struct Restaurar {
    QByteArray opciones;
    ~Restaurar() { qputenv("ASAN_OPTIONS", opciones); }
  } restaurar{opciones};
  const struct {
    const char* inyeccion;
    int error;
    bool queda_la_vieja;
  } casos[] = {
      {"inject=write:error=ENOSPC:when=1", ENOSPC, true},
      {"inject=write:error=EDQUOT:when=1", EDQUOT, true},
      {"inject=fdatasync:error=EIO:when=1", EIO, true},
      {"inject=fsync:error=EIO:when=1", EIO, false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.inyeccion);
    CarpetaPrueba c;
    const QByteArray vieja = "0000000000000000  LUNA.mdb\n";
    escribir_bytes(c.archivo("SELLOS.txt"), vieja);
    const QStringList opciones{"-f", "-qq", "-o", "/dev/null", "-e", QLatin1String(k.inyeccion)};
    const Corrida r = correr_programa(strace(), strace_filtrado(opciones) + opciones +
                                                    QStringList{"--", QStringLiteral(VELDRANA_SELLOS), c.ruta()});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.error, QStringLiteral("veldrana-sellos: No se pudo escribir la lista SELLOS.txt. (%1)\n")
                           .arg(platform::texto_error_sistema(k.error)));
    if (k.queda_la_vieja) {
      EXPECT_EQ(leer_bytes(c.archivo("SELLOS.txt")), vieja);
    }
    EXPECT_EQ(QDir(c.ruta()).entryList({QStringLiteral(".SELLOS.txt*"), QStringLiteral("SELLOS.txt.*")},
                                       QDir::Files | QDir::Hidden),
              QStringList());
  }
}
