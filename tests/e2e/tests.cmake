velmora_add_test(NAME e2e_startup_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# Runs the velmora executable itself.
velmora_add_test(NAME e2e_game_script_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameScriptTest.cpp)
add_dependencies(e2e_game_script_test velmora)
# The connect-fail message box of the game itself, driven by a script.
velmora_add_test(NAME e2e_dialog_script_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DialogScriptTest.cpp)
add_dependencies(e2e_dialog_script_test velmora)
# The login road, the new player and the session lifecycle against the stand-in server.
velmora_add_test(NAME e2e_login_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoginE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# The shop from the hub bar against the stand-in server, in both languages.
velmora_add_test(NAME e2e_shop_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShopE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# The summons with their reveals and the daily offer against the stand-in server, in both languages.
velmora_add_test(NAME e2e_summon_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SummonE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# The team screens from the pet menu against the stand-in server, in both languages.
velmora_add_test(NAME e2e_team_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TeamE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# The merge with its result and the evolution from the pet menu against the stand-in server, in both languages.
velmora_add_test(NAME e2e_merge_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MergeE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# The pet menu, the pet guide, the bag and the sale from the hub bar, in both languages.
velmora_add_test(NAME e2e_petmenu_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PetMenuE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# The home screen and the windows around login against the stand-in server, in both languages.
velmora_add_test(NAME e2e_home_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HomeE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# From the world map to an open battle: area, level, mercenary choice and friend card, in both languages.
velmora_add_test(NAME e2e_map_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# The first battle of a new player against the stand-in server, with screenshots.
velmora_add_test(NAME e2e_battle_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BattleE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# A won first battle to the result screen and back to the map, in both languages.
velmora_add_test(NAME e2e_result_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ResultE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# The More menu, its settings, rename, credits roll and sign-in calendar, in both languages.
velmora_add_test(NAME e2e_others_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/OthersE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# The arena from the home screen: the prize table, the rivals, a won arena battle and the log, in both languages.
velmora_add_test(NAME e2e_arena_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArenaE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# The friends screens with two players against the stand-in server, in both languages.
velmora_add_test(NAME e2e_friends_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FriendsE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# The gallery, the pet detail page, the sort button and the pet card from the pet menu, in both languages.
velmora_add_test(NAME e2e_petviews_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PetViewsE2ETest.cpp
  LIBS velmora_game velmora_server_core)
# A new player's tutorial from the title through the first battle's lesson back to the map, in both languages.
velmora_add_test(NAME e2e_tutorial_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TutorialE2ETest.cpp
  LIBS velmora_game velmora_server_core)
