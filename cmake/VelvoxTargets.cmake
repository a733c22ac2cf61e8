# Compiler settings every target of ours shares.

# velvox_warnings: the warnings the whole tree builds clean with; link it PRIVATE to each target.
# -DVELVOX_WERROR=ON (CI) turns them into errors.
option(VELVOX_WERROR "Treat warnings as errors" OFF)
add_library(velvox_warnings INTERFACE)
target_compile_options(velvox_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor -Wshadow
  $<$<BOOL:${VELVOX_WERROR}>:-Werror>)

# velvox_qt_target(target): moc, uic and rcc for a target that uses Qt (and only for those).
function(velvox_qt_target target)
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
endfunction()

# A compiler cache makes rebuilds in several work trees cheap; used when installed.
find_program(VELVOX_CCACHE ccache)
if(VELVOX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VELVOX_CCACHE})
endif()
