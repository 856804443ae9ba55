# Layers run one way: a folder of src/ includes its own headers and those of
# the folders below it, never one above or beside it. Run with
#   cmake -DSOURCE_DIR=<repository> -P tests/architecture/layers.cmake
# shell/ is the application layer, one folder: the application object and
# what needs it (the command flow, picking, dragging, the dialogs' logic).
# Nothing below it includes it.
cmake_minimum_required(VERSION 3.25)
set(rank_model 0)
set(rank_geometry 1)
set(rank_formulas 2)
set(rank_evaluation 3)
set(rank_render 4)
set(rank_persistence 4)
set(rank_shell 5)
set(rank_qt 6)
set(rank_web 6)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.hpp" "${SOURCE_DIR}/src/*.cpp")
set(arrows "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" from "${source}")
  if(NOT DEFINED rank_${from})
    list(APPEND arrows "${source}: the folder ${from}/ has no place among the layers")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/src/${source}" includes REGEX "^#include \"[a-z_]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" to "${line}")
    if(to STREQUAL from)
      continue()
    endif()
    if(NOT DEFINED rank_${to})
      continue()  # a test support or build folder
    endif()
    if(NOT rank_${to} LESS rank_${from})
      list(APPEND arrows "src/${source}: ${line} (${from}/ may not include ${to}/)")
    endif()
  endforeach()
endforeach()

if(arrows)
  list(JOIN arrows "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "layers: every include runs downwards")
