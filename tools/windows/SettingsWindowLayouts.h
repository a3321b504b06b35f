// Window 53 ("UI053Settings", SettingsWindow) for the demo's window bundle: one menu button, the
// service contact entry (4), in the middle of the screen captioned with the link's title; the
// button's click calls the window's OnMenuEntry(4) as the game's prefab
// wires it. Its text rows: the link's title and its report's format (the six values between
// bars). Main thread; the window's class must be registered (RegisterSettingsClasses).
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
    static constexpr const char* kContactButton = "ContactEntry";
    static constexpr int32_t kContactEntry = 4;
    static constexpr NuvraEngine::Vector2 kButtonSize{420.0f, 90.0f};
};

UIPrefabSpec SettingsWindowPrefab();
std::vector<std::pair<uint32_t, std::u16string>> SettingsTextRows();
