# Builds the Debian package of the build tree and checks it and its parts
# with Debian's own checkers, which must report no error and no warning:
# lintian on the package, desktop-file-validate on the menu entry,
# appstreamcli on the AppStream description and mandoc on the manual page.
# Run with -DBUILD=<build folder> -DSOURCE=<source folder> -DOUT=<scratch folder>.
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

check(desktop-file-validate ${SOURCE}/desktop/tessaline.desktop)
check(mandoc -Tlint -W warning ${SOURCE}/doc/tessaline.1)
execute_process(COMMAND appstreamcli validate --no-net --pedantic
                        ${SOURCE}/desktop/org.tessaline.tessaline.metainfo.xml
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "^[^\n]* Validation was successful\\.\n$")
  message(FATAL_ERROR "appstreamcli validate: status ${status}\n${out}")
endif()

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB -B ${OUT} --config ${BUILD}/CPackConfig.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB package ${OUT}/*.deb)
if(NOT status EQUAL 0 OR NOT package)
  message(FATAL_ERROR "cpack -G DEB: status ${status}\n${out}")
endif()
check(lintian --fail-on error,warning ${package})
file(REMOVE_RECURSE ${OUT})
