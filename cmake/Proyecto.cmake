# One static library per source folder: every .cpp of the folder (and of the
# sub-folders named in SUBDIRS) goes in; headers are included as "folder/File.h"
# relative to src/.
function(vq_library name)
  cmake_parse_arguments(L "" "" "SUBDIRS;LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(d IN LISTS L_SUBDIRS)
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${more})
  endforeach()
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LINKS})
endfunction()

# One test program per tests/ folder; each test is registered with CTest.
# Widget tests run on the offscreen platform (set in the shared main()).
# SERIAL: timing bounds, run alone so parallel tests do not skew them.
function(vq_test name)
  cmake_parse_arguments(T "SERIAL" "" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE vq_testmain ${T_LINKS})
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
