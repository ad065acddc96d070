#pragma once
// What the window tests of the display share: a main window of a known size
// with its document area, and sample reports written through the report file
// set.
#include <QMainWindow>
#include <QMdiArea>
#include <QStringList>

// Twips a pixel while a VentanaPrueba lives: one pixel, the tolerance of a
// length read back from a window.
constexpr double kPixel = 15;

// A main window whose outer frame is ancho x alto pixels, shown, installed as
// the almanac's main window, with kPixel twips a pixel; all undone on
// destruction.
class VentanaPrueba {
 public:
  VentanaPrueba(int ancho = 1024, int alto = 768);
  ~VentanaPrueba();
  VentanaPrueba(const VentanaPrueba&) = delete;
  VentanaPrueba& operator=(const VentanaPrueba&) = delete;

  // Gives the outer frame a new size.
  void dimensionar(int ancho, int alto);

  QMainWindow ventana;
  QMdiArea* area = nullptr;
};

// A sample Sun hour-angle table of the given number of rows (up to 40), written
// as a report through the report file set (short form up to 33 rows, long form
// above) into the system's folder: the common header for Buenos Aires, the
// column heads, the rows. Sets CANT_FILAS as every report writer does.
void escribir_informe_muestra(int filas);

// A stand-in dialog named `nombre` (empty for none), of the designed size in
// twips, put into its window but not yet shown.
QWidget* dialogo_prueba(const QString& nombre, int ancho, int alto);

// Lets pending window events run a few times, deleting closed windows.
void procesar();
