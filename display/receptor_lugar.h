#pragma once
// What an entry dialog offers to receive a place: its three parts (latitude,
// longitude, zone), each a row of boxes with an arrow per box and a pair of
// hemisphere boxes. The entry dialogs implement it; the place dialogs, the
// world-city list and the restoring of the stored request write a place
// through it and know nothing of the dialogs' controls. A dialog without the
// controls of a part (the sidereal-to-civil dialog has no latitude) ignores
// what is written to that part.
#include <QString>
#include <QStringList>

namespace lugares {

enum class ParteLugar { Latitud, Longitud, Huso };

// The boxes of a part: degrees, minutes and seconds; the zone's hours and
// minutes.
constexpr int cajas_de(ParteLugar parte) { return parte == ParteLugar::Huso ? 2 : 3; }

class ReceptorLugar {
 public:
  // Whether the dialog takes a latitude now (the general dialog keeps its
  // "X" for the kinds that use none; the sidereal-to-civil dialog has none).
  virtual bool toma_latitud() const = 0;
  // Writes box `indice` of the part (0 degrees or hours, 1 minutes, 2
  // seconds) as a user's change, so that the dialog's own rules run at once.
  virtual void poner_caja(ParteLugar parte, int indice, const QString& texto) = 0;
  // Sets the part's first hemisphere box (north, east) and then its second
  // (south, west), each as a user's change.
  virtual void poner_par(ParteLugar parte, bool primero, bool segundo) = 0;
  // Sets the arrow of box `indice` from its box, as code sets it: to the
  // box's leading number (0 when none), rounded; a number the arrow cannot
  // take is held at the nearest value it can, and the box then shows that
  // value.
  virtual void flecha_a_caja(ParteLugar parte, int indice) = 0;

 protected:
  virtual ~ReceptorLugar() = default;
};

// A whole part: its boxes in order from `textos` (fewer texts write fewer
// boxes), then its hemisphere pair.
inline void poner_parte(ReceptorLugar& receptor, ParteLugar parte, const QStringList& textos, bool primero,
                        bool segundo) {
  for (int i = 0; i < cajas_de(parte) && i < textos.size(); ++i) receptor.poner_caja(parte, i, textos[i]);
  receptor.poner_par(parte, primero, segundo);
}

// Every arrow of a part from its box, in order.
inline void flechas_a_cajas(ReceptorLugar& receptor, ParteLugar parte) {
  for (int i = 0; i < cajas_de(parte); ++i) receptor.flecha_a_caja(parte, i);
}

}  // namespace lugares
