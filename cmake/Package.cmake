# `cpack -G DEB` in the build folder: a Debian package of what the install step installs.
set(CPACK_PACKAGE_NAME skycar)
set(CPACK_PACKAGE_VENDOR "Skycar developers")
set(CPACK_PACKAGE_CONTACT "Skycar developers <developers@skycar.example>" CACHE STRING
    "Maintainer named in the package")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "city action game with a car that turns into a flying car")
set(CPACK_PACKAGE_DESCRIPTION
    "Drive a car through a city, then turn it into a flying car at the press of\n\
a button, and fight walking robots, enemy cars and enemy flying cars with\n\
bullets and missiles. A ladder of 16 missions, a timed free mode, coins and\n\
unlockable vehicles and levels.")
set(CPACK_STRIP_FILES ON)
# The install runs with the package's own prefix, so what it writes names /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found by dpkg-shlibdeps: the font the interface draws with, and the GL drivers it loads.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
