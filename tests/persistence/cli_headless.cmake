# Runs the built program's command-line forms as a script would, with no display:
#   cmake -DZYLEN=<binary> -DEXAMPLE=<file.zyl> -DOUT=<scratch folder> -P cli_headless.cmake
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})

function(run_zylen expected_status)
  execute_process(COMMAND "${ZYLEN}" ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "${expected_status}")
    message(FATAL_ERROR "zylen ${ARGN}: exit status ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run_zylen(0 --version)
if(NOT out STREQUAL "Zylen / Win 0.2.8\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "--version printed '${out}' '${err}'")
endif()

run_zylen(0 --help)
foreach(form "zylen [FILE]" "zylen --dump FILE" "zylen --export FILE OUT" "zylen --version" "Ctrl+O  例の読み込み")
  string(FIND "${out}" "${form}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--help does not mention '${form}':\n${out}")
  endif()
endforeach()

# Unknown options fail before any window is made: one line, status 2.
foreach(option --no-such-option -x)
  run_zylen(2 ${option})
  if(NOT out STREQUAL "" OR NOT err MATCHES "^zylen: [^\n]*${option}[^\n]*\n$")
    message(FATAL_ERROR "${option}: output '${out}', error '${err}'")
  endif()
endforeach()
run_zylen(2 "${EXAMPLE}" "${EXAMPLE}")

# Pictures without a display.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
run_zylen(0 --export "${EXAMPLE}" "${OUT}/figure.svg" --axes)
file(READ "${OUT}/figure.svg" svg)
if(NOT svg MATCHES "^<\\?xml [^\n]*\n<svg xmlns=\"http://www.w3.org/2000/svg\"" OR NOT svg MATCHES "<line " OR
   NOT svg MATCHES "</svg>\n$")
  message(FATAL_ERROR "not an SVG picture:\n${svg}")
endif()
run_zylen(0 --export "${EXAMPLE}" "${OUT}/figure.png" --size 320x240 --scale 0.1)
if(NOT err STREQUAL "")
  message(FATAL_ERROR "the PNG export talked on stderr: ${err}")
endif()
file(READ "${OUT}/figure.png" head LIMIT 24 HEX)
# The PNG signature, then the header chunk with the width and height (320 x 240).
if(NOT head STREQUAL "89504e470d0a1a0a0000000d4948445200000140000000f0")
  message(FATAL_ERROR "not a 320 x 240 PNG picture: ${head}")
endif()
run_zylen(1 --export "${EXAMPLE}.missing" "${OUT}/missing.png")
if(EXISTS "${OUT}/missing.png")
  message(FATAL_ERROR "a picture was written for a file that does not load")
endif()
