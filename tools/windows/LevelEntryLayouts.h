// The window bench's level entry list (window 196, "UI196LevelEntries", a bench window): a
// recycling list of level entry lines (LevelEntryLineCell in the levelling mode) over a dark
// panel, kPoolSize pooled lines kLineHeight apart, as many lines as LevelEntryMgr holds entries
// (taken again at each show). A line, from its centre: the background "Background" over the whole
// line, the grade bar "Grade", the frame "Frame" with the icon "Icon" over it, the texts "Name",
// "Level", "GradeText", "Cost" and "Requirement", the level-up button "LevelUp" with its
// "Caption", the second button "Second" and the markers "Selected", "Met", "Missing" and
// "Owned". LevelEntryListTextRows: the texts the lines show. Main thread.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class LoopScrollList;

struct LevelEntryListLayout
{
    static constexpr int32_t kWindowId = 196;
    static constexpr const char* kWindowName = "UI196LevelEntries";
    static constexpr NuvraEngine::Vector2 kListCentre{0.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kListSize{880.0f, 440.0f};
    static constexpr float kLineHeight = 104.0f;
    static constexpr int32_t kPoolSize = 6;
    static constexpr NuvraEngine::Vector2 kBackgroundSize{860.0f, 96.0f};
    static constexpr NuvraEngine::Vector2 kBlankCentre{-250.0f, -30.0f};
    static constexpr NuvraEngine::Vector2 kLevelUpCentre{330.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kLevelUpSize{150.0f, 60.0f};
    static constexpr int32_t kFontSize = 24;
    static constexpr ColorRGBA32 kListTint{28, 32, 46, 255};
    static constexpr ColorRGBA32 kTextColour{60, 40, 20, 255};
    static constexpr ColorRGBA32 kButtonTint{90, 110, 170, 255};
    static constexpr ColorRGBA32 kMarkerTint{60, 150, 80, 255};
    // The names of the bench's entries: kNameTextBase + line.
    static constexpr uint32_t kNameTextBase = 961301;
};

// The bench window that shows the level entries.
class LevelEntryBenchWindow final : public WindowBase
{
public:
    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    LoopScrollList* entryList = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<LevelEntryBenchWindow>& builder);

private:
    void Refresh();
};

WindowLayout LevelEntryListWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> LevelEntryListTextRows();
