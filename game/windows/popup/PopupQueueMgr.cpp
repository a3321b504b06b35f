/*
 * Moves popup records through three lists: an add puts a record in a pending list, a take moves it
 * to the common shown list, and Release drops it from there. Whoever takes a record must release
 * it, since CheckIdle leaves the window open as long as the shown list holds anything. No method
 * here calls CheckIdle, so the caller has to do so after a release.
 */
#include "game/windows/popup/PopupQueueMgr.h"

#include "game/ui/UIMgr.h"
#include "game/windows/popup/PopupWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

using System::Collections::Generic::List;

namespace
{
// Both kinds pass the same shown list, so GetShownCount counts texts and numbers together. With A
// and B pending the call returns A and leaves B; an empty list gives null and changes nothing.
PopupRecord* TakeFirst(List<PopupRecord*>* pending, List<PopupRecord*>* shown)
{
    if (pending->GetCount() == 0)
        return nullptr;
    // Read before the removal, because RemoveAt(0) shifts the later records down and index 0 would
    // then name the next one.
    PopupRecord* record = pending->Get(0);
    pending->RemoveAt(0);
    shown->Add(record);
    return record;
}

// Gives null both without a UI manager and when the lookup fails, so the clear methods can empty
// their lists with no window there.
PopupWindow* ShownPopupWindow()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    PopupWindow* window = nullptr;
    return UIMgr::get_Instance()->TryGetWindow<PopupWindow>(PopupQueueMgr::kWindowId, window) ? window : nullptr;
}
} // namespace

// No method replaces these lists later, which is why the others use them without null checks.
PopupQueueMgr::PopupQueueMgr()
{
    pendingTexts = Runtime::New<List<PopupRecord*>>();
    pendingNumbers = Runtime::New<List<PopupRecord*>>();
    shown = Runtime::New<List<PopupRecord*>>();
}

void PopupQueueMgr::AddText(System::String* text, NuvraEngine::Color colour, NuvraEngine::Vector3 position,
                            float duration)
{
    auto* record = Runtime::New<PopupRecord>();
    record->text = text != nullptr ? text : System::String::GetEmpty();
    record->colour = colour;
    record->position = position;
    record->duration = duration;
    pendingTexts->Add(record);
    OpenWindow9();
}

void PopupQueueMgr::AddNumber(uint32_t first, uint32_t second, NuvraEngine::Color colour,
                              NuvraEngine::Vector3 position, float duration)
{
    // With the pair 5/1 pending, adding 8/2 removes 5/1 first, so 5/1 is never taken. A number
    // already taken is in the shown list and stays untouched.
    if (pendingNumbers->GetCount() > 0)
        pendingNumbers->RemoveAt(pendingNumbers->GetCount() - 1);
    auto* record = Runtime::New<PopupRecord>();
    record->firstValue = first;
    record->secondValue = second;
    record->text = System::String::GetEmpty();
    record->colour = colour;
    record->position = position;
    record->duration = duration;
    pendingNumbers->Add(record);
    OpenWindow9();
}

// Both adds queue their record before calling this, so a window that opens at once already finds
// it. Without a UI manager the record waits in its list.
void PopupQueueMgr::OpenWindow9()
{
    if (!UIMgr::HasInstance())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    if (!ui->IsWindowVisible(kWindowId))
        ui->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

bool PopupQueueMgr::HasPendingText() const { return pendingTexts->GetCount() > 0; }
bool PopupQueueMgr::HasPendingNumber() const { return pendingNumbers->GetCount() > 0; }
PopupRecord* PopupQueueMgr::TakeNextText() { return TakeFirst(pendingTexts, shown); }
PopupRecord* PopupQueueMgr::TakeNextNumber() { return TakeFirst(pendingNumbers, shown); }
int32_t PopupQueueMgr::GetShownCount() const { return shown->GetCount(); }

// A record that is not in the list is ignored, so a second release of the same one changes
// nothing.
void PopupQueueMgr::Release(PopupRecord* record)
{
    if (record != nullptr)
        shown->Remove(record);
}

void PopupQueueMgr::CheckIdle()
{
    if (HasPendingText() || HasPendingNumber() || shown->GetCount() > 0 || !UIMgr::HasInstance())
        return;
    UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

// The shown list is not touched directly: texts already taken still count in CheckIdle until
// Release is called for them.
void PopupQueueMgr::ClearTexts()
{
    pendingTexts->Clear();
    if (PopupWindow* window = ShownPopupWindow())
        window->ResetTextItems();
}

void PopupQueueMgr::ClearNumbers()
{
    pendingNumbers->Clear();
    if (PopupWindow* window = ShownPopupWindow())
        window->ResetNumberItems();
}

void PopupRecord::RegisterClass(Runtime::ClassBuilder<PopupRecord>& builder)
{
    builder.Field("firstValue", &PopupRecord::firstValue, Runtime::kFieldPublic);
    builder.Field("secondValue", &PopupRecord::secondValue, Runtime::kFieldPublic);
    builder.Field("text", &PopupRecord::text, Runtime::kFieldPublic);
    builder.Field("position", &PopupRecord::position, Runtime::kFieldPublic);
    builder.Field("duration", &PopupRecord::duration, Runtime::kFieldPublic);
    builder.Field("colour", &PopupRecord::colour, Runtime::kFieldPublic);
}

void PopupQueueMgr::RegisterClass(Runtime::ClassBuilder<PopupQueueMgr>& builder)
{
    builder.Field("pendingTexts", &PopupQueueMgr::pendingTexts);
    builder.Field("pendingNumbers", &PopupQueueMgr::pendingNumbers);
    builder.Field("shown", &PopupQueueMgr::shown);
}
