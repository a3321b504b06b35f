// InlineImageText: a Text that shows small pictures inside its text. Each picture tag
// ("<quad name=NAME size=SIZE offset=DY />") keeps room in the laid-out text; on each mesh
// rebuild the tag's glyph quad is collapsed, and on the next frame a child Image over that spot
// shows the cached UI sprite NAME at its own size scaled by SIZE, shifted up by DY. Child images
// are made when more are needed and disabled, never destroyed, when fewer are. A tag with bad
// numbers is skipped; a sprite the cache does not know leaves its image without a sprite at the
// tag's spot. Outside play mode no tags are read. Main thread.
#pragma once

#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/ui/Text.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine::UI
{
class Image;
}

class InlineImageInfo;

class InlineImageText : public NuvraEngine::UI::Text
{
public:
    InlineImageText();

    using Text::OnPopulateMesh;
    void OnPopulateMesh(NuvraEngine::UI::VertexHelper* vertexHelper) override;
    void ParsePlaceholders();
    void EnsureImages();
    void CreateImages(int32_t count);
    void LayoutImages();
    // Frame driver.
    void Update();

    System::Collections::Generic::List<NuvraEngine::UI::Image*>* GetImages() const { return images; }
    System::Collections::Generic::List<InlineImageInfo*>* GetPlaceholders() const { return placeholders; }

    static void RegisterClass(Runtime::ClassBuilder<InlineImageText>& builder);

private:
    bool imagesDirty = false;
    NuvraEngine::UIVertex firstVertex{};
    NuvraEngine::UIVertex lastVertex{};
    System::Collections::Generic::List<NuvraEngine::UI::Image*>* images;
    System::Collections::Generic::List<InlineImageInfo*>* placeholders;
};
