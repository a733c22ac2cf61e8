# Every third-party library of the project, found once here so the layers only link targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# SimpleIni (config.ini and the preset files); its ICU converter handles UTF-8 with a BOM.
pkg_check_modules(SIMPLEINI REQUIRED IMPORTED_TARGET simpleini)
# ICU: texts from the box (GB18030) to UTF-8 and back.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
# USB HID through the hidraw backend, and udev for arrival/removal.
pkg_check_modules(HIDAPI REQUIRED IMPORTED_TARGET hidapi-hidraw)
pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET libudev)

# Standalone Asio has no CMake package: it is header-only.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(velvox_asio INTERFACE)
target_include_directories(velvox_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(velvox_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(velvox_asio INTERFACE Threads::Threads)

# velvoxctl: its arguments (CLI11, header-only) and its --json output (nlohmann-json).
find_package(CLI11 CONFIG REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

if(VELVOX_BUILD_UI)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Svg Network DBus Test LinguistTools)
  # The rotating log file of the program.
  find_package(spdlog REQUIRED)
endif()

if(VELVOX_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VELVOX_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
