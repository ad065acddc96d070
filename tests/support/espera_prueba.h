#pragma once
// The tests' hang guard: how long a test waits for what ends by itself (a
// process it started, a thread, a file that a run makes) before it calls it
// hung and fails. It is no time limit: a very busy machine never reaches it.
inline constexpr int kEsperaColgada = 10 * 60 * 1000;  // milliseconds
