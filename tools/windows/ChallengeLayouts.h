// The layout of window 125 ("UI125Challenge", ChallengeWindow) for the window bench and the demo's
// window bundle, with its text rows: the two backgrounds (raw images the window fills from the
// local folder), the second frame's home and the second frame (a raw image the window fills too
// and moves under the selected slot), the three opponent slots (records of SlotView: each slot's
// select button with its model holder, name and two number lines), the selection frame and the
// deselect button it rests on while no slot is selected; beside the title the status (attempts)
// and power texts and the number display with the count and special-counter texts; under the
// slots the progress bar over its track with its done mark and label, and the two message texts;
// along the foot the seven navigation buttons, each a stored call of the window. Main thread; the
// window's classes must be registered (RegisterChallengeLayoutClasses).
#pragma once

#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ChallengeLayout
{
    // Our own labels' rows of the text table.
    static constexpr uint32_t kTitleText = 917531;
    static constexpr uint32_t kDeselectText = 917532;
    // The navigation buttons' captions: challenge, lineup, boards, new opponents, shop, home, back.
    static constexpr int32_t kButtonCount = 7;
    static constexpr uint32_t kButtonTexts[kButtonCount] = {917533, 917534, 917535, 917536, 917537, 917538, 917539};
};

WindowLayout ChallengeWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> ChallengeTextRows();
// The body of a 15/11 reply of three opponents (named, with their levels, leaders and powers), as
// the server sends them.
std::vector<uint8_t> ChallengeDemoOpponents();
// Registers the window's classes; later calls do nothing.
void RegisterChallengeLayoutClasses();
