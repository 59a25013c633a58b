# The project's libraries form a line: each links only libraries before it in
# the layer order (so no two can depend on each other), each includes headers
# only of libraries it links (a header-only use compiles without the link and
# would hide a dependency), and the core ones link no screen library, not even
# through another library. Checked every time CMake configures the build; a
# failure names the offending link or include.

# The targets a target links: its own and, for imported or interface targets,
# what they pass on. Generator expressions are read through ($<LINK_ONLY:x>).
function(vq_enlaces_directos target var)
  get_target_property(tipo ${target} TYPE)
  set(propias)
  if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
    get_target_property(imp ${target} IMPORTED)
    if(NOT imp)
      get_target_property(propias ${target} LINK_LIBRARIES)
    endif()
  endif()
  get_target_property(pasadas ${target} INTERFACE_LINK_LIBRARIES)
  set(enlaces)
  foreach(e IN LISTS propias pasadas)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" e "${e}")
    if(TARGET "${e}")
      list(APPEND enlaces ${e})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES enlaces)
  set(${var} ${enlaces} PARENT_SCOPE)
endfunction()

# Every target a target reaches through its links.
function(vq_cierre_enlaces target var)
  set(vistos)
  set(pendientes ${target})
  while(pendientes)
    list(POP_FRONT pendientes t)
    vq_enlaces_directos(${t} enlaces)
    foreach(e IN LISTS enlaces)
      if(NOT e IN_LIST vistos)
        list(APPEND vistos ${e})
        list(APPEND pendientes ${e})
      endif()
    endforeach()
  endwhile()
  set(${var} ${vistos} PARENT_SCOPE)
endfunction()

# A directory and every directory added below it.
function(vq_directorios_bajo dir var)
  set(todos ${dir})
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s IN LISTS subs)
    vq_directorios_bajo(${s} mas)
    list(APPEND todos ${mas})
  endforeach()
  set(${var} ${todos} PARENT_SCOPE)
endfunction()

# The headers of the libraries, each as included ("folder/File.h", relative
# to the include root RAIZ): sets vq_dueno_<header> to the library whose
# sources list it, in the caller's scope.
function(vq_duenos_cabeceras raiz)
  foreach(lib IN LISTS ARGN)
    get_target_property(fuentes ${lib} SOURCES)
    get_target_property(dir_lib ${lib} SOURCE_DIR)
    foreach(f IN LISTS fuentes)
      if(f MATCHES "\\.h$")
        cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${dir_lib} OUTPUT_VARIABLE abs)
        cmake_path(RELATIVE_PATH abs BASE_DIRECTORY ${raiz} OUTPUT_VARIABLE rel)
        set(vq_dueno_${rel} ${lib} PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
endfunction()

# The C++ sources and headers of LIB, as absolute paths.
function(vq_fuentes_de lib var)
  get_target_property(fuentes ${lib} SOURCES)
  get_target_property(dir_lib ${lib} SOURCE_DIR)
  set(r)
  foreach(f IN LISTS fuentes)
    if(f MATCHES "\\.(h|cpp)$")
      cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${dir_lib} OUTPUT_VARIABLE abs)
      list(APPEND r ${abs})
    endif()
  endforeach()
  set(${var} ${r} PARENT_SCOPE)
endfunction()

# Fails when a source of LIB includes a header of a library LIB does not
# reach through its links (CIERRE).
function(vq_comprobar_inclusiones lib cierre)
  vq_fuentes_de(${lib} fuentes)
  foreach(abs IN LISTS fuentes)
    file(STRINGS ${abs} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(l IN LISTS lineas)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" cab "${l}")
      set(dueno "${vq_dueno_${cab}}")
      if(dueno AND NOT dueno STREQUAL lib AND NOT dueno IN_LIST cierre)
        message(FATAL_ERROR "${lib} includes ${cab} of ${dueno}, which it does not link (${abs})")
      endif()
    endforeach()
  endforeach()
endfunction()

# Fails when a source of the core library LIB includes a screen library's
# header through the Qt include root (<QtGui/...>, <QtWidgets/...>): it
# compiles, as that root is on every Qt target, and would call a screen.
function(vq_comprobar_sin_pantalla lib)
  vq_fuentes_de(${lib} fuentes)
  foreach(abs IN LISTS fuentes)
    file(STRINGS ${abs} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*<Qt(Gui|Widgets|PrintSupport|OpenGL)/")
    foreach(l IN LISTS lineas)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*(<[^>]*>).*" "\\1" cab "${l}")
      message(FATAL_ERROR "${lib} includes ${cab}; a core library uses no screen library (${abs})")
    endforeach()
  endforeach()
endfunction()

# ORDEN: the project's libraries, lowest layer first; every library of the
# project (a target named PREFIJO* defined in or below DIRECTORIO, the root
# its headers are included from) must be in it. SIN_VENTANAS: the core
# libraries, whose link closure must not hold any of VENTANAS (the screen
# libraries).
function(vq_comprobar_capas)
  cmake_parse_arguments(C "" "PREFIJO;DIRECTORIO" "ORDEN;SIN_VENTANAS;VENTANAS" ${ARGN})
  set(antes)
  foreach(lib IN LISTS C_ORDEN)
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "Layer order names ${lib}, which is no target")
    endif()
    vq_enlaces_directos(${lib} enlaces)
    foreach(e IN LISTS enlaces)
      if(e MATCHES "^${C_PREFIJO}" AND NOT e IN_LIST antes)
        message(FATAL_ERROR "${lib} links ${e}, which is not below it in the layer order: ${C_ORDEN}")
      endif()
    endforeach()
    list(APPEND antes ${lib})
  endforeach()
  vq_directorios_bajo(${C_DIRECTORIO} directorios)
  foreach(dir IN LISTS directorios)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(tipo ${t} TYPE)
      if(t MATCHES "^${C_PREFIJO}" AND tipo MATCHES "LIBRARY$" AND NOT t IN_LIST C_ORDEN)
        message(FATAL_ERROR "Library ${t} has no place in the layer order: add it to the list")
      endif()
    endforeach()
  endforeach()
  vq_duenos_cabeceras(${C_DIRECTORIO} ${C_ORDEN})
  foreach(lib IN LISTS C_ORDEN)
    vq_cierre_enlaces(${lib} cierre)
    vq_comprobar_inclusiones(${lib} "${cierre}")
    if(lib IN_LIST C_SIN_VENTANAS)
      foreach(v IN LISTS C_VENTANAS)
        if(v IN_LIST cierre)
          message(FATAL_ERROR "${lib} links ${v}; a core library links no screen library")
        endif()
      endforeach()
      vq_comprobar_sin_pantalla(${lib})
    endif()
  endforeach()
endfunction()
