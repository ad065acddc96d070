#pragma once
// The sidereal time table's row of the table of request kinds: kind 9, the
// first item of the sidereal time menu (TIS1, index 0), no latitude, one row
// a day, MULTIPLE emptied after the run.
void registrar_pedidos_tiempo();
