# Where `cmake --install` puts each part, below the prefix, as GNUInstallDirs and the FHS give
# for a game: the game in games/, its tools in bin/, its data in share/games/skycar/.
include(GNUInstallDirs)
set(SKYCAR_APP_ID "com.skycar.flyingcar" CACHE STRING
    "Reverse-DNS id of the desktop entry, the AppStream component and the icons")
set(SKYCAR_INSTALL_GAMEDIR "games" CACHE STRING "Folder of the game's executable")
set(SKYCAR_INSTALL_DATADIR "${CMAKE_INSTALL_DATAROOTDIR}/games/skycar" CACHE STRING
    "Folder of the game's data files and sample content")
# The game finds its data from its own folder, so the install can be moved as a whole.
file(RELATIVE_PATH SKYCAR_ASSETS_FROM_BINARY "/prefix/${SKYCAR_INSTALL_GAMEDIR}"
     "/prefix/${SKYCAR_INSTALL_DATADIR}/assets")
file(RELATIVE_PATH SKYCAR_NAVMESH_FROM_BINARY "/prefix/${SKYCAR_INSTALL_GAMEDIR}"
     "/prefix/${SKYCAR_INSTALL_DATADIR}/navmesh")
