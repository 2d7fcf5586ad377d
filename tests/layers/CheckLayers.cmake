# SPDX-License-Identifier: GPL-3.0-or-later
# Reads every `#include "folder/..."` under src/ and fails on one that the
# layer table (src/Layers.cmake) does not allow its folder. Run as
#   cmake -DSOURCE=<the src folder> -P CheckLayers.cmake
# A folder without a row in the table fails too, so a new one gets its
# place in the layers when it is made.

cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/Layers.cmake)

file(GLOB_RECURSE sources RELATIVE "${SOURCE}" "${SOURCE}/*.h" "${SOURCE}/*.cpp")
set(problems "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(folder STREQUAL source)
    continue()  # a file at the top, such as the table itself
  endif()
  set(uses "")
  foreach(row IN LISTS TESSALINE_LAYERS)
    if(row MATCHES "^${folder}:(.*)$")
      string(REPLACE "," ";" uses "${folder},${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT uses)
    string(APPEND problems "  ${source}: src/${folder} has no row in the layer table\n")
    continue()
  endif()
  file(STRINGS "${SOURCE}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+" target "${included}")
    if(target STREQUAL included OR NOT target IN_LIST uses)
      string(APPEND problems "  ${source}: src/${folder} may not include \"${included}\"\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that cross the layers:\n${problems}")
endif()
list(LENGTH sources checked)
message(STATUS "${checked} files keep to the layers")
