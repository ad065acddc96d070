#pragma once
// Finding an open window of the almanac by its name (the objectName of its
// form): the entry dialogs that receive a place, the viewers that the save
// dialog gives back.
#include <QString>

class QWidget;

namespace lugares {

// The open form whose objectName is `nombre` (a child window of the document
// area, or a window of its own); nullptr when none is open.
QWidget* buscar_ventana(const QString& nombre);

}  // namespace lugares
