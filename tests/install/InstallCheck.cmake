# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into an empty prefix and checks that everything a
# desktop expects is where it looks: the program, its desktop module where
# the program loads it from, the menu entry, the icons and the manual page.
# Run with -DBUILD=<build folder> -DPREFIX=<empty folder>.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/tessaline libexec/tessaline/tessaline-desktop.so
             share/applications/tessaline.desktop share/man/man1/tessaline.1.gz
             share/icons/hicolor/256x256/apps/tessaline.png
             share/icons/hicolor/48x48/apps/tessaline.png
             share/mime/packages/tessaline.xml
             share/metainfo/org.tessaline.tessaline.metainfo.xml
             share/doc/tessaline/copyright share/doc/tessaline/changelog.gz)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/tessaline.desktop entry)
function(expect_line line)
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the menu entry lacks ${line}")
  endif()
endfunction()
expect_line("Categories=Science;Math;")
expect_line("Exec=tessaline-gui %f")
expect_line("MimeType=application/x-tessaline-scene;")
expect_line("Icon=tessaline")
# Each icon is a PNG of its size with an alpha channel: its IHDR holds
# width and height at bytes 16..23, the bit depth and the colour type
# (6: RGBA) at 24 and 25. The scalable one is SVG.
foreach(size 16 22 24 32 48 64 128 256)
  file(READ ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/tessaline.png header LIMIT 26 HEX)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" side "${side}")
  string(LENGTH "${side}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  set(side "${zeros}${side}")
  if(NOT header MATCHES "^89504e470d0a1a0a.*${side}${side}0806$")
    message(FATAL_ERROR "the ${size} px icon is no ${size} x ${size} RGBA PNG: ${header}")
  endif()
endforeach()
file(READ ${PREFIX}/share/icons/hicolor/scalable/apps/tessaline.svg svg)
if(NOT svg MATCHES "^<svg xmlns=\"http://www.w3.org/2000/svg\"")
  message(FATAL_ERROR "the scalable icon is no SVG")
endif()
# The installed program runs from its new place.
execute_process(COMMAND ${PREFIX}/bin/tessaline --version OUTPUT_VARIABLE version
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^tessaline ")
  message(FATAL_ERROR "the installed program does not run: ${status} ${version}")
endif()
file(REMOVE_RECURSE ${PREFIX})
