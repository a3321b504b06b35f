// `GlobalShaderState`: the process-wide shader state: the globally enabled keyword set and the
// global property sheet, which property lookups search after the caller's own sheet. Created on
// first use and destroyed by `Destroy` (at shut-down). Main thread only.
#pragma once

#include "engine/gfx/shaders/ShaderKeywordSet.h"

namespace Marliq
{
class PropertySheet;
}

class GlobalShaderState
{
public:
    GlobalShaderState();
    ~GlobalShaderState();
    GlobalShaderState(const GlobalShaderState&) = delete;
    GlobalShaderState& operator=(const GlobalShaderState&) = delete;

    ShaderKeywordSet& GetEnabledKeywords() { return m_EnabledKeywords; }
    const ShaderKeywordSet& GetEnabledKeywords() const { return m_EnabledKeywords; }
    Marliq::PropertySheet& GetGlobalProperties() { return *m_GlobalProperties; }
    const Marliq::PropertySheet& GetGlobalProperties() const { return *m_GlobalProperties; }

    // Frees the process-wide state; the next `GetGlobalShaderState` makes a fresh one.
    static void Destroy();

private:
    ShaderKeywordSet m_EnabledKeywords;
    Marliq::PropertySheet* m_GlobalProperties;
};

GlobalShaderState& GetGlobalShaderState();
