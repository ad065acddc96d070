#include "tools/ejecutor_carpeta.h"

#include "foundations/informe.h"
#include "foundations/trabajo.h"
#include "platform/basedatos.h"
#include "platform/cerrojo.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"
#include "time/archivos_juliano.h"

namespace ejecutor {

int ejecutar_en_carpeta(const Argumentos& a, const ObraDelInforme* obra) {
  // A folder whose databases the engine cannot open is refused before
  // anything is made in it, its lock neither.
  platform::CerrojoCarpeta cerrojo;
  QString motivo = platform::motivo_carpeta_larga(a.carpeta);
  if (motivo.isEmpty() && !cerrojo.tomar(a.carpeta, platform::kEsperaCarpeta)) motivo = cerrojo.motivo();
  if (!motivo.isEmpty()) {
    platform::mensaje(platform::Icono::Critico, QStringLiteral("Error de archivo"), motivo);
    return 1;
  }
  platform::fijar_carpeta_sistema(a.carpeta);
  try {
    // What a killed run left is finished or removed before anything else.
    recuperar_informe();
    recuperar_archivos_juliano();
    quitar_nuevos_de_trabajo();
    CambioInforme cambio;
    const int r = ejecutar(a);
    if (r != 0) return r;
    if (obra) {
      // The journal names the work's new file before it is made, and says
      // only that it goes: a run killed while it is made keeps the last
      // report and the old file. Once it is whole on the disk, the journal
      // tells it with the report files, which the next run then puts in
      // place with it.
      cambio.acompanar(obra->nuevo, obra->destino);
      const int d = obra->hacer();
      if (d != 0) return d;
      cambio.preparar();
    }
    int puesto = 0;
    cambio.confirmar([&] {
      if (obra) puesto = obra->poner();
      return puesto == 0;
    });
    return puesto;
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
    return 1;
  }
}

}  // namespace ejecutor
