# SPDX-License-Identifier: GPL-3.0-or-later
# The translations. kessamoor-poc compiles po/*.po into one source of tables that
# the game is built with, so that no build, the page's and the cross builds too,
# needs libintl; the tool runs on the build machine, so a cross build compiles it
# with the machine's own compiler. xgettext extracts the game's English into
# po/kessamoor.pot, which the translators' catalogues follow.
file(GLOB KESSAMOOR_CATALOGUES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(KESSAMOOR_CATALOGUE_SOURCE ${CMAKE_BINARY_DIR}/generated/catalogues.cpp)
set(KESSAMOOR_POC_SOURCE ${PROJECT_SOURCE_DIR}/tools/catalogue_compiler.cpp)
if(CMAKE_CROSSCOMPILING)
  find_program(KESSAMOOR_BUILD_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(KESSAMOOR_POC ${CMAKE_BINARY_DIR}/generated/kessamoor-poc)
  add_custom_command(
    OUTPUT ${KESSAMOOR_POC}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${KESSAMOOR_BUILD_CXX} -std=c++20 -O1 -o ${KESSAMOOR_POC} ${KESSAMOOR_POC_SOURCE}
    DEPENDS ${KESSAMOOR_POC_SOURCE}
    COMMENT "Building the catalogue compiler for the build machine"
    VERBATIM)
  set(KESSAMOOR_POC_DEPENDS ${KESSAMOOR_POC})
else()
  add_executable(kessamoor-poc ${KESSAMOOR_POC_SOURCE})
  target_link_libraries(kessamoor-poc PRIVATE kessamoor_warnings)
  set_target_properties(kessamoor-poc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  set(KESSAMOOR_POC $<TARGET_FILE:kessamoor-poc>)
  set(KESSAMOOR_POC_DEPENDS kessamoor-poc)
endif()
add_custom_command(
  OUTPUT ${KESSAMOOR_CATALOGUE_SOURCE}
  COMMAND ${KESSAMOOR_POC} --out ${KESSAMOOR_CATALOGUE_SOURCE} ${KESSAMOOR_CATALOGUES}
  DEPENDS ${KESSAMOOR_POC_DEPENDS} ${KESSAMOOR_CATALOGUES}
  COMMENT "Compiling the catalogues from po/"
  VERBATIM)

find_program(KESSAMOOR_XGETTEXT xgettext)
if(KESSAMOOR_XGETTEXT)
  # The keywords are the text window's: each shows its English in the game's language.
  set(KESSAMOOR_POT ${CMAKE_BINARY_DIR}/po/kessamoor.pot)
  # What the keywords catch that is no message: the text window's "%s".
  set(KESSAMOOR_POT_EXCLUDE ${CMAKE_BINARY_DIR}/po/not-messages.pot)
  file(WRITE ${KESSAMOOR_POT_EXCLUDE} "msgid \"%s\"\nmsgstr \"\"\n")
  file(GLOB_RECURSE KESSAMOOR_MESSAGE_SOURCES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       src/flow/*.cpp src/flow/*.h src/sound/*.cpp src/survival/*.cpp src/text/*.cpp
       src/text/*.h src/world/*.cpp src/world/*.h src/platform/host/overlay/*.cpp
       src/platform/host/input/port_keys.h src/platform/sdl/sdl_platform.cpp
       src/platform/web/web_platform.cpp)
  list(SORT KESSAMOOR_MESSAGE_SOURCES)
  set(KESSAMOOR_PAGE_WORDS src/platform/web/page/words.js)
  add_custom_command(
    OUTPUT ${KESSAMOOR_POT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
    COMMAND ${KESSAMOOR_XGETTEXT} --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS:
            --package-name=kessamoor --msgid-bugs-address=https://github.com/kessamoor
            --no-wrap -k -ksay:2 -ksay_at:4 -klist_add:2 -kN_ -kNC_:1c,2 -kNP_:1,2
            --flag=say:2:c-format --flag=say_at:4:c-format --flag=list_add:2:c-format
            --flag=NP_:1:c-format --flag=NP_:2:c-format -x ${KESSAMOOR_POT_EXCLUDE}
            -o ${KESSAMOOR_POT}
            ${KESSAMOOR_MESSAGE_SOURCES}
    # The page's own words, which its script holds.
    COMMAND ${KESSAMOOR_XGETTEXT} --language=JavaScript --from-code=UTF-8
            --add-comments=TRANSLATORS: --no-wrap -k -kNC_:1c,2 --join-existing
            -o ${KESSAMOOR_POT} ${KESSAMOOR_PAGE_WORDS}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DEPENDS ${KESSAMOOR_MESSAGE_SOURCES} ${KESSAMOOR_PAGE_WORDS}
    COMMENT "Extracting the game's messages into kessamoor.pot"
    VERBATIM)
  add_custom_target(kessamoor_pot ALL DEPENDS ${KESSAMOOR_POT})
endif()
