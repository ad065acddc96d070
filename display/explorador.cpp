#include "display/explorador.h"

#include "display/construccion.h"

#include "display/explorador_guardado.h"
#include "display/marco.h"
#include "display/visores.h"
#include "foundations/estado.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/twips.h"
#include "platform/ventanas.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

namespace explorador {

namespace {

const QString kFaltanDatos = QStringLiteral("Faltan datos para Guardar el Archivo");

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, const platform::RectTwips& r) {
  return construccion::etiqueta(padre, nombre, texto, r, padre->font());
}

QString con_separador(const QString& carpeta) {
  return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

}  // namespace

QString& CARPETA_DESTINO() {
  static QString c;
  return c;
}

Explorador::Explorador(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Explorador"));
  setWindowTitle(QStringLiteral("Guardar en Archivo"));
  resize(platform::twips_a_pixeles(8010), platform::twips_a_pixeles(6990));
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(255, 224, 192));
  setPalette(p);
  setAutoFillBackground(true);
  setFont(construccion::fuente("MS Sans Serif", 8.25));

  Label3 = etiqueta(this, "Label3", QString(), {2040, 240, 4815, 495});
  Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label3->setFont(construccion::fuente("Courier New", 15.75, true));

  // Folders of the whole file system; the list opens on the chosen folder.
  carpetas_ = new QFileSystemModel(this);
  carpetas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  carpetas_->setRootPath(QDir::rootPath());
  Dir1 = new QTreeView(this);
  Dir1->setObjectName(QStringLiteral("Dir1"));
  Dir1->setModel(carpetas_);
  Dir1->setRootIndex(carpetas_->index(QDir::rootPath()));
  Dir1->setHeaderHidden(true);
  for (int c = 1; c < carpetas_->columnCount(); ++c) Dir1->hideColumn(c);
  // Without drives, the folder list takes the place of the drive list too.
  platform::colocar(Dir1, {600, 1320, 3495, 3495});

  // The chosen folder's text files, "*.TXT" in any letter case.
  archivos_ = new QFileSystemModel(this);
  archivos_->setFilter(QDir::Files);
  archivos_->setNameFilters({QStringLiteral("*.TXT")});
  archivos_->setNameFilterDisables(false);
  File1 = new QListView(this);
  File1->setObjectName(QStringLiteral("File1"));
  File1->setModel(archivos_);
  platform::colocar(File1, {5040, 1800, 2655, 3015});

  Label1 = etiqueta(this, "Label1", QStringLiteral("Ubicación del Archivo a Guardar"), {600, 5040, 2775, 255});
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  platform::colocar(Text1, {600, 5520, 3495, 285});
  Label2 = etiqueta(this, "Label2", QStringLiteral("Escriba aquí el nombre del archivo a Guardar"),
                    {600, 6000, 3495, 255});
  Text2 = new QLineEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->installEventFilter(this);
  platform::colocar(Text2, {600, 6360, 3495, 285});
  Command1 = new QPushButton(QStringLiteral("Guardar"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  platform::colocar(Command1, {5040, 5520, 2655, 375});
  Command2 = new QPushButton(QStringLiteral("Cancelar"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  platform::colocar(Command2, {5040, 6240, 2655, 375});

  // No folder chosen yet in this run: the user's home folder.
  const QString inicial = QFileInfo(CARPETA_DESTINO()).isDir() ? CARPETA_DESTINO() : QDir::homePath();
  const QModelIndex i = carpetas_->index(inicial);
  Dir1->setCurrentIndex(i);
  Dir1->scrollTo(i);
  Dir1->expand(i);
  archivos_->setRootPath(inicial);
  File1->setRootIndex(archivos_->index(inicial));
  CARPETA_DESTINO() = inicial;
  Text1->setText(QDir::toNativeSeparators(inicial));

  // The folder list brings the chosen folder in sight as the folders above
  // it load (each adds rows above it, and the list sorts them after), from when the dialog opens and when
  // the user picks a folder; never once the user moves the list: an action
  // on a scroll bar (a drag, a click, the wheel, which the list hands to its
  // bar), a folder opened or closed. A value that the list itself gives its
  // bars as rows come and go is not the user's.
  seguir_carpeta(inicial, QAbstractItemView::PositionAtCenter);
  connect(carpetas_, &QFileSystemModel::directoryLoaded, this, &Explorador::traer_a_la_vista_luego);
  connect(carpetas_, &QFileSystemModel::rowsInserted, this, &Explorador::traer_a_la_vista_luego);
  connect(carpetas_, &QFileSystemModel::rowsRemoved, this, &Explorador::traer_a_la_vista_luego);
  connect(carpetas_, &QFileSystemModel::layoutChanged, this, &Explorador::traer_a_la_vista_luego);
  for (QScrollBar* barra : {Dir1->verticalScrollBar(), Dir1->horizontalScrollBar()})
    connect(barra, &QAbstractSlider::actionTriggered, this, &Explorador::dejar_de_seguir);
  connect(Dir1, &QTreeView::expanded, this, &Explorador::dejar_de_seguir);
  connect(Dir1, &QTreeView::collapsed, this, &Explorador::dejar_de_seguir);
  connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, &Explorador::Dir1_Change);
  connect(Dir1, &QTreeView::clicked, this, &Explorador::Dir1_Click);
  connect(File1, &QListView::clicked, this, &Explorador::File1_Click);
  connect(Text2, &QLineEdit::textChanged, this, &Explorador::Text2_Change);
  connect(Command1, &QPushButton::clicked, this, &Explorador::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Explorador::Command2_Click);
}

void Explorador::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Once the shown dialog has taken its size.
  QMetaObject::invokeMethod(this, &Explorador::traer_a_la_vista, Qt::QueuedConnection);
}

void Explorador::seguir_carpeta(const QString& ruta, QAbstractItemView::ScrollHint como) {
  seguida_ = ruta;
  como_ = como;
}

void Explorador::dejar_de_seguir() {
  if (!propio_) seguida_.clear();
}

void Explorador::traer_a_la_vista_luego() {
  if (seguida_.isEmpty() || pendiente_) return;
  pendiente_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        pendiente_ = false;
        traer_a_la_vista();
      },
      Qt::QueuedConnection);
}

void Explorador::traer_a_la_vista() {
  if (seguida_.isEmpty()) return;
  // Opening the folders above it, as the list does to show it, is not the
  // user's doing.
  propio_ = true;
  Dir1->scrollTo(carpetas_->index(seguida_), como_);
  propio_ = false;
}

void Explorador::Form_Load() { marco::ajustar_y_centrar(this); }

QString Explorador::carpeta_de_la_lista() const { return carpetas_->filePath(Dir1->currentIndex()); }

// The folder becomes the destination and is shown in the path box.
void Explorador::mostrar_carpeta(const QString& ruta) {
  CARPETA_DESTINO() = ruta;
  Text1->setText(QDir::toNativeSeparators(ruta));
  platform::procesar_eventos();
}

void Explorador::Dir1_Change() {
  const QString ruta = carpeta_de_la_lista();
  if (ruta.isEmpty()) return;
  archivos_->setRootPath(ruta);
  File1->setRootIndex(archivos_->index(ruta));
  // The picked folder stays in sight, where the user sees it.
  seguir_carpeta(ruta, QAbstractItemView::EnsureVisible);
  traer_a_la_vista();
  mostrar_carpeta(ruta);
}

void Explorador::Dir1_Click() {
  const QString ruta = carpeta_de_la_lista();
  if (!ruta.isEmpty()) mostrar_carpeta(ruta);
}

// Shown only: the file is always saved under the name box's text.
void Explorador::File1_Click(const QModelIndex& indice) {
  Text1->setText(QDir::toNativeSeparators(con_separador(carpeta_de_la_lista()) + archivos_->fileName(indice)));
}

// Letters A to Z and a to z and the space reach the name; every other typed
// character is dropped. The keys that type nothing (Backspace, Delete, Tab,
// Enter, Esc, the arrows) and the Ctrl shortcuts pass as in any box.
bool Explorador::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == Text2 && evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString t = tecla->text();
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    if (t.isEmpty() || !t.front().isPrint()) return false;
    const QChar c = t.front();
    const bool letra = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    return !(t.size() == 1 && (letra || c == QLatin1Char(' ')));
  }
  return QWidget::eventFilter(objeto, evento);
}

// The name is kept in upper case with the caret at its end; a name that
// grows past 20 characters is cleared.
void Explorador::Text2_Change() {
  const QString texto = Text2->text();
  const QString mayusculas = texto.toUpper();
  if (mayusculas != texto) {
    Text2->setText(mayusculas);  // runs this again with the new text
    return;
  }
  Text2->setCursorPosition(int(texto.size()));
  if (texto.size() > 20) {
    Text2->clear();
    Text2->setFocus();
  }
}

void Explorador::Command1_Click() {
  const QString nombre = Text2->text();
  // A blank name, or one pasted with characters the keys would not let
  // through, is refused as an empty one.
  if (!nombre_valido(nombre)) {
    platform::mensaje(platform::Icono::Critico, kFaltanDatos,
                      QStringLiteral("Debe Ingresar el Nombre del Archivo (sin extensión)"));
    return;
  }
  const QString carpeta = CARPETA_DESTINO().isEmpty() ? QDir::homePath() : CARPETA_DESTINO();
  if (!QFileInfo(carpeta).isDir()) {
    platform::mensaje(platform::Icono::Critico, kFaltanDatos,
                      QStringLiteral("No se encuentra la carpeta %1.").arg(QDir::toNativeSeparators(carpeta)));
    return;
  }
  // The file the name leads to, judged as every file the user names is.
  const platform::DestinoUsuario destino = destino_guardado(carpeta, nombre);
  if (destino.rechazo == platform::Rechazo::DelSistema) {
    platform::mensaje(platform::Icono::Critico, kFaltanDatos,
                      QStringLiteral("El nombre %1 es el de un archivo del sistema: escriba otro nombre.")
                          .arg(nombre.trimmed()));
    return;
  }
  if (!destino.aceptado()) {
    const platform::ErrorArchivo e(no_se_guardo(carpeta, nombre, destino.causa()));
    platform::mensaje(platform::Icono::Critico, e.titulo(), e.texto());
    return;
  }
  // A file of that name in the folder is replaced only when the user says so;
  // "No" leaves both files as they were and the dialog open.
  if (destino.existe &&
      !platform::pregunta(QStringLiteral("Guardar en Archivo"),
                          QString::fromUtf8("El archivo %1 ya existe. ¿Desea reemplazarlo?")
                              .arg(QFileInfo(ruta_destino(carpeta, nombre)).fileName())))
    return;
  try {
    guardar_informe(carpeta, nombre, estado().CANT_FILAS);
  } catch (const platform::ErrorAlmanaque& e) {
    // Nothing was replaced; the dialog stays open for another folder or name.
    platform::mensaje(platform::Icono::Critico, e.titulo(), e.texto());
    return;
  }
  terminar();
}

void Explorador::Command2_Click() { terminar(); }

// The viewer and the top menus come back, and the dialog closes.
void Explorador::terminar() {
  platform::menus_principales(true);
  visores::habilitar_visor_informe(true);
  marco::cerrar(this);
}

Explorador* mostrar_explorador() {
  if (estado().HAY_SALIDA != 1) return nullptr;
  visores::habilitar_visor_informe(false);
  auto* d = new Explorador;
  marco::abrir(
      d, marco::Clase::Dialogo,
      [d] {
        d->Form_Load();
        d->Label3->setText(QStringLiteral("Guardar en Archivo"));
        platform::menus_principales(false);
        platform::procesar_eventos();
      },
      d->Text2);
  return d;
}

}  // namespace explorador
