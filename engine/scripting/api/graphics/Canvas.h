// NuvraEngine.Canvas, NuvraEngine.CanvasGroup and NuvraEngine.CanvasRenderer: the script face of
// the native canvas classes (engine/ui), every member one internal call except the managed
// conveniences (`SetMaterial` with a texture, the stream splits, the raycast test of a group).
// The engine calls `Canvas.SendWillRenderCanvases` once a frame before it updates the canvases.
// Registered in "NuvraEngine.dll" by `RegisterNuvraEngineCanvasClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/scripting/api/math/Geometry.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <cstdint>

namespace NuvraEngine
{
class Camera;
class Material;
class Mesh;
class Texture;

enum class RenderMode : int32_t
{
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};

class Canvas : public Behaviour
{
public:
    RenderMode get_renderMode();
    void set_renderMode(RenderMode mode);
    bool get_isRootCanvas();
    Camera* get_worldCamera();
    void set_worldCamera(Camera* camera);
    float get_scaleFactor();
    void set_scaleFactor(float value);
    float get_referencePixelsPerUnit();
    void set_referencePixelsPerUnit(float value);
    bool get_pixelPerfect();
    void set_pixelPerfect(bool value);
    void set_planeDistance(float value);
    int32_t get_renderOrder();
    bool get_overrideSorting();
    void set_overrideSorting(bool value);
    int32_t get_sortingOrder();
    void set_sortingOrder(int32_t value);
    int32_t get_sortingLayerID();
    void set_sortingLayerID(int32_t value);
    static Material* GetDefaultCanvasMaterial();

    // The static event raised by `SendWillRenderCanvases`.
    static void add_willRenderCanvases(Events::EngineAction* handler);
    static void remove_willRenderCanvases(Events::EngineAction* handler);
    static void SendWillRenderCanvases();
    static void ForceUpdateCanvases() { SendWillRenderCanvases(); }

    static void RegisterClass(Runtime::ClassBuilder<Canvas>& builder);
};

class CanvasGroup : public Behaviour
{
public:
    float get_alpha();
    void set_alpha(float value);
    bool get_interactable();
    bool get_blocksRaycasts();
    bool get_ignoreParentGroups();
    // The raycast filter: `blocksRaycasts`, whatever the point and camera.
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* camera);

    static void RegisterClass(Runtime::ClassBuilder<CanvasGroup>& builder);
};

class CanvasRenderer : public Component
{
public:
    using VertexList = System::Collections::Generic::List<UIVertex>;

    void SetColor(Color color);
    Color GetColor();
    void EnableRectClipping(Rect rect);
    void DisableRectClipping();
    void set_hasPopInstruction(bool value);
    int32_t get_materialCount();
    void set_materialCount(int32_t value);
    void SetMaterial(Material* material, int32_t index);
    // materialCount = max(1, materialCount); material in slot 0; the texture.
    void SetMaterial(Material* material, Texture* texture);
    void set_popMaterialCount(int32_t value);
    void SetPopMaterial(Material* material, int32_t index);
    void SetTexture(Texture* texture);
    void SetMesh(Mesh* mesh);
    void Clear();
    bool get_cull();
    void set_cull(bool value);
    int32_t get_absoluteDepth();
    bool get_hasMoved();

    static void SplitUIVertexStreams(System::Object* vertices, System::Object* positions, System::Object* colors,
                                     System::Object* uv0s, System::Object* uv1s, System::Object* normals,
                                     System::Object* tangents, System::Object* indices);
    static void SplitUIVertexStreams(System::Object* vertices, System::Object* positions, System::Object* colors,
                                     System::Object* uv0s, System::Object* uv1s, System::Object* normals,
                                     System::Object* tangents);
    static void CreateUIVertexStream(System::Object* vertices, System::Object* positions, System::Object* colors,
                                     System::Object* uv0s, System::Object* uv1s, System::Object* normals,
                                     System::Object* tangents, System::Object* indices);

    static void RegisterClass(Runtime::ClassBuilder<CanvasRenderer>& builder);
};
} // namespace NuvraEngine

// Registers UIVertex, RenderMode's classes Canvas, CanvasGroup and CanvasRenderer; idempotent.
void RegisterNuvraEngineCanvasClasses();
