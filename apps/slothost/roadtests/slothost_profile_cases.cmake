# Runs the slothost app for one CASE about the player a run starts as and how a run ends: the
# profile options, the kept store, the stop signals and repeated downloads. Variables: SLOTHOST (the
# app), RESOURCES (the sample resources), WORK (a scratch folder, emptied first).

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

include(${CMAKE_CURRENT_LIST_DIR}/slothost_checks.cmake)

# The value the store in `folder` keeps for `key`.
function(stored_value out_var folder key)
  file(READ "${folder}/KeyValueStore.plist" text)
  if(NOT text MATCHES "<key>${key}</key>[ \t\r\n]*<[a-z]+>([^<]*)</")
    message(FATAL_ERROR "the store in ${folder} has no ${key}:\n${text}")
  endif()
  set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# The bet of the trace's first spin, and what the credits must read after its first win: the
# credits before the run, less the bets of the spins up to it, plus its win. Those spins must be
# plain paid spins.
function(first_win_credits bet_var credits_var trace credits_before)
  trace_lines(lines "${trace}" "^(spin|win) ")
  set(credits "${credits_before}")
  set(first_bet "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^spin [0-9]+ level [0-9]+ mode ([A-Za-z]+) bet ([0-9]+)")
      if(NOT CMAKE_MATCH_1 STREQUAL "Default")
        message(FATAL_ERROR "${trace}: a ${CMAKE_MATCH_1} spin before the first win; the case needs another seed")
      endif()
      if(first_bet STREQUAL "")
        set(first_bet "${CMAKE_MATCH_2}")
      endif()
      math(EXPR credits "${credits} - ${CMAKE_MATCH_2}")
    elseif(line MATCHES "^win [0-9]+ amount ([0-9]+) credits ([0-9]+)")
      math(EXPR credits "${credits} + ${CMAKE_MATCH_1}")
      if(NOT credits EQUAL CMAKE_MATCH_2)
        message(FATAL_ERROR "${trace}: '${line}', not the ${credits} that the credits before it make")
      endif()
      set(${bet_var} "${first_bet}" PARENT_SCOPE)
      set(${credits_var} "${credits}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${trace} has no win; the case needs another seed")
endfunction()

set(lobby_and_level LoadingSceneWithEngineUI MainMenuScene LoadingSceneWithEngineUI GameScene LoadingSceneWithNativeUI
                    MainMenuScene)

if(CASE STREQUAL "kept_store")
  # The first run lowers the bet and spins; the second, on the same store, goes on from its credits,
  # XP and bet; a profile option on the kept store changes only what it names.
  set(store "${WORK}/store")
  file(WRITE "${WORK}/first.txt" "wait-scene MainMenuScene\nopen 1\nwait-scene GameScene\ntap **/btnBetMinus\n"
                                 "spins 3\nback\nwait-scene MainMenuScene\n")
  run_host("${WORK}/first.txt.trace" 0 --store "${store}" --script "${WORK}/first.txt" --seed 3)
  stored_value(credits_first "${store}" player_credits_key)
  stored_value(xp_first "${store}" player_xp_key)
  trace_lines(first_bets "${WORK}/first.txt.trace" "^spin ")
  list(GET first_bets -1 last_spin)
  string(REGEX REPLACE ".* bet ([0-9]+).*" "\\1" first_bet "${last_spin}")

  run_host("${WORK}/second.txt" 0 --store "${store}" --level 1 --spins 3 --seed 4)
  expect_scenes("${WORK}/second.txt" ${lobby_and_level})
  first_win_credits(second_bet second_credits "${WORK}/second.txt" "${credits_first}")
  if(NOT second_bet EQUAL first_bet)
    message(FATAL_ERROR "the second run bet ${second_bet}, not the first run's ${first_bet}")
  endif()
  stored_value(xp_second "${store}" player_xp_key)
  stored_value(credits_second "${store}" player_credits_key)
  if(NOT xp_first GREATER 0 OR NOT xp_second GREATER xp_first)
    message(FATAL_ERROR "XP ${xp_first} after the first run, ${xp_second} after the second")
  endif()

  # A new player, by contrast, starts at another bet and from other credits.
  run_host("${WORK}/fresh.txt" 0 --level 1 --spins 1 --seed 4)
  trace_lines(fresh_spins "${WORK}/fresh.txt" "^spin ")
  list(GET fresh_spins 0 fresh_spin)
  string(REGEX REPLACE ".* bet ([0-9]+).*" "\\1" fresh_bet "${fresh_spin}")
  if(fresh_bet EQUAL first_bet)
    message(FATAL_ERROR "a new player bets ${fresh_bet} as well: the first run's bet proves nothing")
  endif()
  if(NOT EXISTS "${store}/KeyValueStore.plist" OR IS_DIRECTORY "${store}/stub")
    message(FATAL_ERROR "the kept store ${store} lost its store file or holds the stub's files")
  endif()

  run_host("${WORK}/third.txt" 0 --store "${store}" --level 2 --stars 3 --spins 0 --seed 5)
  expect_line("${WORK}/third.txt" "^level 2 opening weight [0-9]+$")
  stored_value(stars_third "${store}" player_stars_key)
  stored_value(credits_third "${store}" player_credits_key)
  if(NOT stars_third EQUAL 3 OR NOT credits_third EQUAL credits_second)
    message(FATAL_ERROR "over the kept store --stars 3 left stars ${stars_third} and credits ${credits_third}, "
                        "not 3 and ${credits_second}")
  endif()
elseif(CASE STREQUAL "profile_tiles")
  # Each locked sample level opens by its own lobby tile for a player with the progress it asks.
  foreach(row "2|--stars|1|locked: it needs 1 star, the player has 0" "3|--days|2|locked for some days of play")
    string(REPLACE "|" ";" parts "${row}")
    list(GET parts 0 level)
    list(GET parts 1 option)
    list(GET parts 2 value)
    list(GET parts 3 locked)
    run_host("${WORK}/locked${level}.txt" 1 --level ${level} --spins 2 --seed 1)
    expect_last("${WORK}/locked${level}.txt" "road: failed at open ${level}: the tile of level ${level} is ${locked}")
    run_host("${WORK}/open${level}.txt" 0 --level ${level} --spins 2 --seed 1 ${option} ${value})
    expect_scenes("${WORK}/open${level}.txt" ${lobby_and_level})
    expect_line("${WORK}/open${level}.txt" "^level ${level} opening weight [0-9]+$")
    expect_at_least("${WORK}/open${level}.txt" "^spin [0-9]+ level ${level} " 2)
    expect_last("${WORK}/open${level}.txt" "^[0-9.]+ road: ok ")
  endforeach()
elseif(CASE STREQUAL "stop_signals")
  # A signal in the middle of a road ends it with its last line and leaves no temporary folder; a
  # kept store stays. The road waits for far longer than the case runs, so the signal always finds
  # it waiting; the signal goes once the lobby shows in the trace.
  file(WRITE "${WORK}/long.txt" "wait-scene MainMenuScene\nwait 1000000\n")
  set(tmp "${WORK}/tmp")
  foreach(row "TERM|temporary" "INT|temporary" "TERM|kept")
    string(REPLACE "|" ";" parts "${row}")
    list(GET parts 0 signal)
    list(GET parts 1 folder)
    set(trace "${WORK}/${signal}-${folder}.txt")
    set(store "")
    set(store_arguments "")
    if(folder STREQUAL "kept")
      set(store "${WORK}/store")
      set(store_arguments "--store '${store}'")
    endif()
    file(REMOVE_RECURSE "${tmp}" "${trace}")
    file(MAKE_DIRECTORY "${tmp}")
    execute_process(
      COMMAND sh -c "TMPDIR='${tmp}' '${SLOTHOST}' --clock realtime --script '${WORK}/long.txt' --trace '${trace}' \
${store_arguments} 2>/dev/null & host=$!
for i in $(seq 600); do grep -q 'scene MainMenuScene' '${trace}' 2>/dev/null && break; sleep 0.1; done
kill -${signal} $host; wait $host"
      RESULT_VARIABLE code)
    if(NOT code EQUAL 1)
      message(FATAL_ERROR "slothost ended by SIG${signal} exited with ${code}, not 1")
    endif()
    expect_last("${trace}" "^[0-9.]+ road: failed at line 2 \\(wait 1000000\\): interrupted by SIG${signal}$")
    file(GLOB left "${tmp}/*")
    if(left)
      message(FATAL_ERROR "slothost ended by SIG${signal} left ${left}")
    endif()
    if(store AND NOT EXISTS "${store}/KeyValueStore.plist")
      message(FATAL_ERROR "slothost ended by SIG${signal} did not keep the store ${store}")
    endif()
  endforeach()
elseif(CASE STREQUAL "download_twenty")
  # Transfers take no game time: twenty runs of one seed with a download, one after another, each
  # within its wall-clock timeout, write one trace byte for byte, its clock column included.
  foreach(run RANGE 1 20)
    run_host("${WORK}/run${run}.txt" 0 --level 1 --spins 3 --seed 1 --download 9 --timeout 60)
    expect_line("${WORK}/run${run}.txt" "^download 9 ok$")
    file(READ "${WORK}/run${run}.txt" text)
    if(run EQUAL 1)
      set(first "${text}")
    elseif(NOT text STREQUAL first)
      message(FATAL_ERROR "run ${run} of --download 9 wrote another trace than run 1:\n${text}\n----\n${first}")
    endif()
  endforeach()
elseif(CASE STREQUAL "store_kills")
  # A host killed at any instant leaves its kept store at a spin boundary: the stored spin count and
  # credits are those after some spin of the same road played to its end (a spin's bet, win and count
  # are one write), or the new player's before any spin. The road played whole gives the boundaries.
  set(road --level 1 --spins 40 --seed 1)
  run_host("${WORK}/whole.txt" 0 --store "${WORK}/whole" ${road})
  trace_lines(entries "${WORK}/whole.txt" "^(spin [0-9]+ |win [0-9]+ amount|reward [a-z]+ )")
  trace_lines(ledger "${WORK}/whole.txt" "^ledger start")
  string(REGEX MATCH "^ledger start ([0-9]+) " matched "${ledger}")
  set(credits "${CMAKE_MATCH_1}")
  set(spins 0)
  # The state after each spin (its bet with its win: never the bet alone when it won), and around
  # each reward (a level-up's is paid in its spin's write, a collected one in its own).
  set(boundaries "0:${credits}")
  set(pending FALSE)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^spin ([0-9]+) .* bet ([0-9]+)")
      if(pending)
        list(APPEND boundaries "${spins}:${credits}")
      endif()
      set(spins "${CMAKE_MATCH_1}")
      math(EXPR credits "${credits} - ${CMAKE_MATCH_2}")
      set(pending TRUE)
    elseif(entry MATCHES "^win [0-9]+ amount [0-9]+ credits ([0-9]+)$")
      set(credits "${CMAKE_MATCH_1}")
      list(APPEND boundaries "${spins}:${credits}")
      set(pending FALSE)
    elseif(entry MATCHES "^reward [a-z]+ (-?[0-9]+)$")
      list(APPEND boundaries "${spins}:${credits}")
      math(EXPR credits "${credits} + ${CMAKE_MATCH_1}")
      list(APPEND boundaries "${spins}:${credits}")
      set(pending FALSE)
    endif()
  endforeach()
  list(APPEND boundaries "${spins}:${credits}")
  file(MAKE_DIRECTORY "${WORK}/tmp")
  string(RANDOM LENGTH 8 ALPHABET 0123456789 RANDOM_SEED 20270101 unused)
  foreach(kill RANGE 1 12)
    # Seeded instants over the road's first seconds; a road that ends first is a boundary too.
    string(RANDOM LENGTH 3 ALPHABET 0123456789 digits)
    math(EXPR delay "1${digits} % 1000 * 4")
    math(EXPR whole_seconds "${delay} / 1000")
    string(SUBSTRING "${digits}" 0 2 tenths)
    set(store "${WORK}/killed${kill}")
    execute_process(
      COMMAND sh -c "TMPDIR='${WORK}/tmp' \"$0\" --store '${store}' --trace '${WORK}/killed${kill}.txt' $* 2>/dev/null &
                     pid=$!; sleep ${whole_seconds}.${tenths}; kill -KILL $pid 2>/dev/null; wait $pid; exit 0" "${SLOTHOST}" ${road}
      RESULT_VARIABLE code)
    if(NOT EXISTS "${store}/KeyValueStore.plist")
      continue()  # killed before the first write: the new player, as before the launch
    endif()
    file(READ "${store}/KeyValueStore.plist" text)
    if(NOT text MATCHES "<key>player_(total_spins|credits_key)</key>")
      continue()  # killed before the player's first record: the new player too
    endif()
    stored_value(stored_spins "${store}" player_total_spins)
    stored_value(stored_credits "${store}" player_credits_key)
    list(FIND boundaries "${stored_spins}:${stored_credits}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "killed after ${delay} ms, the store holds ${stored_credits} credits after "
                          "${stored_spins} spins, no boundary of the road: ${boundaries}")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
