// Shared by the shader asset, name map and material tests: the engine's classes registered once
// per process, a test device (renderer OpenGL ES 3) for the program texts, a shader name map in
// manager slot 4, an error shader of our own made the default one, and helpers that make shaders
// from text and write or read objects through the streamed transfers. Everything a fixture makes
// is destroyed when it ends; the colour space is gamma unless a test sets it.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/serialize/CopySerializedData.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ShaderAssetTest
{
// A pass the test device accepts (light mode optional).
inline std::string PassText(const char* lightMode = nullptr)
{
    std::string text = "Pass { ";
    if (lightMode != nullptr)
        text += std::string("Tags { \"LightMode\" = \"") + lightMode + "\" } ";
    return text + "Program \"vp\" { SubProgram { \"ok vp\" } } Program \"fp\" { SubProgram { \"ok fp\" } } }";
}

inline std::string ShaderText(const std::string& name, const std::string& body)
{
    return "Shader \"" + name + "\" {\n" + body + "\n}\n";
}

// A pass the device cannot run (no fragment program).
inline std::string UnsupportedSubShader()
{
    return "SubShader { Pass { Program \"vp\" { SubProgram { \"ok vp\" } } } }";
}

inline int g_ColorSpace = kGammaColorSpace;
inline int TestColorSpace()
{
    return g_ColorSpace;
}

class ShaderAssetFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        if (FindClassByID(Shader::kClassID) == nullptr)
        {
            if (FindClassByID(Nuvra::NamedObject::kClassID) == nullptr)
                RegisterCoreClassCallbacks();
            RegisterGfxClassCallbacks();
            InitializeClassRegistry();
        }
        g_ColorSpace = kGammaColorSpace;
        SetActiveColorSpaceQuery(&TestColorSpace);
        mapper = static_cast<ScriptMapper*>(
            Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kScriptMapper, mapper);
        error = MakeShader(ShaderText("Hidden/InternalErrorShader", "SubShader { " + PassText() + " }"));
        objects.pop_back();
        Shader::SetDefault(error);
    }

    void TearDown() override
    {
        // Shaders on the default runtime shader leave it to the error shader, which goes last,
        // after the shut-down step has destroyed the default runtime shader.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        {
            Nuvra::Object* object = Nuvra::Object::IDToPointer(*it);
            if (object != nullptr && object != error)
                DestroySingleObject(object);
        }
        Shader::ClearPendingFallbacks();
        Shader::UnloadDefaultRuntimeShader();
        DestroySingleObject(error);
        Shader::SetDefault(nullptr);
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(mapper);
        SetActiveColorSpaceQuery(nullptr);
        GetGlobalShaderState().GetEnabledKeywords().Clear();
    }

    // A shader parsed from `text`; destroyed with the fixture (the error shader last).
    Shader* MakeShader(const std::string& text)
    {
        Shader* shader = static_cast<Shader*>(
            Nuvra::Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        objects.push_back(shader->GetInstanceID());
        shader->SetScript(EngineString(text.data(), text.size()));
        return shader;
    }
    // Made and registered in the name map under its parsed name.
    Shader* AddShader(const std::string& text)
    {
        Shader* shader = MakeShader(text);
        mapper->AddShader(shader->GetInstanceID(), shader->GetParsedName());
        return shader;
    }
    // Destroyed with the fixture.
    template <class T>
    T* Keep(T* object)
    {
        objects.push_back(object->GetInstanceID());
        return object;
    }

    static std::vector<uint8_t> Write(Nuvra::Object& object)
    {
        DynamicArray<uint8_t> bytes;
        EXPECT_TRUE(WriteObjectToBuffer(object, bytes, 0));
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    static void Read(Nuvra::Object& object, const std::vector<uint8_t>& bytes, uint32_t flags = 0)
    {
        DynamicArray<uint8_t> buffer;
        buffer.Assign(bytes.data(), bytes.data() + bytes.size());
        EXPECT_TRUE(ReadObjectFromBuffer(object, buffer, flags));
    }

    ScopedShaderTestDevice device;
    ScriptMapper* mapper = nullptr;
    Shader* error = nullptr;
    std::vector<int32_t> objects;
};
} // namespace ShaderAssetTest
