/*
 * Collects text rows, pairs of a text id and its UTF-16 string, from literal ids, from constants
 * of the windows' classes and layouts, and from the bag's own list. SessionWindowTextRows builds a
 * new list on every call and does not look for repeated ids. AddSessionWindowTextRows merges that
 * list into a table that may already be partly filled, and there the row that came first wins.
 */
#include "tools/windows/SessionTexts.h"

#include "game/features/battle/views/BattleWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "tools/windows/BagPrefabs.h"
#include "tools/windows/BattlePrefabs.h"
#include "tools/windows/MainScreenPrefabs.h"
#include "tools/windows/PromptWindowPrefabs.h"
#include "tools/windows/ShopPrefabs.h"

#include <algorithm>

namespace
{
using ML = MainScreenPrefabLayout;
}

std::vector<std::pair<uint32_t, std::u16string>> SessionWindowTextRows()
{
    // Rows indexed into kButtonLabelTexts or kMinimapButtonTexts tie a caption to an array
    // position, so reordering those arrays moves the captions to other buttons' ids. The %112&0%
    // marks are stored as they stand; nothing here fills them in.
    std::vector<std::pair<uint32_t, std::u16string>> rows = {{20005, u"Buy"},
            {21270, u"Buy %112&0%?"},
            {20328, u"Cost"},
            {28068, u"The connection to the game server was lost."},
            {28085, u"Bought!"},
            {20321, u"Featured"},
            {20502, u"Limited"},
            {20324, u"All goods"},
            {BattlePrefabLayout::kResultMainText, u"Continue"},
            {BattlePrefabLayout::kResultFirstLabelText, u"Experience"},
            {BattlePrefabLayout::kResultSecondLabelText, u"Bonus"},
            {BattlePrefabLayout::kLeaveCaptionText, u"Leave"},
            {BattlePrefabLayout::kGiveUpCaptionText, u"Give up"},
            {BattlePrefabLayout::kStageInfoCaptionText, u"Info"},
            {BattlePrefabLayout::kAutoCaptionText, u"Auto"},
            {BattlePrefabLayout::kSpeedCaptionText, u"Speed"},
            {PromptMgr::kDefaultDialogLabel1, u"OK"},
            {PromptMgr::kDefaultDialogLabel2, u"Confirm"},
            {PromptPrefabLayout::kLeftCaptionText, u"Cancel"},
            {ShopPrefabLayout::kDetailCaptionText, u"Info"},
            {ShopPrefabLayout::kBannerTitleText, u"Today's goods"},
            // The pay-failed dialog of the shop's paid goods: its title, message and two lines.
            {980008, u"Payment"},
            {21247, u"The payment did not go through."},
            {980009, u"Code %112&0%"},
            {980010, u"Channel %112&0%"},
            {980011, u"Payment is not available."},
            // The main screen's function buttons' labels.
            {ML::kButtonLabelTexts[0], u"Bag"},
            {ML::kButtonLabelTexts[1], u"Shop"},
            {ML::kButtonLabelTexts[2], u"Slots"},
            {ML::kButtonLabelTexts[3], u"Team"},
            {ML::kButtonLabelTexts[4], u"Profile"},
            {ML::kButtonLabelTexts[5], u"Goals"},
            {ML::kButtonLabelTexts[6], u"Draw"},
            {ML::kButtonLabelTexts[7], u"Tiers"},
            {ML::kButtonLabelTexts[8], u"Quests"},
            {ML::kButtonLabelTexts[9], u"Events"},
            {ML::kButtonLabelTexts[10], u"Season"},
            // The minimap's two buttons.
            {ML::kMinimapButtonTexts[0], u"Area map"},
            {ML::kMinimapButtonTexts[1], u"World map"},
            // The battle's skill bar: the switch slot toward the fixed skills, and back to the list.
            {BattleWindow::kToFixedText, u"Basic set"},
            {BattleWindow::kToListText, u"All skills"}};
    // The bag the main screen's first button opens.
    for (auto& row : BagTextRows())
        rows.push_back(std::move(row));
    // The bag's rows stand last, so in a merge a fixed row above wins over a bag row with the same
    // id.
    return rows;
}

void AddSessionWindowTextRows(std::vector<std::pair<uint32_t, std::u16string>>& texts)
{
    // If the table already holds 20005 with another text, the "Buy" row is dropped and that text
    // stays. The search covers rows added in earlier rounds too, so an id repeated within the
    // session rows goes in once. The returned list lives until the loop ends, which lets its
    // strings be moved out.
    for (auto& row : SessionWindowTextRows())
        if (std::none_of(texts.begin(), texts.end(), [&row](const auto& held) { return held.first == row.first; }))
            texts.push_back(std::move(row));
}
