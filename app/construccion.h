#pragma once
// The entry dialogs build their controls with the dialog frame's builders.
#include "display/construccion.h"

namespace app {
using construccion::caja;
using construccion::etiqueta;
using construccion::fuente;
using construccion::Letra;
using construccion::lista;
using construccion::marco_grupo;
using construccion::nuevo;
}  // namespace app
