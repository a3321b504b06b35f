// Window 45 ("UI045StageDetail", StageDetailWindow) for the window bench and the demo: the stage's
// name and its cost line as labels, the kind badge and mark beside the name, the three conditions
// (a marker and a label each) with the attempts under them on a plate at the left, the three bonus
// totals after their labels on a plate at the right, the run state's two icons between them, and
// the buttons: previous and next stage, sweep once and sweep all (over their shadows), challenge,
// the stage's records and close (the window finds the parts by their names).
// Its text rows: the cost line's format, the demo stages' names and goals, the attempts left, the
// bonus labels and the buttons' captions (the first condition's and the day's attempts' texts are
// window 48's rows).
// Window 42 ("UI042StageMap", StageMapWindow): a strip of three cells a cell's width apart (where
// the window places them), each with its chapter and section roots holding their names (the window
// finds them by their names under each cell), and below the strip the holder of the stage-cell
// pool, "StageCell0" to "StageCell2" (a button with its stage's name, "Name"), stacked on the
// holder until a section's stages slide out of it.
// Its text rows: the demo chapter's, its sections' and its stages' names. The demo's stage map
// (StageMapDemoChapterRows, StageMapDemoStageRows): chapter 1 with its sections 1 and 2 in mode
// 1; section 1 holds stages 101011 and 101021, section 2 stage 102011, none needing a flag.
// Main thread; the window's class must be registered (RegisterRepeatRunClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct StageDetailLayout
{
    static constexpr int32_t kWindowId = 45;
    static constexpr NuvraEngine::Vector2 kNameCentre{0.0f, 220.0f};
    static constexpr NuvraEngine::Vector2 kCostCentre{0.0f, 150.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{480.0f, 50.0f};
    static constexpr int32_t kFontSize = 32;
    static constexpr ColorRGBA32 kNameColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    // The demo stages' name text ids (stages 101011, 101021, 102011) and the cost they show.
    static constexpr uint32_t kDemoStageNameText = 930045;
    static constexpr uint32_t kDemoSecondStageNameText = 930046;
    static constexpr uint32_t kDemoThirdStageNameText = 930047;
    static constexpr uint32_t kDemoStageCost = 6;
    // The first demo stage's clear flag and its two goals' flags and texts.
    static constexpr uint32_t kDemoClearFlag = 201;
    static constexpr uint32_t kDemoGoalFlag2 = 202;
    static constexpr uint32_t kDemoGoalFlag3 = 203;
    static constexpr uint32_t kDemoGoalText2 = 930460;
    static constexpr uint32_t kDemoGoalText3 = 930461;
    // The lines, plates, badges and buttons below the name (centred on the window's 960 x 540 root).
    static constexpr int32_t kLineFontSize = 24;
    static constexpr NuvraEngine::Vector2 kModelCentre{0.0f, -20.0f};
    static constexpr NuvraEngine::Vector2 kModelSize{100.0f, 100.0f};
    static constexpr NuvraEngine::Vector2 kBadgeCentre{270.0f, 220.0f};
    static constexpr NuvraEngine::Vector2 kMarkCentre{270.0f, 160.0f};
    static constexpr NuvraEngine::Vector2 kBadgeSize{48.0f, 48.0f};
    static constexpr ColorRGBA32 kBadgeTint{255, 200, 80, 255};
    static constexpr NuvraEngine::Vector2 kPlateSize{380.0f, 220.0f};
    static constexpr ColorRGBA32 kPlateTint{20, 24, 36, 255};
    static constexpr float kFirstRowY = 60.0f;
    static constexpr float kRowStep = 40.0f;
    static constexpr float kConditionCentreX = -250.0f;
    static constexpr NuvraEngine::Vector2 kConditionPlateCentre{kConditionCentreX, -20.0f};
    static constexpr float kConditionMarkX = -415.0f;
    static constexpr NuvraEngine::Vector2 kMarkSize{24.0f, 24.0f};
    static constexpr float kConditionTextX = -230.0f;
    static constexpr NuvraEngine::Vector2 kConditionTextSize{320.0f, 36.0f};
    static constexpr float kAttemptsY = kFirstRowY - 3.0f * kRowStep;
    static constexpr NuvraEngine::Vector2 kPlateLineSize{360.0f, 36.0f};
    static constexpr NuvraEngine::Vector2 kBonusPlateCentre{250.0f, -20.0f};
    static constexpr float kBonusLabelX = 190.0f;
    static constexpr NuvraEngine::Vector2 kBonusLabelSize{220.0f, 36.0f};
    static constexpr float kBonusValueX = 370.0f;
    static constexpr NuvraEngine::Vector2 kBonusValueSize{120.0f, 36.0f};
    // The window table's daily limit of the first stage: its attempts counted by the player's
    // counter kDemoAttemptCounter, kDemoAttemptLimit a day.
    static constexpr uint16_t kDemoAttemptCounter = 40;
    static constexpr uint8_t kDemoAttemptLimit = 5;
    static constexpr uint32_t kBonusLabelTexts[3] = {930450, 930451, 930452};
    // The reward icons in a row under the plates, each an item's icon over its amount.
    static constexpr float kFirstRewardX = -60.0f;
    static constexpr float kRewardStep = 60.0f;
    static constexpr float kRewardY = -160.0f;
    static constexpr NuvraEngine::Vector2 kRewardSize{52.0f, 52.0f};
    static constexpr ColorRGBA32 kRewardTint{40, 60, 110, 255};
    static constexpr NuvraEngine::Vector2 kRewardIconCentre{0.0f, 5.0f};
    static constexpr NuvraEngine::Vector2 kRewardIconSize{38.0f, 38.0f};
    static constexpr NuvraEngine::Vector2 kRewardAmountCentre{0.0f, -17.0f};
    static constexpr NuvraEngine::Vector2 kRewardAmountSize{50.0f, 18.0f};
    static constexpr int32_t kRewardAmountFontSize = 14;
    static constexpr NuvraEngine::Vector2 kRunIconCentre{0.0f, -20.0f};
    static constexpr NuvraEngine::Vector2 kIconSize{40.0f, 40.0f};
    static constexpr ColorRGBA32 kRunOpenTint{90, 200, 120, 255};
    static constexpr ColorRGBA32 kRunLockedTint{120, 120, 130, 255};
    static constexpr NuvraEngine::Vector2 kButtonSize{150.0f, 48.0f};
    static constexpr ColorRGBA32 kButtonTint{40, 60, 110, 255};
    static constexpr float kShadowOffset = 4.0f;
    static constexpr NuvraEngine::Vector2 kPreviousCentre{-370.0f, -215.0f};
    static constexpr NuvraEngine::Vector2 kSweepOnceCentre{-185.0f, -215.0f};
    static constexpr NuvraEngine::Vector2 kSweepAllCentre{0.0f, -215.0f};
    static constexpr NuvraEngine::Vector2 kChallengeCentre{185.0f, -215.0f};
    static constexpr NuvraEngine::Vector2 kNextCentre{370.0f, -215.0f};
    static constexpr NuvraEngine::Vector2 kRecordsCentre{-370.0f, 220.0f};
    static constexpr NuvraEngine::Vector2 kCloseCentre{380.0f, 220.0f};
    static constexpr uint32_t kSweepOnceText = 930453;
    static constexpr uint32_t kSweepAllText = 930454;
    static constexpr uint32_t kChallengeText = 930455;
    static constexpr uint32_t kPreviousText = 930456;
    static constexpr uint32_t kNextText = 930457;
    static constexpr uint32_t kRecordsText = 930458;
    static constexpr uint32_t kCloseText = 930459;
};

struct StageMapLayout
{
    static constexpr int32_t kWindowId = 42;
    static constexpr int32_t kCellCount = 3;
    static constexpr NuvraEngine::Vector2 kStripCentre{-300.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kCellSize{300.0f, 160.0f};
    static constexpr NuvraEngine::Vector2 kNameSize{280.0f, 50.0f};
    static constexpr int32_t kFontSize = 30;
    static constexpr ColorRGBA32 kChapterColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kSectionColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kCellTint{40, 60, 90, 255};
    // The stage-cell pool: its holder's centre, the cells it holds and their size and tint.
    static constexpr NuvraEngine::Vector2 kStageHolderCentre{-420.0f, -200.0f};
    static constexpr int32_t kStageCellCount = 3;
    static constexpr NuvraEngine::Vector2 kStageCellSize{220.0f, 90.0f};
    static constexpr ColorRGBA32 kStageCellTint{90, 50, 40, 255};
    // The mode tabs ("Tab1" to "Tab3": SelectMode with the mode, each holding its label and its
    // "Mark"), the labels' texts (the window's own ids), the title ("Label5"; the window's fourth
    // label, text 20003, which other windows' rows word, is not laid out) and the close, back and
    // talent buttons with their captions.
    static constexpr NuvraEngine::Vector2 kFirstTabCentre{-330.0f, 165.0f};
    static constexpr float kTabStep = 220.0f;
    static constexpr NuvraEngine::Vector2 kTabSize{200.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kTitleCentre{-100.0f, 232.0f};
    static constexpr NuvraEngine::Vector2 kButtonSize{130.0f, 44.0f};
    static constexpr NuvraEngine::Vector2 kCloseCentre{395.0f, 232.0f};
    static constexpr NuvraEngine::Vector2 kBackCentre{250.0f, 232.0f};
    static constexpr NuvraEngine::Vector2 kTalentCentre{395.0f, 165.0f};
    static constexpr ColorRGBA32 kButtonTint{40, 60, 110, 255};
    static constexpr uint32_t kBackText = 930480;
    static constexpr uint32_t kTalentText = 930481;
    // The demo chapter's and its two sections' name text ids.
    static constexpr uint32_t kDemoChapterNameText = 930420;
    static constexpr uint32_t kDemoSectionNameText = 930421;
    static constexpr uint32_t kDemoSecondSectionNameText = 930422;
};

WindowLayout StageDetailWindowLayout();
WindowLayout StageMapWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> StageMapTextRows();
std::vector<std::pair<uint32_t, std::u16string>> StageDetailTextRows();
// The demo's rows of the chapter-stage table ("DataTable22") and of the stage table
// ("DataTable23"), each row's numbers in the table file's field order.
std::vector<std::vector<uint32_t>> StageMapDemoChapterRows();
std::vector<std::vector<uint32_t>> StageMapDemoStageRows();
