// The bench layouts of window 27 (the slot transfer: the main entry's name and three slot cells,
// the candidate's header and slot cells, the comparison, the rate, the two booster toggles, the
// confirm and paging buttons and the two lists with their cells) and window 32 (the item refine:
// the entry list, the entry's name, level, badges and three attribute rows, the costs, the rate, the two material
// tabs, the state and hint labels, the three counters and the buttons), with the text rows those
// labels show. Both windows find their widgets by name.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Our own captions of the refine and transfer windows' action and paging buttons.
struct RefineCaptionTexts
{
    static constexpr uint32_t kRepeat = 932101;
    static constexpr uint32_t kOnce = 932102;
    static constexpr uint32_t kClose = 932103;
    static constexpr uint32_t kBack = 932104;
    static constexpr uint32_t kPrev = 932106;
    static constexpr uint32_t kNext = 932107;
    static constexpr uint32_t kHome = 932108;
    static constexpr uint32_t kHelp = 932109;
    // Window 32's info button and its two material tabs (before an item is chosen).
    static constexpr uint32_t kInfo = 932110;
    static constexpr uint32_t kTabOne = 932111;
    static constexpr uint32_t kTabZero = 932112;
    // Window 27's slot name before a slot is filled and its confirm button's caption.
    static constexpr uint32_t kEmptySlot = 932113;
    static constexpr uint32_t kTransfer = 932114;
    // Window 32's buttons C to E: the option toggle and the two material tabs of the row of
    // refine buttons, each disabled while a repeat run goes on.
    static constexpr uint32_t kUseOption = 932115;
    static constexpr uint32_t kUseTabOne = 932116;
    static constexpr uint32_t kUseTabZero = 932117;
};

struct ItemRefineLayout
{
    static constexpr int32_t kWindowId = 32;
    static constexpr uint32_t kDemoItemNameText = 932001;
    static constexpr uint16_t kDemoItemId = 1201;
    static constexpr NuvraEngine::Vector2 kLabelSize{320.0f, 44.0f};
    static constexpr NuvraEngine::Vector2 kCellSize{150.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kButtonSize{100.0f, 44.0f};
    static constexpr int32_t kFontSize = 28;
    static constexpr int32_t kSmallFontSize = 22;
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kButtonTint{60, 70, 90, 255};
    static constexpr NuvraEngine::Vector2 kListCentre{-400.0f, -110.0f};
    static constexpr NuvraEngine::Vector2 kListSize{140.0f, 200.0f};
    static constexpr float kLineHeight = 50.0f;
};

struct SlotTransferLayout
{
    static constexpr int32_t kWindowId = 27;
    static constexpr NuvraEngine::Vector2 kLabelSize{300.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kSlotSize{260.0f, 70.0f};
    static constexpr NuvraEngine::Vector2 kButtonSize{130.0f, 48.0f};
    static constexpr NuvraEngine::Vector2 kListSize{160.0f, 300.0f};
    static constexpr float kLineHeight = 60.0f;
    static constexpr int32_t kFontSize = 24;
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kButtonTint{60, 70, 90, 255};
    // Canvas points of what the tests tap.
    static constexpr NuvraEngine::Vector2 kCandidateListCentre{395.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kMainListCentre{-395.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kBoosterACentre{100.0f, -165.0f};
    static constexpr NuvraEngine::Vector2 kBoosterBCentre{300.0f, -165.0f};
    static constexpr NuvraEngine::Vector2 kConfirmCentre{300.0f, -235.0f};
};

WindowLayout ItemRefineWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> ItemRefineTextRows();
WindowLayout SlotTransferWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> SlotTransferTextRows();
