/*
 * Describes the stage detail and stage map windows as data: each layout function returns a flat
 * list of LayoutField rows giving a widget's kind, name, centre and size. Lambdas fill in what
 * rows of a kind share, and a row's parent string hangs it under another row, from whose centre
 * its own is then measured. Many widget names come from the window classes' constants, so that
 * layout and window agree on them. The other functions return the demo's table rows and the
 * wording for the text ids.
 */
#include "tools/windows/StageWindowLayouts.h"

#include "game/features/challenges/views/StageDetailWindow.h"
#include "game/features/challenges/views/StageMapWindow.h"
#include "platform/runtime/ClassOf.h"
#include "tools/tables/FixedRowTableFiles.h"
#include "tools/windows/BenchListWindow.h"

#include <string>

// Rows are appended one by one; where a row differs from what its helper gives, the code patches
// f.back() right after the push. Such a patch must stay directly behind its own push, or it
// changes another widget.
WindowLayout StageDetailWindowLayout()
{
    using L = StageDetailLayout;
    using W = StageDetailWindow;
    using NuvraEngine::Vector2;
    const auto text = [](const char* field, const char* child, Vector2 centre, ColorRGBA32 colour) {
        LayoutField row{field, LayoutWidget::Text, child, centre, L::kLabelSize};
        row.fontSize = L::kFontSize;
        row.colour = colour;
        return row;
    };
    // The label argument is a text id. The three bonus labels pass one; the other lines keep 0 and
    // name no text here, since the window writes them.
    const auto line = [](const std::string& child, Vector2 centre, Vector2 size, uint32_t label = 0) {
        LayoutField row{nullptr, LayoutWidget::Text, child, centre, size};
        row.fontSize = L::kLineFontSize;
        row.colour = L::kLabelColour;
        row.labelText = label;
        return row;
    };
    const auto image = [](const char* child, Vector2 centre, Vector2 size, ColorRGBA32 tint) {
        LayoutField row{nullptr, LayoutWidget::Image, child, centre, size, BenchListLayout::kPanelSprite};
        row.tint = tint;
        return row;
    };
    // The call is a window method's name as a string, which the compiler does not check, so a
    // rename in StageDetailWindow has to be repeated here.
    const auto button = [](const char* child, Vector2 centre, const char* call, uint32_t caption) {
        LayoutField row{nullptr, LayoutWidget::Button, child, centre, L::kButtonSize, BenchListLayout::kPanelSprite};
        row.tint = L::kButtonTint;
        row.fontSize = L::kLineFontSize;
        row.valueCall = call;
        row.captionText = caption;
        return row;
    };
    WindowLayout layout{"UI045StageDetail",
                        Runtime::ClassOf<StageDetailWindow>(),
                        {text("nameText", W::kNameTextName, L::kNameCentre, L::kNameColour),
                         text("costText", W::kCostTextName, L::kCostCentre, L::kLabelColour)}};
    std::vector<LayoutField>& f = layout.fields;
    f.push_back(LayoutField{"modelParent", LayoutWidget::Node, W::kModelParentName, L::kModelCentre, L::kModelSize});
    // The badges beside the name: the kind badge (kinds 2 and 3) and the kind-4 mark.
    f.push_back(image(W::kKindBadgeName, L::kBadgeCentre, L::kBadgeSize, L::kBadgeTint));
    // The helper leaves the field name null and sets the panel sprite. The badge replaces both,
    // while the mark below replaces the field name and keeps the panel sprite.
    f.back().field = "kindBadge";
    f.back().sprite = "stage_badge_2";
    f.push_back(image(W::kKindMarkName, L::kMarkCentre, L::kBadgeSize, L::kBadgeTint));
    f.back().field = "kindMark";
    // The conditions on their plate, a marker and a label a row.
    f.push_back(image("ConditionPlate", L::kConditionPlateCentre, L::kPlateSize, L::kPlateTint));
    for (int32_t i = 0; i < W::kConditionCount; ++i)
    {
        // Heights go down from 60 in steps of 40: 60, 20 and -20 for the three rows. The attempts
        // follow on the same grid at -60 and -100, so all five lines lie on the plate, which spans
        // y 90 to -130.
        const float y = L::kFirstRowY - L::kRowStep * static_cast<float>(i);
        f.push_back(image(W::kConditionMarkNames[i], {L::kConditionMarkX, y}, L::kMarkSize, L::kLabelColour));
        f.push_back(line(W::kConditionTextNames[i], {L::kConditionTextX, y}, L::kConditionTextSize));
    }
    // The attempts under them.
    f.push_back(line(W::kAttemptsName, {L::kConditionCentreX, L::kAttemptsY}, L::kPlateLineSize));
    f.push_back(line(W::kAttemptsTotalName, {L::kConditionCentreX, L::kAttemptsY - L::kRowStep}, L::kPlateLineSize));
    // The bonus totals on the right, each after its label.
    f.push_back(image("BonusPlate", L::kBonusPlateCentre, L::kPlateSize, L::kPlateTint));
    for (int32_t i = 0; i < 3; ++i)
    {
        // Uses the conditions' heights, so the rows on the two plates line up. Across, a label
        // spans x 80 to 300 and its value 310 to 430, inside the plate's 60 to 440.
        const float y = L::kFirstRowY - L::kRowStep * static_cast<float>(i);
        f.push_back(line("BonusLabel" + std::to_string(i), {L::kBonusLabelX, y}, L::kBonusLabelSize, L::kBonusLabelTexts[i]));
        f.push_back(line(W::kBonusNames[i], {L::kBonusValueX, y}, L::kBonusValueSize));
    }
    // The reward icons under the plates: a button over its item's icon and amount (the window
    // fills them and binds their clicks).
    for (int32_t i = 0; i < 3; ++i)
    {
        const char* slot = W::kRewardNames[i];
        // Centres fall at x -60, 0 and 60, which leaves 8 between icons 52 wide. In height they
        // take -134 to -186, between the plates' lower edge at -130 and the buttons' upper edge at
        // -191.
        f.push_back(image(slot, {L::kFirstRewardX + L::kRewardStep * static_cast<float>(i), L::kRewardY}, L::kRewardSize,
                          L::kRewardTint));
        f.back().kind = LayoutWidget::Button;
        LayoutField icon{nullptr, LayoutWidget::Image, "Icon", L::kRewardIconCentre, L::kRewardIconSize};
        // Icon and Amount are child names used again in each slot, so the parent is what tells the
        // three sets apart.
        icon.parent = slot;
        f.push_back(icon);
        LayoutField amount = line("Amount", L::kRewardAmountCentre, L::kRewardAmountSize);
        // The helper's font size of 24 would not fit the amount's box, which is 18 high.
        amount.fontSize = L::kRewardAmountFontSize;
        amount.parent = slot;
        f.push_back(amount);
    }
    // The window's caption (the attempts' fill writes it) under the totals.
    f.push_back(line(W::kCaptionName, {L::kBonusPlateCentre.x, L::kAttemptsY - L::kRowStep}, L::kPlateLineSize));
    // The run state's icons and the sweep buttons over their shadows (the window gives the buttons
    // their open or closed sprites).
    f.push_back(image(W::kRunIconName, L::kRunIconCentre, L::kIconSize, L::kRunOpenTint));
    f.back().field = "runIcon";
    // Has the same centre as the run icon, so the two would overlap if both were shown.
    f.push_back(image(W::kLockedIconName, L::kRunIconCentre, L::kIconSize, L::kRunLockedTint));
    f.back().field = "lockedIcon";
    // The y axis points up, so this moves a shadow 4 right and 4 down: the sweep-once button at
    // (-185, -215) has its shadow at (-181, -219). Each shadow is listed before its button, which
    // lies over it.
    const Vector2 shadow{L::kShadowOffset, -L::kShadowOffset};
    f.push_back(image(W::kSweepOnceShadowName, L::kSweepOnceCentre + shadow, L::kButtonSize, L::kLabelColour));
    f.push_back(button(W::kSweepOnceName, L::kSweepOnceCentre, "OnRunOnceClick", L::kSweepOnceText));
    f.push_back(image(W::kSweepAllShadowName, L::kSweepAllCentre + shadow, L::kButtonSize, L::kLabelColour));
    f.push_back(button(W::kSweepAllName, L::kSweepAllCentre, "OnSweepAll", L::kSweepAllText));
    f.push_back(button("Challenge", L::kChallengeCentre, "OnChallenge", L::kChallengeText));
    f.push_back(button("Previous", L::kPreviousCentre, "OnPreviousStage", L::kPreviousText));
    f.push_back(button("Next", L::kNextCentre, "OnNextStage", L::kNextText));
    f.push_back(button("Records", L::kRecordsCentre, "OnStageQuery", L::kRecordsText));
    f.push_back(button("Close", L::kCloseCentre, "OnCloseToMain", L::kCloseText));
    return layout;
}

// Pairs text ids with their wording; {0} is where a value goes, so a cost of 6 reads "Cost 6". An
// id used as a label or caption in the layout needs a row here or in another window's rows.
std::vector<std::pair<uint32_t, std::u16string>> StageDetailTextRows()
{
    using L = StageDetailLayout;
    return {{StageDetailWindow::kCostText, u"Cost {0}"},
            {L::kDemoStageNameText, u"Tide Caves"},
            {L::kDemoSecondStageNameText, u"Kelp Hollow"},
            {L::kDemoThirdStageNameText, u"Pearl Vault"},
            {L::kDemoGoalText2, u"No unit falls"},
            {L::kDemoGoalText3, u"Win within 20 turns"},
            // The bonus items of the first stage's reward pack.
            {FixedRowTableFiles::kStageBonusItems[0].nameText, u"Valour"},
            {FixedRowTableFiles::kStageBonusItems[1].nameText, u"Insight"},
            {FixedRowTableFiles::kStageBonusItems[2].nameText, u"Fortune"},
            {StageDetailWindow::kAttemptsTotalText, u"Attempts left {0}"},
            // The first condition's text (20616) and the day's attempts (20627) are window 48's
            // rows too (CellWindowTextRows): one text serves both windows.
            {L::kBonusLabelTexts[0], u"First bonus"},
            {L::kBonusLabelTexts[1], u"Second bonus"},
            {L::kBonusLabelTexts[2], u"Third bonus"},
            {L::kSweepOnceText, u"Sweep"},
            {L::kSweepAllText, u"Sweep all"},
            {L::kChallengeText, u"Challenge"},
            {L::kPreviousText, u"Previous"},
            {L::kNextText, u"Next"},
            {L::kRecordsText, u"Records"},
            {L::kCloseText, u"Close"}};
}

WindowLayout StageMapWindowLayout()
{
    using L = StageMapLayout;
    WindowLayout layout{"UI042StageMap", Runtime::ClassOf<StageMapWindow>(), {}};
    // The strip is 900 wide with its centre at x -300. Cells are placed from that centre at 0, 300
    // and 600, so they come out at x -300, 0 and 300 on the window.
    layout.fields.push_back(LayoutField{nullptr, LayoutWidget::Rect, StageMapWindow::kStripName, L::kStripCentre,
                                        NuvraEngine::Vector2{L::kCellSize.x * L::kCellCount, L::kCellSize.y}});
    const auto name = [](const char* child, const char* parent, ColorRGBA32 colour) {
        LayoutField row{nullptr, LayoutWidget::Text, child, NuvraEngine::Vector2{0.0f, 0.0f}, L::kNameSize};
        row.fontSize = L::kFontSize;
        row.colour = colour;
        row.parent = parent;
        return row;
    };
    for (int32_t i = 0; i < L::kCellCount; ++i)
    {
        const std::string cell = "Cell" + std::to_string(i);
        LayoutField button{nullptr, LayoutWidget::Button, cell,
                           NuvraEngine::Vector2{L::kCellSize.x * static_cast<float>(i), 0.0f}, L::kCellSize};
        button.tint = L::kCellTint;
        button.parent = StageMapWindow::kStripName;
        layout.fields.push_back(button);
        for (const char* root : {"Chapter", "Section"})
        {
            LayoutField node{nullptr, LayoutWidget::Node, root, NuvraEngine::Vector2{0.0f, 0.0f}, L::kNameSize};
            node.parent = cell;
            layout.fields.push_back(node);
        }
        // Chapter and Section occur in each cell, so the name alone does not say which one is
        // meant. The labels are therefore pushed in the same pass as their own cell's roots.
        layout.fields.push_back(name("ChapterName", "Chapter", L::kChapterColour));
        layout.fields.push_back(name("SectionName", "Section", L::kSectionColour));
    }
    // The mode tabs: light plates the window brightens for the mode shown and dims for the
    // others, each with its label in dark ink and its mark along its foot.
    for (int32_t mode = 1; mode <= StageMapWindow::kTabCount; ++mode)
    {
        // Modes count from 1: the tabs stand at x -330, -110 and 110, and the same number goes to
        // SelectMode and into the names. kLabelTexts counts from 0, so Label1 goes with entry 0.
        const std::string tab = "Tab" + std::to_string(mode);
        LayoutField button{nullptr, LayoutWidget::Button, tab,
                           NuvraEngine::Vector2{L::kFirstTabCentre.x + L::kTabStep * float(mode - 1), L::kFirstTabCentre.y}, L::kTabSize};
        button.valueCall = "SelectMode";
        button.callArgument = mode;
        layout.fields.push_back(button);
        LayoutField label{nullptr, LayoutWidget::Text, "Label" + std::to_string(mode), NuvraEngine::Vector2{0.0f, 3.0f},
                          NuvraEngine::Vector2{190.0f, 40.0f}};
        label.fontSize = 26;
        label.colour = ColorRGBA32(20, 24, 40, 255);
        label.parent = tab;
        layout.fields.push_back(label);
        LayoutField mark{nullptr, LayoutWidget::Image, "Mark", NuvraEngine::Vector2{0.0f, -24.0f}, NuvraEngine::Vector2{180.0f, 5.0f}};
        mark.tint = L::kChapterColour;
        mark.parent = tab;
        layout.fields.push_back(mark);
    }
    LayoutField title{nullptr, LayoutWidget::Text, "Label5", L::kTitleCentre, NuvraEngine::Vector2{500.0f, 50.0f}};
    title.fontSize = 34;
    title.colour = L::kChapterColour;
    layout.fields.push_back(title);
    const auto button = [](const char* child, NuvraEngine::Vector2 centre, const char* call, uint32_t caption) {
        LayoutField row{nullptr, LayoutWidget::Button, child, centre, L::kButtonSize};
        row.tint = L::kButtonTint;
        row.fontSize = 24;
        row.valueCall = call;
        row.captionText = caption;
        return row;
    };
    // This caption's wording is in StageDetailTextRows and not in StageMapTextRows, so the map
    // window needs both sets of text rows.
    layout.fields.push_back(button("Close", L::kCloseCentre, "OnCloseToMain", StageDetailLayout::kCloseText));
    layout.fields.push_back(button("Back", L::kBackCentre, "OnBack", L::kBackText));
    layout.fields.push_back(button("Talents", L::kTalentCentre, "OnOpenWindow33", L::kTalentText));
    layout.fields.push_back(LayoutField{nullptr, LayoutWidget::Node, "StageHolder", L::kStageHolderCentre, L::kStageCellSize});
    for (int32_t k = 0; k < L::kStageCellCount; ++k)
    {
        const std::string cell = "StageCell" + std::to_string(k);
        LayoutField button{nullptr, LayoutWidget::Button, cell, NuvraEngine::Vector2{0.0f, 0.0f}, L::kStageCellSize};
        button.tint = L::kStageCellTint;
        button.parent = "StageHolder";
        layout.fields.push_back(button);
        layout.fields.push_back(name("Name", cell.c_str(), L::kSectionColour));
    }
    return layout;
}

// Section 0 is the chapter's own row; sections 1 and 2 follow it in the same group.
std::vector<std::vector<uint32_t>> StageMapDemoChapterRows()
{
    // id, group, section, stage, name text, mode count.
    using L = StageMapLayout;
    return {{1, 1, 0, 0, L::kDemoChapterNameText, 1},
            {2, 1, 1, 0, L::kDemoSectionNameText, 1},
            {3, 1, 2, 0, L::kDemoSecondSectionNameText, 1}};
}

std::vector<std::vector<uint32_t>> StageMapDemoStageRows()
{
    // id, name text, a byte, type, cost; every flag 0 (open, never cleared), no daily limit. The
    // first stage goes on to its reward pack (the demo's stage reward), its attempts (no counter,
    // no limit), its required flag (none), its clear flag and its two goals' flags and texts (none
    // set yet).
    using L = StageDetailLayout;
    // Values are read by position, so the first row writes out its zeros: the reward must stay the
    // 8th value and the clear flag the 15th. The other rows stop after the cost.
    return {{101011, L::kDemoStageNameText, 0, 1, L::kDemoStageCost, 0, 0, FixedRowTableFiles::kStageReward, 0, 0, 0, 0,
             0, 0, L::kDemoClearFlag,
             L::kDemoGoalFlag2, L::kDemoGoalText2, L::kDemoGoalFlag3, L::kDemoGoalText3, 0},
            {101021, L::kDemoSecondStageNameText, 0, 1, L::kDemoStageCost},
            {102011, L::kDemoThirdStageNameText, 0, 1, L::kDemoStageCost}};
}

// Entries 0 to 2 of kLabelTexts word the tabs and entry 4 the title, Label5; entry 3 has no widget
// in the layout.
std::vector<std::pair<uint32_t, std::u16string>> StageMapTextRows()
{
    return {{StageMapWindow::kLabelTexts[0], u"Normal"},
            {StageMapWindow::kLabelTexts[1], u"Hard"},
            {StageMapWindow::kLabelTexts[2], u"Heroic"},
            {StageMapWindow::kLabelTexts[4], u"Stage map"},
            {StageMapLayout::kBackText, u"Back"},
            {StageMapLayout::kTalentText, u"Talents"},
            {StageMapLayout::kDemoChapterNameText, u"Coral Reach"},
            {StageMapLayout::kDemoSectionNameText, u"Sunken Gate"},
            {StageMapLayout::kDemoSecondSectionNameText, u"Drowned Stair"}};
}
