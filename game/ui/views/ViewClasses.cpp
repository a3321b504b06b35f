/*
 * Enters the view types in the runtime's registry in one pass guarded by a flag, starting with the
 * tab group's classes and putting the rest in a single image.
 */
#include "game/ui/views/ViewClasses.h"

#include "game/ui/TabGroup.h"
#include "game/ui/views/CardViews.h"
#include "game/ui/views/MemberRowViews.h"
#include "game/ui/views/SlotViews.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"

// The flag is a plain bool without a lock, so calls must not come from several threads at once.
void RegisterGameViewClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call that came back in during the registrations would
    // return at the check.
    s_Registered = true;
    RegisterTabGroupClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The widget records are registered as value types, without a base, because the rows hold them
    // by value; each precedes its row.
    Runtime::RegisterValueType<TwoTextWidgets>(game, "", "TwoTextWidgets");
    Runtime::RegisterValueType<MemberRowWidgets>(game, "", "MemberRowWidgets");
    Runtime::RegisterClass<TwoTextRow, NuvraEngine::MonoBehaviour>(game, "", "TwoTextRow");
    Runtime::RegisterClass<MemberRow, NuvraEngine::MonoBehaviour>(game, "", "MemberRow");
    Runtime::RegisterClass<ViewClickCallback, System::MulticastDelegate>(game, "", "ViewClickCallback");
    Runtime::RegisterClass<IndexedClickBinding, System::Object>(game, "", "IndexedClickBinding");
    Runtime::RegisterValueType<CardSide>(game, "", "CardSide");
    Runtime::RegisterClass<SideBySideCard, NuvraEngine::MonoBehaviour>(game, "", "SideBySideCard");
    Runtime::RegisterValueType<LabelCardAWidgets>(game, "", "LabelCardAWidgets");
    Runtime::RegisterClass<LabelCardA, NuvraEngine::MonoBehaviour>(game, "", "LabelCardA");
    Runtime::RegisterValueType<LabelCardBWidgets>(game, "", "LabelCardBWidgets");
    Runtime::RegisterClass<LabelCardB, NuvraEngine::MonoBehaviour>(game, "", "LabelCardB");
    Runtime::RegisterClass<WidgetHolder, NuvraEngine::MonoBehaviour>(game, "", "WidgetHolder");
    Runtime::RegisterValueType<IconSlotView>(game, "", "IconSlotView");
    Runtime::RegisterValueType<NumberedSlot>(game, "", "NumberedSlot");
    Runtime::RegisterClass<SlotClickCallback, System::MulticastDelegate>(game, "", "SlotClickCallback");
    // The second type argument repeats the C++ base, so a change of base in the header has to be
    // made here too.
    Runtime::RegisterClass<SlotClickContext, System::Object>(game, "", "SlotClickContext");
    Runtime::RegisterClass<NumberedSlotPanel, NuvraEngine::MonoBehaviour>(game, "", "NumberedSlotPanel");
}
