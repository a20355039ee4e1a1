# SPDX-License-Identifier: GPL-3.0-or-later
# The packages. `cmake --build BUILD --target package` makes a Debian package of
# what `cmake --install` puts in place, `--target package_source` a tarball of the
# sources that builds offline. A package for a Debian system is configured with
# -DCMAKE_INSTALL_PREFIX=/usr, so that the paths built into the program and the
# man page are those the package installs.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "The package will install under ${CMAKE_INSTALL_PREFIX}; "
                 "for a Debian package configure with -DCMAKE_INSTALL_PREFIX=/usr")
endif()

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
# The Debian package installs under the prefix the program was built for; the
# source tarball holds the tree as it is (dist/package_config.cmake).
set(KESSAMOOR_PACKAGE_PREFIX ${CMAKE_INSTALL_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/package_config.cmake.in
               ${CMAKE_BINARY_DIR}/package_config.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_config.cmake)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries it links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME kessamoor-${PROJECT_VERSION})
# Everything git keeps, less git itself and any build.
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git$" "/\\\\.git/" "^${CMAKE_SOURCE_DIR}/build"
                              "^${CMAKE_SOURCE_DIR}/compile_commands\\\\.json$")
include(CPack)
