# The install step: executables, data, sample content, manual pages and the desktop
# integration (entry, AppStream metainfo, icons). The package (cmake/Package.cmake) is made of it.
install(TARGETS skycar RUNTIME DESTINATION ${SKYCAR_INSTALL_GAMEDIR})
install(TARGETS skycar-ad-ids skycar-content-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${SKYCAR_INSTALL_DATADIR}/assets)
install(DIRECTORY ${SKYCAR_BAKED_NAVMESH_DIR}/ DESTINATION ${SKYCAR_INSTALL_DATADIR}/navmesh)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${SKYCAR_INSTALL_DATADIR}/content)
install(FILES ${PROJECT_SOURCE_DIR}/demo/demo.txt DESTINATION ${SKYCAR_INSTALL_DATADIR}/demo)

# Manual pages, compressed as Debian's policy asks.
set(man_sources skycar.6 skycar-ad-ids.1 skycar-content-server.1)
set(man_outputs)
foreach(page ${man_sources})
  set(out ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/man/${page} > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/man/${page}
    VERBATIM)
  list(APPEND man_outputs ${out})
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(skycar_man ALL DEPENDS ${man_outputs})

# Desktop entry, AppStream metainfo and icons, named after the app id. The entry names the game
# by where it is installed, which is known only when the install runs (cpack installs to /usr).
configure_file(${PROJECT_SOURCE_DIR}/packaging/skycar.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${SKYCAR_APP_ID}.metainfo.xml @ONLY)
install(CODE "
  set(SKYCAR_APP_ID ${SKYCAR_APP_ID})
  set(SKYCAR_GAME_COMMAND \"\${CMAKE_INSTALL_PREFIX}/${SKYCAR_INSTALL_GAMEDIR}/skycar\")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/skycar.desktop.in
                 ${CMAKE_BINARY_DIR}/packaging/${SKYCAR_APP_ID}.desktop @ONLY)
  file(INSTALL ${CMAKE_BINARY_DIR}/packaging/${SKYCAR_APP_ID}.desktop
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/applications\")")
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SKYCAR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/skycar.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${SKYCAR_APP_ID}.svg)
foreach(size 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/skycar-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${SKYCAR_APP_ID}.png)
endforeach()

# What a Debian package's documentation folder must hold.
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(skycar_changelog ALL DEPENDS ${changelog})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
