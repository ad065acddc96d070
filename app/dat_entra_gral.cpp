/*
 * Runs the general request dialog: it builds its date, time, place and count controls on the
 * shared entry layout, connects their rules, and checks and hands on the request when "Calcular"
 * is pressed. The constructor only creates and wires the controls; Form_Load then fills the lists,
 * fits the inputs to the kind in TIPO_CALCULO and puts the stored request back. BOTON_CANT_Click
 * reads every box through leer() and passes it, with callbacks, to the request code. The callbacks
 * can disable "Calcular" while the dialog itself is disabled, so changeEvent and
 * habilitar_calcular_ together bring the button back once the dialog is enabled again.
 */
#include "app/dat_entra_gral.h"

#include "app/marco_entrada.h"
#include "app/controles.h"
#include "app/lugares.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "platform/menus.h"
#include "platform/texto.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {

namespace {

// White, 10665 x 6660 twips; the place controls in Courier New below the date
// and time frames.
constexpr DisenoLugar kDiseno = {
    .nombre = "DAT_ENTRA_GRAL",
    .fondo = qRgb(255, 255, 255),
    .ancho = 10665,
    .alto = 6660,
    .form_entrada = 0,
    .abrir_lugar_argentino = &abrir_lugar_argentino,
    .titulo_lugar = {"Courier New", 9.75, true},
    .encabezados = {"Courier New", 9.75, true},
    .textos = {"Courier New", 9.75, false},
    .cajas = {"Courier New", 9.75, false},
    .marco = {"Arial", 8.25, true},
    .lista = {},
    .boton_lugar = {},
    .botones = {"Courier New", 8.25, false},
    .Label6 = {120, 2280, 10095, 375},
    .Label3 = {120, 2760, 1400, 285},
    .Label4 = {3720, 2760, 1400, 285},
    .Label17 = {7560, 2760, 1400, 285},
    .alto_etiqueta = 285,
    .ancho_palabra = 1050,
    .cajas_lugar = {{{2640, 2880, 450, 285}, 3120},
                    {{2640, 3240, 450, 285}, 3120},
                    {{2640, 3600, 450, 285}, 3120},
                    {{6360, 2880, 570, 285}, 6960},
                    {{6480, 3240, 450, 285}, 6960},
                    {{6480, 3600, 450, 285}, 6960},
                    {{9600, 3240, 450, 285}, 10080},
                    {{9600, 3600, 450, 285}, 10080}},
    .pares = {{360, 1080, 3240}, {360, 1080, 3600}, {3960, 4680, 3240},
              {3960, 4680, 3600}, {7440, 8160, 3240}, {7440, 8160, 3600}},
    .Frame7 = {6960, 3960, 3375, 975},
    .CIUDADES_ARG = {7560, 5280, 2295, 375},
    .BOTON_CANT = {7200, 6120, 1335, 375},
    .CANCELAR_ENTRA = {8760, 6120, 1335, 375},
    .Text20 = {1440, 600, 3375, 285},
};

}  // namespace

DAT_ENTRA_GRAL* DAT_ENTRA_GRAL::actual() { return vigente<DAT_ENTRA_GRAL>(); }

// The controls must exist before conectar_reglas connects their signals; swapping these two calls
// would connect through unset pointers.
DAT_ENTRA_GRAL::DAT_ENTRA_GRAL() : DialogoEntrada(kDiseno) {
  crear_controles();
  conectar_reglas();
}

void DAT_ENTRA_GRAL::crear_controles() {
  const QFont courier = fuente("Courier New", 9.75);
  const QFont courier_negrita = fuente("Courier New", 9.75, true);
  const QFont grande = fuente("Courier New", 12, true);
  const QFont chica = fuente("Courier New", 8.25);
  const QFont arial = fuente("Arial", 8.25, true);
  const QFont normal = font();

  crear_titulo({});
  // Starts blank; Form_Load hides it and only mostrar_nota shows it again.
  Label46_ = etiqueta(this, "Label46", {}, {1440, 600, 7455, 255}, grande, Qt::blue, Qt::AlignCenter);

  QGroupBox* f1 = marco_grupo(this, "Frame1", QString::fromUtf8("Fecha de Cálculo (dd/mm/aaaa)"), {360, 960, 5775, 1215},
                              courier_negrita);
  Label38_ = etiqueta(f1, "Label38", {}, {120, 480, 1215, 495}, fuente("Arial", 9.75), QColor(), Qt::AlignCenter);
  Text1_ = caja(f1, "Text1", {1320, 480, 450, 330}, grande, true);
  Text1_->setText(QStringLiteral("01"));
  // Range 1 to 31 at creation; rango_del_dia lowers the top end to the length of the month shown,
  // for example to 30 for month 04.
  VScroll1_ = new Flecha(QStringLiteral("VScroll1"), 1, 31, 1, Text1_, Flecha::Forma::DosCifras, f1);
  platform::colocar(VScroll1_, {1800, 480, 255, 375});
  Combo1_ = lista(f1, "Combo1", {2160, 480, 2535, 360}, grande, true);
  Text3_ = caja(f1, "Text3", {4800, 480, 735, 360}, grande, true);
  Text3_->setText(QStringLiteral("2026"));

  QGroupBox* f2 = marco_grupo(this, "Frame2", QStringLiteral("Hora de Cálculo (hh-mm-ss)"), {6600, 960, 3615, 1215},
                              courier_negrita);
  Combo6_ = lista(f2, "Combo6", {240, 480, 855, 360}, grande, true);
  Combo7_ = lista(f2, "Combo7", {1440, 480, 855, 360}, grande, true);
  Combo8_ = lista(f2, "Combo8", {2640, 480, 855, 360}, grande, true);

  crear_coordenadas();

  QGroupBox* f3 = marco_grupo(this, "Frame3", QStringLiteral("Cantidad de Datos a Calcular"), {240, 3960, 6615, 2535}, arial);
  etiqueta(f3, "Label2", QStringLiteral("Cantidad de Repeticiones:"), {240, 600, 2835, 255}, chica);
  Text14_ = caja(f3, "Text14", {3120, 600, 855, 285}, courier, false);
  Combo10_ = lista(f3, "Combo10", {4680, 600, 1215, 315}, normal, false);
  // Index 2 is "Días", the unit Form_Load fixes for the day-by-day kinds.
  Combo10_->addItems({QStringLiteral("Minutos"), QStringLiteral("Horas"), QString::fromUtf8("Días")});
  Combo10_->setCurrentIndex(0);
  Label45_ = etiqueta(f3, "Label45", QStringLiteral("Intervalo del Cálculo:"), {240, 1200, 2535, 255}, chica);
  Text2_ = caja(f3, "Text2", {2880, 1200, 495, 285}, normal, false);
  // Matches the starting intervalo_ of 1.
  Text2_->setText(QStringLiteral("1"));
  Label5_ = etiqueta(f3, "Label5", QStringLiteral("Calculando"), {2040, 1920, 2895, 375}, fuente("Courier New", 15, true),
                     Qt::red, Qt::AlignCenter);

  crear_ciudades_y_botones();
}

void DAT_ENTRA_GRAL::conectar_reglas() {
  conectar_lugar();
  // Five digits still let 99999 be typed; Text14_Change then empties anything above 30000, so
  // typing "30001" empties the box on its last digit.
  solo_digitos(Text14_, 5);  // 30000 at most
  connect(Text14_, &QLineEdit::textChanged, this, [this] { Text14_Change(); });
  connect(Text2_, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
  // Every edit of the month text runs the month rule, so an emptied text brings back
  // mes_guardado_; choosing an entry from the list runs the day range directly.
  connect(Combo1_, &QComboBox::editTextChanged, this, [this] { Combo1_Change(); });
  connect(Combo1_, &QComboBox::activated, this, [this] { TESTI(); });
}

DAT_ENTRA_GRAL* DAT_ENTRA_GRAL::abrir(const QString& titulo) {
  DAT_ENTRA_GRAL* d = crear<DAT_ENTRA_GRAL>();
  d->Label1_->setText(titulo);
  d->mostrar();
  return d;
}

// Only the row's menu code and index are kept; the row is looked up again when "Calcular" is
// pressed.
DAT_ENTRA_GRAL* DAT_ENTRA_GRAL::abrir(const pedidos::TipoPedido& fila) {
  DAT_ENTRA_GRAL* d = abrir(fila.titulo);
  d->menu_ = fila.menu;
  d->indice_ = fila.indice;
  return d;
}

void DAT_ENTRA_GRAL::Form_Load() {
  Estado& e = estado();
  ajustar_dialogo(this);
  // An editable list's edit line keeps the font it was made with.
  for (QComboBox* c : {Combo1_, Combo6_, Combo7_, Combo8_}) c->lineEdit()->setFont(c->font());
  Label5_->hide();
  intervalo_ = 1;
  Label46_->hide();
  reiniciar_estado();
  LLENA_MESES(Combo1_);
  LLENA_CIUDADES_MUNDO(Combo2_);
  COPIA_SALIDA_VACIA();
  LLENA_HORAS(Combo6_);
  LLENA_MINUTOS(Combo7_);
  LLENA_SEGUNDOS(Combo8_);
  // The kinds that step day by day take no interval: one day, not shown.
  if (solicitud::tipo_por_dias(e.TIPO_CALCULO)) {
    Combo10_->setCurrentIndex(2);
    Label45_->hide();
    Text2_->hide();
    Combo10_->setEnabled(false);
  }
  CheckAgain();
  fijar_ancho_pagina();
  // Runs after the lists are filled and the interval is arranged for the kind, so the stored
  // request lands in controls that already hold their entries.
  REPONE_ENTRA({Text1_, VScroll1_, Combo1_, Combo6_, Combo7_, Combo8_}, *this, e.FORM_ENTRADA);
}

void DAT_ENTRA_GRAL::mostrar() { mostrar_dialogo(this); }

bool DAT_ENTRA_GRAL::toma_latitud() const { return !pedidos::sin_latitud(estado().TIPO_CALCULO); }

void DAT_ENTRA_GRAL::marcar_latitud() {
  checks_[0]->setEnabled(false);
  checks_[1]->setEnabled(false);
  for (int i = 0; i < 3; ++i) coord_[i]->setText(QStringLiteral("X"));
  for (int i = 0; i < 3; ++i) flechas_[i]->setEnabled(false);
}

// hora_aceptable skips disabled lists, so these "XX" texts are never refused.
void DAT_ENTRA_GRAL::marcar_hora() {
  for (QComboBox* c : {Combo6_, Combo7_, Combo8_}) c->setEditText(QStringLiteral("XX"));
  for (QComboBox* c : {Combo6_, Combo7_, Combo8_}) c->setEnabled(false);
}

void DAT_ENTRA_GRAL::mostrar_nota(const QString& nota) {
  Label46_->show();
  Label46_->setText(nota);
}

// The count: digits only; 1 to 30000, else emptied (a pasted text that is
// not a whole number too). Any change makes "Calcular" usable again.
void DAT_ENTRA_GRAL::Text14_Change() {
  // Enabled before the check, so even a change that is then emptied makes "Calcular" usable.
  BOTON_CANT_->setEnabled(true);
  const double n = platform::val(Text14_->text());
  // "0" gives n = 0 and is emptied; es_entero also empties a pasted "1.5" or "1 2".
  if (n < 1 || n > 30000 || !es_entero(Text14_->text())) {
    Text14_->setText(QString());
    Text14_->setFocus();
  }
}

// The interval: 1 to 366, else emptied (which leaves it 0).
void DAT_ENTRA_GRAL::Text2_Change() {
  intervalo_ = 0;
  intervalo_ = platform::val(Text2_->text());
  // Fractions pass: "1.5" is kept as 1.5, while "0.5" is below 1 and empties the box.
  if (intervalo_ < 1 || intervalo_ > 366) {
    Text2_->setText(QString());
    Text2_->setFocus();
  }
}

void DAT_ENTRA_GRAL::Combo1_Change() { cambio_de_mes(dia_mes()); }

void DAT_ENTRA_GRAL::TESTI() { rango_del_dia(dia_mes()); }

// The struct points at mes_guardado_, so the shared month rules keep the month text in this
// dialog; it must not outlive the dialog.
DiaMes DAT_ENTRA_GRAL::dia_mes() { return {Combo1_, Text3_, Text1_, VScroll1_, Label38_, &mes_guardado_}; }

solicitud::Solicitud DAT_ENTRA_GRAL::leer() const {
  solicitud::Solicitud s;
  s.dia = Text1_->text().trimmed();
  // The month texts begin with their two digits, so "06-Junio" gives "06".
  s.mes = Combo1_->currentText().left(2).trimmed();
  s.anio = Text3_->text().trimmed();
  s.hora = Combo6_->currentText().trimmed();
  s.minuto = Combo7_->currentText().trimmed();
  s.segundo = Combo8_->currentText().trimmed();
  leer_lugar(s);
  s.cantidad = Text14_->text();
  // For the day-by-day kinds the box is hidden and intervalo_ stays at the 1 that Form_Load set.
  s.intervalo = intervalo_;
  s.unidad = Combo10_->currentText();
  s.titulo = Label1_->text();
  return s;
}

// The typed boxes hold what they name, or the request stops before anything
// is computed: the month, the time and the interval. The interval is read up
// to its first character that is not part of a number, so "1,5" would run
// with 1: such a text is refused, and the message says the decimal point.
bool DAT_ENTRA_GRAL::textos_aceptables() {
  if (!mes_aceptable(Combo1_) || !hora_aceptable(Combo6_, Combo7_, Combo8_)) return false;
  // A hidden box is not read, and an empty box is not refused here; its interval is then 0.
  if (!Text2_->isHidden() && !es_numero(Text2_->text()) && !Text2_->text().isEmpty())
    return rechazar(Text2_, QStringLiteral("Error en el Ingreso de Datos"),
                    QString::fromUtf8("El Intervalo del Cálculo debe ser un número de 1 a 366, con punto decimal (1.5)."));
  return true;
}

void DAT_ENTRA_GRAL::BOTON_CANT_Click() {
  // A click while a computation runs starts nothing.
  if (solicitud::calculo_en_curso()) return;
  platform::procesar_eventos();
  if (!textos_aceptables()) return;
  solicitud::Avisos avisos = avisos_comunes();
  // Disables "Calcular" before the notice; writing "1" into the count runs Text14_Change, which
  // enables it again unless the count already read "1".
  avisos.fuera_de_anio = [this] {
    BOTON_CANT_->setEnabled(false);
    aviso_fuera_de_anio(this);
    Text14_->setText(QStringLiteral("1"));
    Text2_->setText(QStringLiteral("1"));
    // With a count that already read "1" nothing above enabled "Calcular":
    // it comes back when the notice closes.
    if (!BOTON_CANT_->isEnabled()) {
      // While the dialog is disabled the flag puts this off until changeEvent sees the dialog
      // enabled.
      if (isEnabled())
        BOTON_CANT_->setEnabled(true);
      else
        habilitar_calcular_ = true;
    }
  };
  // Shows "Calculando" and locks both buttons; processing events lets them repaint before the
  // computation starts.
  avisos.calculando = [this] {
    Label5_->show();
    BOTON_CANT_->setEnabled(false);
    CANCELAR_ENTRA_->setEnabled(false);
    platform::procesar_eventos();
  };
  // An empty menu_ means the dialog was opened by title alone; a code with no matching row also
  // falls back to solicitud::calcular.
  const pedidos::TipoPedido* fila = menu_.isEmpty() ? nullptr : pedidos::por_menu(menu_, indice_);
  if (fila) {
    const Estado& e = estado();
    solicitud::calcular_fila(leer(), *fila, {.ancho_pagina = e.ANCHO_PAGINA, .ancho_pantalla = e.ANCHO_PANTALLA},
                             avisos);
  } else {
    solicitud::calcular(leer(), avisos);
  }
}

void DAT_ENTRA_GRAL::changeEvent(QEvent* e) {
  DialogoEntrada::changeEvent(e);
  // The flag is cleared as it is used, so "Calcular" is re-enabled only once for each notice.
  if (e->type() == QEvent::EnabledChange && isEnabled() && habilitar_calcular_) {
    habilitar_calcular_ = false;
    BOTON_CANT_->setEnabled(true);
  }
}

}  // namespace app
