#pragma once
// Texts shown as texts in the failure messages of GoogleTest.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
