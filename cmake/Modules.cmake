# Helpers that keep every folder's CMakeLists.txt to a line or two.
#
# solitaire_module(NAME DIR dir [DEPS ...]) builds one static library from every .cpp directly in DIR
# (and in DIR/backends/* when BACKENDS is given), with src/ as the include root and our warning set.
# solitaire_tests(NAME DIR dir DEPS ...) builds one GoogleTest program from the .cpp files in DIR and
# registers its cases with CTest.

set(SOLITAIRE_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

function(solitaire_warnings target)
  target_compile_options(${target} PRIVATE ${SOLITAIRE_WARNINGS})
endfunction()

function(solitaire_module name)
  cmake_parse_arguments(M "BACKENDS" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(M_BACKENDS)
    file(GLOB_RECURSE backend_sources CONFIGURE_DEPENDS ${M_DIR}/backends/*.cpp)
    list(APPEND sources ${backend_sources})
  endif()
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  solitaire_warnings(${name})
endfunction()

function(solitaire_tests name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  solitaire_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()
