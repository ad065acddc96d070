#pragma once
// Message boxes, behind a handler: the program shows them in windows, the
// headless driver prints them, tests collect them.
#include <QString>
#include <functional>

namespace platform {

enum class Icono { Critico, Exclamacion, Informacion };

using ManejadorMensajes = std::function<void(Icono, const QString& titulo, const QString& texto)>;

// Shows a message through the installed handler (by default, on standard error).
void mensaje(Icono icono, const QString& titulo, const QString& texto);

// Installs a handler and returns the one it replaces.
ManejadorMensajes instalar_manejador_mensajes(ManejadorMensajes manejador);

// Questions answered "Sí" or "No", behind a handler of their own: true for
// "Sí". Without a window to ask in (the default handler) the answer is "No",
// so that nothing is done unasked.
using ManejadorPreguntas = std::function<bool(const QString& titulo, const QString& texto)>;
bool pregunta(const QString& titulo, const QString& texto);
ManejadorPreguntas instalar_manejador_preguntas(ManejadorPreguntas manejador);

}  // namespace platform
