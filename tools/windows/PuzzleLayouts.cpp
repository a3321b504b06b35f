/*
 * Builds the puzzle window's prefab in two passes. Layout describes the widgets as rows, which
 * WindowLayoutPrefab turns into nodes; PuzzleWindowPrefab then finds the board's children among
 * those nodes and extends their component setups, so that pieces, drag handlers and window are
 * linked when the setups run. The passes are tied together by kBoardName and by row order: a
 * piece's number, its grid cell and its slot in the window's array are one and the same index.
 */
#include "tools/windows/PuzzleLayouts.h"

#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/ui/RawImage.h"
#include "game/features/puzzle/views/PuzzlePiece.h"
#include "game/features/puzzle/views/PuzzleWindow.h"
#include "game/ui/DragHandler.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/WindowLayouts.h"

#include <string>

// Named apart: the library's sources are compiled in batches.
namespace puzzlelayouts
{
using NuvraEngine::Vector2;
using L = PuzzleLayout;
namespace UI = NuvraEngine::UI;

constexpr ColorRGBA32 kPanelTint{28, 32, 48, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr const char* kBoardName = "Board";
constexpr int32_t kPieces = L::kColumns * L::kRows;

// Passes nullptr as the field name, so the label is known by its child name alone. The text
// argument is a row id of the text table, not the string itself.
LayoutField Label(const char* child, uint32_t text, Vector2 centre, Vector2 size, int32_t fontSize, ColorRGBA32 colour)
{
    LayoutField row{nullptr, LayoutWidget::Text, child, centre, size};
    row.fontSize = fontSize;
    row.colour = colour;
    row.labelText = text;
    return row;
}

WindowLayout Layout()
{
    LayoutField panel{nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {700.0f, 500.0f}};
    panel.tint = kPanelTint;
    const Vector2 boardSize{L::kPieceSide * L::kColumns, L::kPieceSide * L::kRows};
    LayoutField backdrop{"background", LayoutWidget::RawImage, "Background", {0.0f, 0.0f}, boardSize};
    // Must stay ahead of the piece rows: PuzzleWindowPrefab collects a child only after it has met
    // the board.
    LayoutField board{nullptr, LayoutWidget::Node, kBoardName, {0.0f, 0.0f}, boardSize};
    std::vector<LayoutField> rows = {panel, Label("Title", L::kTitleText, {0.0f, 215.0f}, {600.0f, 50.0f}, 32, kTitleColour),
                                     backdrop, board};
    // Piece i's object is named i: the window tells the pieces by their names.
    for (int32_t i = 0; i < kPieces; ++i)
    {
        // The offsets 1 and 0.5 centre a grid of exactly three columns and two rows, so they have
        // to change with kColumns and kRows. Piece 4 is column 1, row 1: x = (1 - 1) * 150 = 0 and
        // y = (0.5 - 1) * 150 = -75.
        const float x = (static_cast<float>(i % L::kColumns) - 1.0f) * L::kPieceSide;
        const float y = (0.5f - static_cast<float>(i / L::kColumns)) * L::kPieceSide;
        // Four units less than the cell, so 146 in 150, which leaves a thin gap between
        // neighbours.
        LayoutField piece{nullptr, LayoutWidget::RawImage, std::to_string(i), {x, y}, {L::kPieceSide - 4.0f, L::kPieceSide - 4.0f}};
        piece.parent = kBoardName;
        rows.push_back(piece);
    }
    // Spans the whole board but names no parent, so the search for the board's children does not
    // take it for a seventh piece.
    LayoutField picture{"picture", LayoutWidget::RawImage, "Picture", {0.0f, 0.0f}, boardSize};
    picture.hidden = true;
    rows.push_back(picture);
    rows.push_back(Label("Hint", L::kHintText, {-80.0f, -210.0f}, {480.0f, 40.0f}, 22, ColorRGBA32(255, 255, 255, 255)));
    LayoutField close{nullptr, LayoutWidget::Button, "Close", {260.0f, -210.0f}, {140.0f, 50.0f}};
    close.tint = ColorRGBA32(70, 90, 150, 255);
    close.fontSize = 26;
    close.captionText = L::kCloseText;
    close.valueCall = "OnClose";
    rows.push_back(close);
    return WindowLayout{"UI111Puzzle", Runtime::ClassOf<PuzzleWindow>(), rows};
}
} // namespace puzzlelayouts

UIPrefabSpec PuzzleWindowPrefab()
{
    using PL = PuzzleLayout;
    namespace UI = NuvraEngine::UI;
    UIPrefabSpec prefab = WindowLayoutPrefab(puzzlelayouts::Layout());
    // Stays -1 until the board is met. If no node has that name, pieces stays empty and the window
    // gets an array of length zero.
    int board = -1;
    std::vector<int> pieces;
    for (size_t i = 0; i < prefab.nodes.size(); ++i)
        if (prefab.nodes[i].name == puzzlelayouts::kBoardName)
            board = static_cast<int>(i);
        else if (board >= 0 && prefab.nodes[i].parent == board)
            pieces.push_back(static_cast<int>(i));
    // Each piece shows its part of the picture and takes the touches; its drag handler moves it and
    // hands the drag's end to the window, which drops it.
    for (size_t p = 0; p < pieces.size(); ++p)
    {
        UINodeSpec& node = prefab.nodes[static_cast<size_t>(pieces[p])];
        const float column = static_cast<float>(static_cast<int32_t>(p) % PL::kColumns);
        const float row = static_cast<float>(static_cast<int32_t>(p) / PL::kColumns);
        UIComponentSpec& image = node.components.front();
        // The earlier setup is captured by copy and run first, so this one adds to the laid-out
        // image instead of replacing its setup.
        image.setup = [laid = image.setup, column, row](System::Object* made, const UIPrefabParts& parts) {
            laid(made, parts);
            if (auto* raw = dynamic_cast<UI::RawImage*>(made))
            {
                raw->set_raycastTarget(true);
                // Rows count down from the top while the region's y counts up from the bottom.
                // Piece 0 gets x 0, y 1 - 1/2 = 0.5; piece 4 gets x 1/3, y 1 - 2/2 = 0.
                raw->set_textureRegion(NuvraEngine::Rect{column / PL::kColumns, 1.0f - (row + 1.0f) / PL::kRows, 1.0f / PL::kColumns,
                                                         1.0f / PL::kRows});
            }
        };
        // Captured by value, since the setup must not refer to this loop's variables once they are
        // gone.
        const size_t at = static_cast<size_t>(pieces[p]);
        node.components.push_back(UIComponent<PuzzlePiece>(
            [at](PuzzlePiece& piece, const UIPrefabParts& parts) { piece.image = parts.Get<UI::RawImage>(at); }));
        node.components.push_back(UIComponent<DragHandler>([](DragHandler& drag, const UIPrefabParts& parts) {
            // The window sits on node 0, the root. Without it the drag handler simply gets no
            // listener.
            auto* window = dynamic_cast<NuvraEngine::Object*>(parts.Find(0, Runtime::ClassOf<PuzzleWindow>()));
            if (window == nullptr)
                return;
            auto* stored = Runtime::New<NuvraEngine::Events::PersistentListener>();
            // The method is bound by its name, so renaming OnDragEnd in the window means changing
            // this string too.
            stored->Set(window, System::String::NewUtf8("OnDragEnd"), NuvraEngine::Events::ListenerArgumentMode::EventArguments);
            drag.get_onEndDrag()->GetPersistentListeners()->AddListener(stored);
            drag.get_onEndDrag()->OnAfterDeserialize();
        }));
    }
    // Relies on the window being the root's last component; the cast in the setup leaves any other
    // object untouched.
    UIComponentSpec& window = prefab.nodes[0].components.back();
    window.setup = [laid = window.setup, pieces](System::Object* made, const UIPrefabParts& parts) {
        laid(made, parts);
        auto* puzzle = dynamic_cast<PuzzleWindow*>(made);
        if (puzzle == nullptr)
            return;
        puzzle->pieces = System::ArrayOf<PuzzlePiece*>::New(static_cast<int32_t>(pieces.size()));
        for (size_t p = 0; p < pieces.size(); ++p)
            puzzle->pieces->At(static_cast<int32_t>(p)) = parts.Get<PuzzlePiece>(static_cast<size_t>(pieces[p]));
    };
    return prefab;
}

std::vector<std::pair<uint32_t, std::u16string>> PuzzleTextRows()
{
    return {{PuzzleLayout::kTitleText, u"Picture puzzle"},
            {PuzzleLayout::kHintText, u"Drag a piece onto another to swap them"},
            {PuzzleLayout::kCloseText, u"Close"}};
}
