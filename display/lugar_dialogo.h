#pragma once
// The Argentine place dialogs: the user picks a province, then one of its
// localities, and "Aceptar" hands the locality's coordinates and zone to the
// entry dialog that opened the place dialog (ORIGEN_LUGAR).
//
//  - SEL_LUGAR_800 serves the general entry dialog (ORIGEN_LUGAR 1) and the
//    sidereal-to-civil dialog (4), and lets the user choose the summer
//    ("Verano:", zone -2:00) or winter ("Invierno:", zone -3:00) zone.
//  - SEL_LUGAR_ILU serves the daylight entry dialog (2) and always gives the
//    winter zone.
//
// The opener is disabled while the place dialog is open and enabled again
// when it closes. Handlers carry the names of the dialog's events.
#include "display/lugar_datos.h"
#include "display/marco.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace lugares {

class SelLugar : public QWidget {
  Q_OBJECT
 public:
  enum class Variante { V800, ILU };

  explicit SelLugar(Variante variante, QWidget* parent = nullptr);
  ~SelLugar() override;

  Variante variante() const { return variante_; }
  // The entry dialog that receives the place (nullptr when none is open).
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
  int origen_ = 0;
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

// Open the place dialog for the opener that ORIGEN_LUGAR names, without
// blocking (the opener has set ORIGEN_LUGAR and emptied its world-city box).
SelLugar* mostrar_sel_lugar_800();
SelLugar* mostrar_sel_lugar_ilu();

}  // namespace lugares
