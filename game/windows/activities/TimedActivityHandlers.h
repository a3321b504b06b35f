// TimedActivityHandlers: the receive handlers of message group 19, the timed activity: its
// description (19/1 code 1: id, start and end as OLE Automation dates, three values A, two
// values B) or a refusal's tip (codes 5 and 11-16), its values one at a time (19/3 A, 19/5 B,
// 1-based; 19/5 takes index 0 as 1), its end (19/13 stops an active activity) and the codes
// read and dropped (19/2, 19/10). A body too short for its fields raises end-of-stream before
// anything changes, so the dispatcher drops it. Not built yet: the main window's refresh after
// 19/3 and 19/5, the scene skip of 19/4, the boards of 19/7, the offer of 19/8 and window 48's
// refresh of 19/9 and 19/12.
// RegisterTimedActivityClasses registers the manager and installs it as the event scripts'
// activity gate. Static; main thread.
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
    static void OnEnd(Packet& packet);
};

void RegisterTimedActivityClasses();
