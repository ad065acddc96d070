#pragma once
// The messages the system shows while a test runs, kept in order instead of
// shown (the handler before it put back when the object goes).
#include "platform/mensajes.h"

#include <QString>
#include <QStringList>

class MensajesPrueba {
 public:
  MensajesPrueba() {
    anterior_ = platform::instalar_manejador_mensajes(
        [this](platform::Icono, const QString&, const QString& t) { textos << t; });
  }
  ~MensajesPrueba() { platform::instalar_manejador_mensajes(anterior_); }
  MensajesPrueba(const MensajesPrueba&) = delete;
  MensajesPrueba& operator=(const MensajesPrueba&) = delete;

  QStringList textos;

 private:
  platform::ManejadorMensajes anterior_;
};
