// The layout of window 90 ("UI090EventTask", EventTaskWindow) for the window bench and the demo's
// window bundle, with its text rows (the game's text ids where the window names them, our own
// captions otherwise): the header with the countdown and the days left, the bar of day tabs (each
// with its highlight, dot and lock; the last the summary; a tap calls SelectDay with the tab's
// place), the task page (the page tabs with their labels and dots, a tap calling SelectPage with
// the tab's place, the task list whose rows carry TaskRowView's parts) and the summary page
// (its seven lines, the final reward's slot and the claim group). The window finds what its
// fields do not hold by its paths under the root. Main thread; the window's classes must be
// registered (RegisterEventTaskWindowClasses).
#pragma once

#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct EventTaskLayout
{
    static constexpr int32_t kDayTabCount = 6;
    static constexpr int32_t kPageTabCount = 3;
    // Our own rows of the text table.
    static constexpr uint32_t kDayTexts[kDayTabCount] = {909001, 909002, 909003, 909004, 909005, 909006};
    static constexpr uint32_t kDaysLeftText = 909007;
    static constexpr uint32_t kSummaryTitleText = 909008;
    static constexpr uint32_t kSummaryNoteText = 909009;
    static constexpr uint32_t kFinalRewardText = 909010;
    // The demo grid's texts: the page tabs' labels and the tasks' descriptions.
    static constexpr uint32_t kPageLabelTexts[kPageTabCount] = {909011, 909012, 909013};
    static constexpr uint32_t kLevelTaskText = 909014;
    static constexpr uint32_t kStageTaskText = 909015;
};

WindowLayout EventTaskWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> EventTaskTextRows();
// The demo's grid 22 as the task grid's entry reply hands it (its stage rule, the five days'
// rules and their tier rows stored in the activity tables, the reward packages of its stages and
// tasks in the reward table: packages 9101-9103 and 9110-9112), the event on its third day, started
// a day and a third before the server's clock and five days long: answers the entry the grid's
// reply carries (kept alive by the call).
class ActivityEntry;
ActivityEntry* StoreEventTaskDemoGrid();
