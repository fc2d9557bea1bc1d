velmora_add_test(NAME game_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RecordsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/NeighbourServicesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerDataTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DictionaryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FeedDataTest.cpp
  LIBS velmora_game)
# The client's data road against the stand-in server in this process.
velmora_add_test(NAME game_server_tests LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameServerTest.cpp
  LIBS velmora_game velmora_server_core)
# The battle core on a stand-in battle screen, frame by frame on the virtual clock.
velmora_add_test(NAME game_battle_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle/BattleRecordsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/battle/ChessboardTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/battle/BoardDragTest.cpp ${CMAKE_CURRENT_LIST_DIR}/battle/BattleTurnTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/battle/MassEffectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/battle/DamageReportTest.cpp
  LIBS velmora_game)
# The home screen, its ticker and the windows around login, on the virtual clock.
velmora_add_test(NAME game_home_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/FreshThingControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controller/HomePageControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/gameStart/LoginWindowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/gameStart/AccountBoxesTest.cpp
  LIBS velmora_game)
# The world map model and its battle request.
velmora_add_test(NAME game_map_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/MapControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controller/MercenaryMainControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controller/PetListControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/map/MapScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/mercenary/MercenaryScreenTest.cpp
  LIBS velmora_game)
# The battle request against the stand-in server in this process.
velmora_add_test(NAME game_map_server_tests LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/MapBattleRequestTest.cpp
  LIBS velmora_game velmora_server_core)
# The session lifecycle pieces: recovery tick, back key, reminders, name filter.
velmora_add_test(NAME game_session_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/SessionTest.cpp
  LIBS velmora_game)
# The battle screen, its effect layer, curtain and game-over panel on the shipped layout.
velmora_add_test(NAME game_battle_screen_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/battle/BattleScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/battle/BattleEffectsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/battle/BattleWindowTest.cpp
  LIBS velmora_game)
# The speech bubble, the story file and its player, and the result screen on the virtual clock.
velmora_add_test(NAME game_story_result_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/ChatBubbleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/BattleStoryDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/BattleStoryPlayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/battle/BattleResultTest.cpp
  LIBS velmora_game)
# The shop's gem purchases and the coin shop over a scripted transport.
velmora_add_test(NAME game_shop_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/shop/ShopControllersTest.cpp
  LIBS velmora_game)
# The summon screen's controller and its screen, and the reveal, over a scripted transport.
velmora_add_test(NAME game_summon_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/SummonControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controller/pet/SummonResultControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/summon/SummonWindowsTest.cpp
  LIBS velmora_game)
# The team strip, the team screen's totals, slot editing and the team's save over a scripted transport.
velmora_add_test(NAME game_team_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/pet/TeamControllersTest.cpp
  LIBS velmora_game)
# Active and leader skills, the skill tooltip and marks on the stand-in battle screen.
velmora_add_test(NAME game_skill_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle/SkillControllerTest.cpp ${CMAKE_CURRENT_LIST_DIR}/battle/LeaderSkillTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/battle/SkillStateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/battle/SkillDictionaryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/battle/SkillShotsTest.cpp
  LIBS velmora_game)
# The battle's monster turn, bouts, defeat and end on the shipped battle screen.
velmora_add_test(NAME game_battle_flow_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle/BattleFlowTest.cpp
  LIBS velmora_game)
# The battle's defeat, relive and end against the stand-in server in this process.
velmora_add_test(NAME game_battle_server_tests LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle/BattleEndServerTest.cpp
  LIBS velmora_game velmora_server_core)
# The tutorial's scripted boards, the saved battle and the arena battle on the stand-in battle screen.
velmora_add_test(NAME game_battle_variant_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle/TutorialBoardTest.cpp ${CMAKE_CURRENT_LIST_DIR}/battle/SavedBattleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/battle/ArenaBattleTest.cpp
  LIBS velmora_game)
# The arena battle's result calls and a saved battle's end against the stand-in server in this process.
velmora_add_test(NAME game_arena_server_tests LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle/ArenaServerTest.cpp ${CMAKE_CURRENT_LIST_DIR}/battle/SavedBattleServerTest.cpp
  LIBS velmora_game velmora_server_core)
# The pet tile, the sort button, the pet card, the detail page, the gallery and the show stage on the
# shipped layouts, on the virtual clock.
velmora_add_test(NAME game_petview_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bag/BagCellTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/petBag/SortButtonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controller/pet/PetShowStageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/petDetail/PetDetailTest.cpp
  LIBS velmora_game)
# The More menu, settings, rename, credits roll and sign-in calendar on their layouts, on the virtual clock.
velmora_add_test(NAME game_others_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/others/OthersControllersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/gameStart/CalendarTest.cpp
  LIBS velmora_game)
# The friends screens and their controllers over a scripted transport.
velmora_add_test(NAME game_friends_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/socialMain/FriendsScreensTest.cpp
  LIBS velmora_game)
# The pet menu with its reward box and guide, the bag and the sale, on the virtual clock.
velmora_add_test(NAME game_petmenu_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/pet/PetMenuControllersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/petDetail/PetGuideTest.cpp
  LIBS velmora_game)
# The arena screens' card, rows and prize table on their layouts, on the virtual clock.
velmora_add_test(NAME game_arena_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/pvp/ArenaCardTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/pvp/ArenaRowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/pvp/PrizeTableTest.cpp
  LIBS velmora_game)
# The arena screen's visits, log and fights against the stand-in server in this process.
velmora_add_test(NAME game_arena_screen_server_tests LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/pvp/ArenaScreenServerTest.cpp
  LIBS velmora_game velmora_server_core)
# The tutorial controller on its guide clips, with the speech bubble on the virtual clock.
velmora_add_test(NAME game_tutorial_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/help/HelpControllerTest.cpp
  LIBS velmora_game)
# The merge screens, the merge result record and its count, and the evolution, on the virtual clock.
velmora_add_test(NAME game_merge_tests LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/pet/MergeControllersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../org/module/ui/petCompound/MergeResultRecordTest.cpp
  LIBS velmora_game)
