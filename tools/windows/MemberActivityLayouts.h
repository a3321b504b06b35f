// The window layout of the guild's activity window for the window bench and the shipped windows.
// Window 138 ("UI138MemberActivity", MemberGroupActivityWindow, its widgets the prefab's
// references): the title; the member page with the reached tier, the allowance and the member
// list (a line of name, level, job, rank and points texts and the click button, wired to its
// Window138MemberLine); the tier page with the subtitle, the description, the two info rows (a
// root holding its label and value each), the main button with its caption and the reward list
// (two texts a line, wired to its Window138RewardLine); the paid page's
// own, guild and remaining totals. The three button sprites of the window by their names, and
// the demo texts of its titles and labels. Main thread; the window's classes must be registered
// (RegisterMemberGroupActivityLineClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UISpriteSpec;

struct MemberActivityLayout
{
    static constexpr int32_t kWindowId = 138;
    static constexpr const char* kWindowName = "UI138MemberActivity";
    static constexpr NuvraEngine::Vector2 kTitleCentre{0.0f, 236.0f};
    static constexpr NuvraEngine::Vector2 kTitleSize{560.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kPageSize{1000.0f, 480.0f};
    static constexpr NuvraEngine::Vector2 kTierCentre{-250.0f, 190.0f};
    static constexpr NuvraEngine::Vector2 kAllowanceCentre{250.0f, 190.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{440.0f, 44.0f};
    static constexpr NuvraEngine::Vector2 kListCentre{0.0f, -45.0f};
    static constexpr NuvraEngine::Vector2 kListSize{936.0f, 400.0f};
    static constexpr float kLineHeight = 64.0f;
    static constexpr NuvraEngine::Vector2 kCellSize{170.0f, 44.0f};
    static constexpr NuvraEngine::Vector2 kButtonSize{120.0f, 48.0f};
    static constexpr NuvraEngine::Vector2 kActionCentre{360.0f, 200.0f};
    static constexpr int32_t kFontSize = 26;
    static constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kLineColour{230, 236, 250, 255};
    static constexpr ColorRGBA32 kListTint{30, 34, 52, 255};
    static constexpr ColorRGBA32 kCaptionColour{40, 30, 10, 255};
    static constexpr ColorRGBA32 kInfoColour{170, 200, 230, 255};
    // The member line's button caption.
    static constexpr uint32_t kCheerText = 913801;
};

WindowLayout MemberActivityWindowLayout();
std::vector<UISpriteSpec> MemberActivitySpriteSpecs();
std::vector<std::pair<uint32_t, std::u16string>> MemberActivityTextRows();
