/*
 * Keeps the values window 130 holds for its slots, the player's own experience and the count and
 * power labels. Slot values arrive through UpdateSlot, either called directly or from a slot
 * animation, which carries its own values and delivers them when it is first stepped. GetSlot
 * hands the stored values back as one record.
 */
#include "game/features/triopick/Window130.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void Window130::UpdateSlot(int32_t slot, System::String* name, uint32_t power, int32_t experienceLevel)
{
    // An index out of range is dropped silently, so callers get no sign that nothing was stored.
    if (slot < 0 || slot >= kSlotCount)
        return;
    NameOf(slot) = name;
    powers[slot] = power;
    levels[slot] = experienceLevel;
}

Window130Slot Window130::GetSlot(int32_t slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return {};
    // Any index but 0 and 1 falls through to name2, so without the check above slot 3 would pair
    // name2 with index 3 of the arrays.
    System::String* name = slot == 0 ? name0 : slot == 1 ? name1 : name2;
    return {name, powers[slot], levels[slot]};
}

void Window130::SetOwnExperience(int32_t level, uint32_t value)
{
    ownLevel = level;
    ownValue = value;
}

void Window130::SetCountAndPower(System::String* count, int32_t power)
{
    countText = count;
    powerLabel = power;
}

Window130SlotAnimation* Window130::CreateSlotAnimation(int32_t slot, System::String* name, uint32_t power,
                                                                 int32_t experienceLevel)
{
    return Window130SlotAnimation::New(this, slot, name, power, experienceLevel);
}

Window130SlotAnimation* Window130SlotAnimation::New(Window130* window, int32_t slot, System::String* name,
                                                    uint32_t power, int32_t experienceLevel)
{
    // The slot is not checked here; a bad one is dropped by UpdateSlot when the routine runs.
    Window130SlotAnimation* made = Runtime::New<Window130SlotAnimation>();
    made->window = window;
    made->slot = slot;
    made->name = name;
    made->power = power;
    made->experienceLevel = experienceLevel;
    return made;
}

bool Window130SlotAnimation::MoveNext()
{
    if (done)
        return false;
    // Set before the update, so a further step changes nothing.
    done = true;
    if (NuvraEngine::Object::op_Implicit(window))
        window->UpdateSlot(slot, name, power, experienceLevel);
    // The first step already reports the end: the update happens within that call and no frame is
    // waited for.
    return false;
}

void Window130SlotAnimation::RegisterClass(Runtime::ClassBuilder<Window130SlotAnimation>& builder)
{
    // Only the two object references are registered, not the numbers or done.
    builder.Field("window", &Window130SlotAnimation::window);
    builder.Field("name", &Window130SlotAnimation::name);
}

void Window130::RegisterClass(Runtime::ClassBuilder<Window130>& builder)
{
    builder.Field("name0", &Window130::name0);
    builder.Field("name1", &Window130::name1);
    builder.Field("name2", &Window130::name2);
    builder.Field("shownSelected", &Window130::shownSelected);
    builder.Field("freeAttemptText", &Window130::freeAttemptText);
    builder.Field("ownLevel", &Window130::ownLevel);
    builder.Field("ownValue", &Window130::ownValue);
    builder.Field("countText", &Window130::countText);
    builder.Field("powerLabel", &Window130::powerLabel);
    builder.Field("selection", &Window130::selection);
}
