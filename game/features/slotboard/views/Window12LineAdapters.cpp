/*
 * Fills the lines of window 12's two lists through views that cache the widgets they drive. An
 * adapter's Fill finds the window, lets its view gather the line's widgets, then hands line index
 * and view to the window, whose fill can call the view's Show methods. Gather has to run before
 * those methods, since until then the widget pointers are null and the helpers skip them silently.
 * RegisterWindow12LineClasses makes the views and adapters known to the runtime.
 */
#include "game/features/slotboard/views/Window12LineAdapters.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/UIUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
// Named inside: the library's sources are compiled together.
namespace window12_lines
{
// Turns a child that the engine's object test refuses into a plain null, so the other helpers need
// no more than a pointer test.
NuvraEngine::GameObject* Child(NuvraEngine::GameObject* line, const char* name)
{
    NuvraEngine::GameObject* child = UIUtil::FindChildByName(line, System::String::NewUtf8(name));
    return NuvraEngine::Object::op_Implicit(child) ? child : nullptr;
}

// A null object gives a null image, so a line without its "Frame" child ends up with both frame
// and frameImage null.
NuvraEngine::UI::Image* ImageOf(NuvraEngine::GameObject* object)
{
    NuvraEngine::UI::Image* image = object != nullptr ? object->GetComponent<NuvraEngine::UI::Image>() : nullptr;
    return NuvraEngine::Object::op_Implicit(image) ? image : nullptr;
}

// Missing widgets are skipped here, so the views call this without testing what Gather found.
void Show(NuvraEngine::GameObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

void SetSprite(NuvraEngine::UI::Image* image, NuvraEngine::Sprite* sprite)
{
    if (image != nullptr)
        image->set_overrideSprite(sprite);
}

// The grade byte of the item's row; 0 for an item without one.
int32_t ItemGrade(uint16_t id)
{
    ItemRow row{};
    return DataMgr::get_Instance()->TryGetItem(id, row) ? row.grade : 0;
}
} // namespace window12_lines
} // namespace

void Window12LineViewA::Gather(NuvraEngine::GameObject* line)
{
    if (gathered)
        return;
    // Set before the lookups, so a missing child stays null and is not searched for again. The
    // widgets are those of the first line passed; a later call with another line changes nothing.
    gathered = true;
    icon = window12_lines::ImageOf(window12_lines::Child(line, "Icon"));
    frame = window12_lines::Child(line, "Frame");
    frameImage = window12_lines::ImageOf(frame);
    selectionMark = window12_lines::Child(line, "Selected");
}

void Window12LineViewA::ShowSelection(int32_t index, int32_t entryValue)
{
    // The mark is left as it stands, neither shown nor hidden, unless the value passes both parts:
    // 65538 (0x10002) has low byte 2 and goes on, while 65537 has low byte 1 and 258 is below
    // 65536, so both return here.
    if ((entryValue & 0xFF) < 2 || entryValue < 65536)
        return;
    window12_lines::Show(selectionMark, index == SlotBoardMgr::s_SelectedVisibleIndex);
}

void Window12LineViewA::ShowEntry(uint16_t id)
{
    if (id == 0)
    {
        window12_lines::SetSprite(icon, nullptr);
        // frameImage keeps its last sprite while the frame is hidden; the next nonzero id sets it
        // anew.
        window12_lines::Show(frame, false);
        return;
    }
    window12_lines::SetSprite(icon, GameUtil::GetItemIconSprite(id));
    window12_lines::Show(frame, true);
    window12_lines::SetSprite(frameImage, GameUtil::GetNumberedSprite(window12_lines::ItemGrade(id)));
}

void Window12LineViewA::RegisterClass(Runtime::ClassBuilder<Window12LineViewA>& builder)
{
    builder.Field("icon", &Window12LineViewA::icon, Runtime::kFieldPublic);
    builder.Field("frame", &Window12LineViewA::frame, Runtime::kFieldPublic);
    builder.Field("frameImage", &Window12LineViewA::frameImage, Runtime::kFieldPublic);
    builder.Field("selectionMark", &Window12LineViewA::selectionMark, Runtime::kFieldPublic);
}

void Window12LineViewB::Gather(NuvraEngine::GameObject* line)
{
    if (gathered)
        return;
    gathered = true;
    icon = window12_lines::ImageOf(window12_lines::Child(line, "Icon"));
    border = window12_lines::ImageOf(window12_lines::Child(line, "Border"));
    frame = window12_lines::Child(line, "Frame");
    frameImage = window12_lines::ImageOf(frame);
    selectionMark = window12_lines::Child(line, "Selected");
    mark = window12_lines::Child(line, "Mark");
}

void Window12LineViewB::SetMarkVisible(bool flag) { window12_lines::Show(mark, flag); }

void Window12LineViewB::ShowSelection(int32_t index)
{
    // No entry value is tested here, so every call sets the mark, shown or hidden.
    window12_lines::Show(selectionMark, index == CharacterSlotMgr::GetSelectedIndex());
}

void Window12LineViewB::ShowEntry(uint16_t id)
{
    if (id == 0)
    {
        // A recycled line keeps no grade border of the character it showed before.
        window12_lines::SetSprite(icon, nullptr);
        window12_lines::SetSprite(border, nullptr);
        window12_lines::Show(frame, false);
        return;
    }
    // An id without an item row counts as grade 0 and so asks for sprite 1; a grade byte of 3 asks
    // for 4. Border and badge share this raised number.
    const int32_t grade = window12_lines::ItemGrade(id) + 1;
    window12_lines::SetSprite(icon, GameUtil::GetItemIconSprite(id));
    window12_lines::SetSprite(border, GameUtil::GetSpriteByGrade(grade));
    window12_lines::Show(frame, true);
    window12_lines::SetSprite(frameImage, GameUtil::GetNumberedSprite(grade));
}

void Window12LineViewB::RegisterClass(Runtime::ClassBuilder<Window12LineViewB>& builder)
{
    builder.Field("icon", &Window12LineViewB::icon, Runtime::kFieldPublic);
    builder.Field("border", &Window12LineViewB::border, Runtime::kFieldPublic);
    builder.Field("frame", &Window12LineViewB::frame, Runtime::kFieldPublic);
    builder.Field("frameImage", &Window12LineViewB::frameImage, Runtime::kFieldPublic);
    builder.Field("selectionMark", &Window12LineViewB::selectionMark, Runtime::kFieldPublic);
    builder.Field("mark", &Window12LineViewB::mark, Runtime::kFieldPublic);
}

// Made together with the adapter, so Fill uses the view without a null test.
Window12LineA::Window12LineA() : view(Runtime::New<Window12LineViewA>()) {}

void Window12LineA::Fill(int32_t line)
{
    // Without the window nothing is gathered either; the child lookup waits for the first fill
    // that finds it.
    EntryProgressWindow* window = EntryProgressWindow::Find();
    if (window == nullptr)
        return;
    view->Gather(get_gameObject());
    window->FillLine(line, view);
}

NuvraEngine::GameObject* Window12LineA::GetGameObject() { return get_gameObject(); }

void Window12LineA::RegisterClass(Runtime::ClassBuilder<Window12LineA>& builder)
{
    // The interface is declared here because the RegisterClass call below names just the base
    // class.
    builder.Implements<IListItem>();
    builder.Field("view", &Window12LineA::view);
}

Window12LineB::Window12LineB() : view(Runtime::New<Window12LineViewB>()) {}

// Takes the same path as Window12LineA::Fill, but ends in FillSecondLine, which takes a view B.
void Window12LineB::Fill(int32_t line)
{
    EntryProgressWindow* window = EntryProgressWindow::Find();
    if (window == nullptr)
        return;
    view->Gather(get_gameObject());
    window->FillSecondLine(line, view);
}

NuvraEngine::GameObject* Window12LineB::GetGameObject() { return get_gameObject(); }

void Window12LineB::RegisterClass(Runtime::ClassBuilder<Window12LineB>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("view", &Window12LineB::view);
}

void RegisterWindow12LineClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before registering, so a repeated or nested call returns without registering a class
    // twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window12LineViewA, System::Object>(game, "", "Window12LineViewA");
    Runtime::RegisterClass<Window12LineViewB, System::Object>(game, "", "Window12LineViewB");
    Runtime::RegisterClass<Window12LineA, NuvraEngine::MonoBehaviour>(game, "", "Window12LineA");
    Runtime::RegisterClass<Window12LineB, NuvraEngine::MonoBehaviour>(game, "", "Window12LineB");
}
