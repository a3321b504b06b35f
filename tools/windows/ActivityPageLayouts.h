// The layout of window 79 ("UI079ActivityPage", Window79, the activity page) for the window bench
// and the demo's window bundle, with its text rows: the header (the page's sprite, its title and
// dated description in the window's header labels, the seen mark and the count-dependent part),
// the list of tier lines (each row's condition and reward texts, its action button and label,
// the item button with its amount and three reward-mark icons, wired to the row's Window79Row),
// the request and close buttons; each row's item cell (its ItemCellView: the button, an icon over
// it and the caption its amount). Main thread; the window's classes must be registered
// (RegisterWindow79Classes).
#pragma once

#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ActivityPageLayout
{
    static constexpr int32_t kPageKind = 50;
    // The demo page's entry, tier table, seen flag and its counter of progress.
    static constexpr uint16_t kEntryId = 7900;
    static constexpr uint16_t kTierTableId = 7901;
    static constexpr uint32_t kSeenFlag = 7902;
    static constexpr int32_t kProgressCounter = 7903;
    // Our own rows of the text table: the title, the description's format, the request and close
    // captions, the tiers' rewards.
    static constexpr uint32_t kTitleText = 909021;
    static constexpr uint32_t kDescriptionText = 909022;
    static constexpr uint32_t kRequestText = 909023;
    static constexpr uint32_t kCloseText = 909024;
    static constexpr uint32_t kActionText = 909025;
    static constexpr uint32_t kRewardTexts[3] = {909026, 909027, 909028};
    // The tiers' reward items (named by the reward texts) and their amounts.
    static constexpr uint16_t kRewardItems[3] = {7911, 7912, 7913};
    static constexpr uint32_t kRewardAmounts[3] = {5, 12, 1};
};

WindowLayout ActivityPageWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> ActivityPageTextRows();
// The demo's activity page of kind 50 in the tables ActivityPageMgr reads (its feature setting,
// tier table, catalogue rows of this edition and the reward marks), the player flags that open
// it and two of its three tiers' progress; answers the entry the entry cache hands back (a day
// old, two days left; kept alive by the call).
class ActivityEntry;
ActivityEntry* StoreActivityPageDemo();
// The server's tier states of the demo page after ActivityPageMgr::OpenActivity has cleared the
// lists (its tier-state message): each tier's reward item and amount, the items in the item table.
void AnswerActivityPageTierStates();
