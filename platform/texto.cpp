#include "platform/texto.h"

#include "platform/regional.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {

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
  return std::strtod(s.c_str(), nullptr);
}

QString formato(double x, const QString& mascara) {
  const int pos_punto = mascara.indexOf(QLatin1Char('.'));
  const QString entera = pos_punto < 0 ? mascara : mascara.left(pos_punto);
  const int decimales = pos_punto < 0 ? 0 : int(mascara.size() - pos_punto - 1);
  const int min_enteros = int(entera.count(QLatin1Char('0')));

  std::string enteros = "0", fraccion(decimales, '0');
  bool cero = true;
  const double ax = std::fabs(x);
  if (ax > 0 && std::isfinite(ax)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", ax);
    std::string cifras;
    cifras += buf[0];
    cifras.append(buf + 2, 14);
    int punto = std::atoi(std::strchr(buf, 'e') + 1) + 1;  // digits before the point
    const int conservar = punto + decimales;
    if (conservar >= 0) {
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
  }
  // Drop leading zeros of the integer part, then pad to the mask's minimum.
  enteros.erase(0, std::min(enteros.find_first_not_of('0'), enteros.size()));
  if (int(enteros.size()) < min_enteros) enteros.insert(0, min_enteros - enteros.size(), '0');

  QString r = QString::fromLatin1(enteros.c_str());
  if (decimales > 0) {
    r += regional().decimal;
    r += QString::fromLatin1(fraccion.c_str());
  }
  if (x < 0 && !cero) r.prepend(QLatin1Char('-'));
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
  QString r = QString::number(x, 'g', 15);
  if (r == QLatin1String("-0")) r = QStringLiteral("0");
  r.replace(QLatin1Char('.'), regional().decimal);
  return r;
}

QString espacios(long long n) { return QString(int(std::max<long long>(n, 0)), QLatin1Char(' ')); }

QString dos_cifras(long long n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

}  // namespace platform
