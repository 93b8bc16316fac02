# Helpers shared by every folder's CMakeLists.txt.
#
# Literals: sources are compiled with -fexec-charset=CP932 (top CMakeLists.txt), so that a
# Japanese literal becomes the Shift-JIS bytes the programs print and store. Two flags of the
# helpers below change that for one target:
#   UTF8  the target's literals stay UTF-8 (-fexec-charset=UTF-8), for Qt-free sources that
#         compare or write UTF-8 text;
#   QT    the target's sources include Qt headers. Implies UTF8 (Qt's headers pull in <chrono>,
#         which GCC 12 cannot compile with CP932 literals) and turns on AUTOMOC. QT links no
#         Qt library by itself: name the Qt targets (or formlib_qt) in LIBS.
# The flags hold for the target's own sources only (PRIVATE): a library's users keep their
# literals. See "Text encodings" in HACKING.md.

# Applies the UTF8 and QT flags parsed into <prefix>_UTF8 and <prefix>_QT to target.
function(_wb_literals target prefix)
  if(${prefix}_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
  if(${prefix}_QT OR ${prefix}_UTF8)
    target_compile_options(${target} PRIVATE -fexec-charset=UTF-8)
  endif()
endfunction()

# wb_library(<name> [SOURCES <files...>] [LIBS <targets...>] [DEFINES <defs...>]
#            [QT] [UTF8] [TESTING])
# A library of the folder; the project root is its include directory (headers are included as
# "folder/header.h") and LIBS are linked PUBLIC, for its users too. Without SOURCES it is a
# header-only (INTERFACE) library. DEFINES are compile definitions of its own sources. TESTING
# marks code for tests and benchmarks only: the library exists only when tests, benchmarks or
# fuzz targets are built.
function(wb_library name)
  cmake_parse_arguments(L "QT;UTF8;TESTING" "" "SOURCES;LIBS;DEFINES" ${ARGN})
  if(L_TESTING AND NOT (WB_BUILD_TESTS OR WB_BUILD_BENCHMARKS OR WB_FUZZ))
    return()
  endif()
  if(NOT L_SOURCES)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_LIBS})
    return()
  endif()
  add_library(${name} ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  target_compile_definitions(${name} PRIVATE ${L_DEFINES})
  _wb_literals(${name} L)
endfunction()

# wb_program(<name> SOURCES <files...> LIBS <targets...> [DEFINES <defs...>] [QT] [UTF8])
# A program: usually a main.cpp that calls the libraries in LIBS.
function(wb_program name)
  cmake_parse_arguments(P "QT;UTF8" "" "SOURCES;LIBS;DEFINES" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_compile_definitions(${name} PRIVATE ${P_DEFINES})
  _wb_literals(${name} P)
endfunction()

# wb_test(<name> SOURCES <files...> LIBS <targets...> [DEFINES <defs...>]
#         [PROGRAMS <targets...>] [QT] [UTF8])
# One GoogleTest binary registered with CTest, run in its own binary folder with
# WB_SOURCE_DIR set to the source tree. QT tests also run on Qt's offscreen platform. Each
# program of PROGRAMS is built before the test, whose sources find its path in the macro
# <NAME>_BINARY (the program's name in capitals: Evolay -> EVOLAY_BINARY).
function(wb_test name)
  if(NOT WB_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "QT;UTF8" "" "SOURCES;LIBS;DEFINES;PROGRAMS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE ${T_DEFINES})
  # The test's own sources are optimised less than the code under test: they are mostly
  # GoogleTest macros, which take far longer to optimise than to run. The code under test keeps
  # its build's options (-O2 in release builds, -O1 in the sanitizer build).
  target_compile_options(${name} PRIVATE $<IF:$<CONFIG:Debug>,-O0,-O1>)
  foreach(program ${T_PROGRAMS})
    string(TOUPPER ${program} macro)
    target_compile_definitions(${name} PRIVATE ${macro}_BINARY="$<TARGET_FILE:${program}>")
    add_dependencies(${name} ${program})
  endforeach()
  _wb_literals(${name} T)
  add_test(NAME ${name} COMMAND ${name})
  set(env "WB_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(T_QT)
    # Windows remember sizes, options and recent files per user: a test's
    # windows use a folder of their own, never the user's settings.
    list(APPEND env "QT_QPA_PLATFORM=offscreen"
         "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.config")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()

# wb_benchmark(<name> SOURCES <files...> LIBS <targets...> [QT] [UTF8])
# A Google Benchmark binary (built with WB_BUILD_BENCHMARKS); not run by CTest.
function(wb_benchmark name)
  if(NOT WB_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "QT;UTF8" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  _wb_literals(${name} B)
endfunction()

# wb_tool(<name> SOURCES <files...> LIBS <targets...> [TESTS <test sources...>]
#         [TEST_LIBS <targets...>] [TEST_UTF8])
# A console tool: the library <name>_lib that does the work (wb_library of SOURCES and LIBS),
# the program <name> built from main.cpp in the same folder, and one test binary <name>_test
# from TESTS (when given; TEST_UTF8 gives it UTF-8 literals).
function(wb_tool name)
  cmake_parse_arguments(T "TEST_UTF8" "" "SOURCES;LIBS;TESTS;TEST_LIBS" ${ARGN})
  wb_library(${name}_lib SOURCES ${T_SOURCES} LIBS ${T_LIBS})
  wb_program(${name} SOURCES main.cpp LIBS ${name}_lib)
  if(T_TESTS)
    set(utf8)
    if(T_TEST_UTF8)
      set(utf8 UTF8)
    endif()
    wb_test(${name}_test SOURCES ${T_TESTS} LIBS ${name}_lib ${T_TEST_LIBS} ${utf8})
  endif()
endfunction()
