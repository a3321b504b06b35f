/*
 * Lays the tree prototypes out as strips of one shared texture and draws their meshes into it
 * whenever the viewer's direction calls for it. The constructor fixes the strips from the
 * database's records, Update decides whether a drawing is due and into which of two textures, and
 * Render draws one mesh per strip through RenderPrototype. The hidden camera is shared state:
 * SetActive retargets it, Render turns and clears it, and RenderPrototype moves it and narrows its
 * viewport. GetViewFactors works from the angles of the last drawing, so it has to follow one.
 */
#include "engine/modules/terrain/TreeImposter.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Nuvra
{
namespace
{
constexpr float kPi = 3.14159265358979f;
// This is 0.1 degree in radians, the unit of the angles that Update compares.
constexpr float kTurnLimit = 0.0017453292f;

RenderTexture* CreateImposterTexture(int width, int height, bool mipmaps)
{
    RenderTexture* texture = CreateRenderTextureObject();
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kTerrainHideFlags);
    texture->SetName("Tree Imposter Texture");
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(0);
    texture->SetDepthFormat(1);
    texture->SetMipMap(mipmaps);
    texture->SetMipBias(-1.0f);
    texture->SetSRGBReadWrite(false);
    texture->OnAfterLoad(4);
    return texture;
}

// Brings an angle difference into (-pi, pi], so that a turn across the zero mark counts as small:
// from 359 to 1 degree the difference is -358, which becomes 2.
float Wrap(float d)
{
    const float twoPi = 2.0f * kPi;
    float r = d - twoPi * std::floor(d / twoPi);
    if (r > kPi)
        r -= twoPi;
    return r;
}
} // namespace

int TreeImposter::ComputeLayout(const std::vector<float>& aspects, std::vector<Rectf>& strips)
{
    std::vector<float> s(aspects.size());
    float sum = 0;
    for (size_t i = 0; i < aspects.size(); ++i)
    {
        // The self-comparison fails only for NaN, which then counts as a square strip.
        const float a = aspects[i] == aspects[i] ? std::min(aspects[i], 1.0f) : 1.0f;
        s[i] = float(kStripTexels) * std::max(a, 0.0f);
        sum += s[i] + 1.0f;
    }
    const uint32_t c = uint32_t(sum + 0.5f);
    uint32_t P = 1;
    while (P < c)
        P <<= 1;
    uint32_t width = (c - P / 2 < P - c) ? P / 2 : P;
    width = std::max<uint32_t>(std::min<uint32_t>(width, kMaximumWidth), 1);
    strips.assign(aspects.size(), Rectf());
    float before = 0;
    const float W = float(width);
    for (size_t i = 0; i < aspects.size(); ++i)
    {
        // Strips are fractions of the texture, so they still fit when the width was rounded down
        // or capped. Each is inset by one texel on both sides, which keeps filtering from picking
        // up the neighbouring tree: with aspects 1 and 0.5 the first starts at 1/512 and is
        // 256/386 - 2/512 wide.
        strips[i] = Rectf(before + 1.0f / W, 0, s[i] / sum - 2.0f / W, 1);
        before += s[i] / sum;
    }
    return int(width);
}

// The last angles start infinite, so that no viewing direction can pass as unchanged before the
// first drawing.
TreeImposter::TreeImposter(TreeDatabase& database)
    : m_Database(&database), m_LastPitch(std::numeric_limits<float>::infinity()),
      m_LastYaw(std::numeric_limits<float>::infinity())
{
    m_ViewMatrix.SetIdentity();
    if (!RenderTexture::IsEnabled())
        return;
    m_Enabled = true;
    std::vector<float> aspects;
    for (const TreePrototypeRecord& record : database.GetRecords())
        aspects.push_back(record.aspect);
    m_Width = ComputeLayout(aspects, m_Strips);
    m_Moving = CreateImposterTexture(m_Width, kStripTexels, false);
    m_Settled = CreateImposterTexture(m_Width, kStripTexels, true);
    const char* const components[] = {"Camera", nullptr};
    GameObject* go = CreateGameObject("Imposter Camera", components);
    if (go != nullptr)
    {
        go->SetHideFlags(kTerrainHideFlags);
        m_Camera = static_cast<Camera*>(go->QueryComponentDerivedFrom(Camera::kClassID));
    }
    // Whatever was created before the failure stays in the members for the destructor to release.
    if (m_Camera == nullptr || m_Moving == nullptr || m_Settled == nullptr)
    {
        m_Enabled = false;
        return;
    }
    m_Camera->SetTargetTexture(GetActiveTexture());
    m_Camera->SetClearFlags(2);
    m_Camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.2f, 0.2f, 0.0f));
    m_Camera->SetOrthographic(true);
    // The camera never draws the scene: it is disabled, its mask is empty, and RenderPrototype
    // submits the meshes directly.
    m_Camera->SetCullingMask(0);
    m_Camera->SetEnabled(false);
}

TreeImposter::~TreeImposter()
{
    if (m_Camera != nullptr)
        DestroyObjectHighLevel(m_Camera->GetGameObjectPtr(), true);
    DestroySingleObject(m_Moving);
    DestroySingleObject(m_Settled);
}

// Only switches and retargets the camera; the newly active texture holds no current image until
// Render runs after it.
void TreeImposter::SetActive(bool settled)
{
    m_SettledInUse = settled;
    if (m_Camera != nullptr)
        m_Camera->SetTargetTexture(GetActiveTexture());
}

bool TreeImposter::Update(Camera& viewer)
{
    if (!m_Enabled)
        return false;
    const Vector3f euler = QuaternionToEuler(viewer.GetTransform().GetRotation());
    const float pitch = euler.x, yaw = euler.y;
    // Reached on the call after the sixteenth unchanged one. The settled texture is drawn at the
    // current angles, so this branch needs no comparison.
    if (m_UnchangedUpdates >= 16 && !m_SettledInUse)
    {
        SetActive(true);
        Render(pitch, yaw);
        return true;
    }
    RenderTexture* active = GetActiveTexture();
    // Lost surfaces are redrawn into the same texture object, so the caller has nothing to bind
    // and the answer is false.
    if (active == nullptr || !active->IsCreated())
    {
        Render(pitch, yaw);
        return false;
    }
    const bool finite = std::isfinite(m_LastPitch) && std::isfinite(m_LastYaw);
    // The comparison is with the last drawn angles, not the last update's, so slow turns add up:
    // at 0.04 degree per update the third one redraws.
    if (finite && std::fabs(Wrap(pitch - m_LastPitch)) < kTurnLimit && std::fabs(Wrap(yaw - m_LastYaw)) < kTurnLimit)
    {
        ++m_UnchangedUpdates;
        return false;
    }
    m_UnchangedUpdates = 0;
    bool switched = false;
    if (m_SettledInUse)
    {
        SetActive(false);
        switched = true;
    }
    Render(pitch, yaw);
    return switched;
}

void TreeImposter::Render(float pitch, float yaw)
{
    ++m_RenderCount;
    m_LastPitch = pitch;
    m_LastYaw = yaw;
    Transform& transform = m_Camera->GetTransform();
    // Converts radians to degrees. All strips share this rotation; RenderPrototype changes only
    // the position.
    transform.SetLocalEulerAngles(Vector3f(pitch * 57.295776f, yaw * 57.295776f, 0));
    m_ViewMatrix = m_Camera->GetWorldToCameraMatrix();
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    if (!device.IsInsideFrame())
        device.BeginFrame();
    // Drawing into the texture makes its device surfaces.
    if (RenderTexture* target = GetActiveTexture(); target != nullptr && !target->IsCreated())
        target->Create();
    RenderManager& manager = GetRenderManager();
    Camera* previous = manager.GetCurrentCamera();
    GlobalShaderState& state = GetGlobalShaderState();
    // The previous drawing left the viewport on its last strip and the clear flags at 4, so both
    // are set back before the whole texture is cleared.
    m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    m_Camera->SetClearFlags(2);
    manager.SetCurrentCamera(m_Camera);
    m_Camera->SetupRender(state, nullptr, 2);
    m_Camera->Clear();
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->ApplyAmbientToShaders();
    const std::vector<TreePrototypeRecord>& records = m_Database->GetRecords();
    // Both sizes bound the loop because the strips date from the constructor while the records are
    // read live.
    for (size_t i = 0; i < records.size() && i < m_Strips.size(); ++i)
        RenderPrototype(m_Strips[i], records[i]);
    // The imposter is drawn in the middle of another camera's work, so that camera and its shader
    // state are put back.
    manager.SetCurrentCamera(previous);
    if (previous != nullptr)
        previous->SetupRender(state, nullptr, 3);
}

void TreeImposter::RenderPrototype(const Rectf& strip, const TreePrototypeRecord& record)
{
    Mesh* mesh = record.mesh != 0 ? PPtr<Mesh>(record.mesh).Get() : nullptr;
    if (record.imposterMaterials.empty() || mesh == nullptr)
        return;
    Transform& transform = m_Camera->GetTransform();
    // Steps back against the view direction from the middle of the tree. With height 10, top 9 and
    // billboard width 6 the camera looks at y = 4 from 32 units away.
    const Vector3f back = transform.TransformDirection(Vector3f(0, 0, 1)) * (-2.0f * (record.height + record.billboardWidth));
    transform.SetPosition(Vector3f(0, record.top - record.height * 0.5f, 0) + back);
    m_Camera->SetClearFlags(4);
    m_Camera->SetNormalizedViewportRect(strip);
    // The same cap as in ComputeLayout, so the projection matches the shape of the strip.
    m_Camera->SetAspect(std::min(record.aspect, 1.0f));
    // Half the larger extent, so the view spans all of it: 10 by 6 gives 5.
    m_Camera->SetOrthographicSize(std::max(record.height, record.billboardWidth) * 0.5f);
    GlobalShaderState& state = GetGlobalShaderState();
    m_Camera->SetupRender(state, nullptr, 2);
    const int submeshes = mesh->GetSubMeshCount();
    // Material k draws submesh k; materials beyond the submesh count are ignored.
    for (size_t k = 0; k < record.imposterMaterials.size() && int(k) < submeshes; ++k)
    {
        Material* material = record.imposterMaterials[k];
        if (material == nullptr)
            continue;
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
            if (const ChannelMap* channels = material->SetPass(pass, state, 0))
                DrawUtil::DrawMeshAt(*channels, *mesh, Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), int(k));
    }
}

float TreeImposter::GetViewFactors(float& cosineFactor, float& fadeFactor) const
{
    float deg = m_LastPitch * 0.5f / kPi * 360.0f;
    // Euler pitch may come as 0 to 360, so 330 degrees becomes -30.
    if (deg > 90.0f)
        deg -= 360.0f;
    cosineFactor = 1.0f - std::cos(deg / 360.0f * 2.0f * kPi);
    float fade = 0.0f;
    // Smooth step from 40 to 90 degrees, looking up or down alike: 65 degrees gives t = 0.5 and a
    // fade of 0.5. At 45 degrees the fade is 0.028, which is returned as it is while fadeFactor
    // stays at 0.1.
    if (!(std::fabs(deg) < 40.0f))
    {
        const float t = std::clamp((std::fabs(deg) - 40.0f) / 50.0f, 0.0f, 1.0f);
        fade = 3.0f * t * t - 2.0f * t * t * t;
    }
    fadeFactor = fade > 0.1f ? fade : 0.1f;
    return fade;
}
} // namespace Nuvra
