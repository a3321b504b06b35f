#include "tests/game/ui/gles/FramePayKey.h"

#include "tests/game/framework/pay/PayTestKeys.h"

std::string MakeFramePayKey()
{
    return MakePayTestKeyBody();
}
