# SPDX-License-Identifier: GPL-3.0-or-later
# Fails on a source file of the project that does not name its licence in
# an SPDX line among its first three. Run as
#   cmake -DSOURCE=<the project's folder> -P CheckLicenceLines.cmake

cmake_minimum_required(VERSION 3.25)
set(patterns "")
foreach(folder src tests bench fuzz doc scripts desktop)
  foreach(ending cpp h js cmake sh py)
    list(APPEND patterns "${SOURCE}/${folder}/*.${ending}")
  endforeach()
  list(APPEND patterns "${SOURCE}/${folder}/CMakeLists.txt")
endforeach()
file(GLOB_RECURSE sources ${patterns})
list(APPEND sources "${SOURCE}/CMakeLists.txt" "${SOURCE}/.ci/run")
list(FILTER sources EXCLUDE REGEX "/tests/data/|/fuzz/corpus/")

set(missing "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" head LIMIT_COUNT 3)
  if(NOT head MATCHES "SPDX-License-Identifier: GPL-3\\.0-or-later")
    file(RELATIVE_PATH shown "${SOURCE}" "${source}")
    string(APPEND missing "  ${shown}\n")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "Files without the licence's SPDX line:\n${missing}")
endif()
list(LENGTH sources checked)
message(STATUS "${checked} files name their licence")
