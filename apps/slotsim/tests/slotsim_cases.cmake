# Runs the slotsim tool for one CASE. Variables: SLOTSIM (the tool), RESOURCES (the sample
# resources), WORK (a scratch folder, emptied first).

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Runs the tool; fails unless it exits 0, and leaves what it wrote to stderr in `err_var`.
function(simulate_telling err_var)
  execute_process(COMMAND "${SLOTSIM}" ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "slotsim ${ARGN} exited with ${code}: ${err}")
  endif()
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# Runs the tool without progress lines; fails unless it exits 0 with nothing on stderr.
function(simulate)
  simulate_telling(err --quiet ${ARGN})
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "slotsim ${ARGN} wrote to stderr: ${err}")
  endif()
endfunction()

function(expect_text file text)
  file(READ "${file}" content)
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} lacks '${text}'")
  endif()
endfunction()

function(expect_count file text expected)
  file(READ "${file}" content)
  string(REGEX MATCHALL "${text}" found "${content}")
  list(LENGTH found count)
  if(NOT count EQUAL expected)
    message(FATAL_ERROR "${file} holds '${text}' ${count} times, not ${expected}")
  endif()
endfunction()

# Runs the tool expecting a failure: a non-zero exit, exactly one stderr line, no report.
function(refuse expected)
  set(report "${WORK}/refused.txt")
  execute_process(COMMAND "${SLOTSIM}" ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(code EQUAL 0)
    message(FATAL_ERROR "slotsim ${ARGN} succeeded")
  endif()
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "slotsim ${ARGN} wrote ${count} stderr lines: ${err}")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "slotsim ${ARGN}: '${err}' does not say '${expected}'")
  endif()
  if(EXISTS "${report}")
    message(FATAL_ERROR "slotsim ${ARGN} wrote ${report}")
  endif()
endfunction()

# Runs the tool twice with the same arguments; the two reports must be the same byte for byte.
# The report's text goes to `report_var`.
function(simulate_twice report_var)
  foreach(name a b)
    simulate(${ARGN} --out "${WORK}/${name}.txt")
  endforeach()
  file(SHA256 "${WORK}/a.txt" a)
  file(SHA256 "${WORK}/b.txt" b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "the same seed wrote different reports")
  endif()
  file(READ "${WORK}/a.txt" text)
  set(${report_var} "${text}" PARENT_SCOPE)
endfunction()

# The report lists games played in the bonus mode, and they paid coins.
function(expect_paying_bonus_mode report mode)
  if(NOT report MATCHES "special game mode \\(${mode}\\):\nNo of Bonus Games played: [1-9][0-9,]*\n")
    message(FATAL_ERROR "no ${mode} games in the report")
  endif()
  string(REGEX MATCH "special game mode \\(${mode}\\):[^-]*Win Amount\\(including Jackpot\\): ([0-9,]+)" won
         "${report}")
  if(NOT CMAKE_MATCH_1 OR CMAKE_MATCH_1 STREQUAL "0")
    message(FATAL_ERROR "the ${mode} games paid nothing: '${won}'")
  endif()
endfunction()

set(level1 "${RESOURCES}/levels/level1")

if(CASE STREQUAL "fixed_spins")
  simulate(--level "${level1}" --spins 2000 --seed 3 --out "${WORK}/fixed.txt")
  expect_text("${WORK}/fixed.txt" "Initial Balance: 1,000,000 Total Spins: 2,000\n")
  expect_text("${WORK}/fixed.txt" "Bet Per Spin: 100 ")
  expect_text("${WORK}/fixed.txt" "Return to Player: ")

elseif(CASE STREQUAL "runs_to_zero")
  # The third sample level pays little; a trailing slash on the folder is accepted.
  simulate(--level "${RESOURCES}/levels/level3/" --mode runs-to-zero --runs 2 --initial-credits 3000 --seed 4
           --out "${WORK}/zero.txt")
  expect_count("${WORK}/zero.txt" "Initial Balance: 3,000 Spins to Zero Coins: " 2)
  expect_text("${WORK}/zero.txt" "No of Simulations: 2\n")

elseif(CASE STREQUAL "credits_run_out")
  # A run of fixed spins that the credits cannot pay to the end stops early, says so, and succeeds.
  simulate_telling(err --level 3 --spins 100000 --initial-credits 1000 --seed 2 --quiet --out "${WORK}/short.txt")
  if(NOT err MATCHES "^slotsim: run 1 stopped after ([0-9,]+) of 100,000 spins: the credits no longer cover the bet of 100\n$")
    message(FATAL_ERROR "the early stop is not reported on stderr: '${err}'")
  endif()
  expect_text("${WORK}/short.txt" "Initial Balance: 1,000 Total Spins: ${CMAKE_MATCH_1}\n")

elseif(CASE STREQUAL "several_runs")
  simulate(--level 1 --spins 1000 --runs 3 --auto-max --seed 5 --reward-multiplier 1.5 --out "${WORK}/runs.txt")
  expect_count("${WORK}/runs.txt" "Total Spins: 1,000\n" 3)
  expect_text("${WORK}/runs.txt" "No of Simulations: 3\nReward Multiplier: 1.50 \nBet: Auto Max Bet\n")
  expect_text("${WORK}/runs.txt" "Total Spins: 3,000\n")
  expect_text("${WORK}/runs.txt" "Simulation run with high rtp coefficients:")
  # The switches the runs played with, not the settings' defaults.
  expect_text("${WORK}/runs.txt" "AutoMaxBet: On\nAutoMedianBet: Off\n")
  # The closing line's return is every run's wins over every run's bets, not the last run's.
  execute_process(COMMAND "${SLOTSIM}" --quiet --level 1 --spins 1000 --runs 3 --seed 9 --out "${WORK}/pooled.txt"
                  RESULT_VARIABLE code OUTPUT_VARIABLE said)
  file(READ "${WORK}/pooled.txt" report)
  string(REGEX MATCHALL "Total Bet: [0-9,]+\nTotal Win: [0-9,]+\n" totals "${report}")
  set(bets 0)
  set(wins 0)
  foreach(total IN LISTS totals)
    string(REPLACE "," "" total "${total}")
    string(REGEX MATCH "Total Bet: ([0-9]+)\nTotal Win: ([0-9]+)" parts "${total}")
    math(EXPR bets "${bets} + ${CMAKE_MATCH_1}")
    math(EXPR wins "${wins} + ${CMAKE_MATCH_2}")
  endforeach()
  list(LENGTH totals runs)
  math(EXPR hundredths "(${wins} * 20000 + ${bets}) / (2 * ${bets})")
  math(EXPR whole "${hundredths} / 100")
  math(EXPR cents "${hundredths} % 100")
  if(cents LESS 10)
    set(cents "0${cents}")
  endif()
  if(NOT code EQUAL 0 OR NOT runs EQUAL 3 OR NOT said MATCHES "3000 spins, return to player ${whole}\\.${cents} %\n$")
    message(FATAL_ERROR "runs of ${wins} won over ${bets} bet, but slotsim said '${said}'")
  endif()

elseif(CASE STREQUAL "threads")
  # Runs are seeded by their index: one thread or eight write the same report, and the first
  # run is the single run of the same seed.
  foreach(threads 1 8)
    simulate(--level 2 --spins 300 --runs 32 --threads ${threads} --seed 12 --out "${WORK}/t${threads}.txt")
  endforeach()
  file(SHA256 "${WORK}/t1.txt" one)
  file(SHA256 "${WORK}/t8.txt" eight)
  if(NOT one STREQUAL eight)
    message(FATAL_ERROR "32 runs on one thread and on eight wrote different reports")
  endif()
  expect_count("${WORK}/t8.txt" "Total Spins: 300\n" 32)
  simulate(--level 2 --spins 300 --seed 12 --out "${WORK}/single.txt")
  file(READ "${WORK}/single.txt" single)
  file(READ "${WORK}/t8.txt" series)
  string(FIND "${series}" "${single}" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "the first of the runs is not the single run of the same seed")
  endif()
  refuse("--threads needs a whole number" --level 1 --out "${WORK}/refused.txt" --threads 0)

elseif(CASE STREQUAL "progress")
  # Runs longer than two seconds show how far they are on stderr, unless asked to be quiet.
  # Progress is asked for from the start and every millisecond, so that the runs (a million spins
  # of the featured level) are told of before they end however fast the build and machine are.
  set(ENV{SLOTSIM_PROGRESS_AFTER_SECONDS} 0)
  set(ENV{SLOTSIM_PROGRESS_EVERY_SECONDS} 0.001)
  set(long --level 2 --spins 500000 --runs 2 --threads 1 --seed 6 --initial-credits 100000000000)
  simulate_telling(err ${long} --out "${WORK}/loud.txt")
  if(NOT err MATCHES "slotsim: [0-9,]+ of 1,000,000 spins, [0-9,]+ spins per second, about [0-9]+ s left")
    message(FATAL_ERROR "no progress on stderr: '${err}'")
  endif()
  if(NOT err MATCHES "slotsim: 1,000,000 of 1,000,000 spins, [0-9,]+ spins per second, done in [0-9]+ s\n$")
    message(FATAL_ERROR "the progress does not end with the finished runs: '${err}'")
  endif()
  simulate(${long} --out "${WORK}/quiet.txt")
  file(SHA256 "${WORK}/loud.txt" loud)
  file(SHA256 "${WORK}/quiet.txt" quiet)
  if(NOT loud STREQUAL quiet)
    message(FATAL_ERROR "showing progress changed the report")
  endif()

elseif(CASE STREQUAL "stopped")
  # SIGINT and SIGTERM end a run that would go on for hours; its temporary folder goes with it.
  # The signal is sent once the folder is there, so the run is surely under way; a run that ends
  # or never makes its folder (a minute) is not waited for, and the checks below say what it did.
  foreach(signal INT TERM)
    set(tmp "${WORK}/tmp_${signal}")
    file(MAKE_DIRECTORY "${tmp}")
    execute_process(
      COMMAND sh -c "TMPDIR='${tmp}' \"$0\" --quiet --level 1 --spins 1000000000 --initial-credits 100000000000000 \
                     --seed 1 --out '${WORK}/never.txt' 2>'${WORK}/err_${signal}.txt' & pid=$!
                     tries=0
                     while [ -z \"$(ls '${tmp}')\" ] && kill -0 $pid 2>/dev/null && [ $tries -lt 1200 ]; do
                       sleep 0.05; tries=$((tries + 1))
                     done
                     kill -${signal} $pid 2>/dev/null; wait $pid; echo $?" "${SLOTSIM}"
      OUTPUT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(GLOB left "${tmp}/*")
    file(READ "${WORK}/err_${signal}.txt" err)
    if(NOT status MATCHES "^1(30|43)$" OR left OR NOT err MATCHES "^slotsim: stopped by signal [0-9]+\n$")
      message(FATAL_ERROR "SIG${signal}: exit ${status}, left '${left}', said '${err}'")
    endif()
    if(EXISTS "${WORK}/never.txt")
      message(FATAL_ERROR "SIG${signal}: a report of the stopped run was written")
    endif()
  endforeach()

elseif(CASE STREQUAL "same_seed")
  foreach(name a b)
    simulate(--level "${level1}" --spins 1500 --seed 7 --out "${WORK}/${name}.txt")
  endforeach()
  simulate(--level "${level1}" --spins 1500 --seed 8 --out "${WORK}/c.txt")
  file(SHA256 "${WORK}/a.txt" a)
  file(SHA256 "${WORK}/b.txt" b)
  file(SHA256 "${WORK}/c.txt" c)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "the same seed wrote different reports")
  endif()
  if(a STREQUAL c)
    message(FATAL_ERROR "another seed wrote the same report")
  endif()

elseif(CASE STREQUAL "bonus_games")
  # The second sample level's "Bonus" mode plays its pick-an-object game: the coins count and
  # the same seed replays them.
  simulate_twice(report --level 2 --spins 3000 --seed 21)
  expect_paying_bonus_mode("${report}" Bonus)

elseif(CASE STREQUAL "generic_bonus_games")
  # The fourth sample level's bonus modes play their generic games, and its free spins come from
  # a generic transition game: the coins count and the same seed replays them.
  simulate_twice(report --level 4 --spins 3000 --seed 5)
  foreach(mode PickBonus WheelBonus)
    expect_paying_bonus_mode("${report}" ${mode})
  endforeach()
  if(NOT report MATCHES "special game mode \\(FreeSpins\\):\nNo of Spins: [1-9]")
    message(FATAL_ERROR "the generic transition started no free spins")
  endif()
  # A level that names a generic game without its file is refused before anything is played.
  file(COPY "${RESOURCES}/levels/level4" DESTINATION "${WORK}/root/levels")
  file(REMOVE "${WORK}/root/levels/level4/BonusGame/PickBonus.json")
  refuse("Bonus game json does not exist" --level "${WORK}/root/levels/level4" --settings "${RESOURCES}/data/"
         --jackpot "${RESOURCES}/simulation/jackpot.json" --out "${WORK}/refused.txt")

elseif(CASE STREQUAL "bad_arguments")
  set(out --out "${WORK}/refused.txt")
  file(WRITE "${WORK}/jackpot.json" "{\"min_jackpot_value\": 0}")
  refuse("unknown option: --fast" --level 1 ${out} --fast)
  refuse("--spins needs a whole number" --level 1 ${out} --spins 0)
  refuse("--spins needs a whole number" --level 1 ${out} --spins 12x)
  refuse("--runs needs a whole number" --level 1 ${out} --runs -2)
  refuse("--bet must be a multiple of 10" --level 1 ${out} --bet 105)
  refuse("not on the bet ladder" --level 1 ${out} --bet 150)
  refuse("--auto-max and --auto-median exclude each other" --level 1 ${out} --auto-max --auto-median)
  refuse("--bet excludes" --level 1 ${out} --bet 100 --auto-max)
  refuse("--mode is spins or runs-to-zero" --level 1 ${out} --mode forever)
  refuse("--seed needs an unsigned 32-bit number" --level 1 ${out} --seed 4294967296)
  refuse("option --spins needs a value" --level 1 ${out} --spins)
  refuse("missing --out" --level 1)
  refuse("missing --level" ${out})
  refuse("level file not found" --level 9 ${out})
  refuse("level folder not found" --level "${RESOURCES}/levels/level9" ${out})
  refuse("--level needs an index or a folder" --level "${RESOURCES}/data" ${out})
  # Only the folder name an index gives is a level folder: "level01" is not level 1's.
  foreach(name level01 level1x level)
    file(MAKE_DIRECTORY "${WORK}/root/levels/${name}")
    refuse("--level needs an index or a folder" --level "${WORK}/root/levels/${name}" ${out})
  endforeach()
  refuse("settings file not found" --level 1 --settings "${WORK}/none/" ${out})
  refuse("Jackpot file not found" --level 1 --jackpot "${WORK}/none.json" ${out})
  refuse("minJackpot should have positive value." --level 1 --jackpot "${WORK}/jackpot.json" ${out})
  refuse("cannot write the report to" --level 1 --out "${WORK}/no/such/folder/r.txt")
  refuse("cannot write the report to" --level 1 --out "${WORK}")

else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
