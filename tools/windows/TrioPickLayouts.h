// The layout of window 130 ("UI130Party", Window130) for the window bench and the demo's window
// bundle, with its text rows: the top picture and the marker (raw images the window fills from
// the local folder), the three candidate slots (cells of PartySlotWidget: each slot's button with
// its model anchor, name, power and level lines), the selection frame (behind the first slot until
// the window moves it to the selected one), the counter and countdown lines, the hidden
// history panel (its list, empty hint and close button) and the match, pick, history, shop and
// back buttons. Main thread; the window's classes must be registered
// (RegisterTrioPickLayoutClasses).
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TrioPickLayout
{
    // Our own labels' rows of the text table.
    static constexpr uint32_t kTitleText = 917521;
    static constexpr uint32_t kMatchText = 917522;
    static constexpr uint32_t kPickText = 917523;
    static constexpr uint32_t kHistoryText = 917524;
    static constexpr uint32_t kShopText = 917525;
    static constexpr uint32_t kBackText = 917526;
    static constexpr uint32_t kCloseText = 917527;
    static constexpr uint32_t kEmptyText = 917528;
    // In the selected slot: the frame on the slot's centre, the marker over its model's top.
    static constexpr NuvraEngine::Vector3 kFramePosition{0.0f, 0.0f, 0.0f};
    static constexpr NuvraEngine::Vector3 kMarkerPosition{0.0f, 95.0f, 0.0f};
};

WindowLayout TrioPickWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> TrioPickTextRows();
// The body of a 15/21 reply of three candidates (named, with their levels, powers and experience),
// as the server rolls them.
std::vector<uint8_t> TrioPickDemoCandidates();
// Registers the window's classes; later calls do nothing.
void RegisterTrioPickLayoutClasses();
