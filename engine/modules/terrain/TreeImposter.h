// `TreeImposter`: the picture that distant legacy trees are drawn with: one render texture holding
// side by side an image of every tree prototype's mesh as seen from the viewing camera's pitch and
// yaw, drawn by a hidden orthographic camera of its own. It draws again when the viewing camera
// has turned by 0.1 degree or more, or when its texture lost its device surfaces; it keeps a
// texture without mipmaps for a changing view and a mipmapped one that gets one last drawing once
// the view has stayed for 16 updates. Main thread only, while a camera culls the terrains.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Rectf.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
class Camera;
class RenderTexture;
class TreeDatabase;
struct TreePrototypeRecord;

class TreeImposter
{
public:
    static constexpr int kStripTexels = 256;
    static constexpr int kMaximumWidth = 2048;

    explicit TreeImposter(TreeDatabase& database);
    ~TreeImposter();
    TreeImposter(const TreeImposter&) = delete;
    TreeImposter& operator=(const TreeImposter&) = delete;

    // True when the active texture changed (the caller binds the new one).
    bool Update(Camera& viewer);
    // Answers the fade; `cosineFactor` 1 - cos(pitch), `fadeFactor` the fade, at least 0.1.
    float GetViewFactors(float& cosineFactor, float& fadeFactor) const;

    // The strip widths and the texture width for a list of prototype aspects.
    static int ComputeLayout(const std::vector<float>& aspects, std::vector<Rectf>& strips);

    bool IsEnabled() const { return m_Enabled; }
    RenderTexture* GetActiveTexture() const { return m_SettledInUse ? m_Settled : m_Moving; }
    bool IsSettledInUse() const { return m_SettledInUse; }
    const std::vector<Rectf>& GetStrips() const { return m_Strips; }
    const Matrix4x4f& GetViewMatrix() const { return m_ViewMatrix; }
    Camera* GetCamera() const { return m_Camera; }
    int GetRenderCount() const { return m_RenderCount; }
    int GetWidth() const { return m_Width; }
    // The viewing angles of the last drawing (radians).
    void SetLastAngles(float pitch, float yaw)
    {
        m_LastPitch = pitch;
        m_LastYaw = yaw;
    }

private:
    void Render(float pitch, float yaw);
    void RenderPrototype(const Rectf& strip, const TreePrototypeRecord& record);
    void SetActive(bool settled);

    TreeDatabase* m_Database;
    std::vector<Rectf> m_Strips;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Moving = nullptr;
    RenderTexture* m_Settled = nullptr;
    bool m_Enabled = false;
    float m_LastPitch;
    float m_LastYaw;
    bool m_SettledInUse = true;
    int32_t m_UnchangedUpdates = 0;
    int m_Width = 0;
    int m_RenderCount = 0;
    Matrix4x4f m_ViewMatrix;
};
} // namespace Nuvra
