#pragma once
// The two notices that tell the user why a request was refused and hand the
// entry dialog back. Each is a small fixed-size red window shown without
// blocking, above the other child windows, over an entry dialog that stays
// disabled while the notice is up. Its one button "Continuar" closes it and
// enables the entry dialog again; nothing is computed or stored. Closing a
// notice in any other way (the program ending) enables the dialog as well.
//
// The notices keep their designed size and place themselves by fixed
// fractions of the screen's size, in twips: not centred, but right of and
// below the centre.
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// "Superó la de Datos permitidos a calcular": the run would end after the end
// of the entered year. Shown by the general entry dialog, which it disables
// itself.
class SOBRE_D : public QWidget {
  Q_OBJECT
 public:
  // Shows the notice over `dat_entra_gral`, the general entry dialog.
  static SOBRE_D* mostrar(QWidget* dat_entra_gral);

  QLabel* Label3 = nullptr;
  QPushButton* Command1 = nullptr;  // "Continuar"

  void Command1_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  explicit SOBRE_D(QWidget* dat_entra_gral);
  void Form_Load();

  QPointer<QWidget> entrada_;
};

// "Existe una Inconsistencia entre el Huso y la Longitud": the zone does not
// agree with the longitude. Shown by the general, the daylight and the
// sidereal-to-civil entry dialogs; the dialog disables itself before it shows
// the notice, and the notice enables again the very dialog that showed it.
class SOBRE_HUSO : public QWidget {
  Q_OBJECT
 public:
  // Shows the notice for `entrada`, the entry dialog that showed it.
  static SOBRE_HUSO* mostrar(QWidget* entrada);

  QLabel* Label1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* Command1 = nullptr;  // "&Continuar"

  void Command1_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  explicit SOBRE_HUSO(QWidget* entrada);
  void Form_Load();

  QPointer<QWidget> entrada_;
};
