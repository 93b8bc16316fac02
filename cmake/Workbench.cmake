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
