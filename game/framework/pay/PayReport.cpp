#include "game/framework/pay/PayReport.h"

namespace PayReport
{
namespace
{
Hook s_Hook = nullptr;
}

void SetHook(Hook hook)
{
    s_Hook = hook;
}

Hook GetHook()
{
    return s_Hook;
}

void Send(int32_t kind, int32_t subKind, const std::string& text, const std::string& extra)
{
    if (s_Hook != nullptr)
        s_Hook(kind, subKind, text, extra);
}
} // namespace PayReport
