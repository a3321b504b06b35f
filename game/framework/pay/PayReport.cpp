#include "game/framework/pay/PayReport.h"

namespace PayReport
{
namespace
{
Hook s_Hook = nullptr;
}

Hook SetHook(Hook hook)
{
    const Hook replaced = s_Hook;
    s_Hook = hook;
    return replaced;
}

void Send(int32_t kind, int32_t subKind, const std::string& text, const std::string& extra)
{
    if (s_Hook != nullptr)
        s_Hook(kind, subKind, text, extra);
}
} // namespace PayReport
