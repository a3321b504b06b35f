// TimedActivityHandlers: the receive handlers of message group 19, the timed activity: its
// description (19/1 code 1: id, start and end as OLE Automation dates, three values A, two
// values B) or a refusal's tip (codes 5 and 11-16), its values one at a time (19/3 A, 19/5 B,
// 1-based; 19/5 takes index 0 as 1), its end (19/13 stops an active activity and resets the
// event the player is in) and the codes read and dropped (19/2, 19/10), the scene skip's end (19/4 code 1: SceneSkipState::SetSkip
// (0)) and the board lists of window 50 (19/7, BoardListHandlers). A body too short for its fields raises
// end-of-stream before anything changes, so the dispatcher drops it. 19/8 (kind byte; unless 0,
// price UInt32, used and limit bytes) sets the purchase offer, then: the player short of that
// resource kind: the shortage's message (ShowNotEnough (0, kind)); else uses left: the
// confirmation; else the player's byte A below 12: the limit offer; else tip 21042. After 19/3
// and 19/5 the installed value listener (the main screen's) runs with the subtype.
// Window 48's refresh (19/9 and 19/12) is the window's own (Window48::OnListResult).
// RegisterTimedActivityClasses registers the manager and installs the activity as
// the event scripts' activity gate, as the scene skip's activity check and as their condition
// 141 (the seconds since the activity's start against a limit). Static; main thread.
#pragma once

#include <cstdint>

struct Packet;

class TimedActivityHandlers
{
public:
    static constexpr uint8_t kGroup = 19;

    static void Register();

    static void OnActivity(Packet& packet);
    static void OnCodeOnly(Packet& packet);
    static void OnValueA(Packet& packet);
    static void OnValueB(Packet& packet);
    static void OnSkipEnd(Packet& packet);
    static void OnPurchaseOffer(Packet& packet);
    static void OnEnd(Packet& packet);

    static void SetValueListener(void (*listener)(int32_t subtype)) { s_ValueListener = listener; }

private:
    static inline void (*s_ValueListener)(int32_t subtype) = nullptr;
};

void RegisterTimedActivityClasses();
