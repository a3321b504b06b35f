// TextColorBox: a coloured box drawn over a Text, on the text's own object. When the component
// awakes it makes one child object with an Image, anchored at the text's pivot, and from then on
// Set places, sizes and colours it (anchored position, then height and width keeping the
// anchors). Values set before the box exists are kept and applied when the component starts.
// Negative sizes are stored as 0. The box is destroyed with the component. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"

namespace NuvraEngine
{
class GameObject;
class RectTransform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Image;
class Text;
} // namespace NuvraEngine::UI

class TextColorBox : public CachedBehaviour
{
public:
    // The name of the box object.
    static constexpr const char* kBoxName = "ColorBox";

    void Set(NuvraEngine::Color32 color, float x, float y, float w, float h);
    float get_width() const { return width; }
    void set_width(float value);
    float get_height() const { return height; }
    void set_height(float value);
    NuvraEngine::Vector2 get_offset() const { return offset; }
    void set_offset(NuvraEngine::Vector2 value);
    bool IsPending() const { return pending; }
    NuvraEngine::UI::Image* GetBoxImage() const { return boxImage; }

    // Engine messages: the set-up, the application of pending values, the box's destruction.
    void Awake();
    void ApplyPending();
    void OnDestroy();

    static void RegisterClass(Runtime::ClassBuilder<TextColorBox>& builder);

private:
    void Reapply();

    NuvraEngine::Vector2 offset{0.0f, 0.0f};
    float width = 0.0f;
    float height = 0.0f;
    bool pending = false;
    NuvraEngine::Color32 color{0, 0, 0, 0};
    NuvraEngine::UI::Text* text = nullptr;
    NuvraEngine::RectTransform* ownRect = nullptr;
    NuvraEngine::GameObject* boxObject = nullptr;
    NuvraEngine::UI::Image* boxImage = nullptr;
    NuvraEngine::RectTransform* boxRect = nullptr;
};
