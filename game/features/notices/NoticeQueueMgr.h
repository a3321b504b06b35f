// NoticeQueueMgr: the queue of what window 10 (the level notice window) shows, one item at a
// time: level records (queued when the server reports a change of a tracked value, hub channel
// 6) go before level notices (queued by the main window's family). ShowNext runs when the server
// reports progress (3/100, through OnTriggered, which waits for the main screen or window 45 while
// DeferToMainScreen is set) and when the main screen comes back (hub channel 0: window 10 or 6
// hidden while window 2 is visible, or window 45 or 2 shown; when that shows nothing on window 10
// while window 2 is visible, the main screen's installed prompt runs). Notices show only while
// window 2 is visible; a notice starts at its first pair whose guide trigger's flag the player lacks. The
// window's queries answer about the item on display. Registered with the hub from its first
// use. Plain singleton; main thread.
// Block 3 of the game's features.
#pragma once

#include "game/data/records/UnlockEntryRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/framework/Singleton.h"
#include "game/ui/NavEntry.h"
#include "game/features/events/HubChannel.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One queued item: Kind 0 taken from the records, 1 a level notice.
class LevelNotice final : public System::Object
{
public:
    int32_t Kind = 0;
    PlayerLevelRow Record{};

    static void RegisterClass(Runtime::ClassBuilder<LevelNotice>& builder);
};

class NoticeQueueMgr final : public Singleton<NoticeQueueMgr>,
                             public IGameEventListener<WindowEvent>,
                             public IGameEventListener<TrackedValueEvent>
{
public:
    static constexpr int32_t kWindowId = 10;
    static constexpr int32_t kMainWindowId = 2;
    static constexpr int32_t kRewardWindowId = 6;
    static constexpr int32_t kFeatureWindowId = 45;

    NoticeQueueMgr();
    void OnInit();
    void OnRelease();
    void Register();
    void Unregister();

    void OnGameEvent(WindowEvent event) override;
    void OnGameEvent(TrackedValueEvent event) override;
    void OnWindowVisibility(int32_t windowId, int32_t action);
    void OnValueChanged();

    void OnTriggered();
    // Run when the main screen comes back (the window events above) and the queue shows nothing
    // on window 10: the main screen's prompts that wait for it (the level packs' new band,
    // installed by the activities; null: none).
    static void SetMainScreenPrompt(void (*prompt)()) { s_MainScreenPrompt = prompt; }
    void SetDeferToMainScreen(bool value) { deferToMainScreen = value; }
    bool GetDeferToMainScreen() const { return deferToMainScreen; }
    void QueueLevelNotice(bool add);
    void ShowNext();
    void ShowNextNotice();

    // Window 10's queries about the item on display.
    int32_t GetNoticeKind() const;
    uint16_t GetNoticeLevel() const;
    System::String* GetText1() const;
    System::String* GetText2() const;
    System::String* GetText3() const;
    uint8_t GetNoticeValue() const;
    // The bytes of the pair at PairIndex (0 outside the record's pairs).
    uint8_t GetPairFirst() const;
    uint8_t GetPairSecond() const;
    bool AdvancePair();

    void SetFromNoticeQueue(bool value) { fromNoticeQueue = value; }
    bool GetFromNoticeQueue() const { return fromNoticeQueue; }
    void SetPairIndex(int32_t value) { pairIndex = value; }
    int32_t GetPairIndex() const { return pairIndex; }
    int32_t GetRecordCount() const;
    int32_t GetNoticeCount() const;
    // Records and notices still queued.
    int32_t GetQueueCount() const { return GetRecordCount() + GetNoticeCount(); }
    // Set when window 10 is shown again for the next feature of the same item (it skips the
    // level-up screen); showing the next item clears it.
    bool GetContinuation() const { return continuation; }
    void SetContinuation(bool value) { continuation = value; }
    LevelNotice* GetCurrent() const { return current; }

    // The next unlock above the player's level (a zeroed row when none).
    static UnlockEntryRow GetNextUnlock();
    void Reset();
    void OnLoginAccepted() {}

    static void RegisterClass(Runtime::ClassBuilder<NoticeQueueMgr>& builder);

private:
    bool deferToMainScreen = true;
    bool fromNoticeQueue = false;
    bool continuation = false;
    int32_t pairIndex = 0;
    LevelNotice* current = nullptr;
    System::Collections::Generic::List<PlayerLevelRow>* records = nullptr;
    System::Collections::Generic::List<LevelNotice*>* notices = nullptr;
    static inline void (*s_MainScreenPrompt)() = nullptr;
};

// Registers the notice queues' classes (window 86's and window 10's); later calls do nothing.
void RegisterNoticeQueueClasses();
