#pragma once
// The report files of a folder as they stand (empty for a missing one), for
// the tests that check a run leaves the last report whole.
#include "carpeta_prueba.h"

#include <QByteArray>
#include <QDir>
#include <QString>

struct Informe {
  QByteArray corta, titulos, filas;
  bool operator==(const Informe&) const = default;
};

inline Informe informe_de(const QString& carpeta) {
  const QDir d(carpeta);
  return {leer_bytes(d.filePath("SALIDA_M.TXT")), leer_bytes(d.filePath("SALIDA_TIT.TXT")),
          leer_bytes(d.filePath("SALIDA.TXT"))};
}
