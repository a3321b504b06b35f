/*
 * Runs a swap puzzle on two parallel arrays: the pieces and the local position each one rests at,
 * its home. Showing the window starts the picture load and applies the start layout, which fills
 * the homes; the load's callback passes the texture on to the pieces. When a drag ends, a raycast
 * finds what lies under the pointer, and the drop either exchanges two homes or puts the piece
 * back on its own. Until a layout has been accepted there are no homes, and swapping or returning
 * a piece does nothing.
 */
#include "game/features/puzzle/views/PuzzleWindow.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/RaycastResult.h"
#include "game/ui/UIMgr.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "game/features/puzzle/views/PuzzlePiece.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <vector>

namespace
{
// False for a null reference and for an object the engine has destroyed, so callers need no null
// test of their own.
bool LivePiece(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void RefuseLayout(const std::string& why)
{
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(("Puzzle: the layout is refused: " + why).c_str()));
}
} // namespace

System::String* PuzzleWindow::GetWindowName()
{
    return System::String::NewUtf8("UI111Puzzle");
}

// Each showing applies the layout to the positions the pieces have at that moment, so a second
// showing permutes the arrangement the first one left.
void PuzzleWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    LoadPicture(System::String::NewUtf8(kPictureName));
    auto* layout = System::ArrayOf<uint8_t>::New(kStartLayoutLength);
    for (int32_t i = 0; i < kStartLayoutLength; ++i)
        layout->At(i) = kStartLayout[i];
    // This does not wait for the picture. SetTexture keeps the shown flag, so pieces end up
    // textured and visible whichever of the two finishes first.
    ApplyLayout(layout);
}

void PuzzleWindow::OnInit()
{
    if (LivePiece(background))
        LocalImageCache::LoadImage(System::String::NewUtf8(kBackgroundName), background, true, nullptr);
}

void PuzzleWindow::LoadPicture(System::String* name)
{
    LocalImageCache::LoadImage(name, picture, false,
                               static_cast<LoadDoneCallback*>(System::Delegate::Of<&PuzzleWindow::OnPictureLoaded>(
                                   Runtime::ClassOf<LoadDoneCallback>(), this)));
}

void PuzzleWindow::OnPictureLoaded()
{
    // The picture only carries the texture: it is read back from there, and if the picture is gone
    // the pieces get null.
    NuvraEngine::Texture* texture = LivePiece(picture) ? picture->get_sourceTexture() : nullptr;
    for (int32_t i = 0; pieces != nullptr && i < pieces->GetLength(); ++i)
    {
        if (LivePiece(pieces->At(i)))
            pieces->At(i)->SetTexture(texture);
    }
}

void PuzzleWindow::ApplyLayout(System::ArrayOf<uint8_t>* layout)
{
    if (layout == nullptr || pieces == nullptr)
        return;
    const int32_t count = pieces->GetLength();
    if (layout->GetLength() != count)
    {
        RefuseLayout(std::to_string(layout->GetLength()) + " entries for " + std::to_string(count) + " pieces");
        return;
    }
    // The loops below use every piece without testing it, so one that is gone has to refuse the
    // layout here.
    for (int32_t i = 0; i < count; ++i)
    {
        if (!LivePiece(pieces->At(i)))
        {
            RefuseLayout("piece " + std::to_string(i) + " is gone");
            return;
        }
    }
    // Every home is worked out before any piece moves: a layout is taken whole or not at all.
    std::vector<NuvraEngine::Vector3> next(static_cast<size_t>(count));
    // Marks the pieces already named. With as many entries as pieces, all in range and none
    // repeated, the layout is a permutation, so every element of next is filled once the loop
    // ends.
    std::vector<bool> placed(static_cast<size_t>(count), false);
    for (int32_t i = 0; i < count; ++i)
    {
        const uint8_t c = layout->At(i);
        // The entry is unsigned, so the upper bound is enough. This test must come before placed
        // and next are indexed with it.
        if (c >= count)
        {
            RefuseLayout("entry " + std::to_string(i) + " names piece " + std::to_string(c));
            return;
        }
        if (placed[c])
        {
            RefuseLayout("piece " + std::to_string(c) + " is named twice");
            return;
        }
        placed[c] = true;
        // Entry i gives the place, its value the piece. With the start layout, i = 0 holds 4, so
        // piece 4 gets the position of piece 0; i = 1 holds 0, so piece 0 gets that of piece 1.
        next[c] = pieces->At(i)->get_transform()->get_localPosition();
    }
    // Replaced only once the layout has passed every check, so a refused one leaves the earlier
    // homes in force.
    homes = System::ArrayOf<NuvraEngine::Vector3>::New(count);
    for (int32_t j = 0; j < count; ++j)
    {
        homes->At(j) = next[static_cast<size_t>(j)];
        pieces->At(j)->get_transform()->set_localPosition(homes->At(j));
        pieces->At(j)->SetShown(true);
    }
}

// Compares by reference; -1 stands for a piece that is not in the array and for a missing array.
int32_t PuzzleWindow::IndexOf(PuzzlePiece* piece) const
{
    for (int32_t i = 0; pieces != nullptr && i < pieces->GetLength(); ++i)
        if (pieces->At(i) == piece)
            return i;
    return -1;
}

PuzzlePiece* PuzzleWindow::PieceNamed(NuvraEngine::GameObject* object) const
{
    if (!LivePiece(object) || pieces == nullptr)
        return nullptr;
    System::String* name = object->get_name();
    const std::string text = name == nullptr ? std::string() : System::String::ToUtf8(name);
    // Digits only, and at most six of them, so stoi cannot throw: the largest value is 999999. A
    // name such as "Frame" or "-1" is no piece.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6)
        return nullptr;
    const int32_t index = std::stoi(text);
    return index < pieces->GetLength() ? pieces->At(index) : nullptr;
}

NuvraEngine::Vector3 PuzzleWindow::GetHome(PuzzlePiece* piece) const
{
    const int32_t index = IndexOf(piece);
    return homes == nullptr || index < 0 || index >= homes->GetLength() ? NuvraEngine::Vector3{0.0f, 0.0f, 0.0f}
                                                                       : homes->At(index);
}

// Piece a is the dragged one. Its current position is wherever the drag left it, so its stored
// home is used for b, while b has not moved and its position can be read directly.
void PuzzleWindow::SwapPieces(PuzzlePiece* a, PuzzlePiece* b)
{
    const int32_t ia = IndexOf(a);
    const int32_t ib = IndexOf(b);
    if (ia < 0 || ib < 0 || homes == nullptr)
        return;
    const NuvraEngine::Vector3 earlier = homes->At(ia);
    homes->At(ia) = b->get_transform()->get_localPosition();
    homes->At(ib) = earlier;
    a->get_transform()->set_localPosition(homes->At(ia));
    b->get_transform()->set_localPosition(homes->At(ib));
}

void PuzzleWindow::ReturnPiece(PuzzlePiece* a)
{
    const int32_t index = IndexOf(a);
    if (index >= 0 && homes != nullptr)
        a->get_transform()->set_localPosition(homes->At(index));
}

// Swaps with another shown piece under the pointer and in every other case sends the piece home,
// so a drop never leaves it where it was let go.
void PuzzleWindow::DropPiece(int32_t index, NuvraEngine::GameObject* hit)
{
    if (pieces == nullptr || index < 0 || index >= pieces->GetLength() || !LivePiece(pieces->At(index)))
        return;
    PuzzlePiece* piece = pieces->At(index);
    PuzzlePiece* other = nullptr;
    // A numeric name alone does not prove a piece; the object must also share the dragged piece's
    // parent.
    if (LivePiece(hit) && hit->get_transform()->get_parent() == piece->get_transform()->get_parent())
        other = PieceNamed(hit);
    if (other != nullptr && other != piece && other->IsShown())
        SwapPieces(piece, other);
    else
        ReturnPiece(piece);
}

void PuzzleWindow::OnDragEnd(NuvraEngine::UI::PointerEventData* eventData)
{
    if (eventData == nullptr)
        return;
    PuzzlePiece* piece = PieceNamed(eventData->pointerDrag);
    if (piece == nullptr)
        return;
    NuvraEngine::GameObject* dragged = piece->get_gameObject();
    // The dragged piece is under the pointer itself and would be hit first. It is switched off for
    // the raycast and back on at the end, with no return in between.
    dragged->SetActive(false);
    NuvraEngine::GameObject* hit = nullptr;
    // Without an event system the hit stays null, and DropPiece returns the piece home.
    if (NuvraEngine::UI::EventSystem* events = NuvraEngine::UI::EventSystem::get_current())
    {
        auto* pointer = Runtime::New<NuvraEngine::UI::PointerEventData>(events);
        const NuvraEngine::Vector3 mouse = NuvraEngine::Input::get_mousePosition();
        pointer->position = NuvraEngine::Vector2{mouse.x, mouse.y};
        auto* results = Runtime::New<System::Collections::Generic::List<NuvraEngine::UI::RaycastResult>>();
        events->RaycastAll(pointer, results);
        // The first result is the frontmost object. Only that one counts, so something lying over
        // a piece blocks the swap.
        if (results->GetCount() > 0)
            hit = results->Get(0).gameObject;
    }
    DropPiece(IndexOf(piece), hit);
    dragged->SetActive(true);
}

void PuzzleWindow::OnClose()
{
    UIMgr::get_Instance()->GoBack();
}

void PuzzleWindow::RegisterClass(Runtime::ClassBuilder<PuzzleWindow>& builder)
{
    builder.Field("background", &PuzzleWindow::background, Runtime::kFieldPublic);
    builder.Field("pieces", &PuzzleWindow::pieces, Runtime::kFieldPublic);
    builder.Field("picture", &PuzzleWindow::picture, Runtime::kFieldPublic);
    builder.Field("homes", &PuzzleWindow::homes);
    builder.Method<&PuzzleWindow::OnDragEnd>("OnDragEnd");
    builder.Method<&PuzzleWindow::OnClose>("OnClose");
}

void RegisterPuzzleClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PuzzlePiece, NuvraEngine::MonoBehaviour>(game, "", "PuzzlePiece");
    Runtime::RegisterClass<PuzzleWindow, WindowBase>(game, "", "PuzzleWindow");
}
