// The avatar atlas layout: element sizes, areas and scale-offsets with and without a source
// rectangle, channel and additive colours (and the index error of a short colour array), the
// area sort's order on ties, the shrink to content, normalized rectangles and coordinate maps;
// and the avatar code's callback types invoked, combined and run asynchronously; the drawing of an
// atlas channel on the null device (quad placement, materials, filters, the camera's target).
#include "game/lib/misc/avatar/AvatarAtlas.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/lib/misc/avatar/AvatarDelegates.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "tests/engine/gfx/shaders/ScopedShaderMap.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Color32;
using NuvraEngine::Rect;

// The two builders cover the two ways an element gets its size: Element sets textures and leaves
// the source rectangle unset, Sized sets a source rectangle and no textures. The drawing fixture
// further down derives from this one to reuse Element.
class AvatarAtlasTest : public ApiTest
{
protected:
    // Gives every channel its own texture object of the same size, so a test can tell by pointer
    // which channel's texture was taken.
    AtlasElement* Element(int32_t width, int32_t height, int32_t channels = 1)
    {
        auto* element = Runtime::New<AtlasElement>();
        element->textures = System::ArrayOf<NuvraEngine::Texture*>::New(channels);
        for (int32_t i = 0; i < channels; ++i)
            element->textures->At(i) = Runtime::New<NuvraEngine::Texture2D>(width, height);
        return element;
    }
    // An element whose area is width x 1.
    AtlasElement* Sized(float width)
    {
        auto* element = Runtime::New<AtlasElement>();
        element->sourceRect = Rect{0, 0, width, 1};
        // The width doubles as a tag that can be read back after sorting. It goes through an
        // integer cast, so callers pass whole numbers.
        element->slotIndex = static_cast<int32_t>(width);
        return element;
    }
};

bool SameColor(Color32 a, Color32 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

TEST_F(AvatarAtlasTest, ElementsMeasureTheirSourceRectangleOrFirstTexture)
{
    AtlasElement* whole = Element(256, 128, 2);
    EXPECT_EQ(whole->GetChannelCount(), 2);
    // 256 x 128 = 32768: the second channel of the same size adds nothing to the area.
    EXPECT_FLOAT_EQ(whole->GetArea(), 32768.0f);
    EXPECT_FLOAT_EQ(whole->GetWidth(), 256.0f);
    EXPECT_FLOAT_EQ(whole->GetHeight(), 128.0f);
    // The colour carries a scale in r and g and an offset in b and a, so (1, 1, 0, 0) takes the
    // whole texture.
    const NuvraEngine::Color identity = whole->GetScaleOffset();
    EXPECT_EQ((std::vector<float>{identity.r, identity.g, identity.b, identity.a}), (std::vector<float>{1, 1, 0, 0}));

    AtlasElement* part = Element(256, 128);
    part->sourceRect = Rect{64, 32, 128, 64};
    // Scale is 128 / 256 and 64 / 128, offset is 64 / 256 and 32 / 128: the source rectangle in
    // fractions of the texture.
    const NuvraEngine::Color scaleOffset = part->GetScaleOffset();
    EXPECT_EQ((std::vector<float>{scaleOffset.r, scaleOffset.g, scaleOffset.b, scaleOffset.a}),
              (std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f}));
    // 128 x 64 = 8192, from the source rectangle; the full texture would give 32768.
    EXPECT_FLOAT_EQ(part->GetArea(), 8192.0f);
    EXPECT_FLOAT_EQ(part->GetWidth(), 128.0f);

    // An element with neither textures nor a rectangle measures zero instead of raising, although
    // its texture array is null.
    auto* bare = Runtime::New<AtlasElement>();
    EXPECT_EQ(bare->GetChannelCount(), 0);
    EXPECT_FLOAT_EQ(bare->GetArea(), 0.0f);
    EXPECT_FLOAT_EQ(bare->GetWidth(), 0.0f);
    EXPECT_FLOAT_EQ(bare->GetScaleOffset().r, 1.0f) << "no texture: the identity";

    // A slot of 3 is set first, so that a kept value can be told from one that Reset wrote.
    part->slotIndex = 3;
    part->Reset();
    EXPECT_FALSE(AtlasRects::IsSet(part->sourceRect));
    EXPECT_EQ(part->textures, nullptr);
    EXPECT_EQ(part->slotIndex, 3) << "the slot is kept";
}

TEST_F(AvatarAtlasTest, ChannelColoursFallBackToTheBaseColourAndWhite)
{
    AtlasElement* element = Element(8, 8, 2);
    // One component above the range, one inside and one below: 1.5 clamps to 1 and gives 255, 0.5
    // x 255 = 127.5 is cut to 127, and -1 clamps to 0.
    element->baseColor = NuvraEngine::Color{1.5f, 0.5f, -1.0f, 1.0f};
    EXPECT_TRUE(SameColor(element->GetChannelColor(0), Color32{255, 127, 0, 255})) << "clamped, times 255, truncated";
    // The base colour reaches channel 0 alone. Without a tint array channel 1 is white, which
    // leaves a multiplied texture unchanged, and the additive colour is zero.
    EXPECT_TRUE(SameColor(element->GetChannelColor(1), Color32{255, 255, 255, 255}));
    EXPECT_TRUE(SameColor(element->GetChannelAdditive(1), Color32{0, 0, 0, 0}));

    // Arrays of length 1 on an element of two channels: index 0 now overrides the base colour, and
    // index 1 has nothing to read.
    element->channelColors = System::ArrayOf<Color32>::New(1);
    element->channelColors->At(0) = Color32{1, 2, 3, 4};
    element->channelAdditive = System::ArrayOf<Color32>::New(1);
    element->channelAdditive->At(0) = Color32{9, 9, 9, 9};
    EXPECT_TRUE(SameColor(element->GetChannelColor(0), Color32{1, 2, 3, 4}));
    EXPECT_TRUE(SameColor(element->GetChannelAdditive(0), Color32{9, 9, 9, 9}));
    // Once a tint array exists there is no fallback to white for a missing index. Runtime
    // exceptions are thrown as pointers, hence the pointer type in the expectation.
    EXPECT_THROW(element->GetChannelColor(1), System::Exception*) << "a tint array shorter than the channel";
    EXPECT_THROW(element->GetChannelAdditive(-1), System::Exception*);
}

TEST_F(AvatarAtlasTest, TheLargestComeFirstAndTheEarliestOfEqualAreas)
{
    // Two elements share the area 30 and therefore the tag 30, so only the pointer kept in
    // firstThirty tells which of them came first in the list.
    auto* elements = Runtime::New<System::Collections::Generic::List<AtlasElement*>>();
    AtlasElement* firstThirty = Sized(30);
    for (AtlasElement* element : {Sized(10), firstThirty, Sized(30), Sized(20)})
        elements->Add(element);
    System::ArrayOf<AtlasElement*>* sorted = AtlasRenderer::SortByAreaDescending(elements);
    ASSERT_EQ(sorted->GetLength(), 4);
    // Checks that ties keep list order. The tag comparison below would pass with the two swapped.
    EXPECT_EQ(sorted->At(0), firstThirty);
    std::vector<int32_t> order;
    for (int32_t i = 0; i < 4; ++i)
        order.push_back(sorted->At(i)->slotIndex);
    EXPECT_EQ(order, (std::vector<int32_t>{30, 30, 20, 10}));
    EXPECT_EQ(elements->Get(0)->slotIndex, 10) << "the list is left as it was";
    // A null list yields an empty array, not null, so the length can be read without a check.
    EXPECT_EQ(AtlasRenderer::SortByAreaDescending(nullptr)->GetLength(), 0);
}

TEST_F(AvatarAtlasTest, TheAtlasShrinksToItsContentAndMapsEachPart)
{
    // Builds a 1024 x 1024 atlas with one scale for both axes and an entry per rectangle. The
    // elements stay bare, since the shrink cases below differ in rectangles and scale alone.
    const auto atlasWith = [](float scale, std::vector<Rect> rects) {
        auto* atlas = Runtime::New<AvatarAtlas>(1024, 1024);
        atlas->scaleX = scale;
        atlas->scaleY = scale;
        for (const Rect& rect : rects)
            atlas->entries->Add(Runtime::New<AtlasEntry>(Runtime::New<AtlasElement>(), rect));
        return atlas;
    };
    // The content reaches 300 across and 600 up. The width halves once to 512, as 256 would cut
    // into 300; the height stays at 1024, as 512 is less than 600.
    AvatarAtlas* shrunk = atlasWith(1.0f, {Rect{0, 0, 300, 600}, Rect{0, 0, 100, 100}});
    shrunk->ShrinkToContent();
    EXPECT_FLOAT_EQ(shrunk->size.x, 512.0f);
    EXPECT_FLOAT_EQ(shrunk->size.y, 1024.0f);
    // The same 300 x 600 content as above, which did halve the width at scale 1, now leaves the
    // size alone.
    AvatarAtlas* scaled = atlasWith(0.5f, {Rect{0, 0, 300, 600}});
    scaled->ShrinkToContent();
    EXPECT_FLOAT_EQ(scaled->size.x, 1024.0f) << "both scale factors below 1";
    // With no entries there is no extent to stop at, so the size must stay as it is and not halve
    // towards zero.
    AvatarAtlas* empty = atlasWith(1.0f, {});
    empty->ShrinkToContent();
    EXPECT_FLOAT_EQ(empty->size.x, 1024.0f) << "nothing bounds the halving";

    // Entry (256, 0, 256, 256) for a 512-wide element whose source starts at 0, scale 0.5.
    AvatarAtlas* atlas = atlasWith(0.5f, {Rect{256, 0, 256, 256}});
    AtlasElement* element = Element(512, 512);
    // The source height 256 differs from the texture height 512, and the source starts at 64, so
    // the y axis shows which of these values enter the map.
    element->sourceRect = Rect{0, 64, 512, 256};
    atlas->entries->Get(0)->element = element;
    // The x scale is 512 x 0.5 / 1024 = 0.25 and the x offset 256 / 1024 = 0.25. On y the scale is
    // 256 x 0.5 / 1024 = 0.125, and the offset is negative because the source start, 64 x 0.5 = 32
    // pixels, is taken off an entry that begins at 0.
    const UVTransform map = atlas->GetUVTransforms()->At(0);
    EXPECT_FLOAT_EQ(map.scaleX, 0.25f);
    EXPECT_FLOAT_EQ(map.offsetX, 0.25f);
    EXPECT_FLOAT_EQ(map.scaleY, 0.125f);
    EXPECT_FLOAT_EQ(map.offsetY, -32.0f / 1024.0f);
    // 1 x 0.25 + 0.25 = 0.5, the right edge of the entry: (256 + 256) / 1024.
    const NuvraEngine::Vector2 mapped = UVTransform::Apply(map, NuvraEngine::Vector2{1, 1});
    EXPECT_FLOAT_EQ(mapped.x, 0.5f);
    // This is the entry divided by the atlas size, without the source rectangle: its height is 256
    // / 1024 = 0.25, where the map's y scale is 0.125.
    const Rect normalized = atlas->GetNormalizedRects()->At(0);
    EXPECT_FLOAT_EQ(normalized.x, 0.25f);
    EXPECT_FLOAT_EQ(normalized.width, 0.25f);
    EXPECT_FLOAT_EQ(normalized.height, 0.25f);

    // The values run scale then offset for x, then the same for y, so a default map equals (1, 0,
    // 1, 0).
    const UVTransform identity{};
    EXPECT_TRUE(identity.Equals(UVTransform{1, 0, 1, 0}));
    // The scale is max minus min and the offset is min: 0.75 - 0.25 = 0.5 from 0.25 on x, 1 - 0.5
    // = 0.5 from 0.5 on y.
    const UVTransform box = UVTransform::FromMinMax(NuvraEngine::Vector2{0.25f, 0.5f}, NuvraEngine::Vector2{0.75f, 1.0f});
    EXPECT_TRUE(box.Equals(UVTransform{0.5f, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(System::String::ToUtf8(box.ToString()), "(0.5, 0.25, 0.5, 0.5)");
}

namespace
{
// Treats the two axes differently, so swapped or lost coordinates would show: (1, 3) becomes (2,
// 6).
NuvraEngine::Vector2 Nudge(NuvraEngine::Vector2 position)
{
    return NuvraEngine::Vector2{position.x + 1, position.y * 2};
}
NuvraEngine::Vector2 Flip(NuvraEngine::Vector2 position)
{
    return NuvraEngine::Vector2{-position.x, -position.y};
}
// The count lives for the whole process, so a test must set it to 0 before relying on it.
int& Pairs()
{
    static int count = 0;
    return count;
}
// Returns nothing, so the counter is the only trace that a call took place.
void CountPair(System::Object*, System::Object*)
{
    ++Pairs();
}
} // namespace

TEST_F(AvatarAtlasTest, TheCallbackTypesInvokeCombineAndRunAsynchronously)
{
    // The cast is unchecked: the class handed to Of has to be the type cast to.
    auto* nudge = static_cast<OpenedPositionAdjuster*>(
        System::Delegate::Of<&Nudge>(Runtime::ClassOf<OpenedPositionAdjuster>(), nullptr));
    const NuvraEngine::Vector2 moved = nudge->Invoke<NuvraEngine::Vector2>(NuvraEngine::Vector2{1, 3});
    EXPECT_FLOAT_EQ(moved.x, 2.0f);
    EXPECT_FLOAT_EQ(moved.y, 6.0f);
    auto* both = static_cast<OpenedPositionAdjuster*>(System::Delegate::Combine(
        nudge, System::Delegate::Of<&Flip>(Runtime::ClassOf<OpenedPositionAdjuster>(), nullptr)));
    // Both functions get the original argument. Flip turns 1 into -1; had it been handed Nudge's
    // result 2, the answer would be -2.
    EXPECT_FLOAT_EQ(both->Invoke<NuvraEngine::Vector2>(NuvraEngine::Vector2{1, 3}).x, -1.0f) << "the last answers";
    // The two nulls at the end are the completion callback and its state. EndInvoke takes the
    // result object of this very call and hands back Nudge's value, 4 + 1 = 5.
    System::IAsyncResult* pending = nudge->BeginInvoke(NuvraEngine::Vector2{4, 4}, nullptr, nullptr);
    EXPECT_FLOAT_EQ(nudge->EndInvoke(pending).x, 5.0f);

    Pairs() = 0;
    auto* pair = static_cast<ObjectPairCallbackA*>(
        System::Delegate::Of<&CountPair>(Runtime::ClassOf<ObjectPairCallbackA>(), nullptr));
    // Combining a delegate with itself keeps both copies, so one Invoke counts twice.
    auto* twice = static_cast<ObjectPairCallbackA*>(System::Delegate::Combine(pair, pair));
    // The casts give the null arguments the parameter type, which a bare nullptr would not carry.
    twice->Invoke(static_cast<System::Object*>(nullptr), static_cast<System::Object*>(nullptr));
    EXPECT_EQ(Pairs(), 2);
    // Adds one call, 2 + 1 = 3: Combine made a new delegate and left pair with its single
    // function.
    pair->EndInvoke(pair->BeginInvoke(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(Pairs(), 3);
}

namespace
{
// The atlas drawing on the null device: the blit shader under its name, a camera with a target of
// its own, and quads with mesh renderers carrying blit materials.
class AtlasRenderTest : public AvatarAtlasTest
{
protected:
    AtlasRenderTest()
    {
        // The shader is registered under the name the renderer looks up, and declares the
        // properties that the tests read back from the materials.
        m_Blit = m_Shaders.Add(AtlasRenderer::kBlitShaderName,
                               "Properties { _ScaleOffset (\"Scale offset\", Color) = (1, 1, 0, 0) _MainTex (\"Channel\", "
                               "2D) = \"white\" {} _SecondTex (\"Second\", 2D) = \"white\" {} _Color (\"Tint\", Color) = "
                               "(1, 1, 1, 1) _AddColor (\"Add\", Color) = (0, 0, 0, 0) }\n");
        // Creates a scheduler only when none is running and remembers that, so the destructor does
        // not take down one that belongs to someone else.
        m_OwnsScheduler = GetJobScheduler() == nullptr;
        if (m_OwnsScheduler)
            CreateJobScheduler(1);
        // Drops what the renderer cached earlier, so its blit material is built from the shader
        // registered just above.
        AtlasRenderer::ResetStatics();
    }
    ~AtlasRenderTest() override
    {
        // The cached material refers to this test's shader, so the cache is cleared while the
        // shader map still exists: members are destroyed after this body has run.
        AtlasRenderer::ResetStatics();
        if (m_OwnsScheduler)
            DestroyJobScheduler();
        // Destroys the kept objects here for the same reason, before the members holding the
        // shaders and the device go.
        for (NuvraEngine::Object* wrapper : m_Wrappers)
            NuvraEngine::Object::DestroyImmediate(wrapper);
    }
    // Returns its argument so that it can wrap the creating expression. Pass an object once only,
    // as every entry is destroyed at the end.
    template <class T>
    T* Keep(T* wrapper)
    {
        m_Wrappers.push_back(wrapper);
        return wrapper;
    }
    NuvraEngine::GameObject* Object(const char* name)
    {
        return Keep(Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name)));
    }
    // Builds quads in the state the renderer leaves them in after a successful render, inactive. A
    // null parent leaves them at the root.
    AtlasRenderer::Quads* Quads(int32_t count, NuvraEngine::Transform* parent)
    {
        auto* quads = AtlasRenderer::Quads::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            NuvraEngine::GameObject* quad = Object("Quad");
            quad->AddComponent<NuvraEngine::MeshFilter>();
            // A material per quad, since tint, texture and scale-offset are written to the
            // material and a shared one would keep the last entry's values.
            quad->AddComponent<NuvraEngine::MeshRenderer>()->set_sharedMaterial(Keep(AtlasRenderer::CreateBlitMaterial()));
            quad->get_transform()->SetParent(parent, false);
            quad->SetActive(false);
            quads->At(i) = quad->get_transform();
        }
        return quads;
    }
    static NuvraEngine::Material* MaterialOf(NuvraEngine::Transform* quad)
    {
        return quad->get_gameObject()->GetComponent<NuvraEngine::Renderer>()->get_sharedMaterial();
    }
    static int32_t Id(const char* property) { return NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(property)); }
    template <class T>
    static T* Native(NuvraEngine::Object* wrapper)
    {
        // Goes to the native base class first and then down to T. Neither step is checked, so T
        // must be the real type behind the wrapper.
        return static_cast<T*>(static_cast<Nuvra::Object*>(wrapper->GetCachedPtr()));
    }

    // Declared before the shader map so that it is destroyed after it: members go in reverse
    // order.
    ScopedShaderTestDevice m_Device;
    ScopedShaderMap m_Shaders;
    ::Shader* m_Blit = nullptr;
    std::vector<NuvraEngine::Object*> m_Wrappers;
    bool m_OwnsScheduler = false;
};

// Compares with an absolute tolerance of 1e-4 per axis, enough for the pixel-sized values used
// here, which are whole numbers.
bool SameVector(NuvraEngine::Vector3 a, NuvraEngine::Vector3 b)
{
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}
} // namespace

TEST_F(AtlasRenderTest, BlitMaterialsAreCopiesOfOneCachedMaterialOfTheBlitShader)
{
    NuvraEngine::Material* a = Keep(AtlasRenderer::CreateBlitMaterial());
    NuvraEngine::Material* b = Keep(AtlasRenderer::CreateBlitMaterial());
    ASSERT_NE(a, nullptr);
    // Different objects, so setting one quad's colours cannot change another's.
    ASSERT_NE(a, b);
    // Compares the native shaders rather than the wrappers, both as base pointers so that the
    // types agree.
    EXPECT_EQ(Native<Nuvra::Object>(a->get_shader()), static_cast<Nuvra::Object*>(m_Blit));
    EXPECT_TRUE(a->HasProperty(Id(AtlasRenderer::kAdditiveProperty)));
}

TEST_F(AtlasRenderTest, AChannelPlacesTheQuadsSetsTheirMaterialsAndGivesTheCameraItsTargetBack)
{
    auto* atlas = Runtime::New<AvatarAtlas>(256, 256);
    AtlasElement* whole = Element(64, 32, 2);
    // Red for channel 0 and green for channel 1, so the tint found on a quad tells which channel
    // was drawn.
    whole->channelColors = System::ArrayOf<Color32>::New(2);
    whole->channelColors->At(0) = Color32{255, 0, 0, 255};
    whole->channelColors->At(1) = Color32{0, 255, 0, 255};
    // This one has a single texture, a source rectangle and no tint array, so its tint must come
    // from the base colour.
    AtlasElement* part = Element(256, 128);
    part->sourceRect = Rect{64, 32, 128, 64};
    part->baseColor = NuvraEngine::Color{0, 0, 1, 1};
    atlas->entries->Add(Runtime::New<AtlasEntry>(whole, Rect{0, 0, 128, 128}));
    atlas->entries->Add(Runtime::New<AtlasEntry>(part, Rect{128, 64, 128, 64}));

    NuvraEngine::GameObject* eye = Object("AtlasCamera");
    auto* camera = eye->AddComponent<NuvraEngine::Camera>();
    // The camera starts with a target of its own, because a camera left with none would look the
    // same as one whose target was lost.
    auto* own = Keep(Runtime::New<NuvraEngine::RenderTexture>(32, 32, 16, 0, 0));
    camera->set_targetTexture(own);
    auto* target = Keep(Runtime::New<NuvraEngine::RenderTexture>(256, 256, 0, AtlasRenderer::kAtlasFormat, 0));
    AtlasRenderer::Quads* quads = Quads(2, Object("Quads")->get_transform());

    AtlasRenderer::RenderChannel(atlas, 0, camera, quads, target);
    EXPECT_EQ(camera->get_targetTexture(), own) << "the camera's own target is given back";
    // The scale is the entry's size in pixels. The position is the entry's centre measured from
    // the atlas centre: (64, 64) - (128, 128) = (-64, -64), and (192, 96) - (128, 128) = (64,
    // -32).
    const struct
    {
        NuvraEngine::Vector3 scale;
        NuvraEngine::Vector3 position;
        NuvraEngine::Color scaleOffset;
        NuvraEngine::Color tint;
    } kQuads[] = {
        {{128, 128, 1}, {-64, -64, 3}, {1, 1, 0, 0}, {1, 0, 0, 1}},
        {{128, 64, 1}, {64, -32, 3}, {0.5f, 0.5f, 0.25f, 0.25f}, {0, 0, 1, 1}},
    };
    for (int32_t i = 0; i < 2; ++i)
    {
        NuvraEngine::Transform* quad = quads->At(i);
        EXPECT_TRUE(SameVector(quad->get_localScale(), kQuads[i].scale)) << i;
        EXPECT_TRUE(SameVector(quad->get_localPosition(), kQuads[i].position)) << i;
        EXPECT_FALSE(quad->get_gameObject()->get_activeSelf()) << "hidden again after the render " << i;
        NuvraEngine::Material* material = MaterialOf(quad);
        // The second quad samples part of its texture: 128 / 256 = 0.5 wide, starting at 64 / 256
        // = 0.25.
        const NuvraEngine::Color so = material->GetColor(Id(AtlasRenderer::kScaleOffsetProperty));
        EXPECT_NEAR(so.r, kQuads[i].scaleOffset.r, 1e-5f) << i;
        EXPECT_NEAR(so.b, kQuads[i].scaleOffset.b, 1e-5f) << i;
        // Tints arrive as floats: byte 255 of the first element's array reads 1, and the second
        // element's blue base colour comes through as it is.
        const NuvraEngine::Color tint = material->GetColor(Id(AtlasRenderer::kTintProperty));
        EXPECT_NEAR(tint.r, kQuads[i].tint.r, 1e-5f) << i;
        EXPECT_NEAR(tint.b, kQuads[i].tint.b, 1e-5f) << i;
        // Neither element has an additive array, so the zero default reaches the material.
        EXPECT_EQ(material->GetColor(Id(AtlasRenderer::kAdditiveProperty)).a, 0.0f) << i;
    }
    EXPECT_EQ(MaterialOf(quads->At(0))->GetTexture(Id(AtlasRenderer::kMainTextureProperty)), whole->textures->At(0));
    // The second slot takes the element's texture 1 although channel 0 is drawn. The other element
    // has no texture 1 and still rendered without raising.
    EXPECT_EQ(MaterialOf(quads->At(0))->GetTexture(Id(AtlasRenderer::kSecondTextureProperty)), whole->textures->At(1));
    EXPECT_EQ(Native<Nuvra::Texture>(whole->textures->At(0))->GetSettings().m_FilterMode, 0) << "point sampled";
    EXPECT_EQ(Native<Nuvra::Texture>(target)->GetSettings().m_FilterMode, 1);
    EXPECT_EQ(Native<Nuvra::Texture>(target)->GetSettings().m_WrapMode, 1);

    // Channel 1 keeps the placements of channel 0 and takes the channel's texture and tint.
    quads->At(0)->set_localPosition(NuvraEngine::Vector3{5, 5, 5});
    // An atlas with the two-channel entry only: the other element has one texture, and channel 1
    // would raise on it. The quad list may be longer than the entry list.
    auto* oneChannel = Runtime::New<AvatarAtlas>(256, 256);
    oneChannel->entries->Add(atlas->entries->Get(0));
    AtlasRenderer::RenderChannel(oneChannel, 1, camera, quads, target);
    EXPECT_TRUE(SameVector(quads->At(0)->get_localPosition(), NuvraEngine::Vector3{5, 5, 5}));
    EXPECT_EQ(MaterialOf(quads->At(0))->GetTexture(Id(AtlasRenderer::kMainTextureProperty)), whole->textures->At(1));
    EXPECT_NEAR(MaterialOf(quads->At(0))->GetColor(Id(AtlasRenderer::kTintProperty)).g, 1.0f, 1e-5f);

    // A render texture of the atlas size.
    NuvraEngine::RenderTexture* made = Keep(AtlasRenderer::RenderAtlas(atlas, 0, camera, quads));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_width(), 256);
    EXPECT_EQ(made->get_height(), 256);
    EXPECT_EQ(Native<Nuvra::RenderTexture>(made)->GetDepthFormat(), 0);
    EXPECT_EQ(Native<Nuvra::RenderTexture>(made)->GetColorFormat(), AtlasRenderer::kAtlasFormat);

    // Beyond the device's largest texture each side is cut to it; the quads keep their atlas places.
    const int32_t deviceLimit = GetGraphicsCaps().maxTextureSize;
    // The limit is shared state, so it is saved above and put back below before the ASSERT lines,
    // which leave the test at once on failure.
    GetGraphicsCaps().maxTextureSize = 128;
    auto* wide = Runtime::New<AvatarAtlas>(256, 64);
    wide->entries->Add(atlas->entries->Get(0));
    // Each side is clamped on its own and the aspect ratio is not kept: 256 x 64 becomes 128 x 64,
    // and 256 x 256 becomes 128 x 128.
    NuvraEngine::RenderTexture* cut = Keep(AtlasRenderer::RenderAtlas(wide, 0, camera, quads));
    NuvraEngine::RenderTexture* square = Keep(AtlasRenderer::RenderAtlas(atlas, 0, camera, quads));
    GetGraphicsCaps().maxTextureSize = deviceLimit;
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(cut->get_width(), 128);
    EXPECT_EQ(cut->get_height(), 64);
    EXPECT_EQ(square->get_width(), 128);
    EXPECT_EQ(square->get_height(), 128);
    EXPECT_EQ(camera->get_targetTexture(), own);
}

TEST_F(AtlasRenderTest, ShortQuadListsMissingTexturesAndANullCameraRaiseAfterTheEntriesBefore)
{
    auto* atlas = Runtime::New<AvatarAtlas>(64, 64);
    // Both elements have one channel, so channel 0 is valid for each and channel 1 for neither.
    atlas->entries->Add(Runtime::New<AtlasEntry>(Element(8, 8), Rect{0, 0, 32, 32}));
    atlas->entries->Add(Runtime::New<AtlasEntry>(Element(8, 8), Rect{32, 0, 32, 32}));
    auto* target = Keep(Runtime::New<NuvraEngine::RenderTexture>(64, 64, 0, AtlasRenderer::kAtlasFormat, 0));
    auto* camera = Object("Eye")->AddComponent<NuvraEngine::Camera>();
    // One quad for two entries: the first entry is placed and activated, then the second finds no
    // quad. The raise skips the hiding step, so quad 0 stays active.
    AtlasRenderer::Quads* one = Quads(1, nullptr);
    EXPECT_THROW(AtlasRenderer::RenderChannel(atlas, 0, camera, one, target), System::Exception*);
    EXPECT_TRUE(one->At(0)->get_gameObject()->get_activeSelf()) << "the entry before stays set up";
    AtlasRenderer::Quads* two = Quads(2, nullptr);
    EXPECT_THROW(AtlasRenderer::RenderChannel(atlas, 1, camera, two, target), System::Exception*) << "channel 1 of one texture";
    // Quads, textures and channel are valid here, which leaves the null camera as the cause.
    EXPECT_THROW(AtlasRenderer::RenderChannel(atlas, 0, nullptr, two, target), System::Exception*);
    // Done last, because it changes the atlas that the cases above share.
    atlas->entries->Get(1)->element->textures = nullptr;
    EXPECT_THROW(AtlasRenderer::RenderChannel(atlas, 0, camera, two, target), System::Exception*);
}
