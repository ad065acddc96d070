#pragma once
// Folders deep under a temporary folder, each under a path of a chosen
// length in bytes, and the longest path of a folder in which the database
// engine opens the delivered databases, as the engine itself shows it.
#include "carpeta_prueba.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

// A folder under which new folders are made whose paths, links followed,
// are of any length from desde() to hasta() bytes.
class RaizProfunda {
 public:
  RaizProfunda() {
    raiz_ = QDir(dir_.path()).canonicalPath();
    while (raiz_.size() < kRaiz) raiz_ += QLatin1Char('/') + QString(std::clamp<qsizetype>(kRaiz - raiz_.size() - 1, 1, 200), 'r');
    EXPECT_TRUE(QDir().mkpath(raiz_)) << raiz_.toStdString();
  }
  ~RaizProfunda() { QDir(dir_.path()).removeRecursively(); }
  RaizProfunda(const RaizProfunda&) = delete;
  RaizProfunda& operator=(const RaizProfunda&) = delete;

  qsizetype desde() const { return raiz_.size() + 1 + kPrefijo; }
  qsizetype hasta() const { return raiz_.size() + 1 + 255; }
  const QString& ruta() const { return raiz_; }

  // A new empty folder whose path is `largo` bytes.
  QString carpeta(qsizetype largo) {
    const QString prefijo = QStringLiteral("%1_").arg(++hechas_, int(kPrefijo - 1), 10, QLatin1Char('0'));
    const QString ruta = raiz_ + QLatin1Char('/') + prefijo + QString(largo - desde(), 'd');
    EXPECT_EQ(QFile::encodeName(ruta).size(), largo);
    EXPECT_TRUE(QDir().mkpath(ruta)) << ruta.toStdString();
    return ruta;
  }

  // The same with a copy of every delivered file.
  QString sistema(qsizetype largo) {
    const QString ruta = carpeta(largo);
    copiar_entregados(carpeta_entrega(), ruta);
    return ruta;
  }

  // A new link in the root folder, its path short, to `destino`.
  QString enlace(const QString& destino) {
    const QString ruta = raiz_ + QStringLiteral("/enlace_%1").arg(++hechas_);
    EXPECT_TRUE(QFile::link(destino, ruta)) << ruta.toStdString();
    return ruta;
  }

 private:
  static constexpr qsizetype kRaiz = 290;
  static constexpr qsizetype kPrefijo = 5;  // "0001_"
  QTemporaryDir dir_;
  QString raiz_;
  int hechas_ = 0;
};

// The longest path the database engine names, in bytes: the path of a
// folder longer than that is one the engine cannot name within it.
inline qsizetype ruta_mas_larga_del_motor() { return sqlite3_vfs_find(nullptr)->mxPathname; }

// The names of the delivered databases, by the delivery folder's own list.
inline QStringList bases_entregadas() {
  QStringList r;
  for (const QString& n : archivos_entregados(carpeta_entrega()))
    if (n.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) r << n;
  return r;
}

// Whether the database engine opens a database under each of `nombres` in
// `carpeta` (an empty one is made where there is none).
inline bool el_motor_abre(const QString& carpeta, const QStringList& nombres) {
  for (const QString& n : nombres) {
    sqlite3* h = nullptr;
    const int r = sqlite3_open_v2(QFile::encodeName(QDir(carpeta).filePath(n)).constData(), &h,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_close(h);
    if (r != SQLITE_OK) return false;
  }
  return true;
}

// The longest path of a folder, in bytes, in which the engine opens a
// database under each of `nombres`: found by trying new folders of `raiz`
// (the engine takes every shorter one). -1 when it opens them in none of
// the lengths `raiz` makes, or in all.
inline qsizetype mayor_carpeta_del_motor(RaizProfunda& raiz, const QStringList& nombres = bases_entregadas()) {
  qsizetype abre = raiz.desde(), no_abre = raiz.hasta();
  if (!el_motor_abre(raiz.carpeta(abre), nombres) || el_motor_abre(raiz.carpeta(no_abre), nombres)) return -1;
  while (no_abre - abre > 1) {
    const qsizetype medio = (abre + no_abre) / 2;
    (el_motor_abre(raiz.carpeta(medio), nombres) ? abre : no_abre) = medio;
  }
  return abre;
}

// The refusal of a system's folder whose path, `largo` bytes, is longer than
// the `mayor` the engine takes.
inline QString carpeta_demasiado_larga(qsizetype largo, qsizetype mayor) {
  return QStringLiteral("la ruta de la carpeta del sistema es demasiado larga para el motor de las bases de datos "
                        "(tiene %1 bytes y admite hasta %2)")
      .arg(largo)
      .arg(mayor);
}
