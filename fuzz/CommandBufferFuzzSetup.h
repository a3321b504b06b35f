// Shared by the command-buffer replay harness and the writer of its seeds: the engine with the
// graphics classes on a null device that makes a program of every snippet (so material passes set
// up) and never calls a plug-in callback pointer (those come from the stream), and the objects the
// streams name, made in a fixed order in a fresh process so that both programs see the same
// instance IDs: a two-pass material, an empty mesh, a 16 x 16 render texture and a cube one.
#pragma once

#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/Object.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <new>
#include <string_view>

class ReplayFuzzProgram : public GpuProgram
{
};

class ReplayFuzzDevice : public NullGfxDevice
{
public:
    GpuProgram* CreateGpuProgram(std::string_view, CreateGpuProgramOutput&) override { return new ReplayFuzzProgram(); }
    void RunPluginCallback(RenderPluginCallback, void*) override
    {
        BeginPluginRendering();
        EndPluginRendering();
    }
};

struct ReplayFuzzObjects
{
    int32_t material = 0;
    int32_t mesh = 0;
    int32_t texture = 0;
    int32_t cube = 0;
};

inline const ReplayFuzzObjects& InitializeReplayFuzz()
{
    static ReplayFuzzObjects objects;
    static bool initialized = false;
    if (initialized)
        return objects;
    initialized = true;
    InstallBuiltinShaderNameTables();
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    void* memory = AllocateMemory(sizeof(ReplayFuzzDevice), alignof(ReplayFuzzDevice), kMemGfxDevice);
    SetGfxDevice(new (memory) ReplayFuzzDevice());
    Nuvra::CreateRenderBufferManager();

    const char* pass = "Pass { Program \"vp\" { SubProgram { \"ok vp\" } } Program \"fp\" { SubProgram { \"ok fp\" } } }";
    auto* shader =
        static_cast<Shader*>(Nuvra::Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScript(EngineString((std::string("Shader \"Fuzz/Two\" { Properties { _MainTex (\"Tex\", 2D) = "
                                                "\"white\" {} } SubShader { ") +
                                    pass + " " + pass + " } }")
                                       .c_str()));
    objects.material = Nuvra::Material::CreateMaterial(shader, 0)->GetInstanceID();
    objects.mesh = Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)->GetInstanceID();
    Nuvra::RenderTexture* texture = Nuvra::CreateRenderTextureObject();
    texture->SetWidth(16);
    texture->SetHeight(16);
    objects.texture = texture->GetInstanceID();
    Nuvra::RenderTexture* cube = Nuvra::CreateRenderTextureObject();
    cube->SetDimension(4);
    cube->SetWidth(16);
    cube->SetHeight(16);
    objects.cube = cube->GetInstanceID();
    return objects;
}
