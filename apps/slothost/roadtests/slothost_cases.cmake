# Runs the slothost app for one CASE and checks its trace. Variables: SLOTHOST (the app),
# RESOURCES (the sample resources), WORK (a scratch folder, emptied first).

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

include(${CMAKE_CURRENT_LIST_DIR}/slothost_checks.cmake)

# The whole road of a level, back in the lobby, through background, foreground and exit.
function(expect_whole_road trace)
  expect_line("${trace}" "^launch$")
  expect_line("${trace}" "^loading 100$")
  expect_at_least("${trace}" "^spin [0-9]+ level 1 mode [A-Za-z]+ bet [0-9]+$" 10)
  foreach(line background foreground exit)
    expect_line("${trace}" "^${line}$")
  endforeach()
  expect_last("${trace}" "${road_ok}")
endfunction()

set(lobby_and_level LoadingSceneWithEngineUI MainMenuScene LoadingSceneWithEngineUI GameScene LoadingSceneWithNativeUI
                    MainMenuScene)

if(CASE STREQUAL "road")
  run_host("${WORK}/trace.txt" 0 --level 1 --spins 10 --seed 1)
  expect_scenes("${WORK}/trace.txt" ${lobby_and_level})
  expect_whole_road("${WORK}/trace.txt")
  expect_line("${WORK}/trace.txt" "^level 1 opening weight [0-9]+$")
  # The lobby's placement offers the first-time promotion, the level's the experience offer; the
  # host declines both, and the spins wait for the level's placement to end.
  expect_in_order("${WORK}/trace.txt" "^scene MainMenuScene$" "^placement started$" "^popup IAPPromoUI shown$"
                  "^popup IAPPromoUI answered btnClose$" "^placement done$" "^tap tile 1$" "^scene GameScene$"
                  "^placement started$" "^popup XPMultiplierDialog shown$"
                  "^popup XPMultiplierDialog answered btnClose$" "^placement done$" "^tap btnSpin$")
  trace_lines(rewards "${WORK}/trace.txt" "^reward ")
  if(rewards)
    message(FATAL_ERROR "declined placements paid: ${rewards}")
  endif()
elseif(CASE STREQUAL "placements")
  # The lobby's placement goes on through its order at each launch on a kept store: the
  # promotion, then the login (the desktop's player is logged out), then, from the third launch,
  # the rate prompt. Each is shown, answered and over before the lobby is quiet.
  file(WRITE "${WORK}/lobby.txt" "wait-scene MainMenuScene\nwait-quiet\n")
  foreach(popup IAPPromoUI ConnectPopup NormalPopup)
    run_host("${WORK}/${popup}.txt" 0 --seed 1 --store "${WORK}/store" --script "${WORK}/lobby.txt")
    expect_in_order("${WORK}/${popup}.txt" "^queue PlacementPopupLink started$" "^placement started$"
                    "^popup ${popup} shown$" "^popup ${popup} answered btnClose$" "^queue PlacementPopupLink done$"
                    "^placement done$" "^popup ${popup} closed$" "^ledger start 1000000 bet 0 win 0 rewards 0 end 1000000$")
    trace_lines(shown "${WORK}/${popup}.txt" "^popup [A-Za-z]+ shown$")
    if(NOT shown STREQUAL "popup ${popup} shown")
      message(FATAL_ERROR "launch of ${popup}: the lobby showed ${shown}")
    endif()
    expect_last("${WORK}/${popup}.txt" "${road_ok}")
  endforeach()
elseif(CASE STREQUAL "autospin")
  run_host("${WORK}/trace.txt" 0 --level 1 --spins 10 --seed 2 --autospin)
  expect_scenes("${WORK}/trace.txt" ${lobby_and_level})
  expect_whole_road("${WORK}/trace.txt")
elseif(CASE STREQUAL "download")
  run_host("${WORK}/trace.txt" 0 --level 1 --spins 3 --seed 1 --download 9)
  expect_line("${WORK}/trace.txt" "^download 9 part 1/[0-9]+$")
  expect_line("${WORK}/trace.txt" "^download 9 ok$")
  expect_line("${WORK}/trace.txt" "^level 9 opening weight 175$")
  # The level's placement goes on through its order: the second level offers the win multiplier.
  expect_in_order("${WORK}/trace.txt" "^level 9 opening weight 175$" "^scene GameScene$" "^placement started$"
                  "^popup WinMultiplierDialog shown$" "^popup WinMultiplierDialog answered btnClose$"
                  "^placement done$" "^tap btnSpin$")
  expect_scenes("${WORK}/trace.txt" ${lobby_and_level} LoadingSceneWithEngineUI GameScene LoadingSceneWithNativeUI
                MainMenuScene)
  expect_last("${WORK}/trace.txt" "${road_ok}")
elseif(CASE STREQUAL "same_seed")
  # One seed, one trace, byte for byte; another seed spins differently.
  run_host("${WORK}/first.txt" 0 --level 1 --spins 5 --seed 7)
  run_host("${WORK}/second.txt" 0 --level 1 --spins 5 --seed 7)
  run_host("${WORK}/other.txt" 0 --level 1 --spins 5 --seed 8)
  file(READ "${WORK}/first.txt" first)
  file(READ "${WORK}/second.txt" second)
  file(READ "${WORK}/other.txt" other)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "two runs from seed 7 wrote different traces:\n${first}\n----\n${second}")
  endif()
  trace_lines(first_spins "${WORK}/first.txt" "^(spin|win) ")
  trace_lines(other_spins "${WORK}/other.txt" "^(spin|win) ")
  if(first_spins STREQUAL other_spins)
    message(FATAL_ERROR "seeds 7 and 8 spun the same:\n${first}")
  endif()
elseif(CASE STREQUAL "script")
  # A script's steps in order: its own taps spin too, and it ends where its last step leaves it.
  file(WRITE "${WORK}/road.txt" "wait-scene MainMenuScene\nopen 1\nwait-scene GameScene\nspins 2\n"
                                "event RESET_SPIN_BUTTON\ntap **/btnSpin   # one more, by hand\nwait 900\n"
                                "back\nwait-scene MainMenuScene\n")
  run_host("${WORK}/trace.txt" 0 --script "${WORK}/road.txt" --seed 5)
  expect_scenes("${WORK}/trace.txt" ${lobby_and_level})
  expect_at_least("${WORK}/trace.txt" "^spin [0-9]+ level 1 " 3)
  expect_last("${WORK}/trace.txt" "^[0-9.]+ road: ok 9 steps, [0-9]+ spins in [0-9]+ frames$")
elseif(CASE STREQUAL "stall")
  # A scene that never comes fails its step within its budget.
  file(WRITE "${WORK}/stall.txt" "# to the lobby, then a scene no road shows\nwait-scene MainMenuScene\n"
                                 "wait-scene NoSuchScene\nback\n")
  run_host("${WORK}/trace.txt" 1 --script "${WORK}/stall.txt" --seed 1)
  expect_last("${WORK}/trace.txt"
              "^[0-9.]+ road: failed at line 3 \\(wait-scene NoSuchScene\\): not done within its budget of [0-9]+ frames$")
elseif(CASE STREQUAL "content")
  # The bundled content holds every file the launch, the lobby and the levels ask for: no road logs one as missing.
  # Levels 2 and 3, locked for a new player, open by their tiles for a player with a star or two days.
  set(roads "--level|1|--spins|10|--seed|1" "--level|1|--spins|3|--seed|1|--download|9" "--level|4|--spins|10|--seed|1"
            "--level|1|--spins|3|--seed|1|--more-games"
            "--level|2|--stars|1|--spins|10|--seed|1" "--level|3|--days|2|--spins|10|--seed|1")
  foreach(road IN LISTS roads)
    string(REPLACE "|" ";" arguments "${road}")
    run_host("${WORK}/trace.txt" 0 ${arguments})
    expect_last("${WORK}/trace.txt" "${road_ok}")
    string(REGEX MATCHALL "[^\n]*not found[^\n]*" missing "${host_stderr}")
    if(missing)
      list(JOIN missing "\n" lines)
      string(REPLACE "|" " " shown "${road}")
      message(FATAL_ERROR "slothost ${shown} did not find content it asked for:\n${lines}")
    endif()
  endforeach()
elseif(CASE STREQUAL "more_games")
  # With the stub as the more-games download location the fresh configuration arrives during the
  # start-up, the promoted games' icons with it, and the lobby's leading more-games tile opens the
  # store page of the first game not installed (the shipped list's highest sort order). Without
  # it nothing is downloaded and the lobby shows no such tile.
  file(WRITE "${WORK}/lobby.txt" "wait-scene MainMenuScene\nwait-quiet\ntap **/PlayButton\nwait 10\n")
  run_host("${WORK}/trace.txt" 0 --seed 1 --more-games --script "${WORK}/lobby.txt")
  expect_line("${WORK}/trace.txt" "^more games configuration 4 games$")
  expect_line("${WORK}/trace.txt" "^open url market://details[?]id=com[.]vividoza[.]reelrush$")
  expect_last("${WORK}/trace.txt" "${road_ok}")
  file(WRITE "${WORK}/plain.txt" "wait-scene MainMenuScene\nwait 60\n")
  run_host("${WORK}/plain-trace.txt" 0 --seed 1 --script "${WORK}/plain.txt")
  trace_lines(updates "${WORK}/plain-trace.txt" "^more games ")
  if(updates)
    message(FATAL_ERROR "without a download location the games configuration was fetched: ${updates}")
  endif()
elseif(CASE STREQUAL "wheel")
  # The lobby's bonus wheel: tapped, it spins, pays its segment and the level bonus of 40 stars
  # once collected, and then counts down: a second tap opens no wheel. The ledger takes the pay.
  # The carousel drifts: its wheel button is tapped in the lobby's first second, before any placement.
  write_quiet_store("${WORK}/store")
  file(WRITE "${WORK}/wheel.txt" "wait-scene MainMenuScene\nwait 60\ntap **/bonus_wheel_spin_button\nwait 1500\n"
                                 "tap **/bonus_wheel_spin_button   # counting down now\nwait 300\n")
  run_host("${WORK}/trace.txt" 0 --seed 1 --stars 40 --store "${WORK}/store" --script "${WORK}/wheel.txt")
  trace_lines(shown "${WORK}/trace.txt" "^popup WheelSpinLayer shown$")
  trace_lines(paid "${WORK}/trace.txt" "^reward delegate [0-9]+$")
  list(LENGTH shown shown_count)
  list(LENGTH paid paid_count)
  if(NOT shown_count EQUAL 1 OR NOT paid_count EQUAL 1)
    message(FATAL_ERROR "the wheel showed ${shown_count} times and paid ${paid_count} times, not once each")
  endif()
  string(REGEX REPLACE "^reward delegate " "" coins "${paid}")
  if(coins LESS 500000)
    message(FATAL_ERROR "the wheel paid ${coins}: less than its smallest segment and 40 stars' bonus")
  endif()
  expect_line("${WORK}/trace.txt" "^popup WheelSpinLayer closed$")
  expect_line("${WORK}/trace.txt" "^ledger start [0-9]+ bet 0 win 0 rewards ${coins} end [0-9]+$")
  expect_last("${WORK}/trace.txt" "${road_ok}")
elseif(CASE STREQUAL "wheel_offers")
  # The wheel's paid offers as a new player (10 gems) meets them. After the spin the re-spin offer
  # (a video, or 5 gems with no video loaded) is paid with gems: a success popup, then the re-spin,
  # and no further offer in the row. Asked for while it counts down (as the lobby's and the game
  # scene's buttons ask), the wheel offers its speed-up for 20 gems: too few, so the low-gems
  # popup, and the offer comes back until it is declined. As in the wheel case, no placement.
  write_quiet_store("${WORK}/gems")
  file(WRITE "${WORK}/gems.txt" "wait-scene MainMenuScene\nwait 60\ntap **/bonus_wheel_spin_button\n"
                                "wait-popup WheelSpinAgainPopup\nwait 40\ntap **/btnPay\nwait 1500\n"
                                "event START_HOME_WHEEL_SPIN\nwait-popup SpeedUpOfferPopup\nwait 40\n"
                                "tap **/btnPay\nwait 900\n")
  run_host("${WORK}/gems.trace" 0 --seed 1 --store "${WORK}/gems" --script "${WORK}/gems.txt")
  foreach(line "popup WheelSpinAgainPopup shown" "popup OfferSuccessPopup shown" "popup SpeedUpOfferPopup shown"
               "popup NormalPopup shown" "popup SpeedUpOfferPopup answered btnClose")
    expect_line("${WORK}/gems.trace" "^${line}$")
  endforeach()
  trace_lines(wheels "${WORK}/gems.trace" "^popup WheelSpinLayer shown$")
  trace_lines(paid "${WORK}/gems.trace" "^reward delegate [0-9]+$")
  list(LENGTH wheels wheel_count)
  list(LENGTH paid paid_count)
  if(NOT wheel_count EQUAL 2 OR NOT paid_count EQUAL 2)
    message(FATAL_ERROR "the wheel showed ${wheel_count} times and paid ${paid_count} times, not twice each")
  endif()
  stored_value(gems "${WORK}/gems" player_gems_key)
  if(NOT gems EQUAL 5)
    message(FATAL_ERROR "the re-spin left ${gems} gems, not 5")
  endif()
  expect_line("${WORK}/gems.trace" "^ledger start [0-9]+ bet 0 win 0 rewards [0-9]+ end [0-9]+$")
  expect_last("${WORK}/gems.trace" "${road_ok}")

  # The speed-up sold as the shop's offer item: the desktop store sells it at once, the success
  # popup says for how long, the granted spin comes and the next period runs on the speed-up.
  write_quiet_store("${WORK}/store")
  file(WRITE "${WORK}/store/SpecialOfferWheelSpin.plist"
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict><key>results</key><array><dict>\n"
       "<key>Offer</key><string>SpeedUp</string><key>IsEnabled</key><true/>\n"
       "<key>LimitPerDay</key><integer>1</integer><key>LimitPerSession</key><integer>1</integer>\n"
       "<key>ActivationMethod</key><string>IAP</string><key>IAP</key><string>specialOfferPack</string>\n"
       "<key>GemsPrice</key><integer>20</integer>\n<key>ActivationMethodParams</key><string>{\"IAP\": "
       "{\"Timer\": 15, \"Duration\": 24}, \"VideoAd\": {\"Timer\": 15, \"Duration\": 24}, "
       "\"SecondaryCurrency\": {\"Timer\": 15, \"Duration\": 24}}</string>\n</dict></array></dict>\n</plist>\n")
  file(WRITE "${WORK}/iap.txt" "wait-scene MainMenuScene\nwait 60\ntap **/bonus_wheel_spin_button\nwait 1500\n"
                               "event START_HOME_WHEEL_SPIN\nwait-popup SpeedUpOfferPopup\nwait 40\n"
                               "tap **/btnPay\nwait-popup OfferSuccessPopup\nwait 1500\n")
  run_host("${WORK}/iap.trace" 0 --seed 1 --store "${WORK}/store" --script "${WORK}/iap.txt")
  expect_line("${WORK}/iap.trace" "^popup OfferSuccessPopup shown$")
  trace_lines(wheels "${WORK}/iap.trace" "^popup WheelSpinLayer shown$")
  list(LENGTH wheels wheel_count)
  if(NOT wheel_count EQUAL 2)
    message(FATAL_ERROR "the wheel showed ${wheel_count} times, not twice: the regular spin and the granted one")
  endif()
  stored_value(timer "${WORK}/store" BONUS_WHEELSPIN_SPEEDUP_TIMER)
  file(READ "${WORK}/store/KeyValueStore.plist" kept)
  if(NOT timer EQUAL 15 OR NOT kept MATCHES "<key>IS_SPEEDUP_ACTIVE_FLAG</key>[ \t\r\n]*<true/>")
    message(FATAL_ERROR "after the speed-up the store holds the timer ${timer} and no running speed-up:\n${kept}")
  endif()
  file(READ "${WORK}/store/ModuleInAppPurchase/PendingPurchases.plist" left)
  if(NOT left MATCHES "<array */>|<array>[ \t\r\n]*</array>")
    message(FATAL_ERROR "the speed-up's purchase is still pending:\n${left}")
  endif()
  expect_line("${WORK}/iap.trace" "^ledger start [0-9]+ bet 0 win 0 rewards [0-9]+ end [0-9]+$")
  expect_last("${WORK}/iap.trace" "${road_ok}")
elseif(CASE STREQUAL "bonus_game")
  # Level 4's spins enter a generic bonus game after its start popup: the host plays it by taps
  # over the slot, it leaves with one outcome line, and the coins it won are the one bonus game
  # reward the ledger takes for it.
  run_host("${WORK}/trace.txt" 0 --level 4 --spins 30 --seed 3)
  trace_lines(shown "${WORK}/trace.txt" "^bonusgame [A-Za-z]+\\.csb shown$")
  trace_lines(ended "${WORK}/trace.txt"
              "^bonusgame [A-Za-z]+\\.csb ended rounds [1-9][0-9]* coins [0-9]+ gems [0-9]+ freespins [0-9]+ multiplier [0-9]+ mode [^ ]+$")
  list(LENGTH shown shown_count)
  list(LENGTH ended ended_count)
  if(shown_count LESS 1 OR NOT shown_count EQUAL ended_count)
    message(FATAL_ERROR "${shown_count} bonus games shown and ${ended_count} ended: not one outcome line each")
  endif()
  expect_line("${WORK}/trace.txt" "^popup BonusStartPopup shown$")
  expect_line("${WORK}/trace.txt" "^tap btnCollect$")
  foreach(outcome IN LISTS ended)
    string(REGEX REPLACE "^.* coins ([0-9]+) .*$" "\\1" coins "${outcome}")
    if(coins GREATER 0)
      expect_line("${WORK}/trace.txt" "^reward bonusgame ${coins}$")
    endif()
  endforeach()
  expect_last("${WORK}/trace.txt" "${road_ok}")
elseif(CASE STREQUAL "bad_arguments")
  # Each is refused with one stderr line and exit status 2, and nothing runs: no trace is written.
  file(WRITE "${WORK}/malformed.txt" "wait 10\ntap\n")
  file(WRITE "${WORK}/unknown.txt" "wait-scene MainMenuScene\n  fly away\n")
  file(WRITE "${WORK}/empty.txt" "# nothing to play\n\n")
  file(WRITE "${WORK}/open99.txt" "wait-scene MainMenuScene\nopen 99\n")
  set(cases
      "--bogus|unknown option: --bogus"
      "--spins|many|--spins needs a whole number"
      "--level|0|--level needs a whole number"
      "--level|77|--level 77 is not bundled"
      "--seed|-1|--seed needs an unsigned 32-bit number"
      "--seed|4294967296|--seed needs an unsigned 32-bit number"
      "--clock|fast|--clock is manual or realtime"
      "--frame|2048|--frame needs WIDTHxHEIGHT"
      "--timeout|0|--timeout needs a number of seconds above 0"
      "--resources|${WORK}/missing|resources not found"
      "--script|${WORK}/none.txt|cannot read the script"
      "--script|${WORK}/malformed.txt|script line 2: expected 'tap PATH': tap"
      "--script|${WORK}/unknown.txt|script line 2: unknown step 'fly':   fly away"
      "--script|${WORK}/empty.txt|the script ${WORK}/empty.txt has no steps"
      "--script|${WORK}|the script ${WORK} is a folder, not a file of steps"
      "--script|${WORK}/open99.txt|script line 2: level 99 is neither bundled nor in the shipped catalogue: open 99"
      "--download|3|--download 3: level 3 is bundled"
      "--frame|0x576|--frame needs WIDTHxHEIGHT"
      "--network-type|wifi|--network-type needs a whole number"
      "--trace|${WORK}|cannot write the trace to ${WORK}"
      "--spins|option --spins needs a value"
      "--spins|-1|--spins needs a whole number from 0"
      "--frame|0x0|--frame needs WIDTHxHEIGHT"
      "--frame|1x1|--frame needs a landscape frame at least 4:3 wide, not '1x1'"
      "--frame|720x1280|--frame needs a landscape frame at least 4:3 wide, not '720x1280'"
      "--store|${WORK}/malformed.txt|--store ${WORK}/malformed.txt is not a folder"
      "--stars|-1|--stars needs a whole number from 0"
      "--xp|lots|--xp needs a number from 0"
      "--credits|-5|--credits needs a whole number from 0"
      "--days|0|--days needs a whole number from 1"
      "--download-timeout|0|--download-timeout needs a number of seconds above 0")
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts -1 expected)
    list(REMOVE_AT parts -1)
    execute_process(COMMAND "${SLOTHOST}" --trace "${WORK}/refused.txt" ${parts}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 2)
      message(FATAL_ERROR "slothost ${parts} exited with ${code}, not 2: ${err}")
    endif()
    string(REGEX MATCHALL "\n" newlines "${err}")
    list(LENGTH newlines count)
    string(FIND "${err}" "slothost: ${expected}" at)
    if(NOT count EQUAL 1 OR at EQUAL -1)
      message(FATAL_ERROR "slothost ${parts}: '${err}' is not one line saying '${expected}'")
    endif()
    if(EXISTS "${WORK}/refused.txt")
      message(FATAL_ERROR "slothost ${parts} wrote a trace")
    endif()
  endforeach()
  execute_process(COMMAND "${SLOTHOST}" --help RESULT_VARIABLE code OUTPUT_VARIABLE out)
  if(NOT code EQUAL 0 OR NOT out MATCHES "usage: slothost")
    message(FATAL_ERROR "slothost --help exited with ${code}: ${out}")
  endif()
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
