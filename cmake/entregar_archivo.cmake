# Puts one delivered file into the system's folder, run as
#   cmake -DORIGEN=FILE -DDESTINO=FILE -DMODO=reemplazar|si_falta -P entregar_archivo.cmake
# The file is first copied whole to a hidden name beside its place, then
# renamed into it in one step: the program, running in the folder meanwhile,
# finds the old file or the new one, never part of one. `reemplazar` puts it
# in place of what stands there (a table the program only reads, the seal
# list); `si_falta` puts it there only when nothing stands at its name (a
# database the program writes: what the user's requests left in it stays,
# and the program puts back a damaged one itself from its delivered copy).
cmake_minimum_required(VERSION 3.25)
foreach(v ORIGEN DESTINO MODO)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "entregar_archivo: falta ${v}")
  endif()
endforeach()
if(MODO STREQUAL "si_falta" AND (EXISTS "${DESTINO}" OR IS_SYMLINK "${DESTINO}"))
  return()
elseif(NOT MODO STREQUAL "si_falta" AND NOT MODO STREQUAL "reemplazar")
  message(FATAL_ERROR "entregar_archivo: modo desconocido ${MODO}")
endif()
cmake_path(GET DESTINO PARENT_PATH carpeta)
cmake_path(GET DESTINO FILENAME nombre)
# What a build stopped part-way left under the hidden names of this file.
file(GLOB viejos LIST_DIRECTORIES false "${carpeta}/.${nombre}.entrega-*")
if(viejos)
  file(REMOVE ${viejos})
endif()
string(RANDOM LENGTH 12 ALPHABET 0123456789abcdefghijklmnopqrstuvwxyz azar)
set(temporal "${carpeta}/.${nombre}.entrega-${azar}")
file(COPY_FILE "${ORIGEN}" "${temporal}" RESULT copiado)
if(NOT copiado EQUAL 0)
  file(REMOVE "${temporal}")
  message(FATAL_ERROR "entregar_archivo: no se pudo copiar ${ORIGEN} en ${temporal}: ${copiado}")
endif()
if(MODO STREQUAL "si_falta")
  # Never over a file that came meanwhile.
  # (CMake may do it as a second link to the file: the hidden name goes
  # afterwards.)
  file(RENAME "${temporal}" "${DESTINO}" RESULT puesto NO_REPLACE)
  if(EXISTS "${temporal}")
    file(REMOVE "${temporal}")
  endif()
  if(NOT puesto EQUAL 0 AND (EXISTS "${DESTINO}" OR IS_SYMLINK "${DESTINO}"))
    return()
  endif()
else()
  file(RENAME "${temporal}" "${DESTINO}" RESULT puesto)
endif()
if(NOT puesto EQUAL 0)
  file(REMOVE "${temporal}")
  message(FATAL_ERROR "entregar_archivo: no se pudo poner ${DESTINO}: ${puesto}")
endif()
