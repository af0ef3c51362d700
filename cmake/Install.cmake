# Installing: the executable in bin/, the data in share/platformer/, the desktop entry, AppStream metadata and
# icons where desktops look for them; CPack turns the same rules into a .deb and a .tar.gz.
include(GNUInstallDirs)

set(PLATFORMER_APP_ID "io.github.orbkeeper.Orbkeeper")

install(TARGETS platformer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The data the game reads; the text sources of levels and art are for developers only.
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/platformer
        PATTERN "src" EXCLUDE PATTERN "__pycache__" EXCLUDE PATTERN "*.py" EXCLUDE PATTERN "README.md" EXCLUDE)

configure_file(packaging/linux/${PLATFORMER_APP_ID}.desktop.in ${CMAKE_CURRENT_BINARY_DIR}/${PLATFORMER_APP_ID}.desktop @ONLY)
configure_file(packaging/linux/${PLATFORMER_APP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${PLATFORMER_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PLATFORMER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PLATFORMER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/icons/orbkeeper.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PLATFORMER_APP_ID}.svg)
foreach(size 32 48 64 128 256)
  install(FILES packaging/icons/orbkeeper-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PLATFORMER_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME "platformer")
set(CPACK_PACKAGE_VENDOR "Orbkeeper developers")
set(CPACK_PACKAGE_CONTACT "Orbkeeper developers <orbkeeper@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Orbkeeper: a side-scrolling action platformer")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_PACKAGE_FILE_NAME "platformer-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orbkeeper.github.io")
# Debian 12's libraries, named as the distribution names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libsdl2-2.0-0 (>= 2.26), libsdl2-image-2.0-0 (>= 2.6), \
libsdl2-ttf-2.0-0 (>= 2.20), libbox2d2 (>= 2.4), libopenal1 (>= 1:1.19), libsqlite3-0 (>= 3.40), \
zlib1g (>= 1:1.2.13), libzstd1 (>= 1.5), fonts-dejavu-core")
include(CPack)
