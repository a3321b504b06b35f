#!/usr/bin/env bash
# Builds a libFuzzer harness with clang and runs it on its seed corpus.
# Usage: scripts/fuzz.sh [harness] [seconds]   (default: serialized_file for 60 s; a lone number
# is the seconds for serialized_file). Harnesses:
#   serialized_file  serialized files: header, metadata, type trees and object reads
#   player_data      the player on a demo bundle with one file replaced (mainData,
#                    sharedassets0.assets or the default resources), one child process per input,
#                    forked by a start-up server where the engine is about to start
#   player_prefs     the player-preference file: load, save, reload
#   command_line     the engine's option queries and the player's options
#   json_text_parser the JSON text parser (the first byte picks the typed read)
#   bson_parser      the BSON parser
#   json_token_tree  text parsed into a token tree, written compact and parsed again
#   json_mapper      text mapped into a record (lists, a dictionary, an untyped member), written
#                    and mapped again
#   json_schema_reader  schema documents: read, flattened for checking, written and read back
#   text_table       the text table loader, directly and after inflation, and the
#                    forbidden-word and player-level loaders
#   data_tables      every data table loader over arbitrary bytes (the first byte picks the
#                    table), also after inflation for the tables stored compressed, and the
#                    lineup, item appearance, affinity, craft, task, entry rule and feature menu
#                    tables' loaders
#   table_load       the generic table loader with the start-up list's parsers and stores (the
#                    first byte picks the table, the second whether the rest is deflated first)
#   attribute_calc   the character attribute calculation over arbitrary small tables and unit
#                    and sources records, with UndefinedBehaviorSanitizer as well (own build
#                    folder: the default one with "-ubsan" appended)
#   battle_rules     the battle rules over arbitrary unit records, tables and seed bytes: 20
#                    rounds of action resolution, HP and energy checked after every action, with
#                    UndefinedBehaviorSanitizer as well (own build folder, "-ubsan" appended)
#   gpu_program_snippet  GPU program snippets: kind, support test, creation, stage split,
#                    OpenGL ES 2 fragment head and vertex attribute scan
#   metal_program_text  Metal program texts through the Metal device: kind, entry-point lookup,
#                    constants of a laid-out buffer into the constant ring
#   shader_text      shader description texts: lexer and grammar into a parse tree
#   bundle_stream    bundle downloads: container header, directory and a memory web stream
#   texture_upload   texture uploads of the OpenGL ES device (sizes, levels, PVRTC decoding)
#   image_load       downloaded pictures: any bytes into a 2D texture (PNG, JPEG, error image)
#   notice_picture   notice pictures: the size and signature check, then the decoders; the same
#                    bytes as a page address through the content-host check
#   texture_record   Texture2D, Cubemap, Texture3D and RenderTexture records through the
#                    serialized reader, their post-load hooks and a pixel read
#   mesh_record      Mesh records (plain, compressed and old forms, with their vertex data)
#                    through the serialized reader, the post-load hook and the geometry reads
#   physics_records  3D physics records and meshes to cook through the serialized reader, woken
#                    on game objects, then ten simulation steps
#   physics_joint_records  joint, constant-force and terrain-collider records (and terrain
#                    data) through the serialized reader, woken on bodies, then ten steps
#   terrain_data     TerrainData and Terrain records through the serialized reader, one cull and
#                    draw on the null device and one physics ray onto the height field
#   tree_detail_records  TerrainData detail and tree sections, Terrain and SpeedTreeWindAsset
#                    records through the serialized reader, one culled draw on the null device,
#                    the tree culling cells and the winds under two wind zones
#   particle_records ParticleSystem, ParticleSystemRenderer and WindZone records through the
#                    serialized reader, woken on game objects, then 60 steps
#   legacy_effect_records  legacy particle emitter, animator, renderer and collider records and
#                    projector, flare, lens flare and halo records through the serialized reader,
#                    woken on game objects, then 30 frames drawn on the null device
#   ui_component_record  UI component records (layout and field bytes) through the safe read
#                    and wake of a Text, a RawImage or a Mask
#   render_record    Shader, Material, ShaderVariantCollection, ComputeShader, ScriptMapper,
#                    MeshFilter and MeshRenderer records through the serialized reader, their
#                    post-load hooks and the renderer's subsets and bounds
#   command_buffer_replay  rendering command-buffer streams through the replay on a null device
#   audio_mixer      AudioMixer, AudioMixerGroup, AudioMixerSnapshot, filter and reverb-zone
#                    records through the serialized reader, then a second of mixer updates
#   audio_bank       sound banks, downloaded sounds under each type hint, and AudioClip and
#                    AudioSource records through the serialized reader (the first byte picks)
#   navmesh_tile     navigation tile data into the mesh (both byte orders), queries over what
#                    inserted, and the carved tile builder over the block
#   avatar_parts     the avatar atlas's bin packer: arbitrary bins, rules and sizes, placed
#                    rectangles checked in the bin and apart, the free list maximal; and the
#                    skinned mesh combiner over arbitrary part meshes, bone lists and targets
#   path_graph       the pathfinding kit's graph bytes with a start and an end point: parse,
#                    nearest walkable cells and the grid search
#   navmesh_data     NavMeshData, NavMeshAgent, NavMeshObstacle and OffMeshLink records through
#                    the streamed reader, the asset's load into the navigation manager, the
#                    agent's crowd parameters, then the components in a room for a few frames
#   renderer_record  Sprite, SpriteRenderer, BillboardAsset, BillboardRenderer,
#                    SkinnedMeshRenderer, LineRenderer and TrailRenderer records through the
#                    serialized reader, their post-load hooks, skins, strips and batch entries
#   physics2d_records  2D physics records (settings, material, colliders, rigid body, joints,
#                    constant force, effectors) through the serialized reader onto game objects,
#                    their post-load hooks and ten world steps, then their consistency checks
#                    and ten steps more
#   scene_record     SceneSettings and Skybox records through the serialized reader, their
#                    post-load hooks, a write and a second read
#   ui_vertex_stream UI vertex streams split into channel and index lists and made again from
#                    channels and arbitrary indices, on managed lists
#   input_field_text typed keys, pastes and keyboard texts into input fields of every content
#                    type and limit: the value always passes its rule and limit
#   imgui_editor     arbitrary text and key sequences through the GUI's text editor and text
#                    field, with arbitrary maximum lengths and masks, and arbitrary events
#                    through both text field handlers
#   imgui_inputs     key descriptions of any text, GUI event records from arbitrary bytes
#                    through the script event's calls, the type filters, the queue and clips,
#                    skin records through the safe read (styles looked up, measured and drawn)
#                    and GUITexture records through the serialized reader
#   gi_data          realtime GI data: each data-file reader, a whole system solved in the GI
#                    kit, and scene mappings through the serialized reader and the GI runtime
#   lighting_data    LightmapSettings, LightProbes, LightProbeGroup, ReflectionProbe,
#                    OcclusionArea and OcclusionPortal records through the serialized reader, then
#                    probe lookups at points of the input
#   lod_group_record LODGroup records (and the mesh renderers they name) through the serialized
#                    reader, registration, a camera's LOD selection and the record rebuilds
#   occlusion_blob   baked occlusion blobs: load, queries in one and six parts, box, sphere and
#                    shadow tests
#   procedural_records  procedural packages (link and computation), archive, texture and material
#                    records, and disk-cache files of procedural outputs
#   event_script     the player's scenario files (system events and input lines)
#   lz4_chunk_stream chunked LZ4 streams (the first byte picks the read size)
#   pack_header      the pack header reader and each entry's decompression
#   content_lists    server-list and resource-list texts (plain and encrypted) into their records
#   pack_job_front   packs with arbitrary names and data through the LZ4 job front into a sandboxed folder
#   placeholder_expansion  display-text placeholders filled by a resolver of arbitrary values
#   text_formula     table texts with '@' value tags, a '#' integer formula and '%' text tags
#   window_name      window names parsed for their ids, and the text-id markers of window texts
#   cloud_response_headers  the cloud services' response-header parser and entity-tag check
#   text_markup      link, colour and picture markup of shown texts (also under a small match
#                    limit)
#   prompt_texts     dialog and tip texts with every markup: the plain text the prompt windows show
#   typewriter_text  typewriter reveals of arbitrary texts, with a Complete cutting in
#   group1_dispatch  group-1 messages of arbitrary bodies through the client's dispatch, and the
#                    group-1 records read from arbitrary bytes and written back
#   group346_dispatch  groups 3, 4 and 6 (the player's item and unit rows, formations, counters,
#                    flags, progress, boards and offer) through the client's dispatch, and the
#                    two row records read from arbitrary bytes and written back
#   group2_dispatch  group 2 (the scene: entering a scene, arrival, actors and their moves,
#                    counters, lines) through the client's dispatch, in a scene and out of one
#   main_screen_messages  the main screen's counters, name and main level (4/101, 4/134, 4/10), event values (19/3, 19/5)
#                    and the grants (3/100) that bring window 10's notices, through the
#                    client's dispatch with the main screen shown
#   scene_units      the scene's unit lists (2/7), object lists (2/20) and area updates (2/30),
#                    the areas they name created
#   group7_dispatch  group 7 (the party: whole parties, members, departures, candidate lists,
#                    options and result codes) and the invitations (4/140, 4/141) through the
#                    client's dispatch
#   group15_dispatch the activity messages of group 15 (records, unavailable activities, use and
#                    claim results, the main screen's entry value) and the ranking (10/28, 10/29)
#                    through the client's dispatch, behind callers waiting for activities
#   group9_11_dispatch the market's replies of group 9 (sale, purchase and withdrawal results,
#                    search results, own listings), the notice groups 11, 99 and 254, a
#                    battle's rewards (3/100), the timed rewards (4/40), the collection (3/70)
#                    and the territories (15/5, 15/29, 15/30, 15/111, 15/112, 10/32, 10/33)
#                    through the client's dispatch
#   group5_dispatch  group 5 (the battle: start and wave-end replies, rounds, captioned actions,
#                    player lists, the own team, stage and explicit waves, fight entries,
#                    battle modes, options) with a battle running and idle, a few controller
#                    frames after each message, then every routine stopped and ended (none may
#                    outlive the input)
#   battle_view      the battle presented frame by frame (unit views, action queues, popups
#                    from the battle window's pool) for units of arbitrary values, with group-5
#                    messages of arbitrary bodies between its frames; every message-free fight
#                    must end, and the clean-up must give every popup and card back
#   group10_dispatch the guild replies of group 10 (list, apply and answers, own guild, members,
#                    applicants, rights, join settings, log, ranking) through the client's dispatch
#   variable_replies the player variable store's group-4 replies and full tables of arbitrary
#                    bodies through the client's dispatch, behind requests waiting for them
#   window88_messages window 88's replies (15/101, 15/4, 15/3, 4/106, 4/114, 4/119), the scene
#                    upgrade result (3/60) and the recipe, price, excluded-kind and upgrade entry
#                    table files, then the exchange activity's rows and the upgrade entries
#   bag_messages     the bag's item bodies (3/1, 3/2, 3/8, 3/9), 3/5 replies, 3/36 and the timed
#                    effects' 4/116 and 4/117, then the bag's lists, a slot's candidates, the
#                    automatic equipping and an equip of window 71
#   group3_priced    group-3 priced-action and shop replies (3/30, 3/31, 3/32, 3/34, 3/10, 3/4,
#                    3/16) with requests pending and a perform outstanding, and the draw-pool
#                    table file
#   payment_reply    payment replies: signed web-channel answers, the native glue's JSON
#                    results, order values escaped into XML
#   lineup_messages  the lineup messages (4/12, 4/9, 4/13, 4/66, 4/150, 4/8, 4/52), then the lineup
#                    manager's edits and a save
#   formation_replies  window 13's replies (4/66, 4/152 to 4/154) into an open formation window,
#                    then a refresh
#   entry_progress_messages  window 12's board messages (3/21 to 3/24, 4/113), the character
#                    slots (3/50) and window 13's quote (4/68) with the progress view shown, then
#                    a feed by tap or by holding a slot
#   session_replies  group-1 replies of arbitrary bytes in every state of the session, and the
#                    loopback game world's world file (read, written and read back)
#   event_script_tables  event-script tables (DataTable01, DataTable43) loaded and their
#                    scripts run for up to 1000 steps against arbitrary step replies, and
#                    group-18 reply bodies through the client's dispatch
#   net_framing      the network client's framing of arbitrary receive chunks into the ring
#   net_compressed   compressed blocks of message bodies, inflated and read through
#   net_record       the record codec: a record of every field kind read, written and read again
#   record_types     the game's message records (the first byte picks one) read from arbitrary
#                    bytes, written and read again
#   typed_record_read  a count of records read into one reused variable through the typed
#                    entry, kept, written and read again; then a class record read in place
#   animation_constants  the animation runtime's constant readers (skeleton, avatar, controller,
#                    clip; the first byte picks the constant and the reading kind), then the kept
#                    constant evaluated, written and read again
#   animation_evaluate  clips, blend trees and the avatar steps over constants read from
#                    arbitrary bytes, with arbitrary times, weights and blend values
#   animation_clip_record  AnimationClip and Animation records through the serialized reader,
#                    then played on a small hierarchy at a few times and sampled
#   animator_records AnimatorController, Avatar and AnimationClip records through the serialized
#                    reader, avatars checked and root-searched, controllers played for ten
#                    evaluations in a controller playable
#   network_state    legacy networking's state messages (bools and floats, with and without
#                    history) read, written and read back
#   legacy_net_packets  legacy networking's packet readers: view IDs, strings, remote call
#                    packets and typed state values over arbitrary bytes; received packets of
#                    every identifier into a server and a client network manager, and call
#                    parameters into the view's call reception and the manager's calls;
#                    relayed packets from the proxy and the connection tester's answers;
#                    packets through the kit's NAT punch-through and type detection clients
#   record_table_load  binary record tables of the generic classes loaded from arbitrary bytes,
#                    written, loaded and written again
# Build folder: $NUVRA_FUZZ_BUILD_DIR or /tmp/nuvra-fuzz; build jobs: $NUVRA_FUZZ_JOBS or 3. New
# inputs the fuzzer finds go to a scratch copy of the corpus, so the committed seeds stay as they
# are; crash reproducers are written to the build folder.
set -euo pipefail
# -h, -help, --help: the comment at the top of this file, on stdout.
case "${1:-}" in -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;; esac
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
harness=serialized_file
if [ $# -gt 0 ] && ! [[ "$1" =~ ^[0-9]+$ ]]; then
  harness="$1"
  shift
fi
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ $# -gt 1 ]; then
  echo "fuzz.sh: usage: scripts/fuzz.sh [harness] [seconds] (seconds a whole number, not \"${*}\")" >&2
  exit 2
fi
build="${NUVRA_FUZZ_BUILD_DIR:-/tmp/nuvra-fuzz}"
jobs="${NUVRA_FUZZ_JOBS:-3}"
flags="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"

case "$harness" in
  serialized_file) targets="fuzz_serialized_file make_serialized_file_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  player_data)     targets="fuzz_player_data nuvra-demo-data"
                   # No memory-limit thread in the parent: the runs' memory is the children's.
                   options="-max_len=65536 -timeout=60 -rss_limit_mb=0" ;;
  player_prefs)    targets="fuzz_player_prefs"
                   options="-max_len=16384 -timeout=10 -rss_limit_mb=2048" ;;
  command_line)    targets="fuzz_command_line"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  image_mesh)      targets="fuzz_image_mesh"
                   flags="$flags -fsanitize=undefined -fno-sanitize-recover=undefined"
                   build="$build-ubsan"
                   options="-max_len=256 -timeout=10 -rss_limit_mb=2048" ;;
  imgui_editor)    targets="fuzz_imgui_editor"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  imgui_inputs)    targets="fuzz_imgui_inputs make_imgui_inputs_corpus"
                   options="-max_len=131072 -timeout=10 -rss_limit_mb=2048" ;;
  input_field_text) targets="fuzz_input_field_text"
                   options="-max_len=1024 -timeout=10 -rss_limit_mb=2048" ;;
  ui_vertex_stream) targets="fuzz_ui_vertex_stream"
                   options="-max_len=8192 -timeout=10 -rss_limit_mb=2048" ;;
  event_script)    targets="fuzz_event_script"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  cloud_response_headers) targets="fuzz_cloud_response_headers"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  text_markup | typewriter_text | prompt_texts) targets="fuzz_$harness"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  group1_dispatch) targets="fuzz_group1_dispatch"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  group346_dispatch) targets="fuzz_group346_dispatch make_group346_corpus"
                   options="-max_len=8192 -timeout=10 -rss_limit_mb=2048" ;;
  group2_dispatch) targets="fuzz_group2_dispatch make_group2_corpus"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  main_screen_messages) targets="fuzz_main_screen_messages make_main_screen_corpus"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  scene_units) targets="fuzz_scene_units make_scene_units_corpus"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  group8_dispatch | voice_payload) targets="fuzz_$harness make_chat_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  group7_dispatch) targets="fuzz_group7_dispatch make_group7_corpus"
                   options="-max_len=8192 -timeout=10 -rss_limit_mb=2048" ;;
  group15_dispatch) targets="fuzz_group15_dispatch make_group15_corpus"
                   options="-max_len=8192 -timeout=10 -rss_limit_mb=2048" ;;
  group9_11_dispatch) targets="fuzz_group9_11_dispatch make_group911_corpus"
                   options="-max_len=8192 -timeout=10 -rss_limit_mb=2048" ;;
  group5_dispatch) targets="fuzz_group5_dispatch make_group5_corpus"
                   options="-max_len=8192 -timeout=10 -rss_limit_mb=2048" ;;
  battle_view) targets="fuzz_battle_view make_battle_view_corpus"
                   options="-max_len=4096 -timeout=20 -rss_limit_mb=2048" ;;
  group10_dispatch) targets="fuzz_group10_dispatch make_group10_corpus"
                   options="-max_len=8192 -timeout=10 -rss_limit_mb=2048" ;;
  variable_replies) targets="fuzz_variable_replies make_variable_replies_corpus"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  bag_messages)    targets="fuzz_bag_messages make_bag_messages_corpus"
                   options="-max_len=8192 -timeout=10 -rss_limit_mb=2048" ;;
  window88_messages) targets="fuzz_window88_messages make_window88_corpus"
                   options="-max_len=8192 -timeout=10 -rss_limit_mb=2048" ;;
  group3_priced)   targets="fuzz_group3_priced make_group3_priced_corpus"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  payment_reply)   targets="fuzz_payment_reply make_payment_reply_corpus"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  lineup_messages) targets="fuzz_lineup_messages make_lineup_messages_corpus"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  formation_replies) targets="fuzz_formation_replies make_formation_replies_corpus"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  entry_progress_messages) targets="fuzz_entry_progress_messages make_entry_progress_messages_corpus"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  session_replies) targets="fuzz_session_replies make_session_replies_corpus"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  event_script_tables) targets="fuzz_event_script_tables make_event_script_tables_corpus"
                   options="-max_len=16384 -timeout=10 -rss_limit_mb=2048" ;;
  net_framing | net_compressed | net_record | record_types | typed_record_read) targets="fuzz_$harness"
                   options="-max_len=8192 -timeout=10 -rss_limit_mb=2048" ;;
  json_text_parser | bson_parser)
                   targets="fuzz_$harness make_json_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  rich_text | font_data | text_table | data_tables | table_load | gpu_program_snippet | metal_program_text | shader_text | texture_upload | json_token_tree | json_mapper | json_schema_reader | lz4_chunk_stream | pack_header | content_lists | pack_job_front | placeholder_expansion | text_formula | www_response_headers | window_name)
                   targets="fuzz_$harness"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  image_load)      targets="fuzz_image_load make_image_corpus"
                   # A picture's header may claim up to 16384 x 16384 pixels: the texture sizes
                   # its storage (1 GiB) before the decoder finds the data short.
                   options="-max_len=65536 -timeout=20 -rss_limit_mb=3072 -malloc_limit_mb=1100" ;;
  notice_picture)  targets="fuzz_notice_picture"
                   options="-max_len=65536 -timeout=20 -rss_limit_mb=3072 -malloc_limit_mb=1100" ;;
  texture_record)  targets="fuzz_texture_record make_texture_record_corpus"
                   # A record may claim a 16384 x 16384 texture whose bytes are not there: the
                   # reader refuses it before storage is made.
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  record_table_load) targets="fuzz_record_table_load make_record_table_corpus"
                   options="-max_len=8192 -timeout=10 -rss_limit_mb=2048" ;;
  mesh_record)     targets="fuzz_mesh_record make_mesh_record_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  physics_records) targets="fuzz_physics_records make_physics_records_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  physics_joint_records) targets="fuzz_physics_joint_records make_physics_joint_records_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  terrain_data)    targets="fuzz_terrain_data make_terrain_data_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  tree_detail_records) targets="fuzz_tree_detail_records make_tree_detail_records_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  particle_records) targets="fuzz_particle_records make_particle_records_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  legacy_effect_records) targets="fuzz_legacy_effect_records make_legacy_effect_records_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  ui_component_record) targets="fuzz_ui_component_record make_ui_component_record_corpus"
                   options="-max_len=8192 -timeout=10 -rss_limit_mb=2048" ;;
  render_record)   targets="fuzz_render_record make_render_record_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  renderer_record) targets="fuzz_renderer_record make_renderer_record_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  physics2d_records) targets="fuzz_physics2d_records make_physics2d_records_corpus"
                   options="-max_len=16384 -timeout=10 -rss_limit_mb=2048" ;;
  scene_record)    targets="fuzz_scene_record make_scene_record_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  battle_rules)    targets="fuzz_battle_rules make_battle_rules_corpus"
                   flags="$flags -fsanitize=undefined -fno-sanitize-recover=undefined"
                   build="$build-ubsan"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  attribute_calc)  targets="fuzz_attribute_calc"
                   flags="$flags -fsanitize=undefined -fno-sanitize-recover=undefined"
                   build="$build-ubsan"
                   options="-max_len=2048 -timeout=10 -rss_limit_mb=2048" ;;
  animation_constants) targets="fuzz_animation_constants make_animation_constants_corpus"
                   options="-max_len=16384 -timeout=10 -rss_limit_mb=2048" ;;
  animation_evaluate) targets="fuzz_animation_evaluate make_animation_evaluate_corpus"
                   options="-max_len=32768 -timeout=10 -rss_limit_mb=2048" ;;
  animation_clip_record) targets="fuzz_animation_clip_record make_animation_clip_record_corpus"
                   options="-max_len=32768 -timeout=10 -rss_limit_mb=2048" ;;
  gi_data)         targets="fuzz_gi_data make_gi_data_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  animator_records) targets="fuzz_animator_records make_animator_records_corpus"
                   options="-max_len=131072 -timeout=10 -rss_limit_mb=2048" ;;
  lighting_data)   targets="fuzz_lighting_data make_lighting_data_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  network_state)   targets="fuzz_network_state make_network_state_corpus"
                   options="-max_len=1024 -timeout=10 -rss_limit_mb=2048" ;;
  legacy_net_packets) targets="fuzz_legacy_net_packets make_legacy_net_packets_corpus"
                   options="-max_len=4096 -timeout=10 -rss_limit_mb=2048" ;;
  lod_group_record) targets="fuzz_lod_group_record make_lod_group_record_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  command_buffer_replay) targets="fuzz_command_buffer_replay make_command_buffer_replay_corpus"
                   options="-max_len=16384 -timeout=10 -rss_limit_mb=2048" ;;
  audio_mixer)     targets="fuzz_audio_mixer make_audio_mixer_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  audio_bank)      targets="fuzz_audio_bank make_audio_bank_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  occlusion_blob)  targets="fuzz_occlusion_blob make_occlusion_blob_corpus"
                   options="-max_len=16384 -timeout=10 -rss_limit_mb=2048" ;;
  avatar_parts)    targets="fuzz_avatar_parts"
                   options="-max_len=1024 -timeout=10 -rss_limit_mb=2048" ;;
  path_graph)      targets="fuzz_path_graph make_path_graph_corpus"
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048" ;;
  navmesh_data)    targets="fuzz_navmesh_data make_navmesh_data_corpus"
                   options="-max_len=16384 -timeout=10 -rss_limit_mb=2048" ;;
  navmesh_tile)    targets="fuzz_navmesh_tile make_navmesh_tile_corpus"
                   options="-max_len=16384 -timeout=10 -rss_limit_mb=2048" ;;
  procedural_records) targets="fuzz_procedural_records make_procedural_records_corpus"
                   options="-max_len=16384 -timeout=10 -rss_limit_mb=2048" ;;
  bundle_stream)   targets="fuzz_bundle_stream make_bundle_stream_corpus"
                   # A bundle header may claim a dictionary of up to 4 GiB: the decoder asks for
                   # it and gets an error back when it cannot be had; that request is no finding.
                   options="-max_len=65536 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=4200" ;;
  *) # The harnesses are this case's own labels.
     known=$(awk '/^case "\$harness" in/ { inside = 1; next } inside && /^esac/ { exit }
                  inside && match($0, /^  [a-z0-9_]+( \| [a-z0-9_]+)*\)/) {
                    labels = substr($0, 3, RLENGTH - 3); gsub(/ \| /, " ", labels); print labels }' "${BASH_SOURCE[0]}")
     echo "unknown harness '$harness' ($(echo $known | sed 's/ /, /g'))" >&2
     exit 2 ;;
esac

"$root/scripts/bootstrap.sh" --fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DNUVRA_BUILD_FUZZ=ON -DNUVRA_BUILD_TESTS=OFF -DNUVRA_BUILD_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $targets

seeds="$root/fuzz/corpus/$harness"
if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
  mkdir -p "$seeds"
  case "$harness" in
    serialized_file) "$build/fuzz/make_serialized_file_corpus" "$seeds" ;;
    bundle_stream) "$build/fuzz/make_bundle_stream_corpus" "$seeds" ;;
    texture_record) "$build/fuzz/make_texture_record_corpus" "$seeds" ;;
    mesh_record) "$build/fuzz/make_mesh_record_corpus" "$seeds" ;;
    physics_records) "$build/fuzz/make_physics_records_corpus" "$seeds" ;;
    physics_joint_records) "$build/fuzz/make_physics_joint_records_corpus" "$seeds" ;;
    terrain_data) "$build/fuzz/make_terrain_data_corpus" "$seeds" ;;
    particle_records) "$build/fuzz/make_particle_records_corpus" "$seeds" ;;
    legacy_effect_records) "$build/fuzz/make_legacy_effect_records_corpus" "$seeds" ;;
    tree_detail_records) "$build/fuzz/make_tree_detail_records_corpus" "$seeds" ;;
    record_table_load) "$build/fuzz/make_record_table_corpus" "$seeds" ;;
    event_script_tables) "$build/fuzz/make_event_script_tables_corpus" "$seeds" ;;
    session_replies) "$build/fuzz/make_session_replies_corpus" "$seeds" ;;
    group346_dispatch) "$build/fuzz/make_group346_corpus" "$seeds" ;;
    group2_dispatch) "$build/fuzz/make_group2_corpus" "$seeds" ;;
    main_screen_messages) "$build/fuzz/make_main_screen_corpus" "$seeds" ;;
    scene_units) "$build/fuzz/make_scene_units_corpus" "$seeds" ;;
    group7_dispatch) "$build/fuzz/make_group7_corpus" "$seeds" ;;
    group15_dispatch) "$build/fuzz/make_group15_corpus" "$seeds" ;;
    group9_11_dispatch) "$build/fuzz/make_group911_corpus" "$seeds" ;;
    group5_dispatch) "$build/fuzz/make_group5_corpus" "$seeds" ;;
    battle_view) "$build/fuzz/make_battle_view_corpus" "$seeds" ;;
    group10_dispatch) "$build/fuzz/make_group10_corpus" "$seeds" ;;
    variable_replies) "$build/fuzz/make_variable_replies_corpus" "$seeds" ;;
    bag_messages) "$build/fuzz/make_bag_messages_corpus" "$seeds" ;;
    window88_messages) "$build/fuzz/make_window88_corpus" "$seeds" ;;
    lineup_messages) "$build/fuzz/make_lineup_messages_corpus" "$seeds" ;;
    formation_replies) "$build/fuzz/make_formation_replies_corpus" "$seeds" ;;
    entry_progress_messages) "$build/fuzz/make_entry_progress_messages_corpus" "$seeds" ;;
    group3_priced) "$build/fuzz/make_group3_priced_corpus" "$seeds" ;;
    payment_reply) "$build/fuzz/make_payment_reply_corpus" "$seeds" ;;
    render_record) "$build/fuzz/make_render_record_corpus" "$seeds" ;;
    ui_component_record) "$build/fuzz/make_ui_component_record_corpus" "$seeds" ;;
    renderer_record) "$build/fuzz/make_renderer_record_corpus" "$seeds" ;;
    scene_record) "$build/fuzz/make_scene_record_corpus" "$seeds" ;;
    physics2d_records) "$build/fuzz/make_physics2d_records_corpus" "$seeds" ;;
    lod_group_record) "$build/fuzz/make_lod_group_record_corpus" "$seeds" ;;
    lighting_data) "$build/fuzz/make_lighting_data_corpus" "$seeds" ;;
    gi_data) "$build/fuzz/make_gi_data_corpus" "$seeds" ;;
    animation_constants) "$build/fuzz/make_animation_constants_corpus" "$seeds" ;;
    animation_evaluate) "$build/fuzz/make_animation_evaluate_corpus" "$seeds" ;;
    animation_clip_record) "$build/fuzz/make_animation_clip_record_corpus" "$seeds" ;;
    animator_records) "$build/fuzz/make_animator_records_corpus" "$seeds" ;;
    network_state) "$build/fuzz/make_network_state_corpus" "$seeds" ;;
    legacy_net_packets) "$build/fuzz/make_legacy_net_packets_corpus" "$seeds" ;;
    occlusion_blob) "$build/fuzz/make_occlusion_blob_corpus" "$seeds" ;;
    audio_mixer) "$build/fuzz/make_audio_mixer_corpus" "$seeds" ;;
    audio_bank) "$build/fuzz/make_audio_bank_corpus" "$seeds" ;;
    navmesh_data) "$build/fuzz/make_navmesh_data_corpus" "$seeds" ;;
    path_graph) "$build/fuzz/make_path_graph_corpus" "$seeds" ;;
    navmesh_tile) "$build/fuzz/make_navmesh_tile_corpus" "$seeds" ;;
    procedural_records) "$build/fuzz/make_procedural_records_corpus" "$seeds" ;;
    command_buffer_replay) "$build/fuzz/make_command_buffer_replay_corpus" "$seeds" ;;
    image_load) "$build/fuzz/make_image_corpus" "$seeds" ;;
    battle_rules) "$build/fuzz/make_battle_rules_corpus" "$seeds" ;;
    imgui_inputs) "$build/fuzz/make_imgui_inputs_corpus" "$seeds" ;;
    json_text_parser | bson_parser)
      mkdir -p "$root/fuzz/corpus/json_text_parser" "$root/fuzz/corpus/bson_parser"
      "$build/fuzz/make_json_corpus" "$root/fuzz/corpus/json_text_parser" "$root/fuzz/corpus/bson_parser" ;;
    player_data)
      # The demo bundle's files, each behind the byte that chooses it.
      demo="$(mktemp -d)"
      "$build/tools/demo/nuvra-demo-data" "$demo" >/dev/null
      { printf '\000'; cat "$demo/Data/mainData"; } >"$seeds/main_data"
      { printf '\001'; cat "$demo/Data/sharedassets0.assets"; } >"$seeds/shared_assets"
      { printf '\002'; cat "$demo/Data/nuvra default resources"; } >"$seeds/default_resources"
      rm -rf "$demo" ;;
  esac
fi
work="$build/corpus/$harness"
mkdir -p "$work"
cp -n "$seeds"/* "$work"/ 2>/dev/null || true

cd "$build"
# A harness may bring suppressions for leaks inside the Debian libraries it calls.
lsan="${LSAN_OPTIONS:-}"
if [ -z "$lsan" ] && [ -f "$root/fuzz/$harness.lsan.supp" ]; then
  lsan="suppressions=$root/fuzz/$harness.lsan.supp"
fi
# shellcheck disable=SC2086
LSAN_OPTIONS="$lsan" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}" \
  "$build/fuzz/fuzz_$harness" -max_total_time="$seconds" $options "$work" "$seeds"
