// Window 111's puzzle: the start layout sends piece layout[i] where piece i stood and shows every
// piece; a layout of another length, with an entry that is no piece index or naming a piece twice
// moves nothing; a drop on another shown piece swaps their homes (a later return keeps the new
// home), a drop on a hidden piece, on nothing or on an object that is no piece returns it home.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "game/features/puzzle/views/PuzzlePiece.h"
#include "game/features/puzzle/views/PuzzleWindow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int32_t kPieceCount = 6;

class PuzzleWindowTest : public ApiTest
{
protected:
    PuzzleWindowTest()
    {
        RegisterPuzzleClasses();
        NuvraEngine::GameObject* root = NewObject("UI111Puzzle");
        window = root->AddComponent<PuzzleWindow>();
        NuvraEngine::GameObject* board = NewObject("Board", root);
        window->pieces = System::ArrayOf<PuzzlePiece*>::New(kPieceCount);
        for (int32_t i = 0; i < kPieceCount; ++i)
        {
            NuvraEngine::GameObject* object = NewObject(std::to_string(i).c_str(), board);
            auto* piece = object->AddComponent<PuzzlePiece>();
            piece->image = object->AddComponent<NuvraEngine::UI::RawImage>();
            object->get_transform()->set_localPosition(Place(i));
            window->pieces->At(i) = piece;
        }
    }
    static NuvraEngine::Vector3 Place(int32_t i) { return NuvraEngine::Vector3{100.0f * static_cast<float>(i), 0.0f, 0.0f}; }
    static System::ArrayOf<uint8_t>* Layout(const std::vector<uint8_t>& entries)
    {
        auto* layout = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i)
            layout->At(static_cast<int32_t>(i)) = entries[i];
        return layout;
    }
    PuzzlePiece* Piece(int32_t i) const { return window->pieces->At(i); }
    float X(int32_t i) const { return Piece(i)->get_transform()->get_localPosition().x; }

    PuzzleWindow* window = nullptr;
};
} // namespace

TEST_F(PuzzleWindowTest, ALayoutIsTakenWholeOrNotAtAll)
{
    const std::vector<std::vector<uint8_t>> refused = {
        {4, 0, 6, 2, 1, 3}, {4, 0, 5, 2, 1, 3, 0}, {4, 0, 5, 2, 1}, {0, 0, 1, 2, 3, 4}, {}};
    for (const auto& layout : refused)
    {
        window->ApplyLayout(Layout(layout));
        for (int32_t i = 0; i < kPieceCount; ++i)
        {
            EXPECT_EQ(X(i), Place(i).x) << "layout of " << layout.size() << ", piece " << i;
            EXPECT_FALSE(Piece(i)->IsShown()) << i;
        }
    }
    window->ApplyLayout(nullptr);

    // The start layout: piece layout[i] goes where piece i stood, every piece shown.
    window->OnVisible(true);
    for (int32_t i = 0; i < kPieceCount; ++i)
    {
        const int32_t moved = PuzzleWindow::kStartLayout[i];
        EXPECT_EQ(X(moved), Place(i).x) << "piece " << moved;
        EXPECT_EQ(window->GetHome(Piece(moved)).x, Place(i).x);
        EXPECT_TRUE(Piece(i)->IsShown());
        EXPECT_TRUE(Piece(i)->image->get_enabled());
    }
}

TEST_F(PuzzleWindowTest, ADropSwapsWithAShownPieceAndOtherwiseReturnsHome)
{
    window->ApplyLayout(Layout({0, 1, 2, 3, 4, 5}));
    // Dragged away, piece 0 is dropped on piece 1: they exchange homes.
    Piece(0)->get_transform()->set_localPosition(NuvraEngine::Vector3{55.0f, 9.0f, 0.0f});
    window->DropPiece(0, Piece(1)->get_gameObject());
    EXPECT_EQ(X(0), Place(1).x);
    EXPECT_EQ(X(1), Place(0).x);
    Piece(0)->get_transform()->set_localPosition(NuvraEngine::Vector3{-300.0f, 0.0f, 0.0f});
    window->ReturnPiece(Piece(0));
    EXPECT_EQ(X(0), Place(1).x) << "the swap moved its home";

    NuvraEngine::GameObject* elsewhere = NewObject("3");
    Piece(2)->SetShown(false);
    const struct
    {
        const char* what;
        NuvraEngine::GameObject* hit;
    } returns[] = {{"nothing", nullptr}, {"a hidden piece", Piece(2)->get_gameObject()}, {"no piece", elsewhere},
                   {"itself", Piece(4)->get_gameObject()}};
    for (const auto& c : returns)
    {
        Piece(4)->get_transform()->set_localPosition(NuvraEngine::Vector3{-300.0f, 0.0f, 0.0f});
        window->DropPiece(4, c.hit);
        EXPECT_EQ(X(4), Place(4).x) << c.what;
        EXPECT_EQ(X(2), Place(2).x) << c.what;
        EXPECT_EQ(X(3), Place(3).x) << c.what;
    }
}
