#include "platform/mensajes.h"

#include <cstdio>

namespace platform {

namespace {
void a_error_estandar(Icono, const QString& titulo, const QString& texto) {
  std::fprintf(stderr, "%s: %s\n", titulo.toUtf8().constData(), texto.toUtf8().constData());
}
ManejadorMensajes& manejador() {
  static ManejadorMensajes m = a_error_estandar;
  return m;
}
}  // namespace

void mensaje(Icono icono, const QString& titulo, const QString& texto) {
  if (manejador()) manejador()(icono, titulo, texto);
}

ManejadorMensajes instalar_manejador_mensajes(ManejadorMensajes nuevo) {
  ManejadorMensajes anterior = std::move(manejador());
  manejador() = nuevo ? std::move(nuevo) : ManejadorMensajes(a_error_estandar);
  return anterior;
}

}  // namespace platform
