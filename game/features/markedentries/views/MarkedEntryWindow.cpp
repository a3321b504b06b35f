/*
 * Shows the marked entries in window 115 and holds the manager's lookups beside the window that
 * uses them. A new entry list reaches the screen through the static listener: it looks the window
 * up, ListEntries sets the line count and refreshes, and the rows then call SetRowId and
 * SetRowMark with their index. InitWidgets has to run before OnInit, which works on the parts
 * found there. A part that was not found stays null, and the methods using it skip it.
 */
#include "game/features/markedentries/views/MarkedEntryWindow.h"
#include "game/features/markedentries/views/Window115Line.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/features/markedentries/MarkedEntryMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Object;

int32_t MarkedEntryMgr::GetCount() const
{
    return entries != nullptr ? entries->GetLength() : 0;
}

MarkedEntry MarkedEntryMgr::GetEntry(int32_t index) const
{
    // GetCount is 0 for a null list, so At is reached only with a list and an index inside it.
    // Elsewhere the zeroed entry has mark 0, which SetRowMark turns into a hidden mark.
    return index >= 0 && index < GetCount() ? entries->At(index) : MarkedEntry{};
}

System::String* MarkedEntryWindow::GetWindowName()
{
    return System::String::NewUtf8("Wi115MarkedEntries");
}

void MarkedEntryWindow::InitWidgets()
{
    GameObject* self = get_gameObject();
    if (GameObject* part = UIUtil::FindChildByName(self, System::String::NewUtf8(kListName)); Object::op_Implicit(part))
        list = part->GetComponent<LoopScrollList>();
    if (GameObject* part = UIUtil::FindChildByName(self, System::String::NewUtf8(kTitleName)); Object::op_Implicit(part))
        titleText = part->GetComponent<NuvraEngine::UI::Text>();
}

void MarkedEntryWindow::OnInit()
{
    if (list != nullptr && Object::op_Implicit(list))
    {
        list->EnsureInit();
        list->SetLineCount(0);
    }
    ShowTitle();
    // Installing the listener does not call it: entries set earlier stay unlisted until the next
    // SetEntries or a direct ListEntries.
    MarkedEntryMgr::SetEntriesChangedListener(&OnEntriesChanged);
}

// Static, so no window pointer is kept: the window is looked up on each change, and a change while
// it is not loaded does nothing here.
void MarkedEntryWindow::OnEntriesChanged()
{
    MarkedEntryWindow* window = nullptr;
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow(kWindowId, window))
        window->ListEntries();
}

void MarkedEntryWindow::ListEntries()
{
    if (list == nullptr || !Object::op_Implicit(list))
        return;
    // The count goes first, so the refresh fills rows against the new length.
    list->SetLineCount(MarkedEntryMgr::get_Instance()->GetCount());
    list->RefreshItems();
}

void MarkedEntryWindow::SetRowId(int32_t index, NuvraEngine::UI::Text* label)
{
    if (label == nullptr || !Object::op_Implicit(label))
        return;
    const MarkedEntryMgr* mgr = MarkedEntryMgr::get_Instance();
    // Tested apart from GetEntry, because its zeroed entry looks the same as a real one with id 0:
    // the real one shows 0, a row past the end shows nothing.
    const bool held = index >= 0 && index < mgr->GetCount();
    label->set_text(System::String::NewUtf8(held ? std::to_string(mgr->GetEntry(index).id).c_str() : ""));
}

void MarkedEntryWindow::ShowTitle()
{
    if (titleText != nullptr && Object::op_Implicit(titleText))
        titleText->set_text(TextUtil::GetText(kTitleText));
}

void MarkedEntryWindow::SetRowMark(int32_t index, GameObject* mark)
{
    if (mark != nullptr && Object::op_Implicit(mark))
        mark->SetActive(MarkedEntryMgr::get_Instance()->GetEntry(index).mark != 0);
    // Each filled row comes through here; asking IsInvoking first keeps the repeat at one, however
    // many rows are filled.
    System::String* method = System::String::NewUtf8(kRepeatingMethod);
    if (!IsInvoking(method))
        InvokeRepeating(method, 0.0f, 1.0f);
}

System::String* MarkedEntryWindow::RemainingText()
{
    return GameUtil::FormatRemaining(DataMgr::get_Instance()->GetServerNow(), endDate);
}

void MarkedEntry::RegisterClass(Runtime::ClassBuilder<MarkedEntry>& builder)
{
    builder.Field("mark", &MarkedEntry::mark, Runtime::kFieldPublic);
    builder.Field("id", &MarkedEntry::id, Runtime::kFieldPublic);
}

void MarkedEntryMgr::RegisterClass(Runtime::ClassBuilder<MarkedEntryMgr>& builder)
{
    builder.Field("entries", &MarkedEntryMgr::entries);
}

void MarkedEntryWindow::RegisterClass(Runtime::ClassBuilder<MarkedEntryWindow>& builder)
{
    builder.Field("list", &MarkedEntryWindow::list);
    builder.Field("endDate", &MarkedEntryWindow::endDate);
    builder.Field("titleText", &MarkedEntryWindow::titleText);
    builder.Method<&MarkedEntryWindow::ShowTitle>("ShowTitle");
    // Registered under the very name SetRowMark hands to InvokeRepeating, which finds the method
    // by that name.
    builder.Method<&MarkedEntryWindow::RemainingText>(kRepeatingMethod);
}

void RegisterMarkedEntryClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // These come before the window's own class, which has WindowBase as its base and a
    // LoopScrollList field.
    RegisterGameUIClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<MarkedEntry>(game, "", "MarkedEntry");
    Runtime::RegisterClass<MarkedEntryMgr, System::Object>(game, "", "MarkedEntryMgr");
    Runtime::RegisterClass<MarkedEntryWindow, WindowBase>(game, "", "MarkedEntryWindow");
    Runtime::RegisterClass<Window115Line, NuvraEngine::MonoBehaviour>(game, "", "Window115Line");
}
