// PuzzleWindow: window 111, a picture cut into pieces put in order by dragging one piece onto
// another, which swaps the two; no server traffic. Shown, it gives every piece the picture's
// texture and scrambles the pieces with its start layout: piece layout[i] goes where piece i
// stood. A layout is taken whole or not at all: one of another length than the pieces, one with
// an entry that is no piece index or one naming a piece twice moves nothing (one warning). A
// dragged piece dropped on another shown piece swaps homes with it; dropped anywhere else it
// returns home. Piece i's object is named i. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class PuzzlePiece;
namespace NuvraEngine
{
class GameObject;
namespace UI
{
class RawImage;
class PointerEventData;
} // namespace UI
} // namespace NuvraEngine

class PuzzleWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 111;
    static constexpr int32_t kStartLayoutLength = 6;
    static constexpr uint8_t kStartLayout[kStartLayoutLength] = {4, 0, 5, 2, 1, 3};
    // The pictures of the local folder the window shows: the backdrop and the picture cut into pieces.
    static constexpr const char* kBackgroundName = "puzzle_background.png";
    static constexpr const char* kPictureName = "puzzle_picture.png";

    NuvraEngine::UI::RawImage* background = nullptr;
    System::ArrayOf<PuzzlePiece*>* pieces = nullptr;
    NuvraEngine::UI::RawImage* picture = nullptr;

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;
    void OnInit() override;

    // Loads the named picture of the local folder into the picture (left hidden), then OnPictureLoaded.
    void LoadPicture(System::String* name);
    // Every piece takes the picture's texture.
    void OnPictureLoaded();
    void ApplyLayout(System::ArrayOf<uint8_t>* layout);
    // The end of a piece's drag: what lies under the pointer decides.
    void OnDragEnd(NuvraEngine::UI::PointerEventData* eventData);
    // The drop of the piece of that index on the object hit first (null: nothing).
    void DropPiece(int32_t index, NuvraEngine::GameObject* hit);
    void SwapPieces(PuzzlePiece* a, PuzzlePiece* b);
    void ReturnPiece(PuzzlePiece* a);
    void OnClose();
    // The home of the piece (zero before a layout placed it).
    NuvraEngine::Vector3 GetHome(PuzzlePiece* piece) const;

    static void RegisterClass(Runtime::ClassBuilder<PuzzleWindow>& builder);

private:
    int32_t IndexOf(PuzzlePiece* piece) const;
    PuzzlePiece* PieceNamed(NuvraEngine::GameObject* object) const;

    System::ArrayOf<NuvraEngine::Vector3>* homes = nullptr;
};

// Registers the puzzle's classes in the game's assembly; later calls do nothing.
void RegisterPuzzleClasses();
