#pragma once
// Registers the Sun's computing entries with the general request: kinds 1
// (hour angle and declination) and 3 (altitude and azimuth) run the instant
// table, kind 2 the rise and set table. The program and the headless driver
// call it at start-up.
void registrar_calculos_sol();
