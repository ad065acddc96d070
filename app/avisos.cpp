/*
 * Hosts entry dialogs as frameless child windows of the main window's MDI area when one exists,
 * and as top-level widgets otherwise. Showing, closing and centring then act on whichever of the
 * two holds the dialog, found through its parent. The two warnings ignore their widget argument
 * and go through the program's message handler.
 */
#include "app/avisos.h"

#include "platform/mensajes.h"
#include "platform/ventanas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace app {

namespace {
// The subwindow that alojar_dialogo put around the dialog, or the dialog itself when no area took
// it.
QWidget* ventana_de(QWidget* dialogo) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(dialogo->parentWidget())) return sub;
  return dialogo;
}
}  // namespace

void alojar_dialogo(QWidget* dialogo) {
  QMdiArea* area = platform::area_mdi();
  if (!area) {
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    return;
  }
  // The subwindow takes the dialog's size at this moment, so the dialog must already have its
  // final size when it is hosted.
  QMdiSubWindow* sub = area->addSubWindow(dialogo, Qt::SubWindow | Qt::FramelessWindowHint);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setFixedSize(dialogo->size());
}

void mostrar_dialogo(QWidget* dialogo) {
  QWidget* v = ventana_de(dialogo);
  v->show();
  v->raise();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(v)) sub->mdiArea()->setActiveSubWindow(sub);
}

void cerrar_dialogo(QWidget* dialogo) { ventana_de(dialogo)->close(); }

void ajustar_dialogo(QWidget* dialogo) {
  QWidget* v = ventana_de(dialogo);
  // Integer halves of the spare space; a dialog larger than its parent gets a negative offset.
  if (QWidget* padre = v->parentWidget())
    v->move((padre->width() - v->width()) / 2, (padre->height() - v->height()) / 2);
}

void aviso_fuera_de_anio(QWidget*) {
  platform::mensaje(platform::Icono::Exclamacion, QStringLiteral("VELDRANA 2026"),
                    QStringLiteral("Superó la de Datos permitidos a calcular"));
}

void aviso_huso(QWidget*) {
  platform::mensaje(platform::Icono::Exclamacion, QStringLiteral("VELDRANA 2026"),
                    QStringLiteral("Existe una Inconsistencia entre el Huso y la Longitud"));
}

bool lugar_argentino_disponible() { return false; }
void abrir_lugar_argentino(QWidget*) {}

}  // namespace app
