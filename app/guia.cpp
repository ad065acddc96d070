#include "app/guia.h"

#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"
#include "platform/ventanas.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <QUrl>

namespace app {

namespace {
const QString kNombre = QStringLiteral("Ayuda_e");
}

QTextBrowser* mostrar_guia() {
  QMdiArea* area = platform::area_mdi();
  if (area)
    for (QMdiSubWindow* sub : area->subWindowList())
      if (auto* abierta = qobject_cast<QTextBrowser*>(sub->widget()); abierta && abierta->objectName() == kNombre) {
        sub->showMaximized();
        area->setActiveSubWindow(sub);
        abierta->setFocus();
        return abierta;
      }

  // The guide is a file of the system's folder, named there and nowhere else.
  const QString ruta = platform::archivo_sistema(QStringLiteral("Ayuda_e.html"));
  try {
    platform::verificar_archivo_comun(ruta);
  } catch (const platform::ErrorAlmanaque& e) {
    platform::mensaje(platform::Icono::Critico, QStringLiteral("Miscelanias"), e.texto());
    return nullptr;
  }
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly)) {
    platform::mensaje(platform::Icono::Critico, QStringLiteral("Miscelanias"),
                      QString::fromUtf8("No se encuentra la guía del usuario (Ayuda_e.html) en la carpeta del sistema."));
    return nullptr;
  }
  auto* vista = new QTextBrowser;
  vista->setObjectName(kNombre);
  vista->setAttribute(Qt::WA_DeleteOnClose);
  vista->setOpenLinks(true);
  vista->setOpenExternalLinks(false);
  vista->setSearchPaths({QFileInfo(ruta).absolutePath()});
  vista->setHtml(QString::fromUtf8(archivo.readAll()));
  vista->setWindowTitle(QString::fromUtf8("Guía del usuario"));
  if (area) {
    QMdiSubWindow* sub = area->addSubWindow(vista);
    sub->showMaximized();
    area->setActiveSubWindow(sub);
  } else {
    vista->showMaximized();
  }
  vista->setFocus();
  return vista;
}

}  // namespace app
