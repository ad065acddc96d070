#pragma once
// Qt's own words in Spanish: the texts that Qt draws itself (the file prompt,
// the print dialog, the standard buttons) come from Qt's Spanish catalogue,
// whatever the user's locale, as every other word of the almanac is Spanish.
#include <QLibraryInfo>
#include <QString>

namespace platform {

// Loads Qt's Spanish catalogue (qtbase_es) from `carpeta`, by default Qt's own
// translations folder, and installs it in the running application; call it
// once the application exists and before any window. Returns false, changing
// nothing, when the catalogue is missing: Qt's dialogs then keep their own
// words.
bool cargar_traduccion_qt(const QString& carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace platform
