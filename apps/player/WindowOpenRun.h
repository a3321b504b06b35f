// The player's -window option: once the UI manager has built its root, the start-up tables are
// in (when the run loads them) and kSettleFrames more frames have run (so that what the game and
// the data's scripts make at start exists), the window of the id is opened through the UI
// manager (OpenWindow: null arguments when none were given, else the array of them). From then
// on every window report of the game-event hub goes to the engine's log, "Window: <id> shown" or
// "Window: <id> hidden". A window the UI manager has not registered is loaded from its prefab:
// while it loads, the window asset loads are served from the application folder's
// "Data/Raw/windows.assetbundle" when it ships one, and once the window shows they stay served
// from there for the rest of the run (the windows it opens load from the same bundle); a window
// that does not show within kLoadFrames is logged once ("Window: <id> not shown") and the loads
// go back to the table bundle. A run without a game server prints the window's requests as the
// client sends them, one line each ("Request: <group>/<subtype>, <n> bytes: <hex>", the first
// kPrintedRequestBytes bytes then "..."), where a session would have lost its connection.
// Configure before the engine starts, Step once a frame. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kWindowBundleFile = "windows.assetbundle";
constexpr int32_t kPrintedRequestBytes = 64;

// The line printed for a request sent without a game server.
std::string RequestLine(uint8_t group, uint8_t subtype, const uint8_t* body, int32_t length);

// The application folder (its path made absolute for the loads; call before the start changes
// the current folder), the window to open and whether the run has a game server.
void ConfigureWindowOpen(const std::string& bundleFolder, int32_t id, bool hasArgs, const std::vector<int32_t>& args,
                         bool waitForTables, bool hasGameServer);
void StepWindowOpen();
