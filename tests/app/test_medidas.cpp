// The dialogs as a user sees them with the main window at 800 x 600,
// 1024 x 768 and 1280 x 1024: no text or control drawn over another, every
// text whole inside its control at a readable size, and every entry box wide
// enough for the largest value it takes. Measured with the fonts' own
// metrics, as the window draws them.
#include "espera_prueba.h"
#include "display/boton_ajustado.h"
#include "display/marco.h"
#include "display/visores.h"
#include "entorno.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

// The smallest type a dialog's text is set in (its designed sizes start at
// 8.25 points).
constexpr double kPuntosMinimos = 8;

class Medidas : public Entorno {
 protected:
  // Opens a window by its menu item with the main window at that size.
  void abrir(QSize tam, const char* codigo, int indice, const char* nombre) {
    ventana->resize(tam);
    QApplication::processEvents();
    elegir(codigo, indice);
    nombre_dialogo = nombre;
    QApplication::processEvents();
    ASSERT_NE(dialogo(), nullptr) << nombre;
  }

  // Every visible control of a window, those inside frames included, each
  // with its parent; the insides of composite controls are left out.
  static void controles(QWidget* padre, std::vector<QWidget*>& r) {
    for (QObject* o : padre->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow() || !w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")) ||
          w->objectName().isEmpty())
        continue;
      r.push_back(w);
      if (qobject_cast<QGroupBox*>(w) || (qobject_cast<QFrame*>(w) && !qobject_cast<QLabel*>(w) &&
                                          !qobject_cast<QAbstractScrollArea*>(w)))
        controles(w, r);
    }
  }

  // Where a label's text stands, in its parent's coordinates (empty for a
  // label without text): the ink of its letters, the line's blank room above
  // and below them left out.
  static QRect texto_de_etiqueta(const QLabel* l) {
    if (l->text().isEmpty()) return {};
    const QFontMetrics fm = l->fontMetrics();
    const int banderas = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect r = fm.boundingRect(l->contentsRect(), banderas, l->text());
    const QRect tinta = fm.tightBoundingRect(l->text());
    // Blank room of the first line's top and the last line's bottom.
    const int arriba = fm.ascent() + tinta.top(), abajo = fm.descent() - tinta.bottom() - 1;
    return r.adjusted(0, std::max(0, arriba), 0, -std::max(0, abajo)).translated(l->pos());
  }

  // The part of a control the user sees drawn: a label's text, any other
  // control whole.
  static QRect ocupado(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->pixmap().isNull() ? texto_de_etiqueta(l) : l->geometry();
    return w->geometry();
  }

  // The width a box asks for to show `texto` whole, as its own size hint
  // asks its style: the text's advance and the room the box draws around a
  // line (two pixels each side), given to QStyle::sizeFromContents.
  static int ancho_pedido(const QLineEdit* e, const QString& texto) {
    QStyleOptionFrame op;
    op.initFrom(e);
    op.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, e) : 0;
    const QMargins m = e->textMargins();
    const QFontMetrics fm = e->fontMetrics();
    const QSize contenido(fm.horizontalAdvance(texto) + 2 * 2 + m.left() + m.right(), fm.height());
    return e->style()->sizeFromContents(QStyle::CT_LineEdit, &op, contenido, e).width();
  }
  // A list box: an editable one shows its text in its edit line, which
  // must hold it as a line box does; another, in the field its style gives
  // a text of that width.
  static int ancho_pedido(const QComboBox* c, const QString& texto) {
    if (c->isEditable() && c->lineEdit()) {
      const QLineEdit* e = c->lineEdit();
      return c->width() - e->width() + ancho_pedido(e, texto);
    }
    QStyleOptionComboBox op;
    op.initFrom(c);
    op.editable = false;
    op.frame = c->hasFrame();
    const QFontMetrics fm = c->fontMetrics();
    return c->style()->sizeFromContents(QStyle::CT_ComboBox, &op, QSize(fm.horizontalAdvance(texto), fm.height()), c)
        .width();
  }

  // Checks the open window: no control over a sibling, every text whole and
  // at least kPuntosMinimos, and the boxes named wide enough for their
  // largest texts.
  void revisar(QWidget* ventana_abierta, const std::map<std::string, QString>& mayores = {}) {
    ASSERT_NE(ventana_abierta, nullptr);
    std::vector<QWidget*> todos;
    controles(ventana_abierta, todos);
    for (std::size_t i = 0; i < todos.size(); ++i) {
      QWidget* a = todos[i];
      const std::string na = nombre(a);
      const QRect ra = ocupado(a);
      // Overlap with a sibling.
      for (std::size_t j = i + 1; j < todos.size(); ++j) {
        QWidget* b = todos[j];
        if (b->parentWidget() != a->parentWidget()) continue;
        const QRect rb = ocupado(b);
        if (ra.isEmpty() || rb.isEmpty()) continue;
        EXPECT_FALSE(ra.intersects(rb)) << na << " " << rect_texto(ra) << " over " << nombre(b) << " "
                                        << rect_texto(rb);
      }
      // Whole texts, at a readable size.
      const QFontMetrics fm = a->fontMetrics();
      QString texto;
      if (const auto* l = qobject_cast<const QLabel*>(a)) {
        texto = l->text();
        if (!texto.isEmpty() && l->pixmap().isNull()) {
          const QRect t = texto_de_etiqueta(l).translated(-l->pos());
          EXPECT_TRUE(l->contentsRect().contains(t))
              << na << " \"" << texto.toStdString() << "\" needs " << rect_texto(t) << " in "
              << rect_texto(l->contentsRect());
        }
      } else if (const auto* b = qobject_cast<const QAbstractButton*>(a)) {
        // The caption, or the whole of a caption being typed.
        texto = b->text().remove(QLatin1Char('&'));
        if (b->property("texto_mayor").toString().size() > texto.size()) texto = b->property("texto_mayor").toString();
        if (const auto* ajustado = dynamic_cast<const BotonAjustado*>(b); ajustado && !texto.isEmpty()) {
          // On as many lines as it takes, no word cut.
          const QRect lugar = ajustado->lugar_del_texto();
          const QRect t = fm.boundingRect(lugar, Qt::AlignCenter | Qt::TextWordWrap, texto);
          EXPECT_TRUE(lugar.contains(t)) << na << " \"" << texto.toStdString() << "\" needs " << rect_texto(t) << " in "
                                         << rect_texto(lugar);
        } else if (!texto.isEmpty()) {
          EXPECT_LE(fm.horizontalAdvance(texto) + 6, b->width()) << na << " \"" << texto.toStdString() << "\"";
          EXPECT_LE(fm.height(), b->height()) << na;
        }
      } else if (auto* c = qobject_cast<QComboBox*>(a)) {
        // The text shown, in the list's field, and every entry in its drop-down.
        texto = c->currentText();
        if (!texto.isEmpty()) {
          EXPECT_LE(ancho_pedido(c, texto), c->width()) << na << " " << texto.toStdString();
        }
        revisar_desplegable(c);
      } else if (auto* lista = qobject_cast<QListWidget*>(a)) {
        revisar_entradas(lista, lista->viewport()->width(), na, lista->font());
      } else if (const auto* g = qobject_cast<const QGroupBox*>(a)) {
        texto = g->title();
        if (!texto.isEmpty()) {
          EXPECT_LE(fm.horizontalAdvance(texto) + 8, g->width()) << na;
        }
      } else if (const auto* t = qobject_cast<const QTableWidget*>(a)) {
        // Every cell whole in its column, with the room the grid keeps at its sides;
        // a hidden column's cells are shown by the row heads.
        for (int f = 0; f < t->rowCount(); ++f)
          for (int c = 0; c < t->columnCount(); ++c)
            if (const QTableWidgetItem* i = t->item(f, c)) {
              EXPECT_LE(fm.horizontalAdvance(i->text()) + 6,
                        t->isColumnHidden(c) ? t->verticalHeader()->width() : t->columnWidth(c))
                  << na << " " << f << "," << c << " \"" << i->text().toStdString() << "\"";
            }
      } else if (const auto* e = qobject_cast<const QLineEdit*>(a)) {
        texto = e->text();
        if (!texto.isEmpty()) {
          EXPECT_LE(ancho_pedido(e, texto), e->width()) << na << " " << texto.toStdString();
          EXPECT_LE(fm.height(), e->height()) << na;
        }
      }
      if (!texto.isEmpty()) {
        EXPECT_GE(a->font().pointSizeF(), kPuntosMinimos) << na;
      }
    }
    // Every box wide enough for its largest value.
    for (const auto& [caja, mayor] : mayores) {
      QWidget* w = ventana_abierta->findChild<QWidget*>(QString::fromStdString(caja));
      ASSERT_NE(w, nullptr) << caja;
      int pedido = 0;
      if (const auto* e = qobject_cast<const QLineEdit*>(w))
        pedido = ancho_pedido(e, mayor);
      else if (const auto* c = qobject_cast<const QComboBox*>(w))
        pedido = ancho_pedido(c, mayor);
      EXPECT_LE(pedido, w->width()) << caja << " \"" << mayor.toStdString() << "\"";
    }
  }

  // Every entry of a list drawn whole in the width the list shows it in.
  // The entry's text in the list's font (`letra`), with the room its drawing
  // takes around it (a drop-down drawn as a menu asks for the room of a
  // text as wide as the rectangle it is given).
  static void revisar_entradas(QAbstractItemView* v, int ancho, const std::string& na, const QFont& letra) {
    QStyleOptionViewItem op;
    op.initFrom(v);
    op.font = letra;
    op.fontMetrics = QFontMetrics(letra);
    const QAbstractItemModel* m = v->model();
    for (int i = 0; i < m->rowCount(v->rootIndex()); ++i) {
      const QModelIndex indice = m->index(i, 0, v->rootIndex());
      op.rect = QRect(0, 0, op.fontMetrics.horizontalAdvance(indice.data().toString()), op.fontMetrics.height());
      const int necesita = v->itemDelegateForIndex(indice)->sizeHint(op, indice).width();
      EXPECT_LE(necesita, ancho) << na << " entry " << i << " \"" << indice.data().toString().toStdString() << "\"";
    }
  }
  // A list's drop-down, opened as the user opens it.
  static void revisar_desplegable(QComboBox* c) {
    if (c->count() == 0 || !c->isEnabled()) return;
    c->showPopup();
    QApplication::processEvents();
    QAbstractItemView* v = c->view();
    EXPECT_TRUE(v->isVisible()) << nombre(c);
    revisar_entradas(v, v->viewport()->width(), nombre(c), c->font());
    c->hidePopup();
    QApplication::processEvents();
  }

  static std::string nombre(const QWidget* w) {
    std::string n = w->objectName().toStdString();
    if (w->property("indice").isValid()) n += "(" + std::to_string(w->property("indice").toInt()) + ")";
    return n;
  }
  static std::string rect_texto(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  }

  // Every visible control of a form that another form opened lies whole
  // inside the form and inside its opener's window; and, when the main window
  // fits the screen (the dialogs are centred on the screen), inside the main
  // window and the screen.
  void dentro_de_su_anfitrion(QWidget* form, QWidget* anfitrion) {
    const auto global = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint()), w->size()); };
    const QRect propio = global(form);
    const QRect abridor = global(marco::ventana(anfitrion));
    const QRect principal = global(ventana.get());
    const QRect pantalla = ventana->screen()->geometry();
    const bool cabe_en_pantalla = pantalla.contains(principal);
    EXPECT_TRUE(abridor.contains(global(marco::ventana(form))))
        << rect_texto(global(marco::ventana(form))) << " in " << rect_texto(abridor);
    std::vector<QWidget*> todos;
    controles(form, todos);
    for (const QWidget* c : todos) {
      const QRect r = global(c);
      EXPECT_TRUE(propio.contains(r)) << nombre(c) << " " << rect_texto(r) << " in " << rect_texto(propio);
      EXPECT_TRUE(abridor.contains(r)) << nombre(c) << " " << rect_texto(r) << " in " << rect_texto(abridor);
      if (cabe_en_pantalla) {
        EXPECT_TRUE(principal.contains(r)) << nombre(c) << " " << rect_texto(r) << " in " << rect_texto(principal);
        EXPECT_TRUE(pantalla.contains(r)) << nombre(c) << " " << rect_texto(r) << " in " << rect_texto(pantalla);
      }
    }
  }

  const std::vector<QSize> tamanios{QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)};
};

// The coordinate boxes of the entry dialogs at their largest values.
const std::map<std::string, QString> kCoordenadas = {
    {"Text6", "81"},  {"Text7", "59"},  {"Text8", "59"},  {"Text9", "179"},
    {"Text10", "59"}, {"Text11", "59"}, {"Text12", "13"}, {"Text13", "30"},
};

std::map<std::string, QString> con(std::map<std::string, QString> a, const std::map<std::string, QString>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Each province of a place dialog chosen, with its locality of the longest
// name; `ver` looks at the dialog then.
void cada_provincia(QWidget* lugar, const std::function<void()>& ver) {
  auto* provincias = lugar->findChild<QComboBox*>("Combo1");
  auto* localidades = lugar->findChild<QListWidget*>("List1");
  for (int p = 0; p < provincias->count(); ++p) {
    SCOPED_TRACE(provincias->itemText(p).toStdString());
    provincias->setCurrentIndex(p);
    Q_EMIT provincias->activated(p);
    QApplication::processEvents();
    int mas_larga = 0;
    for (int i = 0; i < localidades->count(); ++i)
      if (localidades->item(i)->text().size() > localidades->item(mas_larga)->text().size()) mas_larga = i;
    localidades->setCurrentRow(mas_larga);
    QApplication::processEvents();
    ver();
  }
}

}  // namespace

TEST_F(Medidas, DialogoGeneral) {
  const auto mayores = con(kCoordenadas, {{"Text1", "31"},
                                          {"Text3", "2026"},
                                          {"Text14", "30000"},
                                          {"Text2", "366"},
                                          {"Combo1", QString::fromUtf8("09-Septiembre")},
                                          {"Combo6", "23"},
                                          {"Combo7", "59"},
                                          {"Combo8", "59"}});
  for (QSize tam : tamanios) {
    SCOPED_TRACE(tam.width());
    for (const char* codigo : {"AHDE", "EDYT"}) {
      SCOPED_TRACE(codigo);
      abrir(tam, codigo, std::string(codigo) == "AHDE" ? 3 : -1, "DAT_ENTRA_GRAL");
      revisar(dialogo(), mayores);
      clic("CIUDADES_ARG");
      QWidget* lugar = abierta("SEL_LUGAR_800");
      ASSERT_NE(lugar, nullptr);
      revisar(lugar);
      if (std::string(codigo) == "AHDE") {
        // Each province chosen, and its locality of the longest name: the
        // chosen names whole in their box, every locality whole in the list.
        cada_provincia(lugar, [&] { revisar(lugar); });
      }
      QTest::mouseClick(lugar->findChild<QPushButton*>("CANCELAR_SALIR"), Qt::LeftButton);
      QApplication::processEvents();
      clic("CANCELAR_ENTRA");
      QApplication::processEvents();
    }
  }
}

TEST_F(Medidas, SidereoAOficialYSuResultado) {
  const auto mayores = con(kCoordenadas, {{"Text1", "31"},
                                          {"Text3", "2026"},
                                          {"Combo1", QString::fromUtf8("09-Septiembre")},
                                          {"Combo6", "23"},
                                          {"Combo7", "59"},
                                          {"Combo8", "59"}});
  for (QSize tam : tamanios) {
    SCOPED_TRACE(tam.width());
    abrir(tam, "TIS1", 2, "SID_A_MEDIO");
    std::map<std::string, QString> sin_latitud = mayores;
    for (const char* n : {"Text6", "Text7", "Text8"}) sin_latitud.erase(n);
    revisar(dialogo(), sin_latitud);
    clic("Command2");
    QWidget* aviso = abierta("F_SID_A_MEDIO");
    ASSERT_NE(aviso, nullptr);
    revisar(aviso);
    continuar(aviso);
    clic("Command3");
    QApplication::processEvents();
  }
}

TEST_F(Medidas, Iluminacion) {
  for (QSize tam : tamanios) {
    SCOPED_TRACE(tam.width());
    abrir(tam, "TIIL", -1, "DAT_ENTRA_ILU");
    revisar(dialogo(), kCoordenadas);
    clic("CANCELAR_ENTRA");
    QApplication::processEvents();
  }
}

// The daylight dialog's place dialog lies whole inside its opener and the
// screen, its buttons and its details in sight: before a province is chosen,
// and with each province chosen and its locality of the longest name shown.
// Esc leaves it as "Cancelar" does.
TEST_F(Medidas, LugarDeLaIluminacion) {
  for (QSize tam : tamanios) {
    SCOPED_TRACE(tam.width());
    abrir(tam, "TIIL", -1, "DAT_ENTRA_ILU");
    QWidget* abridor = dialogo();
    clic("CIUDADES_ARG");
    QWidget* lugar = abierta("SEL_LUGAR_ILU");
    ASSERT_NE(lugar, nullptr);
    auto* cancelar = lugar->findChild<QPushButton*>("CANCELAR_SALIR");
    EXPECT_TRUE(cancelar->isVisible());
    dentro_de_su_anfitrion(lugar, abridor);
    revisar(lugar);
    cada_provincia(lugar, [&] {
      EXPECT_TRUE(lugar->findChild<QPushButton*>("ACEPTAR")->isVisible());
      for (const char* n : {"Label6", "Label10", "Label11", "Label4", "Label2", "Label5", "Label3"}) {
        EXPECT_TRUE(lugar->findChild<QLabel*>(n)->isVisible()) << n;
      }
      dentro_de_su_anfitrion(lugar, abridor);
      revisar(lugar);
    });
    auto* localidades = lugar->findChild<QListWidget*>("List1");
    QTest::keyClick(localidades, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(abierta("SEL_LUGAR_ILU"), nullptr);
    EXPECT_TRUE(marco::habilitado(abridor));
    clic("CANCELAR_ENTRA");
    QApplication::processEvents();
  }
}

// Esc in the general dialog's place dialog, from its province box, cancels it.
TEST_F(Medidas, EscCierraElLugar) {
  abrir(QSize(800, 600), "AHDE", 3, "DAT_ENTRA_GRAL");
  clic("CIUDADES_ARG");
  QWidget* lugar = abierta("SEL_LUGAR_800");
  ASSERT_NE(lugar, nullptr);
  QTest::keyClick(lugar->findChild<QComboBox*>("Combo1"), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(abierta("SEL_LUGAR_800"), nullptr);
  EXPECT_TRUE(marco::habilitado(dialogo()));
}

// The exact Julian day's title and result keep their designed sizes (Arial
// bold 20.25 and 18 points) rescaled as the dialog is from its designed size,
// as every fitted dialog's letters are: at 800 x 600, where the dialog keeps
// its designed size, exactly those.
TEST_F(Medidas, JulianoExactoConSusLetras) {
  for (QSize tam : tamanios) {
    SCOPED_TRACE(tam.width());
    abrir(tam, "DJEX", -1, "DAT_JUL_EXACTO");
    QWidget* d = dialogo();
    const marco::Rect r = marco::rect(d);
    const double k = std::min(r.ancho / 11115, r.alto / 3795);
    EXPECT_GE(k, 1.0 - 1e-3);
    const QFont titulo = d->findChild<QLabel*>("Label1")->font();
    const QFont resultado = d->findChild<QLineEdit*>("Text6")->font();
    EXPECT_NEAR(titulo.pointSizeF(), 20.25 * k, 0.1);
    EXPECT_NEAR(resultado.pointSizeF(), 18 * k, 0.1);
    EXPECT_TRUE(titulo.bold());
    EXPECT_TRUE(resultado.bold());
    // The frames' titles (Arial bold 8.25) in the same proportion.
    EXPECT_NEAR(d->findChild<QGroupBox*>("Frame1")->font().pointSizeF(), 8.25 * k, 0.1);
    marco::cerrar(d);
    QApplication::processEvents();
  }
}

TEST_F(Medidas, DiasJulianosYCalendarios) {
  for (QSize tam : tamanios) {
    SCOPED_TRACE(tam.width());
    abrir(tam, "DJEX", -1, "DAT_JUL_EXACTO");
    revisar(dialogo(), {{"Text1", "31"},
                        {"Text3", "3100"},
                        {"Text2", "23"},
                        {"Text4", "59"},
                        {"Text5", "59"},
                        {"Combo1", QString::fromUtf8("09-Septiembre")},
                        {"Text6", "2853676,49998843"}});  // 31/12/3100 23:59:59
    marco::cerrar(dialogo());
    QApplication::processEvents();

    abrir(tam, "DJUT", -1, "CALEN_JULIANO");
    revisar(dialogo(), {{"txtYear", "3100"}});
    escribir("txtYear", "2026");
    clic("CAL_CAL");
    QApplication::processEvents();
    revisar(dialogo());
    clic("CAL_SAL");
    QApplication::processEvents();

    abrir(tam, "CARE", -1, "CALENDARIO");
    revisar(dialogo(), {{"Text1", "2100"}});
    escribir("Text1", "2026");
    clic("Command2");
    revisar(dialogo());
    clic("Command1");
    QWidget* ayuda = abierta("T_AYUDA");
    ASSERT_NE(ayuda, nullptr);
    revisar(ayuda);
    QTest::keyClick(ayuda->findChild<QWidget*>("RichTextBox1"), Qt::Key_Escape);
    QApplication::processEvents();
    clic("Command3");
    QApplication::processEvents();
  }
}

TEST_F(Medidas, FasesDeLaLuna) {
  for (QSize tam : tamanios) {
    SCOPED_TRACE(tam.width());
    abrir(tam, "DFAL", -1, "LUNA_FASES");
    revisar(dialogo(), {{"Text1", "31"}, {"Text3", "2026"}, {"Text12", "13"}, {"Text13", "30"}});
    clic("Command1");
    QWidget* sal = abierta("SAL_FASES");
    ASSERT_NE(sal, nullptr);
    revisar(sal);
    marco::cerrar(sal);
    QApplication::processEvents();
    marco::cerrar(dialogo());
    QApplication::processEvents();
  }
}

// The notices over the entry dialogs: a run past the year's end, and a zone
// far from the longitude.
TEST_F(Medidas, Avisos) {
  guardar_en_entra("D_FECHA", "31");
  guardar_en_entra("M_FECHA", "12");
  for (QSize tam : tamanios) {
    SCOPED_TRACE(tam.width());
    abrir(tam, "AHDE", 2, "DAT_ENTRA_GRAL");
    escribir("Text14", "2");
    clic("BOTON_CANT");
    QWidget* aviso = abierta("SOBRE_D");
    ASSERT_NE(aviso, nullptr);
    revisar(aviso);
    continuar(aviso);
    clic("CANCELAR_ENTRA");
    QApplication::processEvents();

    abrir(tam, "TIS1", 2, "SID_A_MEDIO");
    clic("Check4");  // unticked: counted as east, far from the zone 3 h W
    clic("Command2");
    aviso = abierta("SOBRE_HUSO");
    ASSERT_NE(aviso, nullptr);
    revisar(aviso);
    continuar(aviso);
    clic("Command3");
    QApplication::processEvents();
    mensajes.clear();
  }
}

// The save dialog over a shown report.
TEST_F(Medidas, Guardar) {
  for (QSize tam : tamanios) {
    SCOPED_TRACE(tam.width());
    ventana->resize(tam);
    QApplication::processEvents();
    estado().HAY_SALIDA = 1;
    estado().CANT_FILAS = 12;
    T_CTES_1::mostrar();
    elegir("G_ARCH");
    QWidget* explorador = abierta("Explorador");
    ASSERT_NE(explorador, nullptr);
    revisar(explorador);
    marco::cerrar(explorador);
    QApplication::processEvents();
  }
}

// The report viewers inside the main window's document area at every size,
// every control whole in sight; the short one's "Imprimir" is reached by Tab
// from the report.
TEST_F(Medidas, Visores) {
  for (QSize tam : tamanios) {
    SCOPED_TRACE(tam.width());
    ventana->resize(tam);
    QApplication::processEvents();
    estado().ANCHO_PANTALLA = std::int16_t(tam.width());
    estado().HAY_SALIDA = 1;
    for (const int filas : {12, 40}) {
      SCOPED_TRACE(filas);
      estado().CANT_FILAS = std::int16_t(filas);
      QWidget* visor = filas == 12 ? static_cast<QWidget*>(T_CTES_1::mostrar()) : T_CTES::mostrar();
      QApplication::processEvents();
      const QWidget* lugar = ventana->findChild<QMdiArea*>()->viewport();
      std::vector<QWidget*> todos;
      controles(visor, todos);
      for (const QWidget* c : todos)
        EXPECT_TRUE(lugar->rect().contains(QRect(c->mapTo(lugar, QPoint()), c->size())))
            << nombre(c) << " " << rect_texto(QRect(c->mapTo(lugar, QPoint()), c->size())) << " in "
            << rect_texto(lugar->rect());
      revisar(visor);
      if (filas == 12) {
        T_CTES_1* corto = T_CTES_1::abierto();
        ventana->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get(), kEsperaColgada));
        corto->RichTextBox1->setFocus();
        QTest::keyClick(corto->RichTextBox1, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), corto->IMPR_SAL);
      }
      visores::cerrar_visor_activo();
      QApplication::processEvents();
    }
  }
}
