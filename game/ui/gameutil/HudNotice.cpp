#include "game/ui/gameutil/HudNotice.h"

void HudNotice::Post(int32_t kind, System::String* text, uint16_t id)
{
    if (s_Receiver != nullptr)
        s_Receiver->Post(kind, text, id);
}

void HudNotice::PostFlagged(int32_t kind, System::String* text, bool flag)
{
    if (s_Receiver != nullptr)
        s_Receiver->PostFlagged(kind, text, flag);
}
