// NuvraEngine.UI.Image: the graphic that draws a sprite, simple (optionally keeping its aspect),
// sliced (nine quads, the centre optional), tiled or filled (horizontally, vertically or by an
// angle, by a fill amount). The override sprite, when alive, is drawn in place of the sprite (the
// selectable's sprite swap sets it). It reports the sprite's size to layout, sizes itself to the
// sprite, and can refuse pointer hits where the sprite's alpha is under a threshold. Without a
// sprite it draws the plain rectangle with its material's texture, else white. Meshes go through
// the vertex helper; a tiled image whose tiles cannot be bounded draws one stretched tile.
//
// Stored fields after MaskableGraphic's: "m_Sprite" (former name "m_Frame"), "m_OverrideSprite",
// "m_Type", "m_PreserveAspect", "m_FillCenter", "m_FillMethod", "m_FillAmount",
// "m_FillClockwise", "m_FillOrigin", "m_AlphaHitTestThreshold"; after loading, an out-of-range
// fill origin becomes 0 and the fill amount is clamped to [0, 1]. Main thread only.
#pragma once

#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/ImageMeshBuilder.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/MaskableGraphic.h"

namespace NuvraEngine
{
class Sprite;
}

namespace NuvraEngine::UI
{
enum class OriginHorizontal : int32_t
{
    Left = 0,
    Right = 1,
};

enum class OriginVertical : int32_t
{
    Bottom = 0,
    Top = 1,
};

enum class Origin90 : int32_t
{
    BottomLeft = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomRight = 3,
};

enum class Origin180 : int32_t
{
    Bottom = 0,
    Left = 1,
    Top = 2,
    Right = 3,
};

enum class Origin360 : int32_t
{
    Bottom = 0,
    Right = 1,
    Top = 2,
    Left = 3,
};

class Image : public MaskableGraphic,
              public ISerializationCallbackReceiver,
              public ILayoutInput,
              public ICanvasRaycastFilter
{
public:
    Image();

    // ---- Properties: an equal value changes nothing ----
    Sprite* get_sprite() const { return m_Sprite; }
    // A changed sprite dirties layout, vertices and material.
    void set_sprite(Sprite* value);
    // The displayed sprite: the override sprite when alive, else the sprite.
    Sprite* get_overrideSprite() const;
    void set_overrideSprite(Sprite* value);
    ImageType get_type() const { return m_Type; }
    void set_type(ImageType value);
    bool get_preserveAspect() const { return m_PreserveAspect; }
    void set_preserveAspect(bool value);
    bool get_fillCenter() const { return m_FillCenter; }
    void set_fillCenter(bool value);
    FillMethod get_fillMethod() const { return m_FillMethod; }
    // A changed method also resets the fill origin to 0.
    void set_fillMethod(FillMethod value);
    float get_fillAmount() const { return m_FillAmount; }
    // Clamped to [0, 1] before it is compared.
    void set_fillAmount(float value);
    bool get_fillClockwise() const { return m_FillClockwise; }
    void set_fillClockwise(bool value);
    int32_t get_fillOrigin() const { return m_FillOrigin; }
    // Not range-tested: the meaning depends on the fill method.
    void set_fillOrigin(int32_t value);
    float get_alphaHitTestThreshold() const { return m_AlphaHitTestThreshold; }
    void set_alphaHitTestThreshold(float value) { m_AlphaHitTestThreshold = value; }

    // The displayed sprite has a border of non-zero length.
    bool get_hasBorder() const;
    // The sprite's (not the override's) pixels per unit, 100 without one, over the canvas's
    // reference pixels per unit, 100 without a canvas.
    float get_pixelsPerUnit();

    Texture* get_mainTexture() override;
    // The displayed sprite's pixel size over the pixels per unit; the anchors collapse to their
    // minimum. Nothing without a displayed sprite.
    void SetNativeSize() override;
    void OnPopulateMesh(VertexHelper* vertexHelper) override;
    using Graphic::OnPopulateMesh;

    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override;

    // ILayoutInput: the displayed sprite's size (its least size when sliced or tiled) over the
    // pixels per unit; nothing else is asked for.
    void ComputeHorizontalInput() override {}
    void ComputeVerticalInput() override {}
    float get_minWidth() override { return 0.0f; }
    float get_preferredWidth() override;
    float get_flexibleWidth() override { return -1.0f; }
    float get_minHeight() override { return 0.0f; }
    float get_preferredHeight() override;
    float get_flexibleHeight() override { return -1.0f; }
    int32_t get_priority() override { return 0; }

    // True when the threshold is 1 or more, without a displayed sprite, or when the sprite's alpha
    // under the point reaches the threshold. A texture whose pixels cannot be read logs an error
    // and accepts the point; a sprite without a texture raises NullReferenceException.
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

    static void RegisterClass(Runtime::ClassBuilder<Image>& builder);

private:
    ImageSpriteInfo DescribeSprite(Sprite* sprite) const;
    // A point relative to the rectangle's lower-left corner, in pixels of the displayed sprite.
    Vector2 MapToSpritePixel(Vector2 local, Rect rect);

    Sprite* m_Sprite = nullptr;
    Sprite* m_OverrideSprite = nullptr;
    ImageType m_Type = ImageType::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int32_t m_FillOrigin = 0;
    float m_AlphaHitTestThreshold = 1.0f;
};
} // namespace NuvraEngine::UI
