#pragma once
// A button that shows a caption too wide for it on as many lines as it
// needs, broken between words, centred, as a narrow button does on the
// platform the dialogs were drawn for. The frame makes it tall enough for
// them when the form is shown (marco::dar_lugar_al_texto).
#include <QPushButton>

class BotonAjustado : public QPushButton {
 public:
  explicit BotonAjustado(QWidget* padre = nullptr);

  // Where the caption is drawn, in the button's coordinates.
  QRect lugar_del_texto() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
};
