# Tests of the Argentine place dialogs, the place hand-over and the save
# dialog (windows, offscreen).
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(test_lugares
  ${CMAKE_CURRENT_LIST_DIR}/test_lugares.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_explorador.cpp)
target_link_libraries(test_lugares PRIVATE veldrana_test_main_gui veldrana_display veldrana_registro Qt6::Test)
add_dependencies(test_lugares sistema_completo iconos_lugares)
gtest_discover_tests(test_lugares DISCOVERY_MODE PRE_TEST)
probar_con_otras_letras(test_lugares "Lugares.*")

# The hand-over into the program's own general entry dialog.
if(TARGET veldrana_app)
  target_sources(test_lugares PRIVATE ${CMAKE_CURRENT_LIST_DIR}/test_lugares_app.cpp)
  target_link_libraries(test_lugares PRIVATE veldrana_app veldrana_display)
endif()

# Screenshots of the place dialog and the save dialog in the program's main
# window (see captura_lugares.cpp).
if(TARGET veldrana_app)
  add_executable(captura_lugares ${CMAKE_CURRENT_LIST_DIR}/captura_lugares.cpp)
  target_link_libraries(captura_lugares PRIVATE veldrana_test_support veldrana_app veldrana_display Qt6::Test)
endif()
