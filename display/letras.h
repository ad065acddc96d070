#pragma once
// The letters the program brings: Liberation Sans, Serif and Mono, whose
// files the build delivers in the system's folder. Every family a window or
// a page asks for (Arial, MS Sans Serif, Trebuchet MS, Courier, Courier New,
// Times New Roman) is one of the three, on every machine: the machine's own
// fonts of those names are hidden from the program, so that what it has
// installed changes no window and no page.
#include <QFont>
#include <QString>
#include <QStringList>

namespace letras {

// Once, at start, before any text is measured or drawn, and after the
// system's folder is set: hides the machine's fonts of the three families,
// notes the system's folder as the place of their files (later changes of
// the folder do not move them) and makes the sans the application's own
// letter. A file that is not there is named in one line on the standard
// error; the program goes on with whatever font stands in.
void preparar();

// The delivered files that are not in the system's folder, and the line that
// names them with the folder ("" when none is missing).
QStringList archivos_que_faltan();
QString linea_faltan(const QStringList& faltan);

// Every file the build delivers for the letters.
QStringList archivos_entregados();

// The family that stands for a designed one ("Arial" gives "Liberation
// Sans"; a family of none of the three kinds gives the sans). Its files are
// loaded the first time it is asked for.
QString familia(const QString& disenada);

// A font of a designed family, size in points, bold and italic or not.
QFont fuente(const QString& disenada, double puntos, bool negrita = false, bool italica = false);

}  // namespace letras
