#pragma once
// The help viewer T_AYUDA: a small captionless window with a light orange
// background that shows one help text over the dialog that asked for it. The
// topic comes from TEMA_AYUDA (shared state), set by the asking dialog:
//
//   1  the moon-phase result dialog  "FASES.htm"      its width + 828, height + 1315
//   2  the calendar dialog           "D_JULIANO.htm"  its width / 1.5, height / 1.3
//
// (sizes in twips; the texts are HTML files of the system's folder). The
// asking dialog disables itself before it shows the viewer; the Esc key, the
// viewer's only command, enables it again and closes the viewer.
#include <QPointer>
#include <QWidget>

class QTextBrowser;

class T_AYUDA : public QWidget {
  Q_OBJECT
 public:
  // Shows the viewer for the topic TEMA_AYUDA over `dialogo`, the asking
  // dialog, without blocking.
  static T_AYUDA* mostrar(QWidget* dialogo);

  // The help file of a topic; empty for a topic that has none.
  static QString archivo_tema(int tema);

  QTextBrowser* RichTextBox1 = nullptr;

  // Sizes the window for the topic and centres it over the asking dialog.
  void POSICION_1();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  explicit T_AYUDA(QWidget* dialogo);
  void Form_Load();
  void Form_Resize();
  // Esc: enables the asking dialog again, then closes the viewer.
  bool Form_KeyDown(int tecla);
  void cargar_tema();

  QPointer<QWidget> dialogo_;
  // The box's margins after the load step's sizing, in twips.
  double margen_izquierdo_ = 0;
  double margen_superior_ = 0;
};
