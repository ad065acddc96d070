#pragma once
// VELDRANA2026: the main window, a multiple-document frame whose menu bar is
// the only way to start a request. Creating it runs the start-up step.
#include <QMainWindow>
#include <QString>
#include <vector>

namespace pedidos {
struct TipoPedido;
}

class QAction;
class QMdiArea;
class QMenu;

namespace app {

class VELDRANA2026 : public QMainWindow {
  Q_OBJECT

 public:
  VELDRANA2026();
  ~VELDRANA2026() override;

  QMdiArea* area() const { return area_; }

  // A menu entry by its code and index (index -1: the only one of its code).
  QAction* accion(const QString& codigo, int indice = -1) const;
  // A top or sub menu by its code.
  QMenu* menu(const QString& codigo) const;

  // The six top menus off or on.
  void menus_principales(bool activos);

  // The background picture fitted to the window's current size.
  void AJUSTA_FONDO();

  // Enables the entries whose work is built (run again when work is registered).
  void actualizar_disponibles();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void MDIForm_Load();
  void crear_menus();
  QAction* entrada(QMenu* padre, const QString& codigo, int indice, const QString& titulo);
  QMenu* submenu(QWidget* padre, const QString& codigo, int indice, const QString& titulo);

  // The menu prologue: steps 1 to 4, and step 5 (menus off) unless told not to.
  void prologo(bool apagar_menus = true);

  // A request item of the general dialog: its row of the table of request
  // kinds, found by the item's code and index, sets the request codes, the
  // title, the note and the marks of the dialog it opens.
  void pedido(QAction* item);
  // The request items of the rows whose menu-bar menu is `barra`, each under
  // its submenus (made on first use), in the order of the rows.
  void items_de_pedidos(QMenu* barra);
  void pedido_general(const pedidos::TipoPedido& t);

  void TIS1_Click(int indice);
  void AYUD_Click();

  QMdiArea* area_ = nullptr;
  QMenu* top_[6] = {};
  std::vector<QAction*> pedidos_;  // the request items
};

}  // namespace app
