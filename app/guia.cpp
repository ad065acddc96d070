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
#include <QTimer>
#include <QUrl>

namespace app {

namespace {
const QString kNombre = QStringLiteral("Ayuda_e");
}

namespace {

QMdiSubWindow* ventana_de_la_guia(const QMdiArea* area) {
  for (QMdiSubWindow* sub : area->subWindowList())
    if (auto* vista = qobject_cast<QTextBrowser*>(sub->widget()); vista && vista->objectName() == kNombre) return sub;
  return nullptr;
}

}  // namespace

void guia_cede_a_la_ventana_activa(QMdiArea* area) {
  QObject::connect(area, &QMdiArea::subWindowActivated, area, [area](QMdiSubWindow* activa) {
    QMdiSubWindow* guia = ventana_de_la_guia(area);
    if (!guia || !activa || activa == guia) return;
    guia->hide();
    // Back once the windows that took its place are gone (looked at when
    // the closing one has left the area).
    if (activa->property("ante_la_guia").toBool()) return;
    activa->setProperty("ante_la_guia", true);
    QObject::connect(activa, &QObject::destroyed, area, [area] {
      QTimer::singleShot(0, area, [area] {
        QMdiSubWindow* guia = ventana_de_la_guia(area);
        if (!guia || !guia->isHidden()) return;
        for (QMdiSubWindow* sub : area->subWindowList())
          if (sub != guia && sub->isVisible()) return;
        guia->showMaximized();
        area->setActiveSubWindow(guia);
      });
    });
  });
}

QTextBrowser* mostrar_guia() {
  QMdiArea* area = platform::area_mdi();
  if (QMdiSubWindow* sub = area ? ventana_de_la_guia(area) : nullptr) {
    auto* abierta = static_cast<QTextBrowser*>(sub->widget());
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
