/*
 * Maps action numbers to handlers and runs them for event scripts. A table is filled from three
 * sources: handlers installed by other layers, reserved slots that just continue, and the built-in
 * families. The installed list is static and copied by the constructor, so InstallHandler affects
 * only tables built after it. Execute picks the handler by the call's first value, and the handler
 * answers by changing the run's state and result.
 */
#include "game/script/EventActionTable.h"

#include "game/framework/TextUtil.h"
#include "game/script/EventScriptHost.h"
#include "game/script/EventScriptMgr.h"
#include "game/script/EventScriptRun.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

namespace
{
constexpr int32_t kActionAbsent = EventActionTable::kAbsent;
constexpr int32_t kJumpSlot = 3;
constexpr int32_t kBeganCode = 8;

// Shared by all tables and created empty on first use, so handlers can be installed before a table
// exists.
EventActionTable::Handler (&InstalledActions())[EventActionTable::kSlotCount]
{
    static EventActionTable::Handler installed[EventActionTable::kSlotCount] = {};
    return installed;
}

void ContinueAction(EventActionTable&, EventScriptRun& run, System::ArrayOf<int32_t>*)
{
    EventActionTable::Continue(run);
}

// Slot 3: jump to step a1 (its low byte) and evaluate it at once.
void JumpToStep(EventActionTable& table, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    // The test has to come before the cast, which keeps only the low byte: 258 becomes step 2, and
    // the absent marker would become step 255.
    if (v->At(1) == kActionAbsent)
        return;
    run.step = static_cast<uint8_t>(v->At(1));
    table.GetOwner()->RunStep();
}

// Slot 5: queue script a1 and hand over to Update, which starts it; only while the guide is
// pending.
void ChainScript(EventActionTable& table, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (!EventScriptHost::GuidePending() || v->At(1) == kActionAbsent)
    {
        run.result = EventScriptRun::kEnd;
        return;
    }
    // Both fields are needed: the result makes the run hand over, and the state tells Update to
    // start the queued script.
    run.state = EventScriptRun::kStateStartNext;
    run.result = EventScriptRun::kHandOver;
    table.GetOwner()->EnqueueScript(v->At(1));
}

// Slot 215: the script ends when text a1 is empty.
void CheckText(EventActionTable&, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    System::String* text = TextUtil::GetText(static_cast<uint32_t>(v->At(1)));
    if (text == nullptr || text->GetLength() == 0)
        run.result = EventScriptRun::kEnd;
}

const int32_t kReservedSlots[] = {4,   202, 203, 206, 207, 208, 209, 210, 211, 212, 214, 217, 230, 232, 233,
                                  234, 235, 236, 239, 240, 241, 244, 245, 246, 247, 248, 249, 251, 252, 259,
                                  260, 261, 262, 264, 265, 267, 268, 269, 270, 271, 289, 290, 291, 293};
// CountFilled and the constructor both rely on this list, so an entry added or dropped by accident
// stops the build.
static_assert(sizeof(kReservedSlots) / sizeof(kReservedSlots[0]) == 44);

const EventActionSlot kFlowSlots[] = {
    {0, &ContinueAction},
    {kJumpSlot, &JumpToStep},
    {5, &ChainScript},
    {215, &CheckText},
};

// Built on first use, so it does not depend on the order in which the sources of the two families
// are initialised.
const EventActionFamily (&Families())[2]
{
    static const EventActionFamily families[2] = {FlowActionSlots(), WindowActionSlots()};
    return families;
}

bool IsBuiltInAction(int32_t slot)
{
    for (const EventActionFamily& family : Families())
        for (int32_t i = 0; i < family.count; ++i)
            if (family.slots[i].slot == slot)
                return true;
    for (int32_t reserved : kReservedSlots)
        if (reserved == slot)
            return true;
    return false;
}
} // namespace

EventActionFamily FlowActionSlots()
{
    return {kFlowSlots, static_cast<int32_t>(sizeof(kFlowSlots) / sizeof(kFlowSlots[0]))};
}

EventActionTable::EventActionTable(EventScriptMgr* owner) : owner(owner)
{
    // Installed handlers go in first and built-in ones are written over them. InstallHandler
    // refuses built-in slots, so an installed handler is not lost this way.
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        handlers[slot] = InstalledActions()[slot];
    for (int32_t slot : kReservedSlots)
        handlers[slot] = &ContinueAction;
    for (const EventActionFamily& family : Families())
        for (int32_t i = 0; i < family.count; ++i)
            handlers[family.slots[i].slot] = family.slots[i].handler;
}

bool EventActionTable::InstallHandler(int32_t slot, Handler handler)
{
    // The range is tested before the slot is used as an index. The first handler installed for a
    // slot stays; a second attempt returns false.
    if (slot < 0 || slot >= kSlotCount || handler == nullptr || IsBuiltInAction(slot) || InstalledActions()[slot] != nullptr)
        return false;
    InstalledActions()[slot] = handler;
    return true;
}

int32_t EventActionTable::CountFilled()
{
    // The sum is right only while no slot appears in two sources. The reserved and flow slots give
    // 44 + 4 = 48, and the window family and installed handlers are added to that.
    int32_t count = static_cast<int32_t>(sizeof(kReservedSlots) / sizeof(kReservedSlots[0]));
    for (const EventActionFamily& family : Families())
        count += family.count;
    for (Handler handler : InstalledActions())
        count += handler != nullptr ? 1 : 0;
    return count;
}

System::ArrayOf<int32_t>* EventActionTable::GetWindowArgs() const
{
    return owner->GetWindowArgs();
}

EventActionTable::Handler EventActionTable::GetHandler(int32_t slot) const
{
    // A number out of range gives null, the same answer as an empty slot.
    return slot >= 0 && slot < kSlotCount ? handlers[slot] : nullptr;
}

void EventActionTable::Continue(EventScriptRun& run)
{
    // While the battle is busy the run is left unchanged, so the step is not yet marked as done.
    if (EventScriptHost::BattleBusy())
        return;
    run.SetReportState();
}

void EventActionTable::Execute(EventScriptRun& run, int32_t index)
{
    // Depth counts the Execute calls under way for this run, since a handler such as JumpToStep
    // can evaluate another step before it returns. The limit stops steps that keep jumping to each
    // other.
    if (run.depth >= EventScriptRun::kMaxDepth)
        return;
    run.depth += 1;
    System::ArrayOf<int32_t>* values = run.GetAction(index);
    if (values == nullptr)
    {
        // A step that names calls the script does not hold: the script ends.
        run.result = EventScriptRun::kEnd;
    }
    else
    {
        const int32_t id = values->At(0);
        // The unsigned comparison checks both ends at once: -1 turns into 4294967295 and fails, as
        // 600 does.
        Handler handler = static_cast<uint32_t>(id) < static_cast<uint32_t>(kSlotCount) ? handlers[id] : nullptr;
        if (handler != nullptr)
        {
            // A jump does not count as beginning, so a run that opens with one tells the hub at
            // its first other action. The flag is set before the handler runs, so nested actions
            // do not tell it again.
            if (id != kJumpSlot && run.began == 0)
            {
                run.began = 1;
                EventScriptHost::NotifyHub(kBeganCode);
            }
            try
            {
                handler(*this, run, values);
            }
            catch (System::Exception*)
            {
                // Bad data (a table not stored yet, a missing row): the script ends, reported as
                // complete.
                run.result = EventScriptRun::kEnd;
            }
        }
        else
        {
            // An empty slot is marked for reporting at once; unlike Continue, this does not wait
            // for the battle.
            run.SetReportState();
        }
    }
    // Reached after a caught exception as well, so a failed handler does not leave the depth
    // raised. The test keeps the count from going below 0 if it was cleared while the handler ran.
    if (run.depth != 0)
        run.depth -= 1;
}
