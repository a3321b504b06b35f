// GUIText over a static font of 10-pixel advances and 16-pixel lines: screen rectangles by
// anchor, alignment, pixel offset and scale, the empty text, the missing built-in font, and a
// draw that restores the device's matrices, and a camera drawing its GUI layer.
#include "engine/ui/imgui/GUIText.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMeshCache.h"
#include "tests/engine/ui/imgui/StaticTestFont.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

using namespace TextRenderingPrivate;

namespace
{
// A fixed 1024 x 768 screen lets the expected rectangles be worked out by hand: viewport point
// (0.5, 0.5) is pixel (512, 384).
class FixedScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 1024; }
    int GetHeight() const override { return 768; }
};

class GUITextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DestroyGfxDevice();
        // The null device is constructed in place in memory tagged kMemGfxDevice, so it is ended
        // through DestroyGfxDevice in TearDown and not with delete.
        void* memory = AllocateMemory(sizeof(NullGfxDevice), alignof(NullGfxDevice), kMemGfxDevice);
        SetGfxDevice(new (memory) NullGfxDevice());
        // Registered by address while the fixture owns the object, so TearDown has to unregister
        // it before the fixture dies.
        SetScreenManager(&screen);
        font = CreateStaticTestFont();
        material = static_cast<Nuvra::Material*>(
            Nuvra::Object::Produce(Nuvra::Material::kClassID, 0, kMemDefault, kCreateObjectDefault));
        material->Reset();
        gameObject = CreateGameObject("gui", kNames);
        text = gameObject->QueryComponentExact<GUIText>();
        // The text refers to its font and material by instance ID, not by pointer, so 0 can mean
        // "no font" in a later test.
        text->m_Font = font->GetInstanceID();
        text->m_Material = material->GetInstanceID();
    }
    void TearDown() override
    {
        // Teardown runs from the users to what they use: the mesh cache is emptied while the font
        // and material still exist, the text's object goes before the two it refers to, and the
        // device outlives them.
        FlushTextMeshCache();
        DestroyObjectHighLevel(gameObject, true);
        DestroyObjectHighLevel(material, true);
        DestroyObjectHighLevel(font, true);
        SetScreenManager(nullptr);
        DestroyGfxDevice();
    }
    // x and y are viewport fractions measured from the lower left, not pixels: (0.25, 0.75) lands
    // on pixel (256, 576) of the fixed screen.
    void Place(float x, float y, float scale = 1.0f)
    {
        text->GetTransform().SetPosition(Vector3f(x, y, 0.0f));
        text->GetTransform().SetLocalScale(Vector3f(scale, scale, scale));
    }
    // The name lists carry no count; the closing nullptr marks their end and has to stay last.
    static constexpr const char* kNames[] = {"GUIText", nullptr};
    static constexpr const char* kNoNames[] = {nullptr};
    FixedScreen screen;
    Font* font = nullptr;
    Nuvra::Material* material = nullptr;
    Nuvra::GameObject* gameObject = nullptr;
    GUIText* text = nullptr;
    // Captures from the construction of the fixture, so it can also hold messages logged by SetUp;
    // tests should search it for a text and not rely on its size.
    LogCapture log;
};
} // namespace

TEST_F(GUITextTest, PixelCorrectRectanglesByAnchorAndOffset)
{
    // Four glyphs of 10 pixels make 40, and one line makes 16. Anchor 4 centres that block on the
    // point, so it spans x 492 to 532 and y 376 to 392.
    text->m_Text = "ABCD";
    text->m_Anchor = 4;
    text->m_Alignment = 1;
    Place(0.5f, 0.5f);
    Rectf rect = text->GetScreenRect();
    EXPECT_FLOAT_EQ(rect.width, 40.0f);
    EXPECT_FLOAT_EQ(rect.height, 16.0f);
    EXPECT_FLOAT_EQ(rect.x + rect.width / 2.0f, 512.0f);
    EXPECT_FLOAT_EQ(rect.y + rect.height / 2.0f, 384.0f);

    // 10 right and 5 down in the y-up pixel space.
    text->m_PixelOffset = Vector2f(10.0f, -5.0f);
    // The offset shifts the finished rectangle without resizing it: x goes from 492 to 502 and y
    // from 376 to 371.
    const Rectf moved = text->GetScreenRect();
    EXPECT_FLOAT_EQ(moved.x, rect.x + 10.0f);
    EXPECT_FLOAT_EQ(moved.y, rect.y - 5.0f);

    // Anchor 0 (upper left): the block hangs below the point.
    text->m_PixelOffset = Vector2f(0.0f, 0.0f);
    text->m_Anchor = 0;
    rect = text->GetScreenRect();
    EXPECT_FLOAT_EQ(rect.x, 512.0f);
    // y is the lower edge of the rectangle, so a block hanging from 384 starts one line height
    // further down, at 368.
    EXPECT_FLOAT_EQ(rect.y, 384.0f - 16.0f);
}

TEST_F(GUITextTest, UnscaledTextFollowsTheTransformAndThePixelScale)
{
    text->m_Text = "ABCD";
    text->m_PixelCorrect = false;
    // Without pixel correction the size follows scale and screen: 40 * 2 * 0.05 * 1024 is 4096
    // pixels wide and 16 * 2 * 0.05 * 768 is 1228.8 high. The rectangle is not clipped to the
    // screen.
    Place(0.25f, 0.75f, 2.0f);
    const Rectf rect = text->GetScreenRect();
    // 0.05 viewport units per pixel unit at scale 1.
    EXPECT_NEAR(rect.width, 40.0f * 2.0f * 0.05f * 1024.0f, 1e-2f);
    EXPECT_NEAR(rect.height, 16.0f * 2.0f * 0.05f * 768.0f, 1e-2f);
    // No anchor is set in this test, so these two lines pin the default to the upper left: the
    // left edge is at 256 and the top edge at 576, which puts y at -652.8.
    EXPECT_NEAR(rect.x, 0.25f * 1024.0f, 1e-2f);
    EXPECT_NEAR(rect.y + rect.height, 0.75f * 768.0f, 1e-2f);
}

TEST_F(GUITextTest, EmptyTextAndMissingFonts)
{
    // m_Text has not been set yet, so this is the component's default text. The Draw that follows
    // has no expectation of its own; it just has to return.
    EXPECT_FLOAT_EQ(text->GetScreenRect().width, 0.0f);
    text->Draw(Rectf(0.0f, 0.0f, 1024.0f, 768.0f));

    // Neither font nor built-in font: a warning, no rectangle, nothing drawn.
    text->m_Text = "A";
    text->m_Font = 0;
    // Font ID 0 alone would fall back to the built-in font; the null override takes that fallback
    // away too, so both lookups fail.
    SetBuiltinFontForTesting(nullptr);
    const Rectf rect = text->GetScreenRect();
    EXPECT_FLOAT_EQ(rect.width, 0.0f);
    EXPECT_FLOAT_EQ(rect.height, 0.0f);
    bool warned = false;
    // One match anywhere is enough, so unrelated messages and repeats of the warning do not
    // matter.
    for (const CapturedMessage& message : log.Messages())
        warned = warned || message.text == "Couldn't load default font!";
    EXPECT_TRUE(warned);
}

TEST_F(GUITextTest, DrawingRestoresTheDeviceMatricesAndTheLayerDrawsItsElements)
{
    text->m_Text = "AB";
    Place(0.5f, 0.5f);
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f view;
    // Three different components show up a lost or swapped axis. The translation sits in column 3,
    // so Get(0, 3) is x and Get(2, 3) is z.
    view.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    device.SetViewMatrix(view);
    text->Draw(Rectf(0.0f, 0.0f, 1024.0f, 768.0f));
    EXPECT_EQ(device.GetViewMatrix().Get(0, 3), 1.0f);
    EXPECT_EQ(device.GetViewMatrix().Get(2, 3), 3.0f);
    // Enabling and disabling only queue a change to the element list, so it has to be applied
    // before each look at the list.
    ApplyPendingGUIElementChanges();
    ASSERT_EQ(GetGUIElements().size(), 1u);
    EXPECT_EQ(GetGUIElements()[0], text);
    text->SetEnabled(false);
    ApplyPendingGUIElementChanges();
    EXPECT_TRUE(GetGUIElements().empty());
}

namespace
{
// An element that records the rectangles it was drawn in.
class RecordingElement : public GUIElement
{
public:
    static constexpr int32_t kClassID = 298;
    RecordingElement(MemLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    // Draws nothing. The element's own list tells how often and with which camera rectangle it was
    // drawn, while the shared list gives the order between elements.
    void Draw(const Rectf& cameraRect) override
    {
        drawn.push_back(cameraRect);
        DrawOrder().push_back(this);
    }
    Rectf GetScreenRect() override { return rect; }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, GUIElement::kClassID, &GUIElement::RegisterClassRecord, "RecordingElement",
                              int32_t(sizeof(RecordingElement)), &ProduceObjectOfClass<RecordingElement>, false);
    }
    // Shared by all recording elements and kept between tests. It holds plain pointers, so it is
    // cleared before a render that is checked and again once the elements are destroyed.
    static std::vector<RecordingElement*>& DrawOrder()
    {
        static std::vector<RecordingElement*> order;
        return order;
    }
    std::vector<Rectf> drawn;
    Rectf rect = Rectf(0, 0, 0, 0);
};

// A camera with a GUI layer (and the job scheduler cameras cull with), torn down at the end of
// the scope; the fixture's text element is disabled meanwhile.
struct GUILayerCamera
{
    // ownScheduler is settled before the body runs, so it tells whether a scheduler existed
    // beforehand; the destructor removes the scheduler only if this object made it.
    explicit GUILayerCamera(GUIText& text) : ownScheduler(GetJobScheduler() == nullptr)
    {
        if (ownScheduler)
            CreateJobScheduler(1);
        GUILayer::InitializeClass();
        // Keeps the fixture's text out of the layer, so that the recording elements are the ones
        // drawn and hit.
        text.SetEnabled(false);
        static constexpr const char* kNoComponents[] = {nullptr};
        eye = CreateGameObject("eye", kNoComponents);
        camera = static_cast<Nuvra::Camera*>(AddComponent(*eye, Nuvra::Camera::kClassID));
        layer = static_cast<GUILayer*>(AddComponent(*eye, GUILayer::kClassID));
    }
    ~GUILayerCamera()
    {
        // Undoes the constructor in reverse: the object carrying the layer goes before the
        // GUILayer class is cleaned up, and the scheduler goes last.
        DestroyObjectHighLevel(eye, true);
        GUILayer::CleanupClass();
        if (ownScheduler)
            DestroyJobScheduler();
    }
    bool ownScheduler;
    Nuvra::GameObject* eye = nullptr;
    Nuvra::Camera* camera = nullptr;
    GUILayer* layer = nullptr;
};
} // namespace

// RecordingElement is local to this source file, so this function is the way for outside code to
// register it. It must have run before AddComponent is given the class ID.
void RegisterRecordingGUIElementClass()
{
    RegisterClassCallback(RecordingElement::kClassID, &RecordingElement::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
}

TEST_F(GUITextTest, ACameraDrawsItsEnabledGUILayerAfterRendering)
{
    GUILayerCamera view(*text);
    Nuvra::Camera* camera = view.camera;
    GUILayer* layer = view.layer;
    Nuvra::GameObject* holder = CreateGameObject("element", kNoNames);
    EngineString error;
    auto* element = static_cast<RecordingElement*>(AddComponent(*holder, RecordingElement::kClassID, nullptr, &error));
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(element, nullptr) << error.c_str();

    camera->RenderFromScript(0, nullptr, EngineString());
    ASSERT_EQ(element->drawn.size(), 1u);
    EXPECT_EQ(element->drawn[0], camera->GetPixelRect());
    EXPECT_EQ(element->drawn[0].width, 1024.0f);
    // A disabled layer, or a replacement render, draws nothing.
    layer->SetEnabled(false);
    camera->RenderFromScript(0, nullptr, EngineString());
    // Enabled again so that the next render is held back by the replacement flag alone.
    layer->SetEnabled(true);
    camera->RenderFromScript(Nuvra::Camera::kRenderFlagReplacement, nullptr, EngineString());
    // One count covers both renders: the single entry is still the one from the first, plain
    // render.
    EXPECT_EQ(element->drawn.size(), 1u);

    DestroyObjectHighLevel(holder, true);
}

TEST_F(GUITextTest, TheLayerDrawsByDepthAndHitsTheFrontMostElementNeverOnLayerTwo)
{
    GUILayerCamera view(*text);
    Nuvra::Camera* camera = view.camera;
    GUILayer* layer = view.layer;
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(layer, nullptr);
    std::vector<Nuvra::GameObject*> holders;
    // Each element gets the same 50 x 50 rectangle at (100, 100), so (120, 120) lies in all of
    // them and depth, layer and instance ID alone decide the hit.
    auto addElement = [&](float depth, int layerIndex) {
        static constexpr const char* kTransformOnly[] = {"Transform", nullptr};
        Nuvra::GameObject* holder = CreateGameObject("element", kTransformOnly);
        holder->SetLayer(layerIndex);
        holder->GetTransform().SetLocalPosition(Vector3f(0.5f, 0.5f, depth));
        holders.push_back(holder);
        auto* element = static_cast<RecordingElement*>(AddComponent(*holder, RecordingElement::kClassID));
        element->rect = Rectf(100, 100, 50, 50);
        return element;
    };
    RecordingElement* first = addElement(1.0f, 0);
    RecordingElement* second = addElement(1.0f, 0);
    RecordingElement* back = addElement(0.5f, 0);
    // With depth 5 this would be the front-most hit, but its layer keeps it out of hit testing
    // while it is still drawn.
    RecordingElement* ignored = addElement(5.0f, 2);
    // Objects made at run time count their IDs downwards: the lower ID is not the first made.
    const bool firstIsLower = first->GetInstanceID() < second->GetInstanceID();
    // The roles are picked by comparing IDs, so the test holds whichever way IDs are handed out.
    RecordingElement* front = firstIsLower ? first : second;
    RecordingElement* sameDepth = firstIsLower ? second : first;

    EXPECT_EQ(layer->HitTest(120, 120), nullptr) << "nothing until a layer has rendered";
    RecordingElement::DrawOrder().clear();
    camera->RenderFromScript(0, nullptr, EngineString());
    ASSERT_EQ(RecordingElement::DrawOrder().size(), 4u) << "layer 2 is drawn";
    // Drawing goes from low to high depth: 0.5, the two at 1, then 5. The middle two are left
    // unchecked.
    EXPECT_EQ(RecordingElement::DrawOrder()[0], back);
    EXPECT_EQ(RecordingElement::DrawOrder()[3], ignored);
    EXPECT_EQ(layer->HitTest(120, 120), front) << "equal depth: the lower instance ID";
    // The rectangles end at x 150, so 160 misses them.
    EXPECT_EQ(layer->HitTest(160, 120), nullptr);
    EXPECT_EQ(layer->HitTest(1024, 120), nullptr) << "the viewport's right edge is outside";

    front->SetEnabled(false);
    EXPECT_EQ(layer->HitTest(120, 120), front) << "the set is the last render's";
    sameDepth->SetEnabled(false);
    sameDepth->SetEnabled(true);
    back->SetEnabled(true);
    // This render rebuilds the set without front, which leaves sameDepth at depth 1 ahead of back
    // at 0.5.
    camera->RenderFromScript(0, nullptr, EngineString());
    EXPECT_EQ(layer->HitTest(120, 120), sameDepth);
    Nuvra::GameObject* gone = sameDepth->GetGameObjectPtr();
    // Taken off the list before it is destroyed, or the cleanup loop below would destroy it a
    // second time.
    holders.erase(std::find(holders.begin(), holders.end(), gone));
    DestroyObjectHighLevel(gone, true);
    EXPECT_EQ(layer->HitTest(120, 120), back) << "a destroyed element is skipped";

    for (Nuvra::GameObject* holder : holders)
        DestroyObjectHighLevel(holder, true);
    RecordingElement::DrawOrder().clear();
}
