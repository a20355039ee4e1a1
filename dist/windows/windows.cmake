# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program: its icon and manifest inside kessamoor.exe, the DLLs it
# needs and espeak-ng's data beside it (so that the build's folder runs as it is),
# and build-windows/kessamoor-VERSION-win64.zip, a folder that plays from
# wherever it is unzipped. The libraries' licences and Debian source packages come
# from tools/windows-deps' folder, beside its prefix.

# The icon, from the icon theme's pictures, in a .ico for the resource.
add_executable(kessamoor-ico ${CMAKE_SOURCE_DIR}/dist/windows/make_ico.cpp)
target_link_libraries(kessamoor-ico PRIVATE kessamoor_warnings)
set(KESSAMOOR_ICO ${CMAKE_BINARY_DIR}/windows/kessamoor.ico)
set(KESSAMOOR_ICO_PNGS)
foreach(size 16 32 48 256)
  list(APPEND KESSAMOOR_ICO_PNGS ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${KESSAMOOR_ID}.png)
endforeach()
add_custom_command(OUTPUT ${KESSAMOOR_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows
  COMMAND kessamoor-ico ${KESSAMOOR_ICO} ${KESSAMOOR_ICO_PNGS}
  DEPENDS kessamoor-ico ${KESSAMOOR_ICO_PNGS} COMMENT "Packing the Windows icon" VERBATIM)
add_custom_target(kessamoor_ico DEPENDS ${KESSAMOOR_ICO})
add_dependencies(kessamoor_ico kessamoor_icon)
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/kessamoor.rc ${CMAKE_BINARY_DIR}/windows/kessamoor.rc
               COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/kessamoor.manifest
               ${CMAKE_BINARY_DIR}/windows/kessamoor.manifest COPYONLY)
target_sources(kessamoor PRIVATE ${CMAKE_BINARY_DIR}/windows/kessamoor.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/windows/kessamoor.rc PROPERTIES
  OBJECT_DEPENDS "${KESSAMOOR_ICO};${CMAKE_BINARY_DIR}/windows/kessamoor.manifest")
add_dependencies(kessamoor kessamoor_ico)

# The DLLs beside the program: the compiler's runtime and SDL.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE KESSAMOOR_STDCXX_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(KESSAMOOR_RUNTIME_DIR ${KESSAMOOR_STDCXX_DLL} DIRECTORY)
set(KESSAMOOR_DLLS ${KESSAMOOR_RUNTIME_DIR}/libstdc++-6.dll ${KESSAMOOR_RUNTIME_DIR}/libgcc_s_seh-1.dll
    /usr/${KESSAMOOR_MINGW}/lib/libwinpthread-1.dll ${KESSAMOOR_WINDOWS_DEPS}/bin/SDL2.dll)
# espeak-ng's data for the voices the game speaks in, from Debian's espeak-ng-data
# (built from the same source as the library in the voice).
set(KESSAMOOR_ESPEAK_DATA /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE_HOST}/espeak-ng-data)
if(NOT EXISTS ${KESSAMOOR_ESPEAK_DATA})
  file(GLOB KESSAMOOR_ESPEAK_DATA /usr/lib/*/espeak-ng-data)
endif()
set(KESSAMOOR_ESPEAK_FILES)
foreach(f phondata phonindex phontab intonations en_dict fr_dict es_dict de_dict)
  list(APPEND KESSAMOOR_ESPEAK_FILES ${KESSAMOOR_ESPEAK_DATA}/${f})
endforeach()
set(KESSAMOOR_BESIDE_STAMP ${CMAKE_BINARY_DIR}/windows/beside.stamp)
add_custom_command(OUTPUT ${KESSAMOOR_BESIDE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KESSAMOOR_DLLS} ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/espeak-ng-data
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KESSAMOOR_ESPEAK_FILES}
          ${CMAKE_BINARY_DIR}/espeak-ng-data
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KESSAMOOR_ESPEAK_DATA}/lang
          ${CMAKE_BINARY_DIR}/espeak-ng-data/lang
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KESSAMOOR_ESPEAK_DATA}/voices
          ${CMAKE_BINARY_DIR}/espeak-ng-data/voices
  COMMAND ${CMAKE_COMMAND} -E touch ${KESSAMOOR_BESIDE_STAMP}
  DEPENDS ${KESSAMOOR_DLLS} ${KESSAMOOR_ESPEAK_FILES}
  COMMENT "The DLLs and the voice's data beside the program" VERBATIM)
add_custom_target(kessamoor_beside ALL DEPENDS ${KESSAMOOR_BESIDE_STAMP})

# The zip: the program, its DLLs, pictures and voice data, a README, every licence,
# and the Debian source packages of the libraries built into it.
get_filename_component(KESSAMOOR_DEPS_DIR ${KESSAMOOR_WINDOWS_DEPS} DIRECTORY)
# GoogleTest is there for the tests only: it does not go with the program.
file(GLOB KESSAMOOR_SOURCE_PACKAGES ${KESSAMOOR_DEPS_DIR}/sources/*)
file(GLOB KESSAMOOR_LIBRARY_LICENCES ${KESSAMOOR_DEPS_DIR}/licences/*)
list(FILTER KESSAMOOR_SOURCE_PACKAGES EXCLUDE REGEX "/googletest")
list(FILTER KESSAMOOR_LIBRARY_LICENCES EXCLUDE REGEX "/googletest")
set(KESSAMOOR_ZIP_NAME kessamoor-${PROJECT_VERSION}-win64)
set(KESSAMOOR_ZIP ${CMAKE_BINARY_DIR}/${KESSAMOOR_ZIP_NAME}.zip)
set(KESSAMOOR_STAGE ${CMAKE_BINARY_DIR}/windows/${KESSAMOOR_ZIP_NAME})
add_custom_command(OUTPUT ${KESSAMOOR_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KESSAMOOR_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KESSAMOOR_STAGE}/data ${KESSAMOOR_STAGE}/licences
          ${KESSAMOOR_STAGE}/sources
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kessamoor> $<TARGET_FILE:kessamoor_window>
          $<TARGET_FILE:kessamoor_voice> ${KESSAMOOR_DLLS}
          ${CMAKE_SOURCE_DIR}/dist/windows/README.txt ${KESSAMOOR_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KESSAMOOR_DATA_DIR} ${KESSAMOOR_STAGE}/data
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KESSAMOOR_STAGE}/data/pictures.stamp
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/espeak-ng-data
          ${KESSAMOOR_STAGE}/espeak-ng-data
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${KESSAMOOR_STAGE}/licences/kessamoor.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${KESSAMOOR_LIBRARY_LICENCES} ${KESSAMOOR_STAGE}/licences
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/gcc-mingw-w64-base/copyright
          ${KESSAMOOR_STAGE}/licences/gcc-runtime.txt
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/mingw-w64-x86-64-dev/copyright
          ${KESSAMOOR_STAGE}/licences/mingw-w64-winpthreads.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${KESSAMOOR_SOURCE_PACKAGES} ${KESSAMOOR_STAGE}/sources
  # How they were built from those sources, as the GPL asks of espeak-ng's.
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tools/windows-deps
          ${CMAKE_SOURCE_DIR}/tools/windows-toolchain.cmake ${KESSAMOOR_STAGE}/sources
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KESSAMOOR_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/windows
          ${CMAKE_COMMAND} -E tar cf ${KESSAMOOR_ZIP} --format=zip ${KESSAMOOR_ZIP_NAME}
  DEPENDS kessamoor kessamoor_window kessamoor_voice kessamoor_data ${KESSAMOOR_BESIDE_STAMP}
          ${CMAKE_SOURCE_DIR}/dist/windows/README.txt ${CMAKE_SOURCE_DIR}/tools/windows-deps
          ${CMAKE_SOURCE_DIR}/tools/windows-toolchain.cmake
  COMMENT "Packing ${KESSAMOOR_ZIP_NAME}.zip" VERBATIM)
add_custom_target(windows_zip DEPENDS ${KESSAMOOR_ZIP})
