// Draws the two icons of the Argentine place dialog into the folder given as
// the only argument: AVISO.ICO (a warning sign: no zone chosen yet) and
// BIEN.ICO (a check mark: a zone is chosen). Run at build time.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

constexpr int kLado = 32;

QImage lienzo() {
  QImage img(kLado, kLado, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  return img;
}

// A yellow triangle edged in dark brown, with an exclamation mark.
QImage aviso() {
  QImage img = lienzo();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath triangulo;
  triangulo.moveTo(16, 2);
  triangulo.lineTo(30.5, 29);
  triangulo.lineTo(1.5, 29);
  triangulo.closeSubpath();
  p.setPen(QPen(QColor(90, 50, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(255, 210, 0));
  p.drawPath(triangulo);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(14.2, 10, 3.6, 11), 1.5, 1.5);
  p.drawEllipse(QPointF(16, 25), 2, 2);
  return img;
}

// A green disc with a white check mark.
QImage bien() {
  QImage img = lienzo();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 90, 20), 1.5));
  p.setBrush(QColor(30, 160, 60));
  p.drawEllipse(QPointF(16, 16), 14, 14);
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  QPainterPath marca;
  marca.moveTo(9, 16.5);
  marca.lineTo(14, 22);
  marca.lineTo(23.5, 10.5);
  p.drawPath(marca);
  return img;
}

bool escribir(const QImage& img, const QString& ruta) {
  QImageWriter w(ruta, "ico");
  if (w.write(img)) return true;
  std::fprintf(stderr, "No se pudo escribir %s: %s\n", qPrintable(ruta), qPrintable(w.errorString()));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "Uso: veldrana-iconos CARPETA\n");
    return 2;
  }
  const QDir carpeta(QString::fromLocal8Bit(argv[1]));
  const bool ok = escribir(aviso(), carpeta.filePath(QStringLiteral("AVISO.ICO"))) &&
                  escribir(bien(), carpeta.filePath(QStringLiteral("BIEN.ICO")));
  return ok ? 0 : 1;
}
