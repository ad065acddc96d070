#pragma once
// Number and date forms of the almanac: decimal ",", thousands ".", dates
// "dd/MM/yy" and times "HH:mm:ss". They are a setting of this process only,
// read by our own formatters; the user's system settings are never touched.
#include <QChar>
#include <QString>

namespace platform {

struct Regional {
  QChar decimal = QLatin1Char(',');
  QChar miles = QLatin1Char('.');
  QString fecha_corta = QStringLiteral("dd/MM/yy");
  QString fecha_larga = QStringLiteral("dd/MM/yy");
  QString hora = QStringLiteral("HH:mm:ss");
};

const Regional& regional();

// The start-up step: puts the almanac's forms in force for the whole process.
void fijar_regional_almanaque();

// Replaces the forms in force (tests use it to show that formatters follow them).
void fijar_regional(const Regional& r);

}  // namespace platform
