# velvox_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [TIMEOUT s])
# One GoogleTest executable per unit; every case becomes a ctest with a time-out. Listing the cases
# is given two minutes: a sanitizer build on a busy machine starts slowly.
include(GoogleTest)
function(velvox_add_gtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock velvox_test_support velvox_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# velvox_add_qtest(NAME SOURCES a.cpp LIBS lib1 [TIMEOUT s])
# One QtTest executable per widget/window unit, run offscreen with private runtime folders.
function(velvox_add_qtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  velvox_qt_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test velvox_test_support velvox_warnings)
  add_test(NAME ${name} COMMAND ${name})
  set(runtime ${CMAKE_CURRENT_BINARY_DIR}/${name}.runtime)
  # Local sockets live in XDG_RUNTIME_DIR and a socket path may not exceed 107 bytes, however deep
  # the build folder is: the runtime folder is a short one of its own under /tmp.
  string(MD5 runtimeHash "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  string(SUBSTRING ${runtimeHash} 0 12 runtimeHash)
  set(xdgRuntime /tmp/velvox-rt-${runtimeHash})
  file(MAKE_DIRECTORY ${xdgRuntime} ${runtime}/tmp ${runtime}/home)
  file(CHMOD ${xdgRuntime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${xdgRuntime};TMPDIR=${runtime}/tmp;HOME=${runtime}/home;XDG_CONFIG_HOME=${runtime}/home/.config;XDG_DATA_HOME=${runtime}/home/.local/share")
endfunction()

# velvox_add_corpus_test(NAME SOURCES a.cpp LIBS lib1 CORPUS folder)
# A fuzz target's committed corpus run as a plain test: the driver feeds every file of the folder
# to the fuzz entry point once, with any compiler.
function(velvox_add_corpus_test name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} velvox_warnings)
  add_test(NAME ${name} COMMAND ${name} ${ARG_CORPUS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 60)
endfunction()
