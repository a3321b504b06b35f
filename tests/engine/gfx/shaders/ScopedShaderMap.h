// Shared by tests that look shaders up by name: the project's shader name map for the test's
// life, the error shader as the default, and shaders made from a name and a properties block
// (one pass whose programs are the snippet texts "ok vp" and "ok fp") entered in the map. All of
// it is destroyed and the map and default cleared at the end.
#pragma once

#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"

#include <string>
#include <vector>

class ScopedShaderMap
{
public:
    ScopedShaderMap()
    {
        m_Mapper = static_cast<ScriptMapper*>(
            Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
        m_Error = Make("Hidden/InternalErrorShader", "");
        ::Shader::SetDefault(m_Error);
    }
    ~ScopedShaderMap()
    {
        for (::Shader* shader : m_Shaders)
            DestroySingleObject(shader);
        ::Shader::UnloadDefaultRuntimeShader();
        DestroySingleObject(m_Error);
        ::Shader::SetDefault(nullptr);
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(m_Mapper);
    }
    ScopedShaderMap(const ScopedShaderMap&) = delete;
    ScopedShaderMap& operator=(const ScopedShaderMap&) = delete;

    // A shader of that name and properties, found by name from now on.
    ::Shader* Add(const std::string& name, const std::string& properties)
    {
        ::Shader* shader = Make(name, properties);
        m_Mapper->AddShader(shader->GetInstanceID(), shader->GetParsedName());
        m_Shaders.push_back(shader);
        return shader;
    }
    // A shader parsed from a whole text, found by its name from now on.
    ::Shader* AddText(const std::string& text)
    {
        auto* shader = static_cast<::Shader*>(Nuvra::Object::Produce(::Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScript(EngineString(text.data(), text.size()));
        m_Mapper->AddShader(shader->GetInstanceID(), shader->GetParsedName());
        m_Shaders.push_back(shader);
        return shader;
    }

private:
    static ::Shader* Make(const std::string& name, const std::string& properties)
    {
        const std::string text = "Shader \"" + name + "\" {\n" + properties +
                                 "SubShader { Pass { Program \"vp\" { SubProgram { \"ok vp\" } } Program \"fp\" { "
                                 "SubProgram { \"ok fp\" } } } }\n}\n";
        auto* shader = static_cast<::Shader*>(Nuvra::Object::Produce(::Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScript(EngineString(text.data(), text.size()));
        return shader;
    }

    ScriptMapper* m_Mapper = nullptr;
    ::Shader* m_Error = nullptr;
    std::vector<::Shader*> m_Shaders;
};
