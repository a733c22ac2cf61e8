# velvox_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [TIMEOUT s])
# One GoogleTest executable per unit; every case becomes a ctest with a time-out.
include(GoogleTest)
function(velvox_add_gtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# velvox_add_qtest(NAME SOURCES a.cpp LIBS lib1 [TIMEOUT s])
# One QtTest executable per widget/window unit, run offscreen with private runtime folders.
function(velvox_add_qtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set(runtime ${CMAKE_CURRENT_BINARY_DIR}/${name}.runtime)
  # Local sockets live in the runtime folder and their paths must stay under 108 bytes, so it
  # sits near the top of the build folder, whatever the checkout's path.
  set(xdg ${CMAKE_BINARY_DIR}/rt/${name})
  file(MAKE_DIRECTORY ${xdg} ${runtime}/tmp ${runtime}/home)
  file(CHMOD ${xdg} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${xdg};TMPDIR=${runtime}/tmp;HOME=${runtime}/home;XDG_CONFIG_HOME=${runtime}/home/.config;XDG_DATA_HOME=${runtime}/home/.local/share")
endfunction()
