#pragma once
// The planets' rows of the table of request kinds: for each of Mars,
// Jupiter, Saturn and Venus, a submenu of "Planetas" with the hour angle and
// declination item (kind 6), the altitude and azimuth item (kind 7) and the
// rise and set item (kind 8).
void registrar_pedidos_planetas();
