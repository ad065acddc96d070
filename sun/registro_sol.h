#pragma once
// The Sun's rows of the table of request kinds: the three request items of
// the "Sol" menu. Kinds 1 (hour angle and declination) and 3 (altitude and
// azimuth) run the instant table, kind 2 the rise and set table.
void registrar_pedidos_sol();
