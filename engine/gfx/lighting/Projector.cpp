/*
 * Projects a material onto the visible renderers inside a frustum, by drawing them again with that
 * material. The projector registers with the render manager under a queue derived from its
 * material, and RenderRenderable does the drawing. That method builds the matrices once, culls the
 * camera's visible nodes against the projector's frustum, and gives each remaining node matrices
 * that start from its local space. CheckConsistency keeps the clip planes and sizes apart from
 * zero, which the projection and the divisions in CalculateMatrices depend on.
 */
#include "engine/gfx/lighting/Projector.h"

#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/shaders/BuiltinShaderValues.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"

#include <cmath>

namespace
{
// Smallest gap between the clip planes, and also the smallest near plane of a perspective
// projector.
constexpr float kMinClipDistance = 0.01f;
constexpr float kMinExtent = 1e-8f;

// At least 1e-8 away from 0, with the value's sign (negative zero counts as positive).
float AwayFromZero(float value)
{
    if (std::fabs(value) >= kMinExtent)
        return value;
    return value < 0.0f ? -kMinExtent : kMinExtent;
}

Matrix4x4f Scale(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, z));
    return m;
}

Matrix4x4f Translate(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}

Matrix4x4f Product(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(a, b, out);
    return out;
}

// Moves z into x: first row (0, 0, 1, 0), the other rows those of the identity.
Matrix4x4f ZIntoX()
{
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = 0.0f;
    m.Get(0, 2) = 1.0f;
    return m;
}

// True only if the material's shader asks to be left out; a slot with no material or no runtime
// shader still receives the projection.
bool IgnoresProjector(int32_t materialID)
{
    const Nuvra::Material* material = PPtr<Nuvra::Material>(materialID).Get();
    if (material == nullptr)
        return false;
    const Shader* shader = material->GetShader();
    return shader != nullptr && shader->GetRuntimeShader() != nullptr && shader->GetRuntimeShader()->IgnoresProjector();
}
} // namespace

Projector::Projector(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_Material(0)
{
    ResetFields();
}

Projector::~Projector() = default;

// Shared by the constructor and Reset. The material is not touched, so Reset keeps it.
void Projector::ResetFields()
{
    m_NearClipPlane = 0.1f;
    m_FarClipPlane = 100.0f;
    m_FieldOfView = 60.0f;
    m_AspectRatio = 1.0f;
    m_Orthographic = false;
    m_OrthographicSize = 10.0f;
    m_IgnoreLayers = 0;
}

void Projector::Reset()
{
    Behaviour::Reset();
    ResetFields();
}

void Projector::CheckConsistency()
{
    Behaviour::CheckConsistency();
    // An orthographic projector may have negative or swapped planes, so only the gap is enforced
    // and the far plane stays on its side: near 0.1 with far 0.095 gives far 0.09, while equal
    // planes give 0.11.
    if (m_Orthographic)
    {
        if (std::fabs(m_FarClipPlane - m_NearClipPlane) < kMinClipDistance)
            m_FarClipPlane = m_FarClipPlane < m_NearClipPlane ? m_NearClipPlane - kMinClipDistance
                                                              : m_NearClipPlane + kMinClipDistance;
    }
    else
    {
        // The near plane must be fixed first, since the far limit is measured from it: near 0 and
        // far 0 become 0.01 and 0.02.
        if (m_NearClipPlane < kMinClipDistance)
            m_NearClipPlane = kMinClipDistance;
        if (m_FarClipPlane < m_NearClipPlane + kMinClipDistance)
            m_FarClipPlane = m_NearClipPlane + kMinClipDistance;
    }
    // The sign survives, so negative values stay negative; only magnitudes below 1e-8 are changed.
    m_FieldOfView = AwayFromZero(m_FieldOfView);
    m_AspectRatio = AwayFromZero(m_AspectRatio);
    m_OrthographicSize = AwayFromZero(m_OrthographicSize);
}

// The order of these calls is the order of the serialized data, so fields cannot be rearranged
// freely.
void Projector::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    transfer.SetVersion(2);
    TransferField(transfer, "m_NearClipPlane", m_NearClipPlane, 0x800);
    TransferField(transfer, "m_FarClipPlane", m_FarClipPlane, 0x800);
    TransferField(transfer, "m_FieldOfView", m_FieldOfView, 0x800);
    TransferField(transfer, "m_AspectRatio", m_AspectRatio);
    TransferField(transfer, "m_Orthographic", m_Orthographic);
    // Pads after the one-byte flag so that the following float is aligned.
    transfer.Align();
    TransferField(transfer, "m_OrthographicSize", m_OrthographicSize);
    TransferPPtr(transfer, "m_Material", "PPtr<Material>", m_Material, 0x800);
    // The mask is stored as a nested structure with its own version and a single field.
    if (transfer.BeginField("m_IgnoreLayers", "BitField", 0))
    {
        transfer.SetVersion(2);
        TransferField(transfer, "m_Bits", m_IgnoreLayers, 0x400001);
        transfer.EndField();
    }
}

Nuvra::Material* Projector::GetMaterial() const
{
    return PPtr<Nuvra::Material>(m_Material).Get();
}

// Stores an instance ID, not a pointer; 0 stands for no material and GetMaterial resolves the ID
// at each call.
void Projector::SetMaterial(Nuvra::Material* material)
{
    m_Material = material != nullptr ? material->GetInstanceID() : 0;
}

int32_t Projector::CalculateRenderQueue() const
{
    const Nuvra::Material* material = GetMaterial();
    if (material == nullptr)
        return kDefaultQueue;
    const int queue = material->GetRenderQueue();
    // A material at exactly 2000 is moved to the projector's default queue; other values are used
    // as they are.
    return queue == 2000 ? kDefaultQueue : int32_t(queue);
}

void Projector::AddToManager()
{
    Nuvra::RenderManager& manager = Nuvra::GetRenderManager();
    // Removing first means a repeated call does not register the projector twice and picks up a
    // changed queue.
    manager.RemoveCameraRenderable(this);
    manager.AddCameraRenderable(this, CalculateRenderQueue());
}

void Projector::RemoveFromManager()
{
    // Uses the pointer form so that removal does nothing when there is no manager.
    if (Nuvra::RenderManager* manager = Nuvra::GetRenderManagerPtr())
        manager->RemoveCameraRenderable(this);
}

// The matrices take world positions and combine right to left, starting with the unscaled
// world-to-local transform, so the object's scale does not affect the projection.
ProjectorMatrices Projector::CalculateMatrices() const
{
    Matrix4x4f world;
    world.SetIdentity();
    if (const Nuvra::GameObject* go = GetGameObjectPtr())
        world = go->GetTransform().GetWorldToLocalMatrixNoScale();
    Matrix4x4f projection;
    if (m_Orthographic)
    {
        // The size is half the height, and the aspect ratio widens it: size 10 with aspect 2
        // covers -20 to 20 by -10 to 10.
        const float w = m_OrthographicSize * m_AspectRatio, h = m_OrthographicSize;
        projection.SetOrtho(-w, w, -h, h, m_NearClipPlane, m_FarClipPlane);
    }
    else
        projection.SetPerspective(m_FieldOfView, m_AspectRatio, m_NearClipPlane, m_FarClipPlane);

    ProjectorMatrices out;
    const Matrix4x4f flipped = Product(projection, Scale(1, 1, -1));
    out.frustum = Product(flipped, world);
    // Halving x and y and then adding 0.5 of w maps the frustum's -1 to 1 onto 0 to 1 after the
    // perspective divide: the left edge gives 0, the axis 0.5 and the right edge 1.
    out.projector = Product(Translate(0.5f, 0.5f, 0), Product(flipped, Product(Scale(0.5f, 0.5f, 1), world)));
    const float inverseFar = 1.0f / m_FarClipPlane;
    // Puts local depth over far distance into x: with far 100, a point 25 ahead gives 0.25.
    out.distance = Product(ZIntoX(), Product(Scale(inverseFar, inverseFar, inverseFar), world));
    const float inverseDepth = 1.0f / (m_FarClipPlane - m_NearClipPlane);
    // Puts depth between the planes into x, 0 at near and 1 at far: with near 10 and far 110,
    // depth 60 gives 0.5. The gap kept by CheckConsistency prevents a division by zero.
    out.clip = Product(ZIntoX(), Product(Scale(inverseDepth, inverseDepth, inverseDepth),
                                         Product(Translate(-m_NearClipPlane, -m_NearClipPlane, -m_NearClipPlane), world)));
    return out;
}

void Projector::RenderRenderable(int32_t, Nuvra::Camera&, const CullResults* results, Marliq::PropertySheet&)
{
    Nuvra::Material* material = GetMaterial();
    // Nothing is projected while the camera draws with a replacement shader.
    if (results == nullptr || material == nullptr || results->replacementShader != nullptr || !IsGfxDeviceCreated())
        return;
    const Nuvra::Camera* current = Nuvra::GetRenderManager().GetCurrentCamera();
    const Nuvra::GameObject* go = GetGameObjectPtr();
    // The projector's own layer must be visible to the current camera; the receivers' layers are
    // checked separately below.
    if (current == nullptr || go == nullptr || (current->GetCullingMask() & (1u << (go->GetLayer() & 31))) == 0)
        return;

    GfxDevice& device = GetGfxDevice();
    // Saved because the loop overwrites the device's world matrix; both matrices are put back at
    // the end.
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    const ProjectorMatrices matrices = CalculateMatrices();
    const int passCount = material->GetPassCount();
    Shader* shader = material->GetShader();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    Plane planes[6];
    // The frustum matrix starts in world space, so these planes can be tested against world boxes.
    ExtractProjectionPlanes(matrices.frustum, planes);

    for (const VisibleNode& node : results->nodes)
    {
        BaseRenderer* renderer = node.renderer;
        if (renderer == nullptr || !IntersectAABBFrustumFull(node.transformInfo.worldAABB, planes))
            continue;
        // A set bit excludes the layer, so the default mask of 0 projects onto all of them.
        if ((m_IgnoreLayers & (1u << (uint32_t(renderer->GetLayer()) & 31))) != 0)
            continue;
        // The node's copy dates from culling; a renderer that has moved since supplies its current
        // transform.
        const TransformInfo& info = renderer->IsTransformDirty() ? renderer->GetTransformInfo() : node.transformInfo;
        // Multiplying by the object's world matrix lets shaders apply the projector matrices
        // directly to local vertex positions.
        SetBuiltinMatrixValue("_Projector", Product(matrices.projector, info.worldMatrix));
        SetBuiltinMatrixValue("_ProjectorDistance", Product(matrices.distance, info.worldMatrix));
        SetBuiltinMatrixValue("_ProjectorClip", Product(matrices.clip, info.worldMatrix));
        device.SetWorldMatrixAndType(info.worldMatrix, info.transformType);
        for (int pass = 0; pass < passCount; ++pass)
        {
            const ChannelMap* channels = material->SetPass(pass, GetGlobalShaderState(), subShader);
            // A pass that yields no channels is skipped without ending the others.
            if (channels == nullptr)
                continue;
            // Each slot's subset is drawn with the projector's material; the renderer's own
            // material only decides whether the slot takes part.
            for (int slot = 0; slot < renderer->GetMaterialCount(); ++slot)
            {
                if (IgnoresProjector(renderer->GetMaterial(slot)))
                    continue;
                renderer->Render(renderer->GetSubsetIndex(slot), *channels);
            }
        }
    }
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

void Projector::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "Projector",
                          int32_t(sizeof(Projector)), &ProduceObjectOfClass<Projector>, false);
}

// Lets data saved under the older spellings load into the fields named in TransferFields.
void Projector::InitializeClass()
{
    RegisterAllowNameConversion("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterAllowNameConversion("Projector", "m_OrthoGraphicSize", "m_OrthographicSize");
}
