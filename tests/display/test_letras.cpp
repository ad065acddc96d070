// The letters the program brings: every family a window or a page asks for
// is drawn from one of the delivered files, whatever fonts the machine has
// (this test also runs under other machines' fonts, and under fonts that
// carry the delivered families' names); a missing file is named at start.
#include "carpeta_prueba.h"
#include "display/construccion.h"
#include "display/letras.h"
#include "display/visores.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

// The file a font is drawn from is told by its "head" table, whose checksum
// and dates differ from file to file and from face to face.
void es_el_archivo(const QFont& f, const char* archivo, const std::string& caso) {
  const QRawFont entregada(QDir(carpeta_entrega()).filePath(QLatin1String(archivo)), 12);
  ASSERT_TRUE(entregada.isValid()) << archivo;
  const QRawFont usada = QRawFont::fromFont(f);
  EXPECT_EQ(usada.fontTable("head"), entregada.fontTable("head")) << caso << ": no es " << archivo;
  EXPECT_EQ(usada.familyName(), entregada.familyName()) << caso;
  EXPECT_EQ(usada.styleName(), entregada.styleName()) << caso;
  const QFontInfo info(f);
  EXPECT_EQ(info.family(), entregada.familyName()) << caso;
  EXPECT_EQ(info.bold(), f.bold()) << caso;
  EXPECT_EQ(info.italic(), f.italic()) << caso;
}

}  // namespace

TEST(Letras, CadaFamiliaDeLasVentanasYLasHojasEsUnArchivoEntregado) {
  struct Caso {
    const char* familia;
    bool negrita, italica;
    const char* archivo;
  };
  const Caso casos[] = {
      {"Arial", false, false, "LiberationSans-Regular.ttf"},
      {"Arial", true, false, "LiberationSans-Bold.ttf"},
      {"Arial", false, true, "LiberationSans-Italic.ttf"},
      {"Arial", true, true, "LiberationSans-BoldItalic.ttf"},
      {"MS Sans Serif", false, false, "LiberationSans-Regular.ttf"},
      {"Trebuchet MS", false, false, "LiberationSans-Regular.ttf"},
      {"Times New Roman", false, false, "LiberationSerif-Regular.ttf"},
      {"Times New Roman", true, false, "LiberationSerif-Bold.ttf"},
      {"Courier", false, false, "LiberationMono-Regular.ttf"},
      {"Courier", true, false, "LiberationMono-Bold.ttf"},
      {"Courier New", false, false, "LiberationMono-Regular.ttf"},
      {"Courier New", true, false, "LiberationMono-Bold.ttf"},
      {"COURIER NEW", false, false, "LiberationMono-Regular.ttf"},
  };
  for (const Caso& c : casos) {
    QFont f = construccion::fuente(c.familia, 9.75, c.negrita);
    f.setItalic(c.italica);
    es_el_archivo(f, c.archivo, std::string(c.familia) + (c.negrita ? " negrita" : "") + (c.italica ? " itálica" : ""));
  }
  es_el_archivo(construccion::letra_arial(12, true, true), "LiberationSans-BoldItalic.ttf", "letra_arial");
  // The viewers' report type, which the printout uses too.
  es_el_archivo(visores::fuente_informe(), "LiberationMono-Regular.ttf", "fuente_informe");
  // The program's own letter, for controls without a letter of their own.
  es_el_archivo(QGuiApplication::font(), "LiberationSans-Regular.ttf", "letra propia");
}

// A delivered file missing from the system's folder is named, with the
// folder, in one Spanish line; none is missing from the build's.
TEST(Letras, UnArchivoQueFaltaSeNombraEnUnaLinea) {
  EXPECT_EQ(letras::archivos_entregados().size(), 12);
  CarpetaPrueba c;
  EXPECT_TRUE(letras::archivos_que_faltan().isEmpty());
  ASSERT_TRUE(QFile::remove(c.archivo(QStringLiteral("LiberationMono-Bold.ttf"))));
  ASSERT_TRUE(QFile::remove(c.archivo(QStringLiteral("LiberationSerif-Italic.ttf"))));
  const QStringList faltan = letras::archivos_que_faltan();
  EXPECT_EQ(faltan, QStringList({"LiberationSerif-Italic.ttf", "LiberationMono-Bold.ttf"}));
  EXPECT_EQ(letras::linea_faltan(faltan),
            QStringLiteral("VELDRANA 2026: faltan en %1 los archivos de letra LiberationSerif-Italic.ttf, "
                           "LiberationMono-Bold.ttf; los textos se verán con otras letras.")
                .arg(QDir::toNativeSeparators(c.ruta())));
  EXPECT_TRUE(letras::linea_faltan({}).isEmpty());
}
