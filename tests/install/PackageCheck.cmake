# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the two Debian packages of the build tree and checks them as a
# user and as Debian would: their contents and dependencies (dpkg-deb),
# the command-line package unpacked alone (it paints, and without the
# desktop package it says which one to install), and Debian's checkers,
# which must say nothing at all: lintian --pedantic --display-info on both
# packages, desktop-file-validate on the menu entry, appstreamcli on the
# AppStream description and mandoc on the manual page.
# Run with -DBUILD=<build folder> -DSOURCE=<source folder> -DOUT=<scratch folder>,
# and -DSANITIZED=ON for a sanitizer build.
cmake_minimum_required(VERSION 3.25)

# Runs a checker; any output of it is a finding.
function(check)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "running with root privileges is not recommended!\n" "" out "${out}")
  if(NOT status EQUAL 0 OR NOT out STREQUAL "")
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command}: status ${status}\n${out}")
  endif()
endfunction()

# Sets `out` to the output of a command that must succeed.
function(output out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command}: status ${status}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

check(desktop-file-validate ${SOURCE}/desktop/tessaline.desktop)
check(mandoc -Tlint ${BUILD}/doc/tessaline.1)
execute_process(COMMAND appstreamcli validate --no-net --pedantic
                        ${SOURCE}/desktop/org.tessaline.tessaline.metainfo.xml
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "^[^\n]* Validation was successful\\.\n$")
  message(FATAL_ERROR "appstreamcli validate: status ${status}\n${out}")
endif()

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB -B ${OUT} --config ${BUILD}/CPackConfig.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB cli ${OUT}/tessaline_*_amd64.deb)
file(GLOB gui ${OUT}/tessaline-gui_*_amd64.deb)
file(GLOB packages ${OUT}/*.deb)
list(LENGTH packages count)
if(NOT status EQUAL 0 OR NOT cli OR NOT gui OR NOT count EQUAL 2)
  message(FATAL_ERROR "cpack -G DEB: status ${status}, packages ${packages}\n${out}")
endif()

# Each package's files and links, exactly (folders left out).
set(cli_files
  usr/bin/tessaline
  usr/share/man/man1/tessaline.1.gz
  usr/share/bash-completion/completions/tessaline
  usr/share/zsh/vendor-completions/_tessaline
  usr/share/fish/vendor_completions.d/tessaline.fish
  usr/share/doc/tessaline/copyright usr/share/doc/tessaline/changelog.gz
  usr/share/lintian/overrides/tessaline)
set(gui_files
  usr/bin/tessaline-gui usr/share/man/man1/tessaline-gui.1.gz
  usr/libexec/tessaline/tessaline-desktop.so
  usr/share/applications/tessaline.desktop
  usr/share/mime/packages/tessaline.xml
  usr/share/metainfo/org.tessaline.tessaline.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/tessaline.svg
  usr/share/doc/tessaline-gui/copyright usr/share/doc/tessaline-gui/changelog.gz
  usr/share/lintian/overrides/tessaline-gui)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND gui_files usr/share/icons/hicolor/${size}x${size}/apps/tessaline.png)
endforeach()
foreach(package cli gui)
  output(listing dpkg-deb --contents ${${package}})
  string(REGEX MATCHALL "\\./[^\n]*[^/\n]\n" entries "${listing}")
  list(TRANSFORM entries REPLACE "^\\./([^ \n]+).*$" "\\1")
  list(SORT entries)
  set(expected ${${package}_files})
  list(SORT expected)
  if(NOT entries STREQUAL expected)
    message(FATAL_ERROR "${package} package holds\n  ${entries}\nnot\n  ${expected}")
  endif()
endforeach()

# The command line depends on what it links and on nothing of a desktop;
# the desktop package on the command line's own version and on Qt.
output(cli_depends dpkg-deb --field ${cli} Depends)
output(gui_depends dpkg-deb --field ${gui} Depends)
output(version dpkg-deb --field ${cli} Version)
string(STRIP "${version}" version)
if(NOT cli_depends MATCHES "libpng16-16" OR NOT cli_depends MATCHES "fonts-dejavu-core" OR
   cli_depends MATCHES "qt|xcb|libgl|tessaline")
  message(FATAL_ERROR "tessaline depends on: ${cli_depends}")
endif()
if(NOT gui_depends MATCHES "(^|, )tessaline \\(= ${version}\\)(,|$)" OR
   NOT gui_depends MATCHES "libqt6widgets6")
  message(FATAL_ERROR "tessaline-gui depends on: ${gui_depends}")
endif()

# The command-line package alone, unpacked: it paints, and asked for the
# windows it names the package that has them.
output(ignored dpkg-deb --extract ${cli} ${OUT}/alone)
set(program ${OUT}/alone/usr/bin/tessaline)
output(ignored ${program} render -o ${OUT}/alone/a.png)
file(READ ${OUT}/alone/a.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "tessaline render -o a.png wrote no PNG: ${signature}")
endif()
execute_process(COMMAND ${program} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "package tessaline-gui")
  message(FATAL_ERROR "tessaline without tessaline-gui: status ${status}\n${err}")
endif()

if(SANITIZED)
  # A sanitizer build's binaries leave the checked calls to the sanitizers
  # (no _FORTIFY_SOURCE) and are never shipped: only errors and warnings
  # count there.
  execute_process(COMMAND lintian --fail-on error,warning ${cli} ${gui}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian: status ${status}\n${out}")
  endif()
else()
  check(lintian --pedantic --display-info ${cli} ${gui})
endif()
file(REMOVE_RECURSE ${OUT})
