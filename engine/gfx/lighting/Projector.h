// `Projector` (class 119 "Projector", base Behaviour, and a camera renderable): projects a
// material onto the renderers inside its frustum (decals, blob shadows, light cookies). While
// enabled on an active game object it sits in the render manager's renderables at a queue taken
// when it joins: the material's queue, 2000 turned into 2501, and 2501 without a material. When a
// camera's loop reaches that queue it draws every visible renderer of the cull that meets its
// frustum once more, pass by pass, with the material and the built-in matrices "_Projector",
// "_ProjectorDistance" and "_ProjectorClip" (each times the renderer's local-to-world matrix).
// Main thread only.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/gfx/camera/RenderManager.h"

#include <cstdint>

class Transfer;
namespace Nuvra
{
class Material;
}

// The three projector matrices and the frustum matrix of one render (world space).
struct ProjectorMatrices
{
    Matrix4x4f projector;
    Matrix4x4f distance;
    Matrix4x4f clip;
    Matrix4x4f frustum;
};

class Projector : public Nuvra::Behaviour, public Nuvra::CameraRenderable
{
public:
    static constexpr int32_t kClassID = 119;
    // The queue of a projector without a material, and the one an opaque material's 2000 becomes.
    static constexpr int32_t kDefaultQueue = 2501;

    Projector(MemLabel label, ObjectCreationMode mode);
    ~Projector() override;

    int32_t GetClassID() const override { return kClassID; }
    // The field defaults; the material is left as it is.
    void Reset() override;
    // Clip planes kept 0.01 apart (near at least 0.01 in perspective), field of view, aspect and
    // size kept at least 1e-8 from 0 with their sign.
    void CheckConsistency() override;
    // Behaviour's fields, then the clip planes, field of view, aspect, orthographic flag and size,
    // "m_Material" and "m_IgnoreLayers" (node version 2).
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Draws the projection for the camera's cull (nothing without a cull, a material, under a
    // replacement shader, or when the camera's mask lacks the projector's layer).
    void RenderRenderable(int32_t queue, Nuvra::Camera& camera, const CullResults* results,
                          Marliq::PropertySheet& globals) override;

    // The queue the projector joins the renderables at.
    int32_t CalculateRenderQueue() const;
    // The matrices of the projector's transform (position and rotation only) and fields.
    ProjectorMatrices CalculateMatrices() const;

    Nuvra::Material* GetMaterial() const;
    void SetMaterial(Nuvra::Material* material);

    float m_NearClipPlane;
    float m_FarClipPlane;
    float m_FieldOfView;
    float m_AspectRatio;
    bool m_Orthographic;
    float m_OrthographicSize;
    // Instance ID of a Material; 0 = none.
    int32_t m_Material;
    uint32_t m_IgnoreLayers;

    static void RegisterClassRecord();
    // The former field names "m_IsOrthoGraphic" and "m_OrthoGraphicSize".
    static void InitializeClass();

private:
    void ResetFields();
};
