# Helpers that keep every folder's CMakeLists.txt to a line or two.
#
# solitaire_module(NAME DIR dir... [DEPS ...] [BACKENDS] [RECURSIVE] [EXCLUDE dir...]) builds one static
# library from every .cpp directly in each DIR (below it with RECURSIVE, leaving out the EXCLUDE folders,
# which are libraries of their own; in DIR/backends/* with BACKENDS), with our warning set.
# solitaire_tests(NAME DIR dir... DEPS ... [RECURSIVE]) builds one GoogleTest program from the .cpp files
# in the DIRs and registers its cases with CTest.
#
# Layers: the game's libraries under src/ are declared bottom up, and a library sees only the headers of
# itself and of the libraries it links. Each library's headers are linked (as symbolic links) into an
# include root of its own under the build tree, and the root travels with the library to whoever links
# it; src/ itself is never an include path. So a lower library that includes a higher one's header does
# not compile, and one that names a higher library in its DEPS stops the configure step.

option(SOLITAIRE_WERROR "Treat compiler warnings as errors" ON)
set(SOLITAIRE_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
if(SOLITAIRE_WERROR)
    list(APPEND SOLITAIRE_WARNINGS -Werror)
endif()
# GCC 12 at -O3 reports out-of-bounds copies inside std::string concatenation that cannot happen
# (its inlined small-string paths, a known false positive of that release); keep the rest fatal.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND SOLITAIRE_WARNINGS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
endif()

set(SOLITAIRE_SRC ${PROJECT_SOURCE_DIR}/src)
set(SOLITAIRE_LAYERS ${PROJECT_BINARY_DIR}/layers)

# Sets OUT to the files matching PATTERN directly in each folder, or below it when RECURSIVE is true,
# leaving out everything below the folders in EXCLUDE.
function(solitaire_collect out recursive pattern exclude)
  set(found_all)
  foreach(dir ${ARGN})
    if(recursive)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/${pattern})
    else()
      file(GLOB found CONFIGURE_DEPENDS ${dir}/${pattern})
    endif()
    list(APPEND found_all ${found})
  endforeach()
  foreach(skip ${exclude})
    list(FILTER found_all EXCLUDE REGEX "^${skip}/")
  endforeach()
  set(${out} ${found_all} PARENT_SCOPE)
endfunction()

# Kept for the test programs' folders.
function(solitaire_collect_sources out recursive)
  solitaire_collect(found "${recursive}" "*.cpp" "" ${ARGN})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(solitaire_warnings target)
  target_compile_options(${target} PRIVATE ${SOLITAIRE_WARNINGS})
endfunction()

# The include root of a library whose folders lie under src/ (empty for others). The framework is one
# root holding all of src/engine (its modules keep their own order by their DEPS); every game library
# gets a root with links to its own headers only.
function(solitaire_include_root name out recursive exclude)
  set(dirs ${ARGN})
  list(GET dirs 0 first)
  if(first MATCHES "^${SOLITAIRE_SRC}/engine(/|$)")
    set(root ${SOLITAIRE_LAYERS}/engine)
    if(NOT EXISTS ${root}/engine)
      file(MAKE_DIRECTORY ${root})
      file(CREATE_LINK ${SOLITAIRE_SRC}/engine ${root}/engine SYMBOLIC)
    endif()
    set(${out} ${root} PARENT_SCOPE)
    return()
  endif()
  if(NOT first MATCHES "^${SOLITAIRE_SRC}/")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(root ${SOLITAIRE_LAYERS}/${name})
  # Rebuilt each configure, so a moved or deleted header leaves no link behind.
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  solitaire_collect(headers "${recursive}" "*.h" "${exclude}" ${dirs})
  foreach(header ${headers})
    file(RELATIVE_PATH rel ${SOLITAIRE_SRC} ${header})
    get_filename_component(parent ${root}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${header} ${root}/${rel} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(solitaire_module name)
  cmake_parse_arguments(M "BACKENDS;RECURSIVE" "" "DIR;DEPS;EXCLUDE" ${ARGN})
  solitaire_collect(sources "${M_RECURSIVE}" "*.cpp" "${M_EXCLUDE}" ${M_DIR})
  if(M_BACKENDS)
    foreach(dir ${M_DIR})
      file(GLOB_RECURSE backend_sources CONFIGURE_DEPENDS ${dir}/backends/*.cpp)
      list(APPEND sources ${backend_sources})
    endforeach()
  endif()
  solitaire_include_root(${name} root "${M_RECURSIVE}" "${M_EXCLUDE}" ${M_DIR})
  set_property(GLOBAL APPEND PROPERTY SOLITAIRE_MODULES ${name})
  set_property(GLOBAL APPEND PROPERTY SOLITAIRE_MODULE_SOURCES ${sources})
  set_property(GLOBAL PROPERTY SOLITAIRE_DEPS_${name} ${M_DEPS})
  if(NOT sources)
    add_library(${name} INTERFACE)
    if(root)
      target_include_directories(${name} INTERFACE ${root})
    endif()
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  if(root)
    target_include_directories(${name} PUBLIC ${root})
  endif()
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  solitaire_warnings(${name})
endfunction()

# Runs once every folder is read: a library may name in DEPS only libraries declared before it (below
# it), and every .cpp under src/ belongs to exactly one library or program.
function(solitaire_check_layers)
  get_property(modules GLOBAL PROPERTY SOLITAIRE_MODULES)
  foreach(name ${modules})
    list(FIND modules ${name} level)
    get_property(deps GLOBAL PROPERTY SOLITAIRE_DEPS_${name})
    foreach(dep ${deps})
      list(FIND modules ${dep} dep_level)
      if(dep_level GREATER_EQUAL level)
        message(FATAL_ERROR "${name} uses ${dep}, which is not below it in the layers (src/CMakeLists.txt)")
      endif()
    endforeach()
  endforeach()
  get_property(owned GLOBAL PROPERTY SOLITAIRE_MODULE_SOURCES)
  get_property(others GLOBAL PROPERTY SOLITAIRE_OTHER_SOURCES)
  list(APPEND owned ${others})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${SOLITAIRE_SRC}/*.cpp)
  foreach(file ${all})
    list(FIND owned ${file} at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${file} belongs to no library: give its folder a line in src/CMakeLists.txt")
    endif()
    list(REMOVE_AT owned ${at})
    list(FIND owned ${file} again)
    if(NOT again EQUAL -1)
      message(FATAL_ERROR "${file} is built into two libraries: exclude it from one of them")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL solitaire_check_layers)

function(solitaire_tests name)
  cmake_parse_arguments(T "RECURSIVE" "" "DIR;DEPS" ${ARGN})
  solitaire_collect_sources(sources "${T_RECURSIVE}" ${T_DIR})
  if(NOT sources)
    return()
  endif()
  # A program that links the game resets the game's process-wide state before every test.
  if("game" IN_LIST T_DEPS OR "game_scene" IN_LIST T_DEPS)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/game/ResetProcessState.cpp)
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # The program sees src/ headers through the libraries it links.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  solitaire_warnings(${name})
  # NO_PRETTY_VALUES: every parameterized suite names its cases with a name generator. Without it, the
  # CMake of Debian 12 keeps GoogleTest's "# GetParam() = <bytes>" comment in the names of such cases.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
