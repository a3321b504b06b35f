/*
 * Keeps the open damage scopes as a linked stack with a file-wide pointer to the innermost: the
 * constructor pushes, the destructor pops. The static reporters test that pointer first and go
 * through Note when a scope is open; otherwise a program failure goes to the installed callback
 * and other damage to the error log.
 */
#include "engine/gfx/shaders/ShaderDamage.h"

#include "engine/core/Logging/LogAssert.h"

namespace Marliq
{
namespace
{
ShaderDamageScope* g_Scope = nullptr;
ShaderDamageScope::LateProgramFailureReport g_LateReport = nullptr;

std::string ProgramFailureLine(const std::string& failure)
{
    return "a program of it does not build (" + failure + ")";
}
} // namespace

ShaderDamageScope::ShaderDamageScope(int32_t owner) : m_Outer(g_Scope), m_Owner(owner)
{
    g_Scope = this;
}

ShaderDamageScope::~ShaderDamageScope()
{
    // Scopes must end in the reverse order of their opening, as locals do, for this to uncover the
    // right one.
    g_Scope = m_Outer;
}

// Needs an open scope; both callers test for one.
void ShaderDamageScope::Note(const std::string& line, bool program)
{
    // The count before the increment is tested, so three notes leave a count of 3 and the line of
    // the first.
    if (g_Scope->m_Count++ == 0)
    {
        g_Scope->m_First = line;
        g_Scope->m_FirstIsProgram = program;
    }
}

int32_t ShaderDamageScope::GetCurrentOwner()
{
    return g_Scope != nullptr ? g_Scope->m_Owner : 0;
}

void ShaderDamageScope::NoteProgramFailure(int32_t owner, const std::string& failure)
{
    if (g_Scope != nullptr)
        Note(ProgramFailureLine(failure), true);
    else if (g_LateReport != nullptr && owner != 0)
        g_LateReport(owner, ProgramFailureLine(failure));
}

void ShaderDamageScope::SetLateProgramFailureReport(LateProgramFailureReport report)
{
    g_LateReport = report;
}

void ShaderDamageScope::Report(const std::string& message)
{
    if (g_Scope != nullptr)
        Note(message, false);
    else
        NUVRA_ERROR_MSG(message.c_str());
}
} // namespace Marliq
