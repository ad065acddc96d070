# The system's files as the code lists them (platform/archivos_sistema.def):
# what one of the build's tools makes.
set(VELDRANA_ARCHIVOS_SISTEMA_DEF ${CMAKE_CURRENT_LIST_DIR}/../platform/archivos_sistema.def)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELDRANA_ARCHIVOS_SISTEMA_DEF})

# The name of the list of seals (VELDRANA_LISTA_SELLOS).
file(STRINGS ${VELDRANA_ARCHIVOS_SISTEMA_DEF} linea_sellos REGEX "^VELDRANA_LISTA_SELLOS\\(")
if(NOT linea_sellos MATCHES "^VELDRANA_LISTA_SELLOS\\(\"([^\"]+)\"\\)$")
  message(FATAL_ERROR "${VELDRANA_ARCHIVOS_SISTEMA_DEF}: no nombra una lista de sellos: ${linea_sellos}")
endif()
set(VELDRANA_LISTA_SELLOS ${CMAKE_MATCH_1})

# The files the program writes (every role but Sellado: the databases of
# work tables, the data with a delivered copy, the report): a build puts one
# into the system's folder only where it is missing, and never over what
# the user's requests left there.
file(STRINGS ${VELDRANA_ARCHIVOS_SISTEMA_DEF} lineas REGEX "^VELDRANA_ARCHIVO\\(\"[^\"]+\", *(TrabajoConCopiaVacia|DatosConCopiaEntregada|Informe),")
set(VELDRANA_ARCHIVOS_ESCRITOS)
foreach(linea IN LISTS lineas)
  string(REGEX REPLACE "^VELDRANA_ARCHIVO\\(\"([^\"]+)\".*$" "\\1" nombre "${linea}")
  list(APPEND VELDRANA_ARCHIVOS_ESCRITOS ${nombre})
endforeach()

# veldrana_archivos_hechos_por(HECHO archivos copias_vacias copias_de_bytes)
# For the tool HECHO (Efemerides or Datos): the files it makes, the empty
# copies it makes of its files of work tables, and, as "FILE>COPY" pairs,
# the byte copies of its files of data that the build makes after it.
function(veldrana_archivos_hechos_por hecho var_archivos var_vacias var_copias)
  file(STRINGS ${VELDRANA_ARCHIVOS_SISTEMA_DEF} lineas REGEX "^VELDRANA_ARCHIVO\\(")
  set(archivos)
  set(vacias)
  set(copias)
  set(forma "^VELDRANA_ARCHIVO\\(\"([^\"]+)\", *([A-Za-z]+), *\"([^\"]*)\", *([A-Za-z]+)\\)$")
  foreach(linea IN LISTS lineas)
    if(NOT linea MATCHES "${forma}")
      message(FATAL_ERROR "${VELDRANA_ARCHIVOS_SISTEMA_DEF}: línea que no se entiende: ${linea}")
    endif()
    set(nombre ${CMAKE_MATCH_1})
    set(papel ${CMAKE_MATCH_2})
    set(copia ${CMAKE_MATCH_3})
    if(NOT CMAKE_MATCH_4 STREQUAL hecho)
      continue()
    endif()
    list(APPEND archivos ${nombre})
    if(papel STREQUAL "TrabajoConCopiaVacia")
      list(APPEND vacias ${copia})
    elseif(papel STREQUAL "DatosConCopiaEntregada")
      list(APPEND copias "${nombre}>${copia}")
    endif()
  endforeach()
  set(${var_archivos} ${archivos} PARENT_SCOPE)
  set(${var_vacias} ${vacias} PARENT_SCOPE)
  set(${var_copias} ${copias} PARENT_SCOPE)
endfunction()


# veldrana_entregados_de(HECHO nombres salidas comandos_copia)
# What the tool HECHO delivers: every name (its files, their empty copies
# and their byte copies), their paths in the delivery folder, and the
# commands that make the byte copies, to follow the tool's own command.
function(veldrana_entregados_de hecho var_nombres var_salidas var_comandos)
  veldrana_archivos_hechos_por(${hecho} archivos vacias copias)
  set(nombres ${archivos} ${vacias})
  set(comandos)
  foreach(par IN LISTS copias)
    string(REPLACE ">" ";" par ${par})
    list(GET par 0 original)
    list(GET par 1 copia)
    list(APPEND nombres ${copia})
    list(APPEND comandos COMMAND ${CMAKE_COMMAND} -E copy ${VELDRANA_ENTREGA_DIR}/${original}
                         ${VELDRANA_ENTREGA_DIR}/${copia})
  endforeach()
  list(TRANSFORM nombres PREPEND ${VELDRANA_ENTREGA_DIR}/ OUTPUT_VARIABLE salidas)
  set(${var_nombres} ${nombres} PARENT_SCOPE)
  set(${var_salidas} ${salidas} PARENT_SCOPE)
  set(${var_comandos} ${comandos} PARENT_SCOPE)
endfunction()
