/*
 * Writes the slot answer in wire order: open slots, record count, records, closing byte.
 */
#include "tools/windows/ServerRecordFrames.h"

#include "game/features/characterslots/CharacterSlotMgr.h"
#include "tools/frames/FrameWriter.h"

std::vector<uint8_t> DemoCharacterSlotsFrame()
{
    constexpr uint8_t kOpenSlots = 3;
    FrameWriter slots;
    slots.PutByte(kOpenSlots).PutByte(static_cast<uint8_t>(std::size(kDemoSlotCharacters)));
    // The index is written twice, the second time as the claimed mark: 0 for slot 0, 1 for slot 1.
    for (size_t i = 0; i < std::size(kDemoSlotCharacters); ++i)
        slots.PutByte(static_cast<uint8_t>(i)).PutUInt16(kDemoSlotCharacters[i]).PutByte(static_cast<uint8_t>(i)).PutByte(0);
    return slots.PutByte(1).Frame(CharacterSlotMgr::kGroup, CharacterSlotMgr::kListSubtype);
}
