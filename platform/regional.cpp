/*
 * Keeps the process's number and date forms in one static; fijar_regional_almanaque resets them to
 * Regional's defaults.
 */
#include "platform/regional.h"

namespace platform {

namespace {
Regional& actual() {
  static Regional r;
  return r;
}
}  // namespace

const Regional& regional() { return actual(); }

void fijar_regional_almanaque() { actual() = Regional{}; }

void fijar_regional(const Regional& r) { actual() = r; }

}  // namespace platform
