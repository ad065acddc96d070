/*
 * Builds the program's main multiple-document window: its drawn icon, a frame that cannot be
 * resized, the document area, the menu bar and the start-up step that empties the work tables. The
 * menu items for requests come from the table in pedidos::tipos(), and each one goes through
 * pedido(), which runs the prologue, sets the request codes and opens the general dialog; the
 * other items open their own dialogs after the prologue. The prologue turns the six top menus off,
 * and a handler installed with the platform turns them back on. The background is refitted
 * whenever the frame or the area changes size, and closing is refused while a computation runs.
 */
#include "app/ventana_principal.h"

#include "app/calen_juliano.h"
#include "app/calendario.h"
#include "app/dat_entra_gral.h"
#include "app/dat_entra_ilu.h"
#include "app/dat_jul_exacto.h"
#include "app/fondo.h"
#include "app/guia.h"
#include "app/luna_fases.h"
#include "app/registro_pedidos.h"
#include "app/sid_a_medio.h"
#include "app/solicitud.h"
#include "display/explorador.h"
#include "display/marco.h"
#include "display/visores.h"
#include "foundations/estado.h"
#include "foundations/pedidos.h"
#include "foundations/trabajo.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/regional.h"
#include "platform/twips.h"
#include "platform/ventanas.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

namespace app {

namespace {

// The window's icon: a small Sun over the horizon with the Moon beside it.
QIcon icono() {
  // The icon is 32 by 32 pixels on a night-blue ground; the Moon's crescent is cut out by painting
  // a disc of that same blue over the pale disc.
  QPixmap px(32, 32);
  px.fill(QColor(16, 34, 84));
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 200, 70));
  p.drawEllipse(QPointF(13, 20), 8, 8);
  p.setBrush(QColor(245, 240, 210));
  p.drawEllipse(QPointF(25, 8), 5, 5);
  // This disc is slightly smaller than the pale one and sits 1.5 pixels left of and above it, so
  // only a crescent of the pale disc stays visible.
  p.setBrush(QColor(16, 34, 84));
  p.drawEllipse(QPointF(23, 6.5), 4.5, 4.5);
  p.setBrush(QColor(40, 80, 60));
  // The ground strip covers rows 24 to 31; the Sun reaches down to row 28, so its lower part is
  // hidden and it sits on the horizon.
  p.drawRect(0, 24, 32, 8);
  return QIcon(px);
}

}  // namespace

VELDRANA2026::VELDRANA2026() {
  setObjectName(QStringLiteral("VELDRANA2026"));
  setWindowTitle(QStringLiteral("VELDRANA 2026"));
  setWindowIcon(icono());
  // The frame keeps its title bar, system menu, minimise and close buttons;
  // it cannot be maximised again or restored to another size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // The area is also watched by eventFilter, so its own resizes refit the background.
  area_ = new QMdiArea(this);
  area_->setObjectName(QStringLiteral("MDIClient"));
  // The dark palette brush stays until AJUSTA_FONDO gets a non-null picture.
  area_->setBackground(palette().brush(QPalette::Dark));
  setCentralWidget(area_);
  area_->installEventFilter(this);
  // The title and the menu bar's window buttons follow the window in view.
  guia_cede_a_la_ventana_activa(area_);
  platform::fijar_ventana_principal(this, area_);
  // The handler captures this window; the destructor removes it again.
  platform::instalar_manejador_menus([this](bool activos) { menus_principales(activos); });
  crear_menus();
  MDIForm_Load();
}

VELDRANA2026::~VELDRANA2026() {
  // Both registrations are cleared so that nothing reached through the platform still points at
  // the destroyed window.
  platform::instalar_manejador_menus({});
  platform::fijar_ventana_principal(nullptr, nullptr);
}

void VELDRANA2026::MDIForm_Load() {
  Estado& e = estado();
  // 1. Screen width in pixels.
  e.ANCHO_PANTALLA = marco::pantalla_en_pixeles().ancho;
  // 2. The almanac's number and date forms, for this process only.
  platform::fijar_regional_almanaque();
  // 3. The nine work tables, emptied; the first failure is told once and the
  //    program goes on (a request that needs the table will say so again).
  try {
    // The session is held across all nine emptyings and is released when the try block ends,
    // including when one of them throws.
    const platform::SesionBases sesion;  // one connection per file
    // A throw skips the remaining calls, so the tables after the failing one keep their old rows.
    BLANQUEA_MULTIPLE();
    BLANQUEA_MULTIPLE_LU();
    BLANQUEA_TRAN_PLA();
    BLANQUEA_SALIDA_IMP();
    BLANQUEA_MUL_TRANSICION();
    BLANQUEA_MUL_TRANSICION_I();
    BLANQUEA_FECHA_TRAN();
    BLANQUEA_FECHA_T_FIN();
    BLANQUEA_MULTIPLE_ILU();
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
  }
  // 4. No request.
  e.TIPO_CALCULO = 0;
  // 5. Size, move, maximise and restore are left out by the window flags.
}

// The code names both the menu and its action, so menu() finds the QMenu and accion() can find its
// action; any padre that is not a QMenuBar must be a QMenu.
QMenu* VELDRANA2026::submenu(QWidget* padre, const QString& codigo, int indice, const QString& titulo) {
  QMenu* m = new QMenu(titulo, padre);
  m->setObjectName(codigo);
  m->menuAction()->setObjectName(codigo);
  // The "indice" property is what accion() and pedidos::por_menu match on.
  m->menuAction()->setProperty("indice", indice);
  if (auto* barra = qobject_cast<QMenuBar*>(padre))
    barra->addMenu(m);
  else
    static_cast<QMenu*>(padre)->addMenu(m);
  return m;
}

QAction* VELDRANA2026::entrada(QMenu* padre, const QString& codigo, int indice, const QString& titulo) {
  QAction* a = padre->addAction(titulo);
  a->setObjectName(codigo);
  a->setProperty("indice", indice);
  return a;
}

void VELDRANA2026::crear_menus() {
  // The table must be registered before the items_de_pedidos calls below read pedidos::tipos().
  registrar_pedidos();  // the request items are the table's rows
  QMenuBar* barra = menuBar();
  QMenu* archi = submenu(barra, "ARCHI", 0, "Archivo");
  // Guardar opens the explorer without the prologue, so the menus stay on.
  connect(entrada(archi, "G_ARCH", 1, "Guardar"), &QAction::triggered, this, [] { explorador::mostrar_explorador(); });

  QMenu* soli = submenu(barra, "SOLI", 0, "Sol");
  items_de_pedidos(soli);

  QMenu* luna = submenu(barra, "LUNA", 0, "Luna");
  connect(entrada(luna, "DFAL", 1, "Fases"), &QAction::triggered, this, [this] {
    prologo();
    LUNA_FASES::abrir();
  });
  items_de_pedidos(luna);

  QMenu* plan = submenu(barra, "PLAN", 0, "Planetas");
  items_de_pedidos(plan);

  QMenu* tise = submenu(barra, "TISE", 0, QString::fromUtf8("Tiempo Sidéreo"));
  items_de_pedidos(tise);
  // Index 2 is the only one TIS1_Click acts on.
  connect(entrada(tise, "TIS1", 2, QString::fromUtf8("Sidéreo a Oficial")), &QAction::triggered, this,
          [this] { TIS1_Click(2); });

  QMenu* info = submenu(barra, "INFO", 0, QString::fromUtf8("Información"));
  connect(entrada(info, "AYUD", 51, "Miscelanias"), &QAction::triggered, this, [this] { AYUD_Click(); });
  connect(entrada(info, "CARE", 52, "Calendarios"), &QAction::triggered, this, [this] {
    prologo();
    // Pending events, such as closing the viewer, are handled before the calendar opens.
    platform::procesar_eventos();
    CALENDARIO::abrir();
  });
  QMenu* caju = submenu(info, "CAJU", 53, QString::fromUtf8("Día Juliano"));
  connect(entrada(caju, "DJUT", 551, QString::fromUtf8("Día Juliano Anual 0 Hora UTC")), &QAction::triggered, this,
          [this] {
            prologo();
            // The same dialog serves both entries; MODO_JULIANO (1 here, 2 below) tells them
            // apart.
            estado().MODO_JULIANO = 1;
            CALEN_JULIANO::abrir();
          });
  connect(entrada(caju, "DJM", 552, QString::fromUtf8("Día Juliano Modificado")), &QAction::triggered, this, [this] {
    prologo();
    estado().MODO_JULIANO = 2;
    CALEN_JULIANO::abrir();
  });
  connect(entrada(caju, "DJEX", 553, QString::fromUtf8("Día Juliano Exacto")), &QAction::triggered, this, [this] {
    prologo();
    DAT_JUL_EXACTO::abrir();
  });
  // The daylight request opens its own dialog after the prologue.
  connect(entrada(info, "TIIL", 54, QString::fromUtf8("Tiempo de Iluminación")), &QAction::triggered, this, [this] {
    prologo();
    platform::procesar_eventos();
    DAT_ENTRA_ILU::abrir();
  });

  // The order of top_ does not match the bar's order, which does no harm because menus_principales
  // treats all six alike.
  QMenu* orden[6] = {soli, luna, archi, plan, tise, info};
  for (int i = 0; i < 6; ++i) top_[i] = orden[i];
  actualizar_disponibles();
}

// Returns the first child action with that code whose index matches; an index of -1 takes the
// first one found.
QAction* VELDRANA2026::accion(const QString& codigo, int indice) const {
  for (QAction* a : findChildren<QAction*>(codigo))
    if (indice < 0 || a->property("indice").toInt() == indice) return a;
  return nullptr;
}

QMenu* VELDRANA2026::menu(const QString& codigo) const { return findChild<QMenu*>(codigo); }

void VELDRANA2026::actualizar_disponibles() {
  // Entries whose dialog or computation is not built stay disabled.
  for (QAction* a : pedidos_) {
    // The row is looked up each time, so rows registered after the menus were built still enable
    // their item here.
    const pedidos::TipoPedido* t = pedidos::por_menu(a->objectName(), a->property("indice").toInt());
    a->setEnabled(t && t->entrada);
  }
}

void VELDRANA2026::menus_principales(bool activos) {
  for (QMenu* m : top_) m->menuAction()->setEnabled(activos);
  // Turning the menus on also reapplies per-item availability, so items without an entry stay
  // disabled.
  if (activos) actualizar_disponibles();
}

void VELDRANA2026::prologo(bool apagar_menus) {
  Estado& e = estado();
  // HAY_SALIDA is reset and the active viewer closed; events run so that the close takes effect
  // before the next dialog opens.
  e.HAY_SALIDA = 0;
  visores::cerrar_visor_activo();
  platform::procesar_eventos();
  if (apagar_menus) menus_principales(false);
}

void VELDRANA2026::items_de_pedidos(QMenu* barra) {
  for (const pedidos::TipoPedido& t : pedidos::tipos()) {
    if (t.barra != barra->objectName()) continue;
    QMenu* padre = barra;
    for (const pedidos::Submenu& s : t.submenus) {
      // Only direct children are searched, and a submenu made by an earlier row is reused, so rows
      // with the same submenu codes end up under one submenu.
      QMenu* hijo = padre->findChild<QMenu*>(s.codigo, Qt::FindDirectChildrenOnly);
      padre = hijo ? hijo : submenu(padre, s.codigo, s.indice, s.titulo);
    }
    pedido(entrada(padre, t.menu, t.indice, t.etiqueta));
  }
}

void VELDRANA2026::pedido(QAction* item) {
  pedidos_.push_back(item);
  connect(item, &QAction::triggered, this, [this, item] {
    prologo();
    // The row is looked up again when the item is triggered; if none matches, the menus that the
    // prologue turned off are turned back on.
    const pedidos::TipoPedido* t = pedidos::por_menu(item->objectName(), item->property("indice").toInt());
    if (!t) {
      menus_principales(true);
      return;
    }
    // The request codes are set before the dialog opens.
    solicitud::fijar_codigos(*t);
    pedido_general(*t);
  });
}

void VELDRANA2026::pedido_general(const pedidos::TipoPedido& t) {
  DAT_ENTRA_GRAL* d = DAT_ENTRA_GRAL::abrir(t);
  // The note and the marks are applied before the dialog is shown.
  if (!t.nota.isEmpty()) d->mostrar_nota(t.nota);
  if (t.sin_latitud()) d->marcar_latitud();
  if (t.sin_hora()) d->marcar_hora();
  d->mostrar();
  platform::procesar_eventos();
}

void VELDRANA2026::TIS1_Click(int indice) {
  prologo();
  // Any other index runs only the prologue.
  if (indice == 2) SID_A_MEDIO::abrir();
}

void VELDRANA2026::AYUD_Click() {
  prologo(false);
  mostrar_guia();
}

void VELDRANA2026::AJUSTA_FONDO() {
  // The picture is fitted from the outer frame size, decorations included, and the area's width; a
  // null picture leaves the current background.
  const QSize exterior = frameGeometry().size();
  const QImage img = fondo_ajustado(exterior, area_->width());
  if (!img.isNull()) area_->setBackground(QBrush(img));
}

void VELDRANA2026::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  AJUSTA_FONDO();
}

bool VELDRANA2026::eventFilter(QObject* o, QEvent* e) {
  // The document area takes its size after the frame's own resize step.
  if (o == area_ && e->type() == QEvent::Resize) AJUSTA_FONDO();
  return QMainWindow::eventFilter(o, e);
}

void VELDRANA2026::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // A minimised window is skipped; the background is refitted when it leaves that state.
  if (e->type() == QEvent::WindowStateChange && !isMinimized()) AJUSTA_FONDO();
}

void VELDRANA2026::closeEvent(QCloseEvent* e) {
  // A computation under way finishes first: closing under it would destroy
  // the dialog it still reads.
  if (solicitud::calculo_en_curso()) {
    // The close is ignored, so the window stays open and must be closed again later.
    e->ignore();
    return;
  }
  QMainWindow::closeEvent(e);
}

}  // namespace app
