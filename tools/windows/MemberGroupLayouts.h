// The window layout of the member group window for the window bench. Window 137
// ("UI137MemberGroup", MemberGroupWindow, which finds its widgets by name): the group page with
// its tab area (four tabs and the highlight) and sub-tabs, tab 2's lists panel with the member
// view's list (each line a member's name, level and post) and the request view's list (each line
// the requester's name and note and the accept control), tab 1's panel in the lists' place (the
// legion's name, level, kind, counts, value and notice, the flagged count), the settings panel
// with the group's name, the edited post's name and summary and the post lock beside the post's
// name, and the directory page with its list. Its text rows: the post names, the level line, the post summary,
// the tab and sub-tab captions and the default notice. The tabs and sub-tabs
// are dark plates (the bench's panel sprite) under light captions. Main thread; the window's classes must be
// registered (RegisterMemberGroupWindowClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct MemberGroupLayout
{
    static constexpr int32_t kWindowId = 137;
    // The prefab the UI manager loads for window 137 (the window names itself "Wi137MemberGroup").
    static constexpr const char* kWindowName = "UI137MemberGroup";
    static constexpr NuvraEngine::Vector2 kTabY{-300.0f, 238.0f};
    static constexpr float kTabStep = 150.0f;
    static constexpr NuvraEngine::Vector2 kTabSize{140.0f, 44.0f};
    // The sub-tabs stand below the tabs' highlight (which sits under the tabs) and above the lists.
    static constexpr float kSubTabY = 183.0f;
    // The sub-tabs: wide enough for their captions ("Requests"), a step apart.
    static constexpr NuvraEngine::Vector2 kSubTabSize{140.0f, 40.0f};
    static constexpr float kSubTabStep = 150.0f;
    static constexpr NuvraEngine::Vector2 kListCentre{-220.0f, -40.0f};
    static constexpr NuvraEngine::Vector2 kListSize{460.0f, 400.0f};
    static constexpr float kLineHeight = 56.0f;
    static constexpr NuvraEngine::Vector2 kSettingsCentre{250.0f, -40.0f};
    static constexpr NuvraEngine::Vector2 kSettingsSize{400.0f, 400.0f};
    // Settings parts, on the panel's centre.
    static constexpr NuvraEngine::Vector2 kGroupNameCentre{0.0f, 150.0f};
    static constexpr NuvraEngine::Vector2 kPostNameCentre{-40.0f, 80.0f};
    static constexpr NuvraEngine::Vector2 kPostSummaryCentre{0.0f, 20.0f};
    static constexpr NuvraEngine::Vector2 kTextSize{300.0f, 44.0f};
    static constexpr NuvraEngine::Vector2 kPostNameSize{200.0f, 44.0f};
    // The lock stands right of the post's name, on its line.
    static constexpr float kLockDX = 150.0f;
    static constexpr NuvraEngine::Vector2 kLockSize{40.0f, 40.0f};
    static constexpr int32_t kFontSize = 26;
    static constexpr ColorRGBA32 kNameColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kPostColour{120, 210, 255, 255};
    static constexpr ColorRGBA32 kLockTint{210, 60, 40, 255};
    // The request line's accept control, right of its name and note.
    static constexpr ColorRGBA32 kAcceptTint{60, 170, 90, 255};
    static constexpr NuvraEngine::Vector2 kRequestNameCentre{-130.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kAcceptCentre{160.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kAcceptSize{90.0f, 40.0f};
    static constexpr ColorRGBA32 kPanelTint{40, 44, 60, 255};
    static constexpr ColorRGBA32 kTabColour{255, 255, 255, 255};
    // The four tabs' captions (the prefab's own labels: the window captions only the sub-tabs).
    static constexpr uint32_t kTabCaptionTexts[4] = {913701, 913702, 913703, 913704};
    // Tab 1's panel over the lists' place: the legion's name and level, then its kind, member
    // count, second count and value, each right of its label (these texts), then its notice and
    // the flagged members' count.
    static constexpr uint32_t kInfoLabelTexts[4] = {913711, 913712, 913713, 913714};
    static constexpr float kInfoFirstRowY = 65.0f;
    static constexpr float kInfoRowStep = 44.0f;
};

WindowLayout MemberGroupWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> MemberGroupTextRows();
