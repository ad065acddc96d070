// The driver against its surroundings: many requests at once in one system
// folder, a full disk, a folder held by a live or a dead process, and special
// files where the system reads its own.
#include "espera_prueba.h"
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "disco_chico.h"
#include "informe_carpeta.h"
#include "platform/cerrojo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString kEnUso = QString::fromUtf8("La carpeta del sistema está en uso por otro cálculo.\n");

const QStringList kInformes{"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"};

QStringList lugar(const char* cual) {
  if (QByteArray(cual) == "tokio") return {"--lat", "+35:41:00", "--lon", "+139:46:00", "--zone", "+09:00"};
  return {"--lat", "-34:36:00", "--lon", "-058:22:00", "--zone", "-03:00"};
}

QStringList general(const char* tipo, const char* fecha, const char* hora, const char* cantidad,
                    const char* intervalo, const char* unidad, const char* donde, QStringList mas = {}) {
  return QStringList{"--kind", tipo, "--date", fecha, "--time", hora, "--count", cantidad, "--interval", intervalo,
                     "--unit", unidad} +
         lugar(donde) + mas;
}

// Twenty requests of every kind, short and long reports, two places.
QList<QStringList> veinte_pedidos() {
  return {
      general("1", "05/03/2026", "09:30:00", "10", "30", "minutos", "bsas"),
      general("1", "05/03/2026", "09:30:00", "40", "1", "horas", "tokio"),
      general("2", "01/03/2026", "00:00:00", "5", "1", "dias", "bsas"),
      general("2", "01/03/2026", "00:00:00", "40", "1", "dias", "tokio"),
      general("3", "21/06/2026", "12:00:00", "12", "1", "horas", "bsas"),
      general("3", "21/06/2026", "12:00:00", "50", "20", "minutos", "tokio"),
      general("4", "01/03/2026", "00:00:00", "10", "1", "dias", "bsas", {"--mode", "1"}),
      general("4", "01/03/2026", "00:00:00", "40", "1", "dias", "tokio", {"--mode", "0"}),
      general("5", "20/06/2026", "23:00:00", "8", "20", "minutos", "tokio"),
      general("6", "15/06/2026", "22:00:00", "5", "1", "dias", "bsas", {"--planet", "1"}),
      general("6", "15/06/2026", "22:00:00", "40", "1", "dias", "tokio", {"--planet", "2"}),
      general("7", "01/09/2026", "06:00:00", "5", "1", "dias", "bsas", {"--planet", "3"}),
      general("8", "01/03/2026", "00:00:00", "10", "1", "dias", "bsas", {"--planet", "4"}),
      general("8", "01/03/2026", "00:00:00", "40", "1", "dias", "tokio", {"--planet", "2"}),
      general("9", "20/02/2026", "06:00:00", "24", "1", "dias", "tokio"),
      general("9", "20/02/2026", "06:00:00", "5", "1", "dias", "bsas"),
      QStringList{"--kind", "ilu"} + lugar("bsas"),
      QStringList{"--kind", "ilu"} + lugar("tokio"),
      {"--kind", "sid", "--date", "15/03/2026", "--time", "17:48:27", "--lon", "-058:22:54", "--zone", "-03:00"},
      {"--kind", "fases", "--date", "05/03/2026", "--zone", "-03:00"},
  };
}


// A request run alone in a fresh folder: exit code, standard output and the
// report files it left.
struct Resultado {
  int codigo;
  QString salida;
  Informe informe;
};
Resultado solo(const QStringList& args) {
  CarpetaPrueba c;
  const Corrida r = correr(c.ruta(), args);
  return {r.codigo, r.salida, informe_de(c.ruta())};
}

}  // namespace

// Twenty requests of different kinds started at once on one folder, three
// rounds. Each run either exits as it does alone, printing what it prints
// alone, or exits 1 with the one message of a folder in use. The folder is
// looked at under its own lock as often as the test can take it: every look
// finds the files of one whole report of those requests (the short file of
// one request; the title and rows files of one same request), never a mix.
TEST(CarpetaOcupada, VeintePedidosALaVezTresVueltas) {
  const QList<QStringList> pedidos = veinte_pedidos();
  std::vector<Resultado> solos;
  QSet<QByteArray> cortas, largas;
  const QByteArray plantilla = leer_bytes(QDir(carpeta_entrega()).filePath("SALIDAX.TXT"));
  for (const QStringList& p : pedidos) {
    solos.push_back(solo(p));
    ASSERT_EQ(solos.back().codigo, 0) << p.join(' ').toStdString();
    cortas.insert(solos.back().informe.corta);
    largas.insert(solos.back().informe.titulos + '\0' + solos.back().informe.filas);
  }

  int completos = 0, en_uso = 0, miradas = 0;
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    CarpetaPrueba c;
    cortas.insert(QByteArray());
    const Informe inicial = informe_de(c.ruta());
    cortas.insert(inicial.corta);
    largas.insert(inicial.titulos + '\0' + inicial.filas);
    std::vector<std::unique_ptr<QProcess>> corridas;
    for (const QStringList& p : pedidos) {
      corridas.push_back(std::make_unique<QProcess>());
      corridas.back()->start(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", c.ruta()} + p);
    }
    const auto corriendo = [&] {
      for (const auto& p : corridas)
        if (p->state() != QProcess::NotRunning) return true;
      return false;
    };
    QElapsedTimer reloj;
    reloj.start();
    while (corriendo() && reloj.elapsed() < kEsperaColgada) {
      platform::CerrojoCarpeta cerrojo;
      if (cerrojo.tomar(c.ruta(), 50)) {
        const Informe visto = informe_de(c.ruta());
        cerrojo.soltar();
        ++miradas;
        EXPECT_TRUE(cortas.contains(visto.corta)) << "vuelta " << vuelta << ": SALIDA_M.TXT de ningún pedido";
        // A short report leaves the template in SALIDA.TXT beside the titles of an earlier one.
        EXPECT_TRUE(largas.contains(visto.titulos + '\0' + visto.filas) || visto.filas == plantilla)
            << "vuelta " << vuelta << ": SALIDA_TIT.TXT y SALIDA.TXT no son de un mismo pedido";
      }
      for (auto& p : corridas) p->waitForFinished(10);
    }
    for (size_t i = 0; i < corridas.size(); ++i) {
      QProcess& p = *corridas[i];
      if (p.state() != QProcess::NotRunning) { ASSERT_TRUE(p.waitForFinished(kEsperaColgada)); }
      ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
      const QString error = QString::fromUtf8(p.readAllStandardError());
      const QString salida = QString::fromUtf8(p.readAllStandardOutput());
      const std::string cual = pedidos[int(i)].join(' ').toStdString();
      if (p.exitCode() == 1 && error == kEnUso) {
        ++en_uso;
        continue;
      }
      ++completos;
      EXPECT_EQ(p.exitCode(), solos[i].codigo) << cual << "\n" << error.toStdString();
      EXPECT_EQ(salida, solos[i].salida) << cual;
      EXPECT_TRUE(error.isEmpty()) << cual << "\n" << error.toStdString();
    }
    // The last request's report stands whole; no lock file is left behind.
    const Informe final = informe_de(c.ruta());
    EXPECT_TRUE(cortas.contains(final.corta));
    EXPECT_TRUE(largas.contains(final.titulos + '\0' + final.filas) || final.filas == plantilla);
    EXPECT_FALSE(QFileInfo::exists(QDir(c.ruta()).filePath(platform::nombre_cerrojo())));
  }
  std::printf("[ cifras ] 60 corridas: %d completas, %d con la carpeta en uso; %d miradas a la carpeta\n", completos,
              en_uso, miradas);
  EXPECT_GT(completos, 0);
}

// A folder held by a live process: the driver waits a few seconds, then
// exits 1 with the message and leaves the folder's files as they were. The
// lock of a process that died holding it is taken over at once.
TEST(CarpetaOcupada, CerrojoVivoYCerrojoDeUnProcesoMuerto) {
  CarpetaPrueba c;
  const QStringList pedido = general("2", "01/03/2026", "00:00:00", "5", "1", "dias", "bsas");
  const Corrida primera = correr(c.ruta(), pedido);
  ASSERT_EQ(primera.codigo, 0) << primera.error.toStdString();
  const Informe antes = informe_de(c.ruta());
  {
    platform::CerrojoCarpeta cerrojo;
    ASSERT_TRUE(cerrojo.tomar(c.ruta(), 0));
    QElapsedTimer reloj;
    reloj.start();
    const Corrida r = correr(c.ruta(), general("2", "01/04/2026", "00:00:00", "5", "1", "dias", "tokio"));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.error, kEnUso);
    EXPECT_GE(reloj.elapsed(), 2000);
    EXPECT_EQ(informe_de(c.ruta()), antes);
  }

  // A run killed while it holds the folder (a long request, killed once its
  // lock file is there).
  QProcess larga;
  larga.start(QStringLiteral(VELDRANA_RUN),
              QStringList{"--folder", c.ruta()} + general("1", "01/01/2026", "00:00:00", "30000", "1", "minutos", "bsas"));
  ASSERT_TRUE(larga.waitForStarted(kEsperaColgada));
  const QString cerrojo = QDir(c.ruta()).filePath(platform::nombre_cerrojo());
  QElapsedTimer espera;
  espera.start();
  while (!QFileInfo::exists(cerrojo) && espera.elapsed() < kEsperaColgada) QThread::msleep(5);
  ASSERT_TRUE(QFileInfo::exists(cerrojo));
  ::kill(pid_t(larga.processId()), SIGKILL);
  larga.waitForFinished(kEsperaColgada);
  ASSERT_TRUE(QFileInfo::exists(cerrojo));  // left behind by the dead run
  // Taken over, not waited for: a run that waited would end with 1.
  const Corrida r = correr(c.ruta(), pedido);
  EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
  EXPECT_EQ(informe_de(c.ruta()), antes);  // the same request: the same report, whole
  EXPECT_FALSE(QFileInfo::exists(cerrojo));
}

// A full disk at every stage of a request (the template copy, the work
// tables, the report files): the request either ends as it does alone, or
// exits 1 with one message and leaves the last complete report's files as
// they were.
TEST(DiscoLleno, ElUltimoInformeQuedaEnteroYLaSalidaEsUno) {
  const qint64 sistema = tamano_carpeta(carpeta_entrega());
  DiscoChico disco(sistema / 1024 + 4096);
  if (!disco.montado()) GTEST_SKIP() << "este proceso no puede montar un tmpfs";
  const QString carpeta = QDir(disco.ruta()).filePath("sistema");
  ASSERT_TRUE(QDir().mkpath(carpeta));
  copiar_entregados(carpeta_entrega(), carpeta);

  const QStringList primero = general("1", "05/03/2026", "09:30:00", "300", "1", "minutos", "bsas");
  const QStringList segundo = general("1", "05/03/2026", "09:30:00", "300", "1", "minutos", "tokio");
  const Resultado alone = solo(segundo);
  ASSERT_EQ(alone.codigo, 0);
  const Corrida r0 = correr(carpeta, primero);
  ASSERT_EQ(r0.codigo, 0) << r0.error.toStdString();
  Informe ultimo = informe_de(carpeta);
  ASSERT_FALSE(ultimo.filas.isEmpty());
  ASSERT_NE(ultimo, alone.informe);

  int fallidas = 0;
  for (qint64 kb : {0, 4, 16, 32, 48, 64, 96, 128, 256, 512, 1024}) {
    llenar(carpeta, kb * 1024);
    const Corrida r = correr(carpeta, segundo);
    QFile::remove(QDir(carpeta).filePath("RELLENO"));
    const Informe ahora = informe_de(carpeta);
    if (r.codigo == 0) {
      EXPECT_TRUE(r.error.isEmpty()) << kb << " KB: " << r.error.toStdString();
      EXPECT_EQ(ahora.corta, alone.informe.corta) << kb << " KB libres";
      EXPECT_EQ(ahora.titulos, alone.informe.titulos) << kb << " KB libres";
      EXPECT_EQ(ahora.filas, alone.informe.filas) << kb << " KB libres: " << ahora.filas.count('\n') << " y "
                                                  << alone.informe.filas.count('\n') << " líneas";
      ultimo = ahora;
    } else {
      ++fallidas;
      EXPECT_EQ(r.codigo, 1) << kb << " KB libres";
      EXPECT_EQ(r.error.count('\n'), 1) << kb << " KB: " << r.error.toStdString();
      EXPECT_TRUE(r.error.contains(QStringLiteral("disco"))) << kb << " KB: " << r.error.toStdString();
      EXPECT_EQ(ahora, ultimo) << kb << " KB libres: el último informe cambió";
    }
    // No file of a half-done write is left in the folder.
    for (const QString& f : QDir(carpeta).entryList(QDir::Files | QDir::Hidden))
      EXPECT_FALSE(f.startsWith('.')) << kb << " KB: " << f.toStdString();
  }
  std::printf("[ cifras ] disco lleno: %d de 11 corridas salieron con 1\n", fallidas);
  EXPECT_GT(fallidas, 0);
  // With room again the same folder works.
  const Corrida r = correr(carpeta, segundo);
  EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
  EXPECT_EQ(informe_de(carpeta), alone.informe);
}

// A file the system reads that is a pipe, a device, a link to one or too big:
// the request stops at once with a message naming it, the last report as it
// was.
TEST(ArchivosEspeciales, ElPedidoSeDetieneNombrandoElArchivo) {
  const struct {
    const char* archivo;
    const char* forma;  // "fifo", "zero" (link to /dev/zero), "dir"
    QStringList pedido;
  } casos[] = {
      {"SALIDAX.TXT", "fifo", general("2", "01/03/2026", "00:00:00", "5", "1", "dias", "bsas")},
      {"SALIDAX.TXT", "zero", general("2", "01/03/2026", "00:00:00", "5", "1", "dias", "bsas")},
      {"SI_SO.DBF", "zero", general("2", "01/03/2026", "00:00:00", "5", "1", "dias", "bsas")},
      {"SI_SO.DBF", "fifo", general("2", "01/03/2026", "00:00:00", "5", "1", "dias", "bsas")},
      {"SI_SI.DBF", "fifo", general("9", "20/02/2026", "06:00:00", "5", "1", "dias", "tokio")},
      {"SI_MAR.DBF", "dir", general("8", "01/03/2026", "00:00:00", "5", "1", "dias", "bsas", {"--planet", "1"})},
      {"LUNA.mdb", "zero", general("5", "20/06/2026", "23:00:00", "8", "20", "minutos", "tokio")},
      {"SI_SO.MDB", "fifo", general("1", "05/03/2026", "09:30:00", "10", "30", "minutos", "bsas")},
  };
  for (const auto& k : casos) {
    CarpetaPrueba c;
    ASSERT_EQ(correr(c.ruta(), general("3", "21/06/2026", "12:00:00", "12", "1", "horas", "bsas")).codigo, 0);
    const Informe antes = informe_de(c.ruta());
    const QString ruta = c.archivo(QLatin1String(k.archivo));
    QFile::remove(ruta);
    const QByteArray forma(k.forma);
    if (forma == "fifo") { ASSERT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0); }
    if (forma == "zero") { ASSERT_TRUE(QFile::link("/dev/zero", ruta)); }
    if (forma == "dir") { ASSERT_TRUE(QDir().mkdir(ruta)); }
    // A run that hung on it would be ended, and failed, by correr().
    const Corrida r = correr(c.ruta(), k.pedido);
    const std::string cual = std::string(k.archivo) + " " + k.forma;
    EXPECT_EQ(r.codigo, 1) << cual;
    EXPECT_TRUE(r.error.contains(QLatin1String(k.archivo))) << cual << ": " << r.error.toStdString();
    EXPECT_EQ(r.error.count('\n'), 1) << cual << ": " << r.error.toStdString();
    EXPECT_EQ(informe_de(c.ruta()), antes) << cual;
  }
}
