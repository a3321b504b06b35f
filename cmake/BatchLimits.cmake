# Batch sizes of the targets whose sources cost more compile time a line than most, so that no
# unit of theirs takes over 30 s (a smaller NUVRA_BATCH_LINES or NUVRA_TEST_BATCH_LINES still
# holds). Seconds a thousand lines in the sanitizer build, from `scripts/build-cost.sh`:
# table loaders and record classes, every one a template instance with its class registration.
set(NUVRA_BATCH_LINES_nuvra_game_data 2000)     # 13 s
# The JSON library's mapper and contract tests instantiate its converters per type.
set(NUVRA_BATCH_LINES_game_lib_json_tests 2500) # 11 s
set(NUVRA_BATCH_LINES_host_tests 3500)       # 8.5 s
set(NUVRA_BATCH_LINES_game_data_tests 2500)     # 8 s; a unit of 3500 lines came to 48 s loaded
# The platform stand-ins' and the UI system's larger units came near 30 s on a loaded machine.
set(NUVRA_BATCH_LINES_nuvra_platform_ios 2500)  # 8 s
set(NUVRA_BATCH_LINES_nuvra_engine_ui 4000)     # 5.5 s
# The game's UI layer (window manager, widgets and their registrations) and the scripting
# layer's bindings came to 35 s and 34 s in units of the default size.
set(NUVRA_BATCH_LINES_nuvra_game_ui 6000)
set(NUVRA_BATCH_LINES_nuvra_engine_scripting 6000)
# The largest engine test executables: in units of the default size theirs would take 25-32 s
# each and save nothing in sum over units of 4000 lines (measured with five jobs at once).
set(NUVRA_BATCH_LINES_engine_gfx_tests 4000)       # 2.7 s
set(NUVRA_BATCH_LINES_engine_core_tests 4000)      # 2.4 s
set(NUVRA_BATCH_LINES_engine_serialize_tests 4000) # 3.1 s
# As one unit these came to 42 s and 32 s in a build on a loaded machine (4.7 and 5.2 s).
set(NUVRA_BATCH_LINES_engine_scripting_tests 4000)
set(NUVRA_BATCH_LINES_platform_runtime_tests 4000)
# The window-88 activities' tests (about 6,900 lines) came to 37 s as one unit.
set(NUVRA_BATCH_LINES_game_features_activities_tests 4000)
# The world's scene classes and the test executables of the world's bodies, the chat and the
# event scripts came to 35-51 s as one unit each in a build on a loaded machine.
set(NUVRA_BATCH_LINES_nuvra_game_world_scene 5500)
set(NUVRA_BATCH_LINES_game_world_bodies_tests 2500)
set(NUVRA_BATCH_LINES_game_features_chat_tests 2000)
set(NUVRA_BATCH_LINES_game_script_tests 3000)
# The world model tests came to 32 s as one unit on a loaded machine.
set(NUVRA_BATCH_LINES_game_world_model_tests 4000)
# The game's GLES frame tests (about 10,400 lines, one window's frame a file) came to 31 s as one
# unit.
set(NUVRA_BATCH_LINES_game_ui_gles_tests 5500)
