// ConfirmWindowRelay: shows window 54, the timed confirm window, for one request at a time. Open
// keeps the request, listens on the hub's window channel and shows window 54 (false, changing
// nothing, while a request is on screen; a second Open before the window is shown replaces the
// waiting request). When window 54 is reported shown the request is handed to it over the hub's
// confirm channel; when it is reported hidden the request is forgotten and the relay stops
// listening (even when the request was never delivered). Events of other windows are ignored.
// Plain singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class TimedConfirmRequest;
class WindowEventCallback;

class ConfirmWindowRelay : public Singleton<ConfirmWindowRelay>
{
public:
    static constexpr int32_t kWindowId = 54;

    ConfirmWindowRelay() {}

    bool Open(TimedConfirmRequest* request);
    // The hub's window channel: (window id, 1 shown / 2 hidden).
    void OnWindowEvent(int32_t windowId, int32_t kind);
    void Deliver();
    void OnRelease();

    TimedConfirmRequest* GetPending() const { return Pending; }
    bool IsDelivered() const { return Delivered; }

    static void RegisterClass(Runtime::ClassBuilder<ConfirmWindowRelay>& builder);

private:
    WindowEventCallback* Listener();

    TimedConfirmRequest* Pending = nullptr;
    bool Delivered = false;
};

// Registers the relay's class; later calls do nothing.
void RegisterConfirmRelayClasses();
