# Who may change what a replay is made of is visible in one place: outside
# src/model/ (and the file reader, which fills a fresh construction that a
# load then adopts whole), the step count, the object counts, bindings, line
# kinds and independence are written only through model/record_edits.hpp,
# whose functions bump the construction's revision. Step slots are filled
# through the step those functions hand out. Run with
#   cmake -DSOURCE_DIR=<repository> -P tests/architecture/record_edits.cmake
cmake_minimum_required(VERSION 3.25)
set(field "(stepCount|bindingKind|bindingTarget|lineKind|independence)")
set(assignment "\\.${field}[ ]*[-+*/]?=[^=]|(\\+\\+|--)[a-zA-Z_.>()-]*(stepCount|counts\\[)|(stepCount|counts\\[[^]]*\\])(\\+\\+|--)|counts\\[[^]]*\\][ ]*[-+]?=[^=]")

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.hpp" "${SOURCE_DIR}/src/*.cpp")
set(writes "")
foreach(source IN LISTS sources)
  if(source MATCHES "^model/" OR source STREQUAL "persistence/construction_file.cpp")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/src/${source}" lines REGEX "${assignment}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(REPLACE ";" "," line "${line}")
    list(APPEND writes "src/${source}: ${line}")
  endforeach()
endforeach()

if(writes)
  list(JOIN writes "\n  " text)
  message(FATAL_ERROR "Changes of the record that bypass model/record_edits.hpp:\n  ${text}")
endif()
message(STATUS "record edits: every change goes through model/record_edits.hpp")
