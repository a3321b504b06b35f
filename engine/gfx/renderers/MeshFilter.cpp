/*
 * Holds a mesh reference as an instance ID and pushes it to the renderer on the same game object.
 * Loading, setting a mesh and the added-component message all end in `AssignMeshToRenderers`,
 * which compares IDs first, so repeated calls change nothing.
 */
#include "engine/gfx/renderers/MeshFilter.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshRenderer.h"

namespace
{
// Covers a renderer added after the filter got its mesh: the load and the setter ran too early to
// reach it.
void HandleDidAddComponent(Nuvra::Object* receiver, int32_t, MessageData&)
{
    static_cast<MeshFilter*>(static_cast<Nuvra::Component*>(receiver))->AssignMeshToRenderers();
}
} // namespace

MeshFilter::MeshFilter(MemLabel label, ObjectCreationMode mode) : Component(label, mode), m_Mesh(0) {}

MeshFilter::~MeshFilter() = default;

void MeshFilter::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Component::kClassID, &Component::RegisterClassRecord, "MeshFilter",
                          int32_t(sizeof(MeshFilter)), &ProduceObjectOfClass<MeshFilter>, false);
}

void MeshFilter::InitializeClass()
{
    RegisterMessage(kClassID, kOnDidAddComponent, &HandleDidAddComponent, kOnDidAddComponent.parameterType);
    RegisterAllowNameConversion("MeshFilter", "m_LodMesh", "m_Mesh");
}

void MeshFilter::OnAfterLoad(int mode)
{
    // The base post-load runs first; `m_Mesh` already holds the ID that `TransferFields` read.
    Component::OnAfterLoad(mode);
    AssignMeshToRenderers();
}

void MeshFilter::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    TransferPPtr(transfer, "m_Mesh", "PPtr<Mesh>", m_Mesh, 2048);
}

void MeshFilter::SetSharedMesh(int32_t meshID)
{
    m_Mesh = meshID;
    AssignMeshToRenderers();
}

void MeshFilter::SetSharedMesh(Mesh* mesh)
{
    SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* instance = Mesh::GetInstantiatedMesh(PPtr<Mesh>(m_Mesh).Get(), *this);
    const int32_t instanceID = instance != nullptr ? instance->GetInstanceID() : 0;
    // A fresh copy has its own instance ID, so it is stored and handed to the renderer. Once the
    // filter holds its copy the IDs match and nothing is reassigned.
    if (instanceID != m_Mesh)
        SetSharedMesh(instanceID);
    return instance;
}

void MeshFilter::AssignMeshToRenderers()
{
    Nuvra::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    // Equal IDs skip `SetSharedMesh`, which would resolve the ID again.
    if (MeshRenderer* renderer = gameObject->QueryComponentExact<MeshRenderer>())
        if (renderer->GetSharedMeshID() != m_Mesh)
            renderer->SetSharedMesh(m_Mesh);
}
