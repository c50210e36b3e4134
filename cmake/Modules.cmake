# Helpers that keep every folder's CMakeLists.txt to a line or two.
#
# solitaire_module(NAME DIR dir... [DEPS ...] [BACKENDS] [RECURSIVE]) builds one static library from every
# .cpp directly in each DIR (below it with RECURSIVE; in DIR/backends/* with BACKENDS), with src/ as the
# include root and our warning set.
# solitaire_tests(NAME DIR dir... DEPS ... [RECURSIVE]) builds one GoogleTest program from the .cpp files
# in the DIRs and registers its cases with CTest.

set(SOLITAIRE_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
# GCC 12 at -O3 reports out-of-bounds copies inside std::string concatenation that cannot happen
# (its inlined small-string paths, a known false positive of that release); keep the rest fatal.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND SOLITAIRE_WARNINGS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
endif()

# Sets OUT to the .cpp files directly in each folder, or below it when RECURSIVE is true.
function(solitaire_collect_sources out recursive)
  set(found_all)
  foreach(dir ${ARGN})
    if(recursive)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    endif()
    list(APPEND found_all ${found})
  endforeach()
  set(${out} ${found_all} PARENT_SCOPE)
endfunction()

function(solitaire_warnings target)
  target_compile_options(${target} PRIVATE ${SOLITAIRE_WARNINGS})
endfunction()

function(solitaire_module name)
  cmake_parse_arguments(M "BACKENDS;RECURSIVE" "" "DIR;DEPS" ${ARGN})
  solitaire_collect_sources(sources "${M_RECURSIVE}" ${M_DIR})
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
  cmake_parse_arguments(T "RECURSIVE" "" "DIR;DEPS" ${ARGN})
  solitaire_collect_sources(sources "${T_RECURSIVE}" ${T_DIR})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  solitaire_warnings(${name})
  # NO_PRETTY_VALUES: every parameterized suite names its cases with a name generator. Without it, the
  # CMake of Debian 12 keeps GoogleTest's "# GetParam() = <bytes>" comment in the names of such cases.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
