// The player's -window option and the scenario's "window" lines: once the UI manager has built
// its root, the start-up tables are in (when the run loads them) and kSettleFrames more frames
// have run (so that what the game and the data's scripts make at start exists; when the tables are
// in, the run has no game server (a session's main screen loads the lists after its windows) and
// the application folder ships "Data/Raw/uisprites.assetbundle", the UI sprite cache
// loads its seven sprite lists from it during those frames, for at most kLoadFrames, the asset
// loads then given back to the table bundle), the -window window
// is opened through the UI manager (OpenWindow: null arguments when none were given, else the
// array of them); a scenario's window opens at its tick, once that start-up is over. From the
// first opening on every window report of the game-event hub goes to the engine's log, "Window:
// <id> shown" or "Window: <id> hidden". A window the UI manager has not registered is loaded from
// its prefab: while windows load, the window asset loads are served from the application folder's
// "Data/Raw/windows.assetbundle" when it ships one; once the last of them shows they stay served
// from there (the windows it opens load from the same bundle), while a last one that does not
// show within kLoadFrames gives the loads back to the table bundle and is logged once ("Window:
// <id> not shown"). A run without a game server prints the windows' requests as the
// client sends them, one line each ("Request: <group>/<subtype>, <n> bytes: <hex>", the first
// kPrintedRequestBytes bytes then "..."), where a session would have lost its connection.
// Configure before the engine starts, Step once a frame. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr const char* kWindowBundleFile = "windows.assetbundle";
// The UI sprite lists the windows' cells look their sprites up in, preloaded before a window opens.
constexpr const char* kSpriteBundleFile = "uisprites.assetbundle";
constexpr int32_t kPrintedRequestBytes = 64;

// The line printed for a request sent without a game server.
std::string RequestLine(uint8_t group, uint8_t subtype, const uint8_t* body, int32_t length);

// The application folder (its path made absolute for the loads; call before the start changes
// the current folder), whether the start waits for the tables and whether the run has a game
// server; then the windows to open, in the order given.
void ConfigureWindowOpen(const std::string& bundleFolder, bool waitForTables, bool hasGameServer);
// A window opened once the start-up is over (tick 0: -window), or at that display-link tick of
// the scenario once the start-up is over (the scenario's "window" lines).
void AddWindowOpen(int64_t tick, int32_t id, bool hasArgs, const std::vector<int32_t>& args);
bool HasWindowOpens();
// A scenario's "<tick> await <id>" line: the events of that tick and after wait until window <id>
// is shown (a tap tied to the window it taps), at most kLoadFrames frames; then "Scenario: window
// <id> not shown by tick <tick> after <n> frames" is logged as an error and the clock goes on.
void AddWindowAwait(int64_t tick, int32_t id);
// Whether the script's clock stands for the awaits at this clock (shown tells whether a window is
// shown); counts their frames. StepWindowOpen asks it once a frame.
bool HoldForWindowAwaits(int64_t clock, const std::function<bool(int32_t)>& shown);
void StepWindowOpen();

// A scenario line "<tick> window <id>[:<a>,<b>,...]" (a "#" after a blank begins a comment): true
// with the tick and the window when the line is one, with `error` set when it is one but wrong
// ("the tick must be ...", "window needs ..."); false for every other line, left to the event script.
bool ParseScenarioWindowLine(const std::string& line, int64_t& tick, int32_t& id, bool& hasArgs,
                             std::vector<int32_t>& args, std::string& error);

// A scenario line "<tick> await <id>": true with the tick and the window when the line is one
// (`error` set when it is wrong); false for every other line.
bool ParseScenarioAwaitLine(const std::string& line, int64_t& tick, int32_t& id, std::string& error);

// A scenario's "<tick> quit" line (at most one): whether the script's clock has reached its tick
// and every window opened at or before it has shown or been given up ("Window: <id> not shown").
// The clock stands while windows load and awaits wait, so a quit after them ends the run once
// they are shown; the run's last frame is then the one of that tick, as with -frames.
bool ScenarioQuitReached();

// Takes the "window", "await" and "quit" lines out of a scenario's text (each added as an opening, its line left
// blank so that the event script's errors keep their line numbers); false with "line <n>:
// <reason>" for a wrong window line or a tick that decreases across a window line.
bool TakeScenarioWindowLines(const std::string& text, std::string& rest, std::string& error);
// The openings added so far as "<tick> <id>[:<a>,<b>,...]", then the awaits as "<tick> await
// <id>", then the quit as "<tick> quit", then forgets them (tests).
std::vector<std::string> TakeWindowOpensForTesting();
