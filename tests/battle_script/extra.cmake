# The scripted desktop host plays a battle as a player does; it needs the host and its package.
add_dependencies(test_battle_script pebblemarch_desktop)
target_compile_definitions(test_battle_script PRIVATE DESKTOP_HOST_PATH="$<TARGET_FILE:pebblemarch_desktop>")
