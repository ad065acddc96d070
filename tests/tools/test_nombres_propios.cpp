// The driver against what stands at the names it owns in the system's
// folder: its lock file (and the ".rmlock" an earlier way of removing a lock
// left beside it) and the databases' journals. A pipe there would have a run
// wait forever in its open, holding the folder.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "nombres_propios_prueba.h"
#include "tuberia_prueba.h"
#include "platform/cerrojo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QStringList kPedido = pedido_dias("2", "01/03/2026", "5");

// Long enough for any run that does not hang.
constexpr int kEspera = 60000;

// The lines of a lock file left by a run that no longer runs.
QByteArray cerrojo_muerto() { return lineas_de(proceso_terminado(), "veldrana-run"); }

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
  for (const char* nombre : {"MULTIPLE.MDB-journal", "MULTIPLE.MDB-wal", "ENTRA.MDB-journal"}) {
    for (const FormaAjena& f : formas_ajenas(ajeno, afuera.filePath("nada"))) {
      const std::string cual = std::string(nombre) + ", " + f.caso;
      CarpetaPrueba c;
      escribir_bytes(ajeno, "ajeno");
      const QString diario = c.archivo(QLatin1String(nombre));
      ASSERT_TRUE(f.poner(diario)) << cual;
      const Corrida r = correr(c.ruta(), kPedido, kEspera);
      EXPECT_EQ(r.codigo, 1) << cual;
      EXPECT_EQ(r.error.toStdString(), (no_es_archivo_comun(QLatin1String(nombre)) + QLatin1Char('\n')).toStdString())
          << cual;
      EXPECT_EQ(leer_bytes(ajeno), "ajeno") << cual;
      EXPECT_EQ(QDir(afuera.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString(), "ajeno")
          << cual;
      EXPECT_FALSE(QFileInfo::exists(c.archivo(platform::nombre_cerrojo()))) << cual;
      quitar_forma(diario);
      const Corrida siguiente = correr(c.ruta(), kPedido, kEspera);
      EXPECT_EQ(siguiente.codigo, 0) << cual << ": " << siguiente.error.toStdString();
    }
  }
}
