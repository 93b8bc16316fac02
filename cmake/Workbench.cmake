# Helpers shared by every folder's CMakeLists.txt.

# wb_test(<name> SOURCES <files...> LIBS <targets...> [QT])
# One GoogleTest binary registered with CTest. The test runs in its own binary
# folder; QT marks tests that need Qt's offscreen platform.
function(wb_test name)
  if(NOT WB_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set(env "WB_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(T_QT)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()

# wb_benchmark(<name> SOURCES <files...> LIBS <targets...>)
function(wb_benchmark name)
  if(NOT WB_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# wb_tool(<name> SOURCES <files...> LIBS <targets...> [TESTS <test sources...>]
#         [TEST_LIBS <targets...>])
# A console tool: the library <name>_lib that does the work (SOURCES, linked
# PUBLIC to LIBS), the program <name> built from main.cpp in the same folder, and
# one test binary <name>_test from TESTS (when given).
function(wb_tool name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;TESTS;TEST_LIBS" ${ARGN})
  add_library(${name}_lib ${T_SOURCES})
  target_include_directories(${name}_lib PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_lib PUBLIC ${T_LIBS})
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib)
  if(T_TESTS)
    wb_test(${name}_test SOURCES ${T_TESTS} LIBS ${name}_lib ${T_TEST_LIBS})
  endif()
endfunction()
