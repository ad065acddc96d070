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

int ejecutar_en_carpeta(const Argumentos& a, const std::function<int()>& despues,
                        const std::function<int()>& poner) {
  platform::CerrojoCarpeta cerrojo;
  if (!cerrojo.tomar(a.carpeta, platform::kEsperaCarpeta)) {
    platform::mensaje(platform::Icono::Critico, QStringLiteral("Error de archivo"), cerrojo.motivo());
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
    if (despues) {
      // The report is ready to take its place (on the disk, its journal in
      // place) before what is made of it (a printout, put in place as the
      // change's first step) is made: a failure until then keeps the last
      // report and the old printout, and a report file that fails to take
      // its place after the printout did leaves the journal, with which the
      // next run finishes the report.
      cambio.preparar();
      const int d = despues();
      if (d != 0) return d;
    }
    int puesto = 0;
    cambio.confirmar([&] {
      if (poner) puesto = poner();
      return puesto == 0;
    });
    return puesto;
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
    return 1;
  }
}

}  // namespace ejecutor
