#pragma once
// Adds every computing folder's request kinds to the table of request kinds
// (foundations/pedidos.h). The program and the headless driver call it once
// at start-up; it is the one list of the folders that compute requests.
void registrar_pedidos();
