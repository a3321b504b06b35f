// RichLinkText: a Text that understands link markup (LinkMarkup) and picture tags (the tags of
// InlineImageText). The raw text lives in a LinkText; what is laid out and drawn is its display
// text. Each mesh rebuild collapses the picture tags' glyph quads and collects, for every link,
// one box per line its words cover (LinkBox); on the next frame ApplyPending shows a cached
// sprite over each picture and a thin underline image under each underlined box. A click inside
// a box hands that link to the game-event hub, between the before- and after-click callbacks;
// while the message-group-19 state is set a click only shows a message. Child images are made
// on demand, never destroyed, and pictures and underlines draw from the same child images.
// Main thread.
#pragma once

#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventInterfaces.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine::Events
{
class EngineAction;
}

namespace NuvraEngine::UI
{
class Image;
}

class InlineImageInfo;
class LinkText;
class TextColorBox;
struct LinkInfo;

// The box around one line of a link's characters, in the text's local space.
struct LinkBox
{
    bool underlined;
    int32_t linkIndex;
    NuvraEngine::Color color;
    NuvraEngine::Rect rect;

    // The box from the top-left point (x0, y0) to the bottom-right point (x1, y1): lower edge
    // y1, top edge y0 + 1.
    static LinkBox Make(int32_t linkIndex, bool underlined, NuvraEngine::Color color, NuvraEngine::Vector2 topLeft,
                        NuvraEngine::Vector2 bottomRight);

    bool Equals(const LinkBox& other) const;

    static void RegisterClass(Runtime::ClassBuilder<LinkBox>& builder);
};

class RichLinkText : public NuvraEngine::UI::Text, public NuvraEngine::UI::IPointerClickHandler
{
public:
    // The message shown for a click while the message-group-19 state is set, and its style.
    static constexpr uint32_t kBlockedClickText = 230629;
    static constexpr int32_t kBlockedClickStyle = 7;

    RichLinkText();

    // The set-up when the component awakes: the link text from the stored text.
    void Awake() override;
    System::String* get_text() override;
    void set_text(System::String* value) override;

    using Text::OnPopulateMesh;
    void OnPopulateMesh(NuvraEngine::UI::VertexHelper* vertexHelper) override;
    // Frame driver: after a rebuild, shows the pictures and underlines.
    void ApplyPending();
    void OnPointerClick(NuvraEngine::UI::PointerEventData* eventData) override;
    // The link of the first box holding the local point; -1 when none does.
    int32_t HitLink(float x, float y);
    void SetLinkClickedCallback(NuvraEngine::Events::EngineAction* callback) { afterClick = callback; }
    void SetBeforeClickCallback(NuvraEngine::Events::EngineAction* callback) { beforeClick = callback; }
    NuvraEngine::Events::EngineAction* GetBeforeClickCallback() const { return beforeClick; }

    LinkText* GetLinkText() const { return linkText; }
    System::Collections::Generic::List<LinkBox>* GetLinkBoxes() const { return linkBoxes; }
    System::Collections::Generic::List<NuvraEngine::UI::Image*>* GetPictureImages() const { return pictureImages; }
    System::Collections::Generic::List<NuvraEngine::UI::Image*>* GetUnderlineImages() const { return underlineImages; }
    int32_t GetUnderlineCount() const { return underlineCount; }

    static void RegisterClass(Runtime::ClassBuilder<RichLinkText>& builder);

private:
    void ParseImages();
    void BuildLinkBoxes(NuvraEngine::UI::VertexHelper* vertexHelper, const LinkInfo& link);
    void AddLinkBox(int32_t linkIndex, NuvraEngine::Color color, bool underlined, NuvraEngine::Vector2 topLeft,
                    NuvraEngine::Vector2 bottomRight);
    void LayoutPictures();
    void LayoutUnderlines();

    bool dirty = false;
    LinkText* linkText = nullptr;
    int32_t underlineCount = 0;
    NuvraEngine::Events::EngineAction* afterClick = nullptr;
    NuvraEngine::Events::EngineAction* beforeClick = nullptr;
    NuvraEngine::UIVertex scratchA{};
    NuvraEngine::UIVertex scratchB{};
    System::Collections::Generic::List<NuvraEngine::UI::Image*>* pictureImages;
    System::Collections::Generic::List<InlineImageInfo*>* pictureInfos;
    System::Collections::Generic::List<TextColorBox*>* colorBoxes;
    System::Collections::Generic::List<LinkBox>* linkBoxes;
    System::Collections::Generic::List<NuvraEngine::UI::Image*>* underlineImages;
};
