# The checks that the host's road cases share: run the built host, read its trace. Included by
# each cases file; uses SLOTHOST (the app) as the including script has it.

# The verdict of a road that went to its end: steps played, spins ended, frames run.
set(road_ok "^[0-9.]+ road: ok [0-9]+ steps, [0-9]+ spins in [0-9]+ frames$")

# Runs the host writing its trace to `trace`; fails unless it exits with `expected`.
function(run_host trace expected)
  execute_process(COMMAND "${SLOTHOST}" --trace "${trace}" --timeout 240 ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected)
    set(text "")
    if(EXISTS "${trace}")
      file(READ "${trace}" text)
    endif()
    message(FATAL_ERROR "slothost ${ARGN} exited with ${code}, not ${expected}: ${err}\n${text}")
  endif()
  set(host_stderr "${err}" PARENT_SCOPE)
endfunction()

# The trace's lines that match `pattern` (a regular expression over the text after the time).
function(trace_lines out_var trace pattern)
  file(STRINGS "${trace}" lines)
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9]+\\.[0-9][0-9][0-9] (.*)$")
      set(what "${CMAKE_MATCH_1}")
      if(what MATCHES "${pattern}")
        list(APPEND found "${what}")
      endif()
    else()
      message(FATAL_ERROR "${trace}: a line without its time: '${line}'")
    endif()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

function(expect_line trace pattern)
  trace_lines(found "${trace}" "${pattern}")
  if(found STREQUAL "")
    message(FATAL_ERROR "${trace} has no line matching '${pattern}'")
  endif()
endfunction()

# Each pattern matches a line of the trace after the line the one before it matched.
function(expect_in_order trace)
  trace_lines(lines "${trace}" ".")
  set(at 0)
  list(LENGTH lines count)
  foreach(pattern IN LISTS ARGN)
    set(found FALSE)
    while(at LESS count AND NOT found)
      list(GET lines ${at} line)
      math(EXPR at "${at} + 1")
      if(line MATCHES "${pattern}")
        set(found TRUE)
      endif()
    endwhile()
    if(NOT found)
      message(FATAL_ERROR "${trace}: no line matching '${pattern}' after the ones before it (${ARGN})")
    endif()
  endforeach()
endfunction()

function(expect_at_least trace pattern minimum)
  trace_lines(found "${trace}" "${pattern}")
  list(LENGTH found count)
  if(count LESS minimum)
    message(FATAL_ERROR "${trace} has ${count} lines matching '${pattern}', fewer than ${minimum}")
  endif()
endfunction()

function(expect_scenes trace)
  trace_lines(found "${trace}" "^scene ")
  string(REPLACE ";" ", " seen "${found}")
  set(expected "")
  foreach(scene IN LISTS ARGN)
    list(APPEND expected "scene ${scene}")
  endforeach()
  string(REPLACE ";" ", " wanted "${expected}")
  if(NOT seen STREQUAL wanted)
    message(FATAL_ERROR "${trace}: scenes ${seen}\nnot ${wanted}")
  endif()
endfunction()

# The last line of the trace matches `pattern`.
function(expect_last trace pattern)
  file(STRINGS "${trace}" lines)
  list(GET lines -1 last)
  if(NOT last MATCHES "${pattern}")
    message(FATAL_ERROR "${trace} ends with '${last}', not '${pattern}'")
  endif()
endfunction()

# A store whose cached placement table has no rows, as the backend may send it: no placement
# shows anything, so a case that taps the lobby's drifting carousel at once meets it where it was.
function(write_quiet_store folder)
  file(WRITE "${folder}/ModulePlacement/PlacementConfig.plist"
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
       "<dict><key>results</key><array/></dict>\n</plist>\n")
endfunction()

# The value the store in `folder` keeps for `key`.
function(stored_value out_var folder key)
  file(READ "${folder}/KeyValueStore.plist" text)
  if(NOT text MATCHES "<key>${key}</key>[ \t\r\n]*<[a-z]+>([^<]*)</")
    message(FATAL_ERROR "the store in ${folder} has no ${key}:\n${text}")
  endif()
  set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
