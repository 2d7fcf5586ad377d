# SPDX-License-Identifier: GPL-3.0-or-later
# Reads every `#include "folder/..."` under src/ and fails on one that the
# layer table (src/Layers.cmake) does not allow its folder, and on a named
# namespace at the top of a file that is not its folder's (nested ones, such
# as a `detail`, and anonymous ones are free; a namespace's closing brace
# carries its `// namespace` comment). Run as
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
  file(STRINGS "${SOURCE}/${source}" blocks
       REGEX "^[ \t]*(namespace( [A-Za-z_][A-Za-z0-9_:]*)? ?\\{|\\}[ \t]*// namespace)")
  set(depth 0)
  foreach(line IN LISTS blocks)
    if(line MATCHES "^[ \t]*}")
      math(EXPR depth "${depth} - 1")
      continue()
    endif()
    if(depth EQUAL 0 AND line MATCHES "namespace ([A-Za-z_][A-Za-z0-9_]*)")
      if(NOT CMAKE_MATCH_1 STREQUAL folder)
        string(APPEND problems "  ${source}: namespace ${CMAKE_MATCH_1} in src/${folder}, whose namespace is ${folder}\n")
      endif()
    endif()
    if(NOT line MATCHES "}")
      math(EXPR depth "${depth} + 1")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that cross the layers or namespaces not named as their folders:\n${problems}")
endif()
list(LENGTH sources checked)
message(STATUS "${checked} files keep to the layers and their folders' namespaces")
