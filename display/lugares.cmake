# The Argentine place dialogs, the place hand-over and the save dialog, part
# of veldrana_display; and the place dialog's two icons, drawn at build time
# into the system's folder.
target_sources(veldrana_display PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/lugar_datos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lugar_entrega.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lugar_dialogo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/explorador_guardado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/explorador.cpp)

add_executable(veldrana-iconos ${CMAKE_CURRENT_LIST_DIR}/iconos.cpp)
target_link_libraries(veldrana-iconos PRIVATE Qt6::Gui)

set(VELDRANA_ICONOS ${VELDRANA_ENTREGA_DIR}/AVISO.ICO ${VELDRANA_ENTREGA_DIR}/BIEN.ICO)
add_custom_command(
  OUTPUT ${VELDRANA_ICONOS}
  COMMAND veldrana-iconos ${VELDRANA_ENTREGA_DIR}
  DEPENDS veldrana-iconos
  COMMENT "Iconos del diálogo de localidades en ${VELDRANA_ENTREGA_DIR}"
  VERBATIM)
veldrana_entregar(iconos_lugares AVISO.ICO BIEN.ICO)
