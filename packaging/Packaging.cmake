# Installing and packaging: `cmake --install` puts the game where a desktop expects it (the
# binary in bin/, its data in share/wildlane/, where it looks for it, the launcher, the icons
# drawn by the game's own art code and the AppStream metadata); `cpack -G DEB` wraps the same
# tree into a Debian package. scripts/package-test builds, installs into a scratch root and runs it.
include(GNUInstallDirs)

install(TARGETS wildlane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wildlane)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/com.wildlane.race.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_CURRENT_LIST_DIR}/com.wildlane.race.metainfo.xml ${CMAKE_BINARY_DIR}/com.wildlane.race.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/com.wildlane.race.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wildlane)

# The icon is drawn by the built game (`wildlane icon`), so it can only be made where the
# binary runs: not when cross-compiling.
if(NOT CMAKE_CROSSCOMPILING)
  set(WILDLANE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
  set(WILDLANE_ICONS)
  foreach(size 48 64 128 256 512)
    list(APPEND WILDLANE_ICONS ${WILDLANE_ICON_DIR}/${size}x${size}/apps/wildlane.png)
  endforeach()
  add_custom_command(OUTPUT ${WILDLANE_ICONS}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:wildlane> icon --out-dir ${WILDLANE_ICON_DIR}
    DEPENDS wildlane
    COMMENT "Drawing the desktop icon")
  add_custom_target(wildlane_icons ALL DEPENDS ${WILDLANE_ICONS})
  install(DIRECTORY ${WILDLANE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

set(CPACK_PACKAGE_NAME wildlane)
set(CPACK_PACKAGE_VENDOR "Wildlane developers")
set(CPACK_PACKAGE_CONTACT "Wildlane developers <wildlane@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A casual racing game of animals and terrain")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # the libraries' packages, read from the binary (dpkg-shlibdeps)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libegl-mesa0, libgl1-mesa-dri")   # loaded at run time, not linked
include(CPack)
