#include "engine/modules/animation/runtime/ConstantIO.h"

#include "engine/core/Logging/LogAssert.h"

namespace quorvin
{

void ReportDamagedConstant(const char* typeName, const char* name, const std::string& failure)
{
    const std::string message =
        Format("The %s stored as '%s' is damaged (%s); it is not kept.", typeName, name, failure.c_str());
    NUVRA_ERROR_MSG(message.c_str());
}

} // namespace quorvin
