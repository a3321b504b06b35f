// The native side of style drawing without pixels: content placement by image position and
// alignment, the press-then-release logic of the native button and toggle, the textured quad's
// geometry (plain and nine-slice, shown upright) and the GUITexture element's rectangle and mesh.
// The drawn pixels are checked by the headless frame test (gles/GUIStyleFrameGLESTest.cpp).
#include "engine/ui/imgui/GUIStyleDraw.h"

#include "engine/ui/imgui/GUIControlIDList.h"
#include "engine/ui/imgui/GUIRuntimeState.h"
#include "engine/ui/imgui/GUIStyleMeasure.h"
#include "engine/ui/imgui/GUITexture.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Checks the numbers behind GUI drawing and input, with no pixels involved: content rectangles,
// button and toggle answers, and quad vertices. The control tests write an event into the runtime
// state, open the clip stack, call the control and close the stack again, so hot control, keyboard
// focus and the changed flag carry over from one event to the next. The geometry tests compare
// vertices with hand-computed positions. ExpectRect labels each of its failures with the case's
// text.
void ExpectRect(const Rectf& r, float x, float y, float w, float h, const char* what)
{
    EXPECT_FLOAT_EQ(r.x, x) << what;
    EXPECT_FLOAT_EQ(r.y, y) << what;
    EXPECT_FLOAT_EQ(r.width, w) << what;
    EXPECT_FLOAT_EQ(r.height, h) << what;
}

// One event of a one-button pass; answers what the button answered.
struct ButtonPass
{
    GUIRuntimeState state;
    // Kept across Send calls, so the button can be recognised by the same control ID from press to
    // release.
    GUIControlIDList list;
    GUIStyleRecord style;
    GUIContentRecord content;
    // Covers x from 10 up to but not including 110, and y from 10 up to but not including 30.
    Rectf rect = Rectf(10, 10, 100, 20);

    bool Send(int64_t type, float x, float y, uint16_t character = 0)
    {
        GUIEventRecord& event = state.GetCurrentEvent();
        // Set anew on every call, because a control that takes an event leaves its type as
        // kGUIUsed.
        event.type = type;
        event.position[0] = x;
        event.position[1] = y;
        event.character = character;
        state.BeginOnGUI(&list);
        // The event must be complete by now, since it is handed to the clip stack here. Begin and
        // End pair up inside BeginOnGUI and EndOnGUI.
        state.GetClipStack().Begin(event);
        const bool fired = DoGUIButton(state, rect, content, style);
        state.GetClipStack().End(state.GetCurrentEvent());
        state.EndOnGUI();
        return fired;
    }
    // The button is the pass's only control, so its entry is the first. Answers 0 until a pass has
    // filled the list.
    int32_t ButtonID() const { return list.entries.empty() ? 0 : list.entries[0].controlID; }
};
} // namespace

TEST(GUIContentLayoutTest, PlacesTextAndImageByImagePositionAndAlignment)
{
    const Rectf padded(10, 20, 200, 32);
    struct Case
    {
        const char* what;
        // Among the alignments used here, 0 is upper left, 4 middle centre and 8 lower right.
        int32_t imagePosition, alignment;
        Vector2f image, text;
        Rectf imageRect, textRect;
    };
    // Image left: the 12-high image is centred on the 16-high text, 20 + 2 = 22, and the text
    // starts at 10 + 20 + 1 = 31. Image only: 64 by 64 shrinks to 32 by 32, at x 10 + (200 - 32) /
    // 2 = 94. Image above: the text ends at the right edge, 210 - 50 = 160, the image is centred
    // over it at 160 + 15 = 175, and the 28-high stack starts at 52 - 28 = 24.
    const Case cases[] = {
        {"image left: the text one point right of it", kGUIImageLeft, 0, {20, 12}, {50, 16}, {10, 22, 20, 12},
         {31, 20, 50, 16}},
        {"image only, 64 by 64 in 32 high, centred", kGUIImageOnly, 4, {64, 64}, {0, 0}, {94, 20, 32, 32},
         {0, 0, 0, 0}},
        {"image above the text, lower right", kGUIImageAbove, 8, {20, 12}, {50, 16}, {175, 24, 20, 12},
         {160, 36, 50, 16}},
        {"text only, middle centre", kGUITextOnly, 4, {20, 12}, {50, 16}, {0, 0, 0, 0}, {85, 28, 50, 16}},
        {"alignment out of range acts as upper left", kGUITextOnly, 12, {0, 0}, {50, 16}, {0, 0, 0, 0},
         {10, 20, 50, 16}},
        {"an unknown image position places nothing", 7, 0, {20, 12}, {50, 16}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const GUIContentLayout layout = LayoutGUIContent(padded, c.imagePosition, c.alignment, c.image, c.text, {0, 0});
        ExpectRect(layout.imageRect, c.imageRect.x, c.imageRect.y, c.imageRect.width, c.imageRect.height, c.what);
        ExpectRect(layout.textRect, c.textRect.x, c.textRect.y, c.textRect.width, c.textRect.height, c.what);
    }
    // 10 + 3.4 = 13.4 becomes 13, and 20 - 2.6 = 17.4 becomes 17.
    const GUIContentLayout moved = LayoutGUIContent(padded, kGUITextOnly, 0, {0, 0}, {50, 16}, {3.4f, -2.6f});
    ExpectRect(moved.textRect, 13, 17, 50, 16, "the content offset moves the content, rounded");
}

TEST(GUINativeControlTest, AButtonFiresOnAReleaseInsideAfterAPressInside)
{
    ButtonPass pass;
    // The layout pass comes first, as in a real GUI frame, and answers false.
    EXPECT_FALSE(pass.Send(kGUILayout, 0, 0));
    EXPECT_FALSE(pass.Send(kGUIMouseDown, 20, 15));
    EXPECT_EQ(pass.state.GetCurrentEvent().type, kGUIUsed);
    EXPECT_EQ(pass.state.GetControlGlobals().hotControl, pass.ButtonID());
    EXPECT_FALSE(pass.Send(kGUIMouseDrag, 200, 200));
    EXPECT_EQ(pass.state.GetCurrentEvent().type, kGUIUsed) << "the hot button takes its drags";
    // Cleared by hand, so that the 1 seen after the release can only come from the firing.
    pass.state.changed = 0;
    EXPECT_TRUE(pass.Send(kGUIMouseUp, 109, 29)) << "the right and bottom edges are just inside";
    EXPECT_EQ(pass.state.GetControlGlobals().hotControl, 0);
    EXPECT_EQ(pass.state.changed, 1) << "firing sets the changed flag";

    EXPECT_FALSE(pass.Send(kGUIMouseDown, 20, 15));
    // x 110 is 10 + 100, the first point past the right edge.
    EXPECT_FALSE(pass.Send(kGUIMouseUp, 110, 15)) << "released outside";
    EXPECT_EQ(pass.state.GetCurrentEvent().type, kGUIUsed);
    EXPECT_EQ(pass.state.GetControlGlobals().hotControl, 0) << "the hot control is released anyway";

    EXPECT_FALSE(pass.Send(kGUIMouseDown, 5, 15)) << "a press outside";
    // The type is left unchanged, so a press outside stays available to other controls.
    EXPECT_EQ(pass.state.GetCurrentEvent().type, kGUIMouseDown);
    EXPECT_FALSE(pass.Send(kGUIMouseUp, 20, 15)) << "a release without a press";
    EXPECT_EQ(pass.state.GetCurrentEvent().type, kGUIMouseUp);

    EXPECT_FALSE(pass.Send(kGUIKeyDown, 0, 0, 32)) << "space without keyboard focus";
    // Focus is given by ID. Space (32) then fires on the key press alone, with no release, while
    // another character does not fire even with focus.
    pass.state.keyboardControl = pass.ButtonID();
    EXPECT_TRUE(pass.Send(kGUIKeyDown, 0, 0, 32));
    EXPECT_FALSE(pass.Send(kGUIKeyDown, 0, 0, 'a'));
}

TEST(GUINativeControlTest, AToggleAnswersItsValueUntilItFires)
{
    GUIRuntimeState state;
    GUIStyleRecord style;
    GUIContentRecord content;
    const Rectf rect(0, 0, 20, 20);
    GUIEventRecord& event = state.GetCurrentEvent();
    // The ID 7 is passed in directly, so no OnGUI pass or ID list is needed, only the clip stack.
    auto send = [&](int64_t type, float x, bool value) {
        event.type = type;
        event.position[0] = x;
        event.position[1] = 5;
        state.GetClipStack().Begin(event);
        const bool result = DoGUIToggle(state, rect, 7, value, content, style);
        state.GetClipStack().End(event);
        return result;
    };
    EXPECT_TRUE(send(kGUILayout, 5, true));
    // The press makes the toggle hot but still answers the old value.
    EXPECT_FALSE(send(kGUIMouseDown, 5, false));
    EXPECT_EQ(state.GetControlGlobals().hotControl, 7);
    state.changed = 0;
    // Released inside, the toggle answers the opposite of the value passed in: false becomes true.
    EXPECT_TRUE(send(kGUIMouseUp, 5, false));
    EXPECT_EQ(state.changed, 1);
    EXPECT_TRUE(send(kGUIMouseDown, 5, true));
    // x 30 lies beyond the 20-wide rectangle, so true comes back instead of false.
    EXPECT_TRUE(send(kGUIMouseUp, 30, true)) << "released outside: unchanged";
}

TEST(GUITextureGeometryTest, APlainQuadShowsTheSourceUprightAndBordersMakeANineSlice)
{
    GUITextureGeometry g;
    const ColorRGBA32 white(255, 255, 255, 255);
    // The position is rounded to whole points: x 10.4 becomes 10 and y 20.5 becomes 21, so the
    // quad ends at 40 and 61. The source runs in u from 0.25 to 0.25 + 0.5 = 0.75.
    BuildGUITextureGeometry(Rectf(10.4f, 20.5f, 30, 40), Rectf(0.25f, 0, 0.5f, 1), 0, 0, 0, 0, 64, 32, white, g);
    ASSERT_EQ(g.vertices.size(), 4u);
    // Two triangles that share the edge between vertices 1 and 2.
    EXPECT_EQ(g.indices, (std::vector<uint16_t>{0, 2, 1, 1, 2, 3}));
    // The bottom row (y 61, larger in GUI space) takes the source's lower edge.
    EXPECT_FLOAT_EQ(g.vertices[0].x, 10);
    EXPECT_FLOAT_EQ(g.vertices[0].y, 61);
    EXPECT_FLOAT_EQ(g.vertices[0].v, 0);
    EXPECT_FLOAT_EQ(g.vertices[3].x, 40);
    EXPECT_FLOAT_EQ(g.vertices[3].y, 21);
    EXPECT_FLOAT_EQ(g.vertices[3].u, 0.75f);
    EXPECT_FLOAT_EQ(g.vertices[3].v, 1);

    // The borders go in as left 8, right 4, top 2, bottom 16. The same geometry object is reused,
    // so the count of 16 also shows that the earlier four vertices were replaced.
    BuildGUITextureGeometry(Rectf(0, 0, 100, 50), Rectf(0, 0, 1, 1), 8, 4, 2, 16, 64, 32, white, g);
    ASSERT_EQ(g.vertices.size(), 16u);
    // Nine cells of two triangles each: 9 x 6 = 54.
    ASSERT_EQ(g.indices.size(), 54u);
    const float xs[4] = {0, 8, 96, 100};
    // Borders are in texture pixels, so they are divided by the texture size, 64 wide and 32 high.
    const float us[4] = {0, 8.0f / 64, 1 - 4.0f / 64, 1};
    // Rows run from the bottom up: 50, then 50 - 16 = 34, then the 2-point top border, then 0.
    const float ys[4] = {50, 34, 2, 0};
    const float vs[4] = {0, 16.0f / 32, 1 - 2.0f / 32, 1};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const GUITextureVertex& v = g.vertices[size_t(4 * row + column)];
            EXPECT_FLOAT_EQ(v.x, xs[column]);
            EXPECT_FLOAT_EQ(v.u, us[column]);
            EXPECT_FLOAT_EQ(v.y, ys[row]);
            EXPECT_FLOAT_EQ(v.v, vs[row]);
        }
    // Eight cells take the first 48 indices. The ninth, top right, uses vertices 10, 11, 14 and 15
    // in the same winding as the plain quad.
    EXPECT_EQ((std::vector<uint16_t>(g.indices.begin() + 48, g.indices.end())),
              (std::vector<uint16_t>{10, 14, 11, 11, 14, 15}));
}

TEST(GUITextureGeometryTest, ANullTextureIsReportedAndDrawsNothing)
{
    LogCapture log;
    DrawGUITexture(Rectf(0, 0, 10, 10), nullptr, ColorRGBA32(255, 255, 255, 255), nullptr);
    // Fatal, because the first message is read next.
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "DrawGUITexture: texture is null");
}

TEST(GUITextureElementTest, TheTransformAndInsetGiveTheRectangleAndTheMeshIsANineSlice)
{
    // The null pointer ends the list of component names.
    static constexpr const char* kNames[] = {"Transform", nullptr};
    Nuvra::GameObject* holder = CreateGameObject("texture", kNames);
    // The position is the centre and the scale the size, both as fractions of the camera: 0.5 plus
    // or minus 0.25 in x, 0.25 plus or minus 0.25 in y.
    holder->GetTransform().SetLocalPosition(Vector3f(0.5f, 0.25f, 0.0f));
    holder->GetTransform().SetLocalScale(Vector3f(0.5f, 0.5f, 1.0f));
    auto* element = static_cast<GUITexture*>(AddComponent(*holder, GUITexture::kClassID));
    ASSERT_NE(element, nullptr);
    EXPECT_FLOAT_EQ(element->m_Color.r, 0.5f);
    element->m_PixelInset = Rectf(-4, 2, 8, 10);
    element->m_LeftBorder = 3;
    element->m_TopBorder = 5;
    // Camera 200 by 100: x from 0.25 to 0.75, y from 0 to 0.5, grown by the inset.
    const Rectf camera(40, 30, 200, 100);
    // Without the inset, x runs from 50 to 150 and y from 0 to 50. The inset then gives 50 - 4 =
    // 46, 0 + 2 = 2, 100 + 8 = 108 and 50 + 10 = 60. The camera's own offset of 40, 30 is not
    // added.
    ExpectRect(element->GetScreenRect(camera), 46, 2, 108, 60, "screen rectangle");
    GUITextureGeometry mesh;
    element->BuildMesh(camera, mesh);
    ASSERT_EQ(mesh.vertices.size(), 16u);
    EXPECT_EQ(mesh.indices.size(), 54u);
    // The left border puts the second column at 46 + 3 = 49.
    EXPECT_FLOAT_EQ(mesh.vertices[1].x, 49);
    // Here y grows upwards, unlike in the quads above: the top row is at 2 + 60 = 62 and the row
    // under it at 62 - 5 = 57.
    EXPECT_FLOAT_EQ(mesh.vertices[14].y, 62);
    EXPECT_FLOAT_EQ(mesh.vertices[8].y, 57) << "the top border below the top row";
    // 0.5 x 255 = 127.5, rounded up to 128.
    EXPECT_EQ(mesh.vertices[0].color.r, 128);
    element->m_BottomBorder = 0;
    element->Reset();
    EXPECT_EQ(element->m_LeftBorder, 0);
    ExpectRect(element->m_PixelInset, 0, 0, 0, 0, "reset inset");
    DestroyObjectHighLevel(holder, true);
}
