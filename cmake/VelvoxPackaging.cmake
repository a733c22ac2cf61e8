# The Debian package (make deb, or cpack -G DEB in the build folder): every program, the desktop
# file, the icons, the AppStream metainfo, the man pages and the udev rule, with Depends worked out
# by dpkg-shlibdeps. Our own libraries are static, so shlibdeps needs no library path for them.
include(GNUInstallDirs)

# The man pages and the metainfo carry the project version.
set(VELVOX_GENERATED_DOCS ${PROJECT_BINARY_DIR}/generated/docs)
foreach(page velvox.1 velvoxctl.1 velvox-boxsim.1)
  configure_file(${PROJECT_SOURCE_DIR}/docs/${page} ${VELVOX_GENERATED_DOCS}/${page} @ONLY)
  install(FILES ${VELVOX_GENERATED_DOCS}/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/resources/velvox.metainfo.xml
  ${VELVOX_GENERATED_DOCS}/io.github.velvox.Velvox.metainfo.xml @ONLY)
install(FILES ${VELVOX_GENERATED_DOCS}/io.github.velvox.Velvox.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velvox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velvox project")
set(CPACK_PACKAGE_CONTACT "The Velvox project <velvox@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop controller of a karaoke DSP box")
set(CPACK_PACKAGE_DESCRIPTION
  "Velvox tunes a karaoke audio effect processor live over USB HID or Wi-Fi.\n\
The package carries the program (velvox), the box from the command line (velvoxctl), a\n\
simulated box (velvox-boxsim) and the udev rule that lets the user at the seat open the box.")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velvox.github.io/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS udev)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/resources/debian/postinst ${PROJECT_SOURCE_DIR}/resources/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)

# velvox_deb: the package, rebuilt when a program changes. make deb and the package test use it.
set(VELVOX_DEB_STAMP ${PROJECT_BINARY_DIR}/velvox-deb.stamp)
set(VELVOX_DEB_TARGETS velvox velvoxctl velvox-boxsim)
if(TARGET velvox_icons)
  list(APPEND VELVOX_DEB_TARGETS velvox_icons)
endif()
# Every installed file that is not built: a change to one of them packs again too.
set(VELVOX_DEB_SOURCES
  ${PROJECT_SOURCE_DIR}/resources/udev/70-velvox.rules
  ${PROJECT_SOURCE_DIR}/resources/debian/postinst
  ${PROJECT_SOURCE_DIR}/resources/debian/postrm
  ${PROJECT_SOURCE_DIR}/resources/velvox.desktop
  ${PROJECT_SOURCE_DIR}/resources/icons/velvox.svg
  ${PROJECT_SOURCE_DIR}/resources/completion/velvoxctl.bash
  ${VELVOX_GENERATED_DOCS}/velvox.1
  ${VELVOX_GENERATED_DOCS}/velvoxctl.1
  ${VELVOX_GENERATED_DOCS}/velvox-boxsim.1
  ${VELVOX_GENERATED_DOCS}/io.github.velvox.Velvox.metainfo.xml)
add_custom_command(OUTPUT ${VELVOX_DEB_STAMP}
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${VELVOX_DEB_STAMP}
  DEPENDS ${VELVOX_DEB_TARGETS} ${VELVOX_DEB_SOURCES}
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  COMMENT "Packing build/velvox_${PROJECT_VERSION}_<arch>.deb"
  USES_TERMINAL)
add_custom_target(velvox_deb DEPENDS ${VELVOX_DEB_STAMP})

# The file the package goes to, for the test that reads it back (dpkg names the architecture).
find_program(VELVOX_DPKG dpkg)
if(VELVOX_DPKG)
  execute_process(COMMAND ${VELVOX_DPKG} --print-architecture
    OUTPUT_VARIABLE VELVOX_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(VELVOX_DEB_FILE ${PROJECT_BINARY_DIR}/velvox_${PROJECT_VERSION}_${VELVOX_DEB_ARCH}.deb)
endif()
