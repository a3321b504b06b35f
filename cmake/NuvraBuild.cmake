# Shared build settings: ccache, warnings, sanitizers and the helpers that declare one
# library per folder and one test executable per library.

find_program(NUVRA_CCACHE ccache)
if(NUVRA_CCACHE)
  # CI builds a fresh clone in another folder: hash paths relative to the source root so
  # that its compiles hit the cache a session filled.
  set(_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime,time_macros ${NUVRA_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

add_compile_options(-fwrapv -ffp-contract=off -mcx16 -Wall -Wextra -Wno-unused-parameter)
# Keep absolute paths out of debug info so cached objects are identical across checkouts.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)

if(NUVRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(NUVRA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

find_package(Threads REQUIRED)

# nuvra_library(<target> [DEPS ...] [ALWAYS_LINKED files...]): one library from every source
# below the current folder. Include paths are rooted at the source tree. ALWAYS_LINKED sources
# are compiled once and linked into every executable that uses the library, whether or not
# anything references them (the global allocation operators: a sanitizer runtime defines its
# own, so an archive member would never be pulled in).
function(nuvra_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;ALWAYS_LINKED" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  set(_always "")
  foreach(_file ${ARG_ALWAYS_LINKED})
    list(APPEND _always ${CMAKE_CURRENT_SOURCE_DIR}/${_file})
  endforeach()
  if(_always)
    list(REMOVE_ITEM _sources ${_always})
  endif()
  if(NOT _sources)
    # A folder whose first sources have not landed yet still configures.
    set(_sources ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${_sources} "")
  endif()
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(_always)
    add_library(${target}_always OBJECT ${_always})
    target_include_directories(${target}_always PRIVATE ${CMAKE_SOURCE_DIR})
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_always>)
  endif()
endfunction()

# nuvra_tests(<target> <library> [DEPS ...]): one GoogleTest executable from every test
# source below the current folder.
function(nuvra_tests target library)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${_sources})
  target_link_libraries(${target} PRIVATE ${library} ${ARG_DEPS} GTest::gtest GTest::gmock Threads::Threads)
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
