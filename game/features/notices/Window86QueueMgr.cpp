/*
 * Runs window 86 through its queue as a chain of callbacks. ShowNext sets busy and gives Show a
 * delegate that calls ShowNext again; Show keeps it in onClosed, and WindowClosed invokes it,
 * until an empty queue leads to Reset. The busy flag separates such a run from a single Show with
 * a caller's own callback.
 */
#include "game/features/notices/Window86QueueMgr.h"

#include "game/framework/update/LoadDoneCallback.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
void ShowWindow86(int32_t first, int32_t second)
{
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = first;
    args->At(1) = second;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(Window86QueueMgr::kWindowId, args);
}

void HideWindow86()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(Window86QueueMgr::kWindowId, true);
}

void ShowNextQueued()
{
    Window86QueueMgr::get_Instance()->ShowNext();
}
} // namespace

void Window86Item::RegisterClass(Runtime::ClassBuilder<Window86Item>& builder)
{
    builder.Field("Id", &Window86Item::Id, Runtime::kFieldPublic);
    builder.Field("Param", &Window86Item::Param, Runtime::kFieldPublic);
}

Window86QueueMgr::Window86QueueMgr() : queue(Runtime::New<System::Collections::Generic::List<Window86Item*>>()) {}

void Window86QueueMgr::Enqueue(int32_t id, int32_t param)
{
    queue->Add(Runtime::New<Window86Item>(id, param));
}

void Window86QueueMgr::ShowNext()
{
    if (queue->GetCount() == 0)
    {
        // Reset comes before hiding, so a WindowClosed call caused by the hiding finds no callback
        // and does not start ShowNext again.
        Reset();
        HideWindow86();
        return;
    }
    busy = true;
    auto* next = static_cast<LoadDoneCallback*>(System::Delegate::Of<&ShowNextQueued>(Runtime::ClassOf<LoadDoneCallback>(), nullptr));
    // Show searches by id and takes the first match, which for the first pair's id is that pair
    // itself, even if the id is queued twice.
    Show(queue->Get(0)->Id, next);
}

void Window86QueueMgr::Show(int32_t id, LoadDoneCallback* callback)
{
    onClosed = callback;
    const int32_t index = IndexOf(id);
    if (index < 0)
    {
        ShowWindow86(id, kNotQueuedParam);
        return;
    }
    current = queue->Get(index);
    // Taken off before the window opens, so the next ShowNext finds the following pair.
    queue->RemoveAt(index);
    ShowWindow86(current->Id, current->Param);
}

int32_t Window86QueueMgr::IndexOf(int32_t id) const
{
    for (int32_t i = 0; i < queue->GetCount(); ++i)
    {
        if (queue->Get(i)->Id == id)
            return i;
    }
    return -1;
}

void Window86QueueMgr::WindowClosed()
{
    // During a run the window stays open here: the callback either shows the next pair in it or
    // hides it when none is left.
    if (!busy)
        HideWindow86();
    if (onClosed != nullptr)
        onClosed->Invoke();
    // Read again because the callback may have changed busy. If a run is going on, onClosed
    // already belongs to the pair now shown and has to stay.
    if (!busy)
        onClosed = nullptr;
}

void Window86QueueMgr::Reset()
{
    busy = false;
    current = nullptr;
    onClosed = nullptr;
    queue->Clear();
}

int32_t Window86QueueMgr::GetQueuedCount() const
{
    return queue->GetCount();
}

void Window86QueueMgr::RegisterClass(Runtime::ClassBuilder<Window86QueueMgr>& builder)
{
    builder.Field("busy", &Window86QueueMgr::busy);
    builder.Field("current", &Window86QueueMgr::current);
    builder.Field("onClosed", &Window86QueueMgr::onClosed);
    builder.Field("queue", &Window86QueueMgr::queue);
}

void RegisterWindow86QueueClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window86Item, System::Object>(game, "", "Window86Item");
    Runtime::RegisterClass<Window86QueueMgr, System::Object>(game, "", "Window86QueueMgr");
}
