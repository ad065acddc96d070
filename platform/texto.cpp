#include "platform/texto.h"

#include "platform/regional.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>

namespace platform {

namespace {

// The C library's reading of a number under the "C" locale, whatever locale
// the process is in: for the texts the quick reading leaves (beyond a
// double's range, hexadecimal).
double strtod_c(const char* texto, char** fin = nullptr) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return strtod_l(texto, fin, c);
}

// The number at the start of [p, fin), sign included, "." as the point; 0
// when there is none. `p` points at a text that ends with a NUL at or after
// `fin` (a text beyond a double's range is read again by the C library).
double leer_c(const char* p, const char* fin) {
  const char* cifras = p;
  if (cifras < fin && *cifras == '+') ++cifras;
  const bool negativo = cifras < fin && *cifras == '-';
  const char* tras_signo = cifras + (negativo ? 1 : 0);
  if (fin - tras_signo >= 2 && tras_signo[0] == '0' && (tras_signo[1] == 'x' || tras_signo[1] == 'X'))
    return strtod_c(p);
  double x = 0;
  const auto r = std::from_chars(cifras, fin, x);
  if (r.ec == std::errc::result_out_of_range) return strtod_c(p);
  if (r.ec != std::errc()) return 0.0;
  return x;
}

}  // namespace

double numero_c(const char* texto) {
  const char* p = texto;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  if (*p == '+' && (p[1] == '+' || p[1] == '-')) return 0.0;
  return leer_c(p, p + std::strlen(p));
}

double val(const QString& texto) {
  std::string s;
  bool digitos = false, punto = false, exponente = false;
  for (QChar q : texto) {
    if (q == QLatin1Char(' ') || q == QLatin1Char('\t') || q == QLatin1Char('\n') || q == QLatin1Char('\r'))
      continue;
    const char c = q.toLatin1();
    if (s.empty() && (c == '+' || c == '-')) {
      s += c;
    } else if (c >= '0' && c <= '9') {
      s += c;
      digitos = true;
    } else if (c == '.' && !punto && !exponente) {
      s += c;
      punto = true;
    } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digitos && !exponente) {
      s += 'e';
      exponente = true;
    } else if ((c == '+' || c == '-') && !s.empty() && s.back() == 'e') {
      s += c;
    } else {
      break;
    }
  }
  if (!digitos) return 0.0;
  // A dangling exponent mark ("12e") reads as the number before it.
  while (!s.empty() && (s.back() == 'e' || s.back() == '+' || s.back() == '-')) s.pop_back();
  return leer_c(s.data(), s.data() + s.size());
}

namespace {

// The digits of a number text the slow way: the 15 significant digits of the
// correctly rounded decimal text, then halves away from zero at the mask's
// decimals. Taken when the quick way cannot be sure of the digits.
void cifras_por_texto(double ax, int decimales, std::string& enteros, std::string& fraccion, bool& cero) {
  // "d.dddddddddddddde+XX", with "." whatever the process's locale.
  char buf[64];
  const char* fin = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, 14).ptr;
  std::string cifras;
  cifras += buf[0];
  cifras.append(buf + 2, 14);
  const char* exponente = buf + 17;  // past the "e"
  if (*exponente == '+') ++exponente;
  int punto = 0;
  std::from_chars(exponente, fin, punto);
  ++punto;  // digits before the point
  const int conservar = punto + decimales;
  if (conservar < 0) return;
  std::string d = cifras;
  if (int(d.size()) < conservar + 1) d.append(conservar + 1 - d.size(), '0');
  std::string kept = d.substr(0, conservar);
  if (d[conservar] >= '5') {  // half away from zero
    int i = conservar - 1;
    for (; i >= 0; --i) {
      if (kept[i] == '9') {
        kept[i] = '0';
      } else {
        ++kept[i];
        break;
      }
    }
    if (i < 0) {
      kept.insert(kept.begin(), '1');
      ++punto;
    }
  }
  // kept holds (punto + decimales) digits; split at the point.
  if (punto > 0) {
    enteros = kept.substr(0, punto);
    fraccion = kept.substr(punto);
  } else {
    fraccion.assign(size_t(-punto), '0');
    fraccion += kept;
  }
  cero = std::all_of(kept.begin(), kept.end(), [](char c) { return c == '0'; });
}

constexpr long long kPotencias[] = {1LL,
                                    10LL,
                                    100LL,
                                    1000LL,
                                    10000LL,
                                    100000LL,
                                    1000000LL,
                                    10000000LL,
                                    100000000LL,
                                    1000000000LL,
                                    10000000000LL,
                                    100000000000LL,
                                    1000000000000LL,
                                    10000000000000LL,
                                    100000000000000LL,
                                    1000000000000000LL,
                                    10000000000000000LL,
                                    100000000000000000LL,
                                    1000000000000000000LL};

// The same 15 significant digits as a whole number n (10^14 <= n < 10^15)
// and the decimal exponent e of the first digit, by integer arithmetic. The
// one product ax * 10^k is off by at most 1/16 (it stays below 2^50); a
// fraction that close to a half could round either way, and the slow way
// decides. False when the quick way cannot be sure.
bool cifras_15(double ax, long long& n, int& e) {
  static constexpr double kPot10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  e = int(std::floor(std::log10(ax)));
  for (int intento = 0; intento < 3; ++intento) {
    const int k = 14 - e;
    if (k < 0 || k > 22) return false;
    const double p = ax * kPot10[k];
    if (p >= 1e15) {
      ++e;
      continue;
    }
    if (p < 1e14) {
      --e;
      continue;
    }
    const double base = std::floor(p);
    const double resto = p - base;
    if (std::fabs(resto - 0.5) < 0.125) return false;
    n = static_cast<long long>(base) + (resto > 0.5 ? 1 : 0);
    if (n == kPotencias[15]) {
      n = kPotencias[14];
      ++e;
    }
    return true;
  }
  return false;
}

// The mask's integer part as text: its digits without leading zeros.
void a_texto(long long v, std::string& t) {
  char b[24];
  int i = 24;
  while (v > 0) {
    b[--i] = char('0' + v % 10);
    v /= 10;
  }
  t.assign(b + i, size_t(24 - i));
}

}  // namespace

namespace {

// The kept digits of |x| at `decimales` decimals as one whole number m, worth
// m / 10^decimales, by the quick way; false when it cannot be sure of them or
// they do not fit.
bool fijas_rapido(double ax, int decimales, long long& m) {
  long long n = 0;
  int e = 0;
  if (decimales > 15 || !cifras_15(ax, n, e)) return false;
  const int conservar = e + 1 + decimales;
  if (conservar < 0) {
    m = 0;
  } else if (conservar >= 15) {
    if (conservar - 15 > 3) return false;
    m = n * kPotencias[conservar - 15];
  } else {
    const long long div = kPotencias[15 - conservar];
    m = n / div;
    if ((n / (div / 10)) % 10 >= 5) ++m;  // half away from zero
  }
  return true;
}

}  // namespace

bool cifras_fijas(double x, int decimales, long long& m) {
  const double ax = std::fabs(x);
  m = 0;
  if (!std::isfinite(ax) || decimales < 0 || decimales > 18) return false;
  if (ax == 0) return true;
  if (fijas_rapido(ax, decimales, m)) return true;
  std::string enteros = "0", fraccion(size_t(decimales), '0');
  bool cero = true;
  cifras_por_texto(ax, decimales, enteros, fraccion, cero);
  const std::string todas = enteros + fraccion;
  const size_t primera = std::min(todas.find_first_not_of('0'), todas.size());
  if (todas.size() - primera > 18) return false;
  m = 0;
  for (size_t i = primera; i < todas.size(); ++i) m = m * 10 + (todas[i] - '0');
  return true;
}

QString formato(double x, const QString& mascara) {
  const int pos_punto = int(mascara.indexOf(QLatin1Char('.')));
  const int decimales = pos_punto < 0 ? 0 : int(mascara.size() - pos_punto - 1);
  int min_enteros = 0;
  for (int i = 0, fin = pos_punto < 0 ? int(mascara.size()) : pos_punto; i < fin; ++i)
    if (mascara[i] == QLatin1Char('0')) ++min_enteros;

  std::string enteros = "0", fraccion(decimales, '0');
  bool cero = true;
  const double ax = std::fabs(x);
  if (ax > 0 && std::isfinite(ax)) {
    long long m = 0;
    if (fijas_rapido(ax, decimales, m)) {
      const long long escala = kPotencias[decimales];
      a_texto(m / escala, enteros);
      long long f = m % escala;
      for (int i = decimales - 1; i >= 0; --i) {
        fraccion[size_t(i)] = char('0' + f % 10);
        f /= 10;
      }
      cero = m == 0;
    } else {
      cifras_por_texto(ax, decimales, enteros, fraccion, cero);
    }
  }
  // Drop leading zeros of the integer part, then pad to the mask's minimum.
  enteros.erase(0, std::min(enteros.find_first_not_of('0'), enteros.size()));
  if (int(enteros.size()) < min_enteros) enteros.insert(0, min_enteros - enteros.size(), '0');

  QString r;
  r.reserve(qsizetype(enteros.size() + fraccion.size() + 2));
  if (x < 0 && !cero) r += QLatin1Char('-');
  r += QLatin1String(enteros.data(), qsizetype(enteros.size()));
  if (decimales > 0) {
    r += regional().decimal;
    r += QLatin1String(fraccion.data(), qsizetype(fraccion.size()));
  }
  return r;
}

long long redondeo_par(double x) { return static_cast<long long>(std::nearbyint(x)); }

std::int16_t entero16(double x) {
  const double r = std::nearbyint(x);
  return static_cast<std::int16_t>(std::clamp(r, double(std::numeric_limits<std::int16_t>::min()),
                                              double(std::numeric_limits<std::int16_t>::max())));
}

double vb_int(double x) { return std::floor(x); }
double vb_fix(double x) { return std::trunc(x); }

QString numero_general(double x) {
  // The 15 significant digits by the quick way where it is sure of them and
  // the text has no exponent (first digit from 10^-4 to 10^14): written here
  // without trailing zeros, as the general form writes them.
  const double ax = std::fabs(x);
  long long n = 0;
  int e = 0;
  if (ax > 0 && std::isfinite(ax) && cifras_15(ax, n, e) && e >= -4 && e < 15) {
    char d[15];
    for (int i = 14; i >= 0; --i, n /= 10) d[i] = char('0' + n % 10);
    int ultima = 14;
    while (ultima > 0 && d[ultima] == '0') --ultima;
    QString r;
    r.reserve(24);
    if (x < 0) r += QLatin1Char('-');
    if (e >= 0) {
      const int enteros = e + 1;
      r += QLatin1String(d, enteros);
      if (ultima >= enteros) {
        r += regional().decimal;
        r += QLatin1String(d + enteros, ultima - enteros + 1);
      }
    } else {
      r += QLatin1Char('0');
      r += regional().decimal;
      for (int i = 0; i < -e - 1; ++i) r += QLatin1Char('0');
      r += QLatin1String(d, ultima + 1);
    }
    return r;
  }
  QString r = QString::number(x, 'g', 15);
  if (r == QLatin1String("-0")) r = QStringLiteral("0");
  r.replace(QLatin1Char('.'), regional().decimal);
  return r;
}

QString espacios(long long n) {
  // The short runs, the many blank cells of the reports, share one text each
  // (a copy that is changed takes its own).
  static const std::array<QString, 33> cortos = [] {
    std::array<QString, 33> r;
    for (int i = 0; i < int(r.size()); ++i) r[size_t(i)] = QString(i, QLatin1Char(' '));
    return r;
  }();
  const long long k = std::max<long long>(n, 0);
  if (k < (long long)cortos.size()) return cortos[size_t(k)];
  return QString(int(k), QLatin1Char(' '));
}

QString dos_cifras(long long n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

int numero_de_cifras(QStringView texto, qsizetype desde, qsizetype cuantas) {
  if (desde < 0 || cuantas < 0 || desde + cuantas > texto.size()) return -1;
  int n = 0;
  for (qsizetype i = desde; i < desde + cuantas; ++i) {
    const char16_t c = texto[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    n = n * 10 + (c - u'0');
  }
  return n;
}

}  // namespace platform
