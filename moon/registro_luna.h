#pragma once
// Adds the Moon's request kinds to the table of request kinds
// (foundations/pedidos.h): the menu "Luna" items "Evento del Día y Tránsito"
// (EDYT) and "Dados por el Tránsito" (DPTR), kind 4 in its two report modes,
// and "Altura y Azimut" (DAAL), kind 5.
void registrar_pedidos_luna();
