// The window bench's unlock lines window (window 195, "UI195UnlockLines", prefab "UI195", a
// fixture window): kLineCount lines of the upgrade entry list (UnlockEntryLineCell) as their line
// prefab lays them out, "Line0" ... from the top, kLineStep apart, in canvas units from the
// screen's centre over a dark panel. Each line is a plate with its UnlockEntryLineCell: the preview "Preview" (a button over
// its plate with the images "Icon" and "Frame" and the texts "Name" and "Count"), the texts
// "Name", "Description" and "Holding", the locked marker "Locked", the unlocked marker "Unlocked"
// and, above it, the action button "Action" over its plate with its "Caption"; the cell's fields
// and its preview's item display hold them. Texts are stored without a font.
// UnlockEntryLineTextRows: the texts the bench fills them with (the cell's captions and holding
// format among them). Main thread, while a prefab is made; registers the cell's classes.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UIPrefabSpec;

struct UnlockEntryLinesLayout
{
    static constexpr int32_t kWindowId = 195;
    static constexpr const char* kWindowName = "UI195UnlockLines";
    static constexpr int32_t kLineCount = 4;
    static constexpr float kTopLineY = 180.0f;
    static constexpr float kLineStep = 120.0f;
    static constexpr NuvraEngine::Vector2 kLineSize{860.0f, 100.0f};
    // In a line, from its centre.
    static constexpr NuvraEngine::Vector2 kPreviewCentre{-380.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kPreviewSize{84.0f, 84.0f};
    static constexpr NuvraEngine::Vector2 kNameCentre{-200.0f, 22.0f};
    static constexpr NuvraEngine::Vector2 kDescriptionCentre{-200.0f, -22.0f};
    static constexpr NuvraEngine::Vector2 kHoldingCentre{70.0f, 22.0f};
    static constexpr NuvraEngine::Vector2 kLockedCentre{70.0f, -22.0f};
    static constexpr NuvraEngine::Vector2 kTextSize{240.0f, 36.0f};
    static constexpr NuvraEngine::Vector2 kActionCentre{320.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kActionSize{170.0f, 64.0f};
    static constexpr int32_t kFontSize = 24;
    // RGB.
    static constexpr uint8_t kPanel[3] = {28, 32, 46};
    static constexpr uint8_t kLineFill[3] = {52, 60, 84};
    static constexpr uint8_t kPreviewFill[3] = {96, 80, 56};
    static constexpr uint8_t kIconFill[3] = {230, 200, 90};
    static constexpr uint8_t kLockedFill[3] = {170, 60, 60};
    static constexpr uint8_t kUnlockedFill[3] = {60, 150, 80};
    static constexpr uint8_t kActionFill[3] = {70, 110, 180};
    static constexpr uint8_t kText[3] = {235, 235, 235};
    static constexpr uint8_t kCaptionText[3] = {255, 240, 200};
    // The bench's item, description and preview texts.
    static constexpr uint32_t kItemNameText = 962101;
    static constexpr uint32_t kPreviewNameText = 962102;
    static constexpr uint32_t kDescriptionTextBase = 962110;

    static float LineY(int32_t line) { return kTopLineY - kLineStep * float(line); }
    static std::string LineName(int32_t line) { return "Line" + std::to_string(line); }
};

UIPrefabSpec UnlockEntryLinesPrefab();
std::vector<std::pair<uint32_t, std::u16string>> UnlockEntryLineTextRows();
