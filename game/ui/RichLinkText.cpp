/*
 * Shows text with clickable links, inline pictures and underlines. set_text has LinkText parse the
 * text and gives the result to the base, whose mesh then supplies the character positions.
 * OnPopulateMesh collects picture placeholders and link boxes from that mesh and marks the
 * component dirty; ApplyPending later matches the child images to them. The link boxes stay after
 * that, because OnPointerClick tests clicks against them through HitLink.
 */
#include "game/ui/RichLinkText.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/events/EventData.h"
#include "game/framework/TextUtil.h"
#include "game/ui/InlineImageInfo.h"
#include "game/ui/LinkText.h"
#include "game/ui/TextColorBox.h"
#include "game/ui/UIMgr.h"
#include "game/ui/internal/InlineImageSupport.h"
#include "game/ui/Group19Mgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Color;
using NuvraEngine::Object;
using NuvraEngine::Vector2;
using NuvraEngine::UI::Image;
using System::Collections::Generic::List;

namespace
{
// Pictures and underlines are drawn by child images of their own sets, told apart by name.
constexpr const char* kPictureImageName = "Picture";
constexpr const char* kUnderlineImageName = "Underline";
} // namespace

// The rect starts at the lower left corner, and both sides get one extra unit. Corners (10, 20)
// and (30, 4) give x 10, y 4, width 21 and height 17.
LinkBox LinkBox::Make(int32_t linkIndex, bool underlined, Color color, Vector2 topLeft, Vector2 bottomRight)
{
    return LinkBox{underlined, linkIndex, color,
                   NuvraEngine::Rect{topLeft.x, bottomRight.y, bottomRight.x - topLeft.x + 1.0f,
                                     topLeft.y - bottomRight.y + 1.0f}};
}

// Compares the rect's numbers exactly, with no tolerance for rounding.
bool LinkBox::Equals(const LinkBox& other) const
{
    return underlined == other.underlined && linkIndex == other.linkIndex && color == other.color &&
           rect.x == other.rect.x && rect.y == other.rect.y && rect.width == other.rect.width &&
           rect.height == other.rect.height;
}

void LinkBox::RegisterClass(Runtime::ClassBuilder<LinkBox>& builder)
{
    builder.Field("underlined", &LinkBox::underlined, Runtime::kFieldPublic);
    builder.Field("linkIndex", &LinkBox::linkIndex, Runtime::kFieldPublic);
    builder.Field("color", &LinkBox::color, Runtime::kFieldPublic);
    builder.Field("rect", &LinkBox::rect, Runtime::kFieldPublic);
}

RichLinkText::RichLinkText()
    : pictureImages(Runtime::New<List<Image*>>()), pictureInfos(Runtime::New<List<InlineImageInfo*>>()),
      colorBoxes(Runtime::New<List<TextColorBox*>>()), linkBoxes(Runtime::New<List<LinkBox>>()),
      underlineImages(Runtime::New<List<Image*>>())
{
}

void RichLinkText::Awake()
{
    Text::Awake();
    // ApplyPending has nothing to do until a mesh is built after this point.
    dirty = false;
    underlineCount = 0;
    linkText = Runtime::New<LinkText>();
    linkText->SetText(m_Text);
}

// Once a parser exists this is the same string that set_text gives to the base, so ParseImages
// searches the text the mesh was made from.
System::String* RichLinkText::get_text()
{
    return linkText == nullptr ? m_Text : linkText->GetText();
}

void RichLinkText::set_text(System::String* value)
{
    // A text set before the component awoke is parsed all the same.
    if (linkText == nullptr)
        linkText = Runtime::New<LinkText>();
    // Parsed first, because the links' character ranges must count in the string the base draws.
    linkText->SetText(value);
    Text::set_text(linkText->GetText());
}

// The base must run first, since the steps after it read or change the vertices it wrote. Child
// images are not touched here; setting dirty leaves them to ApplyPending.
void RichLinkText::OnPopulateMesh(NuvraEngine::UI::VertexHelper* vertexHelper)
{
    Text::OnPopulateMesh(vertexHelper);
    dirty = true;
    ParseImages();
    // Works on the placeholders that ParseImages has just listed, so the two calls cannot change
    // places.
    InlineImageSupport::CollapsePlaceholders(vertexHelper, pictureInfos, scratchA, scratchB);
    if (linkText == nullptr || linkText->GetLinks() == nullptr)
        return;
    linkBoxes->Clear();
    underlineCount = 0;
    List<LinkInfo>* links = linkText->GetLinks();
    for (int32_t j = 0; j < links->GetCount(); ++j)
    {
        const LinkInfo link = links->Get(j);
        BuildLinkBoxes(vertexHelper, link);
        linkText->SetLink(j, link);
    }
    // Counted from the boxes and not from the links, because an underlined link that wraps over
    // two lines has two boxes and needs two images.
    for (int32_t i = 0; i < linkBoxes->GetCount(); ++i)
        if (linkBoxes->Get(i).underlined)
            ++underlineCount;
}

void RichLinkText::ParseImages()
{
    if (!NuvraEngine::Application::get_isPlaying())
        return;
    // Emptied first because the mesh may be built again before ApplyPending has consumed the list.
    pictureInfos->Clear();
    InlineImageSupport::FindPlaceholders(get_text(), pictureInfos);
}

void RichLinkText::BuildLinkBoxes(NuvraEngine::UI::VertexHelper* vertexHelper, const LinkInfo& link)
{
    // Each character has four vertices, so a link over characters 2 to 4 (end 5) needs vertex 19
    // to exist. The 64-bit product keeps a very large end from overflowing and passing the test.
    const int64_t last = static_cast<int64_t>(link.end) * 4 - 1;
    // A link cut off with the text gets no boxes (the game's debug log records nothing).
    if (last >= vertexHelper->vertexCount() || link.start < 0)
        return;
    for (int32_t c = link.start; c < link.end; ++c)
    {
        // Of a character's four vertices, number 0 is taken as the top left corner and number 2 as
        // the bottom right: character 2 reads vertices 8 and 10. The colour comes from the first
        // one, scaled from 0..255 to 0..1.
        vertexHelper->ReadVertex(scratchA, 4 * c);
        vertexHelper->ReadVertex(scratchB, 4 * c + 2);
        const NuvraEngine::Color32 first = scratchA.color;
        AddLinkBox(link.index, Color{first.r / 255.0f, first.g / 255.0f, first.b / 255.0f, first.a / 255.0f},
                   link.underlined, Vector2{scratchA.position.x, scratchA.position.y},
                   Vector2{scratchB.position.x, scratchB.position.y});
    }
}

// Grows a link's boxes character by character, one box per line of text. A link's boxes are added
// in one run, so its newest box is the last in the list while the link is being built. That is why
// only the last box may start a new line.
void RichLinkText::AddLinkBox(int32_t linkIndex, Color color, bool underlined, Vector2 topLeft, Vector2 bottomRight)
{
    bool handled = false;
    for (int32_t j = 0; j < linkBoxes->GetCount(); ++j)
    {
        const LinkBox box = linkBoxes->Get(j);
        if (box.linkIndex != linkIndex)
            continue;
        // Y runs upwards. A box with its bottom at 4 and a character with its top at 0 are on
        // different lines.
        if (box.rect.y >= topLeft.y)
        {
            // The character is on a line below the box.
            if (j == linkBoxes->GetCount() - 1)
            {
                linkBoxes->Add(LinkBox::Make(linkIndex, underlined, color, topLeft, bottomRight));
                return;
            }
            // A later box still follows in the list; the loop goes on to it and nothing is added
            // at the end.
            handled = true;
        }
        else if (box.rect.x + box.rect.width >= bottomRight.x)
        {
            // The box already reaches past the character's right edge.
            handled = true;
        }
        else
        {
            // Keeps the left edge and takes the rest from the new character: a box from x 10 with
            // width 21, met by a character ending at x 50, becomes 41 wide.
            linkBoxes->Set(j, LinkBox::Make(linkIndex, underlined, color, Vector2{box.rect.x, topLeft.y}, bottomRight));
            handled = true;
        }
    }
    if (!handled)
        linkBoxes->Add(LinkBox::Make(linkIndex, underlined, color, topLeft, bottomRight));
}

void RichLinkText::ApplyPending()
{
    if (!dirty)
        return;
    // Cleared up front, so the work is done once for however many meshes were built since the last
    // run.
    dirty = false;
    // The image count is matched before the layout, which pairs image i with placeholder i.
    InlineImageSupport::RefreshImages(this, pictureImages, pictureInfos->GetCount(), kPictureImageName);
    LayoutPictures();
    // The placeholders are used up here, while linkBoxes is kept for later clicks.
    pictureInfos->Clear();
    InlineImageSupport::RefreshImages(this, underlineImages, underlineCount, kUnderlineImageName);
    LayoutUnderlines();
}

void RichLinkText::LayoutPictures()
{
    for (int32_t i = 0; i < pictureInfos->GetCount() && i < pictureImages->GetCount(); ++i)
    {
        InlineImageInfo* p = pictureInfos->Get(i);
        Image* image = pictureImages->Get(i);
        if (!Object::op_Implicit(image))
            continue;
        NuvraEngine::Sprite* sprite = image->get_sprite();
        // The cached asset is looked up only when the image shows no sprite or one of another
        // name.
        if (!Object::op_Implicit(sprite) || !System::String::Equals(sprite->get_name(), p->spriteName))
            image->set_sprite(UIMgr::GetCachedAsset(p->spriteName));
        NuvraEngine::RectTransform* rect = image->get_rectTransform();
        rect->set_sizeDelta(Vector2{p->scale, p->scale});
        // Half the size to the right of the last vertex, and midway between the two heights less
        // the offset: last vertex (10, 4), first y 24, scale 20 and offset 2 give (20, 12).
        rect->set_anchoredPosition(
            Vector2{p->lastVertexPosition.x + p->scale * 0.5f,
                    p->lastVertexPosition.y + (p->firstVertexPosition.y - p->lastVertexPosition.y) * 0.5f - p->offsetY});
    }
}

void RichLinkText::LayoutUnderlines()
{
    // Counts images apart from boxes, since boxes without an underline use none.
    int32_t i = 0;
    for (int32_t j = 0; j < linkBoxes->GetCount(); ++j)
    {
        const LinkBox box = linkBoxes->Get(j);
        if (!box.underlined)
            continue;
        if (i >= underlineImages->GetCount())
            return;
        // The index moves on even when the image is dead, so the following boxes keep their own
        // images.
        Image* image = underlineImages->Get(i++);
        if (!Object::op_Implicit(image))
            continue;
        image->set_color(box.color);
        NuvraEngine::RectTransform* rect = image->get_rectTransform();
        // Centred on the box's bottom edge and a tenth of its height thick: a box 21 wide and 17
        // high gets a line of 21 by 1.7.
        rect->set_anchoredPosition(Vector2{box.rect.x + box.rect.width * 0.5f, box.rect.y});
        rect->SetSizeWithCurrentAnchors(0, box.rect.width);
        rect->SetSizeWithCurrentAnchors(1, box.rect.height / 10.0f);
    }
}

void RichLinkText::OnPointerClick(NuvraEngine::UI::PointerEventData* eventData)
{
    Group19Mgr* group19 = Group19Mgr::get_Instance();
    // While this state is set a click only shows the tip; neither callback runs and no link is
    // followed.
    if (Object::op_Implicit(group19) && group19->IsStateSet())
    {
        TextUtil::ShowTip(kBlockedClickStyle, TextUtil::GetText(kBlockedClickText));
        return;
    }
    if (beforeClick != nullptr)
        beforeClick->Invoke();
    // The press camera's point of the screen position: for the orthographic UI camera the point
    // on its near plane, which the text's local space sees at the same x and y; without a camera
    // (an overlay canvas) the screen position itself.
    const Vector2 screen = eventData->position;
    NuvraEngine::Vector3 world{screen.x, screen.y, 0.0f};
    NuvraEngine::Camera* camera = eventData->get_pressEventCamera();
    if (Object::op_Implicit(camera))
        world = camera->ScreenPointToRay(NuvraEngine::Vector3{screen.x, screen.y, 0.0f}).origin;
    const NuvraEngine::Vector3 local = get_transform()->InverseTransformPoint(world);
    // A click beside the links is passed on too, with index -1, and afterClick runs whether or not
    // a link was hit.
    if (linkText != nullptr)
        linkText->OnLinkClicked(HitLink(local.x, local.y));
    if (afterClick != nullptr)
        afterClick->Invoke();
}

// Takes a point in this object's local space, the space of the mesh vertices the boxes were made
// from. The first box containing it wins; -1 means no link.
int32_t RichLinkText::HitLink(float x, float y)
{
    if (linkText == nullptr || !linkText->HasLinks() || linkBoxes->GetCount() == 0)
        return -1;
    for (int32_t i = 0; i < linkBoxes->GetCount(); ++i)
    {
        const LinkBox box = linkBoxes->Get(i);
        if (box.rect.Contains(Vector2{x, y}))
            return box.linkIndex;
    }
    return -1;
}

void RichLinkText::RegisterClass(Runtime::ClassBuilder<RichLinkText>& builder)
{
    builder.Field("dirty", &RichLinkText::dirty);
    builder.Field("linkText", &RichLinkText::linkText);
    builder.Field("underlineCount", &RichLinkText::underlineCount);
    builder.Field("afterClick", &RichLinkText::afterClick);
    builder.Field("beforeClick", &RichLinkText::beforeClick);
    builder.Field("scratchA", &RichLinkText::scratchA);
    builder.Field("scratchB", &RichLinkText::scratchB);
    builder.Field("pictureImages", &RichLinkText::pictureImages);
    builder.Field("pictureInfos", &RichLinkText::pictureInfos);
    builder.Field("colorBoxes", &RichLinkText::colorBoxes);
    builder.Field("linkBoxes", &RichLinkText::linkBoxes);
    builder.Field("underlineImages", &RichLinkText::underlineImages);
    builder.Implements<NuvraEngine::UI::IPointerClickHandler>();
    // Registered under the name Update, which gives ApplyPending the per-frame call.
    builder.Method<&RichLinkText::ApplyPending>("Update");
}
