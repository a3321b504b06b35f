/*
 * Maps a level number to text ids, switching formulas at level 16, and fetches the texts through
 * TextUtil.
 */
#include "game/windows/common/LevelText.h"

#include "game/framework/TextUtil.h"
#include "platform/runtime/System/String.h"

uint32_t LevelText::NameTextId(int32_t level)
{
    // Level 15 gives 26015, level 16 gives 36230.
    return static_cast<uint32_t>(level) + (level < kLowLevels ? kLowNameText : kHighNameText);
}

uint32_t LevelText::LabelTextId(int32_t level)
{
    if (level < kLowLevels)
        return kLowLabelText + 2u * static_cast<uint32_t>(level);
    // Level 15 gives 26044 above, level 16 gives 36225 here.
    return kHighLabelText + static_cast<uint32_t>(level);
}

System::String* LevelText::Name(int32_t level)
{
    if (level == 0)
        return System::String::GetEmpty();
    return TextUtil::GetText(NameTextId(level));
}

System::String* LevelText::Label(int32_t level)
{
    return TextUtil::GetText(LabelTextId(level));
}
