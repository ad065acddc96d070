#include "foundations/informe.h"

#include "foundations/estado.h"
#include "platform/archivo_texto.h"
#include "platform/sistema.h"
#include "platform/texto.h"

namespace {

const QString kSalidaCorta = QStringLiteral("SALIDA_M.TXT");
const QString kSalidaTitulos = QStringLiteral("SALIDA_TIT.TXT");
const QString kSalidaFilas = QStringLiteral("SALIDA.TXT");

// Width of the page in which the common header centres its lines.
constexpr int kAnchoEncabezado = 180;

void escribir_archivo(const QString& nombre, const QStringList& lineas) {
  platform::ArchivoTexto archivo(platform::archivo_sistema(nombre));
  for (const QString& l : lineas) archivo.linea(l);
  archivo.cerrar();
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
  if (forma_ == FormaInforme::Corta) {
    escribir_archivo(kSalidaCorta, cabecera_);
  } else {
    escribir_archivo(kSalidaTitulos, cabecera_);
    escribir_archivo(kSalidaFilas, filas_texto_);
  }
  estado().CANT_FILAS = platform::entero16(double(filas_));
}

QStringList lineas_encabezado() {
  const Estado& e = estado();
  return {
      QStringLiteral("Almanaque Astronómico"),
      QStringLiteral("República Argentina"),
      QStringLiteral("Cálculos para el año 2026"),
      e.TITULO_INFORME,
      QStringLiteral("Ubicación") + QStringLiteral("  ") + QStringLiteral("Latitud: ") + e.TEXTO_LATITUD +
          QStringLiteral("  ") + QStringLiteral("Longitud: ") + e.TEXTO_LONGITUD + QStringLiteral("  ") +
          QStringLiteral("Huso Horario: ") + e.TEXTO_HUSO,
  };
}

void ENCABEZADO_UBICACION(InformeSalida& informe) {
  const QStringList lineas = lineas_encabezado();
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
