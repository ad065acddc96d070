#pragma once
// The Argentine place dialogs: the user picks a province, then one of its
// localities, and "Aceptar" hands the locality's coordinates and zone to the
// entry dialog that opened the place dialog, through its ReceptorLugar.
//
//  - SEL_LUGAR_800 serves the general entry dialog and the sidereal-to-civil
//    dialog, and lets the user choose the summer ("Verano:", zone -2:00) or
//    winter ("Invierno:", zone -3:00) zone.
//  - SEL_LUGAR_ILU serves the daylight entry dialog and always gives the
//    winter zone. Its controls keep their designed places and letters where
//    they fit the dialog; over a smaller opener they are rescaled to fit it.
//
// The opener is disabled while the place dialog is open and enabled again
// when it closes. Esc cancels, as "Cancelar" does. Handlers carry the names of the dialog's events.
#include "display/lugar_datos.h"
#include "display/marco.h"
#include "display/receptor_lugar.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace lugares {

// The entry dialog that opens a place dialog: its window, over which the
// place dialog is placed and which it disables while open, and the receiver
// of the chosen place (the dialog itself, as abridor_de gives them).
struct Abridor {
  QWidget* ventana = nullptr;
  // Used only while `ventana` (when given) still exists.
  ReceptorLugar* receptor = nullptr;
  // The province list opens under the general title ("Ubicación de Todas las
  // Localidades Argentinas"); without it (the sidereal-to-civil dialog) the
  // title stays empty until a province is chosen.
  bool titulo_general = true;
};

// An entry dialog that is both the window and the receiver.
template <class D>
Abridor abridor_de(D* dialogo, bool titulo_general = true) {
  return {dialogo, dialogo, titulo_general};
}

class SelLugar : public QWidget {
  Q_OBJECT
 public:
  enum class Variante { V800, ILU };

  SelLugar(Variante variante, const Abridor& abridor, QWidget* parent = nullptr);
  ~SelLugar() override;

  Variante variante() const { return variante_; }
  // The window of the entry dialog that opened it (nullptr once it is
  // closed, or when none was given).
  QWidget* abridor() const { return abridor_; }

  // Load step: sizes and places the dialog over its opener, disables the
  // opener and fills the province list. Run once, before the first show.
  void Form_Load();

  // Loads the province at a position of the province list; a position
  // outside the province table is refused and changes nothing. Returns
  // whether the province was loaded.
  bool ELIGE_PROVINCIA(int posicion);
  // Loads the localities of CODIGO_PROVINCIA into the lists.
  void CARGA_LIS();
  // Looks up the locality with Id `NUME`; on success the four texts receive
  // its coordinates and true is returned; otherwise they keep their values.
  bool BUSCA_COOR(double NUME, QString& LATG_SEL, QString& LATM_SEL, QString& LONG_SEL, QString& LONM_SEL);

 public Q_SLOTS:
  void Combo1_Click();
  void List1_Click();
  void Check1_Click();
  void Check2_Click();
  void ACEPTAR_Click();
  void CANCELAR_SALIR_Click();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  // Esc: as "Cancelar".
  void keyPressEvent(QKeyEvent* e) override;

 private:
  EstadoDialogo& estado_dialogo() const;
  void construir();
  void LLENA_PROVINCIAS();
  void colocar_sobre_abridor();
  marco::Pantalla pantalla_para_el_ajuste() const;
  void panel(bool visible);
  void icono(const char* archivo);
  void regla_huso(QCheckBox* marcada, QCheckBox* otra, const QString& zona);
  void olvidar_localidad();
  void cerrar();

  Variante variante_;
  QPointer<QWidget> abridor_;
  bool con_ventana_ = false;
  ReceptorLugar* receptor_ = nullptr;
  bool titulo_general_ = true;
  bool colocando_ = false;
  // True while the labels show coordinates found in this opening.
  bool hay_coordenadas_ = false;

 public:
  // Controls, named as the dialog names them.
  QLabel* Label1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QLabel* Label12 = nullptr;
  QListWidget* List1 = nullptr;
  QListWidget* List2 = nullptr;
  QPushButton* ACEPTAR = nullptr;
  QPushButton* CANCELAR_SALIR = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;  // SEL_LUGAR_800 only, as Label8, Label9, Check1, Check2, Image1
  QLabel* Label8 = nullptr;
  QCheckBox* Check1 = nullptr;
  QLabel* Label9 = nullptr;
  QCheckBox* Check2 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label3 = nullptr;
};

// Open the place dialog for `abridor`, without blocking (the opener has
// emptied its world-city box).
SelLugar* mostrar_sel_lugar_800(const Abridor& abridor);
SelLugar* mostrar_sel_lugar_ilu(const Abridor& abridor);

}  // namespace lugares
