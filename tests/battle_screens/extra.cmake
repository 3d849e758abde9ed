# These tests use the battle tests' fixture and the HUD tests' screen helpers.
target_sources(test_battle_screens PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/battle/BattleFixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/battle_hud/HudFixture.cpp)
target_include_directories(test_battle_screens PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/battle ${CMAKE_CURRENT_SOURCE_DIR}/battle_hud)
