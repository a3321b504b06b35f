// ActionListMgr: the action list feature's manager, a plain singleton. Built so far: its mode
// (0 until set) and counter, and the counter notice 3/102 (kind byte, subkind byte, UInt32
// number) shown as a tip in message style 7: kind 1 while the mode is 0 shows text 21271 with
// (number) for subkind 1, else 28086 with (subkind, number); kind 2 while the mode is 1 shows
// 21272 with (counter, number) for subkind 1, else 28135 with (counter, subkind, number); other
// kinds, or a mode that does not match, show nothing. Main thread.
// One of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

struct Packet;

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

    static void OnCounterNotice(Packet& packet);
    static void RegisterHandlers();

    static void RegisterClass(Runtime::ClassBuilder<ActionListMgr>& builder);

private:
    int32_t mode = 0;
    int32_t counter = 0;
};

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterActionListClasses();
