#include "display/impresion.h"

#include "display/impresion_pdf.h"
#include "display/letras.h"
#include "platform/errores.h"
#include "platform/mensajes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <algorithm>

namespace impresion {

namespace {

std::unique_ptr<Impresora>& instalada() {
  static std::unique_ptr<Impresora> i = std::make_unique<ImpresoraSistema>();
  return i;
}

}  // namespace

namespace {

bool& dialogo_sin_impresoras_puesto() {
  static bool puesto = false;
  return puesto;
}

// Whether the name typed in a dialog's file field is empty or blanks only;
// told as a refused printout's target is.
bool sin_nombre(const QString& escrito) {
  if (!escrito.trimmed().isEmpty()) return false;
  platform::mensaje(platform::Icono::Critico, titulo_fallo(),
                    mensaje_fallo(QStringLiteral("falta el nombre del archivo.")));
  return true;
}

// The file a dialog names, `ruta`, judged as every PDF file the user names
// is (juzgar_pdf). Qt names the home folder by the text it decodes from the
// folder's bytes: where those bytes are not text, the path Qt makes there
// names another folder, one that is not there, and is refused as every
// name that is not text is, with the path's true bytes. Its `nombre` is
// left empty, so that the print dialog's field keeps the name as typed:
// the path Qt made names none of the user's files.
platform::DestinoUsuario juzgar_nombrado(const QString& ruta) {
  QByteArray casa = qgetenv("HOME");
  while (casa.size() > 1 && casa.endsWith('/')) casa.chop(1);
  if (!casa.isEmpty() && !platform::bytes_de_texto(casa)) {
    const QString texto = QDir::homePath();
    if (ruta == texto || ruta.startsWith(texto + QLatin1Char('/'))) {
      platform::DestinoUsuario d;
      d.rechazo = platform::Rechazo::NoEsTexto;
      d.bytes = casa + QFile::encodeName(ruta.mid(texto.size()));
      return d;
    }
  }
  return juzgar_pdf(ruta);
}

// Whether a dialog's file passed the check; a refused one is told.
bool aceptado(const platform::DestinoUsuario& juicio) {
  if (juicio.aceptado()) return true;
  platform::mensaje(platform::Icono::Critico, titulo_fallo(), mensaje_fallo(juicio.motivo()));
  return false;
}

// The platform's print dialog, where the file of its "print to a file" is a
// file the user names, judged as every one is before anything looks at it.
// Qt's own dialog, at its print button, opens the typed name to see whether
// it can write there (making what is not there, through a link to nothing
// too, and waiting at a pipe for a reader) and only then accepts: its
// button box's accepted() goes to the private slot that does so
// (_q_checkFields), not to accept(). That slot is run here only once the
// name has passed the check. A refused name is told as a refused
// printout's target is, and the dialog stays open for another choice; any
// other goes on through Qt's own steps (its question whether to replace a
// file there). The printout's own check of the file it writes stays.
// Qt's look reads a relative name from the working folder, but the name
// it gives the printer is taken from the home folder: the field is given
// the whole path the printout writes before Qt reads it, so that the
// check, Qt's question and the printout see one file.
class DialogoImpresion : public QPrintDialog {
 public:
  DialogoImpresion(QPrinter* printer, QWidget* padre) : QPrintDialog(printer, padre) {
    auto* botones = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (botones && disconnect(botones, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
      connect(botones, &QDialogButtonBox::accepted, this, [this] {
        if (archivo_aceptado()) QMetaObject::invokeMethod(this, "_q_checkFields");
      });
  }

 private:
  // Whether the dialog's file, when it prints into one, passes the check; a
  // refused one is told, and so is a name that is empty or blanks only.
  // Qt looks at the field's name while the field is enabled, and prints
  // into it when its last printer (the file) is chosen.
  bool archivo_aceptado() {
    auto* nombre = findChild<QLineEdit*>(QStringLiteral("filename"));
    const auto* impresoras = findChild<QComboBox*>(QStringLiteral("printers"));
    const bool a_archivo = nombre && (nombre->isEnabled() || (impresoras && testOption(PrintToFile) &&
                                                               impresoras->currentIndex() == impresoras->count() - 1));
    if (!a_archivo) return true;
    const QString escrito = nombre->text();
    if (sin_nombre(escrito)) return false;
    // The name Qt gives the printer: a relative one put in the home folder
    // as it stands, a '~' being a name like any other (and so a name that
    // starts with ':', which Qt would take for one of its own resources).
    // The check makes what is still relative (a relative home) whole from
    // the working folder, as the printout's does; that whole path goes in
    // the field for Qt's look and the printer.
    const QString ruta = escrito.startsWith(QLatin1Char('/')) ? escrito : QDir::homePath() + QLatin1Char('/') + escrito;
    const platform::DestinoUsuario juicio = juzgar_nombrado(ruta);
    if (juicio.nombre.startsWith(QLatin1Char('/'))) nombre->setText(juicio.nombre);
    return aceptado(juicio);
  }
};

// The PDF file the user names where the system has no printer: Qt's own
// file prompt (never the platform's, which would escape the check below).
// At the prompt's accept() (its "Guardar" button, Enter, a double click on
// a file), before Qt looks at the name: a name that is a folder is
// entered, as Qt enters one; a name without a dot gets ".pdf" in the
// field, so that Qt's look at the file, its question whether to replace
// it and the printout all take the name with it, and the field shows it;
// the name is then judged as every file the user names is, and a refused
// one is told while the prompt stays open for another. Qt's own suffix
// (setDefaultSuffix) is not used: it decides whether a relative name is a
// folder by reading it from the working folder, not from the prompt's, so
// that a folder typed there would get the suffix and not be entered, and
// a name that is a folder in the working folder none.
class PedidoPdf : public QFileDialog {
 public:
  explicit PedidoPdf(QWidget* padre)
      : QFileDialog(padre, QStringLiteral("Imprimir en archivo PDF"),
                    QDir::home().filePath(QStringLiteral("informe.pdf")), QStringLiteral("Documentos PDF (*.pdf)")) {
    setOption(DontUseNativeDialog);
    setAcceptMode(AcceptSave);
    setFileMode(AnyFile);
  }

  void accept() override {
    auto* campo = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!campo) return;
    // Qt takes a file chosen in its list before the field, and the list can
    // still hold one that the field no longer names (one chosen as the name
    // was typed, before the prompt had read its folder): the field's name
    // is the one taken.
    auto* lista = findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (lista && !campo->text().isEmpty()) lista->clearSelection();
    // The name as Qt reads the field: a name in the prompt's folder, a
    // whole path, one in a home folder after '~'; an empty field names the
    // folder chosen in the list, or the prompt's own.
    const QFileInfo escrito(selectedFiles().value(0));
    if (escrito.isDir()) {
      setDirectory(escrito.absoluteFilePath());
      return;
    }
    if (sin_nombre(campo->text())) return;
    if (!escrito.fileName().contains(QLatin1Char('.'))) campo->setText(campo->text() + QStringLiteral(".pdf"));
    if (aceptado(juzgar_nombrado(selectedFiles().value(0)))) QFileDialog::accept();
  }
};

// The platform's printer chosen by the user, and the printout made there: the
// print dialog, or where the system has no printer, a PDF file of the
// user's choice, which is then written as every PDF file the user names is
// (`en_pdf`, with its path); `en_elegida` prints on the printer the dialog
// left set up. False when the user cancelled (`motivo` empty) or the
// printout failed (`motivo` says why).
using EnPdf = std::function<bool(const QString& ruta, QString& motivo)>;
using EnElegida = std::function<bool(QPrinter& printer, QString& motivo)>;
bool elegir_e_imprimir(bool hay_seleccion, QWidget* padre, const EnPdf& en_pdf, const EnElegida& en_elegida,
                       QString& motivo) {
  if (QPrinterInfo::availablePrinters().isEmpty() && !dialogo_sin_impresoras_puesto()) {
    PedidoPdf pedido(padre);
    QString ruta_pdf;
    QObject::connect(&pedido, &QFileDialog::fileSelected, [&](const QString& elegido) { ruta_pdf = elegido; });
    if (pedido.exec() != QDialog::Accepted || ruta_pdf.isEmpty()) return false;
    return en_pdf(ruta_pdf, motivo);
  }
  QPrinter printer(QPrinter::HighResolution);
  DialogoImpresion dialogo(&printer, padre);
  dialogo.setWindowTitle(QStringLiteral("Imprimir"));
  dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialogo.setOption(QAbstractPrintDialog::PrintSelection, hay_seleccion);
  if (hay_seleccion) printer.setPrintRange(QPrinter::Selection);
  return dialogo.exec() == QDialog::Accepted && en_elegida(printer, motivo);
}

// The printout on the printer the dialog chose, as imprimir_en_elegida says:
// `en_pdf` writes the file the user named there, on the dialog's paper.
using EnPdfConPapel = std::function<bool(const QString& ruta, const Papel& papel, QString& motivo)>;
bool en_la_elegida(QPrinter& printer, const EnPdfConPapel& en_pdf, const EnElegida& en_impresora, QString& motivo) {
  if (printer.outputFormat() == QPrinter::PdfFormat) return en_pdf(printer.outputFileName(), papel_de(printer), motivo);
  return en_impresora(printer, motivo);
}

// A page drawn on a device, as imprimir_hoja says, `copias` times, each on
// pages of its own.
bool dibujar_hoja(QPagedPaintDevice& dispositivo, int resolucion, const FallosDispositivo& fallos, const Hoja& hoja,
                  QString* motivo, int copias = 1);

}  // namespace

void dialogo_sin_impresoras(bool abrir) { dialogo_sin_impresoras_puesto() = abrir; }

bool imprimir_en_elegida(QPrinter& printer, const QString& texto, QString& motivo) {
  return en_la_elegida(
      printer,
      [&](const QString& ruta, const Papel& papel, QString& m) { return imprimir_texto_pdf(texto, ruta, m, papel); },
      [&](QPrinter& p, QString& m) { return imprimir_texto(p, texto, &m); }, motivo);
}

bool imprimir_hoja_en_elegida(QPrinter& printer, const Hoja& hoja, QString& motivo) {
  return en_la_elegida(
      printer,
      [&](const QString& ruta, const Papel& papel, QString& m) { return imprimir_hoja_pdf(hoja, ruta, m, papel); },
      [&](QPrinter& p, QString& m) { return impresion::imprimir_hoja(p, hoja, &m); }, motivo);
}

bool ImpresoraSistema::imprimir(const QString& texto, bool hay_seleccion, QWidget* padre) {
  QString m;
  return elegir_e_imprimir(
             hay_seleccion, padre, [&](const QString& ruta, QString& r) { return imprimir_texto_pdf(texto, ruta, r); },
             [&](QPrinter& printer, QString& r) { return imprimir_en_elegida(printer, texto, r); }, m) ||
         fallar(m);
}

bool ImpresoraSistema::imprimir_hoja(const Hoja& hoja, QWidget* padre) {
  QString m;
  return elegir_e_imprimir(
             false, padre, [&](const QString& ruta, QString& r) { return imprimir_hoja_pdf(hoja, ruta, r); },
             [&](QPrinter& printer, QString& r) { return imprimir_hoja_en_elegida(printer, hoja, r); }, m) ||
         fallar(m);
}

bool Impresora::imprimir_hoja(const Hoja&, QWidget*) { return false; }

bool ImpresoraPdf::imprimir(const QString& texto, bool, QWidget*) {
  QString m;
  return imprimir_texto_pdf(texto, ruta_, m) || fallar(m);
}

bool ImpresoraPdf::imprimir_hoja(const Hoja& hoja, QWidget*) {
  QString m;
  return imprimir_hoja_pdf(hoja, ruta_, m) || fallar(m);
}

namespace {

Desenlace desenlace(Impresora& i, bool impreso) {
  if (impreso) return Desenlace::Impreso;
  if (i.motivo().isEmpty()) return Desenlace::Cancelado;
  platform::mensaje(platform::Icono::Critico, titulo_fallo(), mensaje_fallo(i.motivo()));
  return Desenlace::Fallido;
}

}  // namespace

Desenlace imprimir(const QString& texto, bool hay_seleccion, QWidget* padre) {
  Impresora& i = impresora();
  i.olvidar_motivo();
  return desenlace(i, i.imprimir(texto, hay_seleccion, padre));
}

Desenlace imprimir_hoja(const Hoja& hoja, QWidget* padre) {
  Impresora& i = impresora();
  i.olvidar_motivo();
  return desenlace(i, i.imprimir_hoja(hoja, padre));
}

// --- Pages ------------------------------------------------------------------

Hoja& Hoja::fuente(const QString& familia, double puntos) {
  pasos_.push_back({Paso::Tipo::Fuente, familia, puntos, {}, {}, 0});
  return *this;
}

Hoja& Hoja::vacia(int veces) {
  for (int i = 0; i < veces; ++i) pasos_.push_back({Paso::Tipo::Vacia, {}, 0, {}, {}, 0});
  return *this;
}

Hoja& Hoja::centrada(const QString& texto) {
  pasos_.push_back({Paso::Tipo::Centrada, texto, 0, {}, {}, 0});
  return *this;
}

Hoja& Hoja::fila(const QString& texto) {
  pasos_.push_back({Paso::Tipo::Fila, texto, 0, {}, {}, 0});
  return *this;
}

Hoja& Hoja::imagen(const QImage& imagen, std::function<double(double)> x_cm, double y_cm) {
  pasos_.push_back({Paso::Tipo::Imagen, {}, 0, imagen, std::move(x_cm), y_cm});
  return *this;
}

Hoja& Hoja::imagen(const QImage& img, double x_cm, double y_cm) {
  return imagen(img, [x_cm](double) { return x_cm; }, y_cm);
}

QStringList Hoja::textos() const {
  QStringList t;
  for (const Paso& p : pasos_)
    if (p.tipo == Paso::Tipo::Centrada || p.tipo == Paso::Tipo::Fila) t << p.texto;
  return t;
}

bool imprimir_hoja(QPrinter& printer, const Hoja& hoja, QString* motivo) {
  const FallosDispositivo fallos{[&](FalloImpresora f) { return motivo_fallo(printer, f); },
                                 [&] { return printer.printerState() == QPrinter::Error; }};
  return dibujar_hoja(printer, printer.resolution(), fallos, hoja, motivo);
}

bool imprimir_hoja_pdf(const Hoja& hoja, const QString& ruta, QString& motivo, const Papel& papel) {
  return escribir_pdf(
      ruta,
      [&](QIODevice& archivo, const QString& nombre, QString& m) {
        return dibujar_en_pdf(
            archivo, nombre,
            [&](QPdfWriter& pdf, const FallosDispositivo& fallos, QString* m2) {
              return dibujar_hoja(pdf, pdf.resolution(), fallos, hoja, m2, papel.copias);
            },
            m, papel.pagina);
      },
      motivo);
}

namespace {

bool dibujar_hoja(QPagedPaintDevice& dispositivo, int resolucion, const FallosDispositivo& fallos, const Hoja& hoja,
                  QString* motivo, int copias) {
  auto fallo = [&](const QString& m) {
    if (motivo) *motivo = m;
    return false;
  };
  dispositivo.setPageLayout(pagina_impresa(dispositivo.pageLayout(), dispositivo.pageLayout().orientation()));
  QPainter p;
  if (!p.begin(&dispositivo)) return fallo(fallos.motivo(FalloImpresora::Comienzo));
  const QRectF pagina = dispositivo.pageLayout().paintRectPixels(resolucion);
  const double ppc = resolucion / 2.54;  // device pixels a centimetre
  const double ancho_papel_twips = dispositivo.pageLayout().fullRect(QPageLayout::Inch).width() * 1440;
  // Each copy whole, on pages of its own.
  for (int copia = 0; copia < std::max(1, copias); ++copia) {
    if (copia > 0 && !dispositivo.newPage()) {
      p.end();
      return fallo(fallos.motivo(FalloImpresora::Pagina));
    }
    QFont fuente = letras::fuente(QStringLiteral("Arial"), 10);
    p.setFont(fuente);
    qreal y = 0;
    // The table being printed and where its rows start.
    bool en_tabla = false;
    qreal x_tabla = 0;
    const std::vector<Hoja::Paso>& pasos = hoja.pasos();
    for (std::size_t i = 0; i < pasos.size(); ++i) {
      const Hoja::Paso& paso = pasos[i];
      const QFontMetricsF fm(fuente, &dispositivo);
      switch (paso.tipo) {
        case Hoja::Paso::Tipo::Fuente:
          en_tabla = false;
          if (!paso.texto.isEmpty()) fuente.setFamily(letras::familia(paso.texto));
          fuente.setPointSizeF(paso.puntos);
          p.setFont(fuente);
          break;
        case Hoja::Paso::Tipo::Vacia:
          y += fm.lineSpacing();
          break;
        case Hoja::Paso::Tipo::Centrada:
        case Hoja::Paso::Tipo::Fila: {
          if (y + fm.lineSpacing() > pagina.height()) {
            if (!dispositivo.newPage()) {
              p.end();
              return fallo(fallos.motivo(FalloImpresora::Pagina));
            }
            y = 0;
          }
          qreal x = (pagina.width() - fm.horizontalAdvance(paso.texto)) / 2;
          if (paso.tipo == Hoja::Paso::Tipo::Fila) {
            if (!en_tabla) {
              // The table: this row and the rows after it, empty lines between
              // them included.
              qreal mas_ancha = 0;
              for (std::size_t j = i; j < pasos.size(); ++j) {
                if (pasos[j].tipo == Hoja::Paso::Tipo::Fila)
                  mas_ancha = std::max(mas_ancha, fm.horizontalAdvance(pasos[j].texto));
                else if (pasos[j].tipo != Hoja::Paso::Tipo::Vacia)
                  break;
              }
              x_tabla = (pagina.width() - mas_ancha) / 2;
              en_tabla = true;
            }
            x = x_tabla;
          } else {
            en_tabla = false;
          }
          p.drawText(QPointF(x, y + fm.ascent()), paso.texto);
          y += fm.lineSpacing();
          break;
        }
        case Hoja::Paso::Tipo::Imagen: {
          // At its own size: its dots per metre, 96 dots an inch when unset.
          const QImage& img = paso.imagen;
          const double dpm = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 96 / 0.0254;
          const double ancho_cm = img.width() / dpm * 100, alto_cm = img.height() / dpm * 100;
          // Across from the paper's edge: the painter's origin is the printable
          // area's corner.
          const double x = paso.x_cm(ancho_papel_twips) * ppc - pagina.left();
          p.drawImage(QRectF(x, paso.y_cm * ppc, ancho_cm * ppc, alto_cm * ppc), img);
          break;
        }
      }
    }
  }
  if (!p.end() || fallos.con_error()) return fallo(fallos.motivo(FalloImpresora::Final));
  return true;
}

}  // namespace

Impresora& impresora() { return *instalada(); }

std::unique_ptr<Impresora> instalar_impresora(std::unique_ptr<Impresora> nueva) {
  std::unique_ptr<Impresora> anterior = std::move(instalada());
  instalada() = nueva ? std::move(nueva) : std::make_unique<ImpresoraSistema>();
  return anterior;
}

}  // namespace impresion
