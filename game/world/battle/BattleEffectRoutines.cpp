/*
 * Turns lists of effect lines into timed popups on a unit view through two nested enumerators. The
 * group routine starts one entry routine per list and does not wait for it to end, while the entry
 * routine builds a popup list from a line, hands it to the view and yields a wait. Each MoveNext
 * call does one such step, leaves its wait object in current and returns true; false ends the
 * routine. Both scale their waits by the turn controller's current time factor, read anew at each
 * step.
 */
#include "game/world/battle/BattleEffectRoutines.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "game/framework/CoroutineMgr.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/world/battle/BattleUnitView.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
System::Object* Wait(float seconds)
{
    return Runtime::New<NuvraEngine::WaitForSeconds>(seconds);
}

System::String* Text(System::String* text)
{
    // Replaces a null text by an empty string, so the popup entry gets a string object either way.
    return text != nullptr ? text : System::String::NewUtf8("");
}
} // namespace

bool EffectGroupRoutine::MoveNext()
{
    current = nullptr;
    if (groups == nullptr || index >= groups->GetCount())
        return false;
    System::Collections::Generic::List<EffectLine>* lines = (*groups)[index++];
    // The entry routine runs on its own from here. At time factor 1 the lists start 0.25 s apart
    // while a shown line holds for 0.5 s, so popups of neighbouring lists overlap in time.
    CoroutineMgr::StartRoutine(view->CreateEffectEntryRoutine(lines));
    current = Wait(BattleTurnMgr::CurrentTimeFactor() * 0.25f);
    return true;
}

bool EffectEntryRoutine::MoveNext()
{
    current = nullptr;
    // Loops only past skipped lines: a shown line returns from inside the body, and the continue
    // statements in the switch go on with this loop in the same call.
    while (lines != nullptr && index < lines->GetCount())
    {
        // The index moves on before the line is judged, so a skipped line cannot be read again.
        const EffectLine line = (*lines)[index++];
        Popups* popups = nullptr;
        switch (line.kind)
        {
        case 0:
            continue;
        case 1:
        case 2:
            if (line.value == 0)
                continue;
            popups = Runtime::New<Popups>();
            // No plus sign is added for these kinds: 30 shows as "30" and -30 as "-30".
            popups->Add(BattlePopupEntry{line.code, System::String::NewUtf8(""),
                                         System::String::NewUtf8(std::to_string(line.value).c_str())});
            break;
        case 3:
        {
            std::string value = std::to_string(line.value);
            // Only the plus has to be added, as to_string already writes a minus: 12 gives "+12",
            // 0 gives "+0" and -5 gives "-5".
            if (line.value >= 0)
                value = kSignPrefix + value;
            popups = Runtime::New<Popups>();
            popups->Add(BattlePopupEntry{line.code, Text(line.text), System::String::NewUtf8(value.c_str())});
            break;
        }
        case 5:
            popups = Runtime::New<Popups>();
            popups->Add(BattlePopupEntry{line.code, Text(line.text), System::String::NewUtf8("")});
            break;
        default:
            // Before any line was shown this is null, and the view's ShowPopups is still called
            // with it.
            popups = shown;
            break;
        }
        // Kept for a later line of another kind, which hands over this same list object, not a
        // copy.
        shown = popups;
        view->ShowPopups(popups);
        current = Wait(BattleTurnMgr::CurrentTimeFactor() * 0.5f);
        return true;
    }
    return false;
}

void EffectGroupRoutine::RegisterClass(Runtime::ClassBuilder<EffectGroupRoutine>& builder)
{
    builder.Field("view", &EffectGroupRoutine::view);
    builder.Field("groups", &EffectGroupRoutine::groups);
    builder.Field("current", &EffectGroupRoutine::current);
}

void EffectEntryRoutine::RegisterClass(Runtime::ClassBuilder<EffectEntryRoutine>& builder)
{
    builder.Field("view", &EffectEntryRoutine::view);
    builder.Field("lines", &EffectEntryRoutine::lines);
    builder.Field("shown", &EffectEntryRoutine::shown);
    builder.Field("current", &EffectEntryRoutine::current);
}
