// Window 53 ("UI053Settings", SettingsWindow) for the demo's window bundle: its panel and title,
// the option toggles of music, sound effects and shadows (toggle i option i, each change calling
// OnOptionToggled(i); toggle 0, no option, stored hidden), the menu entries 1 to 4 (log out, the
// help topics, the topic book and the service contact link, each click calling OnMenuEntry with
// its entry as the game's prefab wires it) and the back button (OnBack). Its text rows: the
// captions (our own ids, the contact link's title the game's), and the contact report's format
// (the six values between bars). Main thread; the window's class must be registered
// (RegisterSettingsClasses).
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UIPrefabSpec;

struct SettingsLayout
{
    static constexpr int32_t kWindowId = 53;
    static constexpr const char* kWindowName = "UI053Settings";
    // The toggles ("Option0" to "Option3") and the menu entries ("Entry0" to "Entry3", entries 1
    // to 4: the contact entry the last).
    static constexpr const char* kOptionName = "Option";
    static constexpr const char* kEntryName = "Entry";
    static constexpr int32_t kOptions = 4;
    static constexpr int32_t kEntries = 4;
    static constexpr uint32_t kTitleText = 963201;
    static constexpr uint32_t kMusicText = 963202;
    static constexpr uint32_t kSoundText = 963203;
    static constexpr uint32_t kShadowText = 963204;
    static constexpr uint32_t kLogoutText = 963205;
    static constexpr uint32_t kHelpText = 963206;
    static constexpr uint32_t kTopicBookText = 963207;
    static constexpr uint32_t kBackText = 963208;
};

UIPrefabSpec SettingsWindowPrefab();
std::vector<std::pair<uint32_t, std::u16string>> SettingsTextRows();
