#pragma once
// Adds the sidereal time table to the table of request kinds: kind 9, menu
// item "Tiempo Sidéreo" (TIS1, index 0), title "Cálculo del Tiempo Sidéreo",
// no latitude, one row a day, MULTIPLE emptied after the run.
void registrar_pedidos_tiempo();
