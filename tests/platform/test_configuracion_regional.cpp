// The numbers the almanac reads and writes do not follow the process's
// locale, which Qt takes from the environment at start: under locales whose
// decimal mark is a comma (es_AR, de_DE) or takes two bytes (ps_AF), put in
// force in this process, the text rules, the dBASE tables written and the
// tables read give what they give under the C locale, bit for bit.
#include "carpeta_prueba.h"
#include "platform/dbf.h"
#include "platform/dbf_archivo.h"
#include "platform/texto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <clocale>
#include <cstdint>
#include <functional>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

const char* const kLocalidades[] = {"es_AR.UTF-8", "de_DE.UTF-8", "ps_AF.UTF-8"};

// A locale of the build's folder in force for the whole process while the
// object lives; the one before it afterwards.
class EnLocalidad {
 public:
  explicit EnLocalidad(const char* nombre) : antes_(std::setlocale(LC_ALL, nullptr)) {
    qputenv("LOCPATH", VELDRANA_LOCALIDADES);
    puesta_ = std::setlocale(LC_ALL, nombre) != nullptr;
  }
  ~EnLocalidad() { std::setlocale(LC_ALL, antes_.c_str()); }
  EnLocalidad(const EnLocalidad&) = delete;
  EnLocalidad& operator=(const EnLocalidad&) = delete;
  bool puesta() const { return puesta_; }

 private:
  std::string antes_;
  bool puesta_ = false;
};

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// What `hacer` gives under the C locale, then the same under each test
// locale (each one checked to be in force with a mark that is not a point).
template <typename T>
void igual_en_cada_localidad(const std::function<T()>& hacer, const std::function<void(const T&, const T&)>& comparar) {
  T en_c;
  {
    EnLocalidad c("C");
    ASSERT_TRUE(c.puesta());
    en_c = hacer();
  }
  for (const char* nombre : kLocalidades) {
    SCOPED_TRACE(nombre);
    EnLocalidad l(nombre);
    ASSERT_TRUE(l.puesta()) << "no se pudo poner la localidad " << nombre << " de " << VELDRANA_LOCALIDADES;
    ASSERT_STRNE(std::localeconv()->decimal_point, ".");
    comparar(en_c, hacer());
  }
}

}  // namespace

TEST(ConfiguracionRegional, LasLocalidadesTienenOtraMarcaDecimal) {
  struct Caso { const char* nombre; const char* marca; };
  const Caso casos[] = {{"es_AR.UTF-8", ","}, {"de_DE.UTF-8", ","}, {"ps_AF.UTF-8", "\xd9\xab"}};
  for (const Caso& c : casos) {
    EnLocalidad l(c.nombre);
    ASSERT_TRUE(l.puesta()) << c.nombre;
    EXPECT_STREQ(std::localeconv()->decimal_point, c.marca) << c.nombre;
  }
}

TEST(ConfiguracionRegional, LosTextosSeLeenIgual) {
  // val's texts, and the C texts the tables' fields hold.
  const std::vector<QString> textos{"12.5",   "-0.0625", " 182.478681234 ", "1,5", "3e2",    "1e400",
                                    "-1e400", "1e-400",  "1e-310",          ".5",  "12.5e-", "+4.25",
                                    "7abc",   "- 2",     "1.2.3",           "",    "X"};
  const std::vector<const char*> campos{"  182.47868123457", "   20251208", "-0.00000000000", "", "****", " +2.5",
                                        "\t1.5e3",           "0x1p3",       "1e400",          "-1e-400", "1,5",
                                        "+-3",               "- 3"};
  igual_en_cada_localidad<std::vector<std::uint64_t>>(
      [&] {
        std::vector<std::uint64_t> r;
        for (const QString& t : textos) r.push_back(bits(val(t)));
        for (const char* t : campos) r.push_back(bits(numero_c(t)));
        return r;
      },
      [&](const std::vector<std::uint64_t>& c, const std::vector<std::uint64_t>& l) {
        ASSERT_EQ(c.size(), l.size());
        for (size_t i = 0; i < c.size(); ++i)
          EXPECT_EQ(c[i], l[i]) << (i < textos.size() ? textos[i].toStdString() : campos[i - textos.size()]);
      });
  // And what the C locale reads is what it should be.
  EXPECT_EQ(val(QStringLiteral("12.5")), 12.5);
  EXPECT_EQ(numero_c("  182.47868123457"), 182.47868123457);
  EXPECT_EQ(numero_c("0x1p3"), 8.0);
  EXPECT_EQ(numero_c("1e400"), HUGE_VAL);
  EXPECT_EQ(numero_c("+-3"), 0.0);
}

// A table's field reads as the C library's strtod reads it under the C
// locale, bit for bit, under each locale: every blank that the C locale
// skips before a number (isspace: ' ', \t, \n, \v, \f, \r), and no other
// byte (a no-break space, NEL, the separators 0x1c-0x1f, other controls).
TEST(ConfiguracionRegional, UnCampoSeLeeComoLoLeeLaBibliotecaDeC) {
  const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  ASSERT_TRUE(c);
  std::vector<std::string> campos;
  for (const char* blancos : {"", " ", "\t", "\n", "\v", "\f", "\r", " \t\n\v\f\r ", "\r\n  ", "\xa0", "\xc2\xa0",
                              "\x85", "\x1c", "\x1f", "\b", "\x0e"})
    for (const char* numero : {"182.47868123457", "-2.5e3", "+.5", "0x1p3", "-0X1.8P1", "1e400", "-1e-400", "inf",
                               "-nan", "1,5", "", "+-3", "- 3", "x"})
      campos.push_back(std::string(blancos) + numero);
  for (const char* nombre : {"C", kLocalidades[0], kLocalidades[1], kLocalidades[2]}) {
    EnLocalidad l(nombre);
    ASSERT_TRUE(l.puesta()) << nombre;
    for (const std::string& t : campos)
      EXPECT_EQ(bits(numero_c(t.c_str())), bits(strtod_l(t.c_str(), nullptr, c)))
          << nombre << ": \"" << QByteArray::fromStdString(t).toPercentEncoding(" +-.,").toStdString() << '"';
  }
  freelocale(c);
}

TEST(ConfiguracionRegional, LosNumerosSeEscribenIgual) {
  // Numbers of every size, many of them near a half of their last digit,
  // where the formatter takes the way of the decimal text.
  std::mt19937_64 azar(20260101);
  std::vector<double> numeros{0.15, 1.016226915, -4.5, 0.0000000005, 11041.5, 999.96, 1e15, 123456789.123456789};
  std::uniform_real_distribution<double> mantisa(-10, 10);
  std::uniform_int_distribution<int> exponente(-8, 12);
  for (int i = 0; i < 3000; ++i) numeros.push_back(mantisa(azar) * std::pow(10.0, exponente(azar)));
  const QString mascaras[] = {"00", "#0", "#0.0", "#0.000", "#0.000000000"};
  igual_en_cada_localidad<QStringList>(
      [&] {
        QStringList r;
        for (double x : numeros) {
          for (const QString& m : mascaras) r << formato(x, m);
          r << numero_general(x);
          long long m = 0;
          r << QString::number(cifras_fijas(x, 16, m)) + QLatin1Char(' ') + QString::number(m);
        }
        return r;
      },
      [](const QStringList& c, const QStringList& l) {
        ASSERT_EQ(c.size(), l.size());
        int distintos = 0;
        for (qsizetype i = 0; i < c.size() && distintos < 10; ++i)
          if (c[i] != l[i]) {
            ++distintos;
            ADD_FAILURE() << c[i].toStdString() << " en C, " << l[i].toStdString();
          }
      });
}

// A table written field by field through our helper under each locale holds
// the bytes the library itself writes under the C locale, overflowing
// numbers and the field's null forms included; and read back, every field
// gives what the C locale reads.
TEST(ConfiguracionRegional, UnaTablaDbfSeEscribeYSeLeeIgual) {
  const std::vector<double> valores{182.47868123456789, -0.0, -720, 0.5e-11, 1e20, -1e8, 99999999.99999999999,
                                    20251208, 1e300, -123.456};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Hecha {
    QByteArray bytes;
    std::vector<int> escritos;
    std::vector<std::uint64_t> leidos;
  };
  int vez = 0;
  const auto hacer = [&](bool por_la_biblioteca) {
    Hecha h;
    const QString ruta = dir.filePath(QStringLiteral("T%1.dbf").arg(vez++));
    DBFHandle t = por_la_biblioteca ? DBFCreate(QFile::encodeName(ruta).constData()) : crear_dbf(ruta);
    EXPECT_TRUE(t);
    if (!t) return h;
    DBFAddField(t, "DIA", FTInteger, 8, 0);
    DBFAddField(t, "ANGULO", FTDouble, 19, 11);
    DBFAddField(t, "CORTO", FTDouble, 6, 2);
    DBFAddField(t, "ANCHO", FTDouble, 255, 3);  // wider than the library pads
    for (int r = 0; r < int(valores.size()); ++r)
      for (int c = 0; c < 4; ++c)
        h.escritos.push_back(por_la_biblioteca ? DBFWriteDoubleAttribute(t, r, c, valores[size_t(r)])
                                               : escribir_numero_dbf(t, r, c, valores[size_t(r)]));
    DBFClose(t);
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    h.bytes = f.readAll();
    DBFHandle l = abrir_dbf(ruta, "rb");
    EXPECT_TRUE(l);
    if (!l) return h;
    for (int r = 0; r < DBFGetRecordCount(l); ++r)
      for (int c = 0; c < 4; ++c) h.leidos.push_back(bits(DBFReadDoubleAttribute(l, r, c)));
    DBFClose(l);
    return h;
  };
  Hecha biblioteca;
  {
    EnLocalidad c("C");
    biblioteca = hacer(true);
  }
  igual_en_cada_localidad<Hecha>([&] { return hacer(false); },
                                 [&](const Hecha&, const Hecha& l) {
                                   EXPECT_EQ(l.bytes, biblioteca.bytes);
                                   EXPECT_EQ(l.escritos, biblioteca.escritos);
                                   EXPECT_EQ(l.leidos, biblioteca.leidos);
                                 });
  // The helper refuses a field that is not numeric, or none at all.
  DBFHandle t = crear_dbf(dir.filePath(QStringLiteral("texto.dbf")));
  ASSERT_TRUE(t);
  DBFAddField(t, "NOMBRE", FTString, 10, 0);
  EXPECT_FALSE(escribir_numero_dbf(t, 0, 0, 1.5));
  EXPECT_FALSE(escribir_numero_dbf(t, 0, 1, 1.5));
  DBFClose(t);
}

// The delivered tables read by the almanac give the same numbers.
TEST(ConfiguracionRegional, LasTablasEntregadasSeLeenIgual) {
  CarpetaPrueba carpeta;
  struct Tabla { const char* nombre; QStringList campos; };
  const Tabla tablas[] = {
      {"SI_SO.DBF", {"DIA", "ANGULO", "DECLINACIO", "cte_angulo", "cte_declin", "eq_tiempo", "cte_eq_tie"}},
      {"SI_SI.DBF", {"DIA", "ANG_SI", "cte_ang"}},
      {"SI_VEN.DBF", {"DIA", "ANGULO_V", "DECLIN_V", "CTE_ANG_V", "CTE_DEC_V", "DIST_V"}},
  };
  for (const Tabla& t : tablas) {
    SCOPED_TRACE(t.nombre);
    igual_en_cada_localidad<std::vector<std::uint64_t>>(
        [&] {
          std::vector<std::uint64_t> r;
          const TablaDbf tabla = TablaDbf::cargar(QLatin1String(t.nombre));
          EXPECT_GT(tabla.filas(), 300);
          for (int f = 0; f < tabla.filas(); ++f)
            for (const QString& c : t.campos) r.push_back(bits(tabla.numero(f, c)));
          return r;
        },
        [](const std::vector<std::uint64_t>& c, const std::vector<std::uint64_t>& l) { EXPECT_TRUE(c == l); });
  }
}
