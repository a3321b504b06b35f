// The window layouts of the information and timer windows for the window bench and the demo's
// window bundle, with their text rows (the game's text ids where the windows name them, our own
// labels otherwise):
// - window 19 ("UI019TimedReward", TimedRewardWindow): the state line, the boost value, the
//   stage line, the elapsed time, the four totals under their labels, the reward list (a line a
//   gained item, TimedRewardLine: its icon, name and amount over the line's plate) with its
//   empty note, and the switch, boost and back buttons;
// - window 20 ("UI020StaticInfo", StaticInfoWindow): the page's title and lines (all the
//   prefab's), the extra group with its note, and the home and back buttons;
// - window 58 ("UI058HelpText", HelpTextWindow): the title over its panel, the topic group (its
//   label and topic list), the content's scroll view (its text sized by the window) and the
//   close button.
// Main thread; the windows' classes must be registered (RegisterInfoWindowClasses).
#pragma once

#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct InfoWindowLayout
{
    // Our own labels' rows of the text table.
    static constexpr uint32_t kTotalsLabelText = 9301;
    static constexpr uint32_t kEmptyRewardsText = 9302;
    static constexpr uint32_t kSwitchText = 9303;
    static constexpr uint32_t kBoostText = 9304;
    static constexpr uint32_t kBackText = 9305;
    static constexpr uint32_t kHomeText = 9306;
    static constexpr uint32_t kInfoTitleText = 9307;
    static constexpr uint32_t kInfoLineTexts[3] = {9308, 9309, 9310};
    static constexpr uint32_t kInfoExtraText = 9311;
    static constexpr uint32_t kBoostLabelText = 9312;
    static constexpr uint32_t kCloseText = 9313;
    static constexpr uint32_t kTopicsLabelText = 9314;
    static constexpr uint32_t kTimeLabelText = 9315;
    // The help text window 58 shows in its text mode.
    static constexpr uint32_t kHelpSampleText = 9316;
};

WindowLayout TimedRewardWindowLayout();
WindowLayout StaticInfoWindowLayout();
WindowLayout HelpTextWindowLayout();
// The three layouts in id order.
std::vector<WindowLayout> InfoWindowLayouts();
std::vector<std::pair<uint32_t, std::u16string>> InfoWindowTextRows();
// Registers the classes of the three windows; later calls do nothing.
void RegisterInfoWindowClasses();
