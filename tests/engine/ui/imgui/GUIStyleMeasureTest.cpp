// Measuring styles over a static font of 10-pixel advances and 16-pixel lines and a 20 by 12
// image: content sizes by image position with padding and fixed sizes, the wrapped text's
// narrowest width, line heights by font size, the state a style draws, and null content.
#include "engine/ui/imgui/GUIStyleMeasure.h"

#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "engine/ui/imgui/GUIDrawingResources.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMeshCache.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/imgui/StaticTestFont.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using TextRenderingPrivate::Font;

// Gives each texel the same value whatever its coordinates; the expectations in these tests
// compare sizes and instance IDs, so the pixels never decide a result.
void FillNothing(void*, uint8_t* texel, int, int, int, int)
{
    *texel = 255;
}

class GUIStyleMeasureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The current device is dropped and the null one installed before the font and texture are
        // made, so both are created against it. The object is built in memory from AllocateMemory
        // and handed to SetGfxDevice; DestroyGfxDevice in TearDown ends it, so nothing here
        // deletes it.
        DestroyGfxDevice();
        void* memory = AllocateMemory(sizeof(NullGfxDevice), alignof(NullGfxDevice), kMemGfxDevice);
        SetGfxDevice(new (memory) NullGfxDevice());
        font = CreateStaticTestFont();
        image = Nuvra::CreateBuiltinTexture2D("image", 20, 12, 1, &FillNothing, nullptr, 0, false);
        style.font = font->GetInstanceID();
    }
    void TearDown() override
    {
        // Measuring can leave cached text built from this font, so the cache is flushed while the
        // font still exists. The device goes last because the texture and the font were created
        // under it.
        TextRenderingPrivate::FlushTextMeshCache();
        DestroyObjectHighLevel(image, true);
        DestroyObjectHighLevel(font, true);
        DestroyGfxDevice();
    }

    // The image is referred to by instance ID, with 0 standing for no image.
    GUIContentRecord Content(const char16_t* text, bool withImage)
    {
        GUIContentRecord content;
        content.text = text;
        content.image = withImage ? image->GetInstanceID() : 0;
        return content;
    }

    Font* font = nullptr;
    Nuvra::Texture2D* image = nullptr;
    GUIStyleRecord style;
};
} // namespace

TEST_F(GUIStyleMeasureTest, SizesFollowTheImagePositionPaddingAndFixedSizes)
{
    // The first two numbers add 2 + 3 = 5 to every width and the last two add 4 + 5 = 9 to every
    // height, which the expectations below put on top of the bare content size.
    style.padding = RectOffsetRecord{2, 3, 4, 5};
    const Vector2f text = CalcGUIStyleSize(style, Content(u"abc", false));
    EXPECT_EQ(text.y, 16.0f + 9.0f);
    // The text width is measured rather than written down. It has to exceed the image's 20, or the
    // case with image position 1 could not tell the wider of the two from the image alone.
    const float tw = text.x - 5.0f;
    EXPECT_GT(tw, 20.0f);
    struct Case
    {
        int32_t imagePosition;
        const char16_t* text;
        bool withImage;
        float width, height;
    };
    // Position 0 sets image and text side by side (widths add, the taller 16 wins), 1 stacks them
    // (16 + 12 = 28), 2 counts the image alone and 3 the text alone. Empty text still takes one
    // line of 16 unless only the image counts, and the unknown position 7 leaves just the padding.
    const Case cases[] = {
        {0, u"abc", true, tw + 20, 16},  {1, u"abc", true, std::max(tw, 20.0f), 28},
        {2, u"abc", true, 20, 12},       {3, u"abc", true, tw, 16},
        {0, u"", false, 0, 16},          {3, u"", false, 0, 16},
        {2, u"", false, 0, 0},           {7, u"abc", true, 0, 0},
    };
    for (const Case& c : cases)
    {
        style.imagePosition = c.imagePosition;
        const Vector2f size = CalcGUIStyleSize(style, Content(c.text, c.withImage));
        EXPECT_EQ(size.x, c.width + 5.0f) << c.imagePosition;
        EXPECT_EQ(size.y, c.height + 9.0f) << c.imagePosition;
    }
    // The loop left position 7 behind, so it is reset. A fixed size replaces the whole result,
    // padding included: the height is 40, not 40 + 9.
    style.imagePosition = 0;
    style.fixedHeight = 40.0f;
    EXPECT_EQ(CalcGUIStyleSize(style, Content(u"abc", false)).y, 40.0f);
    EXPECT_EQ(CalcGUIStyleHeight(style, Content(u"abc", false), 100.0f), 40.0f);
    style.fixedWidth = 50.0f;
    EXPECT_EQ(CalcGUIStyleSize(style, Content(u"abc", false)).x, 50.0f);
}

TEST_F(GUIStyleMeasureTest, WrappedTextIsAtMost32WideAtItsNarrowestAndGrowsInHeight)
{
    const GUIContentRecord long_ = Content(u"aaaa bbbb cccc dddd", false);
    float low = 0, high = 0;
    CalcGUIStyleMinMaxWidth(style, long_, low, high);
    EXPECT_EQ(low, high) << "no wrapping";
    // Nineteen characters of about 10 pixels each come to roughly 190, well past 100.
    EXPECT_GT(high, 100.0f);
    style.wordWrap = 1;
    style.padding = RectOffsetRecord{1, 2, 0, 0};
    CalcGUIStyleMinMaxWidth(style, long_, low, high);
    // The narrowest width is capped at 32 for the text, and the padding of 1 + 2 comes on top: 35.
    EXPECT_EQ(low, 32.0f + 3.0f);
    EXPECT_GT(high, 100.0f);
    style.imagePosition = 0;
    float lowWithImage = 0, highWithImage = 0;
    CalcGUIStyleMinMaxWidth(style, Content(u"aaaa bbbb cccc dddd", true), lowWithImage, highWithImage);
    // The image beside the text cannot wrap, so its 20 pixels raise both bounds alike, the lower
    // from 35 to 55.
    EXPECT_EQ(lowWithImage, low + 20.0f);
    EXPECT_EQ(highWithImage, high + 20.0f);

    // About 190 pixels of text cannot fit into 60 on one line. The vertical padding is 0, so the
    // height consists of lines alone.
    EXPECT_GE(CalcGUIStyleHeight(style, long_, 60.0f), 2 * 16.0f) << "wrapped onto several lines";
    style.wordWrap = 0;
    EXPECT_EQ(CalcGUIStyleHeight(style, long_, 60.0f), 16.0f);
}

TEST_F(GUIStyleMeasureTest, LineHeightsScaleWithTheStyleFontSizeAndRoundHalvesToEven)
{
    EXPECT_EQ(GetGUIStyleLineHeight(style), 16.0f);
    style.fontSize = 24;
    EXPECT_EQ(GetGUIStyleLineHeight(style), 24.0f);
    style.fontSize = 900;
    EXPECT_EQ(GetGUIStyleLineHeight(style), 500.0f) << "sizes stop at 500";

    // The rounding is checked through the script getter, so a script style is made and its own
    // record pointed at the test font.
    auto* script = Runtime::New<NuvraEngine::GUIStyle>();
    auto& record = *static_cast<GUIStyleRecord*>(script->m_Ptr);
    record.font = font->GetInstanceID();
    const struct
    {
        float spacing;
        float rounded;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {16.4f, 16}};
    // Halves go to the even neighbour: 2.5 gives 2 where rounding up would give 3, while 3.5 gives
    // 4.
    for (const auto& c : cases)
    {
        font->m_LineSpacing = c.spacing;
        EXPECT_EQ(script->get_lineHeight(), c.rounded) << c.spacing;
    }
    script->Finalize();
}

TEST_F(GUIStyleMeasureTest, TheStateIsTheFirstOfTheAskedOnesThatHasABackground)
{
    const int32_t texture = image->GetInstanceID();
    enum Flags
    {
        kHover = 1, kActive = 2, kOn = 4, kFocus = 8, kDisabled = 16
    };
    struct Case
    {
        uint32_t backgrounds; // bit i: state i has a background
        int flags;
        int32_t expected;
    };
    // Bits 0 to 3 are normal, hover, active and focus; bits 4 to 6 are the same first three for a
    // style that is on. For 0xe1 with on, hover and active, bit 6 is set, so state 6 is chosen.
    const Case cases[] = {
        {0x01, kHover, 0},                        // no hover background: normal
        {0x03, kHover, 1},
        {0x07, kHover | kActive, 2},
        {0x05, kActive, 0},                       // active needs the hover too
        {0x0b, kFocus, 3},
        {0x03, kFocus, 1},                        // focus falls back to hover
        {0x03, kHover | kDisabled, 0},
        {0xff, kOn | kHover | kDisabled, 4},      // disabled and on: on-normal
        {0x21, kOn | kHover, 5},
        {0x01, kOn | kHover, 0},                  // neither on-hover nor on-normal: normal
        {0xe1, kOn | kHover | kActive, 6},
        {0x11, kOn, 4},
    };
    for (const Case& c : cases)
    {
        // Every state is written for each case, clearing those without a bit, so no background
        // from the case before can be picked.
        for (int i = 0; i < kGUIStyleStateCount; ++i)
            style.states[i].background = (c.backgrounds >> i) & 1 ? texture : 0;
        EXPECT_EQ(ChooseGUIStyleState(style, c.flags & kHover, c.flags & kActive, c.flags & kOn, c.flags & kFocus,
                                      !(c.flags & kDisabled)),
                  c.expected)
            << std::hex << c.backgrounds << " " << c.flags;
    }
}

TEST_F(GUIStyleMeasureTest, ANullContentIsReportedAndMeasuresEmpty)
{
    LogCapture log;
    auto* content = Runtime::New<NuvraEngine::GUIContent>(System::String::NewUtf8("abc"));
    EXPECT_EQ(ConvertGUIContent(content).text, u"abc");
    const GUIContentRecord& empty = ConvertGUIContent(nullptr);
    EXPECT_TRUE(empty.text.empty());
    EXPECT_EQ(empty.image, 0);
    // Exactly one message shows that converting the real content before it logged nothing; the
    // count is taken before CalcSize gets its own null below.
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "GUIContent is null. Use GUIContent.none.");

    auto* script = Runtime::New<NuvraEngine::GUIStyle>();
    static_cast<GUIStyleRecord*>(script->m_Ptr)->font = font->GetInstanceID();
    EXPECT_EQ(script->CalcSize(nullptr).y, 16.0f) << "an empty content is one line high";
    script->Finalize();
}
