# The screens are put on stage with the UI suite's fixture.
target_sources(test_campaign PRIVATE ${PROJECT_SOURCE_DIR}/tests/ui/UiFixture.cpp)
target_include_directories(test_campaign PRIVATE ${PROJECT_SOURCE_DIR}/tests/ui)
