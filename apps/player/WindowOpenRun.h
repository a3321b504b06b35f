// The player's -window option: once the UI manager has built its root, the start-up tables are
// in (when the run loads them) and kSettleFrames more frames have run (so that what the game and
// the data's scripts make at start exists), the window of the id is opened through the UI
// manager (OpenWindow: null arguments when none were given, else the array of them). From then
// on every window report of the game-event hub goes to the engine's log, "Window: <id> shown" or
// "Window: <id> hidden". A window the UI manager has not registered is loaded from its prefab:
// while it loads, the window asset loads are served from the application folder's
// "Data/Raw/windows.assetbundle" when it ships one, and from the table bundle again once the
// window shows or kLoadFrames passed; a window that does not show by then is logged once
// ("Window: <id> not shown"). Configure before the engine starts, Step once a frame. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kWindowBundleFile = "windows.assetbundle";

// The application folder (its path made absolute for the loads; call before the start changes
// the current folder) and the window to open.
void ConfigureWindowOpen(const std::string& bundleFolder, int32_t id, bool hasArgs, const std::vector<int32_t>& args,
                         bool waitForTables);
void StepWindowOpen();
