# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack once the packages are made (CPACK_POST_BUILD_SCRIPTS). cpack gives
# the members of a .deb's ar archive (debian-binary, control and data) the modes
# its umask left on their files, so under umask 002 the same package would differ
# by those bytes alone: each member is made rw-r--r--, as dpkg-deb makes them.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${deb}" size)
  set(at 8)  # past "!<arch>\n"
  while(at LESS size)
    # A member's header: name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n".
    file(READ "${deb}" header OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 length)
    string(STRIP "${length}" length)
    if(NOT length MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no ar member at byte ${at}")
    endif()
    if(NOT mode STREQUAL "100644  ")
      math(EXPR mode_at "${at} + 40")
      execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "100644  "
                      COMMAND dd "of=${deb}" bs=1 seek=${mode_at} conv=notrunc status=none
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "${deb}: could not set the mode of its member at byte ${at}")
      endif()
    endif()
    math(EXPR at "${at} + 60 + ${length} + ${length} % 2")
  endwhile()
endforeach()
