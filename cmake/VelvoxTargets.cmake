# Compiler settings every target of ours shares.

# velvox_warnings: the warnings the whole tree builds clean with; link it PRIVATE to each target.
# -DVELVOX_WERROR=ON (CI) turns them into errors.
option(VELVOX_WERROR "Treat warnings as errors" OFF)
add_library(velvox_warnings INTERFACE)
target_compile_options(velvox_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor -Wshadow
  $<$<BOOL:${VELVOX_WERROR}>:-Werror>)

# velvox_qt_target(target): moc, uic and rcc for a target that uses Qt (and only for those), and
# Qt's strict mode: no silent conversions between QString and bytes (a byte array is never taken
# as text, a QString never leaves as ASCII), string concatenation through QStringBuilder, no
# narrowing conversions between a signal's and a slot's arguments, and nothing that Qt had
# deprecated by the version Debian 12 ships (6.4; Qt 6.5 and later read the second spelling).
function(velvox_qt_target target)
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_USE_QSTRINGBUILDER
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_BEFORE=0x060400
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)
endfunction()

# A compiler cache makes rebuilds in several work trees cheap; used when installed.
find_program(VELVOX_CCACHE ccache)
if(VELVOX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VELVOX_CCACHE})
endif()
