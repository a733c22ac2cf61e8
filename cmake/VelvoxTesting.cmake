# Every test is one call of one of these three functions, one executable per call; whatever else a
# test needs is a keyword of that call, never a target_* command after it:
#   SOURCES a.cpp b.cpp   the test's sources (and .ui forms, for a Qt test)
#   LIBS lib1 lib2        libraries linked PRIVATE; each also gets velvox_warnings and the compiler
#                         settings of its kind of test
#   INCLUDES dir          extra include folders (PRIVATE)
#   DEFINITIONS N=V       extra compile definitions (PRIVATE); generator expressions allowed
#   DEPENDS target        targets built before the test (a program it starts, say)
#   TIMEOUT s             the time-out of each ctest the executable gives

# The sanitizer presets run every test several times slower; their time-outs grow by this factor.
set(VELVOX_TEST_TIMEOUT_FACTOR 1 CACHE STRING "Multiplies the time-out of every test")

# The keywords every test function takes (for cmake_parse_arguments).
set(VELVOX_TEST_ONE_VALUE_KEYWORDS TIMEOUT)
set(VELVOX_TEST_MULTI_VALUE_KEYWORDS SOURCES LIBS INCLUDES DEFINITIONS DEPENDS)

# velvox_test_executable(NAME ...): the executable with SOURCES, LIBS, INCLUDES, DEFINITIONS and
# DEPENDS applied; the functions below call it after checking their own arguments.
function(velvox_test_executable name)
  cmake_parse_arguments(ARG "" "CORPUS;${VELVOX_TEST_ONE_VALUE_KEYWORDS}" "${VELVOX_TEST_MULTI_VALUE_KEYWORDS}" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "${name}: no SOURCES")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_INCLUDES)
    target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
  endif()
  if(ARG_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  endif()
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
endfunction()

# A misspelt keyword would otherwise vanish into the list before it.
function(velvox_test_check_arguments name unparsed)
  if(unparsed)
    message(FATAL_ERROR "${name}: unknown arguments ${unparsed}")
  endif()
endfunction()

# velvox_add_gtest(NAME SOURCES ... LIBS ... [INCLUDES ...] [DEFINITIONS ...] [DEPENDS ...] [TIMEOUT s])
# One GoogleTest executable per unit; every case becomes a ctest with a time-out (60 s unless told).
# Listing the cases is given two minutes: a sanitizer build on a busy machine starts slowly.
include(GoogleTest)
function(velvox_add_gtest name)
  cmake_parse_arguments(ARG "" "${VELVOX_TEST_ONE_VALUE_KEYWORDS}" "${VELVOX_TEST_MULTI_VALUE_KEYWORDS}" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${VELVOX_TEST_TIMEOUT_FACTOR}")
  velvox_test_check_arguments(${name} "${ARG_UNPARSED_ARGUMENTS}")
  velvox_test_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock velvox_test_support velvox_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# velvox_qt_executable(NAME ...): a test executable that uses Qt: moc/uic/rcc, Qt Test, the test
# support; used by the two functions below.
function(velvox_qt_executable name)
  velvox_test_executable(${name} ${ARGN})
  velvox_qt_target(${name})
  target_link_libraries(${name} PRIVATE Qt6::Test velvox_test_support velvox_warnings)
endfunction()

# velvox_add_qtest(NAME SOURCES ... LIBS ... [INCLUDES ...] [DEFINITIONS ...] [DEPENDS ...] [TIMEOUT s])
# One QtTest executable per widget/window unit (120 s unless told), run offscreen with private
# runtime folders.
function(velvox_add_qtest name)
  cmake_parse_arguments(ARG "" "${VELVOX_TEST_ONE_VALUE_KEYWORDS}" "${VELVOX_TEST_MULTI_VALUE_KEYWORDS}" ${ARGN})
  velvox_test_check_arguments(${name} "${ARG_UNPARSED_ARGUMENTS}")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${VELVOX_TEST_TIMEOUT_FACTOR}")
  velvox_qt_executable(${name} ${ARGN})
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

# velvox_add_qt_program(NAME SOURCES ... LIBS ... [INCLUDES ...] [DEFINITIONS ...] [DEPENDS ...])
# Not a test: a Qt program built like a Qt test (the same support, Qt Test for driving the
# widgets) that ctest does not run, such as the one that takes the README's pictures.
function(velvox_add_qt_program name)
  cmake_parse_arguments(ARG "" "" "${VELVOX_TEST_MULTI_VALUE_KEYWORDS}" ${ARGN})
  velvox_test_check_arguments(${name} "${ARG_UNPARSED_ARGUMENTS}")
  velvox_qt_executable(${name} ${ARGN})
endfunction()

# velvox_add_corpus_test(NAME SOURCES ... LIBS ... CORPUS folder [INCLUDES ...] [DEFINITIONS ...]
#                        [DEPENDS ...] [TIMEOUT s])
# A fuzz target's committed corpus run as a plain test (60 s unless told): the driver feeds every
# file of the folder to the fuzz entry point once, with any compiler.
function(velvox_add_corpus_test name)
  cmake_parse_arguments(ARG "" "CORPUS;${VELVOX_TEST_ONE_VALUE_KEYWORDS}" "${VELVOX_TEST_MULTI_VALUE_KEYWORDS}" ${ARGN})
  if(NOT ARG_CORPUS)
    message(FATAL_ERROR "${name}: no CORPUS")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${VELVOX_TEST_TIMEOUT_FACTOR}")
  velvox_test_check_arguments(${name} "${ARG_UNPARSED_ARGUMENTS}")
  velvox_test_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE velvox_warnings)
  add_test(NAME ${name} COMMAND ${name} ${ARG_CORPUS})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()
