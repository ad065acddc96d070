#include "app/guia.h"

#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"
#include "platform/ventanas.h"

#include <QEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

namespace app {

namespace {

const QString kNombre = QStringLiteral("Ayuda_e");

QMdiSubWindow* ventana_de_la_guia(const QMdiArea* area) {
  for (QMdiSubWindow* sub : area->subWindowList())
    if (auto* vista = qobject_cast<QTextBrowser*>(sub->widget()); vista && vista->objectName() == kNombre) return sub;
  return nullptr;
}

// The guide, put out of sight by other windows, back maximised and active
// when none of them is left in sight.
void volver_la_guia(QMdiArea* area) {
  QMdiSubWindow* guia = ventana_de_la_guia(area);
  if (!guia || !guia->isHidden()) return;
  for (QMdiSubWindow* sub : area->subWindowList())
    if (sub != guia && sub->isVisible()) return;
  guia->showMaximized();
  area->setActiveSubWindow(guia);
}

// Watches a window that took the guide's place: once it is closed (or put
// out of sight), and the events of its closing have run, the guide may come
// back.
class AnteLaGuia : public QObject {
 public:
  explicit AnteLaGuia(QMdiArea* area) : QObject(area), area_(area) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Hide) QTimer::singleShot(0, area_, [area = area_] { volver_la_guia(area); });
    return QObject::eventFilter(o, e);
  }

 private:
  QMdiArea* area_;
};

}  // namespace

void guia_cede_a_la_ventana_activa(QMdiArea* area) {
  auto* vigia = new AnteLaGuia(area);
  QObject::connect(area, &QMdiArea::subWindowActivated, area, [area, vigia](QMdiSubWindow* activa) {
    QMdiSubWindow* guia = ventana_de_la_guia(area);
    if (!guia || !activa || activa == guia) return;
    guia->hide();
    activa->removeEventFilter(vigia);  // installed once on each window
    activa->installEventFilter(vigia);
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
  // Read from one descriptor, opened without following a link or waiting on
  // a pipe, and judged on it.
  QByteArray html;
  try {
    if (!platform::leer_archivo_comun_si_hay(ruta, html)) {
      platform::mensaje(platform::Icono::Critico, QStringLiteral("Miscelanias"),
                        QString::fromUtf8("No se encuentra la guía del usuario (Ayuda_e.html) en la carpeta del sistema."));
      return nullptr;
    }
  } catch (const platform::ErrorAlmanaque& e) {
    platform::mensaje(platform::Icono::Critico, QStringLiteral("Miscelanias"), e.texto());
    return nullptr;
  }
  auto* vista = new QTextBrowser;
  vista->setObjectName(kNombre);
  vista->setAttribute(Qt::WA_DeleteOnClose);
  vista->setOpenLinks(true);
  vista->setOpenExternalLinks(false);
  vista->setSearchPaths({QFileInfo(ruta).absolutePath()});
  vista->setHtml(QString::fromUtf8(html));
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
