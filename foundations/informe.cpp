#include "foundations/informe.h"

#include "foundations/estado.h"
#include "platform/archivo_texto.h"
#include "platform/diario.h"
#include "platform/errores.h"
#include "platform/sistema.h"
#include "platform/texto.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSalidaCorta = QStringLiteral("SALIDA_M.TXT");
const QString kSalidaTitulos = QStringLiteral("SALIDA_TIT.TXT");
const QString kSalidaFilas = QStringLiteral("SALIDA.TXT");

// Width of the page in which the common header centres its lines.
constexpr int kAnchoEncabezado = 180;

// Every line of a report file written out; put in place by poner_informe().
void escribir_archivo(platform::ArchivoTexto& archivo, const QStringList& lineas) {
  for (const QString& l : lineas) archivo.linea(l);
  archivo.completar();
}

// The journal of a report set being put in place: hidden, beside the rows
// file (which the folder always holds, so finding it costs no search).
QString diario_informe() {
  return QFileInfo(platform::archivo_sistema(kSalidaFilas)).dir().filePath(QStringLiteral(".SALIDA.cambio"));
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
    poner_informe({&corta});
  } else {
    platform::ArchivoTexto titulos(platform::archivo_sistema(kSalidaTitulos));
    platform::ArchivoTexto filas(platform::archivo_sistema(kSalidaFilas));
    escribir_archivo(titulos, cabecera_);
    escribir_archivo(filas, filas_texto_);
    poner_informe({&titulos, &filas});
  }
  estado().CANT_FILAS = platform::entero16(double(filas_));
}

CambioInforme::CambioInforme() : cambio_(std::make_unique<platform::CambioArchivos>(diario_informe())) {
  estado().CAMBIO_INFORME = cambio_.get();
}

CambioInforme::~CambioInforme() { estado().CAMBIO_INFORME = nullptr; }

void CambioInforme::preparar() { cambio_->preparar(true); }

void CambioInforme::acompanar(const QString& nuevo, const QString& destino) { cambio_->acompanar(nuevo, destino); }

void CambioInforme::confirmar(const std::function<bool()>& antes) { cambio_->confirmar(antes); }

void poner_informe(std::initializer_list<platform::ArchivoTexto*> archivos) {
  if (platform::CambioArchivos* pendiente = estado().CAMBIO_INFORME) {
    for (platform::ArchivoTexto* a : archivos) pendiente->agregar(*a);
    return;
  }
  platform::CambioArchivos cambio(diario_informe());
  for (platform::ArchivoTexto* a : archivos) cambio.agregar(*a);
  cambio.confirmar();
}

QString texto_informe(const QString& nombre) {
  const QString ruta = platform::archivo_sistema(nombre);
  QByteArray bytes;
  if (const platform::CambioArchivos* pendiente = estado().CAMBIO_INFORME;
      pendiente && pendiente->leer_nuevo(ruta, bytes))
    return platform::de_cp1252(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return platform::leer_texto(ruta);
}

void recuperar_informe() {
  platform::recuperar_cambio(diario_informe(), {kSalidaCorta, kSalidaTitulos, kSalidaFilas}, kSufijoImpreso);
}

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
