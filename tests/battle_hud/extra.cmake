# These tests fight on the battle tests' fixture.
target_sources(test_battle_hud PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/battle/BattleFixture.cpp)
target_include_directories(test_battle_hud PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/battle)
