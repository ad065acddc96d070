#include "app/arranque.h"

#include "app/ventana_principal.h"
#include "display/letras.h"
#include "display/marco.h"
#include "display/visores.h"
#include "foundations/informe.h"
#include "foundations/trabajo.h"
#include "platform/basedatos.h"
#include "platform/cerrojo.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"
#include "platform/traduccion_qt.h"
#include "platform/ventanas.h"
#include "time/archivos_juliano.h"

#include "app/registro_pedidos.h"

#include <QGuiApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>

namespace app {

namespace {
void mostrar_mensaje(platform::Icono icono, const QString& titulo, const QString& texto) {
  const QMessageBox::Icon i = icono == platform::Icono::Critico       ? QMessageBox::Critical
                              : icono == platform::Icono::Exclamacion ? QMessageBox::Warning
                                                                      : QMessageBox::Information;
  QMessageBox caja(i, titulo, texto, QMessageBox::Ok, platform::ventana_principal());
  caja.exec();
}

// A question with the buttons "Sí" and "No"; "No" is the default, and Esc
// answers it too.
bool hacer_pregunta(const QString& titulo, const QString& texto) {
  QMessageBox caja(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No,
                   platform::ventana_principal());
  caja.button(QMessageBox::Yes)->setText(QString::fromUtf8("Sí"));
  caja.button(QMessageBox::No)->setText(QStringLiteral("No"));
  caja.setDefaultButton(QMessageBox::No);
  caja.setEscapeButton(QMessageBox::No);
  return caja.exec() == QMessageBox::Yes;
}
}  // namespace

std::unique_ptr<VELDRANA2026> arrancar() {
  // The letters the program brings, before any text is measured.
  letras::preparar();
  // Enter on a focused button presses it, on every button of the program.
  marco::instalar_enter_pulsa();
  // Qt's own dialogs in Spanish, before any window exists.
  platform::cargar_traduccion_qt();
  platform::instalar_manejador_mensajes(mostrar_mensaje);
  platform::instalar_manejador_preguntas(hacer_pregunta);
  // The program shares the folder's work tables from its start to its end:
  // it holds the folder for its whole life. Another program or request in it
  // leaves this one closing with a notice, and so does a folder whose
  // databases the engine cannot open, before anything is made in it.
  const QString carpeta = platform::carpeta_sistema();
  QString motivo = platform::motivo_carpeta_larga(carpeta);
  if (!motivo.isEmpty() || !platform::tomar_carpeta_de_por_vida(carpeta, platform::kEsperaCarpeta, &motivo)) {
    platform::mensaje(platform::Icono::Exclamacion, QStringLiteral("VELDRANA 2026"), motivo);
    return nullptr;
  }
  // A report that a killed request was putting in place is finished, and
  // the new files it left are removed, before any window reads the report.
  try {
    recuperar_informe();
    recuperar_archivos_juliano();
    quitar_nuevos_de_trabajo();
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
  }
  registrar_pedidos();
  visores::instalar_visores_informe();
  auto ventana = std::make_unique<VELDRANA2026>();
  // Maximised; the screen's work area first, for a desktop whose window
  // manager does not maximise.
  if (const QScreen* pantalla = QGuiApplication::primaryScreen())
    ventana->setGeometry(pantalla->availableGeometry());
  ventana->showMaximized();
  return ventana;
}

}  // namespace app
