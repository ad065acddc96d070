#include "display/letras.h"

#include "platform/sistema.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <array>
#include <cstdio>
#include <fontconfig/fontconfig.h>

namespace letras {

namespace {

struct Familia {
  const char* nombre;   // the family inside the files
  const char* archivo;  // the files' common start
  QFont::StyleHint clase;
};
constexpr std::array<Familia, 3> kFamilias{{
    {"Liberation Sans", "LiberationSans", QFont::SansSerif},
    {"Liberation Serif", "LiberationSerif", QFont::Serif},
    {"Liberation Mono", "LiberationMono", QFont::TypeWriter},
}};
constexpr std::array<const char*, 4> kCaras{"Regular", "Bold", "Italic", "BoldItalic"};

// Designed families and the bundled one each stands for (letter case aside).
struct Disenada {
  const char* nombre;
  int familia;
};
constexpr std::array<Disenada, 9> kDisenadas{{
    {"Arial", 0},
    {"MS Sans Serif", 0},
    {"Trebuchet MS", 0},
    {"Times New Roman", 1},
    {"Courier", 2},
    {"Courier New", 2},
    {"Liberation Sans", 0},
    {"Liberation Serif", 1},
    {"Liberation Mono", 2},
}};

struct Estado {
  QString carpeta;  // the system's folder when the letters were prepared
  std::array<bool, kFamilias.size()> cargada{};
};
Estado& estado() {
  static Estado e;
  return e;
}

QString nombre_archivo(const Familia& f, const char* cara) {
  return QStringLiteral("%1-%2.ttf").arg(QLatin1String(f.archivo), QLatin1String(cara));
}


int indice(const QString& disenada) {
  const QString d = disenada.trimmed();
  for (const Disenada& x : kDisenadas)
    if (d.compare(QLatin1String(x.nombre), Qt::CaseInsensitive) == 0) return x.familia;
  return 0;
}

// The machine's own fonts of the three families never reach the program's
// font list: a file of the same family name installed elsewhere (another
// version, another face under that name) would otherwise be used instead of
// the delivered one. Only effective before the first text is measured.
void ocultar_las_de_la_maquina() {
  FcConfig* c = FcInitLoadConfig();
  if (!c) return;
  QByteArray xml = "<?xml version=\"1.0\"?><fontconfig><selectfont><rejectfont>";
  for (const Familia& f : kFamilias)
    xml += QByteArray("<pattern><patelt name=\"family\"><string>") + f.nombre + "</string></patelt></pattern>";
  xml += "</rejectfont></selectfont></fontconfig>";
  if (FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(xml.constData()), FcTrue))
    FcConfigSetCurrent(c);
  FcConfigDestroy(c);
}

}  // namespace

QStringList archivos_entregados() {
  QStringList r;
  for (const Familia& f : kFamilias)
    for (const char* cara : kCaras) r.append(nombre_archivo(f, cara));
  return r;
}

QStringList archivos_que_faltan() {
  QStringList r;
  for (const QString& n : archivos_entregados())
    if (!QFileInfo(platform::archivo_sistema(n)).isFile()) r.append(n);
  return r;
}

QString linea_faltan(const QStringList& faltan) {
  if (faltan.isEmpty()) return {};
  return QStringLiteral("VELDRANA 2026: faltan en %1 los archivos de letra %2; los textos se verán con otras letras.")
      .arg(QDir::toNativeSeparators(platform::carpeta_sistema()), faltan.join(QStringLiteral(", ")));
}

void preparar() {
  Estado& e = estado();
  e.carpeta = platform::carpeta_sistema();
  static const bool ocultas = (ocultar_las_de_la_maquina(), true);
  Q_UNUSED(ocultas);
  const QString linea = linea_faltan(archivos_que_faltan());
  if (!linea.isEmpty()) std::fprintf(stderr, "%s\n", linea.toUtf8().constData());
  // The program's own letter (menus, notices, controls without a letter of
  // their own) is the sans too, at the size the platform gives it.
  QFont propia = QGuiApplication::font();
  propia.setFamily(familia(QStringLiteral("MS Sans Serif")));
  propia.setStyleHint(QFont::SansSerif);
  QGuiApplication::setFont(propia);
}

QString familia(const QString& disenada) {
  const int i = indice(disenada);
  Estado& e = estado();
  if (!e.cargada[i]) {
    e.cargada[i] = true;
    for (const char* cara : kCaras) {
      const QString archivo = QDir(e.carpeta).filePath(nombre_archivo(kFamilias[i], cara));
      if (QFileInfo(archivo).isFile() && QFontDatabase::addApplicationFont(archivo) < 0)
        std::fprintf(stderr, "VELDRANA 2026: el archivo de letra %s no se puede leer.\n",
                     QDir::toNativeSeparators(archivo).toUtf8().constData());
    }
  }
  return QString::fromLatin1(kFamilias[i].nombre);
}

QFont fuente(const QString& disenada, double puntos, bool negrita, bool italica) {
  QFont f(familia(disenada));
  f.setStyleHint(kFamilias[indice(disenada)].clase);
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  f.setItalic(italica);
  return f;
}

}  // namespace letras
