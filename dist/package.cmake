# SPDX-License-Identifier: GPL-3.0-or-later
# The packages. `cmake --build BUILD --target package` makes a Debian package of
# what `cmake --install` puts in place, under /usr as every Debian package is;
# the program finds its pictures and modules from its own directory, so it plays
# there whatever prefix it was configured for. A distribution configures with
# -DCMAKE_INSTALL_PREFIX=/usr all the same, so that the paths built in agree.
# `--target package_source` makes a tarball of the sources, exactly what git
# tracks, that builds offline.
set(CPACK_PACKAGE_NAME kessamoor)
set(CPACK_PACKAGE_VENDOR "The kessamoor developers")
set(CPACK_PACKAGE_CONTACT ${KESSAMOOR_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/kessamoor/kessamoor)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "help Nirra get through a summer and be ready for winter")
# The extended description as Debian shows it: lines of less than 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A small graphical adventure game for young players. Nirra has one summer"
  "alone in the open country: she eats and drinks, chops logs, builds a lean-to"
  "or tames the fox, keeps a fire, hunts, makes a cape, and gets away from the"
  "rattlesnake, the coyote and the mountain lion before the blizzard comes."
  ""
  "It is played with single letter keys, in a window with sound, or headless"
  "from a script that types the keys and writes what the game showed.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries it links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The modules are loaded by their path, never through ld.so's cache: no ldconfig.
set(CPACK_DEBIAN_GENERATE_POSTINST OFF)
set(CPACK_DEBIAN_GENERATE_POSTRM OFF)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME kessamoor-${PROJECT_VERSION})

# At cpack time (dist/cpack_project.cmake): the sources are what git tracks, and
# every file in a package is dated by the last commit (or the release date),
# so that two builds of one commit give the same packages.
find_package(Git QUIET)
set(CPACK_KESSAMOOR_GIT "${GIT_EXECUTABLE}")
set(CPACK_KESSAMOOR_SOURCE_DIR ${CMAKE_SOURCE_DIR})
kessamoor_date_epoch(${KESSAMOOR_RELEASE_DATE} CPACK_KESSAMOOR_RELEASE_EPOCH)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/dist/cpack_project.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/dist/cpack_deb_modes.cmake)
include(CPack)
