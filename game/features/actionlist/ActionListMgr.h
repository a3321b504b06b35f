// ActionListMgr: the action list feature's manager, a plain singleton. Built so far: its mode
// (0 until set) and counter, and the counter notice 3/102 (kind byte, subkind byte, UInt32
// number) shown as a tip in message style 7: kind 1 while the mode is 0 shows text 21271 with
// (number) for subkind 1, else 28086 with (subkind, number); kind 2 while the mode is 1 shows
// 21272 with (counter, number) for subkind 1, else 28135 with (counter, subkind, number); other
// kinds, or a mode that does not match, show nothing. Its windows' lists: two lists of action
// entries (a caption text id, the name of an icon asset and the action run when the entry is
// chosen) and a list of item entries (an item id and a count), set by the feature that fills
// them; GetAction, GetActionB and GetItem give a zeroed entry outside their list. Main thread.
// One of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct Packet;
namespace System
{
class String;
}
namespace NuvraEngine::Events
{
class EngineAction;
}

struct ActionEntry
{
    uint32_t captionText;
    System::String* iconName;
    NuvraEngine::Events::EngineAction* action;

    static void RegisterClass(Runtime::ClassBuilder<ActionEntry>& builder);
};

struct ActionItemEntry
{
    uint16_t itemId;
    uint32_t count;

    static void RegisterClass(Runtime::ClassBuilder<ActionItemEntry>& builder);
};

class ActionListMgr final : public Singleton<ActionListMgr>
{
public:
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kCounterNoticeSubtype = 102;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint32_t kFirstNoticeText = 21271;
    static constexpr uint32_t kFirstSubkindNoticeText = 28086;
    static constexpr uint32_t kCounterNoticeText = 21272;
    static constexpr uint32_t kCounterSubkindNoticeText = 28135;

    ActionListMgr() {}

    int32_t GetMode() const { return mode; }
    void SetMode(int32_t value) { mode = value; }
    int32_t GetCounter() const { return counter; }
    void SetCounter(int32_t value) { counter = value; }

    // Null empties a list.
    void SetActions(System::ArrayOf<ActionEntry>* value) { actions = value; }
    void SetActionsB(System::ArrayOf<ActionEntry>* value) { actionsB = value; }
    void SetItems(System::ArrayOf<ActionItemEntry>* value) { items = value; }
    ActionEntry GetAction(int32_t line) const { return At(actions, line); }
    ActionEntry GetActionB(int32_t line) const { return At(actionsB, line); }
    ActionItemEntry GetItem(int32_t line) const { return At(items, line); }

    static void OnCounterNotice(Packet& packet);
    static void RegisterHandlers();

    static void RegisterClass(Runtime::ClassBuilder<ActionListMgr>& builder);

private:
    template <class T>
    static T At(System::ArrayOf<T>* list, int32_t line)
    {
        return list != nullptr && line >= 0 && line < list->GetLength() ? list->Data()[line] : T{};
    }

    int32_t mode = 0;
    int32_t counter = 0;
    System::ArrayOf<ActionEntry>* actions = nullptr;
    System::ArrayOf<ActionEntry>* actionsB = nullptr;
    System::ArrayOf<ActionItemEntry>* items = nullptr;
};

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterActionListClasses();
