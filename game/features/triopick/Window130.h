// Window130: window 130, the trio pick. Built so far: what the trio pick shows on it, per slot the
// candidate's name, power and experience level, the selected index it shows after a roll, the
// free-attempt label, the two labels of the player's own experience level and value, the count and
// power labels, the selection the player sets, and the animation routine of one slot, which the
// roll waits on: so far it shows the slot's candidate at once (the spin over the portraits comes
// with the prefab's widgets). Main thread.
// One of the game's panels and further windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

namespace System
{
class String;
}

class Window130SlotAnimation;

struct Window130Slot
{
    System::String* name;
    uint32_t power;
    int32_t experienceLevel;
};

class Window130 final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 130;
    static constexpr int32_t kSlotCount = 3;

    Window130() {}

    // Slots outside 0..2 are ignored; an empty slot reads a null name.
    void UpdateSlot(int32_t slot, System::String* name, uint32_t power, int32_t experienceLevel);
    Window130Slot GetSlot(int32_t slot) const;
    void ShowSelected(int32_t index) { shownSelected = index; }
    int32_t GetShownSelected() const { return shownSelected; }
    void SetFreeAttemptText(System::String* text) { freeAttemptText = text; }
    System::String* GetFreeAttemptText() const { return freeAttemptText; }
    void SetOwnExperience(int32_t level, uint32_t value);
    int32_t GetOwnExperienceLevel() const { return ownLevel; }
    uint32_t GetOwnExperienceValue() const { return ownValue; }
    void SetCountAndPower(System::String* countText, int32_t power);
    System::String* GetCountText() const { return countText; }
    int32_t GetPowerLabel() const { return powerLabel; }
    // The candidate the player chose (the trio pick reads it when it sends the pick).
    void SetSelection(uint8_t index) { selection = index; }
    uint8_t GetSelection() const { return selection; }

    // The routine that brings the slot to its candidate (slots outside 0..2: one that ends at once).
    Window130SlotAnimation* CreateSlotAnimation(int32_t slot, System::String* name, uint32_t power,
                                                int32_t experienceLevel);

    static void RegisterClass(Runtime::ClassBuilder<Window130>& builder);

private:
    System::String*& NameOf(int32_t slot) { return slot == 0 ? name0 : slot == 1 ? name1 : name2; }

    System::String* name0 = nullptr;
    System::String* name1 = nullptr;
    System::String* name2 = nullptr;
    uint32_t powers[kSlotCount] = {};
    int32_t levels[kSlotCount] = {};
    int32_t shownSelected = -1;
    System::String* freeAttemptText = nullptr;
    int32_t ownLevel = 0;
    uint32_t ownValue = 0;
    System::String* countText = nullptr;
    int32_t powerLabel = 0;
    uint8_t selection = 0;
};

class Window130SlotAnimation final : public System::Object, public System::Collections::IEnumerator
{
public:
    Window130SlotAnimation() {}

    static Window130SlotAnimation* New(Window130* window, int32_t slot, System::String* name, uint32_t power,
                                       int32_t experienceLevel);
    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }
    void Reset() override {}

    static void RegisterClass(Runtime::ClassBuilder<Window130SlotAnimation>& builder);

private:
    Window130* window = nullptr;
    System::String* name = nullptr;
    int32_t slot = 0;
    uint32_t power = 0;
    int32_t experienceLevel = 0;
    bool done = false;
};
