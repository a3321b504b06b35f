/*
 * Maps a level to its text ids and texts through GameUtil; only level 0's label is decided here.
 */
#include "game/features/common/LevelText.h"

#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/String.h"

uint32_t LevelText::NameTextId(int32_t level)
{
    return GameUtil::GetTierText2Id(level);
}

uint32_t LevelText::LabelTextId(int32_t level)
{
    // Level 3 gives 26014 + 6 = 26020; level 0 never reaches GetTierText3Id.
    return level == 0 ? kLevelZeroLabelText : GameUtil::GetTierText3Id(level);
}

System::String* LevelText::Name(int32_t level)
{
    return GameUtil::GetTierText2(level);
}

System::String* LevelText::Label(int32_t level)
{
    return TextUtil::GetText(LabelTextId(level));
}
