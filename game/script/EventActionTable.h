// EventActionTable: the actions event scripts perform. 600 slots, each empty or an action
// handler taking (table, run, the call's 31 values); a handler steers the run through its
// result (2 wait, 3 hand over to Update, 255 end) and state, never through a return value.
// Filled here: slot 0 and the 44 reserved slots (continue: state 1 unless 4, nothing while the
// battle is busy), 3 (jump to a step), 5 (chain to a queued script), 215 (text check); the
// window, prompt and player-data family (EventWindowActions.cpp): 200 (screen fade), 201
// (window 46), 205 (message), 263 (pending interaction), 266 (timed choice), 272 (window with
// arguments or a link), 297 (battle at the script's end), 299 (player flag). The slots that
// reach scenes, dialogs, objectives, audio or the battle are stored by those layers at start
// (InstallHandler, before the script manager is made): the scene's 218-220, 223, 224, 229, 292
// and the staged scene's 301, 302, 305-319, the scripts feature's 100, 199, 216, 273, 298 and
// the staged battle's 501, 502, 510-526; every other slot is the server's: state 1 unless 4,
// reported with 18/1.
// Execute refuses at depth 20 (the entry is skipped, nothing changes), tells the hub (code 8)
// before the first action other than slot 3 of a run, and ends the script on a call index past
// the script's calls or when the handler raises (a table not stored yet, a missing row). windowArgs is the one argument buffer that window actions share.
// Built by EventScriptMgr once. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class EventScriptRun;
class EventScriptMgr;

class EventActionTable
{
public:
    static constexpr int32_t kSlotCount = 600;
    static constexpr int32_t kAbsent = 2147483647;
    static constexpr int32_t kWindowArgCount = 16;

    using Handler = void (*)(EventActionTable& table, EventScriptRun& run, System::ArrayOf<int32_t>* values);

    explicit EventActionTable(EventScriptMgr* owner);

    void Execute(EventScriptRun& run, int32_t index);
    // The common step-done: nothing while the battle is busy, else state 1 unless 4.
    static void Continue(EventScriptRun& run);
    static bool IsArgSet(int32_t value) { return value != kAbsent; }

    Handler GetHandler(int32_t slot) const;
    EventScriptMgr* GetOwner() const { return owner; }
    // The shared window argument buffer (16 values), kept by the manager.
    System::ArrayOf<int32_t>* GetWindowArgs() const;

    // A handler of a layer above for a slot this table leaves empty; false (nothing stored) for
    // a slot outside 0-599, a filled slot or a null handler. Tables built later carry it.
    static bool InstallHandler(int32_t slot, Handler handler);
    // Number of slots filled in a table built now.
    static int32_t CountFilled();

private:
    EventScriptMgr* owner;
    Handler handlers[kSlotCount] = {};
};

// One filled slot of a family of actions.
struct EventActionSlot
{
    int32_t slot;
    EventActionTable::Handler handler;
};

// The families of built-in actions (each in its own source), as (slots, count).
struct EventActionFamily
{
    const EventActionSlot* slots;
    int32_t count;
};
EventActionFamily FlowActionSlots();
EventActionFamily WindowActionSlots();
