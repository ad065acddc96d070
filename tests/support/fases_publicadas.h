#pragma once
// Principal phases of the Moon as published by the U.S. Naval Observatory,
// "Phases of the Moon" for 2025 and 2026 (UT, to the minute): a second
// source for the delivered phase table and for the phase search.
#include <vector>

struct FasePublicada {
  int anio, mes, dia, hora, minuto;
  const char* luna;  // "LN" new moon, "LL" full moon
};

inline const std::vector<FasePublicada>& fases_publicadas() {
  static const std::vector<FasePublicada> fases{
      {2025, 12, 20, 1, 43, "LN"},
      {2026, 1, 3, 10, 3, "LL"},
      {2026, 1, 18, 19, 52, "LN"},
      {2026, 2, 1, 22, 9, "LL"},
      {2026, 2, 17, 12, 1, "LN"},   // annular solar eclipse
      {2026, 3, 3, 11, 38, "LL"},   // total lunar eclipse
      {2026, 5, 31, 8, 45, "LL"},   // second full moon of May
      {2026, 8, 12, 17, 37, "LN"},  // total solar eclipse
  };
  return fases;
}
