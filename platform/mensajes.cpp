/*
 * Keeps one message handler and one question handler as function-local statics, created on first
 * use; each install call swaps in the new handler and returns the old one. Messages go to standard
 * error by default. A question asked with no handler installed is printed with "No" after it and
 * answered false.
 */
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
ManejadorPreguntas& preguntas() {
  static ManejadorPreguntas m;
  return m;
}
}  // namespace

bool pregunta(const QString& titulo, const QString& texto) {
  if (preguntas()) return preguntas()(titulo, texto);
  std::fprintf(stderr, "%s: %s No\n", titulo.toUtf8().constData(), texto.toUtf8().constData());
  return false;
}

ManejadorPreguntas instalar_manejador_preguntas(ManejadorPreguntas nuevo) {
  ManejadorPreguntas anterior = std::move(preguntas());
  preguntas() = std::move(nuevo);
  return anterior;
}

void mensaje(Icono icono, const QString& titulo, const QString& texto) {
  if (manejador()) manejador()(icono, titulo, texto);
}

ManejadorMensajes instalar_manejador_mensajes(ManejadorMensajes nuevo) {
  ManejadorMensajes anterior = std::move(manejador());
  // An empty handler puts the standard-error default back, so mensaje always has a handler to
  // call.
  manejador() = nuevo ? std::move(nuevo) : ManejadorMensajes(a_error_estandar);
  return anterior;
}

}  // namespace platform
