# Runs the slothost app for one CASE of the player's answers and the script steps that drive
# them, and checks its trace. Variables: SLOTHOST (the app), WORK (a scratch folder, emptied first).

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

include(${CMAKE_CURRENT_LIST_DIR}/slothost_checks.cmake)

function(expect_no_line trace pattern)
  trace_lines(found "${trace}" "${pattern}")
  if(NOT found STREQUAL "")
    message(FATAL_ERROR "${trace} has lines matching '${pattern}': ${found}")
  endif()
endfunction()

function(count_lines out_var trace pattern)
  trace_lines(found "${trace}" "${pattern}")
  list(LENGTH found count)
  set(${out_var} ${count} PARENT_SCOPE)
endfunction()

# Level 2, locked for a new player, opened as the game opens a level from inside.
set(to_level_2 "wait-scene MainMenuScene\nevent OPEN_INGAME_SCENE 2\nwait-scene GameScene\n")
set(to_lobby "back\nwait-scene MainMenuScene\n")

if(CASE STREQUAL "autospin_seeds")
  # Whatever a seed brings in the spin that ends the count (a popup, free spins), auto-spin stops.
  foreach(seed RANGE 1 20)
    run_host("${WORK}/trace.txt" 0 --level 1 --spins 10 --seed ${seed} --autospin)
    expect_in_order("${WORK}/trace.txt" "^hold btnSpin$" "^tap btnSpinAuto$" "^exit$")
    expect_at_least("${WORK}/trace.txt" "^spin [0-9]+ level 1 " 10)
    expect_last("${WORK}/trace.txt" "^[0-9.]+ road: ok ")
  endforeach()
elseif(CASE STREQUAL "daily_bonus")
  # The lobby's daily bonus on a new player: the popup cannot be closed, so the host's close
  # collects the first day, which is paid once; the button then counts down, and neither a tap on
  # it nor a second run on the kept store the same day shows the popup again.
  file(WRITE "${WORK}/bonus.txt" "wait-scene MainMenuScene\nwait-quiet\ntap **/daily_bonus_button\n"
                                 "wait-popup DaysBonusPopup\nwait 600\ntap **/daily_bonus_button\nwait 300\n")
  run_host("${WORK}/first.txt" 0 --script "${WORK}/bonus.txt" --seed 1 --store "${WORK}/store")
  expect_in_order("${WORK}/first.txt" "^queue DailyBonusPopupLink started$" "^popup DaysBonusPopup shown$"
                  "^popup DaysBonusPopup answered btnClose$" "^reward dailybonus 1000$"
                  "^queue DailyBonusPopupLink done$" "^popup DaysBonusPopup closed$"
                  "^ledger start 1000000 bet 0 win 0 rewards 1000 end 1001000$")
  count_lines(shown "${WORK}/first.txt" "^popup DaysBonusPopup shown$")
  count_lines(paid "${WORK}/first.txt" "^reward dailybonus ")
  if(NOT shown EQUAL 1 OR NOT paid EQUAL 1)
    message(FATAL_ERROR "the day bonus was shown ${shown} and paid ${paid} times, not once")
  endif()
  expect_last("${WORK}/first.txt" "^[0-9.]+ road: ok ")
  file(WRITE "${WORK}/again.txt" "wait-scene MainMenuScene\nwait-quiet\ntap **/daily_bonus_button\nwait 300\n")
  run_host("${WORK}/second.txt" 0 --script "${WORK}/again.txt" --seed 1 --store "${WORK}/store")
  expect_no_line("${WORK}/second.txt" "DaysBonusPopup|DailyBonusPopupLink|^reward ")
  expect_last("${WORK}/second.txt" "^[0-9.]+ road: ok ")
elseif(CASE STREQUAL "pick_game")
  # The host as a player: it picks in the pick-an-object game, taps offered tap tiles, presses the
  # full meter's button and leaves free spins to start and stop by themselves, one tap a spin of
  # the count.
  file(WRITE "${WORK}/played.txt" "${to_level_2}spins 200\n${to_lobby}")
  run_host("${WORK}/played.txt.trace" 0 --script "${WORK}/played.txt" --seed 1)
  set(played "${WORK}/played.txt.trace")
  expect_in_order("${played}" "^popup BonusGamePickAnObject shown$" "^pick 1$" "^popup BonusGamePickAnObject closed$")
  expect_line("${played}" "^tap tap-tile reel [0-9]+ row [0-9]+$")
  expect_line("${played}" "^popup FreeSpinStartPopup shown$")
  count_lines(taps "${played}" "^tap btnSpin$")
  if(NOT taps EQUAL 200)
    message(FATAL_ERROR "${played}: ${taps} taps on btnSpin for 200 spins with free spins among them")
  endif()
  # A press that reached the meter's button disables it: the next press comes after a spin.
  trace_lines(lines "${played}" "^(tap btnActivator|spin [0-9]+ .*)$")
  list(FIND lines "tap btnActivator" press)
  if(press EQUAL -1)
    message(FATAL_ERROR "${played}: the meter's button was never pressed")
  endif()
  math(EXPR next "${press} + 1")
  list(GET lines ${next} after)
  if(NOT after MATCHES "^spin ")
    message(FATAL_ERROR "${played}: the meter's button was pressed again before a spin: '${after}'")
  endif()

  # The same spins up to the one that brings the game, then the script plays it: its own pick,
  # one more spin stopped at once, the end of that spin, and its after-spin settled ("spins 0")
  # before the back key, which a busy scene ignores.
  trace_lines(lines "${played}" "^(tap btnSpin|popup BonusGamePickAnObject shown)$")
  list(FIND lines "popup BonusGamePickAnObject shown" before)
  if(before LESS 1)
    message(FATAL_ERROR "${played}: no spin brought the pick-an-object game")
  endif()
  math(EXPR before "${before} - 1")
  file(WRITE "${WORK}/picked.txt" "${to_level_2}spins ${before}\ntap **/btnSpin\nwait-popup BonusGamePickAnObject\n"
                                  "pick 3\nspins 1\ntap **/btnSpin\nfast-stop\nwait-spin-end\nspins 0\n${to_lobby}")
  run_host("${WORK}/picked.txt.trace" 0 --script "${WORK}/picked.txt" --seed 1)
  set(picked "${WORK}/picked.txt.trace")
  expect_in_order("${picked}" "^tap \\*\\*/btnSpin$" "^popup BonusGamePickAnObject shown$" "^pick 3$"
                  "^popup BonusGamePickAnObject closed$" "^tap \\*\\*/btnSpin$" "^tap btnSpin$" "^spin [0-9]+ ")
  expect_no_line("${picked}" "^pick 1$")
  expect_last("${picked}" "^[0-9.]+ road: ok 14 ")
elseif(CASE STREQUAL "fast_stop")
  # With --fast-stop every spin has a tap while its reels run: the first one two, its start and
  # its stop; the free spins, which start by themselves, their stop.
  run_host("${WORK}/trace.txt" 0 --level 1 --spins 5 --seed 1 --fast-stop)
  trace_lines(lines "${WORK}/trace.txt" "^(tap btnSpin|spin [0-9]+ .*)$")
  set(taps 0)
  set(spins 0)
  foreach(line IN LISTS lines)
    if(line STREQUAL "tap btnSpin")
      math(EXPR taps "${taps} + 1")
    elseif(taps EQUAL 0 OR (spins EQUAL 0 AND NOT taps EQUAL 2))
      message(FATAL_ERROR "${WORK}/trace.txt: '${line}' after ${taps} taps on btnSpin")
    else()
      math(EXPR spins "${spins} + 1")
      set(taps 0)
    endif()
  endforeach()
  if(spins LESS 5)
    message(FATAL_ERROR "${WORK}/trace.txt: ${spins} spins, not 5")
  endif()
elseif(CASE STREQUAL "pay_table")
  # Open a level, read its help through the HUD's info button, page through it, leave it by its
  # back button and spin: the help changes nothing of the game.
  file(WRITE "${WORK}/help.txt" "wait-scene MainMenuScene\nopen 1\nwait-scene GameScene\ntap **/btnInfo\n"
       "wait-popup PayTablePopup\nwait 30\ntap **/btnRightArrow\ntap **/btnRightArrow\ntap **/btnRightArrow\n"
       "tap **/upperBase/btnBack\nwait 60\nspins 2\n${to_lobby}")
  run_host("${WORK}/help.txt.trace" 0 --script "${WORK}/help.txt" --seed 1)
  set(help "${WORK}/help.txt.trace")
  expect_in_order("${help}" "^tap \\*\\*/btnInfo$" "^popup PayTablePopup shown$" "^tap \\*\\*/btnRightArrow$"
                  "^tap \\*\\*/upperBase/btnBack$" "^popup PayTablePopup closed$" "^spin 1 level 1 " "^spin 2 level 1 ")
  expect_no_line("${help}" "^popup PayTablePopup answered")
  expect_last("${help}" "^[0-9.]+ road: ok ")
elseif(CASE STREQUAL "free_spins_gift")
  # The free-spins gift in the lobby: with a forced free spin in the kept store's settings, the
  # first arrival offers the gift's popup; its start opens the trigger's level in its free spins.
  # The next run on the same store, the gift played, offers none.
  set(store "${WORK}/store")
  file(READ "${RESOURCES}/ModuleCommonResources/ModuleCommonFiles/Settings.plist" settings)
  string(REGEX REPLACE "(<key>ForceFreeSpin</key>[ \t\r\n]*)<false/>" "\\1<true/>" settings "${settings}")
  file(WRITE "${store}/ModuleCommonFiles/Settings.plist" "${settings}")
  file(WRITE "${WORK}/gift.txt" "wait-scene MainMenuScene\nwait-popup MegaFreeSpinsPopup\nwait 30\n"
       "tap **/btnFreeSpins\nwait-scene GameScene\nspins 1\n${to_lobby}")
  run_host("${WORK}/gift.txt.trace" 0 --store "${store}" --script "${WORK}/gift.txt" --seed 1)
  set(gift "${WORK}/gift.txt.trace")
  expect_in_order("${gift}" "^scene MainMenuScene$" "^popup MegaFreeSpinsPopup shown$" "^tap \\*\\*/btnFreeSpins$"
                  "^popup MegaFreeSpinsPopup closed$" "^scene GameScene$" "^spin 1 level 1 mode FreeSpins bet 0 free$")
  expect_no_line("${gift}" "^popup MegaFreeSpinsPopup answered")
  expect_last("${gift}" "^[0-9.]+ road: ok ")
  file(WRITE "${WORK}/again.txt" "wait-scene MainMenuScene\nwait 120\n")
  run_host("${WORK}/again.txt.trace" 0 --store "${store}" --script "${WORK}/again.txt" --seed 1)
  expect_no_line("${WORK}/again.txt.trace" "^popup MegaFreeSpinsPopup")
  expect_last("${WORK}/again.txt.trace" "^[0-9.]+ road: ok ")
elseif(CASE STREQUAL "tap_missing")
  # A path that reaches nothing fails the road at once, in the frame the step begins: the lobby's
  # first (what the lobby shows in that frame, its placement's popup, comes before the verdict).
  file(WRITE "${WORK}/missing.txt" "wait-scene MainMenuScene\ntap **/btnNowhere\n")
  run_host("${WORK}/trace.txt" 1 --script "${WORK}/missing.txt" --seed 1)
  file(STRINGS "${WORK}/trace.txt" lines)
  list(FILTER lines INCLUDE REGEX "^[0-9.]+ scene MainMenuScene$")
  if(NOT lines)
    message(FATAL_ERROR "${WORK}/trace.txt: the lobby never showed")
  endif()
  string(REGEX MATCH "^[0-9.]+" shown "${lines}")
  expect_last("${WORK}/trace.txt"
              "^${shown} road: failed at line 2 \\(tap \\*\\*/btnNowhere\\): no node at \\*\\*/btnNowhere in the running scene MainMenuScene$")
elseif(CASE STREQUAL "double_win")
  # The 2x button after a win opens the gamble (the shipped table's third option: the gamble at once,
  # with a second chance only while a video is ready, and the desktop has none); its result is a
  # reward of the double win, and the accounts still agree.
  file(WRITE "${WORK}/gamble.txt" "wait-scene MainMenuScene\nopen 1\nwait-scene GameScene\nspins 3\n"
             "tap **/btnGamble\nwait 30\ntap **/btnRed\nwait 120\n${to_lobby}")
  run_host("${WORK}/trace.txt" 0 --script "${WORK}/gamble.txt" --seed 1)
  expect_in_order("${WORK}/trace.txt" "^win 3 amount [0-9]+ credits [0-9]+$" "^tap \\*\\*/btnGamble$"
                  "^popup BRGame shown$" "^tap \\*\\*/btnRed$" "^popup BRGame closed$" "^reward doublewin -?[0-9]+$"
                  "^ledger start ")
  expect_last("${WORK}/trace.txt" "^[0-9.]+ road: ok ")
elseif(CASE STREQUAL "leaderboard")
  # The lobby's leaderboard button uploads the player's row to the stub's table; the loading layer
  # waits until the dialog has every panel's rows, and the host closes the dialog, which ends its
  # link without the failure popup.
  file(WRITE "${WORK}/board.txt" "wait-scene MainMenuScene\nwait-quiet\ntap **/btnLeaderBoard\nwait 600\n")
  run_host("${WORK}/trace.txt" 0 --script "${WORK}/board.txt" --seed 1)
  expect_in_order("${WORK}/trace.txt" "^tap \\*\\*/btnLeaderBoard$" "^popup CommonLoadingLayer shown$"
                  "^queue LeaderboardPopupLink started$" "^popup LeaderboardDialog shown$"
                  "^popup CommonLoadingLayer closed$" "^popup LeaderboardDialog answered btnClose$"
                  "^queue LeaderboardPopupLink done$" "^popup LeaderboardDialog closed$")
  expect_no_line("${WORK}/trace.txt" "LeaderboardLoadFailPopupLink")
  expect_last("${WORK}/trace.txt" "^[0-9.]+ road: ok ")
elseif(CASE STREQUAL "social_login")
  # The lobby's social button logs the player in: without a social network the login fails and
  # nothing is shown or paid; as a given user the first login's collect popup pays the shipped
  # reward once, and the next run's login on the same store shows the plain success popup.
  file(WRITE "${WORK}/login.txt" "wait-scene MainMenuScene\nwait-quiet\ntap **/btnSocialConnect\nwait 600\n")
  run_host("${WORK}/failed.txt" 0 --script "${WORK}/login.txt" --seed 1)
  expect_in_order("${WORK}/failed.txt" "^tap \\*\\*/btnSocialConnect$" "^queue FacebookPopupLink started$"
                  "^queue FacebookPopupLink done$")
  expect_no_line("${WORK}/failed.txt" "^popup (CollectPopup|NormalPopup)|^reward ")
  expect_last("${WORK}/failed.txt" "^[0-9.]+ road: ok ")

  set(store "${WORK}/store")
  run_host("${WORK}/first.txt" 0 --script "${WORK}/login.txt" --seed 1 --store "${store}" --social-user player-7)
  expect_in_order("${WORK}/first.txt" "^tap \\*\\*/btnSocialConnect$" "^queue FacebookPopupLink started$"
                  "^popup CollectPopup shown$" "^popup CollectPopup answered " "^queue FacebookPopupLink done$"
                  "^reward notification 25000$" "^ledger start [0-9]+ bet 0 win 0 rewards 25000 end [0-9]+$")
  count_lines(paid "${WORK}/first.txt" "^reward ")
  if(NOT paid EQUAL 1)
    message(FATAL_ERROR "the login reward was paid ${paid} times, not once")
  endif()
  expect_last("${WORK}/first.txt" "^[0-9.]+ road: ok ")

  run_host("${WORK}/second.txt" 0 --script "${WORK}/login.txt" --seed 1 --store "${store}" --social-user player-7)
  expect_in_order("${WORK}/second.txt" "^popup NormalPopup shown$" "^queue FacebookPopupLink done$")
  expect_no_line("${WORK}/second.txt" "^popup CollectPopup|^reward ")
  expect_last("${WORK}/second.txt" "^[0-9.]+ road: ok ")
elseif(CASE STREQUAL "low_coins_promotion")
  # A player at or below the shipped low-coins promotion's threshold is offered it after the
  # first losing spin; the host closes it, nothing is bought, and the next two qualifying spins
  # pass without it, as the promotion skips them.
  run_host("${WORK}/trace.txt" 0 --level 1 --spins 4 --seed 1 --credits 3000)
  expect_in_order("${WORK}/trace.txt" "^scene GameScene$" "^tap btnSpin$" "^popup IAPPromoUI shown$"
                  "^popup IAPPromoUI answered btnClose$" "^popup IAPPromoUI closed$" "^tap btnSpin$"
                  "^ledger start 3000 ")
  # The lobby's placement may offer its own promotion around the level: only the game scene's count.
  trace_lines(lines "${WORK}/trace.txt" "^(scene [A-Za-z]+|popup IAPPromoUI shown)$")
  set(scene "")
  set(shown 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^scene ")
      set(scene "${line}")
    elseif(scene STREQUAL "scene GameScene")
      math(EXPR shown "${shown} + 1")
    endif()
  endforeach()
  if(NOT shown EQUAL 1)
    message(FATAL_ERROR "the low-coins promotion was shown ${shown} times in the game scene, not once")
  endif()
  expect_no_line("${WORK}/trace.txt" "^reward promotion ")
elseif(CASE STREQUAL "special_offer")
  # In the game scene the top bar's offer button comes after its countdown; its press opens the
  # offer's dialog, which the host closes: the question about the missed offer, closed as well,
  # and the dialog reports its cancel. Nothing is paid or started, and the accounts agree.
  file(WRITE "${WORK}/offer.txt" "wait-scene MainMenuScene\nevent OPEN_INGAME_SCENE 1\nwait-scene GameScene\n"
             "wait 900\ntap **/SpecialOfferButton/btnSpecialOffer\nwait 600\nspins 2\n${to_lobby}")
  run_host("${WORK}/trace.txt" 0 --script "${WORK}/offer.txt" --seed 1)
  expect_in_order("${WORK}/trace.txt" "^tap \\*\\*/SpecialOfferButton/btnSpecialOffer$"
                  "^popup (FreeSpins|Win|XP)MultiplierDialog shown$" "^popup NormalPopup shown$"
                  "^popup (FreeSpins|Win|XP)MultiplierDialog closed$" "^spin 2 level 1 " "^ledger start ")
  expect_last("${WORK}/trace.txt" "^[0-9.]+ road: ok ")
elseif(CASE STREQUAL "jackpot")
  # Level 2 runs a simulated jackpot from its file: the lobby tile counts it, the game scene's tab
  # closes and opens by its buttons, spins at the top bet may win it, and the accounts still agree.
  # The level's load placement may offer a dialog first: the taps come once the host answered it.
  file(WRITE "${WORK}/jackpot.txt" "wait-scene MainMenuScene\nwait 60\n${to_level_2}wait 600\n"
             "tap **/btnHideJackpotPanel\nwait 60\ntap **/btnShowJackpotPanel\nwait 60\nspins 3\n${to_lobby}")
  run_host("${WORK}/trace.txt" 0 --script "${WORK}/jackpot.txt" --seed 1)
  expect_in_order("${WORK}/trace.txt" "^tap \\*\\*/btnHideJackpotPanel$" "^tap \\*\\*/btnShowJackpotPanel$"
                  "^spin 3 level 2 " "^ledger start ")
  expect_last("${WORK}/trace.txt" "^[0-9.]+ road: ok ")
elseif(CASE STREQUAL "free_coins_and_settings")
  # The free-coins popup from the lobby: with the host's ad network the video plays to its end,
  # its collect popup pays 300,000 once and the free-coins popup comes back until it is closed;
  # without a network the video button is grey (the host finds nothing to tap but the close
  # button) and nothing is paid. The
  # settings popup's sound switch then turns the sound off, and the store keeps it off.
  file(WRITE "${WORK}/coins.txt" "wait-scene MainMenuScene\nwait 120\nevent OPEN_FREE_COINS_POPUP\n"
                                 "wait-popup FreeCoinsPopup\nwait 30\ntap **/btnWatchVideo\n"
                                 "wait-popup CollectPopup\nwait 30\ntap **/btnCollect\nwait 300\n"
                                 "event OPEN_SETTINGS_POPUP\nwait-popup SettingsPopup\nwait 30\n"
                                 "tap **/soundCheckBox\nwait 300\n")
  set(store "${WORK}/store")
  run_host("${WORK}/ads.txt" 0 --script "${WORK}/coins.txt" --seed 1 --ads --store "${store}")
  expect_in_order("${WORK}/ads.txt" "^popup FreeCoinsPopup shown$" "^tap \\*\\*/btnWatchVideo$"
                  "^popup CollectPopup shown$" "^tap \\*\\*/btnCollect$" "^reward delegate 300000$"
                  "^popup CollectPopup closed$" "^popup FreeCoinsPopup answered btnClose$"
                  "^popup FreeCoinsPopup closed$" "^popup SettingsPopup shown$" "^tap \\*\\*/soundCheckBox$"
                  "^popup SettingsPopup closed$" "^ledger start [0-9]+ bet 0 win 0 rewards 300000 end [0-9]+$")
  count_lines(paid "${WORK}/ads.txt" "^reward ")
  if(NOT paid EQUAL 1)
    message(FATAL_ERROR "the video was paid ${paid} times, not once")
  endif()
  stored_value(volume "${store}" game_sound_volume_key)
  if(NOT volume EQUAL 0)
    message(FATAL_ERROR "the sound switch left the volume at ${volume}, not 0")
  endif()
  expect_last("${WORK}/ads.txt" "^[0-9.]+ road: ok ")

  file(WRITE "${WORK}/none.txt" "wait-scene MainMenuScene\nwait 120\nevent OPEN_FREE_COINS_POPUP\n"
                                "wait-popup FreeCoinsPopup\nwait 300\n")
  run_host("${WORK}/none.trace" 0 --script "${WORK}/none.txt" --seed 1)
  expect_in_order("${WORK}/none.trace" "^popup FreeCoinsPopup shown$" "^popup FreeCoinsPopup answered btnClose$"
                  "^popup FreeCoinsPopup closed$")
  expect_no_line("${WORK}/none.trace" "^popup CollectPopup|^reward ")
  expect_last("${WORK}/none.trace" "^[0-9.]+ road: ok ")
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
