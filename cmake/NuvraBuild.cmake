# Shared build settings: ccache, warnings, sanitizers and the helpers that declare one
# library per folder and one test executable per library.

find_program(NUVRA_CCACHE ccache)
if(NUVRA_CCACHE)
  # CI builds a fresh clone in another folder: hash paths relative to the source root so
  # that its compiles hit the cache a session filled.
  set(_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime,time_macros,pch_defines ${NUVRA_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/BatchLimits.cmake)

add_compile_options(-fwrapv -ffp-contract=off -mcx16 -Wall -Wextra -Wno-unused-parameter)
# Keep absolute paths out of debug info so cached objects are identical across checkouts.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
# Inline member functions stay inside their library: the libraries then export about a fifth of the
# weak symbols they did, and the dynamic linker binds that many fewer at every program start (about
# an eighth of a player run's processor time). No code compares the addresses of inline functions
# taken in two libraries; their static locals keep their one instance.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fvisibility-inlines-hidden>)

if(NUVRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # The undefined-behaviour checks on every pointer use (null, alignment, dynamic type) are about
  # two fifths of a library unit's compile time and slow every run; the address checks still
  # catch what a null or stray pointer reads or writes. NUVRA_SANITIZE_POINTER_USE keeps them in
  # the libraries.
  if(NOT NUVRA_SANITIZE_POINTER_USE)
    add_compile_options(-fno-sanitize=null,alignment,vptr)
  endif()
  # The pointer-arithmetic check (a pointer moved past the end of the address space) instruments
  # every pointer and iterator step: about a tenth of a library unit's compile time and a fifth of
  # its code, for a fault that the address checks catch anyway where the pointer is used.
  add_compile_options(-fno-sanitize=pointer-overflow)
  # Each checked load and store calls the sanitizer's check instead of carrying it inline: the same
  # checks, for about a tenth less compile time and smaller objects.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(--param=asan-instrumentation-with-call-threshold=0)
  endif()
  add_link_options(-fsanitize=address,undefined)
  # Fixed-address test programs: a position-independent one carries a dynamic relocation for every
  # pointer in its (sanitizer-padded) data, about a third of each program's size on disk.
  add_link_options(-no-pie)
  # The test and benchmark programs' own code (test bodies, fixtures, benchmark loops) leaves out
  # the pointer-use checks in any case: they are a third of its compile time. It leaves out the
  # guard zones round its own stack variables too (and their poisoning after each scope): the
  # assertion macros make a temporary or two per line, and guarding them was a fifth of a test
  # unit's compile time and two fifths of its code. The libraries under test keep both; the
  # programs' heap and global checks stay.
  set(NUVRA_PROGRAM_COMPILE_OPTIONS -fno-sanitize=null,alignment,vptr)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND NUVRA_PROGRAM_COMPILE_OPTIONS --param=asan-stack=0)
  endif()
endif()
if(NUVRA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The fastest linker there is: mold, else lld, else the compiler's default (NUVRA_LINKER names
# one, "default" keeps the compiler's).
set(NUVRA_LINKER "" CACHE STRING "Linker for -fuse-ld (empty: mold, else lld, else the default)")
set(_linkers ${NUVRA_LINKER})
if(NOT _linkers)
  set(_linkers mold lld)
endif()
if(NOT NUVRA_LINKER STREQUAL "default")
  include(CheckLinkerFlag)
  foreach(_linker ${_linkers})
    check_linker_flag(CXX -fuse-ld=${_linker} NUVRA_HAS_LINKER_${_linker})
    if(NUVRA_HAS_LINKER_${_linker})
      add_link_options(-fuse-ld=${_linker})
      break()
    endif()
  endforeach()
endif()

# GCC collects its own memory many times in each compile; with a gigabyte before the first
# collection (each compile then takes 100-200 MB more, which the build machines have) a unit
# compiles in 6-8% less time, test and library units alike.
add_compile_options("$<$<COMPILE_LANG_AND_ID:CXX,GNU>:--param=ggc-min-expand=400;--param=ggc-min-heapsize=1048576>"
                    "$<$<COMPILE_LANG_AND_ID:C,GNU>:--param=ggc-min-expand=400;--param=ggc-min-heapsize=1048576>")

find_package(Threads REQUIRED)

if(NUVRA_SHARED_LIBRARIES)
  set(NUVRA_LIBRARY_TYPE SHARED)
  # Static archives (the LZMA coders) end up inside shared libraries too.
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # Executables find the libraries in the build tree; a rebuilt library does not relink what
  # links it (the dynamic linker binds its symbols at start).
  set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
  # A library's calls to its own functions bind to them when it is linked, not by the dynamic
  # linker's name look-up through every library loaded: with two hundred libraries those look-ups
  # were a third of a test program's start and a quarter of a short player run. Data (singletons,
  # function-local statics, type records) still resolve to one copy for the whole process.
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-Bsymbolic-functions")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,-Bsymbolic-functions")
  # Each library (and script assembly) names only the libraries whose symbols it uses, not every
  # library its links pass on: the dynamic linker matches each needed name against every library
  # already loaded, and the libraries named some sixteen thousand (the script assembly 244, matched
  # again at its load). The programs keep every library they link: a program exports its copy of
  # an inline variable (a test's hook into a library) only to a library it names itself, and a
  # library reached through another one would bind to a second copy of its own.
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,--as-needed")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,--as-needed")
else()
  set(NUVRA_LIBRARY_TYPE STATIC)
endif()

# nuvra_skip_nested_folders(<sources-var>): drops from the list the sources below any subfolder of
# the current folder that has a CMakeLists.txt of its own (that folder declares its own target).
macro(nuvra_skip_nested_folders _var)
  file(GLOB_RECURSE _nuvra_nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_nuvra_lists ${_nuvra_nested})
    get_filename_component(_nuvra_dir ${_nuvra_lists} DIRECTORY)
    string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" _nuvra_dir "${_nuvra_dir}")
    list(FILTER ${_var} EXCLUDE REGEX "^${_nuvra_dir}/")
  endforeach()
endmacro()

# The standard headers that most library sources include: about 145,000 lines under every batch,
# parsed once into one precompiled header that all libraries share. It is made by a target of its
# own, with the libraries' compile line and no definitions of any library's, so that the compiler
# takes it for every library (the libraries' own definitions and include folders do not touch
# these headers). Sources still include what they use.
set(NUVRA_LIBRARY_PRECOMPILED_HEADERS
    algorithm array atomic chrono cmath cstdarg cstdint cstdio cstdlib cstring deque functional
    limits list map memory mutex ostream set sstream string string_view unordered_map unordered_set
    utility vector)
function(_nuvra_library_precompile target)
  if(NOT NUVRA_PRECOMPILE)
    return()
  endif()
  if(NOT TARGET nuvra_library_precompiled)
    # A C source too: libraries with C sources take the C header of the same target.
    set(_empty ${CMAKE_BINARY_DIR}/nuvra_library_precompiled.cpp ${CMAKE_BINARY_DIR}/nuvra_library_precompiled.c)
    foreach(_file ${_empty})
      if(NOT EXISTS ${_file})
        file(WRITE ${_file} "")
      endif()
    endforeach()
    add_library(nuvra_library_precompiled OBJECT ${_empty})
    if(NUVRA_SHARED_LIBRARIES)
      set_target_properties(nuvra_library_precompiled PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    set(_headers "")
    foreach(_header ${NUVRA_LIBRARY_PRECOMPILED_HEADERS})
      list(APPEND _headers "$<$<COMPILE_LANGUAGE:CXX>:<${_header}$<ANGLE-R>>")
    endforeach()
    foreach(_header stddef.h stdint.h)
      list(APPEND _headers "$<$<COMPILE_LANGUAGE:C>:<${_header}$<ANGLE-R>>")
    endforeach()
    target_precompile_headers(nuvra_library_precompiled PRIVATE ${_headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM nuvra_library_precompiled)
endfunction()

# nuvra_library(<target> [DEPS ...] [ALWAYS_LINKED files...] [EXCLUDE files...]): one library
# from every source below the current folder but the EXCLUDE ones (an executable's own main,
# say) and those of a subfolder with a CMakeLists.txt of its own (another library), its C++
# sources compiled in batches (nuvra_batch_sources). Include paths are rooted at
# the source tree. ALWAYS_LINKED sources are compiled once and linked into every executable
# that uses the library, whether or not anything references them (the global allocation
# operators: a sanitizer runtime defines its own, so an archive member would never be pulled
# in). The libraries are static, or shared with NUVRA_SHARED_LIBRARIES.
function(nuvra_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;ALWAYS_LINKED;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  nuvra_skip_nested_folders(_sources)
  foreach(_file ${ARG_EXCLUDE})
    list(REMOVE_ITEM _sources ${CMAKE_CURRENT_SOURCE_DIR}/${_file})
  endforeach()
  set(_always "")
  foreach(_file ${ARG_ALWAYS_LINKED})
    list(APPEND _always ${CMAKE_CURRENT_SOURCE_DIR}/${_file})
  endforeach()
  if(_always)
    list(REMOVE_ITEM _sources ${_always})
  endif()
  if(NOT _sources)
    # A folder whose first sources have not landed yet still configures.
    # Written once: rewritten at every configure, it would be compiled again at every build that
    # configures first (scripts/play.sh and the demos do).
    set(_sources ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    if(NOT EXISTS ${_sources})
      file(WRITE ${_sources} "")
    endif()
  endif()
  set(_batched ${_sources})
  list(FILTER _batched INCLUDE REGEX "\\.cpp$")
  nuvra_batch_sources(${target} _compiled ${_batched} LINES ${NUVRA_BATCH_LINES})
  add_library(${target} ${NUVRA_LIBRARY_TYPE} ${_sources} ${_compiled})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  # No "<target>_EXPORTS" definition (no source reads it): every library's compile line then
  # takes the one precompiled header below.
  set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
  if(NUVRA_SHARED_LIBRARIES)
    # Every shared library in one folder: a program's run path then names one folder, not one
    # for each library it links (some two hundred). CMake checked every library it links against
    # every folder of that path, for every program: four million file look-ups, two thirds of a
    # configure; and the dynamic linker searched those folders in turn for each library at every
    # start.
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  endif()
  _nuvra_library_precompile(${target})
  if(_always)
    add_library(${target}_always OBJECT ${_always})
    target_include_directories(${target}_always PRIVATE ${CMAKE_SOURCE_DIR})
    # Executables only: a shared library that links this one must not carry a second copy.
    target_sources(${target} INTERFACE
      $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:${target}_always>>)
  endif()
endfunction()

# nuvra_tests(<target> <library> [SHARDS <n>] [COST <seconds>] [DEPS ...] [PRECOMPILE headers...]):
# one GoogleTest executable from every test source below the current folder.
# - ctest runs the executable as one test, all its cases in one process (process start-up, not
#   the cases, would otherwise be most of the run), or as <n> tests for a long one, each a
#   process running one of gtest's shards ("<target>/<i>"). Each process writes its results to
#   <build>/test-results/<test>.xml; a failure's output names the failing cases.
# - COST: about how many seconds one of its processes takes alone in the sanitizer build (default:
#   the shard count). A run without the timings of an earlier one (every CI run) starts the
#   costliest first, so that no long process starts last and holds the run's end.
# - The sources compile in batches (see nuvra_batch_sources).
# - Every translation unit starts with one precompiled header: tests/TestPrecompiled.h (the test
#   framework and the standard library) and the PRECOMPILE headers, the heaviest stable headers
#   its sources include (paths from the source root). Sources still include what they use.
# - A subfolder with a CMakeLists.txt of its own holds another test executable: its sources are left out.
# - In the sanitizer build the leak check runs after the last test (tests/support/LeakCheckAfterTests.cpp).
# - In the ThreadSanitizer build the driver's own races are dropped (tests/support/DriverRaceFilter.cpp).
function(nuvra_tests target library)
  cmake_parse_arguments(ARG "" "SHARDS;COST" "DEPS;PRECOMPILE" ${ARGN})
  find_package(GTest REQUIRED)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  nuvra_skip_nested_folders(_sources)
  nuvra_batch_sources(${target} _compiled ${_sources} LINES ${NUVRA_TEST_BATCH_LINES})
  add_executable(${target} ${_sources} ${_compiled})
  # Test sources of other folders that CMakeLists add to it later (target_sources) are batched
  # too, once the whole tree has been read.
  set_property(TARGET ${target} PROPERTY NUVRA_FOLDER_SOURCES ${_sources} ${_compiled})
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _nuvra_batch_added_test_sources [[${target}]])")
  # The failure report of the assertions' branch that the precompiled header gives every unit.
  if(NOT TARGET nuvra_test_assertion_report)
    nuvra_test_support(nuvra_test_assertion_report tests/support/AssertionReport.cpp)
  endif()
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:nuvra_test_assertion_report>)
  if(NUVRA_SANITIZE)
    if(NOT TARGET nuvra_test_leak_check)
      nuvra_test_support(nuvra_test_leak_check tests/support/LeakCheckAfterTests.cpp)
    endif()
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:nuvra_test_leak_check>)
  endif()
  # In the ThreadSanitizer build every test executable drops the software rasteriser's own races
  # and nothing else (tests/support/DriverRaceFilter.cpp); no suppression file hides a race.
  if(NUVRA_TSAN)
    if(NOT TARGET nuvra_test_race_filter)
      nuvra_test_support(nuvra_test_race_filter tests/support/DriverRaceFilter.cpp)
    endif()
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:nuvra_test_race_filter>)
  endif()
  # The test executables of the engine, the game, its tools and the player fail on a class
  # registration error (see the source); the platform's own tests provoke such errors.
  set(_game_tests FALSE)
  foreach(_folder game tools apps engine host)
    string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/tests/${_folder}/" _at)
    if(_at EQUAL 0)
      set(_game_tests TRUE)
    endif()
  endforeach()
  if(_game_tests)
    if(NOT TARGET nuvra_test_class_registration_check)
      nuvra_test_support(nuvra_test_class_registration_check tests/support/ClassRegistrationCheck.cpp
        DEPS nuvra_runtime)
    endif()
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:nuvra_test_class_registration_check>)
    target_link_libraries(${target} PRIVATE nuvra_runtime)
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${library} ${ARG_DEPS} GTest::gtest GTest::gmock Threads::Threads)
  target_compile_options(${target} PRIVATE ${NUVRA_PROGRAM_COMPILE_OPTIONS})
  nuvra_precompile(${target} tests/TestPrecompiled.h ${ARG_PRECOMPILE})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  nuvra_add_test_processes(${target} ${ARG_SHARDS} ${ARG_COST})
endfunction()

# The C++ sources added to a test executable after nuvra_tests (target_sources, from its own
# CMakeLists or another folder's) compiled in batches of their own: at the end of the top folder,
# when every folder has added what it adds.
function(_nuvra_batch_added_test_sources target)
  get_target_property(_all ${target} SOURCES)
  get_target_property(_folder ${target} NUVRA_FOLDER_SOURCES)
  get_target_property(_source_dir ${target} SOURCE_DIR)
  set(_added "")
  foreach(_source ${_all})
    if(_source MATCHES "^\\$<" OR NOT _source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${_source})
      set(_source ${_source_dir}/${_source})
    endif()
    if(NOT _source IN_LIST _folder)
      list(APPEND _added ${_source})
    endif()
  endforeach()
  nuvra_batch_sources(${target} _compiled ${_added} LINES ${NUVRA_TEST_BATCH_LINES} LATE)
  if(_compiled)
    target_sources(${target} PRIVATE ${_compiled})
  endif()
endfunction()

# nuvra_test_support(<target> sources... [DEPS ...]): support sources that several test executables
# share (a test host, a device set-up, a main), compiled once as an object library with the test
# programs' flags; an executable takes them with `target_sources(<exe> PRIVATE
# $<TARGET_OBJECTS:<target>>)` and links the DEPS itself. Sources are paths from the source root;
# they include what they use (no precompiled header). DEPS give their compile settings.
function(nuvra_test_support target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  set(_sources "")
  foreach(_source ${ARG_UNPARSED_ARGUMENTS})
    list(APPEND _sources ${CMAKE_SOURCE_DIR}/${_source})
  endforeach()
  add_library(${target} OBJECT ${_sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock Threads::Threads)
  target_compile_options(${target} PRIVATE ${NUVRA_PROGRAM_COMPILE_OPTIONS})
endfunction()

# nuvra_add_test_processes(<target> [shards [cost]]): the ctest tests of one GoogleTest executable
# (see nuvra_tests), run in the executable's build folder.
function(nuvra_add_test_processes target)
  set(_shards 1)
  if(ARGC GREATER 1 AND ARGV1 GREATER 1)
    set(_shards ${ARGV1})
  endif()
  set(_cost ${_shards})
  if(ARGC GREATER 2)
    set(_cost ${ARGV2})
  endif()
  set(_results ${CMAKE_BINARY_DIR}/test-results)
  # The leak checker's own tracking of dynamically allocated thread-local blocks records bogus
  # blocks now and then for a process with many shared libraries and threads (the driver's, the
  # job and GI workers): its stop-the-world thread then faults reading one and the run fails with
  # "LeakSanitizer has encountered a fatal error". Without that tracking the blocks are still
  # scanned, as the heap chunks each thread's table points to (the player does the same).
  # Mesa keeps the shaders it compiled (the software rasterizer's machine code) in a cache on disk:
  # without one a player run spends about five seconds of its first frame compiling them. The
  # tests keep theirs in the build folder, so that a run neither depends on nor writes into the
  # home folder, and a fresh clone starts from an empty cache, as on a new machine.
  set(_environment "MESA_SHADER_CACHE_DIR=${CMAKE_BINARY_DIR}/mesa-shader-cache")
  if(NUVRA_SANITIZE)
    set(_environment "${_environment};ASAN_OPTIONS=intercept_tls_get_addr=0")
  endif()
  set(_environment_tail ";${_environment}")
  if(_shards EQUAL 1)
    add_test(NAME ${target} COMMAND ${target} --gtest_output=xml:${_results}/${target}.xml
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${target} PROPERTIES TIMEOUT 1200 LABELS "${target}" COST ${_cost})
    if(_environment)
      set_tests_properties(${target} PROPERTIES ENVIRONMENT "${_environment}")
    endif()
    return()
  endif()
  math(EXPR _last "${_shards} - 1")
  foreach(_index RANGE ${_last})
    set(_name ${target}/${_index})
    add_test(NAME ${_name} COMMAND ${target} --gtest_output=xml:${_results}/${target}.${_index}.xml
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${_name} PROPERTIES TIMEOUT 1200 LABELS "${target}" COST ${_cost}
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_index}${_environment_tail}")
  endforeach()
endfunction()

# nuvra_batch_sources(<target> <out-var> sources... LINES <n>): groups the sources, in order,
# into translation units of at most <n> lines each (a longer source stays alone), so that the
# headers they share are parsed, and the templates they share are instantiated, once per batch
# instead of once per source. Each batch is a generated file in the build folder that includes
# its sources by their path from the source root (no absolute path, so ccache serves another
# clone). The batched sources stay in the target as headers; <out-var> receives the batches to
# compile. <n> 0 compiles every source alone. A source whose property NUVRA_COMPILE_ALONE is set
# (one short but slow to compile) stays out of the batches and compiles alone. Two sources of one
# target must not define the same file-local name: scripts/check-batching.sh checks it.
# LATE: called after the target's folder was read (see nuvra_tests): the batches are written into
# the target's build folder, named <target>_late_batch<i>, and the source properties are read and
# set in the target's folder.
function(nuvra_batch_sources target out)
  cmake_parse_arguments(ARG "LATE" "LINES" "" ${ARGN})
  set(_binary_dir ${CMAKE_CURRENT_BINARY_DIR})
  set(_name ${target})
  set(_scope "")
  if(ARG_LATE)
    get_target_property(_binary_dir ${target} BINARY_DIR)
    set(_name ${target}_late)
    set(_scope TARGET_DIRECTORY ${target})
  endif()
  # A target whose lines cost more than most batches fewer of them (cmake/BatchLimits.cmake).
  if(ARG_LINES GREATER 0 AND DEFINED NUVRA_BATCH_LINES_${target} AND NUVRA_BATCH_LINES_${target} LESS ARG_LINES)
    set(ARG_LINES ${NUVRA_BATCH_LINES_${target}})
  endif()
  set(_compiled "")
  set(_batch "")
  set(_batch_lines 0)
  # Writes the pending batch (a batch of one is compiled as it is) and starts a new one.
  macro(_nuvra_end_batch)
    list(LENGTH _batch _members)
    if(_members GREATER 1)
      list(LENGTH _compiled _index)
      set(_file ${_binary_dir}/${_name}_batch${_index}.cpp)
      set(_text "// Generated by the build: one translation unit of ${target}'s sources.\n")
      foreach(_member ${_batch})
        file(RELATIVE_PATH _relative ${CMAKE_SOURCE_DIR} ${_member})
        string(APPEND _text "#include \"${_relative}\"\n")
      endforeach()
      file(CONFIGURE OUTPUT ${_file} CONTENT "${_text}" @ONLY)
      # A source's anonymous-namespace fixture under a test class is fine in its own unit;
      # included into a batch, g++ would warn about it once per use (clang has no such warning).
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set_source_files_properties(${_file} ${_scope} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
      endif()
      set_source_files_properties(${_batch} ${_scope} PROPERTIES HEADER_FILE_ONLY ON)
      list(APPEND _compiled ${_file})
    endif()
    set(_batch "")
    set(_batch_lines 0)
  endmacro()
  if(ARG_LINES GREATER 0)
    foreach(_source ${ARG_UNPARSED_ARGUMENTS})
      get_source_file_property(_alone ${_source} ${_scope} NUVRA_COMPILE_ALONE)
      if(_alone)
        continue()
      endif()
      file(READ ${_source} _content)
      string(REGEX MATCHALL "\n" _newlines "${_content}")
      list(LENGTH _newlines _lines)
      math(EXPR _sum "${_batch_lines} + ${_lines}")
      if(_batch AND _sum GREATER ARG_LINES)
        _nuvra_end_batch()
        set(_sum ${_lines})
      endif()
      list(APPEND _batch ${_source})
      set(_batch_lines ${_sum})
    endforeach()
    _nuvra_end_batch()
  endif()
  set(${out} ${_compiled} PARENT_SCOPE)
endfunction()

# nuvra_precompile(<target> headers...): precompiles the headers for every C++ source of the
# target: system headers as <name>, the project's as the sources include them (relative to the
# source root), so neither the generated header nor the compile lines carry this checkout's
# absolute path and ccache serves another clone of the tree. Targets that ask for the same
# headers share one precompiled header: the first compiles it, the others reuse it (their
# compile lines differ at most by definitions the headers never read).
function(nuvra_precompile target)
  if(NOT NUVRA_PRECOMPILE)
    return()
  endif()
  string(MD5 _key "${ARGN}")
  get_property(_owner GLOBAL PROPERTY NUVRA_PCH_OWNER_${_key})
  if(_owner)
    target_precompile_headers(${target} REUSE_FROM ${_owner})
    return()
  endif()
  set_property(GLOBAL PROPERTY NUVRA_PCH_OWNER_${_key} ${target})
  set(_headers "")
  foreach(_header ${ARGN})
    if(_header MATCHES "^<")
      list(APPEND _headers "$<$<COMPILE_LANGUAGE:CXX>:${_header}>")
      continue()
    endif()
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${_header})
      message(FATAL_ERROR "nuvra_precompile(${target}): no header ${_header}")
    endif()
    list(APPEND _headers "$<$<COMPILE_LANGUAGE:CXX>:\"${_header}\">")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()

# nuvra_script_assembly(<target> <file name> SOURCES ... DEPS ...): a script assembly as a loadable
# module, "<file name>.so" (engine/scripting/ScriptAssemblyModules.h), whose engine and game
# symbols are the program's that loads it. With NUVRA_SHARED_LIBRARIES it links the DEPS (shared
# libraries, the ones the program uses); in a static build it takes only their compile settings
# and resolves their symbols against the executable (see nuvra_script_host), so that no second
# copy of the engine's state is linked in. DEPS are engine and game libraries. Its run path is
# absolute: the module is copied into data folders.
function(nuvra_script_assembly target file_name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  # In batches as a library's sources: each of its small sources alone spent most of its second
  # parsing the same engine and game headers.
  set(_sources "")
  foreach(_source ${ARG_SOURCES})
    get_filename_component(_absolute ${_source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND _sources ${_absolute})
  endforeach()
  nuvra_batch_sources(${target}_objects _compiled ${_sources} LINES ${NUVRA_BATCH_LINES})
  add_library(${target}_objects OBJECT ${_sources} ${_compiled})
  set_target_properties(${target}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${target}_objects PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target}_objects PRIVATE ${ARG_DEPS})
  add_library(${target} MODULE $<TARGET_OBJECTS:${target}_objects>)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${file_name} SUFFIX ".so"
                        BUILD_RPATH_USE_ORIGIN OFF)
  if(NUVRA_SHARED_LIBRARIES)
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY NUVRA_SCRIPT_ASSEMBLY_DEPS ${ARG_DEPS})
endfunction()

# nuvra_script_host(<executable>): an executable that loads script assemblies (the player, and a
# test that runs the player in-process). It exports its symbols; in a static build it carries the
# whole of every library a script assembly of the tree names in its DEPS, so that a module finds
# every symbol it takes from them. Call it after the script assemblies are declared.
function(nuvra_script_host target)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  if(NUVRA_SHARED_LIBRARIES)
    # It exports every symbol of its own, so it too can name only the libraries it uses (see
    # NUVRA_SHARED_LIBRARIES above): a library reached through another still binds to its copies.
    target_link_options(${target} PRIVATE -Wl,--as-needed)
    return()
  endif()
  get_property(_deps GLOBAL PROPERTY NUVRA_SCRIPT_ASSEMBLY_DEPS)
  list(REMOVE_DUPLICATES _deps)
  set(_archives "")
  foreach(_dep ${_deps})
    # An imported target is seen only below the folder that found its package.
    if(NOT TARGET ${_dep})
      message(FATAL_ERROR "${target}: a script assembly links ${_dep}, which this folder does not see: find its "
                          "package here, before nuvra_script_host")
    endif()
    # The system's libraries (imported targets) are linked as they are; only ours are whole.
    get_target_property(_imported ${_dep} IMPORTED)
    if(NOT _imported)
      string(APPEND _archives " $<TARGET_FILE:${_dep}>")
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${_deps})
  target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive${_archives} -Wl,--no-whole-archive")
endfunction()
