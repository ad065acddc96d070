// Every form of the program as the screen shows it. Each run is given its
// screen (QT_QPA_PLATFORM=offscreen:configfile=..., one run per screen size,
// see CMakeLists.txt) and the main window takes the screen's work area, as at
// start-up. In each state of each form:
//  - every visible widget lies inside each visible widget that holds it and
//    inside the screen's work area; a scroll area's contents may lie beyond
//    its viewport only as far as a scroll bar the user sees can bring them;
//  - every text fits, by what Qt's style itself asks for it: a label's size
//    hint, a check box's size hint, a button's or a frame's text in the room
//    the style draws it in, a grid's cells by their item delegate's size hint
//    (upright, the letters' ink), a line box's text seen whole (drawn the
//    same with the cursor at its start and at its end), every entry of a list
//    box in its field;
//  - a scroll area's contents are within reach of a scroll bar in sight: its
//    own, or another's that moves it in step.
// Nothing here uses the frame's own sizing code; the forms are driven through
// the menus and buttons as the user drives them.
#include "display/boton_ajustado.h"
#include "display/visores.h"
#include "entorno.h"
#include "foundations/pedidos.h"
#include "platform/archivo_texto.h"

#include <QAbstractItemView>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTextEdit>

#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string rect_de(const QRect& r) {
  std::ostringstream s;
  s << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
  return s.str();
}

// A widget by its names from its form down: "SEL_LUGAR_ILU/ACEPTAR"; a widget
// without a name by its class.
std::string nombre_de(const QWidget* w) {
  QStringList partes;
  for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
    partes.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    if (qobject_cast<const QMdiSubWindow*>(p->parentWidget())) break;
  }
  return partes.join('/').toStdString();
}

QRect en_pantalla(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The scroll area whose viewport `w` is, or nullptr.
const QAbstractScrollArea* area_de_vista(const QWidget* w) {
  const auto* a = qobject_cast<const QAbstractScrollArea*>(w ? w->parentWidget() : nullptr);
  return a && a->viewport() == w ? a : nullptr;
}

// Whether the part of `r` beyond the side of `dentro` is within what the
// scroll bar `b` (shown to the user) can still bring into view.
bool al_alcance(const QScrollBar* b, int antes, int despues) {
  if (antes <= 0 && despues <= 0) return true;
  if (!b || !b->isVisible() || !b->isEnabled()) return false;
  return antes <= b->value() - b->minimum() && despues <= b->maximum() - b->value();
}

// Whether, inside `dentro`, picture `b` is picture `a` moved one pixel left.
bool corrido_un_pixel(const QImage& a, const QImage& b, const QRect& dentro) {
  const QRect r = dentro.intersected(a.rect()).intersected(b.rect().adjusted(0, 0, -1, 0));
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (b.pixel(x, y) != a.pixel(x + 1, y)) return false;
  return !r.isEmpty();
}

class Pantalla : public Entorno {
 protected:
  void SetUp() override {
    Entorno::SetUp();
    visores::instalar_visores_informe();
    // As at start-up: the screen's work area, maximised.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ventana->setGeometry(area);
    ventana->showMaximized();
    QApplication::processEvents();
  }
  void TearDown() override {
    instalar_visor_informe({});
    Entorno::TearDown();
  }

  static std::string pantalla() {
    const QSize s = QGuiApplication::primaryScreen()->size();
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
  }

  // Opens a window by its menu item and returns the form `nombre` it shows.
  QWidget* abrir(const char* codigo, int indice, const char* nombre) {
    elegir(codigo, indice);
    QApplication::processEvents();
    nombre_dialogo = nombre;
    QWidget* d = abierta(nombre);
    EXPECT_NE(d, nullptr) << codigo << " " << nombre;
    return d;
  }
  // A click on a control of any open window, and the events it leaves.
  static void pulsar(QWidget* form, const char* nombre) {
    ASSERT_NE(form, nullptr) << nombre;
    auto* b = form->findChild<QAbstractButton*>(QLatin1String(nombre));
    ASSERT_NE(b, nullptr) << nombre;
    ASSERT_TRUE(b->isEnabled()) << nombre;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(4, b->width() / 2), b->height() / 2));
    QApplication::processEvents();
  }

  // ---- The checks ------------------------------------------------------

  // Checks the form `form` in the state `estado`: its window, every widget in
  // it, and the open drop-down of a list when there is one.
  void revisar(QWidget* form, const std::string& estado) {
    ASSERT_NE(form, nullptr) << estado;
    forma_ = form->objectName().toStdString();
    estado_ = estado;
    QApplication::processEvents();
    std::vector<QWidget*> todos{form};
    for (QWidget* w : form->findChildren<QWidget*>())
      if (w->window() == form->window()) todos.push_back(w);
    std::set<const QWidget*> fuera;
    for (QWidget* w : todos) {
      if (!w->isVisible() || w->size().isEmpty()) continue;
      // A widget inside one already reported is not told again.
      bool ya = false;
      for (const QWidget* p = w->parentWidget(); p && !ya; p = p->isWindow() ? nullptr : p->parentWidget())
        ya = fuera.count(p) > 0;
      if (ya) continue;
      if (!dentro_de_lo_visible(w)) {
        fuera.insert(w);
        continue;
      }
      texto_entero(w);
    }
    // The drop-down of a list, when open: a window of its own.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->inherits("QComboBoxPrivateContainer")) {
        dentro_de_lo_visible(w);
      }
  }

  // Where a failure was seen.
  std::string donde() const { return "form " + forma_ + ", state \"" + estado_ + "\", screen " + pantalla() + ": "; }

  // The widget inside each visible widget that holds it (for a scroll area's
  // contents, as far as its visible scroll bars reach) and inside the
  // screen's work area.
  bool dentro_de_lo_visible(const QWidget* w) {
    const QRect r = en_pantalla(w);
    for (const QWidget* a = w->isWindow() ? nullptr : w->parentWidget(); a;
         a = a->isWindow() ? nullptr : a->parentWidget()) {
      if (!a->isVisible()) continue;
      const QRect ra = en_pantalla(a);
      if (ra.contains(r)) continue;
      if (const QAbstractScrollArea* s = area_de_vista(a)) {
        if (al_alcance(s->horizontalScrollBar(), ra.left() - r.left(), r.right() - ra.right()) &&
            al_alcance(s->verticalScrollBar(), ra.top() - r.top(), r.bottom() - ra.bottom()))
          continue;
      }
      ADD_FAILURE() << donde() << nombre_de(w) << " " << rect_de(r) << " is not inside " << nombre_de(a) << " "
                    << rect_de(ra) << " (screen coordinates)";
      return false;
    }
    const QRect trabajo = w->screen()->availableGeometry();
    if (!trabajo.contains(r)) {
      ADD_FAILURE() << donde() << nombre_de(w) << " " << rect_de(r) << " is not inside the screen's work area "
                    << rect_de(trabajo);
      return false;
    }
    return true;
  }

  // The widget's text whole, by its kind.
  void texto_entero(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text().isEmpty() || !l->pixmap().isNull()) return;
      // The size the label asks for its text (its margins and indent
      // included); a wrapped one, the height for its width, and its widest word.
      const QSize pide = l->wordWrap() ? QSize(l->minimumSizeHint().width(), l->heightForWidth(l->width()))
                                       : l->sizeHint();
      if (pide.width() > l->width() || pide.height() > l->height())
        ADD_FAILURE() << donde() << nombre_de(l) << " \"" << l->text().toStdString() << "\" asks for "
                      << pide.width() << "x" << pide.height() << ", is " << rect_de(l->geometry());
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      boton_entero(b);
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      auto* c = static_cast<QAbstractButton*>(w);
      if (c->text().isEmpty()) return;
      const QSize pide = c->sizeHint();
      if (pide.width() > c->width() || pide.height() > c->height())
        ADD_FAILURE() << donde() << nombre_de(c) << " \"" << c->text().toStdString() << "\" asks for "
                      << pide.width() << "x" << pide.height() << ", is " << rect_de(c->geometry());
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      // The title from where the style sets it, inside the frame's sides.
      if (g->title().isEmpty()) return;
      QStyleOptionGroupBox op;
      op.initFrom(g);
      op.text = g->title();
      op.textAlignment = g->alignment();
      op.lineWidth = 1;
      op.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      if (g->isFlat()) op.features |= QStyleOptionFrame::Flat;
      const QRect etiqueta = g->style()->subControlRect(QStyle::CC_GroupBox, &op, QStyle::SC_GroupBoxLabel, g);
      const QRect t(etiqueta.topLeft(), g->fontMetrics().size(Qt::TextShowMnemonic, g->title()));
      if (!g->rect().contains(t))
        ADD_FAILURE() << donde() << nombre_de(g) << " title \"" << g->title().toStdString() << "\" needs "
                      << rect_de(t) << " in " << rect_de(g->rect());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      linea_entera(e);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      // Whichever entry is chosen, it shows whole in the list's field: typed
      // into its line box, or else within the style's size of the list for
      // it (as the list itself asks when sized to its contents).
      const QFontMetrics fm = c->fontMetrics();
      for (int i = 0; i < c->count(); ++i) {
        const QString entrada = c->itemText(i);
        int pide = 0;
        if (c->isEditable()) {
          if (se_ve_entera(c->lineEdit(), entrada)) continue;
        } else {
          QStyleOptionComboBox op;
          op.initFrom(c);
          op.frame = c->hasFrame();
          op.currentText = entrada;
          const QSize contenido(fm.horizontalAdvance(entrada), fm.height());
          pide = c->style()->sizeFromContents(QStyle::CT_ComboBox, &op, contenido, c).width();
          if (pide <= c->width()) continue;
        }
        ADD_FAILURE() << donde() << nombre_de(c) << " entry \"" << entrada.toStdString() << "\" "
                      << (c->isEditable() ? "scrolls inside its box" : "asks for " + std::to_string(pide)) << ", is "
                      << rect_de(c->geometry());
        break;
      }
    }
    if (auto* s = qobject_cast<QAbstractScrollArea*>(w)) {
      contenido_al_alcance(s);
      if (auto* h = qobject_cast<QHeaderView*>(w)) {
        secciones_enteras(h);
      } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
        entradas_enteras(v);
      }
    }
  }

  // A button's caption in the room the style draws it in (its frame left
  // out), on as many lines as the button breaks it into.
  void boton_entero(QPushButton* b) {
    const QString texto = b->text();
    if (texto.isEmpty()) return;
    QStyleOptionButton op;
    op.initFrom(b);
    op.text = texto;
    op.icon = b->icon();
    op.iconSize = b->iconSize();
    if (b->isDefault()) op.features |= QStyleOptionButton::DefaultButton;
    if (b->autoDefault()) op.features |= QStyleOptionButton::AutoDefaultButton;
    if (b->isFlat()) op.features |= QStyleOptionButton::Flat;
    const QRect lugar = b->style()->subElementRect(QStyle::SE_PushButtonContents, &op, b);
    const int banderas =
        Qt::AlignCenter | Qt::TextShowMnemonic | (dynamic_cast<BotonAjustado*>(b) ? int(Qt::TextWordWrap) : 0);
    const QRect t = b->fontMetrics().boundingRect(lugar, banderas, texto);
    if (!lugar.contains(t))
      ADD_FAILURE() << donde() << nombre_de(b) << " \"" << texto.toStdString() << "\" needs "
                    << rect_de(t) << " in " << rect_de(lugar) << " of " << rect_de(b->geometry());
  }

  // A line box's text seen whole: drawn the same with the cursor at its start
  // and at its end (a longer text scrolls to keep the cursor in sight), and
  // no taller than the room the style leaves inside its frame.
  void linea_entera(QLineEdit* e) {
    const QString texto = e->text();
    if (texto.isEmpty() || e->echoMode() != QLineEdit::Normal) return;
    if (!se_ve_entera(e, texto))
      ADD_FAILURE() << donde() << nombre_de(e) << " \"" << texto.toStdString()
                    << "\" scrolls inside its box " << rect_de(e->geometry());
    const QRect lugar = lugar_de_linea(e);
    const QRect tinta = e->fontMetrics().tightBoundingRect(texto);
    if (tinta.height() > lugar.height())
      ADD_FAILURE() << donde() << nombre_de(e) << " \"" << texto.toStdString() << "\" is "
                    << tinta.height() << " pixels high, its box has " << rect_de(lugar);
  }

  // The room inside a line box's frame, by the style.
  static QRect lugar_de_linea(const QLineEdit* e) {
    QStyleOptionFrame op;
    op.initFrom(e);
    op.rect = e->rect();
    op.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, e) : 0;
    return e->style()->subElementRect(QStyle::SE_LineEditContents, &op, e);
  }

  // Whether `texto` in the line box is drawn the same with the cursor at its
  // start and at its end (a longer text scrolls to keep the cursor in
  // sight); a text that needs just the cursor's own column more is moved by
  // that one pixel, its letters whole. The box is left as it was.
  static bool se_ve_entera(QLineEdit* e, const QString& texto) {
    const QString antes = e->text();
    const int cursor = e->cursorPosition();
    const bool solo_lectura = e->isReadOnly();
    const bool senial = e->blockSignals(true);
    // Read-only meanwhile, so that no cursor is drawn in either picture.
    e->setReadOnly(true);
    if (texto != antes) e->setText(texto);
    e->setCursorPosition(0);
    const QImage inicio = e->grab().toImage();
    e->setCursorPosition(int(texto.size()));
    const QImage fin = e->grab().toImage();
    if (texto != antes) e->setText(antes);
    e->setCursorPosition(cursor);
    e->setReadOnly(solo_lectura);
    e->blockSignals(senial);
    return inicio == fin || corrido_un_pixel(inicio, fin, lugar_de_linea(e).adjusted(3, 0, -3, 0));
  }

  // Contents larger than a scroll area's viewport are reached by a scroll bar
  // the user sees: its own, or another of the same window that moves it.
  void contenido_al_alcance(QAbstractScrollArea* s) {
    for (QScrollBar* b : {s->horizontalScrollBar(), s->verticalScrollBar()}) {
      if (b->maximum() <= b->minimum() || b->isVisible()) continue;
      // Contents that have just grown (a folder list filled as it is read)
      // show the scroll bar once the area lays itself out again.
      QApplication::sendPostedEvents();
      QApplication::processEvents();
      if (b->maximum() <= b->minimum() || b->isVisible()) continue;
      // A scroll bar of the window's scroll areas (not a stepper) that moves
      // this one: at its end this one is at its own end, and in step with it
      // (the same offset, so that what the two show lines up).
      const int antes = b->value();
      b->setValue(b->minimum());
      QApplication::processEvents();
      QScrollBar* guia = nullptr;
      int al_final = 0;
      for (QAbstractScrollArea* otra_area : s->window()->findChildren<QAbstractScrollArea*>()) {
        QScrollBar* otra = b->orientation() == Qt::Horizontal ? otra_area->horizontalScrollBar()
                                                               : otra_area->verticalScrollBar();
        if (otra == b || !otra->isVisible() || otra->maximum() <= otra->minimum()) continue;
        const int suya = otra->value();
        otra->setValue(otra->minimum());
        otra->setValue(otra->maximum());
        QApplication::processEvents();
        const int aqui = b->value();
        otra->setValue(suya);
        if (aqui != b->minimum()) {
          guia = otra;
          al_final = aqui;
          break;
        }
      }
      b->setValue(antes);
      QApplication::processEvents();
      const char* sentido = b->orientation() == Qt::Horizontal ? "across" : "down";
      if (!guia)
        ADD_FAILURE() << donde() << nombre_de(s) << " shows " << rect_de(s->viewport()->geometry())
                      << " of its contents; " << (b->maximum() - b->minimum()) << " more pixels " << sentido
                      << " are reached by no scroll bar in sight";
      else if (al_final != b->maximum())
        ADD_FAILURE() << donde() << nombre_de(s) << " shows " << rect_de(s->viewport()->geometry())
                      << " of its contents; its last " << (b->maximum() - al_final) << " pixels " << sentido
                      << " are not reached by the scroll bar of " << nombre_de(guia->parentWidget()->parentWidget());
      else if (al_final != guia->maximum())
        ADD_FAILURE() << donde() << nombre_de(s) << " is out of step with "
                      << nombre_de(guia->parentWidget()->parentWidget()) << " " << sentido << ": with that one at "
                      << guia->maximum() << " pixels it stands at " << al_final;
    }
  }

  // Upright, the letters' ink of a line set in the middle of a room `alto`
  // high lies inside it (the line's blank room above and below may be cut).
  static bool tinta_cabe(const QFontMetrics& fm, const QString& texto, int alto) {
    const QRect tinta = fm.tightBoundingRect(texto);
    const int linea = (alto - fm.height()) / 2 + fm.ascent();
    return linea + tinta.top() >= 0 && linea + tinta.bottom() < alto;
  }

  // Every section of a grid's fixed row or column shows its text whole: its
  // letters across the section with the style's margin on each side, their
  // ink inside the section's height.
  void secciones_enteras(QHeaderView* h) {
    const QAbstractItemModel* m = h->model();
    if (!m) return;
    const QFontMetrics fm(h->font());
    const int margen = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    int fallas = 0;
    for (int s = 0; s < h->count() && fallas < 5; ++s) {
      if (h->isSectionHidden(s)) continue;
      const QString texto = m->headerData(s, h->orientation()).toString();
      if (texto.isEmpty()) continue;
      const bool horizontal = h->orientation() == Qt::Horizontal;
      const QSize tiene(horizontal ? h->sectionSize(s) : h->width(), horizontal ? h->height() : h->sectionSize(s));
      if (fm.horizontalAdvance(texto) + 2 * margen > tiene.width() || !tinta_cabe(fm, texto, tiene.height())) {
        ++fallas;
        ADD_FAILURE() << donde() << nombre_de(h) << " section " << s << " \"" << texto.toStdString()
                      << "\" is " << fm.horizontalAdvance(texto) << " wide, has " << tiene.width() << "x"
                      << tiene.height();
      }
    }
  }

  // Every entry of a list or grid whole in its cell, by its delegate's size
  // hint: a grid's cell is its column and row; a list's entry may be wider
  // than the list when a visible scroll bar reaches it.
  void entradas_enteras(QAbstractItemView* v) {
    const QAbstractItemModel* m = v->model();
    if (!m) return;
    QStyleOptionViewItem op;
    op.initFrom(v);
    op.font = v->font();
    op.fontMetrics = QFontMetrics(v->font());
    const auto* grid = qobject_cast<QTableView*>(v);
    const int columnas = grid ? m->columnCount(v->rootIndex()) : 1;
    int fallas = 0;
    for (int f = 0; f < m->rowCount(v->rootIndex()) && fallas < 5; ++f)
      for (int c = 0; c < columnas && fallas < 5; ++c) {
        const QModelIndex i = m->index(f, c, v->rootIndex());
        const QString texto = i.data().toString();
        if (texto.isEmpty()) continue;
        // The room of the entry's text, for a delegate that adds its margins
        // to what it is given (a drop-down's menu delegate).
        op.rect = QRect(QPoint(), op.fontMetrics.size(0, texto));
        const QSize pide = v->itemDelegateForIndex(i)->sizeHint(op, i);
        QSize tiene;
        if (grid) {
          if (grid->isRowHidden(f) || grid->isColumnHidden(c)) continue;
          tiene = QSize(grid->columnWidth(c), grid->rowHeight(f));
        } else {
          const int sobra = pide.width() - v->viewport()->width();
          tiene = QSize(al_alcance(v->horizontalScrollBar(), 0, sobra) ? pide.width() : v->viewport()->width(),
                        pide.height());
        }
        // Upright, the letters' ink of the line set in the middle of the cell
        // (the line's blank room above and below them may be cut).
        const QFont letra = i.data(Qt::FontRole).isValid() ? i.data(Qt::FontRole).value<QFont>() : op.font;
        const QFontMetrics fm(letra);
        const QRect tinta = fm.tightBoundingRect(texto);
        if (pide.width() > tiene.width() || !tinta_cabe(fm, texto, tiene.height())) {
          ++fallas;
          ADD_FAILURE() << donde() << nombre_de(v) << " entry " << f << "," << c << " \""
                        << texto.toStdString() << "\" asks for " << pide.width() << "x" << pide.height()
                        << " (its letters " << tinta.height() << " high), has " << tiene.width() << "x"
                        << tiene.height();
        }
      }
  }

  // ---- The ways through the forms --------------------------------------

  // The general entry dialog of every request item under one menu-bar menu.
  void pedidos_de(const char* barra) {
    int vistos = 0;
    for (const pedidos::TipoPedido& t : pedidos::tipos()) {
      if (t.barra != QLatin1String(barra)) continue;
      ++vistos;
      QWidget* d = abrir(t.menu.toLatin1().constData(), t.indice, "DAT_ENTRA_GRAL");
      if (!d) continue;
      revisar(d, (t.menu + " " + QString::number(t.indice) + " " + t.etiqueta).toStdString());
      pulsar(d, "CANCELAR_ENTRA");
    }
    EXPECT_GT(vistos, 0) << barra;
  }

  // A list's drop-down opened as the user opens it, checked, and closed.
  void desplegar(QWidget* form, const char* lista, const std::string& estado) {
    auto* c = form->findChild<QComboBox*>(QLatin1String(lista));
    ASSERT_NE(c, nullptr) << lista;
    ASSERT_GT(c->count(), 0) << lista;
    c->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(c->view()->isVisible()) << lista;
    revisar(form, estado);
    c->hidePopup();
    QApplication::processEvents();
  }

  // The Argentine place dialog `nombre` opened from `abridor`, before a
  // province is chosen and after, with the longest names: the province of
  // the longest name with its longest locality, and the province of the
  // longest locality with it.
  void lugar_argentino(QWidget* abridor, const char* boton, const char* nombre) {
    pulsar(abridor, boton);
    QWidget* lugar = abierta(nombre);
    ASSERT_NE(lugar, nullptr) << nombre;
    revisar(lugar, "no province chosen");
    auto* provincias = lugar->findChild<QComboBox*>("Combo1");
    auto* localidades = lugar->findChild<QListWidget*>("List1");
    ASSERT_TRUE(provincias && localidades);
    auto elegir_provincia = [&](int p) {
      provincias->setCurrentIndex(p);
      Q_EMIT provincias->activated(p);
      QApplication::processEvents();
    };
    const QFontMetrics fp(provincias->font()), fl(localidades->font());
    int p_nombre = 0, p_localidad = 0, ancho_localidad = -1;
    for (int p = 0; p < provincias->count(); ++p) {
      if (fp.horizontalAdvance(provincias->itemText(p)) > fp.horizontalAdvance(provincias->itemText(p_nombre)))
        p_nombre = p;
      elegir_provincia(p);
      for (int i = 0; i < localidades->count(); ++i)
        if (fl.horizontalAdvance(localidades->item(i)->text()) > ancho_localidad) {
          ancho_localidad = fl.horizontalAdvance(localidades->item(i)->text());
          p_localidad = p;
        }
    }
    for (int p : {p_nombre, p_localidad}) {
      elegir_provincia(p);
      int mas_larga = 0;
      for (int i = 0; i < localidades->count(); ++i)
        if (fl.horizontalAdvance(localidades->item(i)->text()) >
            fl.horizontalAdvance(localidades->item(mas_larga)->text()))
          mas_larga = i;
      ASSERT_GT(localidades->count(), 0);
      revisar(lugar, "province \"" + provincias->itemText(p).toStdString() + "\" chosen");
      localidades->setCurrentRow(mas_larga);
      QApplication::processEvents();
      revisar(lugar, "province \"" + provincias->itemText(p).toStdString() + "\", locality \"" +
                         localidades->item(mas_larga)->text().toStdString() + "\" chosen");
    }
    pulsar(lugar, "CANCELAR_SALIR");
  }

  // The folder of the golden case whose files `archivos` (all there) hold
  // the widest line of all such cases: the viewers show whatever the last
  // request wrote.
  static QString caso_mas_ancho(const QStringList& archivos) {
    QString mejor;
    qsizetype ancho = -1;
    QDirIterator it(QStringLiteral(VELDRANA_PRUEBAS), {archivos.first()}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString ruta = it.next();
      if (!ruta.contains(QLatin1String("/golden/"))) continue;
      const QDir caso = QFileInfo(ruta).dir();
      bool todos = true;
      for (const QString& a : archivos) todos = todos && caso.exists(a);
      if (!todos) continue;
      for (const QString& a : archivos)
        for (const QString& l : platform::leer_lineas(caso.filePath(a)))
          if (l.size() > ancho) {
            ancho = l.size();
            mejor = caso.path();
          }
    }
    return mejor;
  }
  // Puts the report files `archivos` of the golden case `caso` into the
  // system's folder; returns the count of lines of the last.
  int poner_informe(const QString& caso, const QStringList& archivos) {
    int lineas = 0;
    EXPECT_FALSE(caso.isEmpty()) << archivos.join(' ').toStdString();
    for (const QString& a : archivos) {
      QFile::remove(carpeta.archivo(a));
      EXPECT_TRUE(QFile::copy(QDir(caso).filePath(a), carpeta.archivo(a))) << caso.toStdString();
      lineas = int(platform::leer_lineas(carpeta.archivo(a)).size());
    }
    return lineas;
  }

  std::string forma_, estado_;
};

// ---- The table of forms ------------------------------------------------

struct Caso {
  const char* nombre;
  std::function<void(Pantalla&)> recorrer;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class Formas : public Pantalla, public ::testing::WithParamInterface<Caso> {
 public:
  void recorrer() { GetParam().recorrer(*this); }

  // The ways, one per case (public for the table).
  void pedidos_sol() { pedidos_de("SOLI"); }
  void pedidos_luna() { pedidos_de("LUNA"); }
  void pedidos_planetas() { pedidos_de("PLAN"); }
  void pedidos_sidereo() { pedidos_de("TISE"); }

  void general_y_lugares() {
    QWidget* d = abrir("AHDE", 3, "DAT_ENTRA_GRAL");
    ASSERT_NE(d, nullptr);
    revisar(d, "open");
    desplegar(d, "Combo2", "world-city list open");
    lugar_argentino(d, "CIUDADES_ARG", "SEL_LUGAR_800");
    pulsar(d, "CANCELAR_ENTRA");
  }

  void iluminacion_y_lugares() {
    QWidget* d = abrir("TIIL", -1, "DAT_ENTRA_ILU");
    ASSERT_NE(d, nullptr);
    revisar(d, "open");
    desplegar(d, "Combo2", "world-city list open");
    lugar_argentino(d, "CIUDADES_ARG", "SEL_LUGAR_ILU");
    pulsar(d, "CANCELAR_ENTRA");
  }

  void sidereo_a_oficial() {
    QWidget* d = abrir("TIS1", 2, "SID_A_MEDIO");
    ASSERT_NE(d, nullptr);
    revisar(d, "open");
    desplegar(d, "Combo2", "world-city list open");
    pulsar(d, "Command2");
    QWidget* aviso = abierta("F_SID_A_MEDIO");
    ASSERT_NE(aviso, nullptr);
    revisar(aviso, "civil time shown");
    pulsar(aviso, "Command1");
    // A zone far from the longitude: the zone notice.
    pulsar(d, "Check4");
    pulsar(d, "Command2");
    aviso = abierta("SOBRE_HUSO");
    ASSERT_NE(aviso, nullptr);
    revisar(aviso, "zone far from the longitude");
    pulsar(aviso, "Command1");
    if (QWidget* otro = abierta("F_SID_A_MEDIO")) pulsar(otro, "Command1");
    pulsar(d, "Check4");
    lugar_argentino(d, "Command1", "SEL_LUGAR_800");
    pulsar(d, "Command3");
    mensajes.clear();
  }

  void aviso_fin_de_anio() {
    guardar_en_entra("D_FECHA", "31");
    guardar_en_entra("M_FECHA", "12");
    QWidget* d = abrir("AHDE", 2, "DAT_ENTRA_GRAL");
    ASSERT_NE(d, nullptr);
    escribir("Text14", "2");
    pulsar(d, "BOTON_CANT");
    QWidget* aviso = abierta("SOBRE_D");
    ASSERT_NE(aviso, nullptr);
    revisar(aviso, "run past the year's end");
    pulsar(aviso, "Command1");
    pulsar(d, "CANCELAR_ENTRA");
    mensajes.clear();
  }

  void fases() {
    QWidget* d = abrir("DFAL", -1, "LUNA_FASES");
    ASSERT_NE(d, nullptr);
    revisar(d, "open");
    pulsar(d, "Command1");
    QWidget* sal = abierta("SAL_FASES");
    ASSERT_NE(sal, nullptr);
    revisar(sal, "phase shown");
    pulsar(sal, "Command3");
    QWidget* ayuda = abierta("T_AYUDA");
    ASSERT_NE(ayuda, nullptr);
    revisar(ayuda, "help over the phase shown");
    QTest::keyClick(ayuda->findChild<QWidget*>("RichTextBox1"), Qt::Key_Escape);
    QApplication::processEvents();
    pulsar(sal, "Command1");
    pulsar(d, "Command3");
    QWidget* imp = abierta("IMP_FASE");
    ASSERT_NE(imp, nullptr);
    revisar(imp, "printing the tables");
    pulsar(imp, "Command2");
    pulsar(d, "Command2");
  }

  void dia_juliano_exacto() {
    QWidget* d = abrir("DJEX", -1, "DAT_JUL_EXACTO");
    ASSERT_NE(d, nullptr);
    revisar(d, "open");
    // The longest result: 31/12/3100 23:59:59.
    escribir("Text1", "31");
    elegir_en_lista("Combo1", control<QComboBox>("Combo1")->itemText(11));
    escribir("Text3", "3100");
    escribir("Text2", "23");
    escribir("Text4", "59");
    escribir("Text5", "59");
    pulsar(d, "CAL_JUL");
    revisar(d, "31/12/3100 23:59:59 computed");
    pulsar(d, "SAL_JUL");
    mensajes.clear();
  }

  void calendario_juliano(const char* codigo) {
    QWidget* d = abrir(codigo, -1, "CALEN_JULIANO");
    ASSERT_NE(d, nullptr);
    revisar(d, std::string(codigo) + " open");
    escribir("txtYear", "2026");
    pulsar(d, "CAL_CAL");
    revisar(d, std::string(codigo) + " 2026 computed");
    auto* grid = control<QTableWidget>("grdCalendar");
    ASSERT_NE(grid, nullptr);
    grid->scrollToBottom();
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    revisar(d, std::string(codigo) + " 2026, grid scrolled to day 31");
    pulsar(d, "CAL_SAL");
  }
  void calendarios_julianos() {
    calendario_juliano("DJUT");
    calendario_juliano("DJM");
  }

  void calendario_gregoriano() {
    QWidget* d = abrir("CARE", -1, "CALENDARIO");
    ASSERT_NE(d, nullptr);
    revisar(d, "open");
    escribir("Text1", "2026");
    pulsar(d, "Command2");
    revisar(d, "2026 computed");
    pulsar(d, "Command1");
    QWidget* ayuda = abierta("T_AYUDA");
    ASSERT_NE(ayuda, nullptr);
    revisar(ayuda, "help over the calendar");
    QTest::keyClick(ayuda->findChild<QWidget*>("RichTextBox1"), Qt::Key_Escape);
    QApplication::processEvents();
    pulsar(d, "Command3");
  }

  // The short viewer with the widest short report, the long one with the
  // widest long report, then with a daylight report computed here.
  void visores_de_informes() {
    estado().HAY_SALIDA = 1;
    estado().CANT_FILAS = std::int16_t(poner_informe(caso_mas_ancho({"SALIDA_M.TXT"}), {"SALIDA_M.TXT"}));
    revisar(T_CTES_1::mostrar(), "short report");
    visores::cerrar_visor_activo();
    QApplication::processEvents();

    const QStringList largo{"SALIDA_TIT.TXT", "SALIDA.TXT"};
    estado().CANT_FILAS = std::int16_t(poner_informe(caso_mas_ancho(largo), largo));
    revisar(T_CTES::mostrar(), "long report");
    visores::cerrar_visor_activo();
    QApplication::processEvents();

    QWidget* d = abrir("TIIL", -1, "DAT_ENTRA_ILU");
    ASSERT_NE(d, nullptr);
    pulsar(d, "BOTON_CANT");
    QWidget* visor = abierta("T_CTES");
    ASSERT_NE(visor, nullptr);
    revisar(visor, "daylight report");
  }

  void guia_y_guardar() {
    elegir("AYUD");
    QApplication::processEvents();
    QWidget* guia = abierta("Ayuda_e");
    ASSERT_NE(guia, nullptr);
    revisar(guia, "user guide");

    estado().HAY_SALIDA = 1;
    estado().CANT_FILAS = 12;
    T_CTES_1::mostrar();
    QApplication::processEvents();
    elegir("G_ARCH");
    QWidget* explorador = abierta("Explorador");
    ASSERT_NE(explorador, nullptr);
    revisar(explorador, "save dialog");
    pulsar(explorador, "Command2");
  }
};

TEST_P(Formas, EnteraEnPantalla) { recorrer(); }

#define CASO(n, f) Caso{n, [](Pantalla& p) { static_cast<Formas&>(p).f(); }}

INSTANTIATE_TEST_SUITE_P(Todas, Formas,
                         ::testing::Values(CASO("PedidosSol", pedidos_sol), CASO("PedidosLuna", pedidos_luna),
                                           CASO("PedidosPlanetas", pedidos_planetas),
                                           CASO("PedidosSidereo", pedidos_sidereo),
                                           CASO("GeneralYLugares", general_y_lugares),
                                           CASO("IluminacionYLugares", iluminacion_y_lugares),
                                           CASO("SidereoAOficial", sidereo_a_oficial),
                                           CASO("AvisoFinDeAnio", aviso_fin_de_anio), CASO("Fases", fases),
                                           CASO("DiaJulianoExacto", dia_juliano_exacto),
                                           CASO("CalendariosJulianos", calendarios_julianos),
                                           CASO("CalendarioGregoriano", calendario_gregoriano),
                                           CASO("Visores", visores_de_informes), CASO("GuiaYGuardar", guia_y_guardar)),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
