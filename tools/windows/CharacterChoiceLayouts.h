// The layout of window 132 ("UI132CharacterChoice", CharacterChoiceWindow) for the window bench
// and the demo's window bundle, with its text rows: the background (a raw image the window fills
// from the local folder), the four column tabs (records of CharacterChoiceTab: each tab's normal
// and selected plates, label and icon), the model's parent, the selected character's type icon,
// name and description, the column's five icons, the five item images and the confirm and back
// buttons. The window's two tables are stored with it: both sides' columns choose the bench's
// four character types (UnitListLayout), one a column. Main thread; the window's
// classes must be registered (RegisterCharacterChoiceLayoutClasses).
#pragma once

#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct CharacterChoiceLayout
{
    // Our own labels' rows of the text table.
    static constexpr uint32_t kTitleText = 917541;
    static constexpr uint32_t kConfirmText = 917542;
    static constexpr uint32_t kBackText = 917543;
    static constexpr uint32_t kItemsText = 917544;
};

WindowLayout CharacterChoiceWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> CharacterChoiceTextRows();
// Registers the window's classes; later calls do nothing.
void RegisterCharacterChoiceLayoutClasses();
