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
#include "platform/twips.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// What the two notices share: the entry dialog they hand back, their one
// button "Continuar", which closes the notice, and the closing, which enables
// that dialog again however it comes about.
class AvisoEntrada : public QWidget {
  Q_OBJECT
 public:
  QPushButton* Command1 = nullptr;

  void Command1_Click();

 protected:
  // A notice over `entrada`, named `nombre`, of the designed size in twips,
  // on the notices' red.
  AvisoEntrada(QWidget* entrada, const char* nombre, int ancho, int alto);
  // Makes the button, the default one, at its designed place; made after the
  // labels, so that it lies over them.
  void poner_boton(const QString& texto, const platform::RectTwips& r);
  // Opens the notice without blocking: a window above the other child
  // windows, the load step, then the notice shown with the focus on its
  // button.
  void abrir();
  virtual void Form_Load() = 0;
  // A wrapped text that needs more lines than its label's designed height
  // (the platform's letters are wider) gets them: what stands below moves
  // down and the notice grows, its width and the letters' sizes kept.
  void dar_lugar_a_los_textos();
  // Places the notice at the fraction of the free room of the screen that its
  // divisors give: left = (screen width - width) / dx, top likewise.
  void colocar_aviso(double dx, double dy);
  void closeEvent(QCloseEvent* e) override;

  QPointer<QWidget> entrada_;
};

// "Superó la de Datos permitidos a calcular": the run would end after the end
// of the entered year. Shown by the general entry dialog, which it disables
// itself.
class SOBRE_D : public AvisoEntrada {
  Q_OBJECT
 public:
  // Shows the notice over `dat_entra_gral`, the general entry dialog.
  static SOBRE_D* mostrar(QWidget* dat_entra_gral);

  QLabel* Label3 = nullptr;  // Command1: "Continuar"

 private:
  explicit SOBRE_D(QWidget* dat_entra_gral);
  void Form_Load() override;
};

// "Existe una Inconsistencia entre el Huso y la Longitud": the zone does not
// agree with the longitude. Shown by the general, the daylight and the
// sidereal-to-civil entry dialogs; the dialog disables itself before it shows
// the notice, and the notice enables again the very dialog that showed it.
class SOBRE_HUSO : public AvisoEntrada {
  Q_OBJECT
 public:
  // Shows the notice for `entrada`, the entry dialog that showed it.
  static SOBRE_HUSO* mostrar(QWidget* entrada);

  QLabel* Label1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;  // Command1: "&Continuar"

 private:
  explicit SOBRE_HUSO(QWidget* entrada);
  void Form_Load() override;
};

// F_SID_A_MEDIO: the civil time of a sidereal time, "Hora Oficial" and the
// time in Label2, under the reminder of the DUT1 correction. Shown by the
// sidereal-to-civil dialog after each conversion; it disables that dialog
// while it is up, and "Continuar" closes it and enables the dialog again
// with all its inputs. Each conversion opens a new one.
class F_SID_A_MEDIO : public AvisoEntrada {
  Q_OBJECT
 public:
  // Shows the notice with the time text over `sid_a_medio`.
  static F_SID_A_MEDIO* mostrar(QWidget* sid_a_medio, const QString& hora_oficial);

  QLabel* Label3 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;  // Command1: "Continuar"

 private:
  explicit F_SID_A_MEDIO(QWidget* sid_a_medio);
  void Form_Load() override;
};
