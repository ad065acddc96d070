#pragma once
// The text of the almanac's failure that a call raises, for tests that
// compare it with the line the user sees.
#include "platform/errores.h"

#include <QString>
#include <functional>

// The text of the ErrorAlmanaque that `f` raises; empty when it raises none.
inline QString error_de(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::ErrorAlmanaque& e) {
    return e.texto();
  }
  return QString();
}
