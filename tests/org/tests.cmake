velmora_add_test(NAME org_tests LABEL unit
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ConstantsAndUtilsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BusTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LanguageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoaderQueueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DisplayUtilsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupLayersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupTest.cpp
  LIBS velmora_game PkgConfig::HTTPLIB)
velmora_add_test(NAME org_widgets_test LABEL unit
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/data/enum/MessageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utils/ButtonUtilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utils/ListUtilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/module/ui/common/DialogsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/module/ui/common/TextWidgetsTest.cpp
  LIBS velmora_game)
# Screenshots of the shared dialogs over the title screen against committed pictures.
velmora_add_test(NAME org_dialog_shots_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/module/ui/common/DialogShotsTest.cpp
  LIBS velmora_game)

velmora_add_test(NAME org_view_tests LABEL unit
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/core/ViewBindingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/MainTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/manager/ObjectPoolsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utils/ImageLoaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/manager/PopUpManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/manager/StageFittingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/manager/FontMapTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/loader/LoaderIssueTest.cpp
  LIBS velmora_game)

# Music switches, sprite-sheet effects, the hub bar and the player header.
velmora_add_test(NAME org_hub_tests LABEL unit
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/manager/SoundManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/manager/BlittingManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/module/ui/common/HubBarTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/module/ui/common/PlayerHeaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/module/ui/common/HubShotsTest.cpp
  LIBS velmora_game)
