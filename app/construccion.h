#pragma once
// The entry dialogs build their controls with the dialog frame's builders.
#include "display/construccion.h"

namespace app {
using construccion::caja;
using construccion::descargar;
using construccion::dialogo_abierto;
using construccion::etiqueta;
using construccion::formulario;
using construccion::fuente;
using construccion::Letra;
using construccion::letra_arial;
using construccion::lista;
using construccion::marco_grupo;
using construccion::nuevo;
using construccion::ranura_dialogo;
}  // namespace app
