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

# Special files are refused at once: a FIFO without a writer, an endless device.
get_filename_component(scratch "${ZYLEN}" DIRECTORY)
set(fifo "${scratch}/dump-headless-fifo.zyl")
file(REMOVE "${fifo}")
execute_process(COMMAND mkfifo "${fifo}" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "mkfifo failed: ${made}")
endif()
foreach(special "${fifo}" /dev/zero)
  execute_process(COMMAND "${ZYLEN}" --dump "${special}" TIMEOUT 20
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "^zylen: [^\n]*普通のファイルではない[^\n]*\n$")
    message(FATAL_ERROR "${special}: status ${status}, output '${out}', error '${err}'")
  endif()
endforeach()
file(REMOVE "${fifo}")
