// Collects the engine messages a test provokes (through the script log callback) and restores the
// previous callback at the end of the scope.
#pragma once

#include "engine/core/Logging/LogAssert.h"

#include <string>
#include <vector>

class RendererLogCapture
{
public:
    RendererLogCapture() : m_Previous(GetScriptLogCallback())
    {
        Messages().clear();
        SetScriptLogCallback(&Capture, false);
    }
    ~RendererLogCapture() { SetScriptLogCallback(m_Previous, false); }
    RendererLogCapture(const RendererLogCapture&) = delete;
    RendererLogCapture& operator=(const RendererLogCapture&) = delete;

    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    int Count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& m : Messages())
            n += m.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    static void Capture(const char* message, const char*, int) { Messages().emplace_back(message); }
    ScriptLogCallback m_Previous;
};
