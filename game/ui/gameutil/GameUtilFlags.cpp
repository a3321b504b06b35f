// GameUtil's flag helpers over the data layer's flag masks.
#include "game/ui/gameutil/GameUtil.h"

#include "game/data/records/GameConst.h"
#include "platform/runtime/Throw.h"

void GameUtil::SetFlag(System::ArrayOf<uint8_t>*& flags, int32_t position)
{
    if (flags == nullptr)
        Runtime::ThrowNullReference();
    // Position 0 needs its own test, since (0 - 1) % 8 would ask for slot -1. The product is taken
    // in 64 bits so that a long array cannot overflow it.
    if (position == 0 || static_cast<int64_t>(flags->GetLength()) * 8 < position)
        return;
    // Position 10 lands in byte 9 / 8 = 1 under the mask of slot 9 % 8 = 1.
    flags->At((position - 1) / 8) |= GameConst::PositionTable()->At((position - 1) % 8);
}

void GameUtil::SetByteFlag(uint8_t& flag, int32_t position)
{
    if (position >= 0 && position <= 7)
        flag |= GameConst::PositionTable()->At(position);
}

void GameUtil::ClearByteFlag(uint8_t& flag, int32_t position)
{
    // The complement is computed as an int, so the cast cuts it back to the eight bits of the
    // flag.
    if (position >= 0 && position <= 7)
        flag &= static_cast<uint8_t>(~GameConst::PositionTable()->At(position));
}
