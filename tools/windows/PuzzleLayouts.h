// The prefab of window 111 ("UI111Puzzle", PuzzleWindow) for the window bench and the demo's
// window bundle, with its text rows: the board of six pieces in two rows of three (each a raw
// image showing its part of the picture, which a drag moves and the window drops on another piece
// or back home), the backdrop and the hidden picture the pieces take their texture from, the
// title, the hint and the close button. Main thread; the window's classes must be registered
// (RegisterMailContactClasses registers them with the other windows of the bundle).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UIPrefabSpec;

struct PuzzleLayout
{
    static constexpr int32_t kColumns = 3;
    static constexpr int32_t kRows = 2;
    static constexpr float kPieceSide = 150.0f;
    // Our own labels' rows of the text table.
    static constexpr uint32_t kTitleText = 917431;
    static constexpr uint32_t kHintText = 917432;
    static constexpr uint32_t kCloseText = 917433;
};

UIPrefabSpec PuzzleWindowPrefab();
std::vector<std::pair<uint32_t, std::u16string>> PuzzleTextRows();
