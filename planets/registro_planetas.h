#pragma once
// Adds the planets' request kinds to the table of request kinds: for each of
// Mars, Jupiter, Saturn and Venus, "Ang. Hor. y Declinación" (kind 6),
// "Altura y Azimut" (kind 7) and "Salida y Puesta" (kind 8) of the menu
// "Planetas".
void registrar_pedidos_planetas();
