#include "engine/gfx/GraphicsSettings.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/ShaderVariantCollection.h"
#include "engine/gfx/shaders/SubShader.h"

namespace Nuvra
{
namespace
{
// Kept out of saving and scene unloading.
constexpr uint32_t kRenderPathMaterialHideFlags = 61;

void TransferShaderSettings(Transfer& transfer, const char* name, BuiltinShaderSettings& settings)
{
    if (!transfer.BeginField(name, "BuiltinShaderSettings", 0))
        return;
    settings.TransferFields(transfer);
    transfer.EndField();
}
} // namespace

void BuiltinShaderSettings::TransferFields(Transfer& transfer)
{
    TransferField(transfer, "m_Mode", m_Mode);
    TransferPPtr(transfer, "m_Shader", "PPtr<Shader>", m_Shader);
}

GraphicsSettings::GraphicsSettings(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_AlwaysIncludedShaders(kMemRenderer), m_PreloadedShaders(kMemRenderer)
{
}

GraphicsSettings::~GraphicsSettings() = default;

void GraphicsSettings::OnAfterLoad(int /*mode*/) {}

void GraphicsSettings::SmartReset()
{
    m_Deferred.m_Mode = 1;
    m_DeferredReflections.m_Mode = 1;
    m_LegacyDeferred.m_Mode = 1;
}

void GraphicsSettings::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    TransferShaderSettings(transfer, "m_Deferred", m_Deferred);
    TransferShaderSettings(transfer, "m_DeferredReflections", m_DeferredReflections);
    TransferShaderSettings(transfer, "m_LegacyDeferred", m_LegacyDeferred);
    TransferPPtrArray(transfer, "m_AlwaysIncludedShaders", "PPtr<Shader>", m_AlwaysIncludedShaders);
    TransferPPtrArray(transfer, "m_PreloadedShaders", "PPtr<ShaderVariantCollection>", m_PreloadedShaders);
}

void GraphicsSettings::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "GraphicsSettings", int32_t(sizeof(GraphicsSettings)),
                          &ProduceObjectOfClass<GraphicsSettings>, false);
}

void GraphicsSettings::WarmUpPreloadedShaders()
{
    for (size_t i = 0; i < m_PreloadedShaders.size(); ++i)
    {
        if (ShaderVariantCollection* collection = PPtr<ShaderVariantCollection>(m_PreloadedShaders[i]).Get())
            collection->Prewarm();
    }
}

void GraphicsSettings::InitializeClass()
{
    InitializeRenderManager();
}

void GraphicsSettings::CleanupClass()
{
    CleanupRenderManager();
}

Shader* PrepareRenderPathMaterial(int32_t shaderReference, Material*& materialSlot, int minimumPasses)
{
    Shader* shader = PPtr<Shader>(shaderReference).Get();
    if (shader == nullptr)
        return nullptr;
    const Marliq::RuntimeShader* runtime = shader->GetRuntimeShader();
    const Marliq::SubShader* active =
        runtime != nullptr ? runtime->GetSubShader(shader->GetActiveSubShaderIndex()) : nullptr;
    if (active == nullptr || active->GetPassCount() < minimumPasses)
    {
        ReportEngineMessage(Format("This custom render path shader needs to have at least %i passes.", minimumPasses)
                                .c_str(),
                            0, __FILE__, __LINE__, kLogError, shader->GetInstanceID());
        return nullptr;
    }
    if (materialSlot == nullptr)
        materialSlot = Material::CreateMaterial(shader, kRenderPathMaterialHideFlags);
    else if (materialSlot->GetShader() != shader)
        materialSlot->SetShader(shader);
    return shader;
}

GraphicsSettings& GetGraphicsSettings()
{
    return *GetGraphicsSettingsPtr();
}

GraphicsSettings* GetGraphicsSettingsPtr()
{
    return static_cast<GraphicsSettings*>(GetManagerPtrFromContext(ManagerContext::kGraphicsSettings));
}
} // namespace Nuvra
