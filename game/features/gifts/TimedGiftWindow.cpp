#include "game/features/gifts/TimedGiftWindow.h"

#include "engine/scripting/api/core/Time.h"
#include "engine/ui/Text.h"
#include "game/features/gifts/RewardSlot.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

namespace
{
bool LiveText(NuvraEngine::UI::Text* text)
{
    return NuvraEngine::Object::op_Implicit(text);
}
} // namespace

void TimedGiftWindow::Refresh()
{
    for (int32_t i = 0; i < TimedGiftMgr::kGiftCount; ++i)
        RefreshSlot(i);
    RefreshCounter();
    if (LiveText(currentName))
    {
        System::String* name = TimedGiftMgr::get_Instance()->GetCurrentName();
        currentName->set_text(name != nullptr ? name : System::String::GetEmpty());
    }
}

void TimedGiftWindow::RefreshCounter()
{
    const RewardSlot* slot = TimedGiftMgr::get_Instance()->GetCounterSlot();
    if (slot == nullptr || !LiveText(counterTime))
        return;
    counterTime->set_text(
        System::String::NewUtf8((TimedGiftMgr::FormatMinutesSeconds(slot->GetElapsed()) + "/" + TimedGiftMgr::FormatMinutesSeconds(slot->required)).c_str()));
}

void TimedGiftWindow::RefreshSlot(int32_t index)
{
    const RewardSlot* slot = TimedGiftMgr::get_Instance()->GetGiftSlot(index);
    if (slot == nullptr || giftTimes == nullptr || index >= giftTimes->GetLength())
        return;
    NuvraEngine::UI::Text* text = giftTimes->Data()[index];
    if (!LiveText(text))
        return;
    text->set_text(slot->state == RewardSlot::kWaiting
                       ? System::String::NewUtf8(TimedGiftMgr::FormatMinutesSeconds(slot->GetRemaining()).c_str())
                       : System::String::GetEmpty());
}

void TimedGiftWindow::Update()
{
    TimedGiftMgr::get_Instance()->Tick(NuvraEngine::Time::get_deltaTime());
}

void TimedGiftWindow::RegisterClass(Runtime::ClassBuilder<TimedGiftWindow>& builder)
{
    builder.Field("giftTimes", &TimedGiftWindow::giftTimes);
    builder.Field("counterTime", &TimedGiftWindow::counterTime);
    builder.Field("currentName", &TimedGiftWindow::currentName);
    builder.Method<&TimedGiftWindow::Update>("Update");
}
