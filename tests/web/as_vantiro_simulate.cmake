# Runs one session in the WebAssembly vantiro_web_simulate (WEB, under NODE) and in vantiro
# simulate (VANTIRO, with -o) and fails unless both end with STATUS, write the same timing file
# and the same record but for the session's date and time, which vantiro simulate writes in the
# system's regional form. What each wrote is kept in WORK/.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT EXISTS "${VANTIRO}")
  message(FATAL_ERROR "${VANTIRO} is missing: scripts/web test builds it")
endif()
# In the C locale, whose time form is the web program's (HH:mm:ss: the session's end time).
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
    "${VANTIRO}" simulate "${PROTOCOL}" --accuracy 0.8 --seed "${SEED}" -o "${WORK}/vantiro.txt"
  OUTPUT_QUIET ERROR_VARIABLE told RESULT_VARIABLE status)
if(NOT "${status}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "vantiro simulate ended with ${status}, not ${STATUS}: ${told}")
endif()
foreach(output record timing)
  set(arguments "${PROTOCOL}" "${SEED}")
  set(file "${WORK}/web.txt")
  if(output STREQUAL "timing")
    list(APPEND arguments timing)
    set(file "${WORK}/web.tempos.csv")
  endif()
  execute_process(COMMAND "${NODE}" "${WEB}" ${arguments}
    OUTPUT_FILE "${file}" ERROR_VARIABLE told RESULT_VARIABLE status)
  if(NOT "${status}" STREQUAL "${STATUS}")
    string(LENGTH "${told}" length)
    if(length GREATER 2000)
      math(EXPR from "${length} - 2000")
      string(SUBSTRING "${told}" ${from} -1 told)
    endif()
    message(FATAL_ERROR "the WebAssembly program ended with ${status}, not ${STATUS}: ${told}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
  "${WORK}/vantiro.tempos.csv" "${WORK}/web.tempos.csv" RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR
    "the timing files differ: cmp ${WORK}/vantiro.tempos.csv ${WORK}/web.tempos.csv")
endif()
# The records' bytes, each without its line "Sessão realizada em <date>, <time>" (Windows-1252),
# in hexadecimal, a space after each byte (CMake's strings keep no CR).
foreach(side vantiro web)
  file(READ "${WORK}/${side}.txt" hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
  string(REGEX REPLACE
    "0a 53 65 73 73 e3 6f 20 72 65 61 6c 69 7a 61 64 61 20 65 6d 20 (([1-9a-f].|0[^ad]) )*0d 0a "
    "0a " undated "${bytes}")
  if(undated STREQUAL bytes)
    message(FATAL_ERROR "${WORK}/${side}.txt has no line \"Sessão realizada em\"")
  endif()
  set(${side}_undated "${undated}")
endforeach()
if(NOT vantiro_undated STREQUAL web_undated)
  message(FATAL_ERROR "the records differ beyond the session's date: "
    "diff ${WORK}/vantiro.txt ${WORK}/web.txt")
endif()
string(LENGTH "${web_undated}" length)
math(EXPR length "${length} / 3")
message(STATUS "the same timing file and the same ${length} bytes of record but the date")
