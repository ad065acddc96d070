#pragma once
// The save dialog Explorador: saves the report on screen as a text file,
// NAME.TXT in a folder of the user's choice. "Archivo", "Guardar" opens it
// (mostrar_explorador); while it is open the report's viewer and the six top
// menus are off, and "Guardar" or "Cancelar" gives them back.
//
// The folder list shows the whole file system (there are no drives to choose
// from: every disk is a folder of it); the file list beside it shows the
// chosen folder's "*.TXT" files. The dialog opens on the folder of the
// last save or choice of this run, or the user's home folder at first.
#include <QAbstractItemView>
#include <QWidget>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace explorador {

class Explorador : public QWidget {
  Q_OBJECT
 public:
  explicit Explorador(QWidget* parent = nullptr);

  // Load step: fits the dialog to the main window and centres it.
  void Form_Load();

 public Q_SLOTS:
  void Dir1_Change();
  void Dir1_Click();
  void File1_Click(const QModelIndex& indice);
  void Text2_Change();
  void Command1_Click();  // "Guardar"
  void Command2_Click();  // "Cancelar"

 protected:
  // The name box's key filter.
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* e) override;

 private:
  QString carpeta_de_la_lista() const;
  void mostrar_carpeta(const QString& ruta);
  void terminar();
  // The folder list follows the chosen folder as folders load, until the
  // user moves the list himself.
  void seguir_carpeta(const QString& ruta, QAbstractItemView::ScrollHint como);
  void traer_a_la_vista();
  // The same once the rows that arrive now are laid out (one call for many).
  void traer_a_la_vista_luego();
  void dejar_de_seguir();

  QFileSystemModel* carpetas_ = nullptr;
  QFileSystemModel* archivos_ = nullptr;
  QString seguida_;  // the folder followed; empty when the list stays where it is
  QAbstractItemView::ScrollHint como_ = QAbstractItemView::PositionAtCenter;
  bool propio_ = false;     // the list is being moved here, not by the user
  bool pendiente_ = false;  // traer_a_la_vista_luego() waits to run

 public:
  QLabel* Label3 = nullptr;  // title
  QTreeView* Dir1 = nullptr;
  QListView* File1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;  // the chosen folder, or a clicked file's path
  QLabel* Label2 = nullptr;
  QLineEdit* Text2 = nullptr;  // the name, without extension
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
};

// The folder chosen last in this run (empty until the first choice).
QString& CARPETA_DESTINO();

// "Archivo", "Guardar": unless HAY_SALIDA is 1 nothing happens (nullptr).
// Otherwise switches the viewer and the six top menus off and shows the
// save dialog, titled "Guardar en Archivo", without blocking.
Explorador* mostrar_explorador();

}  // namespace explorador
