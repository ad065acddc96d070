#pragma once
// What an entry dialog offers the place dialogs to receive a place: its
// three parts (latitude, longitude, zone), each a row of boxes with a pair of
// hemisphere boxes and an arrow per box. The entry dialogs implement it; the
// place dialogs hand a chosen place over through it and know nothing of the
// dialogs' controls.
#include <QStringList>

namespace lugares {

enum class ParteLugar { Latitud, Longitud, Huso };

class ReceptorLugar {
 public:
  // Whether the dialog takes a latitude now (the general dialog keeps its
  // "X" for the kinds that use none; the sidereal-to-civil dialog has none).
  virtual bool toma_latitud() const = 0;
  // Writes the part's boxes in order (degrees, minutes, seconds; hours and
  // minutes for the zone), then its first hemisphere box (north, east) and
  // then its second (south, west), each write as a user's change, so that
  // the dialog's own rules run at once.
  virtual void poner_parte(ParteLugar parte, const QStringList& textos, bool primero, bool segundo) = 0;
  // Sets each arrow of the part to the whole number of its box: the box's
  // leading number (0 when none), rounded.
  virtual void flechas_a_cajas(ParteLugar parte) = 0;

 protected:
  virtual ~ReceptorLugar() = default;
};

}  // namespace lugares
