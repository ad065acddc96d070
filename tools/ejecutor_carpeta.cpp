#include "tools/ejecutor_carpeta.h"

#include "foundations/informe.h"
#include "platform/cerrojo.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"

#include <QFileInfo>
#include <optional>

namespace ejecutor {

int ejecutar_en_carpeta(const Argumentos& a, const std::function<int()>& despues) {
  // A folder that does not exist is ejecutar()'s own answer (2).
  if (!QFileInfo(a.carpeta).isDir()) return ejecutar(a);
  platform::CerrojoCarpeta cerrojo;
  if (!cerrojo.tomar(a.carpeta, platform::kEsperaCarpeta)) {
    platform::mensaje(platform::Icono::Critico, QStringLiteral("Error de archivo"), cerrojo.motivo());
    return 1;
  }
  platform::fijar_carpeta_sistema(a.carpeta);
  std::optional<ResguardoInforme> resguardo;
  try {
    resguardo.emplace();
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
    return 1;
  }
  const int r = ejecutar(a);
  if (r != 0) return r;
  resguardo->confirmar();
  return despues ? despues() : 0;
}

}  // namespace ejecutor
