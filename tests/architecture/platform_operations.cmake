# Every virtual operation of the platform interface (render/platform.hpp and
# the Alerts it extends) is named in render/platform_operations.hpp, whose
# lists the window's and the page's checks go through: an operation added to
# the interface but not to the lists would escape them. Run with
#   cmake -DSOURCE_DIR=<repository> -P tests/architecture/platform_operations.cmake
cmake_minimum_required(VERSION 3.25)

set(declared "")
foreach(header render/platform.hpp model/alerts.hpp)
  file(STRINGS "${SOURCE_DIR}/src/${header}" lines REGEX "virtual [^~(]*[ &*]([A-Za-z_]+)\\(")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ".*virtual [^~(]*[ &*]([A-Za-z_]+)\\(.*" "\\1" name "${line}")
    list(APPEND declared "${name}")
  endforeach()
endforeach()

file(READ "${SOURCE_DIR}/src/render/platform_operations.hpp" listing)
string(REGEX MATCHALL "X\\(([A-Za-z_]+)\\)" entries "${listing}")
set(listed "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "X\\(([A-Za-z_]+)\\)" "\\1" name "${entry}")
  list(APPEND listed "${name}")
endforeach()

set(problems "")
foreach(name IN LISTS declared)
  if(NOT name IN_LIST listed)
    list(APPEND problems "${name} is declared in the platform interface but not listed in render/platform_operations.hpp")
  endif()
endforeach()
foreach(name IN LISTS listed)
  if(NOT name IN_LIST declared)
    list(APPEND problems "${name} is listed in render/platform_operations.hpp but is no operation of the platform interface")
  endif()
endforeach()
list(LENGTH declared count)
if(count LESS 20)
  list(APPEND problems "only ${count} operations were found in the headers: the reading of them is broken")
endif()
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
