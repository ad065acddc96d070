#pragma once
// The Moon's rows of the table of request kinds (foundations/pedidos.h): the
// two items of the rise-and-set submenu of "Luna" (EDYT and DPTR), kind 4 in
// its two report modes, and the altitude and azimuth item (DAAL), kind 5.
void registrar_pedidos_luna();
