// Rich link text, inline-image text and the text colour box over a static font of fixed
// 10-unit glyphs: link boxes per line (a wrapped link has two), hits, underline images, the
// click with its callbacks and the group-19 block, picture placeholders collapsed and shown by
// child images that are made once and then only disabled, and the colour box's pending values.
#include "game/ui/RichLinkText.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/events/EventData.h"
#include "game/framework/TextUtil.h"
#include "game/ui/InlineImageInfo.h"
#include "game/ui/InlineImageText.h"
#include "game/ui/LinkInfo.h"
#include "game/ui/LinkText.h"
#include "game/ui/TextColorBox.h"
#include "game/ui/Group19Mgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <string>
#include <vector>

using namespace NuvraEngine;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::VertexHelper;
using System::Collections::Generic::List;

namespace
{
std::vector<std::string> g_RichLinkEvents;

void RecordRichLink(const LinkInfo& link)
{
    g_RichLinkEvents.push_back("link " + std::to_string(link.index));
}
void RecordBeforeClick()
{
    g_RichLinkEvents.push_back("before");
}
void RecordAfterClick()
{
    g_RichLinkEvents.push_back("after");
}
void RecordTip(int32_t style, System::String*)
{
    g_RichLinkEvents.push_back("tip " + std::to_string(style));
}

Events::EngineAction* RichLinkAction(void (*function)())
{
    return static_cast<Events::EngineAction*>(System::Delegate::CreateWithInvoker(
        Runtime::ClassOf<Events::EngineAction>(), nullptr,
        function == &RecordBeforeClick ? Runtime::MakeInvoker<&RecordBeforeClick>()
                                       : Runtime::MakeInvoker<&RecordAfterClick>()));
}

int32_t EnabledCount(List<Image*>* images)
{
    int32_t enabled = 0;
    for (int32_t i = 0; i < images->GetCount(); ++i)
        if (images->Get(i)->get_enabled())
            ++enabled;
    return enabled;
}

class RichLinkTextTest : public UIScriptTest
{
protected:
    RichLinkTextTest()
    {
        canvas = MakeCanvas("Canvas");
        font = StaticFont(10);
        g_RichLinkEvents.clear();
        LinkText::SetClickHandler(&RecordRichLink);
        TextUtil::SetTipHandler(&RecordTip);
    }
    ~RichLinkTextTest() override
    {
        LinkText::SetClickHandler(nullptr);
        TextUtil::SetTipHandler(nullptr);
    }

    template <class T>
    T* MakeText(const char* text, float width, float height = 100)
    {
        T* t = Add<T>(MakeElement("Text", canvas, 0, 0, width, height));
        t->set_font(font);
        t->set_fontSize(10);
        t->set_text(System::String::NewUtf8(text));
        return t;
    }
    // The text's mesh as the canvas rebuild makes it.
    static VertexHelper* Populate(UI::Text* text)
    {
        auto* helper = Runtime::New<VertexHelper>();
        text->OnPopulateMesh(helper);
        return helper;
    }
    static UIVertex VertexAt(VertexHelper* helper, int32_t i)
    {
        UIVertex v{};
        helper->ReadVertex(v, i);
        return v;
    }

    GameObject* canvas = nullptr;
    Font* font = nullptr;
};
} // namespace

TEST_F(RichLinkTextTest, AWrappedLinkHasOneBoxPerLineAndHitsFindIt)
{
    // Five glyphs a line: "ab cd" / "ef gh"; the link's words "cd ef" wrap after "cd".
    RichLinkText* text = MakeText<RichLinkText>("ab [[5,1|cd ef]] gh", 55);
    EXPECT_EQ(Utf8(text->get_text()), "ab cd ef gh");
    VertexHelper* mesh = Populate(text);
    ASSERT_GE(mesh->vertexCount(), 44);
    List<LinkBox>* boxes = text->GetLinkBoxes();
    ASSERT_EQ(boxes->GetCount(), 2);
    const LinkBox first = boxes->Get(0);
    const LinkBox second = boxes->Get(1);
    EXPECT_EQ(first.linkIndex, 0);
    EXPECT_EQ(second.linkIndex, 0);
    // The first box starts at "c", the second at "e", the first character of its line, lower.
    EXPECT_FLOAT_EQ(first.rect.x, VertexAt(mesh, 4 * 3).position.x);
    EXPECT_FLOAT_EQ(second.rect.x, VertexAt(mesh, 4 * 6).position.x);
    EXPECT_LT(second.rect.y, first.rect.y);
    EXPECT_GE(first.rect.x + first.rect.width, VertexAt(mesh, 4 * 4 + 2).position.x);
    EXPECT_GT(first.rect.height, 0.0f);

    const auto centre = [](const LinkBox& box) {
        return Vector2{box.rect.x + box.rect.width * 0.5f, box.rect.y + box.rect.height * 0.5f};
    };
    EXPECT_EQ(text->HitLink(centre(first).x, centre(first).y), 0);
    EXPECT_EQ(text->HitLink(centre(second).x, centre(second).y), 0);
    // "ab" is not inside a link.
    const UIVertex a = VertexAt(mesh, 0);
    EXPECT_EQ(text->HitLink(a.position.x + 2, first.rect.y + 1), -1);

    // A text without links: no boxes, no hits.
    RichLinkText* plain = MakeText<RichLinkText>("plain", 100);
    Populate(plain);
    EXPECT_EQ(plain->GetLinkBoxes()->GetCount(), 0);
    EXPECT_EQ(plain->HitLink(0, 0), -1);
}

TEST_F(RichLinkTextTest, BoxesGrowRightAndKeepCoveredCharacters)
{
    RichLinkText* text = MakeText<RichLinkText>("x", 200);
    List<LinkBox>* boxes = text->GetLinkBoxes();
    // Driven through the mesh of a one-line link: "[[6,2|abc]]" gives one box over "abc".
    text->set_text(System::String::NewUtf8("[[6,2|abc]]"));
    VertexHelper* mesh = Populate(text);
    ASSERT_EQ(boxes->GetCount(), 1);
    const LinkBox box = boxes->Get(0);
    EXPECT_FLOAT_EQ(box.rect.x, VertexAt(mesh, 0).position.x);
    EXPECT_FLOAT_EQ(box.rect.x + box.rect.width, VertexAt(mesh, 4 * 2 + 2).position.x + 1.0f);
    // The record of the link is written back (its place in the display text unchanged).
    const LinkInfo link = text->GetLinkText()->GetLinks()->Get(0);
    EXPECT_EQ(link.start, 0);
    EXPECT_EQ(link.end, 3);

    // A link whose characters were not generated (cut off by the empty text) gets no boxes.
    text->set_text(System::String::GetEmpty());
    Populate(text);
    EXPECT_EQ(boxes->GetCount(), 0);
    EXPECT_TRUE(text->GetLinkText()->HasLinks());
}

TEST_F(RichLinkTextTest, UnderlinedBoxesGetThinImagesUnderThem)
{
    RichLinkText* text = MakeText<RichLinkText>("[[5,1|_abcdef]] and [[5,2|plain]]", 400);
    Populate(text);
    EXPECT_EQ(text->GetUnderlineCount(), 1);
    text->ApplyPending();
    List<Image*>* lines = text->GetUnderlineImages();
    ASSERT_EQ(lines->GetCount(), 1);
    EXPECT_TRUE(lines->Get(0)->get_enabled());
    const LinkBox box = text->GetLinkBoxes()->Get(0);
    ASSERT_TRUE(box.underlined);
    RectTransform* rect = lines->Get(0)->get_rectTransform();
    EXPECT_FLOAT_EQ(rect->get_sizeDelta().x, box.rect.width);
    EXPECT_FLOAT_EQ(rect->get_sizeDelta().y, box.rect.height / 10.0f);
    EXPECT_FLOAT_EQ(rect->get_anchoredPosition().x, box.rect.x + box.rect.width * 0.5f);
    EXPECT_FLOAT_EQ(rect->get_anchoredPosition().y, box.rect.y);
    EXPECT_EQ(lines->Get(0)->get_color(), box.color);
    // No pictures: no picture images were made.
    EXPECT_EQ(text->GetPictureImages()->GetCount(), 0);

    // Without underlined links the underline image is disabled, not destroyed.
    text->set_text(System::String::NewUtf8("[[5,2|plain]]"));
    Populate(text);
    text->ApplyPending();
    ASSERT_EQ(lines->GetCount(), 1);
    EXPECT_FALSE(lines->Get(0)->get_enabled());
}

TEST_F(RichLinkTextTest, ClicksRunTheCallbacksAroundTheHubUnlessGroup19Blocks)
{
    RichLinkText* text = MakeText<RichLinkText>("[[5,1|go]] and [[5,2|back]]", 400);
    Populate(text);
    text->SetBeforeClickCallback(RichLinkAction(&RecordBeforeClick));
    text->SetLinkClickedCallback(RichLinkAction(&RecordAfterClick));
    const LinkBox second = text->GetLinkBoxes()->Get(1);
    auto* click = Runtime::New<UI::PointerEventData>(nullptr);
    // An overlay canvas: no press camera, the screen point is the world point.
    const Vector3 world = text->get_transform()->TransformPoint(
        Vector3{second.rect.x + 1.0f, second.rect.y + 1.0f, 0.0f});
    click->position = Vector2{world.x, world.y};
    text->OnPointerClick(click);
    EXPECT_EQ(g_RichLinkEvents, (std::vector<std::string>{"before", "link 1", "after"}));

    // Outside every box: both callbacks, no link.
    g_RichLinkEvents.clear();
    click->position = Vector2{world.x + 1000.0f, world.y};
    text->OnPointerClick(click);
    EXPECT_EQ(g_RichLinkEvents, (std::vector<std::string>{"before", "after"}));

    // While the group-19 state is set: the message only.
    Group19Mgr* group19 = Group19Mgr::Attach(NewObject("Group19"));
    group19->SetStateWord(4);
    g_RichLinkEvents.clear();
    click->position = Vector2{world.x, world.y};
    text->OnPointerClick(click);
    EXPECT_EQ(g_RichLinkEvents, (std::vector<std::string>{"tip 7"}));
    group19->SetStateWord(0);
}

TEST_F(RichLinkTextTest, PicturesCollapseTheirQuadsAndReuseChildImages)
{
    const char* two = "a<quad name=icon size=24 offset=2 />b<quad name=coin size=16 offset=0 />";
    RichLinkText* text = MakeText<RichLinkText>(two, 400);
    VertexHelper* mesh = Populate(text);
    // The last character of each tag collapses onto its quad's first vertex.
    const int32_t last = (1 + 35) * 4 - 1;
    ASSERT_LT(last, mesh->vertexCount());
    for (int32_t i = last - 2; i <= last; ++i)
        EXPECT_EQ(VertexAt(mesh, i).position, VertexAt(mesh, last - 3).position) << i;
    text->ApplyPending();
    List<Image*>* pictures = text->GetPictureImages();
    ASSERT_EQ(pictures->GetCount(), 2);
    EXPECT_EQ(EnabledCount(pictures), 2);
    EXPECT_FLOAT_EQ(pictures->Get(0)->get_rectTransform()->get_sizeDelta().x, 24.0f);
    EXPECT_FLOAT_EQ(pictures->Get(1)->get_rectTransform()->get_sizeDelta().y, 16.0f);
    // A sprite the cache does not know leaves the picture without one.
    EXPECT_EQ(pictures->Get(0)->get_sprite(), nullptr);

    // One picture and a tag with a bad number (skipped): the first image is used, the second
    // disabled and kept.
    text->set_text(System::String::NewUtf8("<quad name=icon size=24 offset=2 /><quad name=x size=big offset=0 />"));
    Populate(text);
    text->ApplyPending();
    ASSERT_EQ(pictures->GetCount(), 2);
    EXPECT_TRUE(pictures->Get(0)->get_enabled());
    EXPECT_FALSE(pictures->Get(1)->get_enabled());
}

TEST_F(RichLinkTextTest, InlineImageTextPlacesImagesAndDisablesSurplusOnes)
{
    InlineImageText* text =
        MakeText<InlineImageText>("x<quad name=a size=2 offset=3 /><quad name=b size=1 offset=0 />", 400);
    VertexHelper* mesh = Populate(text);
    ASSERT_EQ(text->GetPlaceholders()->GetCount(), 2);
    const int32_t last = (1 + 31) * 4 - 1;
    InlineImageInfo* placeholder = text->GetPlaceholders()->Get(0);
    EXPECT_EQ(placeholder->vertexIndex, last);
    EXPECT_EQ(Utf8(placeholder->spriteName), "a");
    const Vector3 firstCorner = placeholder->firstVertexPosition;
    const Vector3 lastCorner = placeholder->lastVertexPosition;
    EXPECT_EQ(VertexAt(mesh, last).position, firstCorner);
    text->Update();
    List<Image*>* images = text->GetImages();
    ASSERT_EQ(images->GetCount(), 2);
    EXPECT_EQ(EnabledCount(images), 2);
    // Scaled by the tag's size, shifted up by its offset, over the collapsed quad.
    RectTransform* rect = images->Get(0)->get_rectTransform();
    EXPECT_FLOAT_EQ(rect->get_localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(rect->get_anchoredPosition().y, lastCorner.y + (firstCorner.y - lastCorner.y) * 0.5f + 3.0f);
    EXPECT_FLOAT_EQ(rect->get_anchoredPosition().x, lastCorner.x);
    EXPECT_EQ(text->GetPlaceholders()->GetCount(), 0);

    // A text without tags: the images stay and are disabled.
    text->set_text(System::String::NewUtf8("no pictures"));
    Populate(text);
    text->Update();
    ASSERT_EQ(images->GetCount(), 2);
    EXPECT_EQ(EnabledCount(images), 0);
}

TEST_F(RichLinkTextTest, TextColorBoxAppliesValuesAndKeepsPendingOnes)
{
    UI::Text* text = MakeText<UI::Text>("boxed", 100);
    auto* box = Add<TextColorBox>(text->get_gameObject());
    ASSERT_NE(box->GetBoxImage(), nullptr);
    box->Set(Color32{255, 0, 0, 128}, 5, -3, 40, 12);
    EXPECT_FALSE(box->IsPending());
    const Color colour = box->GetBoxImage()->get_color();
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
    EXPECT_NEAR(colour.a, 0.502f, 1e-3f);
    RectTransform* rect = box->GetBoxImage()->get_rectTransform();
    EXPECT_EQ(rect->get_anchoredPosition(), (Vector2{5, -3}));
    EXPECT_FLOAT_EQ(rect->get_sizeDelta().x, 40.0f);
    EXPECT_FLOAT_EQ(rect->get_sizeDelta().y, 12.0f);
    box->set_width(-5.0f);
    EXPECT_FLOAT_EQ(box->get_width(), 0.0f);
    EXPECT_FLOAT_EQ(rect->get_sizeDelta().x, 0.0f);

    // Values set before the box exists wait for the start.
    GameObject* later = MakeElement("Later", canvas, 0, 0, 50, 20);
    later->SetActive(false);
    auto* pending = Add<TextColorBox>(later);
    ASSERT_EQ(pending->GetBoxImage(), nullptr);
    pending->Set(Color32{0, 0, 255, 255}, 1, 2, 3, 4);
    EXPECT_TRUE(pending->IsPending());
    // Activation wakes the component; its start applies the kept values.
    later->SetActive(true);
    ASSERT_NE(pending->GetBoxImage(), nullptr);
    pending->ApplyPending();
    EXPECT_FALSE(pending->IsPending());
    EXPECT_FLOAT_EQ(pending->GetBoxImage()->get_rectTransform()->get_sizeDelta().y, 4.0f);
    EXPECT_FLOAT_EQ(pending->GetBoxImage()->get_color().b, 1.0f);
}

TEST_F(RichLinkTextTest, PictureTagsPastTheMatchLimitLeaveTheTextWithoutPictures)
{
    // The tag's parts cannot backtrack into each other; only a tiny limit stops its search.
    InlineImageText* pictures = MakeText<InlineImageText>("<quad name=a size=2 offset=3 /> and text", 400);
    System::Text::RegularExpressions::Regex::SetMatchLimit(1);
    Populate(pictures);
    System::Text::RegularExpressions::Regex::SetMatchLimit(System::Text::RegularExpressions::Regex::kDefaultMatchLimit);
    EXPECT_EQ(pictures->GetPlaceholders()->GetCount(), 0);
    Populate(pictures);
    EXPECT_EQ(pictures->GetPlaceholders()->GetCount(), 1);
}
