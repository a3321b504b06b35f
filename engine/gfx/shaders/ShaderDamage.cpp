#include "engine/gfx/shaders/ShaderDamage.h"

#include "engine/core/Logging/LogAssert.h"

namespace Marliq
{
namespace
{
ShaderDamageScope* g_Scope = nullptr;
} // namespace

ShaderDamageScope::ShaderDamageScope() : m_Outer(g_Scope)
{
    g_Scope = this;
}

ShaderDamageScope::~ShaderDamageScope()
{
    g_Scope = m_Outer;
}

void ShaderDamageScope::Note(const std::string& line, bool program)
{
    if (g_Scope->m_Count++ == 0)
    {
        g_Scope->m_First = line;
        g_Scope->m_FirstIsProgram = program;
    }
}

void ShaderDamageScope::NoteProgramFailure(const std::string& failure)
{
    if (g_Scope != nullptr)
        Note("a program of it does not build (" + failure + ")", true);
}

void ShaderDamageScope::Report(const std::string& message)
{
    if (g_Scope != nullptr)
        Note(message, false);
    else
        NUVRA_ERROR_MSG(message.c_str());
}
} // namespace Marliq
