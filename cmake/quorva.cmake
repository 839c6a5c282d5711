# quorva_test(NAME SOURCES... LIBS libs...): one GoogleTest program, registered with ctest.
function(quorva_test name)
  if(NOT QUORVA_TESTS)
    return()
  endif()
  cmake_parse_arguments(QT "" "" "LIBS" ${ARGN})
  add_executable(${name} ${QT_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${QT_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QUORVA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# The per-request process starts once per request: link it fully statically, so no dynamic
# loader runs at all (it only needs libc calls that work statically: files, directories,
# local time). Sanitizer builds keep the shared runtime the sanitizers need, and so do builds
# for valgrind, whose memcheck must replace the C library's allocator.
option(QUORVA_DYNAMIC_RUNTIME "Link the programs against the shared runtime (for valgrind)" OFF)
function(quorva_static_runtime target)
  if(NOT QUORVA_SANITIZE AND NOT QUORVA_DYNAMIC_RUNTIME)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

# quorva_subsystem(NAME DEPS libs...): the folder's *.cpp (less *_test.cpp and *_main.cpp) as a
# static library, and its *_test.cpp files as one test program NAME_test.
function(quorva_subsystem name)
  cmake_parse_arguments(QS "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB all_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_src "")
  set(test_src "")
  foreach(src ${all_src})
    if(src MATCHES "_test\\.cpp$")
      list(APPEND test_src ${src})
    elseif(NOT src MATCHES "_main\\.cpp$")
      list(APPEND lib_src ${src})
    endif()
  endforeach()
  add_library(${name} STATIC ${lib_src})
  target_link_libraries(${name} PUBLIC ${QS_DEPS})
  if(test_src)
    quorva_test(${name}_test ${test_src} LIBS ${name} ${QS_TEST_DEPS})
  endif()
endfunction()
