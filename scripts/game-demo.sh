#!/usr/bin/env bash
# The game-server session as a user sees it: builds the player, the demo-data writer and the game
# server (optimised), writes the demo data, starts nuvra-gameserver on 127.0.0.1 (its world file
# written here: account, character, map, stage, the currency and the shop's goods) and runs the
# player against it with -gameHost on the game's 1136 x 640 landscape screen (1000 frames of 50 ms
# of game time each, so that the battle ends on the same frame on any machine) and a scenario that
# taps quick start, types a name into the creation window and taps create, then on the main
# screen the level notice's Continue (the notice of the player's level, window 10, which the main
# screen shows over itself after the login), the shop's button, its goods row's buy button and the dialog's confirm, then the paid
# goods' buy button beside it (goods 502, bought with money: the payment goes through the WeChat
# Pay channel that the pay settings file written into the player's documents folder names, the
# payment stand-in answers "paid" as the scenario's payResult line says, and the world confirms
# and grants). Once the login entered the world's map the world starts its event script (9201, the
# demo table's: its one action opens link 20826, the information page, window 20, over the main screen);
# the scenario taps the page's Home button, back to the main screen. The map's cells, its ground
# and the player's own actor with two other players come from the world (other-players, and
# intro-done for the introduction's end): the player prints the cells once they are in ("Demo
# session: world cells 101 ... shown, ground shown, actors in"). The server prints the requests it answered; the player prints "Session: logged in
# as <name>, character <id>", the main screen it loads from its prefab and shows after the login
# ("Demo session: main screen shown"), the purchase as the shop's reply handling saw it ("Demo
# session: shop bought item 301 x1, amount shown 460": the currency left, redrawn in the shop's
# header), the payment ("PayKit: order <number> paid") and the paid goods' purchase ("Demo
# session: shop bought item 303 x1, amount shown 520": the 60 granted), the demo's battle
# result ("Battle: stage 70002 result 1 rounds <n> elapsed <s>") and its summary. The frames are
# kept as PNGs of 1136 x 640 in build/game-demo/ (or the folder "--out <folder>" names, made when
# missing), each path printed by name: login.png (the login window), creation.png (the character
# creation), main-screen.png (over the world, once its cells and actors are in), shop.png (the shop before the purchase), buy-dialog.png (the
# purchase's question), shop-bought.png (the shop after the world's reply), battle-first-round.png
# (the units on their slots as the first action begins), battle-hit.png (the first hit a unit
# takes), battle-result.png (the decided fight's survivors) and after-battle.png. Further
# arguments go to the player, their relative paths (as --out's) taken from the folder this is run
# from. The frames of an earlier run in the folder are moved into its previous-run/ folder first.
# Ctrl-C ends the run early: the frames made so far are kept and the script exits 130. The work
# folder in /tmp is removed at the end.
# --desktop (first, or after --out): the same session in a desktop window (nuvra-player -desktop)
# for a person to play with the mouse and the keyboard, no scenario and no frames kept: click
# quick start, the name button, type a name and press Return, click create, the information page's Home,
# the level notice's Continue, then on the main screen the shop's button (within 30 s, before the battle starts), a buy and its confirm.
# It runs until the window is closed; the server's and the session's lines are printed then.
set -euo pipefail
# -h, -help, --help: the comment at the top of this file, on stdout.
case "${1:-}" in -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;; esac
user_folder="$PWD"
# A path of the user's, absolute against the folder the script was run from.
from_user() {
  if [[ -z "$1" || "$1" == /* ]]; then printf '%s' "$1"; else printf '%s' "$user_folder/$1"; fi
}
desktop=0
if [[ "${1:-}" == "--desktop" ]]; then desktop=1; shift; fi
out=""
case "${1:-}" in
  --out)
    if [[ $# -lt 2 || -z "$2" ]]; then echo "game-demo.sh: --out needs a folder" >&2; exit 2; fi
    out="$(from_user "$2")"
    shift 2
    ;;
  --out=*)
    if [[ -z "${1#--out=}" ]]; then echo "game-demo.sh: --out needs a folder" >&2; exit 2; fi
    out="$(from_user "${1#--out=}")"
    shift
    ;;
esac
if [[ "${1:-}" == "--desktop" ]]; then desktop=1; shift; fi
# The player's options that name a file or a folder, without case as the player reads them.
path_options=" bundle prefsfile device scenario writeframes writelastframe photoalbum audioout logfile webcamframes microphone "
arguments=()
path_next=0
for argument in "$@"; do
  if [[ $path_next -eq 1 ]]; then
    path_next=0
    if [[ "$argument" != -* ]]; then argument="$(from_user "$argument")"; fi
  elif [[ "$argument" == -* ]]; then
    name="${argument#-}"
    name="${name#-}"
    name="${name%%=*}"
    if [[ "$path_options" == *" ${name,,} "* ]]; then
      if [[ "$argument" == *=* ]]; then argument="${argument%%=*}=$(from_user "${argument#*=}")"; else path_next=1; fi
    fi
  fi
  arguments+=("$argument")
done
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
out="${out:-$root/build/game-demo}"
mkdir -p "$out"
scripts/bootstrap.sh
jobs="${NUVRA_JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target nuvra-player nuvra-demo-data nuvra-gameserver
work="$(mktemp -d /tmp/nuvra-game-demo-XXXXXX)"
# The frames kept, by name; this run's only: an earlier run's are moved aside into previous-run/
# (which holds the last earlier run only), and the script says so.
kept_frames=(login creation main-screen shop buy-dialog shop-bought battle-first-round battle-hit battle-result after-battle)
earlier=()
for kept in "${kept_frames[@]}"; do [[ -f "$out/$kept.png" ]] && earlier+=("$out/$kept.png"); done
if [[ $desktop -eq 0 && ${#earlier[@]} -gt 0 ]]; then
  rm -rf "$out/previous-run"
  mkdir -p "$out/previous-run"
  mv "${earlier[@]}" "$out/previous-run/"
  echo "game-demo: the ${#earlier[@]} frames of the earlier run in $out moved to $out/previous-run"
fi
server=""
interrupted=0
cleanup() {
  if [[ -n "$server" ]]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# Ctrl-C reaches the player too, which quits at its next frame; the script then keeps the frames
# the run had made and says that it was interrupted.
trap 'interrupted=1' INT TERM
build/release/tools/demo/nuvra-demo-data "$work/bundle" >/dev/null
cat >"$work/world.txt" <<'WORLD'
# The demo's game world.
account ayla
character Ayla
character-id 7001
map 1
stage 1
# The login enters map 1 and then starts the event script 9201, which opens its link (window 20).
enter-scene 1
script-start 9201
# The arrival lists the player's own actor and two other players beside it; the login's flags end
# the introduction (flag 1996), so that the client makes them all, its own the main actor.
other-players 1
intro-done 1
# The currency (resource 1) and the shop's goods row the demo buys (501 for 40 of it), which puts
# its item (301, the Iron Blade) into the bag; the paid goods (502, bought with money) the world
# confirms, granting 60 of the currency.
currency 500
goods 501 40 1 301
paid-goods 502 60
WORLD
# The deployment's pay settings in the player's documents folder: the shop's paid goods through the
# WeChat Pay channel (configuration 3; no order address: orders signed on the device, straight to
# the native bridge), the native bridge's WeChat settings and the Alipay sign type. The keys are
# made for the run.
mkdir -p "$work/home/Documents"
run_key="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
cat >"$work/home/Documents/pay-settings.txt" <<PAY
channel 3
config 3 name Gem Pouch
config 3 app-id wx-demo-app
config 3 merchant-id 1900000109
config 3 sign-key $run_key
wechat app-id wx-demo-app
wechat merchant-id 1900000109
wechat merchant-key $run_key
wechat notify-url https://127.0.0.1/wechat-notify
wechat host 127.0.0.1:9
wechat loopback-host 1
wechat sign-type MD5
alipay sign-type RSA2
PAY
build/release/tools/frames/nuvra-gameserver -world "$work/world.txt" -seconds 300 >"$work/server.log" &
server=$!
for _ in $(seq 50); do grep -q "127.0.0.1:" "$work/server.log" 2>/dev/null && break; sleep 0.1; done
host="$(grep -o '127.0.0.1:[0-9]*' "$work/server.log")"
# Quick start at (568, 440); then the creation window: the name button at (568, 380), the name,
# Done, and create at (568, 470); the information page's Home button at (390, 556); over the main
# screen the level notice's Continue at (568, 445) (the login's end of the introduction queues the
# player's level, which the main screen shows in window 10 over itself), then the shop's button at (922, 220), the goods
# row's buy button at (479, 349) and the dialog's confirm at (775, 416), then the paid goods' buy
# button at (1011, 349) (window points of the 1136 x 640 screen), its payment answered "paid"
# (payResult 0). Each tap waits for the window it taps ("await": the login 101, the creation
# 102, the main screen 2, the level notice 10, the shop 80, the dialog 1), however long the server's answers take.
cat >"$work/scenario.txt" <<'SCENARIO'
1 payResult 0
20 await 101
20 touch 0 0 568 440
21 touch 0 3 568 440 1
80 await 102
80 touch 0 0 568 380
81 touch 0 3 568 380 1
85 type Brin
87 keyboard done
90 touch 0 0 568 470
91 touch 0 3 568 470 1
95 await 20
95 touch 0 0 390 556
96 touch 0 3 390 556 1
102 await 2
102 await 10
102 touch 0 0 568 445
103 touch 0 3 568 445 1
105 touch 0 0 922 220
106 touch 0 3 922 220 1
108 await 80
108 touch 0 0 479 349
109 touch 0 3 479 349 1
114 await 1
114 touch 0 0 775 416
115 touch 0 3 775 416 1
140 await 80
140 touch 0 0 1011 349
141 touch 0 3 1011 349 1
SCENARIO
status=0
mkdir -p "$work/home"
if [[ $desktop -eq 1 ]]; then
  HOME="$work/home" build/release/apps/player/nuvra-player -desktop -bundle "$work/bundle" -prefsFile "$work/prefs.txt" \
    -gameHost "$host" -logFile "$work/player.log" "${arguments[@]}" >"$work/player.out" 2>&1 || status=$?
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=""
  grep -E "^nuvra-gameserver: " "$work/server.log" || true
  grep -E "Demo session: |Session: logged in|^Battle: " "$work/player.log" || true
  cat "$work/player.out" | grep -E "^nuvra-player: |^desktop: " || true
  if [[ $status -ne 0 ]]; then echo "game-demo: the player ended with status $status" >&2; exit "$status"; fi
  exit 0
fi
# HOME: the library folder of the credential store and the documents folder, both in the work folder.
HOME="$work/home" build/release/apps/player/nuvra-player -bundle "$work/bundle" -prefsFile "$work/prefs.txt" -gameHost "$host" \
  -scenario "$work/scenario.txt" -frames 1000 -frameTime 0.05 -writeFrames "$work/frames" "${arguments[@]}" >"$work/player.log" 2>&1 || status=$?
kill "$server" 2>/dev/null || true
wait "$server" 2>/dev/null || true
server=""
grep -E "^nuvra-gameserver: " "$work/server.log" || true
grep -E "Demo session: |Session: logged in|^Demo windows: window 20 |^PayKit: |^Battle: |^Battle result: |^nuvra-player: [0-9]+ frames" "$work/player.log" || true
# A frame of the run kept under its name: keep <name> <frame number>.
keep() {
  local frame
  frame="$(printf '%s/frames/frame-%06d.png' "$work" "$2")"
  if [[ -n "$2" && -f "$frame" ]]; then cp "$frame" "$out/$1.png"; fi
}
# The frame number a "Demo session: <what> at frame <n>" line names, plus the offset.
logged_frame() {
  local n
  n="$(grep -o "Demo session: $1 at frame [0-9]*" "$work/player.log" | grep -o '[0-9]*$' | head -1 || true)"
  if [[ -n "$n" ]]; then echo $((n + $2)); fi
}
# The login window before the quick start tap, the creation window before the create tap, the
# main screen drawn after it showed (or over the world, below), the shop before the buy tap and the dialog before its confirm.
keep login 19
keep creation 89
keep main-screen "$(logged_frame "main screen" 1)"
# With the world's map entered, the main screen over the world once its cells and actors are in,
# which the demo keeps in the documents folder.
if [[ -f "$work/home/Documents/world.png" ]]; then cp "$work/home/Documents/world.png" "$out/main-screen.png"; fi
keep shop 107
keep buy-dialog 113
# The shop after the purchase, which the demo keeps in the documents folder.
if [[ -f "$work/home/Documents/shop.png" ]]; then cp "$work/home/Documents/shop.png" "$out/shop-bought.png"; fi
# The battle's frames, which the demo keeps in the documents folder (the camera on the arena): the
# first round as its first action begins, the first hit a unit takes, the decided fight.
for kept in battle-first-round battle-hit battle-result; do
  if [[ -f "$work/home/Documents/$kept.png" ]]; then cp "$work/home/Documents/$kept.png" "$out/$kept.png"; fi
done
# The last frame is the one after the battle only when the run went to its end.
last="$(find "$work/frames" -name 'frame-*.png' 2>/dev/null | sort | tail -1)"
if [[ -n "$last" && $interrupted -eq 0 ]]; then cp "$last" "$out/after-battle.png"; fi
# The frames kept, as they are once the work folder is gone.
echo "game-demo: frames (1136 x 640) in $out"
for kept in "${kept_frames[@]}"; do
  if [[ -f "$out/$kept.png" ]]; then echo "game-demo: ${kept//-/ } frame at $out/$kept.png"; fi
done
if [[ $interrupted -ne 0 ]]; then
  echo "game-demo: interrupted after $(find "$work/frames" -name 'frame-*.png' 2>/dev/null | wc -l) frames; the frames kept so far are listed above" >&2
  exit 130
fi
if [[ $status -ne 0 ]]; then
  echo "game-demo: the player ended with status $status" >&2
  tail -20 "$work/player.log" >&2
  exit "$status"
fi
grep -q "Session: logged in as " "$work/player.log" || { echo "game-demo: no login" >&2; exit 1; }
grep -q "^Demo windows: window 20 shown" "$work/player.log" || { echo "game-demo: the event script's link opened no window 20" >&2; exit 1; }
