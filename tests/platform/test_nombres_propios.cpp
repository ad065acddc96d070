// The names the program owns in the system's folder (its lock file, the
// databases' journals) and the system's errors in Spanish.
#include "carpeta_prueba.h"
#include "espera_prueba.h"
#include "nombres_propios_prueba.h"
#include "platform/basedatos.h"
#include "platform/cerrojo.h"
#include "platform/errores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <gtest/gtest.h>
#include <locale.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../sun/qstring_gtest.h"

using namespace platform;

// A lock file that no running process holds is taken over at once, whatever
// lies beside it or it names: what a killed holder left beside its lock (the
// file of an earlier way of removing a lock, ".rmlock", empty, or naming a
// process that ended or one that runs and holds nothing), or a process
// number that runs again in a process that holds no lock (this very one).
TEST(CerrojoCarpeta, UnCerrojoQueNadieTieneSeTomaAlMomento) {
  const qint64 muerto = proceso_terminado();
  const struct {
    const char* caso;
    QByteArray cerrojo;
    const char* rmlock;  // nullptr: none
  } casos[] = {
      {".rmlock vacío junto a un cerrojo muerto", lineas_de(muerto), ""},
      {".rmlock de un proceso terminado", lineas_de(muerto), "muerto"},
      {".rmlock de un proceso que corre", lineas_de(muerto), "vivo"},
      {"cerrojo de un proceso que corre y no lo tiene", lineas_de(::getpid()), nullptr},
  };
  for (const auto& k : casos) {
    CarpetaPrueba c{CarpetaPrueba::Vacia{}};
    const QString ruta = c.archivo(nombre_cerrojo());
    escribir_bytes(ruta, k.cerrojo);
    if (k.rmlock) {
      const QByteArray r(k.rmlock);
      escribir_bytes(ruta + ".rmlock", r == "muerto" ? lineas_de(muerto) : r == "vivo" ? lineas_de(::getpid()) : "");
    }
    CerrojoCarpeta a;
    ASSERT_TRUE(a.tomar(c.ruta(), 0)) << k.caso << ": " << a.motivo().toStdString();
    EXPECT_TRUE(a.tomado()) << k.caso;
    EXPECT_EQ(leer_bytes(ruta).split('\n').value(0), QByteArray::number(qint64(::getpid()))) << k.caso;
    // Held now: another holder waits.
    CerrojoCarpeta b;
    EXPECT_FALSE(b.tomar(c.ruta(), 0)) << k.caso;
    EXPECT_TRUE(b.en_uso()) << k.caso;
    EXPECT_EQ(b.motivo().toStdString(), texto_carpeta_en_uso().toStdString()) << k.caso;
    a.soltar();
    EXPECT_FALSE(QFileInfo::exists(ruta)) << k.caso;
    EXPECT_TRUE(b.tomar(c.ruta(), 0)) << k.caso;
  }
}

// What stands at a journal's name of a database (the rollback journal, the
// log and shared memory of a database written ahead) is looked at before
// the database is opened: a folder or a link, even one to nothing, stops the
// request with a line that names it, and is never followed (the engine would
// write its journal through the link, or take a file outside the folder for
// one). Removed by the user, the database opens again.
TEST(Diarios, UnaCarpetaOUnEnlaceEnLugarDeUnDiarioSeNombraSinSeguirlo) {
  QTemporaryDir afuera;
  const QString ajeno = afuera.filePath("ajeno");
  const QString nada = afuera.filePath("nada");
  for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
    for (const FormaAjena& f : formas_ajenas(ajeno, nada)) {
      const std::string cual = std::string(sufijo) + ", " + f.caso;
      CarpetaPrueba c;
      escribir_bytes(ajeno, "ajeno");
      const QString diario = c.archivo(QStringLiteral("MULTIPLE.MDB") + QLatin1String(sufijo));
      ASSERT_TRUE(f.poner(diario)) << cual;
      QString error;
      try {
        BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
        db.ejecutar(QStringLiteral("CREATE TABLE prueba_diario (x)"));
        db.ejecutar(QStringLiteral("DROP TABLE prueba_diario"));
      } catch (const ErrorAlmanaque& e) {
        error = e.texto();
      }
      EXPECT_EQ(error.toStdString(),
                no_es_archivo_comun(QStringLiteral("MULTIPLE.MDB") + QLatin1String(sufijo)).toStdString())
          << cual;
      EXPECT_EQ(QFileInfo(diario).isSymLink() || QFileInfo(diario).isDir(), true) << cual;
      EXPECT_EQ(leer_bytes(ajeno), "ajeno") << cual;
      EXPECT_FALSE(QFileInfo::exists(nada)) << cual;
      EXPECT_EQ(QDir(afuera.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString(), "ajeno")
          << cual;
      quitar_forma(diario);
      BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
      EXPECT_TRUE(db.tiene_tabla(QStringLiteral("MULTIPLE"))) << cual;
    }
  }
}

namespace {

// The C library's words in the process's language that it gives to two
// error numbers or more, each with those numbers.
QHash<QString, QList<int>> palabras_de_varios_numeros() {
  QHash<QString, QList<int>> por_palabras;
  for (int n = 1; n < 256; ++n) por_palabras[QString::fromLocal8Bit(std::strerror(n)).trimmed()].append(n);
  por_palabras.removeIf([](const auto& p) { return p.value().size() < 2; });
  return por_palabras;
}

}  // namespace

// Every error number the system names has words of its own in Spanish, and
// given to a message by the C library's words (in English, or in the
// process's language), by its number or by its own words, reads in them
// ("Exec format error", "Structure needs cleaning", "Transport endpoint is
// not connected"); only a number the C library does not name reads as its
// number. (Words of the process's language that stand for two numbers are
// the next test's.)
TEST(Errores, CadaErrorDelSistemaSeDiceEnCastellanoConSuNumero) {
  const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  ASSERT_TRUE(c);
  const QHash<QString, QList<int>> compartidas = palabras_de_varios_numeros();
  QStringList sin_palabras;  // "number: C library's words", for each without words of its own
  QStringList distintos;  // "number: said -> read", for each that reads otherwise
  for (int n = 1; n < 134; ++n) {
    const QString ingles = QString::fromLocal8Bit(::strerror_l(n, c));
    if (ingles.startsWith(QLatin1String("Unknown error"))) continue;
    const QString propio = texto_error_sistema(n);
    if (propio.startsWith(QLatin1String("error del sistema"))) sin_palabras << QStringLiteral("%1: %2").arg(n).arg(ingles);
    QStringList dichos{ingles, QString::number(n), propio};
    const QString local = QString::fromLocal8Bit(std::strerror(n));
    if (!compartidas.contains(local.trimmed())) dichos << local;
    for (const QString& dicho : dichos) {
      const QString leido = con_motivo(QStringLiteral("No se pudo leer el archivo A."), dicho);
      if (en_castellano(dicho) != propio || leido != QStringLiteral("No se pudo leer el archivo A. (%1)").arg(propio))
        distintos << QStringLiteral("%1: %2 -> %3").arg(n).arg(dicho, leido);
    }
  }
  ::freelocale(c);
  EXPECT_EQ(sin_palabras.join(QLatin1Char('\n')).toStdString(), "");
  EXPECT_EQ(distintos.join(QLatin1Char('\n')).toStdString(), "");
  const auto castellano = [](const char* texto) { return en_castellano(QString::fromUtf8(texto)).toStdString(); };
  EXPECT_EQ(castellano("Exec format error"), "el archivo no es un programa que se pueda ejecutar");
  EXPECT_EQ(castellano("8"), "el archivo no es un programa que se pueda ejecutar");
  EXPECT_EQ(castellano("Unknown error 4242"), "error del sistema 4242");
  EXPECT_EQ(texto_error_sistema(4242).toStdString(), "error del sistema 4242");
  // The program's own words stay, and other texts are left as they are.
  EXPECT_EQ(castellano("Is a directory"), "es una carpeta");
  EXPECT_EQ(castellano("database is locked"), "database is locked");
}

// Words that the C library gives to two error numbers (its Spanish says
// "Protocolo no disponible" for EUNATCH and for ENOPROTOOPT) are taken for
// neither: a message keeps them as they are; known by its number, each
// error is said by its own words. Under a locale that gives every number
// words of its own (C), the case is made under es_AR, in a run of this test
// alone.
TEST(Errores, PalabrasDeDosNumerosNoSeTomanPorUnoDeEllos) {
  const QHash<QString, QList<int>> compartidas = palabras_de_varios_numeros();
  if (compartidas.isEmpty()) {
    ASSERT_FALSE(qEnvironmentVariableIsSet("VELDRANA_PRUEBA_EN_ES_AR"))
        << "bajo es_AR.UTF-8 ningún error comparte sus palabras: ¿falta la localidad o el catálogo de la biblioteca de C?";
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const QString& v : entorno.keys())
      if (v.startsWith(QLatin1String("LC_")) || v == QLatin1String("LANGUAGE")) entorno.remove(v);
    entorno.insert(QStringLiteral("LANG"), QStringLiteral("es_AR.UTF-8"));
    entorno.insert(QStringLiteral("LOCPATH"), QStringLiteral(VELDRANA_LOCALIDADES));
    entorno.insert(QStringLiteral("VELDRANA_PRUEBA_EN_ES_AR"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
            {QStringLiteral("--gtest_filter=Errores.PalabrasDeDosNumerosNoSeTomanPorUnoDeEllos")});
    const bool termino = p.waitForFinished(kEsperaColgada);
    if (!termino) p.kill();
    p.waitForFinished(-1);
    const std::string salida = p.readAll().toStdString();
    ASSERT_TRUE(termino) << salida;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << salida;
    EXPECT_EQ(p.exitCode(), 0) << salida;
    EXPECT_NE(salida.find("[  PASSED  ] 1 test."), std::string::npos) << salida;
    return;
  }
  const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  ASSERT_TRUE(c);
  const QString frase = QStringLiteral("No se pudo leer el archivo A.");
  for (auto i = compartidas.cbegin(); i != compartidas.cend(); ++i) {
    const QString& palabras = i.key();
    SCOPED_TRACE(palabras.toStdString());
    EXPECT_EQ(en_castellano(palabras).toStdString(), palabras.toStdString());
    EXPECT_EQ(con_motivo(frase, palabras).toStdString(), (frase + QStringLiteral(" (") + palabras + ')').toStdString());
    for (const int n : i.value()) {
      SCOPED_TRACE(n);
      const QString propio = texto_error_sistema(n);
      EXPECT_FALSE(propio.startsWith(QLatin1String("error del sistema")));
      EXPECT_EQ(con_error(frase, n).toStdString(), (frase + QStringLiteral(" (") + propio + ')').toStdString());
      for (const QString& dicho : {QString::number(n), propio, QString::fromLocal8Bit(::strerror_l(n, c))}) {
        EXPECT_EQ(en_castellano(dicho).toStdString(), propio.toStdString()) << dicho.toStdString();
        EXPECT_EQ(con_motivo(frase, dicho).toStdString(), con_error(frase, n).toStdString()) << dicho.toStdString();
      }
    }
  }
  ::freelocale(c);
}
