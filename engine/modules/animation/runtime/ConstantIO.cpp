/*
 * Builds the one-line text for a refused constant read; the logging function reuses it, so a
 * returned refusal and a logged one read the same.
 */
#include "engine/modules/animation/runtime/ConstantIO.h"

#include "engine/core/Logging/LogAssert.h"

namespace quorvin
{

std::string DamagedConstantMessage(const char* typeName, const char* name, const std::string& failure)
{
    return Format("The %s stored as '%s' is damaged (%s); it is not kept.", typeName, name, failure.c_str());
}

void ReportDamagedConstant(const char* typeName, const char* name, const std::string& failure)
{
    NUVRA_ERROR_MSG(DamagedConstantMessage(typeName, name, failure).c_str());
}

} // namespace quorvin
