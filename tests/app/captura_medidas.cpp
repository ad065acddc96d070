// Pictures of the dialogs whose texts must show whole, for a look by eye at
// each screen size (not a test): the general dialog with its place button's
// whole caption, the place dialog with the longest province and its longest
// locality chosen (and its province list open), the phase dialog, the
// daylight dialog, a short and a long report in their viewers, the exact
// Julian day with its result, and the daylight dialog's place dialog before
// and after a locality is chosen. Works on a copy of the
// built system's folder. Run once per size, for instance:
//   xvfb-run -a -s "-screen 0 800x600x24" captura-medidas FOLDER
// (gral.png, lugar.png, provincias.png, fases.png, ilu.png, visor.png,
// visor_largo.png, juliano.png, ilu_lugar.png, ilu_lugar_elegido.png).
#include "app/arranque.h"
#include "app/ventana_principal.h"
#include "platform/sistema.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

QWidget* abierta(const char* nombre) {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == QLatin1String(nombre) && w->isVisible()) return w;
  return nullptr;
}

template <class T>
T* en(const char* ventana, const char* control) {
  QWidget* v = abierta(ventana);
  return v ? v->findChild<T*>(QLatin1String(control)) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  QTemporaryDir copia;
  for (const QFileInfo& f : QDir(QStringLiteral(VELDRANA_SYSTEM_DIR)).entryInfoList(QDir::Files))
    if (!f.isExecutable()) QFile::copy(f.absoluteFilePath(), copia.filePath(f.fileName()));
  platform::fijar_carpeta_sistema(copia.path());
  const QDir destino(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  const auto ventana = app::arrancar();
  // The whole screen under an X server (open drop-downs included), else the
  // main window.
  const auto guardar = [&](const char* archivo) {
    QPixmap p;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) p = QGuiApplication::primaryScreen()->grabWindow(0);
    if (p.isNull()) p = ventana->grab();
    p.save(destino.filePath(QLatin1String(archivo)));
  };
  std::vector<std::pair<int, std::function<void()>>> pasos = {
      {500, [&] { ventana->accion(QStringLiteral("AHDE"), 3)->trigger(); }},
      {4000, [&] { guardar("gral.png"); }},
      {100, [&] { en<QPushButton>("DAT_ENTRA_GRAL", "CIUDADES_ARG")->click(); }},
      {500,
       [&] {
         auto* provincias = en<QComboBox>("SEL_LUGAR_800", "Combo1");
         int larga = 0;
         for (int i = 0; i < provincias->count(); ++i)
           if (provincias->itemText(i).size() > provincias->itemText(larga).size()) larga = i;
         provincias->setCurrentIndex(larga);
         Q_EMIT provincias->activated(larga);
         auto* localidades = en<QListWidget>("SEL_LUGAR_800", "List1");
         int mas_larga = 0;
         for (int i = 0; i < localidades->count(); ++i)
           if (localidades->item(i)->text().size() > localidades->item(mas_larga)->text().size()) mas_larga = i;
         localidades->setCurrentRow(mas_larga);
         en<QCheckBox>("SEL_LUGAR_800", "Check2")->setChecked(true);
       }},
      {500, [&] { guardar("lugar.png"); }},
      {100, [&] { en<QComboBox>("SEL_LUGAR_800", "Combo1")->showPopup(); }},
      {500, [&] { guardar("provincias.png"); }},
      {100,
       [&] {
         en<QComboBox>("SEL_LUGAR_800", "Combo1")->hidePopup();
         en<QPushButton>("SEL_LUGAR_800", "CANCELAR_SALIR")->click();
         en<QPushButton>("DAT_ENTRA_GRAL", "CANCELAR_ENTRA")->click();
         ventana->accion(QStringLiteral("DFAL"))->trigger();
       }},
      {1000, [&] { guardar("fases.png"); }},
      {100,
       [&] {
         en<QPushButton>("LUNA_FASES", "Command2")->click();
         ventana->accion(QStringLiteral("TIIL"))->trigger();
       }},
      {4000, [&] { guardar("ilu.png"); }},
      {100,
       [&] {
         en<QPushButton>("DAT_ENTRA_ILU", "CANCELAR_ENTRA")->click();
         ventana->accion(QStringLiteral("AHDE"), 3)->trigger();
       }},
      {500,
       [&] {
         auto* ciudades = en<QComboBox>("DAT_ENTRA_GRAL", "Combo2");
         const int i = ciudades->findText(QStringLiteral("Montevideo"));
         ciudades->setCurrentIndex(i);
         Q_EMIT ciudades->activated(i);
         en<QLineEdit>("DAT_ENTRA_GRAL", "Text14")->setText(QStringLiteral("5"));
         en<QPushButton>("DAT_ENTRA_GRAL", "BOTON_CANT")->click();
       }},
      {1500, [&] { guardar("visor.png"); }},
      // The long report in the two-box viewer.
      {100,
       [&] {
         ventana->accion(QStringLiteral("AHDE"), 3)->trigger();
         auto* ciudades = en<QComboBox>("DAT_ENTRA_GRAL", "Combo2");
         const int i = ciudades->findText(QStringLiteral("Montevideo"));
         ciudades->setCurrentIndex(i);
         Q_EMIT ciudades->activated(i);
         en<QLineEdit>("DAT_ENTRA_GRAL", "Text14")->setText(QStringLiteral("40"));
         en<QPushButton>("DAT_ENTRA_GRAL", "BOTON_CANT")->click();
       }},
      {1500, [&] { guardar("visor_largo.png"); }},
      {100, [&] { ventana->accion(QStringLiteral("DJEX"))->trigger(); }},
      {1000,
       [&] {
         en<QPushButton>("DAT_JUL_EXACTO", "CAL_JUL")->click();
         guardar("juliano.png");
         en<QPushButton>("DAT_JUL_EXACTO", "SAL_JUL")->click();
       }},
      // The daylight dialog's place dialog, before and after a locality of
      // the longest name of the province of the longest name is chosen.
      {100, [&] { ventana->accion(QStringLiteral("TIIL"))->trigger(); }},
      {3000, [&] { en<QPushButton>("DAT_ENTRA_ILU", "CIUDADES_ARG")->click(); }},
      {500, [&] { guardar("ilu_lugar.png"); }},
      {100,
       [&] {
         auto* provincias = en<QComboBox>("SEL_LUGAR_ILU", "Combo1");
         int larga = 0;
         for (int i = 0; i < provincias->count(); ++i)
           if (provincias->itemText(i).size() > provincias->itemText(larga).size()) larga = i;
         provincias->setCurrentIndex(larga);
         Q_EMIT provincias->activated(larga);
         auto* localidades = en<QListWidget>("SEL_LUGAR_ILU", "List1");
         int mas_larga = 0;
         for (int i = 0; i < localidades->count(); ++i)
           if (localidades->item(i)->text().size() > localidades->item(mas_larga)->text().size()) mas_larga = i;
         localidades->setCurrentRow(mas_larga);
       }},
      {500, [&] { guardar("ilu_lugar_elegido.png"); }},
  };
  // Each step after the one before has run and its wait has passed.
  std::function<void(std::size_t)> siguiente = [&](std::size_t i) {
    if (i == pasos.size()) {
      aplicacion.quit();
      return;
    }
    QTimer::singleShot(pasos[i].first, [&, i] {
      pasos[i].second();
      siguiente(i + 1);
    });
  };
  siguiente(0);
  return aplicacion.exec();
}
