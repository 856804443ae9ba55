# Runs `zylen --dump` as a script would, with no display of any kind:
#   cmake -DZYLEN=<binary> -DEXAMPLE=<file.zyl> -P dump_headless.cmake
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})

execute_process(COMMAND "${ZYLEN}" --dump "${EXAMPLE}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zylen --dump exited with ${status}: ${err}")
endif()
# (execute_process hands over the CR LF line ends as LF; the bytes are checked in test_persistence.)
if(NOT out MATCHES "^FileName : [^\r\n]*\r?\n" OR NOT out MATCHES "\n以上\r?\n$")
  message(FATAL_ERROR "unexpected output:\n${out}")
endif()

execute_process(COMMAND "${ZYLEN}" --dump "${EXAMPLE}.missing"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT out STREQUAL "" OR NOT err MATCHES "^zylen: [^\n]*\n$")
  message(FATAL_ERROR "a missing file: status ${status}, output '${out}', error '${err}'")
endif()
