/*
 * Keeps one array of listener lists, indexed by the numeric value of the event kind. OnInit builds
 * the array, and GetListeners is where a kind is turned into its list for adding, removing,
 * dispatching and resetting. Its null result makes the first three do nothing for a kind out of
 * range or before OnInit has run.
 */
#include "game/features/events/KeyedEventMgr.h"

#include "game/lib/generic/ListenerList.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"

void KeyedEventMgr::OnInit()
{
    // A kind added to the enumeration before Count gets its list here by itself, but its name has
    // to be added to the table in RegisterKeyedEventClasses.
    lists = System::ArrayOf<Listeners*>::New(kKindCount);
    for (int32_t i = 0; i < kKindCount; ++i)
        lists->Data()[i] = Runtime::New<Listeners>();
}

KeyedEventMgr::Listeners* KeyedEventMgr::GetListeners(KeyedEventKind kind) const
{
    const int32_t index = static_cast<int32_t>(kind);
    // Count itself is 8 and fails this test, so the valid indexes are 0 to 7.
    if (lists == nullptr || index < 0 || index >= kKindCount)
        return nullptr;
    return lists->Data()[index];
}

void KeyedEventMgr::AddListener(KeyedEventKind kind, IListener<KeyedEventKind>* listener)
{
    if (Listeners* list = GetListeners(kind))
        list->Add(listener);
}

void KeyedEventMgr::RemoveListener(KeyedEventKind kind, IListener<KeyedEventKind>* listener)
{
    if (Listeners* list = GetListeners(kind))
        list->Remove(listener);
}

void KeyedEventMgr::Dispatch(KeyedEventKind kind)
{
    if (Listeners* list = GetListeners(kind))
        list->Dispatch(kind);
}

void KeyedEventMgr::DispatchAll()
{
    for (int32_t i = 0; i < kKindCount; ++i)
        Dispatch(static_cast<KeyedEventKind>(i));
}

// Needs OnInit to have run, since each list is used here directly.
void KeyedEventMgr::Reset()
{
    for (int32_t i = 0; i < kKindCount; ++i)
        GetListeners(static_cast<KeyedEventKind>(i))->Clear();
}

void KeyedEventMgr::RegisterClass(Runtime::ClassBuilder<KeyedEventMgr>& builder)
{
    builder.Field("lists", &KeyedEventMgr::lists);
}

void RegisterKeyedEventClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registration, so a second call returns without registering the names twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterEnum<KeyedEventKind>(game, "", "KeyedEventKind",
                                          {{"Kind0", KeyedEventKind::Kind0},
                                           {"Kind1", KeyedEventKind::Kind1},
                                           {"Kind2", KeyedEventKind::Kind2},
                                           {"Kind3", KeyedEventKind::Kind3},
                                           {"Kind4", KeyedEventKind::Kind4},
                                           {"Kind5", KeyedEventKind::Kind5},
                                           {"Kind6", KeyedEventKind::Kind6},
                                           {"Kind7", KeyedEventKind::Kind7}});
    Runtime::RegisterClass<KeyedEventMgr, System::Object>(game, "", "KeyedEventMgr");
}
