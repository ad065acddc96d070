// The generator's tables do not follow the locale it runs in: written under
// locales whose decimal mark is not a point (put in force in this process,
// as Qt puts the environment's at start), every file is byte for byte the
// one written under the C locale.
#include "ephemeris/archivos.h"
#include "ephemeris/tablas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>

using namespace efemerides;

namespace {

// A few days of every table, with numbers of many decimals and both signs.
Tablas pocas_filas() {
  Tablas t;
  for (int i = 0; i < 4; ++i) {
    const Fecha f{2026, 1, 1 + i};
    const double d = jd_reducido(f), x = i * 0.987654321987;
    FilaSol s;
    s.fecha = f;
    s.dia = d;
    s.angulo = 182.47868123456789 + x;
    s.declinacion = -23.0123456789 + x;
    s.distancia = 0.98331234567;
    s.cte_angulo = 359.99123456789;
    s.cte_declin = 0.0000123456789 - x;
    s.eq_tiempo = -2.5123456789 * x;
    s.cte_eq_tie = -0.48;
    t.sol.push_back(s);
    t.aries.push_back({f, d, 100.123456789 + x, 360.98564736629});
    for (auto* p : {&t.venus, &t.marte, &t.jupiter, &t.saturno})
      p->push_back({f, d, 300.5 - x, -12.25 + x, 1.523456789, 361.0123456789, -0.1234567});
    t.luna.push_back({d, f, 45.123456789 + x, 18.5 - x, 384400.123456});
    t.transitos.push_back({d, 12.3456789 + x});
    t.fases.push_back({f, 10, 2 + i, "LL", d, d + 0.42});
  }
  return t;
}

// Every file the generator writes into a new folder, by name.
std::map<QString, QByteArray> escritos(const Tablas& t) {
  QTemporaryDir dir;
  EXPECT_TRUE(dir.isValid());
  escribir_tablas(t, dir.path());
  std::map<QString, QByteArray> r;
  for (const QString& n : QDir(dir.path()).entryList(QDir::Files)) {
    QFile f(dir.filePath(n));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << n.toStdString();
    r[n] = f.readAll();
  }
  return r;
}

}  // namespace

TEST(GeneradorRegional, LasTablasSonLasMismasEnCadaLocalidad) {
  const Tablas t = pocas_filas();
  const std::string antes = std::setlocale(LC_ALL, nullptr);
  ASSERT_TRUE(std::setlocale(LC_ALL, "C"));
  const std::map<QString, QByteArray> en_c = escritos(t);
  ASSERT_EQ(en_c.size(), 10u);
  EXPECT_TRUE(en_c.at(QStringLiteral("SI_SO.DBF")).contains("182.47868123457"));
  qputenv("LOCPATH", VELDRANA_LOCALIDADES);
  for (const char* localidad : {"es_AR.UTF-8", "de_DE.UTF-8", "ps_AF.UTF-8"}) {
    SCOPED_TRACE(localidad);
    ASSERT_TRUE(std::setlocale(LC_ALL, localidad)) << VELDRANA_LOCALIDADES;
    const std::map<QString, QByteArray> en_l = escritos(t);
    ASSERT_EQ(en_l.size(), en_c.size());
    for (const auto& [nombre, bytes] : en_c) EXPECT_TRUE(en_l.at(nombre) == bytes) << nombre.toStdString();
  }
  std::setlocale(LC_ALL, antes.c_str());
}
