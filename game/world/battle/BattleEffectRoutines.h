// The routines that show the status changes of a resolved action on the units, after its hits:
// - EffectGroupRoutine walks one list of effect lines per target: it starts the entry routine of
//   each list on the same view, then waits time factor x 0.25 s (after the last one too).
// - EffectEntryRoutine shows the lines of one list on one unit, one line at a time: each shown
//   line hands its popup list to the view's popup sink, then waits time factor x 0.5 s. Kind 0
//   lines, and kind 1 and 2 lines of value 0, are skipped without a wait; kind 1 and 2 show the
//   value; kind 3 the line's text with the value, a "+" before a value of 0 or more; kind 5 the
//   line's text alone; any other kind hands the previous shown list again (none before the
//   first) and waits like the others.
// Both are explicit state machines run by the routine manager; main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class BattleUnitView;
struct BattlePopupEntry;
struct EffectLine;

namespace System::Collections::Generic
{
template <class T>
class List;
}

class EffectGroupRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    using Groups = System::Collections::Generic::List<System::Collections::Generic::List<EffectLine>*>;

    EffectGroupRoutine() {}
    EffectGroupRoutine(BattleUnitView* owner, Groups* lists) : view(owner), groups(lists) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}

    static void RegisterClass(Runtime::ClassBuilder<EffectGroupRoutine>& builder);

private:
    BattleUnitView* view = nullptr;
    Groups* groups = nullptr;
    int32_t index = 0;
    System::Object* current = nullptr;
};

class EffectEntryRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    using Lines = System::Collections::Generic::List<EffectLine>;
    using Popups = System::Collections::Generic::List<BattlePopupEntry>;
    static constexpr const char* kSignPrefix = "+";

    EffectEntryRoutine() {}
    EffectEntryRoutine(BattleUnitView* owner, Lines* list) : view(owner), lines(list) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}

    static void RegisterClass(Runtime::ClassBuilder<EffectEntryRoutine>& builder);

private:
    BattleUnitView* view = nullptr;
    Lines* lines = nullptr;
    int32_t index = 0;
    Popups* shown = nullptr;
    System::Object* current = nullptr;
};
