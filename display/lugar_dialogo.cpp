#include "display/lugar_dialogo.h"

#include "display/construccion.h"

#include "display/lugar_entrega.h"
#include "display/marco.h"
#include "foundations/estado.h"
#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"
#include "platform/texto.h"
#include "platform/twips.h"
#include "platform/ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace lugares {

namespace {

using platform::RectTwips;

const QColor kFondo(255, 192, 128);
const QString kTituloGeneral = QStringLiteral("Ubicación de Todas las Localidades Argentinas");

// Design rectangles (twips) of the controls of each dialog.
struct Diseno {
  int ancho_cliente, alto_cliente;
  RectTwips Label1, Combo1, Label12, List1, List2, ACEPTAR, CANCELAR_SALIR, Label6, Label7, Label8, Check1,
      Label9, Check2, Image1, Label10, Label11, Label4, Label2, Label5, Label3;
};

const Diseno kDiseno800{8880,
                        4740,
                        {120, 120, 8655, 255},
                        {240, 1200, 3255, 360},
                        {4680, 1200, 2295, 375},
                        {240, 1680, 6015, 2700},
                        {2760, 600, 495, 255},
                        {7080, 1080, 1575, 375},
                        {7080, 1560, 1575, 375},
                        {6480, 2400, 2295, 255},
                        {6480, 2640, 1575, 255},
                        {6720, 2880, 1215, 255},
                        {8040, 2880, 255, 255},
                        {6720, 3240, 1215, 255},
                        {8040, 3240, 255, 255},
                        {8400, 3000, 240, 240},
                        {6480, 3720, 735, 255},
                        {7680, 3720, 735, 255},
                        {6480, 4080, 855, 255},
                        {7620, 4080, 1200, 375},
                        {6480, 4440, 855, 255},
                        {7620, 4440, 1200, 255}};

// The daylight variant: wider, without the zone boxes and the icon.
const Diseno kDisenoIlu{14430,
                        8550,
                        {120, 120, 14175, 255},
                        kDiseno800.Combo1,
                        {4320, 1200, 3735, 375},
                        kDiseno800.List1,
                        kDiseno800.List2,
                        {10320, 1200, 1815, 375},
                        {10320, 1800, 1815, 375},
                        {6480, 2400, 3015, 255},
                        {},
                        {},
                        {},
                        {},
                        {},
                        {},
                        {6720, 3720, 615, 255},
                        {8400, 3720, 2175, 255},
                        {6720, 4080, 1095, 255},
                        {8400, 4080, 2295, 375},
                        {6720, 4440, 1095, 255},
                        {8280, 4440, 2415, 255}};

// The width the daylight dialog's controls take at their designed places:
// to the buttons' right edge, with the lists' left margin on that side too.
constexpr double kAnchoControlesIlu = 10320 + 1815 + 240;

QFont fuente(const char* familia, double puntos) { return construccion::fuente(familia, puntos, true); }

void color_texto(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, const RectTwips& r,
                 Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop) {
  return construccion::etiqueta(padre, nombre, texto, r, padre->font(), QColor(), alineacion);
}

}  // namespace

SelLugar::SelLugar(Variante variante, const Abridor& abridor, QWidget* parent)
    : QWidget(parent),
      variante_(variante),
      abridor_(abridor.ventana),
      con_ventana_(abridor.ventana != nullptr),
      receptor_(abridor.receptor),
      titulo_general_(abridor.titulo_general) {
  setObjectName(variante == Variante::V800 ? QStringLiteral("SEL_LUGAR_800") : QStringLiteral("SEL_LUGAR_ILU"));
  setWindowTitle(QStringLiteral("Form1"));
  construir();
}

SelLugar::~SelLugar() {
  // However the dialog goes away, its opener must not stay disabled.
  if (abridor_) marco::habilitar(abridor_, true);
}

EstadoDialogo& SelLugar::estado_dialogo() const {
  return variante_ == Variante::V800 ? estado_sel_lugar_800() : estado_sel_lugar_ilu();
}

void SelLugar::construir() {
  const bool v800 = variante_ == Variante::V800;
  const Diseno& d = v800 ? kDiseno800 : kDisenoIlu;
  resize(platform::twips_a_pixeles(d.ancho_cliente), platform::twips_a_pixeles(d.alto_cliente));

  QPalette p = palette();
  p.setColor(QPalette::Window, kFondo);
  p.setColor(QPalette::Base, kFondo);
  setPalette(p);
  setAutoFillBackground(true);

  // Fonts: Arial bold in the 800 dialog; Courier bold for the labels and
  // buttons of the daylight dialog.
  const QFont etiquetas = v800 ? fuente("Arial", 8.25) : fuente("Courier", 9.75);

  Label1 = etiqueta(this, "Label1", QString(), d.Label1, Qt::AlignHCenter | Qt::AlignTop);
  Label1->setWordWrap(true);
  Label1->setFont(fuente("Arial", 12));
  color_texto(Label1, Qt::blue);

  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->setFont(fuente("Arial", 9.75));
  color_texto(Combo1, Qt::red);
  platform::colocar(Combo1, d.Combo1);

  Label12 = etiqueta(this, "Label12", QStringLiteral("Seleccione la Provincia"), d.Label12);
  Label12->setFont(v800 ? etiquetas : fuente("Courier", 12));
  color_texto(Label12, Qt::blue);

  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setFont(fuente("Arial", 9.75));
  platform::colocar(List1, d.List1);
  List1->hide();

  List2 = new QListWidget(this);
  List2->setObjectName(QStringLiteral("List2"));
  platform::colocar(List2, d.List2);
  List2->hide();

  ACEPTAR = new QPushButton(QStringLiteral("Aceptar"), this);
  ACEPTAR->setObjectName(QStringLiteral("ACEPTAR"));
  platform::colocar(ACEPTAR, d.ACEPTAR);
  CANCELAR_SALIR = new QPushButton(QStringLiteral("Cancelar"), this);
  CANCELAR_SALIR->setObjectName(QStringLiteral("CANCELAR_SALIR"));
  platform::colocar(CANCELAR_SALIR, d.CANCELAR_SALIR);
  if (!v800) {
    ACEPTAR->setFont(etiquetas);
    CANCELAR_SALIR->setFont(etiquetas);
  }

  Label6 = etiqueta(this, "Label6", QStringLiteral("Localidad Seleccionada"), d.Label6, Qt::AlignHCenter | Qt::AlignTop);
  Label6->setFont(v800 ? fuente("Arial", 9) : etiquetas);
  if (v800) {
    Label7 = etiqueta(this, "Label7", QStringLiteral("Horario:"), d.Label7);
    Label8 = etiqueta(this, "Label8", QStringLiteral("Verano:"), d.Label8);
    Label9 = etiqueta(this, "Label9", QStringLiteral("Invierno:"), d.Label9);
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    platform::colocar(Check1, d.Check1);
    Check2 = new QCheckBox(this);
    Check2->setObjectName(QStringLiteral("Check2"));
    platform::colocar(Check2, d.Check2);
    Image1 = etiqueta(this, "Image1", QString(), d.Image1);
    Image1->setScaledContents(true);
    for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(Label8),
                       static_cast<QWidget*>(Label9), static_cast<QWidget*>(Check1),
                       static_cast<QWidget*>(Check2)})
      w->setFont(etiquetas);
    connect(Check1, &QCheckBox::toggled, this, &SelLugar::Check1_Click);
    connect(Check2, &QCheckBox::toggled, this, &SelLugar::Check2_Click);
  }
  Label10 = etiqueta(this, "Label10", QStringLiteral("Huso:"), d.Label10);
  Label11 = etiqueta(this, "Label11", QString(), d.Label11, Qt::AlignRight | Qt::AlignTop);
  Label4 = etiqueta(this, "Label4", QStringLiteral("Latitud:"), d.Label4);
  Label2 = etiqueta(this, "Label2", QString(), d.Label2, Qt::AlignRight | Qt::AlignTop);
  Label5 = etiqueta(this, "Label5", QStringLiteral("Longitud:"), d.Label5);
  Label3 = etiqueta(this, "Label3", QString(), d.Label3, Qt::AlignRight | Qt::AlignTop);
  for (QLabel* l : {Label10, Label11, Label4, Label2, Label5, Label3}) l->setFont(etiquetas);

  // The title label lies behind every other control.
  Label1->lower();

  // Keyboard order: the locality list first (hidden until a province is
  // loaded), so the province box has the focus when the dialog opens.
  QList<QWidget*> orden{List1, Combo1, List2};
  if (v800) orden << Check1 << Check2;
  orden << ACEPTAR << CANCELAR_SALIR;
  for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

  connect(Combo1, &QComboBox::activated, this, &SelLugar::Combo1_Click);
  connect(List1, &QListWidget::currentRowChanged, this, &SelLugar::List1_Click);
  connect(ACEPTAR, &QPushButton::clicked, this, &SelLugar::ACEPTAR_Click);
  connect(CANCELAR_SALIR, &QPushButton::clicked, this, &SelLugar::CANCELAR_SALIR_Click);
}

void SelLugar::Form_Load() {
  const bool v800 = variante_ == Variante::V800;
  if (v800) marco::ajustar_y_centrar(this, pantalla_para_el_ajuste());
  if (abridor_) marco::habilitar(abridor_, false);
  colocar_sobre_abridor();
  LLENA_PROVINCIAS();
  Label1->setText(!v800 || titulo_general_ ? kTituloGeneral : QString());
  panel(false);
  ACEPTAR->hide();
  platform::procesar_eventos();
}

// AJUSTA_FORM fits a dialog, and every control in it, to 80 % of the main
// window; this dialog is then made 1528 twips narrower and 1915 lower than its
// opener, which has that same 80 % size, and so would cut off its own
// right-hand column (zone boxes, buttons) and lower edge. The screen size in
// pixels handed to AJUSTA_FORM is therefore the one for which it fits the
// dialog to its final size over the opener: AJUSTA_FORM scales its result by
// the screen's size over the size it is given.
marco::Pantalla SelLugar::pantalla_para_el_ajuste() const {
  const marco::Pantalla pantalla = marco::pantalla_en_pixeles();
  if (!abridor_) return pantalla;
  const marco::Rect o = marco::rect(abridor_);
  const marco::Rect m = marco::ventana_principal();
  const double ancho = o.ancho - 1528, alto = o.alto - 1915;
  if (ancho <= 0 || alto <= 0 || m.ancho <= 0 || m.alto <= 0) return pantalla;
  const double tpp = platform::twips_por_pixel();
  return {platform::entero16(marco::ancho_pantalla_twips() / tpp * (0.8 * m.ancho) / ancho),
          platform::entero16(marco::alto_pantalla_twips() / tpp * (0.8 * m.alto) / alto)};
}

// The province names of NOM_PROVINCIAS.mdb, in their order.
void SelLugar::LLENA_PROVINCIAS() {
  try {
    Combo1->addItems(nombres_provincias());
  } catch (const platform::ErrorAlmanaque& e) {
    platform::mensaje(platform::Icono::Critico, e.titulo(), e.texto());
  }
  Combo1->setCurrentIndex(-1);
}

// The dialog is sized and placed from its opener O (outer sizes, in twips):
// 1528 twips narrower and 1915 lower than O, centred over it; the title label
// spans the dialog but for margins of 225 twips at each side. Each size is
// read back after it is set, as the screen may have adjusted it.
void SelLugar::colocar_sobre_abridor() {
  if (!abridor_ || colocando_) return;
  colocando_ = true;
  using platform::pixeles_a_twips;
  using platform::twips_a_pixeles;
  const marco::Rect o = marco::rect(abridor_);
  double ancho = o.ancho - 1528;
  // The daylight dialog's controls, at their designed places and letters,
  // need more than that width over a small opener: the dialog then takes up
  // to the opener's whole width, and the controls are fitted to it below.
  if (variante_ == Variante::ILU) ancho = std::min(o.ancho, std::max(ancho, kAnchoControlesIlu));
  marco::dimensionar(this, std::max(0.0, ancho), std::max(0.0, o.alto - 1915));
  const marco::Rect d = marco::rect(this);
  marco::mover(this, o.izquierda + (o.ancho - d.ancho) / 2, o.arriba + (o.alto - d.alto) / 2);

  const auto titulo = [&] {
    Label1->resize(twips_a_pixeles(std::max(0.0, d.ancho - 450)), twips_a_pixeles(std::max(0.0, d.alto - 4350)));
    const double lw = pixeles_a_twips(Label1->width()), lh = pixeles_a_twips(Label1->height());
    Label1->move(twips_a_pixeles((d.ancho - lw) / 2), twips_a_pixeles((d.alto - lh) / 25));
  };
  titulo();
  // The daylight dialog, smaller than its design, keeps every control inside
  // it (the title then takes its formulas again); the other is fitted to its
  // size by its load step.
  if (variante_ == Variante::ILU) {
    marco::encajar_controles(this);
    titulo();
  }
  colocando_ = false;
}

void SelLugar::keyPressEvent(QKeyEvent* e) {
  // Esc cancels, as "Cancelar" does.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    CANCELAR_SALIR_Click();
    return;
  }
  QWidget::keyPressEvent(e);
}

void SelLugar::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (colocando_ || !abridor_) return;
  colocar_sobre_abridor();
  platform::procesar_eventos();
}

void SelLugar::panel(bool visible) {
  QList<QWidget*> controles{Label2, Label3, Label4, Label5, Label6, Label10, Label11};
  if (variante_ == Variante::V800) controles << Label7 << Label8 << Label9 << Check1 << Check2 << Image1;
  for (QWidget* w : controles) w->setVisible(visible);
}

void SelLugar::icono(const char* archivo) {
  if (!Image1) return;
  // Read as every file of the folder is, never through a link; a missing or
  // unreadable icon leaves the box empty, as it always did.
  QPixmap imagen;
  try {
    imagen.loadFromData(platform::leer_archivo_comun(platform::archivo_sistema(QLatin1String(archivo))));
  } catch (const platform::ErrorArchivo&) {
  }
  Image1->setPixmap(imagen);
}

void SelLugar::Combo1_Click() {
  const int posicion = Combo1->currentIndex();
  // A position without a row in the province table changes nothing.
  if (!provincia(posicion)) return;
  {
    const QSignalBlocker b1(List1), b2(List2);
    List1->clear();
    List2->clear();
  }
  olvidar_localidad();
  ELIGE_PROVINCIA(posicion);
}

// Back to "no locality shown": zone boxes clear, no coordinates or zone, the
// warning icon, "Aceptar" hidden.
void SelLugar::olvidar_localidad() {
  if (variante_ == Variante::V800) {
    Check1->setChecked(false);
    Check2->setChecked(false);
  }
  Label11->clear();
  Label2->clear();
  Label3->clear();
  hay_coordenadas_ = false;
  icono("AVISO.ICO");
  ACEPTAR->hide();
}

bool SelLugar::ELIGE_PROVINCIA(int posicion) {
  const auto p = provincia(posicion);
  if (!p) return false;
  estado_dialogo().CODIGO_PROVINCIA = p->codigo;
  TITULO_LOCALIDADES() = p->titulo;
  CARGA_LIS();
  Label1->setText(TITULO_LOCALIDADES());
  return true;
}

void SelLugar::CARGA_LIS() {
  std::vector<Localidad> filas;
  try {
    filas = localidades(estado_dialogo().CODIGO_PROVINCIA);
  } catch (const platform::ErrorAlmanaque& e) {
    platform::mensaje(platform::Icono::Critico, e.titulo(), e.texto());
  }
  {
    const QSignalBlocker b1(List1), b2(List2);
    for (const Localidad& l : filas) {
      List1->addItem(l.lugar);
      List2->addItem(l.id);
    }
  }
  List1->show();
  marco::dar_lugar_al_texto(this);
  estado_dialogo().CANT_LOCALIDADES = List1->count();
  // The only locality of a province is chosen without a click.
  if (estado_dialogo().CANT_LOCALIDADES == 1) List1_Click();
}

void SelLugar::List1_Click() {
  panel(true);
  if (estado_dialogo().CANT_LOCALIDADES == 1 && List1->currentRow() != 0) {
    const QSignalBlocker b(List1);
    List1->setCurrentRow(0);
  }
  const int p = List1->currentRow();
  if (p < 0) return;
  if (p < List2->count()) List2->setCurrentRow(p);
  const double clave = List2->currentItem() ? platform::val(List2->currentItem()->text()) : 0;
  Coordenadas& c = estado_dialogo().ultima;
  if (!BUSCA_COOR(clave, c.GRA_LAT, c.MIN_LAT, c.GRA_LON, c.MIN_LON)) {
    // A locality that cannot be found is not shown with another's
    // coordinates: nothing can be accepted until a locality is found.
    olvidar_localidad();
    return;
  }
  hay_coordenadas_ = true;
  Label2->setText(texto_coordenada(c.GRA_LAT, c.MIN_LAT));
  Label3->setText(texto_coordenada(c.GRA_LON, c.MIN_LON));
  if (variante_ == Variante::ILU) {
    Label11->setText(QStringLiteral("-3:00"));
    ACEPTAR->show();
  }
  estado().NOMBRE_LOCALIDAD = List1->item(p)->text();
  estado().NOMBRE_PROVINCIA = Combo1->currentText().trimmed();
  marco::dar_lugar_al_texto(this);
}

bool SelLugar::BUSCA_COOR(double NUME, QString& LATG_SEL, QString& LATM_SEL, QString& LONG_SEL, QString& LONM_SEL) {
  std::optional<Coordenadas> c;
  try {
    c = coordenadas(estado_dialogo().CODIGO_PROVINCIA, NUME);
  } catch (const platform::ErrorAlmanaque& e) {
    platform::mensaje(platform::Icono::Critico, e.titulo(), e.texto());
    return false;
  }
  if (!c) {
    platform::mensaje(platform::Icono::Informacion, QString(), QStringLiteral("NO SE ENCONTRO22"));
    return false;
  }
  LATG_SEL = c->GRA_LAT;
  LATM_SEL = c->MIN_LAT;
  LONG_SEL = c->GRA_LON;
  LONM_SEL = c->MIN_LON;
  return true;
}

// The zone boxes exclude each other; a box stays ticked only while a
// locality's coordinates are shown, and "Aceptar" is shown exactly while one
// box is ticked.
void SelLugar::regla_huso(QCheckBox* marcada, QCheckBox* otra, const QString& zona) {
  if (Label2->text().isEmpty() || Label3->text().isEmpty()) {
    Check1->setChecked(false);
    Check2->setChecked(false);
    return;
  }
  if (!Check1->isChecked() && !Check2->isChecked()) {
    icono("AVISO.ICO");
    Label11->clear();
    ACEPTAR->hide();
    return;
  }
  if (marcada->isChecked()) {
    otra->setChecked(false);
    Label11->setText(zona);
    marco::dar_lugar_al_texto(this);
    icono("BIEN.ICO");
    ACEPTAR->show();
  }
}

void SelLugar::Check1_Click() { regla_huso(Check1, Check2, QStringLiteral("-2:00")); }
void SelLugar::Check2_Click() { regla_huso(Check2, Check1, QStringLiteral("-3:00")); }

void SelLugar::ACEPTAR_Click() {
  if (!hay_coordenadas_) return;
  QString horas;
  if (variante_ == Variante::ILU)
    horas = QStringLiteral("03");
  else if (Check2->isChecked() && !Check1->isChecked())
    horas = QStringLiteral("03");
  else if (Check1->isChecked() && !Check2->isChecked())
    horas = QStringLiteral("02");
  else
    return;
  // A receiver whose window has closed meanwhile receives nothing.
  entregar_lugar(con_ventana_ && !abridor_ ? nullptr : receptor_, estado_dialogo().ultima, horas);
  cerrar();
}

void SelLugar::CANCELAR_SALIR_Click() { cerrar(); }

// Unloads the dialog, then enables its opener again.
void SelLugar::cerrar() {
  QPointer<QWidget> abridor = abridor_;
  abridor_ = nullptr;
  marco::cerrar(this);
  if (abridor) marco::habilitar(abridor, true);
}

namespace {
SelLugar* mostrar(SelLugar::Variante v, const Abridor& abridor) {
  auto* d = new SelLugar(v, abridor);
  marco::abrir(d, marco::Clase::Dialogo, [d] { d->Form_Load(); }, d->Combo1);
  return d;
}
}  // namespace

SelLugar* mostrar_sel_lugar_800(const Abridor& abridor) { return mostrar(SelLugar::Variante::V800, abridor); }
SelLugar* mostrar_sel_lugar_ilu(const Abridor& abridor) { return mostrar(SelLugar::Variante::ILU, abridor); }

}  // namespace lugares
