# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The texts and the icon, and the files installed beside the program: the desktop entry, the software-centre
# metadata and the manual page, in English and in Russian.
# Included from src/CMakeLists.txt.
#
# The PNGs are rendered from icons/tesmar.svg and committed. After changing the drawing, render them again with
# QSvgRenderer into transparent square images (a few lines of Qt: for each size N, a QImage of N x N in
# Format_ARGB32_Premultiplied filled with Qt::transparent, QSvgRenderer("tesmar.svg").render(&painter), then
# image.save("tesmar-N.png")), for N = 16, 32, 48 and 64; or, where librsvg is installed:
#     for n in 16 32 48 64; do rsvg-convert -w $n -h $n icons/tesmar.svg -o icons/tesmar-$n.png; done
# The drawing sits on a 16-unit grid, so every one of these sizes renders without blurred edges.

include(GNUInstallDirs)

add_library(tesmar_resources STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Texts.h
    ${CMAKE_CURRENT_LIST_DIR}/Icon.h ${CMAKE_CURRENT_LIST_DIR}/Icon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tesmar.qrc
)
target_include_directories(tesmar_resources PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tesmar_resources PUBLIC Qt6::Gui PRIVATE tesmar_warnings)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/tesmar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/tesmar.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/tesmar-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tesmar.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.example.tesmar.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tesmar.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tesmar.ru.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1 RENAME tesmar.1)
