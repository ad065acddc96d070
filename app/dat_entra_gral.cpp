#include "app/dat_entra_gral.h"

#include "app/avisos.h"
#include "app/construccion.h"
#include "app/controles.h"
#include "app/lugares.h"
#include "display/marco.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/texto.h"
#include "platform/twips.h"
#include "platform/ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace app {

namespace {

QPointer<DAT_ENTRA_GRAL>& abierto() {
  static QPointer<DAT_ENTRA_GRAL> d;
  return d;
}

}  // namespace

DAT_ENTRA_GRAL* DAT_ENTRA_GRAL::actual() { return abierto(); }

DAT_ENTRA_GRAL::DAT_ENTRA_GRAL() {
  setObjectName(QStringLiteral("DAT_ENTRA_GRAL"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  resize(platform::twips_a_pixeles(10665), platform::twips_a_pixeles(6660));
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

  Label1_ = etiqueta(this, "Label1", {}, {120, 120, 10335, 495}, fuente("Times New Roman", 20.25, true), "blue",
                     Qt::AlignCenter);
  Label46_ = etiqueta(this, "Label46", {}, {1440, 600, 7455, 255}, grande, "blue", Qt::AlignCenter);

  QGroupBox* f1 = marco_grupo(this, "Frame1", QString::fromUtf8("Fecha de Cálculo (dd/mm/aaaa)"), {360, 960, 5775, 1215},
                              courier_negrita);
  Label38_ = etiqueta(f1, "Label38", {}, {120, 480, 1215, 495}, fuente("Arial", 9.75), nullptr, Qt::AlignCenter);
  Text1_ = caja(f1, "Text1", {1320, 480, 375, 330}, grande, true);
  Text1_->setText(QStringLiteral("01"));
  VScroll1_ = new Flecha(QStringLiteral("VScroll1"), 1, 31, 1, Text1_, Flecha::Forma::DosCifras, f1);
  platform::colocar(VScroll1_, {1800, 480, 255, 375});
  Combo1_ = lista(f1, "Combo1", {2160, 480, 2535, 360}, grande, true);
  Text3_ = caja(f1, "Text3", {4800, 480, 735, 360}, grande, true);
  Text3_->setText(QStringLiteral("2026"));

  QGroupBox* f2 = marco_grupo(this, "Frame2", QStringLiteral("Hora de Cálculo (hh-mm-ss)"), {6600, 960, 3615, 1215},
                              courier_negrita);
  Combo6_ = lista(f2, "Combo6", {240, 480, 735, 360}, grande, true);
  Combo7_ = lista(f2, "Combo7", {1440, 480, 735, 360}, grande, true);
  Combo8_ = lista(f2, "Combo8", {2640, 480, 735, 360}, grande, true);

  etiqueta(this, "Label6", QStringLiteral("Coordenadas del Lugar"), {120, 2280, 10095, 375}, courier_negrita, "red",
           Qt::AlignCenter);
  etiqueta(this, "Label3", QStringLiteral("Latitud"), {120, 2760, 1400, 285}, courier_negrita, "red");
  etiqueta(this, "Label4", QStringLiteral("Longitud"), {3720, 2760, 1400, 285}, courier_negrita, "red");
  etiqueta(this, "Label17", QStringLiteral("Huso"), {7560, 2760, 1400, 285}, courier_negrita, "red");

  // The three coordinate groups: labels, boxes, steppers and hemisphere pairs.
  const int filas[3] = {2880, 3240, 3600};
  const char* palabras[3] = {"Grados", "Minutos", "Segundos"};
  const char* etiquetas_lat[3] = {"Label7", "Label8", "Label9"};
  const char* etiquetas_lon[3] = {"Label10", "Label11", "Label12"};
  for (int i = 0; i < 3; ++i) {
    etiqueta(this, etiquetas_lat[i], QLatin1String(palabras[i]), {1560, filas[i], 1050, 285}, courier);
    etiqueta(this, etiquetas_lon[i], QLatin1String(palabras[i]), {5280, filas[i], 1050, 285}, courier);
  }
  etiqueta(this, "Label18", QStringLiteral("Horas"), {8640, 3240, 900, 285}, courier);
  etiqueta(this, "Label19", QStringLiteral("Minutos"), {8640, 3600, 900, 285}, courier);
  const char* marcas[3] = {"°", "'", "\""};
  const char* nombres_marcas[3] = {"Label31", "Label32", "Label33"};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 2; ++k) {
      QLabel* m = etiqueta(this, nombres_marcas[i], QString::fromUtf8(marcas[i]), {k == 0 ? 3000 : 6840, filas[i], 135, 135},
                           courier);
      m->setProperty("indice", k);
    }

  struct Caja {
    const char* texto;
    const char* flecha;
    platform::RectTwips rect;
    int izquierda_flecha;
    int maximo;
    int paso;
    Flecha::Forma forma;
  };
  const Caja cajas[8] = {
      {"Text6", "VScroll5", {2640, 2880, 375, 285}, 3120, 81, 1, Flecha::Forma::DosCifras},
      {"Text7", "VScroll6", {2640, 3240, 375, 285}, 3120, 59, 1, Flecha::Forma::DosCifras},
      {"Text8", "VScroll7", {2640, 3600, 375, 285}, 3120, 59, 1, Flecha::Forma::DosCifras},
      {"Text9", "VScroll8", {6360, 2880, 495, 285}, 6960, 179, 1, Flecha::Forma::TresCifras},
      {"Text10", "VScroll9", {6480, 3240, 375, 285}, 6960, 59, 1, Flecha::Forma::DosCifras},
      {"Text11", "VScroll10", {6480, 3600, 375, 285}, 6960, 59, 1, Flecha::Forma::DosCifras},
      {"Text12", "VScroll11", {9600, 3240, 375, 285}, 10080, 13, 1, Flecha::Forma::DosCifras},
      {"Text13", "VScroll12", {9600, 3600, 375, 285}, 10080, 30, 30, Flecha::Forma::DosCifras},
  };
  for (int i = 0; i < 8; ++i) {
    const Caja& c = cajas[i];
    coord_[i] = caja(this, c.texto, c.rect, courier, true);
    flechas_[i] = new Flecha(QLatin1String(c.flecha), 0, c.maximo, c.paso, coord_[i], c.forma, this);
    platform::colocar(flechas_[i], {c.izquierda_flecha, c.rect.arriba, 255, 255});
  }

  struct Par {
    const char* etiqueta;
    const char* palabra;
    const char* check;
    int x_etiqueta;
    int x_check;
    int fila;
  };
  const Par pares[6] = {
      {"Label13", "Norte", "Check1", 360, 1080, 3240}, {"Label14", "Sur", "Check2", 360, 1080, 3600},
      {"Label15", "Este", "Check3", 3960, 4680, 3240}, {"Label16", "Oeste", "Check4", 3960, 4680, 3600},
      {"Label20", "Este", "Check5", 7440, 8160, 3240}, {"Label21", "Oeste", "Check6", 7440, 8160, 3600},
  };
  for (int i = 0; i < 6; ++i) {
    const Par& p = pares[i];
    etiqueta(this, p.etiqueta, QLatin1String(p.palabra), {p.x_etiqueta, p.fila, 700, 285}, courier);
    checks_[i] = nuevo<QCheckBox>(this, p.check, {p.x_check, p.fila, 255, 255});
  }

  QGroupBox* f3 = marco_grupo(this, "Frame3", QStringLiteral("Cantidad de Datos a Calcular"), {240, 3960, 6615, 2535}, arial);
  etiqueta(f3, "Label2", QStringLiteral("Cantidad de Repeticiones:"), {240, 600, 2655, 255}, chica);
  Text14_ = caja(f3, "Text14", {2880, 600, 495, 285}, courier, false);
  Combo10_ = lista(f3, "Combo10", {4680, 600, 1215, 315}, normal, false);
  Combo10_->addItems({QStringLiteral("Minutos"), QStringLiteral("Horas"), QString::fromUtf8("Días")});
  Combo10_->setCurrentIndex(0);
  Label45_ = etiqueta(f3, "Label45", QStringLiteral("Intervalo del Cálculo:"), {240, 1200, 2535, 255}, chica);
  Text2_ = caja(f3, "Text2", {2880, 1200, 495, 285}, normal, false);
  Text2_->setText(QStringLiteral("1"));
  Label5_ = etiqueta(f3, "Label5", QStringLiteral("Calculando"), {2040, 1920, 2895, 375}, fuente("Courier New", 15, true),
                     "red", Qt::AlignCenter);

  QGroupBox* f7 = marco_grupo(this, "Frame7", QStringLiteral("Ciudades del Mundo"), {6960, 3960, 3375, 975}, arial);
  Combo2_ = lista(f7, "Combo2", {120, 480, 3135, 315}, normal, false);
  Combo2_->setStyleSheet(QStringLiteral("QComboBox#Combo2 { color: blue; }"));

  CIUDADES_ARG_ = nuevo<QPushButton>(this, "CIUDADES_ARG", {7560, 5280, 2295, 375});
  BOTON_CANT_ = nuevo<QPushButton>(this, "BOTON_CANT", {7200, 6120, 1335, 375});
  BOTON_CANT_->setText(QStringLiteral("Calcular"));
  BOTON_CANT_->setFont(chica);
  CANCELAR_ENTRA_ = nuevo<QPushButton>(this, "CANCELAR_ENTRA", {8760, 6120, 1335, 375});
  CANCELAR_ENTRA_->setText(QStringLiteral("Cancelar"));
  CANCELAR_ENTRA_->setFont(chica);
  Text20_ = caja(this, "Text20", {1440, 600, 3375, 285}, normal, true);
  Text20_->setText(QStringLiteral("Coordenadas de Ciudades Argentinas"));
  Text20_->hide();

  Timer1_ = new QTimer(this);
  Timer1_->setObjectName(QStringLiteral("Timer1"));
  Timer1_->setInterval(100);
  Timer2_ = new QTimer(this);
  Timer2_->setObjectName(QStringLiteral("Timer2"));
  Timer2_->setInterval(1000);
  Timer1_->start();
}

void DAT_ENTRA_GRAL::conectar_reglas() {
  conectar_grupo({{coord_[0], coord_[1], coord_[2]}, checks_[0], checks_[1]});
  conectar_grupo({{coord_[3], coord_[4], coord_[5]}, checks_[2], checks_[3]});
  conectar_grupo({{coord_[6], coord_[7]}, checks_[4], checks_[5]});
  solo_digitos(Text14_);
  connect(Text14_, &QLineEdit::textChanged, this, [this] { Text14_Change(); });
  connect(Text2_, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
  connect(Combo1_, &QComboBox::editTextChanged, this, [this] { Combo1_Change(); });
  connect(Combo1_, &QComboBox::activated, this, [this] { TESTI(); });
  connect(Combo2_, &QComboBox::activated, this, [this] { Combo2_Click(); });
  connect(CIUDADES_ARG_, &QPushButton::clicked, this, [this] { CIUDADES_ARG_Click(); });
  connect(BOTON_CANT_, &QPushButton::clicked, this, [this] { BOTON_CANT_Click(); });
  connect(CANCELAR_ENTRA_, &QPushButton::clicked, this, [this] { CANCELAR_ENTRA_Click(); });
  connect(Timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(Timer2_, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

DAT_ENTRA_GRAL* DAT_ENTRA_GRAL::abrir(const QString& titulo) {
  if (DAT_ENTRA_GRAL* viejo = abierto()) viejo->cerrar();
  auto* d = new DAT_ENTRA_GRAL;
  abierto() = d;
  alojar_dialogo(d);
  try {
    d->Form_Load();
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
  }
  d->Label1_->setText(titulo);
  d->mostrar();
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
  e.HAY_SALIDA = 0;
  e.FORM_ENTRADA = 0;
  e.LUGAR_DE_LISTA = 0;
  e.NOMBRE_LOCALIDAD.clear();
  e.NOMBRE_PROVINCIA.clear();
  e.CIUDAD_MUNDO = 0;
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
  e.ANCHO_PAGINA = std::int16_t(platform::redondeo_par(marco::ventana_principal().ancho / 15));
  REPONE_ENTRA(this, e.FORM_ENTRADA);
}

void DAT_ENTRA_GRAL::mostrar() { mostrar_dialogo(this); }

void DAT_ENTRA_GRAL::cerrar() {
  Timer1_->stop();
  Timer2_->stop();
  setProperty("descargado", true);
  if (abierto() == this) abierto() = nullptr;
  cerrar_dialogo(this);
}

void DAT_ENTRA_GRAL::marcar_latitud() {
  checks_[0]->setEnabled(false);
  checks_[1]->setEnabled(false);
  for (int i = 0; i < 3; ++i) coord_[i]->setText(QStringLiteral("X"));
  for (int i = 0; i < 3; ++i) flechas_[i]->setEnabled(false);
}

void DAT_ENTRA_GRAL::marcar_hora() {
  for (QComboBox* c : {Combo6_, Combo7_, Combo8_}) c->setEditText(QStringLiteral("XX"));
  for (QComboBox* c : {Combo6_, Combo7_, Combo8_}) c->setEnabled(false);
}

void DAT_ENTRA_GRAL::mostrar_nota(const QString& nota) {
  Label46_->show();
  Label46_->setText(nota);
}

// The count: digits only; 1 to 30000, else emptied. Any change makes
// "Calcular" usable again.
void DAT_ENTRA_GRAL::Text14_Change() {
  BOTON_CANT_->setEnabled(true);
  const double n = platform::val(Text14_->text());
  if (n < 1 || n > 30000) {
    Text14_->setText(QString());
    Text14_->setFocus();
  }
}

// The interval: 1 to 366, else emptied (which leaves it 0).
void DAT_ENTRA_GRAL::Text2_Change() {
  intervalo_ = 0;
  intervalo_ = platform::val(Text2_->text());
  if (intervalo_ < 1 || intervalo_ > 366) {
    Text2_->setText(QString());
    Text2_->setFocus();
  }
}

void DAT_ENTRA_GRAL::Combo1_Change() {
  if (Combo1_->currentText().isEmpty()) {
    platform::mensaje(platform::Icono::Critico, QStringLiteral("Error en el Ingreso de Datos"),
                      QStringLiteral("Debe Ingresar un Mes a Calcular     "));
    Combo1_->setEditText(mes_guardado_);
    return;
  }
  TESTI();
}

void DAT_ENTRA_GRAL::TESTI() {
  const QString texto = Combo1_->currentText();
  const int largo = largo_del_mes(int(platform::val(texto.left(2))), platform::val(Text3_->text()));
  // A text that names no month (typed by hand) is left alone until it does.
  if (largo == 0) return;
  mes_guardado_ = texto;
  Label38_->setText(QString::fromUtf8("Día (1-%1):").arg(largo));
  if (platform::val(Text1_->text()) > largo) VScroll1_->fijar(largo);
  VScroll1_->setMaximum(largo);
}

void DAT_ENTRA_GRAL::Combo2_Click() {
  estado().ORIGEN_LUGAR = 1;
  CARGA_CIUDAD_MUNDO(Combo2_->currentText().trimmed());
  estado().CIUDAD_MUNDO = 1;
}

void DAT_ENTRA_GRAL::CIUDADES_ARG_Click() {
  Combo2_->setCurrentIndex(-1);
  estado().ORIGEN_LUGAR = 1;
  abrir_lugar_argentino(this);
}

void DAT_ENTRA_GRAL::CheckAgain() {
  texto_animado_ = Text20_->text();
  largo_animado_ = int(texto_animado_.size());
  letras_ = 0;
}

void DAT_ENTRA_GRAL::Timer1_Timer() {
  CIUDADES_ARG_->setText(texto_animado_.left(letras_));
  ++letras_;
  if (letras_ > largo_animado_ && !Timer2_->isActive()) Timer2_->start();
}

void DAT_ENTRA_GRAL::Timer2_Timer() {
  letras_ = 0;
  Timer2_->stop();
}

solicitud::Solicitud DAT_ENTRA_GRAL::leer() const {
  solicitud::Solicitud s;
  s.dia = Text1_->text().trimmed();
  s.mes = Combo1_->currentText().left(2).trimmed();
  s.anio = Text3_->text().trimmed();
  s.hora = Combo6_->currentText().trimmed();
  s.minuto = Combo7_->currentText().trimmed();
  s.segundo = Combo8_->currentText().trimmed();
  s.g_lat = coord_[0]->text().trimmed();
  s.m_lat = coord_[1]->text().trimmed();
  s.s_lat = coord_[2]->text().trimmed();
  s.norte = checks_[0]->isChecked();
  s.sur = checks_[1]->isChecked();
  s.g_long = coord_[3]->text().trimmed();
  s.m_long = coord_[4]->text().trimmed();
  s.s_long = coord_[5]->text().trimmed();
  s.este = checks_[2]->isChecked();
  s.oeste = checks_[3]->isChecked();
  s.h_huso = coord_[6]->text().trimmed();
  s.m_huso = coord_[7]->text().trimmed();
  s.huso_este = checks_[4]->isChecked();
  s.huso_oeste = checks_[5]->isChecked();
  s.cantidad = Text14_->text();
  s.intervalo = intervalo_;
  s.unidad = Combo10_->currentText();
  s.titulo = Label1_->text();
  return s;
}

void DAT_ENTRA_GRAL::BOTON_CANT_Click() {
  if (solicitud::calculo_en_curso()) return;
  platform::procesar_eventos();
  QPointer<DAT_ENTRA_GRAL> yo(this);
  solicitud::Avisos avisos;
  avisos.fuera_de_anio = [this] {
    BOTON_CANT_->setEnabled(false);
    aviso_fuera_de_anio(this);
    Text14_->setText(QStringLiteral("1"));
    Text2_->setText(QStringLiteral("1"));
    // With a count that already read "1" nothing above enabled "Calcular":
    // it comes back when the notice closes.
    if (!BOTON_CANT_->isEnabled()) {
      if (isEnabled())
        BOTON_CANT_->setEnabled(true);
      else
        habilitar_calcular_ = true;
    }
  };
  avisos.huso_inconsistente = [this] { aviso_huso(this); };
  avisos.calculando = [this] {
    Label5_->show();
    BOTON_CANT_->setEnabled(false);
    CANCELAR_ENTRA_->setEnabled(false);
    platform::procesar_eventos();
  };
  avisos.terminado = [yo] {
    if (yo) yo->cerrar();
    platform::menus_principales(true);
  };
  solicitud::calcular(leer(), avisos);
}

void DAT_ENTRA_GRAL::CANCELAR_ENTRA_Click() {
  cerrar();
  platform::menus_principales(true);
}

void DAT_ENTRA_GRAL::changeEvent(QEvent* e) {
  QFrame::changeEvent(e);
  if (e->type() == QEvent::EnabledChange && isEnabled() && habilitar_calcular_) {
    habilitar_calcular_ = false;
    BOTON_CANT_->setEnabled(true);
  }
}

}  // namespace app
