/*
 * Decides how bright each lens-flare source looks from a registered camera and draws the ones that
 * show. Sources fill entries through AddFlare and UpdateFlare; RenderFlares calls Update to move
 * the current camera's brightness values towards visible or hidden, then draws from the same
 * array. Entries and the cameras' arrays share one index, so AddFlare and AddCamera must keep
 * their lengths equal. Flare assets are held by instance ID and looked up when drawn, so one that
 * no longer resolves is skipped.
 */
#include "engine/gfx/lighting/FlareManager.h"

#include "engine/core/Geometry/Ray.h"
#include "engine/core/Interfaces/IRaycast.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/lighting/Flare.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/Texture.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kFlareShaderName = "Hidden/Internal-Flare";
// A directional source has no distance, so its ray gets this fixed length; a collider farther away
// does not hide it.
constexpr float kDirectionalRayLength = 10000.0f;

FlareManager* g_FlareManager = nullptr;

// Clearing the pointer lets a later GetFlareManager build a new manager instead of returning a
// deleted one.
void DestroyFlareManager(void*)
{
    delete g_FlareManager;
    g_FlareManager = nullptr;
}

const int gFlareManagerCleanupRegistered = RegisterRuntimeStaticChained(0, nullptr, &DestroyFlareManager, 0, nullptr);

int32_t FlareTextureName()
{
    static const int32_t id = ShaderPropertyName::NameToID("_FlareTexture");
    return id;
}

bool OnScreen(const Vector3f& p)
{
    return p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f;
}
} // namespace

FlareManager::FlareManager()
{
    (void)gFlareManagerCleanupRegistered;
    GetMaterial();
}

FlareManager::~FlareManager() = default;

// Looks the cached material up by ID, so one that no longer exists is noticed and made again.
// While the shader cannot be found the ID stays 0 and each call retries.
Nuvra::Material* FlareManager::GetMaterial()
{
    if (auto* material = dynamic_cast<Nuvra::Material*>(Nuvra::Object::IDToPointer(m_Material)))
        return material;
    m_Material = 0;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(kFlareShaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    Shader::ParseIfPending(shader);
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, Nuvra::Material::kInternalHideFlags);
    m_Material = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

// With entries 0 to 2 and 1 freed, the next call returns 1 and the one after it 3. A reused entry
// keeps its old values until UpdateFlare.
int32_t FlareManager::AddFlare()
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        if (m_Entries[i].used)
            continue;
        m_Entries[i].used = true;
        for (auto& [camera, values] : m_Brightness)
            values[i] = 0.0f;
        return int32_t(i);
    }
    m_Entries.emplace_back();
    for (auto& [camera, values] : m_Brightness)
        values.push_back(0.0f);
    return int32_t(m_Entries.size() - 1);
}

void FlareManager::UpdateFlare(int32_t handle, const Flare* flare, const Vector3f& position, bool directional,
                               const ColorRGBAf& color, int32_t layerMask, int32_t ignoreLayers, float brightness,
                               float fadeSpeed)
{
    if (handle < 0 || size_t(handle) >= m_Entries.size())
        return;
    FlareEntry& entry = m_Entries[size_t(handle)];
    entry.flare = flare != nullptr ? flare->GetInstanceID() : 0;
    entry.position = position;
    entry.directional = directional;
    entry.color = color;
    entry.layerMask = layerMask;
    entry.ignoreLayers = ignoreLayers;
    entry.brightness = brightness;
    entry.fadeSpeed = fadeSpeed;
}

void FlareManager::DeleteFlare(int32_t handle)
{
    if (handle >= 0 && size_t(handle) < m_Entries.size())
        m_Entries[size_t(handle)].used = false;
}

void FlareManager::AddCamera(const Nuvra::Camera& camera)
{
    // Sized to the present entries, which is what lets AddFlare index values[i] unchecked. The
    // camera's address serves only as the key.
    m_Brightness[&camera].assign(m_Entries.size(), 0.0f);
}

void FlareManager::RemoveCamera(const Nuvra::Camera& camera)
{
    m_Brightness.erase(&camera);
}

float FlareManager::GetBrightness(const Nuvra::Camera& camera, int32_t handle) const
{
    const auto it = m_Brightness.find(&camera);
    if (it == m_Brightness.end() || handle < 0 || size_t(handle) >= it->second.size())
        return 0.0f;
    return it->second[size_t(handle)];
}

void FlareManager::Update()
{
    const Nuvra::Camera* camera = Nuvra::GetRenderManager().GetCurrentCamera();
    if (camera == nullptr)
        return;
    const auto found = m_Brightness.find(camera);
    if (found == m_Brightness.end())
        return;
    std::vector<float>& values = found->second;
    const float far = camera->GetFar();
    const Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    // Outside play the step of 1 lets the default fadeSpeed of 3 finish a fade in a single update.
    // In a playing world without a time manager, fades stand still.
    const float dt = IsWorldPlaying() ? (time != nullptr ? time->GetDeltaTime() : 0.0f) : 1.0f;
    const Vector3f eye = camera->GetPosition();
    IRaycast* raycast = GetIRaycast();

    for (size_t i = 0; i < m_Entries.size() && i < values.size(); ++i)
    {
        const FlareEntry& entry = m_Entries[i];
        if (!entry.used)
            continue;
        bool onScreen;
        // The eye plus the direction stands in for a place, and no far-plane test applies.
        if (entry.directional)
            onScreen = OnScreen(camera->WorldToViewportPoint(eye + entry.position));
        else
        {
            const Vector3f p = camera->WorldToViewportPoint(entry.position);
            onScreen = p.z < far && OnScreen(p);
        }
        float target = 0.0f;
        if (onScreen)
        {
            Vector3f direction;
            float length;
            if (entry.directional)
            {
                direction = -entry.position;
                length = kDirectionalRayLength;
            }
            else
            {
                const Vector3f toFlare = entry.position - eye;
                length = std::sqrt(toFlare.x * toFlare.x + toFlare.y * toFlare.y + toFlare.z * toFlare.z);
                // A flare exactly at the eye has no direction; the fixed one avoids dividing by
                // zero.
                direction = length > 0.0f ? toFlare * (1.0f / length) : Vector3f(0, 0, 1);
            }
            target = 1.0f;
            RaycastHit hit;
            // The mask holds the layers not ignored: ignoreLayers 4 leaves out layer 2 alone, and
            // the default -1 gives mask 0, so no layer is tested. The length ends the ray at a
            // positional flare, so colliders behind it do not count.
            if (raycast != nullptr && raycast->Raycast(Ray(eye, direction), ~entry.ignoreLayers, 0, hit, length))
                target = 0.0f;
        }
        float& c = values[i];
        // With fadeSpeed 3 and dt 0.02 the step is 0.06: brightness rises by 0.06 or falls by 0.03
        // an update. The clamps stop exactly at the target, so a fade never overshoots.
        const float step = entry.fadeSpeed * dt;
        if (target > c)
            c = std::min(c + step, 1.0f);
        else if (target < c)
            c = std::max(c - 0.5f * step, 0.0f);
    }
}

void FlareManager::RenderFlares()
{
    Nuvra::Material* material = GetMaterial();
    Nuvra::Camera* camera = Nuvra::GetRenderManager().GetCurrentCamera();
    if (material == nullptr || camera == nullptr)
        return;
    Shader* shader = material->GetShader();
    if (shader == nullptr)
        return;
    const int subShader = shader->GetActiveSubShaderIndex();
    // Runs before the device check, so fades advance even when nothing can be drawn.
    Update();
    if (!IsGfxDeviceCreated())
        return;
    const auto found = m_Brightness.find(camera);
    if (found == m_Brightness.end())
        return;
    const std::vector<float>& values = found->second;

    GfxDevice& device = GetGfxDevice();
    // Both matrices are put back after the loop. A return added in between would leave the
    // identity view on the device.
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    // Flare positions are brought into camera space below, so the view must add nothing.
    device.SetViewMatrix(identity);
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    const float nearClip = camera->GetNear();
    const Nuvra::Texture* previous = nullptr;
    const ChannelMap* channels = nullptr;
    for (size_t i = 0; i < m_Entries.size() && i < values.size(); ++i)
    {
        const FlareEntry& entry = m_Entries[i];
        if (!entry.used || values[i] <= 0.0f)
            continue;
        Flare* flare = PPtr<Flare>(entry.flare).Get();
        if (flare == nullptr)
            continue;
        // A direction is rotated but not moved, then negated and placed at twice the near
        // distance, beyond the near plane. With near 0.3, a light shining straight at the camera,
        // (0, 0, 1) in camera space, lands at (0, 0, -0.6).
        const Vector3f position = entry.directional ? worldToCamera.MultiplyVector3(entry.position) * (-2.0f * nearClip)
                                                    : worldToCamera.MultiplyPoint3(entry.position);
        Nuvra::Texture* texture = flare->GetTexture();
        if (texture == nullptr)
            continue;
        // The pass is set again only when the texture changes: textures A, A, B, A take three
        // passes. The property goes first so that the pass picks it up. If SetPass gives null, the
        // following flares with that texture are skipped too.
        if (texture != previous)
        {
            GetGlobalShaderState().GetGlobalProperties().SetTexture(FlareTextureName(), texture);
            channels = material->SetPass(0, GetGlobalShaderState(), subShader);
            previous = texture;
        }
        if (channels != nullptr)
            flare->Render(position, entry.color, *channels, values[i] * entry.brightness);
    }
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

int FlareManager::DrawWarmUp()
{
    Nuvra::Material* material = GetMaterial();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    if (shader == nullptr || !IsGfxDeviceCreated())
        return 0;
    const int subShader = shader->GetActiveSubShaderIndex();
    std::vector<const Nuvra::Texture*> drawn;
    int draws = 0;
    for (const FlareEntry& entry : m_Entries)
    {
        Flare* flare = entry.used ? PPtr<Flare>(entry.flare).Get() : nullptr;
        Nuvra::Texture* texture = flare != nullptr ? flare->GetTexture() : nullptr;
        // Only the first flare of a texture is tried, even if its pass or quads come to nothing.
        if (texture == nullptr || std::find(drawn.begin(), drawn.end(), texture) != drawn.end())
            continue;
        drawn.push_back(texture);
        GetGlobalShaderState().GetGlobalProperties().SetTexture(FlareTextureName(), texture);
        // Render returns no count, so the draws are taken from the change in the device's frame
        // counter.
        const int32_t before = GetGfxDevice().GetFrameStats().drawCalls;
        // Full brightness, one unit in front of the camera: every element has a quad.
        if (const ChannelMap* channels = material->SetPass(0, GetGlobalShaderState(), subShader))
            flare->Render(Vector3f(0, 0, -1.0f), entry.color, *channels, 1.0f);
        draws += GetGfxDevice().GetFrameStats().drawCalls - before;
    }
    return draws;
}

FlareManager& GetFlareManager()
{
    // The pointer is still null while the constructor runs, so nothing the constructor reaches may
    // call this function, or it would construct again without end.
    if (g_FlareManager == nullptr)
        g_FlareManager = new FlareManager();
    return *g_FlareManager;
}

FlareManager* GetFlareManagerPtr()
{
    return g_FlareManager;
}
