/*
 * Builds the "Sidéreo a Oficial" dialog and runs its "Calcular" button. The kDiseno layout hands
 * DialogoEntrada the colour, size, fonts and place-control rectangles, and the constructor adds
 * the date and sidereal-time frames on top. Form_Load fills the lists and puts back the stored
 * request. "Calcular" reads every box into a sid_a_medio::Cajas, passes it to calcular_sid_a_medio
 * and shows F_SID_A_MEDIO only when a civil time came back; the dialog itself stays open.
 */
#include "app/sid_a_medio.h"

#include "app/marco_entrada.h"
#include "app/controles.h"
#include "app/lugares.h"
#include "display/avisos.h"
#include "display/marco.h"
#include "foundations/trabajo.h"
#include "platform/menus.h"
#include "platform/texto.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace app {

namespace {

// Its own colour, 7920 x 6960 twips: the date and the sidereal time in their
// frames, the place below without a latitude group, Times New Roman letters.
constexpr DisenoLugar kDiseno = {
    .nombre = "SID_A_MEDIO",
    .fondo = qRgb(255, 224, 192),
    .ancho = 7920,
    .alto = 6960,
    .form_entrada = sid_a_medio::kFormEntrada,
    .abrir_lugar_argentino = &abrir_lugar_argentino_sin_titulo,
    .titulo_lugar = {"Times New Roman", 14.25, true},
    .encabezados = {"Times New Roman", 12, true},
    .textos = {"Times New Roman", 9.75, false},
    .cajas = {"Courier", 9.75, false},
    .marco = {"Times New Roman", 9.75, true},
    .lista = {"Times New Roman", 9.75, false},
    .boton_lugar = {"Times New Roman", 9.75, true},
    .botones = {"Times New Roman", 9.75, true},
    .Label6 = {120, 3240, 7680, 375},
    .Label3 = {},
    .Label4 = {240, 3660, 1215, 300},
    .Label17 = {4560, 3660, 615, 300},
    .alto_etiqueta = 255,
    .ancho_palabra = 1000,
    .cajas_lugar = {{{0, 4020, 0, 0}, 0},
                    {{0, 4380, 0, 0}, 0},
                    {{0, 4740, 0, 0}, 0},
                    {{2400, 4020, 570, 285}, 3000},
                    {{2520, 4380, 450, 285}, 3000},
                    {{2520, 4740, 450, 285}, 3000},
                    {{6720, 4020, 450, 285}, 7200},
                    {{6720, 4380, 450, 285}, 7200}},
    .pares = {{0, 0, 0}, {0, 0, 0}, {240, 840, 4020}, {240, 840, 4380}, {4560, 5280, 4020}, {4560, 5280, 4380}},
    .Frame7 = {240, 5160, 3375, 975},
    .CIUDADES_ARG = {3840, 5400, 3840, 375},
    .BOTON_CANT = {2280, 6360, 1455, 375},
    .CANCELAR_ENTRA = {4200, 6360, 1455, 375},
    .Text20 = {3840, 5880, 3375, 285},
    .con_latitud = false,
    .x_palabras = {0, 1320},
    .x_horas = 5640,
    .nombre_lugar = "Command1",
    .nombre_calcular = "Command2",
    .nombre_cancelar = "Command3",
};

}  // namespace

SID_A_MEDIO* SID_A_MEDIO::actual() { return vigente<SID_A_MEDIO>(); }

// The controls must exist before anything is connected to them, so crear_controles comes first.
// Editing the month text runs cambio_de_mes, and choosing a month from the list runs TESTI, both
// on the DiaMes view of the same controls.
SID_A_MEDIO::SID_A_MEDIO() : DialogoEntrada(kDiseno) {
  crear_controles();
  conectar_lugar();
  connect(Combo1_, &QComboBox::editTextChanged, this, [this] { cambio_de_mes(dia_mes()); });
  connect(Combo1_, &QComboBox::activated, this, [this] { TESTI(); });
}

void SID_A_MEDIO::crear_controles() {
  const QFont grande = fuente("Times New Roman", 12, true);
  const QFont negrita = fuente("Times New Roman", 9.75, true);

  // Rectangles are in twips as {left, top, width, height}, relative to the parent the control is
  // made in; controls inside Frame1 and Frame2 are placed from their frame's corner.
  Label37_ = etiqueta(this, "Label37", QString::fromUtf8("Cálculo de la Hora Oficial a partir de la Hora Sidérea"),
                      {120, 120, 7680, 855}, fuente("Times New Roman", 18, true), Qt::blue, Qt::AlignCenter);
  Label37_->setWordWrap(true);

  QGroupBox* f1 = marco_grupo(this, "Frame1", QString::fromUtf8("Fecha de Cálculo (dd/mm/aaaa)"),
                              {240, 1080, 7440, 975}, negrita);
  Label38_ = etiqueta(f1, "Label38", {}, {120, 360, 1215, 495}, fuente("Times New Roman", 9.75), QColor(),
                      Qt::AlignCenter);
  Text1_ = caja(f1, "Text1", {1440, 420, 450, 330}, grande, true);
  Text1_->setText(QStringLiteral("01"));
  // The stepper runs the day box from 1 to 31 in steps of 1 and writes it with two digits; TESTI
  // later narrows its top end to the month shown.
  VScroll1_ = new Flecha(QStringLiteral("VScroll1"), 1, 31, 1, Text1_, Flecha::Forma::DosCifras, f1);
  platform::colocar(VScroll1_, {1920, 420, 255, 375});
  Combo1_ = lista(f1, "Combo1", {2400, 420, 2535, 360}, grande, true);
  Text3_ = caja(f1, "Text3", {5160, 420, 735, 360}, grande, true);
  Text3_->setText(QStringLiteral("2026"));

  QGroupBox* f2 =
      marco_grupo(this, "Frame2", QString::fromUtf8("Ingreso de la Hora Sidérea"), {240, 2160, 7440, 975}, negrita);
  etiqueta(f2, "Label22", QString::fromUtf8("Hora   del Cálculo:"), {120, 450, 2040, 300}, negrita);
  // Each hour list is 795 twips wide and its unit label sits 900 twips to its right. For example,
  // Combo6 at x 2280 puts "hh" at 3180, and Combo8 at 5160 puts "ss" at 6060.
  const struct {
    const char* lista;
    const char* etiqueta;
    const char* texto;
    int x;
  } hora[] = {{"Combo6", "Label5", "hh", 2280}, {"Combo7", "Label7", "mm", 3720}, {"Combo8", "Label8", "ss", 5160}};
  // Pointers to the members let the loop store each list it creates in its own field.
  QComboBox** listas[] = {&Combo6_, &Combo7_, &Combo8_};
  for (int i = 0; i < 3; ++i) {
    *listas[i] = lista(f2, hora[i].lista, {hora[i].x, 420, 795, 360}, grande, true);
    etiqueta(f2, hora[i].etiqueta, QLatin1String(hora[i].texto), {hora[i].x + 900, 450, 420, 300}, negrita);
  }

  // The coordinate boxes, the world-city list and the buttons come from the shared DialogoEntrada
  // code, laid out by kDiseno; because con_latitud is false, no latitude group is made.
  crear_coordenadas();
  crear_ciudades_y_botones();
}

SID_A_MEDIO* SID_A_MEDIO::abrir() {
  SID_A_MEDIO* d = crear<SID_A_MEDIO>();
  mostrar_dialogo(d);
  return d;
}

void SID_A_MEDIO::Form_Load() {
  // Sized as if the screen were 400 pixels wider and 200 higher.
  marco::Pantalla p = marco::pantalla_en_pixeles();
  // The widened sizes are stored back in the 16-bit fields of Pantalla; for example, a 1024 x 768
  // screen is treated as 1424 x 968 before the form is fitted and centred.
  p.ancho = std::int16_t(p.ancho + 400);
  p.alto = std::int16_t(p.alto + 200);
  marco::ajustar_y_centrar(this, p);
  // An editable list's edit line keeps the font it was made with.
  for (QComboBox* c : {Combo1_, Combo6_, Combo7_, Combo8_}) c->lineEdit()->setFont(c->font());
  // REPONE_ENTRA runs last, after the month, city and time lists have been filled, and
  // kFormEntrada (2) picks this dialog's stored entry.
  CheckAgain();
  reiniciar_estado();
  LLENA_MESES(Combo1_);
  LLENA_CIUDADES_MUNDO(Combo2_);
  COPIA_SALIDA_VACIA();
  LLENA_HORAS(Combo6_);
  LLENA_MINUTOS(Combo7_);
  LLENA_SEGUNDOS(Combo8_);
  REPONE_ENTRA({Text1_, VScroll1_, Combo1_, Combo6_, Combo7_, Combo8_}, *this, sid_a_medio::kFormEntrada);
}

void SID_A_MEDIO::TESTI() { rango_del_dia(dia_mes()); }

// Passing the month text by pointer lets the shared month helpers both read and replace
// mes_guardado_, so a later bad entry can be compared with the last good month.
DiaMes SID_A_MEDIO::dia_mes() { return {Combo1_, Text3_, Text1_, VScroll1_, Label38_, &mes_guardado_}; }

sid_a_medio::Cajas SID_A_MEDIO::leer() const {
  sid_a_medio::Cajas c;
  c.dia = Text1_->text().trimmed();
  // Only the first two characters of the month list's text are kept; a text starting "07" gives
  // "07".
  c.mes = Combo1_->currentText().left(2).trimmed();
  c.anio = Text3_->text().trimmed();
  c.hora = Combo6_->currentText().trimmed();
  c.minuto = Combo7_->currentText().trimmed();
  c.segundo = Combo8_->currentText().trimmed();
  // The longitude, zone and hemisphere fields come from the shared place controls; the date and
  // time fields are filled above.
  leer_lugar(c);
  return c;
}

void SID_A_MEDIO::BOTON_CANT_Click() {
  // Pending events are handled before the checks and before any box is read.
  platform::procesar_eventos();
  // The typed month and sidereal time name what they stand for, or nothing
  // is converted.
  if (!mes_aceptable(Combo1_) || !hora_aceptable(Combo6_, Combo7_, Combo8_)) return;
  // The time text is written only on Calculado; on any other result the function has already shown
  // its own message and no notice opens.
  QString hora;
  if (sid_a_medio::calcular_sid_a_medio(leer(), hora, avisos_comunes()) == sid_a_medio::Resultado::Calculado)
    F_SID_A_MEDIO::mostrar(this, hora);
}

}  // namespace app
