#pragma once
// Golden report files: one layout and one comparison for every folder of
// tests.
//
// Layout. Each folder of tests that keeps golden files has them under
//
//     tests/<folder>/golden/<case>/<FILE>
//
// one subfolder per case, holding the report files that the case writes,
// named as the almanac names them (SALIDA_M.TXT for the short form,
// SALIDA_TIT.TXT and SALIDA.TXT for the long form) and with their bytes as
// written: Windows-1252, CR LF. The golden folder's .gitattributes ("* -text")
// keeps git from touching those bytes.
//
// A case that the headless driver can run also holds `pedido.args`: the
// arguments of veldrana-run after --folder, one option and its value a line
// ("--kind 2"), lines starting with "#" being comments. The driver test
// (tests/tools/test_doradas.cpp) finds every tests/*/golden/*/pedido.args,
// runs each request in a private copy of the system's folder and compares
// the files written with that case. A subsystem adds driver cases by adding
// such folders: no list of cases to edit anywhere.
//
// Use in a test: the CMake function `usar_doradas(<target>)` (tests/CMakeLists)
// defines VELDRANA_DORADAS as the folder's golden/ and links this helper; then
//
//     EXPECT_TRUE(comparar_doradas(VELDRANA_DORADAS, "caso", carpeta.ruta()));
//
// compares the whole report file set: the form written into the folder
// (informes_escritos) must be the case's, each file byte for byte. With a list of names,
// only those files are compared (a test that wrote both forms into one
// folder, or whose heading differs on purpose):
//
//     EXPECT_TRUE(comparar_doradas(VELDRANA_DORADAS, "caso", carpeta.ruta(), {"SALIDA.TXT"}));
//
// On a difference the message names the file and the first differing line
// (line number, the golden line and the written one, as UTF-8 text with the
// line end shown), and the written file is kept for a look under the test's
// working folder in doradas_escritas/<case>/.
//
// Regeneration, on demand only: with the environment variable
// VELDRANA_REGENERAR_DORADAS=1 the comparison writes the files of the run
// over the golden ones (creating the case folder; in a whole-set comparison
// removing golden report files the run no longer writes) and passes. Under
// CI (the variable CI set and not empty) it refuses: the comparison fails and
// nothing is written. Run the
// one test that writes the case, then read the diff before committing:
//
//     VELDRANA_REGENERAR_DORADAS=1 ctest -R sun_sol_salida_corto
//     git diff --stat tests/
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The names of the almanac's report files.
const QStringList& archivos_informe();

// The report files of the form(s) written into a folder, sorted: SALIDA_M.TXT
// when it exists; SALIDA_TIT.TXT and SALIDA.TXT when SALIDA_TIT.TXT exists (a
// SALIDA.TXT without it is the template an entry dialog leaves, not a report).
QStringList informes_escritos(const QString& carpeta);

// Compares the report files written into `carpeta_escrita` with the golden
// case `caso` of `carpeta_doradas`: the whole set when `archivos` is empty,
// otherwise only the files named.
::testing::AssertionResult comparar_doradas(const QString& carpeta_doradas, const QString& caso,
                                            const QString& carpeta_escrita, const QStringList& archivos = {});

// Whether this run asks to regenerate golden files (VELDRANA_REGENERAR_DORADAS=1).
bool regenerar_doradas();

// Whether this run is under CI (CI set and not empty): no regeneration there.
bool en_integracion_continua();
