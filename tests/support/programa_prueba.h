#pragma once
// The program's main window as a test drives it from its menus: every request
// kind registered, report viewers installed, a 1024 x 768 window shown, the
// messages the program shows collected in `mensajes` (and the previous
// handler put back when the object goes).
#include "app/registro_pedidos.h"
#include "app/ventana_principal.h"
#include "display/visores.h"
#include "platform/mensajes.h"

#include <QApplication>
#include <QStringList>

struct ProgramaPrueba {
  ProgramaPrueba() {
    ventana.resize(1024, 768);
    ventana.show();
    QApplication::processEvents();
  }
  ~ProgramaPrueba() { platform::instalar_manejador_mensajes(anterior); }

  // What start-up does before the window exists.
  platform::ManejadorMensajes preparar() {
    auto a = platform::instalar_manejador_mensajes(
        [this](platform::Icono, const QString&, const QString& texto) { mensajes << texto; });
    registrar_pedidos();
    visores::instalar_visores_informe();
    return a;
  }

  QStringList mensajes;
  platform::ManejadorMensajes anterior = preparar();
  app::VELDRANA2026 ventana;
};
