/*
 * Resets all three fields, whatever the argument, which is ignored.
 */
#include "game/data/tables/ForbiddenWordRow.h"

#include "platform/runtime/System/String.h"

void ForbiddenWordRow::Init(int32_t)
{
    id = 0;
    word = System::String::GetEmpty();
    chatExempt = 0;
}
