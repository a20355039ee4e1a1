# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE).

set(git "${CPACK_KESSAMOOR_GIT}")
set(sources "${CPACK_KESSAMOOR_SOURCE_DIR}")
set(checkout OFF)
if(git)
  execute_process(COMMAND "${git}" -C "${sources}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND top STREQUAL sources)
    set(checkout ON)
  endif()
endif()

# Every file in the package bears one time: the builder's SOURCE_DATE_EPOCH, else
# the last commit's, else (sources from a tarball) the release's.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_KESSAMOOR_RELEASE_EPOCH})
  if(checkout)
    execute_process(COMMAND "${git}" -C "${sources}" log -1 --format=%ct
                    OUTPUT_VARIABLE last OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(last MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${last})
    endif()
  endif()
endif()

# The source tarball holds what git tracks, as it is in the tree, with git's
# modes: never a build, an untracked file or anything generated.
if(NOT DEFINED CPACK_INSTALLED_DIRECTORIES)
  return()
endif()
if(NOT checkout)
  message(FATAL_ERROR "package_source: not a git checkout: ${sources}. The source tarball "
                      "holds exactly what git tracks: make it in a clone of the repository "
                      "(an unpacked tarball is already the whole source).")
endif()
execute_process(COMMAND "${git}" -C "${sources}" -c core.quotePath=off ls-files --stage
                OUTPUT_VARIABLE tracked RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "package_source: git ls-files failed in ${sources}")
endif()
set(tree "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/tracked-sources")
file(REMOVE_RECURSE "${tree}")
string(REPLACE "\n" ";" tracked "${tracked}")
foreach(entry IN LISTS tracked)
  # "MODE OBJECT STAGE<TAB>PATH"; a file deleted from the tree but not from git is left out.
  if(NOT entry MATCHES "^([0-7]+) [0-9a-f]+ [0-3]\t(.+)$" OR NOT EXISTS "${sources}/${CMAKE_MATCH_2}")
    continue()
  endif()
  set(path "${CMAKE_MATCH_2}")
  set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(CMAKE_MATCH_1 STREQUAL "100755")
    list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
  endif()
  get_filename_component(dir "${tree}/${path}" DIRECTORY)
  file(COPY "${sources}/${path}" DESTINATION "${dir}" FILE_PERMISSIONS ${mode}
       DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
endforeach()
set(CPACK_INSTALLED_DIRECTORIES "${tree};/")
set(CPACK_IGNORE_FILES "")
