# Install rules and the Debian package: the binary in games/, the content in share/games/flintquake,
# the desktop entry, the icon theme's icons, AppStream metainfo, the manual page and the licence.
set(FQ_APP_ID io.flintquake.Flintquake)

install(TARGETS flintquake RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${FQ_INSTALL_CONTENT_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${FQ_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${FQ_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/content/icons/flintquake.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/content/icons/flintquake-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME flintquake.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION share/doc/flintquake RENAME copyright)

# The manual page comes from the binary's own option table, so it cannot drift from --help.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/flintquake.6
  COMMAND flintquake --man > ${CMAKE_BINARY_DIR}/flintquake.6
  DEPENDS flintquake
  COMMENT "Writing the manual page")
add_custom_target(flintquake_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/flintquake.6)
install(FILES ${CMAKE_BINARY_DIR}/flintquake.6 DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flintquake)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling action platformer")
set(CPACK_PACKAGE_DESCRIPTION "A hero who runs, jumps, climbs, swims, flies and fights through a flooded town\n and a steampunk dimension. Keyboard, gamepad and touch; English and Russian.")
set(CPACK_PACKAGE_CONTACT "The Flintquake developers <developers@flintquake.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links (SDL2 and its image, mixer and font libraries, Box2D, fmt,
# fontconfig) come from dpkg-shlibdeps; the font files it looks up by name do not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
