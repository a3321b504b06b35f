// Window86QueueMgr: shows window 86 for a queue of (id, parameter) pairs, one at a time, with the
// arguments [id, parameter]; when the window closes the next pair is shown, and once the queue is
// empty the window is hidden. The row messages add pairs (Enqueue), feature code starts the
// display (ShowNext, or Show with a callback of its own) and window 86 reports its closing
// (WindowClosed). A plain singleton; main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class LoadDoneCallback;

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One queued pair; the id keeps its low 16 bits.
class Window86Item final : public System::Object
{
public:
    Window86Item(int32_t id, int32_t param) : Id(static_cast<uint16_t>(id)), Param(param) {}

    uint16_t Id;
    int32_t Param;

    static void RegisterClass(Runtime::ClassBuilder<Window86Item>& builder);
};

class Window86QueueMgr final : public Singleton<Window86QueueMgr>
{
public:
    static constexpr int32_t kWindowId = 86;
    static constexpr int32_t kNotQueuedParam = 255;

    Window86QueueMgr();

    void Enqueue(int32_t id, int32_t param);
    // Queue empty: Reset and hide the window (notified). Else busy, and the first pair shown with
    // ShowNext as what runs when the window closes.
    void ShowNext();
    // Shows the first queued pair of the id (taking it off the queue; [id, 255] when none is
    // queued) and keeps onClosed for the window's closing.
    void Show(int32_t id, LoadDoneCallback* onClosed);
    // The index of the first queued pair of the id; -1 when none.
    int32_t IndexOf(int32_t id) const;
    // Window 86 closed: hidden again unless busy, then the kept callback runs; cleared after it
    // unless the display is (still) busy.
    void WindowClosed();
    void Reset();

    bool IsBusy() const { return busy; }
    Window86Item* GetCurrent() const { return current; }
    int32_t GetQueuedCount() const;

    static void RegisterClass(Runtime::ClassBuilder<Window86QueueMgr>& builder);

private:
    bool busy = false;
    Window86Item* current = nullptr;
    LoadDoneCallback* onClosed = nullptr;
    System::Collections::Generic::List<Window86Item*>* queue = nullptr;
};

// Registers the queue's classes and window 86's (ItemRevealWindow) in the game's assembly; later
// calls do nothing.
void RegisterWindow86QueueClasses();
