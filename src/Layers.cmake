# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of the program, from the bottom up. Each folder under src/ is
# one library, tessaline_<folder>, which links the folders named after it
# and may include only their headers and its own. The libraries' links and
# the include check in tests/layers both read this one table.
set(TESSALINE_LAYERS
  "about:"                      # the program's version and licence
  "sharedlibs:"                 # libraries opened when first needed
  "numeric:"                    # extended precision, faults, the number rule
  "image:"                      # the 24-bit bitmap and its block means
  "terminal:"                   # outside text made safe to show
  "threads:"                    # helper threads sharing a job's parts
  "storage:"                    # large arrays: huge pages, touched as filled, mappings kept
  "formula:numeric,threads"     # encoder, compiler, evaluator, builtins
  "notation:numeric,formula"    # common notation read into the formula language
  "geometry:numeric"            # vectors, view and light, projection
  "raster:image,geometry,threads"  # lines and shaded triangles
  "fastpaths:raster"            # the run's speed machinery: painting bands, radix pass
  "scene:numeric,terminal,formula,notation,geometry"  # what a run is asked to draw: fields, gallery, scene text
  "render:numeric,image,terminal,threads,sharedlibs,storage,formula,geometry,raster,fastpaths,scene"  # the Start run
  "messages:numeric,terminal,formula,notation,scene,render"  # how a run's stop is told: where, caret, advice
  "imagefile:image,terminal,threads,sharedlibs"  # picture encodings and the safe writer
  "mesh:geometry,raster,render,imagefile"  # the painted grid as a triangle mesh and its files
  "vectorfile:raster,render,imagefile"  # the painted picture as PDF and SVG
  "videofile:image,sharedlibs,imagefile"  # turntables as H.264 and VP9 video
  "scenefile:terminal,scene,imagefile"  # scenes on disk
  "forms:numeric,image"         # the form layer: forms, controls, presenter
  "panel:numeric,image,notation,scene,render,messages,mesh,vectorfile,videofile,imagefile,scenefile,forms,terminal,about"
  "qt:mesh,imagefile,scenefile,forms,panel,terminal"
  "cli:numeric,formula,notation,scene,render,messages,mesh,vectorfile,videofile,imagefile,scenefile,terminal"
  "app:cli,terminal,about")

# Sets `out` to the folders `layer` may use, itself first.
function(tessaline_layer_uses layer out)
  foreach(row IN LISTS TESSALINE_LAYERS)
    string(REGEX MATCH "^([a-z]+):(.*)$" matched "${row}")
    if(CMAKE_MATCH_1 STREQUAL layer)
      string(REPLACE "," ";" below "${CMAKE_MATCH_2}")
      set(${out} ${layer} ${below} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "src/${layer} has no row in src/Layers.cmake")
endfunction()

# The library of the calling folder: every .cpp in it but those named after
# EXCLUDE, linking the layers below it.
function(tessaline_layer_library layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" EXCLUDE)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(tessaline_${layer} STATIC ${sources})
  target_include_directories(tessaline_${layer} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  tessaline_layer_uses(${layer} uses)
  list(REMOVE_AT uses 0)
  list(TRANSFORM uses PREPEND tessaline_)
  target_link_libraries(tessaline_${layer} PUBLIC ${uses})
endfunction()
