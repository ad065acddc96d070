/*
 * Holds the single shared Estado, built on the first estado() call.
 */
#include "foundations/estado.h"

Estado& estado() {
  static Estado e;
  return e;
}
