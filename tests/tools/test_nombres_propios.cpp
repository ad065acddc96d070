// The driver against what stands at the names it owns in the system's
// folder: its lock file (and the ".rmlock" an earlier way of removing a lock
// left beside it) and the databases' journals. A pipe there would have a run
// wait forever in its open, holding the folder.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "platform/cerrojo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QStringList kPedido = pedido_dias("2", "01/03/2026", "5");

// Long enough for any run that does not hang.
constexpr int kEspera = 60000;

bool tuberia(const QString& ruta) { return ::mkfifo(QFile::encodeName(ruta).constData(), 0600) == 0; }

// A socket bound at `ruta`, left there when this closes it.
bool enchufe(const QString& ruta) {
  const QByteArray nativa = QFile::encodeName(ruta);
  sockaddr_un a {};
  a.sun_family = AF_UNIX;
  if (nativa.size() >= qsizetype(sizeof a.sun_path)) return false;
  std::memcpy(a.sun_path, nativa.constData(), size_t(nativa.size()));
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (s < 0) return false;
  const bool ok = ::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// The lines of a lock file left by a process that no longer runs.
QByteArray cerrojo_muerto() {
  const pid_t hijo = ::fork();
  if (hijo == 0) ::_exit(0);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  return QByteArray::number(qint64(hijo)) + "\nveldrana-run\n" + QSysInfo::machineHostName().toUtf8() + '\n' +
         QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

// The databases of a folder (every file the engine may open).
QStringList bases(const QString& carpeta) {
  return QDir(carpeta).entryList({"*.mdb"}, QDir::Files);
}

}  // namespace

// A pipe or a socket at a name the run owns, a lock left by a killed run
// with what it left beside it: each run ends in seconds with its report, and
// the next one too.
TEST(NombresPropios, UnaTuberiaOUnSocketNoDetieneLaCorrida) {
  const QString lck = platform::nombre_cerrojo();
  const struct {
    const char* caso;
    std::function<bool(const CarpetaPrueba&)> poner;
    QString quitado;  // a name whose pipe or socket the run removes
  } casos[] = {
      {"tubería en el cerrojo", [&](const CarpetaPrueba& c) { return tuberia(c.archivo(lck)); }, lck},
      {"socket en el cerrojo", [&](const CarpetaPrueba& c) { return enchufe(c.archivo(lck)); }, lck},
      {"tubería en .rmlock junto a un cerrojo muerto",
       [&](const CarpetaPrueba& c) {
         escribir_bytes(c.archivo(lck), cerrojo_muerto());
         return tuberia(c.archivo(lck + ".rmlock"));
       },
       QString()},
      {"tubería en .rmlock sola", [&](const CarpetaPrueba& c) { return tuberia(c.archivo(lck + ".rmlock")); },
       QString()},
      {".rmlock vacío junto a un cerrojo muerto",
       [&](const CarpetaPrueba& c) {
         escribir_bytes(c.archivo(lck), cerrojo_muerto());
         escribir_bytes(c.archivo(lck + ".rmlock"), "");
         return true;
       },
       QString()},
      {"tubería en cada -journal",
       [](const CarpetaPrueba& c) {
         bool ok = true;
         for (const QString& b : bases(c.ruta())) ok = ok && tuberia(c.archivo(b + "-journal"));
         return ok;
       },
       "MULTIPLE.MDB-journal"},
      {"tubería en cada -wal",
       [](const CarpetaPrueba& c) {
         bool ok = true;
         for (const QString& b : bases(c.ruta())) ok = ok && tuberia(c.archivo(b + "-wal"));
         return ok;
       },
       "MULTIPLE.MDB-wal"},
      {"tubería en cada -shm",
       [](const CarpetaPrueba& c) {
         bool ok = true;
         for (const QString& b : bases(c.ruta())) ok = ok && tuberia(c.archivo(b + "-shm"));
         return ok;
       },
       "MULTIPLE.MDB-shm"},
      {"tubería en -wal y socket en -shm de cada base",
       [](const CarpetaPrueba& c) {
         bool ok = true;
         for (const QString& b : bases(c.ruta()))
           ok = ok && tuberia(c.archivo(b + "-wal")) && enchufe(c.archivo(b + "-shm"));
         return ok;
       },
       "MULTIPLE.MDB-wal"},
      {"socket en cada -journal",
       [](const CarpetaPrueba& c) {
         bool ok = true;
         for (const QString& b : bases(c.ruta())) ok = ok && enchufe(c.archivo(b + "-journal"));
         return ok;
       },
       "MULTIPLE.MDB-journal"},
  };
  for (const auto& k : casos) {
    CarpetaPrueba c;
    ASSERT_FALSE(bases(c.ruta()).isEmpty());
    ASSERT_TRUE(k.poner(c)) << k.caso;
    const Corrida r = correr(c.ruta(), kPedido, kEspera);
    EXPECT_EQ(r.codigo, 0) << k.caso << ": " << r.error.toStdString();
    EXPECT_EQ(r.error.toStdString(), "") << k.caso;
    if (!k.quitado.isEmpty()) {
      const QFileInfo queda(c.archivo(k.quitado));
      EXPECT_TRUE(!queda.exists() && !queda.isSymLink()) << k.caso;
    }
    const Corrida siguiente = correr(c.ruta(), kPedido, kEspera);
    EXPECT_EQ(siguiente.codigo, 0) << k.caso << ": " << siguiente.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(c.archivo(lck))) << k.caso;
  }
}

// A folder or a link at a journal's name of a database the run opens: the
// run stops in one line that names it, and follows nothing; removed, the
// next run works.
TEST(NombresPropios, UnaCarpetaOUnEnlaceEnLugarDeUnDiarioSeNombra) {
  QTemporaryDir afuera;
  const QString ajeno = afuera.filePath("ajeno");
  const struct {
    const char* caso;
    std::function<bool(const QString&)> poner;
  } formas[] = {
      {"carpeta", [](const QString& r) { return QDir().mkdir(r); }},
      {"enlace a un archivo de afuera", [&](const QString& r) { return QFile::link(ajeno, r); }},
      {"enlace a nada", [&](const QString& r) { return QFile::link(afuera.filePath("nada"), r); }},
  };
  for (const char* nombre : {"MULTIPLE.MDB-journal", "MULTIPLE.MDB-wal", "ENTRA.MDB-journal"}) {
    for (const auto& f : formas) {
      const std::string cual = std::string(nombre) + ", " + f.caso;
      CarpetaPrueba c;
      escribir_bytes(ajeno, "ajeno");
      const QString diario = c.archivo(QLatin1String(nombre));
      ASSERT_TRUE(f.poner(diario)) << cual;
      const Corrida r = correr(c.ruta(), kPedido, kEspera);
      EXPECT_EQ(r.codigo, 1) << cual;
      EXPECT_EQ(r.error.toStdString(), QStringLiteral("%1, en la carpeta del sistema, no es un archivo común (es una "
                                                      "carpeta o un enlace): quítelo para calcular.\n")
                                           .arg(QLatin1String(nombre))
                                           .toStdString())
          << cual;
      EXPECT_EQ(leer_bytes(ajeno), "ajeno") << cual;
      EXPECT_EQ(QDir(afuera.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString(), "ajeno")
          << cual;
      EXPECT_FALSE(QFileInfo::exists(c.archivo(platform::nombre_cerrojo()))) << cual;
      if (QFileInfo(diario).isSymLink() || !QFileInfo(diario).isDir())
        QFile::remove(diario);
      else
        QDir().rmdir(diario);
      const Corrida siguiente = correr(c.ruta(), kPedido, kEspera);
      EXPECT_EQ(siguiente.codigo, 0) << cual << ": " << siguiente.error.toStdString();
    }
  }
}
