// Damage found while a shader asset is built from its text or set up: a program text this device
// could not make a program of (a stage that does not compile, a program that does not link, a
// text of no known kind) or a tag whose value means nothing ("Undefined Queue: 'Transpa?ent'").
// While a `ShaderDamageScope` lives (the shader asset opens one around its build and its set-up),
// such damage is gathered there, so that the asset names itself, with its data file, in one line;
// without one, a tag's message is logged as an error as it comes. The sub-programs built inside a
// scope keep its owner (the asset's instance ID), so that a program made later (a variant first
// drawn) that does not build goes to the late report the asset installs. Scopes nest; the
// innermost takes the notes. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace Marliq
{
class ShaderDamageScope
{
public:
    // `owner`: the instance ID of the shader asset being built (0: none).
    explicit ShaderDamageScope(int32_t owner = 0);
    ~ShaderDamageScope();
    ShaderDamageScope(const ShaderDamageScope&) = delete;
    ShaderDamageScope& operator=(const ShaderDamageScope&) = delete;

    int GetCount() const { return m_Count; }
    // The first damage's line, and whether it was a program that did not build.
    const std::string& GetFirst() const { return m_First; }
    bool IsFirstAProgram() const { return m_FirstIsProgram; }

    // The owner of the innermost scope (0: none).
    static int32_t GetCurrentOwner();
    // A program text of `owner`'s that did not make a program (`failure`: why): noted in the open
    // scope, else handed to the late report.
    static void NoteProgramFailure(int32_t owner, const std::string& failure);
    using LateProgramFailureReport = void (*)(int32_t owner, const std::string& line);
    static void SetLateProgramFailureReport(LateProgramFailureReport report);
    // A damaged part of the shader being built or set up, as its error line.
    static void Report(const std::string& message);

private:
    static void Note(const std::string& line, bool program);

    ShaderDamageScope* m_Outer;
    int32_t m_Owner;
    int m_Count = 0;
    std::string m_First;
    bool m_FirstIsProgram = false;
};
} // namespace Marliq
