#include "engine/gfx/GraphicsSettings.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"

namespace Nuvra
{
namespace
{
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

GraphicsSettings& GetGraphicsSettings()
{
    return *GetGraphicsSettingsPtr();
}

GraphicsSettings* GetGraphicsSettingsPtr()
{
    return static_cast<GraphicsSettings*>(GetManagerPtrFromContext(ManagerContext::kGraphicsSettings));
}
} // namespace Nuvra
