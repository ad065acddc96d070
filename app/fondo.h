#pragma once
// The main window's background picture: a night sky over the Andes with the
// Sun's daily arc, the Moon and the Southern Cross, drawn here in code.
#include <QImage>
#include <QSize>

namespace app {

// The picture at its design size (3000 x 2042 proportions), drawn once.
const QImage& imagen_fondo();

// The background of a window: the picture stretched, without keeping its
// proportions, to the window's outer size, and cut at the right to the client
// width (the client area is narrower than the frame).
QImage fondo_ajustado(QSize exterior, int ancho_cliente);

}  // namespace app
