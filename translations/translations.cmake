# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The English translation of the interface: compiled beside the program, installed, and checked complete.
# Included from src/CMakeLists.txt, after the program's target.
#
# The texts are written in Russian in the sources; tesmar_en.ts holds their English. After changing a text,
#     cmake --build BUILD_DIR --target update_translations
# brings the new source texts into tesmar_en.ts (without line numbers, so that edits elsewhere in a source
# file leave it alone); translate each entry it marks unfinished. The build fails while one is left.

set(TESMAR_TS_FILES ${CMAKE_CURRENT_LIST_DIR}/tesmar_en.ts)
file(GLOB_RECURSE TESMAR_TR_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)

# The program finds its translations by this path from its own folder, the same in the build tree (where
# the compiled files are put there) and in the installed tree.
file(RELATIVE_PATH TESMAR_TRANSLATIONS_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/tesmar/translations)
cmake_path(ABSOLUTE_PATH TESMAR_TRANSLATIONS_FROM_BINDIR BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} NORMALIZE
           OUTPUT_VARIABLE TESMAR_BUILD_TRANSLATIONS)
# The tests load the English translation from here.
set(TESMAR_BUILD_TRANSLATIONS ${TESMAR_BUILD_TRANSLATIONS} CACHE INTERNAL "the compiled translations in the build tree")
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/app/Translations.cpp PROPERTIES
    COMPILE_DEFINITIONS "TESMAR_TRANSLATIONS_FROM_BINDIR=\"${TESMAR_TRANSLATIONS_FROM_BINDIR}\"")
set_source_files_properties(${TESMAR_TS_FILES} PROPERTIES OUTPUT_LOCATION ${TESMAR_BUILD_TRANSLATIONS})

qt_add_translations(tesmar
    TS_FILES ${TESMAR_TS_FILES}
    SOURCES ${TESMAR_TR_SOURCES}
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/src
    LUPDATE_OPTIONS -locations none -no-obsolete
    QM_FILES_OUTPUT_VARIABLE TESMAR_QM_FILES)
install(FILES ${TESMAR_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/tesmar/translations)

# Every text of the sources has its English: lupdate is run over the sources into a copy of the translation,
# and the build stops where that copy has an entry still unfinished (a text with no English yet) or one whose
# text is gone from the sources.
set(TESMAR_TR_STAMP ${CMAKE_CURRENT_BINARY_DIR}/translations_complete.stamp)
add_custom_command(OUTPUT ${TESMAR_TR_STAMP}
    COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> "-DTS_FILES=${TESMAR_TS_FILES}"
            "-DSOURCES=${TESMAR_TR_SOURCES}" -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/.translations_check
            -DSTAMP=${TESMAR_TR_STAMP} -P ${CMAKE_CURRENT_LIST_DIR}/check_complete.cmake
    DEPENDS ${TESMAR_TS_FILES} ${TESMAR_TR_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/check_complete.cmake Qt6::lupdate
    COMMENT "Checking that every text has its English translation"
    VERBATIM)
add_custom_target(tesmar_translations_complete ALL DEPENDS ${TESMAR_TR_STAMP})
add_dependencies(tesmar tesmar_translations_complete)
