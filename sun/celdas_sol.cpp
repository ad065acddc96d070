#include "sun/celdas_sol.h"

#include "foundations/minutos.h"
#include "platform/regional.h"
#include "platform/texto.h"

#include <cmath>

using platform::formato;

namespace {
// A cell put together in a fixed buffer (no cell is longer) and made a text
// once.
class Celda {
 public:
  void caracter(char16_t c) { t_[n_++] = c; }
  // A whole number right-aligned in `ancho` characters, filled with `relleno`.
  void entero(long long v, int ancho, char16_t relleno) {
    char16_t d[24];
    int k = 0;
    const bool negativo = v < 0;
    unsigned long long u = negativo ? 0ULL - (unsigned long long)v : (unsigned long long)v;
    do {
      d[k++] = char16_t(u'0' + u % 10);
      u /= 10;
    } while (u > 0);
    if (negativo) d[k++] = u'-';
    for (int i = k; i < ancho; ++i) caracter(relleno);
    while (k > 0) caracter(d[--k]);
  }
  // The minutes as GradosMinutos::texto_minutos(decimales) writes them,
  // straight from their digits.
  void minutos(const GradosMinutos& g, int decimales) {
    static constexpr long long kEscala[] = {1, 10, 100, 1000};
    if (!(g.minutos >= 0 && g.minutos < 60) || decimales < 0 || decimales > 3) {
      for (QChar c : g.texto_minutos(decimales)) caracter(c.unicode());
      return;
    }
    const long long escala = kEscala[decimales];
    const long long m = std::llround(g.minutos * double(escala));
    entero(m / escala, 2, u'0');
    if (decimales > 0) {
      caracter(platform::regional().decimal.unicode());
      entero(m % escala, decimales, u'0');
    }
  }
  void agregar(const Celda& otra) {
    for (int i = 0; i < otra.n_; ++i) caracter(otra.t_[i]);
  }
  int largo() const { return n_; }
  QString texto() const { return QString(reinterpret_cast<const QChar*>(t_), n_); }

 private:
  char16_t t_[48];
  int n_ = 0;
};
}  // namespace

void HORA_TEXTO_SOL_2(double horas, QString& hora, QString& minuto) {
  // Whole seconds first, then the minutes of those seconds, halves to even.
  const long long segundos = std::llround(horas * 3600.0);
  const long long h = segundos / 3600;
  const GradosMinutos t =
      lleva_minutos(h, false, double(segundos - h * 3600) / 60.0, 0, RedondeoMinutos::mitad_par);
  Celda hh, mm;
  hh.entero(t.unidades, 2, u'0');
  mm.minutos(t, 0);
  hora = hh.texto();
  minuto = mm.texto();
}

QString HORA_TEXTO_SOL(double horas) {
  QString h, m;
  HORA_TEXTO_SOL_2(horas, h, m);
  return h + QLatin1Char(':') + m;
}

QString texto_angulo_horario(double lha) {
  const GradosMinutos t = grados_minutos(lha, 1);
  Celda c;
  c.entero(t.unidades, 3, u' ');
  c.caracter(u' ');
  c.minutos(t, 1);
  return c.texto();
}

namespace {
// "sdd mm,m": sign, two-digit whole units, a blank, sixtieths to a tenth.
QString con_signo(double x) {
  const GradosMinutos t = grados_minutos(std::fabs(x), 1);
  Celda c;
  c.caracter(x < 0 ? u'-' : u' ');
  c.entero(t.unidades, 2, u'0');
  c.caracter(u' ');
  c.minutos(t, 1);
  return c.texto();
}

// The first four characters of a number's general text.
QString cuatro(double x) { return platform::numero_general(x).left(4); }
}  // namespace

QString texto_declinacion(double declinacion) { return con_signo(declinacion); }

QString texto_ecuacion_tiempo(double minutos) { return con_signo(minutos); }

QString texto_semidiametro(double r) {
  const double x = 0.696 / (149.59787 * r);
  const double s = std::atan(x / std::sqrt(1.0 - x * x));
  const double grados = 180.0 * s / 3.14;
  return cuatro((grados - std::floor(grados)) * 60.0);
}

QString texto_paralaje(double r) { return cuatro(8.794148 / r); }

QString texto_altura(double altura) {
  const GradosMinutos t = grados_minutos(altura);
  // The degrees ("-0" between -1 and 0, a blank before any other), right-aligned in four.
  Celda grados;
  if (t.negativo && t.unidades == 0) {
    grados.caracter(u'-');
    grados.caracter(u'0');
  } else {
    grados.caracter(u' ');
    grados.entero(t.unidades, 0, u' ');
  }
  Celda c;
  for (int i = grados.largo(); i < 4; ++i) c.caracter(u' ');
  c.agregar(grados);
  c.caracter(u' ');
  c.minutos(t, 0);
  return c.texto();
}

QString texto_azimut(double azimut) {
  const GradosMinutos t = grados_minutos(azimut);
  Celda c;
  c.entero(t.unidades, 3, u' ');
  c.caracter(u' ');
  c.minutos(t, 0);
  return c.texto();
}

QString texto_distancia(double r) { return formato(r, QStringLiteral("0.000000000")); }
