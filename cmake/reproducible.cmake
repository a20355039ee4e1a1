# SPDX-License-Identifier: GPL-3.0-or-later
# The same sources give the same program wherever they are built: the paths the
# compiler writes (debug information, the build-id made from it) are relative.
# A build inside the sources is its own "." and the sources are reached from it
# (../src/...), so that a debugger started in the build finds them; a build kept
# elsewhere has the sources at "./" and itself at "build/".
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-ffile-prefix-map=/a=b KESSAMOOR_HAS_FILE_PREFIX_MAP)
if(KESSAMOOR_HAS_FILE_PREFIX_MAP)
  file(RELATIVE_PATH sources_from_build ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  # "../" or "..", as the CMake version has it.
  string(REGEX REPLACE "/$" "" sources_from_build "${sources_from_build}")
  if(sources_from_build MATCHES "^(\\.\\./)*\\.\\.$")
    # The later map is tried first (GCC), or the longer one (clang).
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=${sources_from_build}/
                        -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
  elseif(CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
  else()
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=./
                        -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/)
  endif()
endif()

# Every directory an install makes is rwxr-xr-x, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The release date as seconds since 1970 (noon UTC), for an archive's file times
# when there is no commit to take them from.
function(kessamoor_date_epoch date out)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${date}")
  set(y ${CMAKE_MATCH_1})
  math(EXPR m "${CMAKE_MATCH_2} + 0")
  math(EXPR d "${CMAKE_MATCH_3} + 0")
  if(m LESS_EQUAL 2)
    math(EXPR y "${y} - 1")
  endif()
  # Days since 1970-01-01 by the proleptic Gregorian calendar, in eras of 400 years.
  math(EXPR era "${y} / 400")
  math(EXPR yoe "${y} - ${era} * 400")
  math(EXPR mp "(${m} + 9) % 12")
  math(EXPR doy "(153 * ${mp} + 2) / 5 + ${d} - 1")
  math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
  math(EXPR days "${era} * 146097 + ${doe} - 719468")
  math(EXPR seconds "${days} * 86400 + 43200")
  set(${out} ${seconds} PARENT_SCOPE)
endfunction()
