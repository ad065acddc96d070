#include "foundations/informe.h"

#include "foundations/estado.h"
#include "platform/archivo_texto.h"
#include "platform/errores.h"
#include "platform/sistema.h"
#include "platform/texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace {

const QString kSalidaCorta = QStringLiteral("SALIDA_M.TXT");
const QString kSalidaTitulos = QStringLiteral("SALIDA_TIT.TXT");
const QString kSalidaFilas = QStringLiteral("SALIDA.TXT");

// Width of the page in which the common header centres its lines.
constexpr int kAnchoEncabezado = 180;

// Every line of a report file written out; put in place by cerrar().
void escribir_archivo(platform::ArchivoTexto& archivo, const QStringList& lineas) {
  for (const QString& l : lineas) archivo.linea(l);
  archivo.completar();
}

ManejadorVisorInforme& manejador_visor() {
  static ManejadorVisorInforme m;
  return m;
}

}  // namespace

FormaInforme forma_informe(long filas) {
  return filas > kFilasFormaCorta ? FormaInforme::Larga : FormaInforme::Corta;
}

QStringList archivos_informe(FormaInforme forma) {
  if (forma == FormaInforme::Corta) return {kSalidaCorta};
  return {kSalidaTitulos, kSalidaFilas};
}

QString centrar_en_pagina(const QString& texto) {
  return platform::espacios(platform::redondeo_par((kAnchoEncabezado - texto.size()) / 2.0)) + texto;
}

InformeSalida::InformeSalida(long filas) : filas_(filas), forma_(forma_informe(filas)) {}

void InformeSalida::cabecera(const QString& linea) { cabecera_.append(linea); }

void InformeSalida::fila(const QString& linea) {
  // The short form has one file: rows follow the header lines written so far.
  (forma_ == FormaInforme::Corta ? cabecera_ : filas_texto_).append(linea);
}

void InformeSalida::cerrar() {
  // Both files of the long form are written out before either takes the
  // place of the old one: a failed write leaves the last report whole.
  if (forma_ == FormaInforme::Corta) {
    platform::ArchivoTexto corta(platform::archivo_sistema(kSalidaCorta));
    escribir_archivo(corta, cabecera_);
    corta.cerrar();
  } else {
    platform::ArchivoTexto titulos(platform::archivo_sistema(kSalidaTitulos));
    platform::ArchivoTexto filas(platform::archivo_sistema(kSalidaFilas));
    escribir_archivo(titulos, cabecera_);
    escribir_archivo(filas, filas_texto_);
    titulos.cerrar();
    filas.cerrar();
  }
  estado().CANT_FILAS = platform::entero16(double(filas_));
}

ResguardoInforme::ResguardoInforme() {
  for (const QString& nombre : {kSalidaCorta, kSalidaTitulos, kSalidaFilas}) {
    Guardado g;
    g.ruta = platform::archivo_sistema(nombre);
    const QFileInfo f(g.ruta);
    g.aparte = f.dir().filePath(QStringLiteral(".%1.anterior").arg(f.fileName()));
    QFile::remove(g.aparte);  // left by a run that did not end
    // Only files are kept aside; anything else in the way is left as it is
    // (writing over it fails the request with its own message).
    g.otra_cosa = f.exists() && !f.isFile();
    g.habia = f.isFile();
    if (g.habia && ::link(QFile::encodeName(g.ruta).constData(), QFile::encodeName(g.aparte).constData()) != 0 &&
        !QFile::copy(g.ruta, g.aparte))
      throw platform::ErrorArchivo(
          QStringLiteral("No se pudo resguardar el archivo %1 antes del cálculo.").arg(f.fileName()));
    archivos_.push_back(g);
  }
}

ResguardoInforme::~ResguardoInforme() {
  for (const Guardado& g : archivos_) {
    if (confirmado_) {
      if (g.habia) QFile::remove(g.aparte);
    } else if (g.habia) {
      std::rename(QFile::encodeName(g.aparte).constData(), QFile::encodeName(g.ruta).constData());
      // Two names of one same file (the file was never replaced): rename()
      // leaves both, and the kept name goes here.
      QFile::remove(g.aparte);
    } else if (!g.otra_cosa) {
      QFile::remove(g.ruta);
    }
  }
}

void ResguardoInforme::confirmar() { confirmado_ = true; }

QStringList lineas_encabezado(const EncabezadoInforme& e) {
  return {
      QStringLiteral("Almanaque Astronómico"),
      QStringLiteral("República Argentina"),
      QStringLiteral("Cálculos para el año 2026"),
      e.titulo,
      QStringLiteral("Ubicación") + QStringLiteral("  ") + QStringLiteral("Latitud: ") + e.latitud +
          QStringLiteral("  ") + QStringLiteral("Longitud: ") + e.longitud + QStringLiteral("  ") +
          QStringLiteral("Huso Horario: ") + e.huso,
  };
}

void ENCABEZADO_UBICACION(InformeSalida& informe, const EncabezadoInforme& encabezado) {
  const QStringList lineas = lineas_encabezado(encabezado);
  for (int i = 0; i < lineas.size(); ++i) {
    if (i > 0) informe.cabecera(QStringLiteral(" "));
    informe.cabecera(centrar_en_pagina(lineas[i]));
  }
}

ManejadorVisorInforme instalar_visor_informe(ManejadorVisorInforme manejador) {
  ManejadorVisorInforme anterior = std::move(manejador_visor());
  manejador_visor() = std::move(manejador);
  return anterior;
}

void mostrar_visor_informe(FormaInforme forma) {
  if (manejador_visor()) manejador_visor()(forma);
}
