// EventConditionTable: decides whether one step's conditions hold. 600 slots, each empty or a
// condition handler taking (subject, run, the call's 31 values) and answering bool; a handler
// may set the run's result to 3 (the server decides) or 255 (end the script).
// Filled here: 1, 121, 123, 124, 159 (always true); 160, 161, 169 (always defer to the server);
// 101 (the server's date and time); 103 (the player's two attribute bytes and the main unit's
// class); 104 and 135 (the player's quantities by a fixed key table); 107 (the main row's
// pairs); 109 (the player's unit rows: level, star rank and their character's grade by unit
// id); 110 (one of the player's ten slots); 114 and 116 (the player's first and second flag
// sets); 115 (the player's keyed values, each id's whole 32-bit entry compared); 117 (the
// player's byte A); 120 (the counts of the player's items by id). The clause layouts of 104,
// 109, 120 and 135 are this table's own reading. The slots that read managers above this layer
// are stored by those layers at start (InstallHandler, before the script manager is made): the
// battle's 402, 405, 407, 408, the scene's 112, 122, 128, 129, the scripts feature's 108, 130,
// 166, 167 and 168 and the activity's 141; every other slot is the server's: result 3, false.
// Argument conventions: value 1 is the place of evaluation (1 here; absent: false; other: the
// server decides); operators 1 >=, 2 ==, 3 <=, 4 !=, 5 <, 6 >, others false.
// Built by EventScriptMgr once. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class Object;
}
struct EventScriptStepEntry;
class EventScriptRun;

class EventConditionTable
{
public:
    static constexpr int32_t kSlotCount = 600;
    static constexpr int32_t kAbsent = 2147483647;

    using Handler = bool (*)(System::Object* subject, EventScriptRun& run, System::ArrayOf<int32_t>* values);

    EventConditionTable();

    // Whether the step's conditions hold; an end mark (255 at either end), an invalid slot, a
    // call index past the script's calls or a handler that raises (bad data) set result 255 and
    // answer false.
    bool CheckStep(System::Object* subject, EventScriptRun& run, const EventScriptStepEntry& step) const;
    Handler GetHandler(int32_t slot) const;

    // A handler of a layer above for a slot this table leaves empty; false (nothing stored) for
    // a slot outside 0-599, a filled slot or a null handler. Tables built later carry it.
    static bool InstallHandler(int32_t slot, Handler handler);
    // Number of slots filled in a table built now.
    static int32_t CountFilled();

    // Value 1, the place of evaluation: true when it is 1 (evaluate here); else false with the
    // answer false when it is absent, or the result 3 (the server decides) and the answer
    // `otherwise` for any other place.
    static bool EvaluatedHere(EventScriptRun& run, System::ArrayOf<int32_t>* values, bool& answer, bool otherwise);
    // The modes of the conditions over a list of clauses (114, 116, 122, 405): 2 every clause as
    // wanted, 3 any, 1 none. After one clause: 1 the condition holds, 0 it fails, -1 go on; an
    // ended list holds unless the mode is 3.
    static int32_t ListModeAfter(int32_t mode, bool asWanted)
    {
        if ((mode == 2 && !asWanted) || (mode == 1 && asWanted))
            return 0;
        return mode == 3 && asWanted ? 1 : -1;
    }
    static bool ListModeAtEnd(int32_t mode) { return mode != 3; }

    static bool CompareInt(int32_t actual, int32_t op, int32_t wanted);
    static bool CompareUInt(uint32_t actual, int32_t op, int32_t wanted);
    static bool CompareFloat(float actual, int32_t op, float wanted);

private:
    Handler handlers[kSlotCount] = {};
};
