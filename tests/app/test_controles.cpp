// The entry controls on their own: steppers, coordinate groups, the count
// box's keys and the months' lengths.
#include "espera_prueba.h"
#include "app/controles.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

using app::Flecha;

namespace {

struct Banco {
  QWidget padre;
  QLineEdit caja{&padre};
  Flecha* flecha;
  Banco(int maximo, int paso, Flecha::Forma forma)
      : flecha(new Flecha("VScroll", 0, maximo, paso, &caja, forma, &padre)) {
    flecha->setGeometry(0, 0, 17, 120);
    padre.show();
  }
  void arriba(int veces = 1) {
    for (int i = 0; i < veces; ++i) QTest::mouseClick(flecha, Qt::LeftButton, {}, QPoint(8, 2));
  }
  void abajo(int veces = 1) {
    for (int i = 0; i < veces; ++i) QTest::mouseClick(flecha, Qt::LeftButton, {}, QPoint(8, 117));
  }
  // The wheel turned by `angulo` (120 a notch, up away from the user), over
  // the stepper.
  void rueda(int angulo) {
    const QPointF p(8, 60);
    QWheelEvent e(p, flecha->mapToGlobal(p), QPoint(), QPoint(0, angulo), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(flecha, &e);
  }
};

// What moves a stepper besides its arrows: the keys and the wheel.
enum class Mando { Arriba, Abajo, RePag, AvPag, RuedaArriba, RuedaAbajo };

void mover(Banco& b, Mando m) {
  switch (m) {
    case Mando::Arriba: QTest::keyClick(b.flecha, Qt::Key_Up); break;
    case Mando::Abajo: QTest::keyClick(b.flecha, Qt::Key_Down); break;
    case Mando::RePag: QTest::keyClick(b.flecha, Qt::Key_PageUp); break;
    case Mando::AvPag: QTest::keyClick(b.flecha, Qt::Key_PageDown); break;
    case Mando::RuedaArriba: b.rueda(120); break;
    case Mando::RuedaAbajo: b.rueda(-120); break;
  }
}

}  // namespace

TEST(Flechas, FormaDelTexto) {
  struct Caso {
    int valor;
    Flecha::Forma forma;
    const char* texto;
  };
  const Caso casos[] = {{0, Flecha::Forma::TresCifras, "000"}, {9, Flecha::Forma::TresCifras, "009"},
                        {45, Flecha::Forma::TresCifras, "045"}, {179, Flecha::Forma::TresCifras, "179"},
                        {0, Flecha::Forma::DosCifras, "00"},   {9, Flecha::Forma::DosCifras, "09"},
                        {81, Flecha::Forma::DosCifras, "81"}};
  for (const Caso& c : casos) EXPECT_EQ(Flecha::texto(c.valor, c.forma), c.texto) << c.valor;
}

TEST(Flechas, LaFlechaDeArribaSubeYElValorNoSaleDelRango) {
  Banco b(13, 1, Flecha::Forma::DosCifras);
  b.arriba(3);
  EXPECT_EQ(b.flecha->value(), 3);
  EXPECT_EQ(b.caja.text(), "03");
  b.abajo();
  EXPECT_EQ(b.caja.text(), "02");
  b.arriba(20);
  EXPECT_EQ(b.flecha->value(), 13);
  EXPECT_EQ(b.caja.text(), "13");
  // At the top end the up arrow changes nothing, not even a rewritten box.
  b.caja.setText("13 ");
  b.arriba();
  EXPECT_EQ(b.caja.text(), "13 ");
  b.abajo(20);
  EXPECT_EQ(b.flecha->value(), 0);
  EXPECT_EQ(b.caja.text(), "00");
}

TEST(Flechas, ClicEnLaGuiaSubeArribaDelPulgar) {
  Banco b(59, 1, Flecha::Forma::DosCifras);
  b.flecha->setValue(10);
  // The thumb of a low value lies near the bottom: a click high in the track
  // is above it and counts up.
  QTest::mouseClick(b.flecha, Qt::LeftButton, {}, QPoint(8, 25));
  EXPECT_EQ(b.flecha->value(), 11);
}

TEST(Flechas, MinutosDelHusoSoloCeroOTreinta) {
  Banco b(30, 30, Flecha::Forma::DosCifras);
  b.arriba();
  EXPECT_EQ(b.caja.text(), "30");
  b.arriba();
  EXPECT_EQ(b.caja.text(), "30");
  b.abajo();
  EXPECT_EQ(b.caja.text(), "00");
  // A thumb dragged between the two ends settles on the nearer one.
  b.flecha->setSliderPosition(20);
  EXPECT_EQ(b.flecha->value(), 30);
  EXPECT_EQ(b.caja.text(), "30");
  b.flecha->setSliderPosition(10);
  EXPECT_EQ(b.flecha->value(), 0);
}

// Up, Page Up and the wheel turned up count as the up arrow does; Down, Page
// Down and the wheel turned down as the down arrow; never out of the range,
// and the zone minutes only 00 or 30.
TEST(Flechas, TeclasYRuedaCuentanComoLasFlechas) {
  struct Caso {
    int maximo, paso, desde;
    Mando mando;
    int valor;
    const char* caja;
  };
  const Caso casos[] = {
      {13, 1, 5, Mando::Arriba, 6, "06"},       {13, 1, 5, Mando::Abajo, 4, "04"},
      {13, 1, 5, Mando::RePag, 6, "06"},        {13, 1, 5, Mando::AvPag, 4, "04"},
      {13, 1, 5, Mando::RuedaArriba, 6, "06"},  {13, 1, 5, Mando::RuedaAbajo, 4, "04"},
      {13, 1, 13, Mando::Arriba, 13, "13"},     {13, 1, 13, Mando::RePag, 13, "13"},
      {13, 1, 13, Mando::RuedaArriba, 13, "13"}, {13, 1, 0, Mando::Abajo, 0, "00"},
      {13, 1, 0, Mando::AvPag, 0, "00"},        {13, 1, 0, Mando::RuedaAbajo, 0, "00"},
      {30, 30, 0, Mando::Arriba, 30, "30"},     {30, 30, 0, Mando::RePag, 30, "30"},
      {30, 30, 0, Mando::RuedaArriba, 30, "30"}, {30, 30, 30, Mando::Arriba, 30, "30"},
      {30, 30, 30, Mando::Abajo, 0, "00"},      {30, 30, 30, Mando::AvPag, 0, "00"},
      {30, 30, 30, Mando::RuedaAbajo, 0, "00"}, {30, 30, 0, Mando::RuedaAbajo, 0, "00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.maximo << " from " << c.desde << " by " << int(c.mando));
    Banco b(c.maximo, c.paso, Flecha::Forma::DosCifras);
    b.flecha->setValue(c.desde);
    b.caja.setText(Flecha::texto(c.desde, Flecha::Forma::DosCifras));
    b.flecha->setFocus();
    mover(b, c.mando);
    EXPECT_EQ(b.flecha->value(), c.valor);
    EXPECT_EQ(b.caja.text(), c.caja);
  }

  // The same way as the arrows, step by step, over the whole range.
  Banco teclas(59, 1, Flecha::Forma::DosCifras), flechas(59, 1, Flecha::Forma::DosCifras);
  for (int i = 0; i < 3; ++i) {
    mover(teclas, Mando::Arriba);
    flechas.arriba();
    EXPECT_EQ(teclas.flecha->value(), flechas.flecha->value());
  }
  mover(teclas, Mando::RuedaAbajo);
  flechas.abajo();
  EXPECT_EQ(teclas.flecha->value(), flechas.flecha->value());
}

// A fine wheel sends parts of a notch: they make a step once they add up to
// one, and a turn back starts again from nothing.
TEST(Flechas, LaRuedaFinaCuentaPorMuescas) {
  Banco b(59, 1, Flecha::Forma::DosCifras);
  b.flecha->setValue(10);
  b.rueda(60);
  EXPECT_EQ(b.flecha->value(), 10);
  b.rueda(60);
  EXPECT_EQ(b.flecha->value(), 11);
  b.rueda(60);
  b.rueda(-60);
  EXPECT_EQ(b.flecha->value(), 11);
  b.rueda(-60);
  EXPECT_EQ(b.flecha->value(), 10);
  b.rueda(240);
  EXPECT_EQ(b.flecha->value(), 12);
}

TEST(Flechas, ValoresQueNoPuedeTomarSeMuestranRetenidos) {
  struct Caso {
    int maximo, paso;
    const char* guardado;
    int valor;
    const char* caja;
  };
  const Caso casos[] = {{81, 1, "85", 81, "81"}, {30, 30, "45", 30, "30"}, {30, 30, "15", 30, "30"},
                        {30, 30, "10", 0, "00"}, {30, 30, "30", 30, "30"}, {59, 1, "07", 7, "07"}};
  for (const Caso& c : casos) {
    Banco b(c.maximo, c.paso, Flecha::Forma::DosCifras);
    b.flecha->setValue(c.valor);  // the stepper already stands where the value is held
    b.caja.setText(c.guardado);
    b.flecha->fijar(b.caja.text().toDouble());
    EXPECT_EQ(b.flecha->value(), c.valor) << c.guardado;
    EXPECT_EQ(b.caja.text(), c.caja) << c.guardado;
  }
}

TEST(Grupos, ReglasDeLasCasillasDeHemisferio) {
  QWidget padre;
  QLineEdit g(&padre), m(&padre), s(&padre);
  QCheckBox norte(&padre), sur(&padre);
  app::conectar_grupo({{&g, &m, &s}, &norte, &sur});
  g.setText("00"), m.setText("00"), s.setText("00");

  // All zero: ticking leaves both clear at once.
  norte.setChecked(true);
  EXPECT_FALSE(norte.isChecked());
  EXPECT_FALSE(sur.isChecked());

  m.setText("30");
  norte.setChecked(true);
  EXPECT_TRUE(norte.isChecked());
  sur.setChecked(true);
  EXPECT_TRUE(sur.isChecked());
  EXPECT_FALSE(norte.isChecked());
  sur.setChecked(false);  // unticking changes nothing else
  EXPECT_FALSE(norte.isChecked());
  EXPECT_FALSE(sur.isChecked());

  // The group back to zero clears the ticked box; "X" counts as zero.
  sur.setChecked(true);
  m.setText("00");
  EXPECT_FALSE(sur.isChecked());
  m.setText("12");
  norte.setChecked(true);
  g.setText("X"), m.setText("X");
  EXPECT_FALSE(norte.isChecked());
}

TEST(Grupos, LaCantidadSoloAdmiteDigitos) {
  QLineEdit caja;
  app::solo_digitos(&caja, 5);
  caja.show();
  QTest::keyClicks(&caja, "1a2.-b,3 ");
  EXPECT_EQ(caja.text(), "123");
  QTest::keyClick(&caja, Qt::Key_Backspace);
  EXPECT_EQ(caja.text(), "12");
}

// The filter drops typed characters other than digits only: every key that
// moves or edits reaches the box, and Tab and Shift+Tab leave it.
TEST(Grupos, LasTeclasQueMuevenYEditanPasanElFiltro) {
  struct CajaAnotada : QLineEdit {
    using QLineEdit::QLineEdit;
    std::vector<int> teclas;
    void keyPressEvent(QKeyEvent* e) override {
      teclas.push_back(e->key());
      QLineEdit::keyPressEvent(e);
    }
  };
  QWidget padre;
  auto* antes = new QLineEdit(&padre);
  auto* caja = new CajaAnotada(&padre);
  auto* despues = new QLineEdit(&padre);
  antes->setGeometry(0, 0, 80, 20);
  caja->setGeometry(0, 30, 80, 20);
  despues->setGeometry(0, 60, 80, 20);
  app::solo_digitos(caja, 5);
  padre.show();
  padre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&padre, kEsperaColgada));
  caja->setFocus();

  struct Caso {
    const char* nombre;
    Qt::Key tecla;
    Qt::KeyboardModifiers mod;
    bool llega;
  };
  const Caso casos[] = {
      {"Inicio", Qt::Key_Home, {}, true},          {"Fin", Qt::Key_End, {}, true},
      {"flecha izquierda", Qt::Key_Left, {}, true}, {"flecha derecha", Qt::Key_Right, {}, true},
      {"Supr", Qt::Key_Delete, {}, true},           {"Retroceso", Qt::Key_Backspace, {}, true},
      {"Intro", Qt::Key_Return, {}, true},          {"Intro del teclado numérico", Qt::Key_Enter, {}, true},
      {"Esc", Qt::Key_Escape, {}, true},            {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, true},
      {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, true}, {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, true},
      {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, true}, {"7", Qt::Key_7, {}, true},
      {"a", Qt::Key_A, {}, false},                  {"punto", Qt::Key_Period, {}, false},
      {"coma", Qt::Key_Comma, {}, false},           {"menos", Qt::Key_Minus, {}, false},
      {"espacio", Qt::Key_Space, {}, false},
  };
  for (const Caso& c : casos) {
    caja->teclas.clear();
    QTest::keyClick(caja, c.tecla, c.mod);
    EXPECT_EQ(!caja->teclas.empty(), c.llega) << c.nombre;
  }

  // What the keys do there: select all, delete, move, paste.
  caja->setText("1234");
  QTest::keyClick(caja, Qt::Key_Home);
  QTest::keyClick(caja, Qt::Key_Right);
  QTest::keyClick(caja, Qt::Key_Delete);
  EXPECT_EQ(caja->text(), "134");
  QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(caja->selectedText(), "134");
  QTest::keyClick(caja, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(caja, Qt::Key_End);
  QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(caja->text(), "134134");

  QTest::keyClick(caja, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), despues);
  QTest::keyClick(despues, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), caja);
  QTest::keyClick(caja, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), antes);
}

TEST(Grupos, LargoDeLosMeses) {
  struct Caso {
    int mes;
    double anio;
    int largo;
  };
  const Caso casos[] = {{1, 2026, 31}, {2, 2026, 28}, {2, 2028, 29}, {2, 2100, 29}, {3, 2026, 31},
                        {4, 2026, 30}, {6, 2026, 30}, {9, 2026, 30}, {11, 2026, 30}, {12, 2026, 31},
                        {0, 2026, 0},  {13, 2026, 0}};
  for (const Caso& c : casos) EXPECT_EQ(app::largo_del_mes(c.mes, c.anio), c.largo) << c.mes << " " << c.anio;
}
