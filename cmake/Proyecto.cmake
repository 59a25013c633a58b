# One static library per source folder: every .cpp of the folder (and of the
# sub-folders named in SUBDIRS) goes in; headers are included as "folder/File.h"
# relative to src/. A folder that holds a headless core and the windows on
# top of it builds two: the core with EXCEPT (base names whose .cpp and .h
# stay out), the windows with ONLY (base names whose .cpp and .h go in).
function(vq_library name)
  cmake_parse_arguments(L "" "" "SUBDIRS;LINKS;ONLY;EXCEPT" ${ARGN})
  if(L_ONLY)
    vq_archivos_de(srcs hdrs ${L_ONLY})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(d IN LISTS L_SUBDIRS)
      file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
      list(APPEND srcs ${more})
    endforeach()
    file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    vq_archivos_de(fuera_srcs fuera_hdrs ${L_EXCEPT})
    list(REMOVE_ITEM srcs ${fuera_srcs} "")
    list(REMOVE_ITEM hdrs ${fuera_hdrs} "")
  endif()
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LINKS})
  vq_sin_avisos(${name})
endfunction()

# The program's own code and its tests build without a warning (the
# project's compiler; another one, or the instrumented build, only warns).
function(vq_sin_avisos name)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT VQ_FUZZ)
    target_compile_options(${name} PRIVATE -Werror)
  endif()
endfunction()

# The .cpp and .h files of the folder with these base names (those that exist).
function(vq_archivos_de var_srcs var_hdrs)
  set(srcs)
  set(hdrs)
  foreach(base IN LISTS ARGN)
    foreach(ext cpp h)
      set(f ${CMAKE_CURRENT_SOURCE_DIR}/${base}.${ext})
      if(EXISTS ${f} AND ext STREQUAL "cpp")
        list(APPEND srcs ${f})
      elseif(EXISTS ${f})
        list(APPEND hdrs ${f})
      endif()
    endforeach()
  endforeach()
  set(${var_srcs} ${srcs} PARENT_SCOPE)
  set(${var_hdrs} ${hdrs} PARENT_SCOPE)
endfunction()

# One test program per tests/ folder; each test is registered with CTest.
# Widget tests run on the offscreen platform (set in the shared main()).
# SERIAL: timing bounds, run alone so parallel tests do not skew them.
# NUCLEO: tests of the core, run under a QCoreApplication, where a widget
# fails the test.
function(vq_test name)
  cmake_parse_arguments(T "SERIAL;NUCLEO" "" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  vq_sin_avisos(${name})
  if(T_NUCLEO)
    target_link_libraries(${name} PRIVATE vq_testmain_nucleo ${T_LINKS})
    # A core test program runs as a program without a screen: nothing it
    # links reaches QtGui or QtWidgets.
    vq_cierre_enlaces(${name} cierre)
    foreach(v Qt6::Gui Qt6::Widgets)
      if(v IN_LIST cierre)
        message(FATAL_ERROR "${name} links ${v}; a core test program links no screen library")
      endif()
    endforeach()
  else()
    target_link_libraries(${name} PRIVATE vq_testmain ${T_LINKS})
  endif()
  target_compile_definitions(${name} PRIVATE
    VQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VQ_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  set(serial FALSE)
  if(T_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RUN_SERIAL ${serial})
endfunction()
