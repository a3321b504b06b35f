// Projectors, flare assets, lens flares and halos without a device: the projector's queues, clip
// clamps, matrices and renderable registration; the flare atlas table and the element quads; the
// flare manager's visibility, fading and slot reuse for a camera (occlusion through a stand-in
// ray cast); the halo fade, strip, culling and handles, and the components and lights that keep
// manager entries.
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Interfaces/IRaycast.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/lighting/Flare.h"
#include "engine/gfx/lighting/FlareLayer.h"
#include "engine/gfx/lighting/FlareManager.h"
#include "engine/gfx/lighting/Halo.h"
#include "engine/gfx/lighting/HaloLayer.h"
#include "engine/gfx/lighting/HaloManager.h"
#include "engine/gfx/lighting/LensFlare.h"
#include "engine/gfx/lighting/Projector.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Makes an object through the class registry, so the classes must be registered first, either by
// EnsureLightTestEnvironment or by a test scene. The caller owns the result and frees it with
// DestroySingleObject.
template <class T>
T* Make()
{
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
}

// Matches both the pointer and the exact queue, so a renderable registered under another queue
// counts as missing. The tests use this to tell a wrong queue from a right one.
bool IsRenderable(const Nuvra::CameraRenderable* renderable, int32_t queue)
{
    for (const auto& [key, value] : Nuvra::GetRenderManager().GetRenderables())
        if (value == renderable && key == queue)
            return true;
    return false;
}

// ---- Projector ----

TEST(ProjectorTest, QueueOfTheMaterial)
{
    EnsureLightTestEnvironment();
    struct Case
    {
        int32_t materialQueue; // -1: no material
        int32_t expected;
    };
    // No material and queue 2000 both give 2501, while 2450 and 3000 pass through unchanged. The
    // cut-off therefore lies above 2000 and no higher than 2450.
    for (const Case c : {Case{-1, 2501}, Case{2000, 2501}, Case{3000, 3000}, Case{2450, 2450}})
    {
        Projector* projector = Make<Projector>();
        Nuvra::Material* material = nullptr;
        if (c.materialQueue >= 0)
        {
            material = Make<Nuvra::Material>();
            material->SetCustomRenderQueue(c.materialQueue);
            projector->SetMaterial(material);
        }
        EXPECT_EQ(projector->CalculateRenderQueue(), c.expected) << c.materialQueue;
        // The projector refers to the material, so it goes first.
        DestroySingleObject(projector);
        if (material != nullptr)
            DestroySingleObject(material);
    }
}

// Perspective and orthographic projectors follow different rules for the clip planes, so the test
// runs the check in both modes on the same object.
TEST(ProjectorTest, ConsistencyKeepsClipPlanesApartAndExtentsAwayFromZero)
{
    EnsureLightTestEnvironment();
    Projector* p = Make<Projector>();
    p->m_NearClipPlane = 0;
    p->m_FarClipPlane = 0;
    p->m_FieldOfView = 0.0f;
    p->m_AspectRatio = -0.0f;
    p->m_OrthographicSize = -1e-9f;
    p->CheckConsistency();
    EXPECT_FLOAT_EQ(p->m_NearClipPlane, 0.01f);
    // Near and far both start at 0. The result fits both being raised to 0.01 first, after which
    // equal planes push the far one up by another 0.01.
    EXPECT_FLOAT_EQ(p->m_FarClipPlane, 0.02f);
    // Values too close to zero move out to 1e-8 and keep their sign: -1e-9 becomes -1e-8. Negative
    // zero does not compare as less than zero, so it takes the positive side.
    EXPECT_EQ(p->m_FieldOfView, 1e-8f);
    EXPECT_EQ(p->m_AspectRatio, 1e-8f) << "negative zero stays positive";
    EXPECT_EQ(p->m_OrthographicSize, -1e-8f);

    // An orthographic projector may have its far plane on either side of the near one, so what is
    // kept is a gap of 0.01. Equal planes give 5 + 0.01, and 4.995, which is below but too close,
    // gives 5 - 0.01.
    p->m_Orthographic = true;
    p->m_NearClipPlane = 5;
    p->m_FarClipPlane = 5;
    p->CheckConsistency();
    EXPECT_FLOAT_EQ(p->m_FarClipPlane, 5.01f);
    p->m_FarClipPlane = 4.995f;
    p->CheckConsistency();
    EXPECT_FLOAT_EQ(p->m_FarClipPlane, 4.99f) << "a far plane below the near one moves below it";
    DestroySingleObject(p);
}

TEST(ProjectorTest, ResetKeepsTheMaterialAndFormerNamesRead)
{
    EnsureLightTestEnvironment();
    Projector* p = Make<Projector>();
    Nuvra::Material* material = Make<Nuvra::Material>();
    p->SetMaterial(material);
    p->m_FieldOfView = 20;
    p->m_IgnoreLayers = 0x30;
    // Reset restores the plain settings but leaves the material reference alone, so field of view
    // and ignored layers are changed beforehand to make the difference visible.
    p->Reset();
    EXPECT_EQ(p->GetMaterial(), material);
    EXPECT_EQ(p->m_FieldOfView, 60.0f);
    EXPECT_EQ(p->m_IgnoreLayers, 0u);
    EXPECT_EQ(p->m_FarClipPlane, 100.0f);

    // Values unlike the ones Reset gives, so a field that was not read back cannot pass by
    // accident. The mask 0x104 has layers 2 and 8 set.
    p->m_Orthographic = true;
    p->m_OrthographicSize = 3.5f;
    p->m_IgnoreLayers = 0x104;
    for (const RecordForm& form : kRecordForms)
    {
        // Writes the projector in this record form and reads it into a new object, which the loop
        // has to destroy.
        Projector* copy = ReadBackRecord<Projector>(*p, form);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->m_Orthographic);
        EXPECT_EQ(copy->m_OrthographicSize, 3.5f);
        EXPECT_EQ(copy->m_IgnoreLayers, 0x104u);
        DestroySingleObject(copy);
    }
    DestroySingleObject(p);
    DestroySingleObject(material);
}

// Places the projector away from the origin and scales it by 4, then follows one point through
// each matrix. Working with a single on-axis point keeps the expected values easy to derive by
// hand.
TEST(ProjectorTest, MatricesMapTheFrustum)
{
    LightTestScene scene;
    Nuvra::GameObject& go = scene.MakeGameObject("projector");
    go.GetTransform().SetPosition(Vector3f(1, 2, 3));
    // Scale is left out of the projector's space.
    go.GetTransform().SetLocalScale(Vector3f(4, 4, 4));
    Projector& p = scene.Add<Projector>(go);
    p.m_NearClipPlane = 1;
    p.m_FarClipPlane = 11;
    const ProjectorMatrices m = p.CalculateMatrices();
    // A point on the projector's axis (its forward is +z) six units out.
    const Vector3f onAxis(1, 2, 9);
    // Multiplies by rows 0, 1 and 3 and leaves out row 2. The returned z therefore holds w, the
    // divisor for the projective coordinates, and not a depth.
    auto apply = [](const Matrix4x4f& matrix, const Vector3f& v) {
        const float x = matrix.Get(0, 0) * v.x + matrix.Get(0, 1) * v.y + matrix.Get(0, 2) * v.z + matrix.Get(0, 3);
        const float y = matrix.Get(1, 0) * v.x + matrix.Get(1, 1) * v.y + matrix.Get(1, 2) * v.z + matrix.Get(1, 3);
        const float w = matrix.Get(3, 0) * v.x + matrix.Get(3, 1) * v.y + matrix.Get(3, 2) * v.z + matrix.Get(3, 3);
        return Vector3f(x, y, w);
    };
    const Vector3f uv = apply(m.projector, onAxis);
    // A point on the axis falls in the middle of the projected texture, at 0.5 in both directions
    // after the division by w.
    EXPECT_NEAR(uv.x / uv.z, 0.5f, 1e-5f);
    EXPECT_NEAR(uv.y / uv.z, 0.5f, 1e-5f);
    EXPECT_GT(uv.z, 0.0f) << "in front";
    // The distance matrix gives depth over the far plane. The point is 9 - 3 = 6 units out and the
    // far plane is at 11. If the scale of 4 were applied, the depth would no longer be 6.
    EXPECT_NEAR(apply(m.distance, onAxis).x, 6.0f / 11.0f, 1e-5f);
    // The clip matrix runs from 0 at the near plane to 1 at the far one: (6 - 1) / (11 - 1) = 0.5.
    EXPECT_NEAR(apply(m.clip, onAxis).x, 0.5f, 1e-5f);
    // The frustum's planes hold the axis point and leave out one behind the projector.
    Plane planes[6];
    ExtractProjectionPlanes(m.frustum, planes);
    EXPECT_TRUE(IntersectAABBFrustumFull(AABB(onAxis, Vector3f(0.1f, 0.1f, 0.1f)), planes));
    // This box is centred three units behind the projector, which sits at z = 3 and looks along
    // +z.
    EXPECT_FALSE(IntersectAABBFrustumFull(AABB(Vector3f(1, 2, 0), Vector3f(0.1f, 0.1f, 0.1f)), planes));
}

TEST(ProjectorTest, JoinsTheRenderablesWhileEnabled)
{
    LightTestScene scene;
    Nuvra::Material* material = Make<Nuvra::Material>();
    material->SetCustomRenderQueue(3000);
    Nuvra::GameObject& go = scene.MakeGameObject("projector");
    Projector& p = scene.Add<Projector>(go);
    // Adding the component is enough to register it. Without a material it lands in queue 2501.
    EXPECT_TRUE(IsRenderable(&p, 2501));
    p.SetEnabled(false);
    EXPECT_FALSE(IsRenderable(&p, 2501));
    // The queue is taken when the projector joins.
    p.SetMaterial(material);
    // The material was set while the projector was disabled, so enabling it is the moment the new
    // queue 3000 takes effect.
    p.SetEnabled(true);
    EXPECT_TRUE(IsRenderable(&p, 3000));
    EXPECT_FALSE(IsRenderable(&p, 2501));
    // Destroying an enabled projector must also take it out of the render manager, which would
    // otherwise keep a dangling pointer.
    scene.DestroyObjects();
    EXPECT_FALSE(IsRenderable(&p, 3000));
    DestroySingleObject(material);
}

// ---- Flare asset ----

TEST(FlareTest, AtlasRectangles)
{
    // Half a texel of a 256-texel texture. The rectangles are pulled in by this much at most
    // edges, so that filtering does not pick up the neighbouring image.
    const float h = 1.0f / 512.0f;
    struct Case
    {
        int32_t layout, image;
        FlareImageRect expected;
    };
    const float third = 1.0f / 3.0f;
    // In the grid layouts images are numbered left to right and row by row. Layout 4 is three by
    // three, so image 4 is column 1, row 1 and runs from one third to two thirds both ways. Layout
    // 3 is two by two, so image 5 is column 5 % 2 = 1, row 5 / 2 = 2, whose t runs from 1 to 1.5.
    // Layout 1 leaves the inset off at some edges, so its rows are not a simple grid.
    for (const Case& c : {Case{0, 0, {h, 1 - h, h, 0.5f - h}},
                          Case{0, 4, {0.5f + h, 1 - h, 0.75f + h, 1 - h}},
                          Case{1, 0, {0, 1 - h, 0, 0.5f - h}},
                          Case{1, 2, {0, 0.5f - h, 0.75f, 1 - h}},
                          Case{1, 4, {0.75f + h, 1 - h, 0.5f + h, 0.625f - h}},
                          Case{2, 0, {h, 1 - h, h, 1 - h}},
                          Case{4, 4, {third + h, 2 * third - h, third + h, 2 * third - h}},
                          // Beyond the layout's images the pattern goes on, past the texture.
                          Case{3, 5, {0.5f + h, 1 - h, 1 + h, 1.5f - h}}})
    {
        FlareImageRect r;
        ASSERT_TRUE(GetFlareImageRect(c.layout, c.image, h, h, r)) << c.layout << " " << c.image;
        EXPECT_NEAR(r.u0, c.expected.u0, 1e-6f) << c.layout << " " << c.image;
        EXPECT_NEAR(r.u1, c.expected.u1, 1e-6f) << c.layout << " " << c.image;
        EXPECT_NEAR(r.t0, c.expected.t0, 1e-6f) << c.layout << " " << c.image;
        EXPECT_NEAR(r.t1, c.expected.t1, 1e-6f) << c.layout << " " << c.image;
    }
    FlareImageRect r;
    // A negative layout is refused through the return value, whereas a too large image index above
    // still succeeds.
    EXPECT_FALSE(GetFlareImageRect(-1, 0, h, h, r));
}

// Gives each test a reset flare with one texture. No device or camera is needed, since geometry is
// built straight into a vector.
class FlareAssetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureLightTestEnvironment();
        flare = Make<Flare>();
        flare->Reset();
        texture = Make<Nuvra::Texture2D>();
        // The texture gets no pixels. Its texel size is what matters here, because the half-texel
        // inset of the image rectangles is derived from it.
        texture->SetTexelSize(1.0f / 256.0f, 1.0f / 256.0f);
        flare->SetTexture(texture);
    }
    void TearDown() override
    {
        // The flare refers to the texture, so it is destroyed first.
        DestroySingleObject(flare);
        DestroySingleObject(texture);
    }
    std::vector<FlareVertex> Build(const Vector3f& position, float brightness,
                                   const ColorRGBAf& source = ColorRGBAf(1, 1, 1, 1))
    {
        // Reserves four vertices for each element, the most that can be written, then trims to the
        // count BuildGeometry returns. Elements that are skipped therefore shorten the result
        // instead of leaving empty quads at the end.
        std::vector<FlareVertex> out(4 * flare->m_Elements.size());
        out.resize(flare->BuildGeometry(position, source, brightness, out.data()));
        return out;
    }
    static Vector3f Centre(const FlareVertex* quad)
    {
        // Vertices 0 and 2 are opposite corners of a quad, so their midpoint is its centre, even
        // when the quad is rotated.
        return (quad[0].position + quad[2].position) * 0.5f;
    }
    Flare* flare = nullptr;
    Nuvra::Texture2D* texture = nullptr;
};

TEST_F(FlareAssetTest, ResetAndRecords)
{
    ASSERT_EQ(flare->m_Elements.size(), 1u);
    const FlareElement& e = flare->m_Elements[0];
    EXPECT_EQ(e.m_Size, 0.5f);
    EXPECT_EQ(e.m_Color, ColorRGBAf(1, 1, 1, 0));
    // These flags are what the later tests start from. They switch off the ones they do not want,
    // so a change to the defaults affects them too.
    EXPECT_TRUE(e.m_UseLightColor && e.m_Zoom && e.m_Fade && !e.m_Rotate);
    EXPECT_TRUE(flare->m_UseFog);
    flare->m_TextureLayout = 3;
    // The first element is kept and two default ones are added. Changes go to the last one, so a
    // reader that drops or mixes up array entries is noticed.
    flare->m_Elements.resize(3);
    flare->m_Elements[2].m_ImageIndex = 2;
    flare->m_Elements[2].m_Position = 1.5f;
    flare->m_Elements[2].m_Rotate = true;
    flare->m_Elements[2].m_Fade = false;
    for (const RecordForm& form : kRecordForms)
    {
        Flare* copy = ReadBackRecord<Flare>(*flare, form);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->m_Elements.size(), 3u);
        EXPECT_EQ(copy->m_TextureLayout, 3);
        EXPECT_EQ(copy->m_Elements[2].m_ImageIndex, 2u);
        EXPECT_EQ(copy->m_Elements[2].m_Position, 1.5f);
        EXPECT_TRUE(copy->m_Elements[2].m_Rotate);
        EXPECT_FALSE(copy->m_Elements[2].m_Fade);
        DestroySingleObject(copy);
    }
}

// An element's centre is the light's x and y times (1 - position). Position 0 sits on the light, 1
// on the view axis and 2 at the mirrored point, so (0.4, -0.3) becomes (-0.4, 0.3). Depth is not
// scaled and stays at -2.
TEST_F(FlareAssetTest, ElementsSitOnTheLineThroughTheCentre)
{
    flare->m_UseFog = false;
    flare->m_Elements.resize(3);
    flare->m_Elements[0].m_Position = 0;
    flare->m_Elements[1].m_Position = 1;
    flare->m_Elements[2].m_Position = 2;
    const Vector3f light(0.4f, -0.3f, -2.0f);
    const std::vector<FlareVertex> quads = Build(light, 1.0f);
    ASSERT_EQ(quads.size(), 12u);
    const Vector3f at0 = Centre(&quads[0]), at1 = Centre(&quads[4]), at2 = Centre(&quads[8]);
    EXPECT_NEAR(at0.x, 0.4f, 1e-6f);
    EXPECT_NEAR(at0.y, -0.3f, 1e-6f);
    EXPECT_NEAR(at1.x, 0.0f, 1e-6f);
    EXPECT_NEAR(at1.y, 0.0f, 1e-6f);
    EXPECT_NEAR(at2.x, -0.4f, 1e-6f);
    EXPECT_NEAR(at2.y, 0.3f, 1e-6f);
    EXPECT_EQ(at2.z, -2.0f);
    // Layout 0 image 0 on 256 x 256: the first vertex takes (u1, 1 - t0).
    EXPECT_NEAR(quads[0].u, 1 - 1.0f / 512, 1e-6f);
    EXPECT_NEAR(quads[0].v, 1 - 1.0f / 512, 1e-6f);
    // The v coordinate is flipped: t1 is 0.5 - 1/512 for this image, and 1 - t1 gives 0.5 + 1/512.
    EXPECT_NEAR(quads[2].v, 0.5f + 1.0f / 512, 1e-6f);
}

// Three elements differ in one respect each and are built in one call with the same light, so
// their quads can be compared directly. They start at vertices 0, 4 and 8.
TEST_F(FlareAssetTest, ZoomFadeAndRotation)
{
    flare->m_UseFog = false;
    flare->m_Elements.resize(3);
    // These references point into the element vector, so they are taken after the resize. Another
    // resize further down would invalidate them.
    FlareElement& zoomed = flare->m_Elements[0];
    FlareElement& plain = flare->m_Elements[1];
    FlareElement& unlit = flare->m_Elements[2];
    zoomed.m_Color = plain.m_Color = unlit.m_Color = ColorRGBAf(1, 1, 1, 1);
    plain.m_Zoom = false;
    unlit.m_UseLightColor = false;
    unlit.m_Fade = false;
    const std::vector<FlareVertex> q = Build(Vector3f(0.5f, 0, -1), 0.5f, ColorRGBAf(1, 0, 0, 1));
    ASSERT_EQ(q.size(), 12u);
    const float zoomedWidth = std::fabs(q[2].position.x - q[0].position.x);
    const float plainWidth = std::fabs(q[6].position.x - q[4].position.x);
    // Brightness is 0.5 and zoom multiplies the size by it, so the zoomed quad is half as wide as
    // the plain one.
    EXPECT_NEAR(zoomedWidth * 2.0f, plainWidth, 1e-6f);
    EXPECT_EQ(q[0].color, q[4].color) << "zoom leaves the colour alone";
    // Brightness 0.5 in gamma space is about 0.735: 188 of 255, red of the source only.
    EXPECT_EQ(q[0].color, ColorRGBA32(188, 0, 0, 188));
    EXPECT_EQ(q[8].color, ColorRGBA32(188, 188, 188, 188)) << "no light colour: dims although fade is off";

    // On the view axis rotated elements turn towards (1, 0).
    zoomed.m_Rotate = true;
    const std::vector<FlareVertex> axis = Build(Vector3f(0, 0, -1), 1.0f);
    // Size 0.5 times depth -1 times 0.01 gives -0.005, so the first corner is expected at x =
    // 0.007 and y = 0. The factor 1.4 approximates the square root of two, the reach of a square's
    // corner. Brightness is 1 here, so zoom does not change the size.
    const float h = 0.5f * -1.0f * 0.01f;
    EXPECT_NEAR(axis[0].position.x, -1.4f * h, 1e-6f);
    EXPECT_NEAR(axis[0].position.y, 0.0f, 1e-6f);
}

TEST_F(FlareAssetTest, ImagesOutsideTheLayoutDrawNothing)
{
    flare->m_Elements.resize(2);
    // With the top bit set, the index is negative when taken as a signed 32-bit number. That
    // element is skipped while the other one still gives its four vertices.
    flare->m_Elements[0].m_ImageIndex = 0x80000000u;
    EXPECT_EQ(Build(Vector3f(0, 0, -1), 1.0f).size(), 4u);
    // The layout applies to the whole flare, so a negative one leaves no element to draw.
    flare->m_TextureLayout = -3;
    EXPECT_TRUE(Build(Vector3f(0, 0, -1), 1.0f).empty());
}

// ---- Lens flares ----

// Hits every ray whose mask takes in the blocking layer.
class LayerBlocker : public IRaycast
{
public:
    bool Raycast(const Ray&, int32_t layerMask, int, RaycastHit& hit, float maxDistance) override
    {
        // The call and its length are noted before the mask test, so rays that miss are recorded
        // too. Tests read lastLength to see how far the manager cast.
        ++calls;
        lastLength = maxDistance;
        if ((layerMask & (1 << blockingLayer)) == 0)
            return false;
        // Puts the hit halfway along the ray, clearly in front of the flare, and not at its end.
        hit.distance = maxDistance * 0.5f;
        return true;
    }
    // This and the next two overrides exist to complete the interface. They report no hits.
    void RaycastAll(const Ray&, int32_t, int, std::vector<RaycastHit>&, float) override {}
    int BatchIntersect(const std::vector<BatchSegment>&, BatchHit*, int32_t, bool, int) override { return 0; }
    Nuvra::GameObject* GetHitGameObject(const RaycastHit&) override { return nullptr; }
    int blockingLayer = 8;
    int calls = 0;
    float lastLength = 0;
};

// Drives the process-wide flare manager with one camera. Tests add flares through AddAt, call
// Update and read back the brightness the manager keeps for that camera.
class LensFlareTest : public testing::Test
{
protected:
    void SetUp() override
    {
        camera = &scene.MakeCamera("eye");
        camera->SetFar(100.0f);
        // The layer is added after the camera exists, which is what gives the camera its
        // brightness array. The other order is tested separately below.
        scene.Add<FlareLayer>(camera->GetGameObject());
        // Update takes no camera argument, so it works on the render manager's current one.
        Nuvra::GetRenderManager().SetCurrentCamera(camera);
        // Outside play, fading goes by a fixed step for each update and not by elapsed time, which
        // makes the brightness values below exact.
        SetIsWorldPlaying(false);
    }
    void TearDown() override
    {
        // A blocker is a local of its test and is gone by now, so the global pointer is cleared.
        // The current camera is cleared next, before its object is destroyed.
        SetIRaycast(nullptr);
        Nuvra::GetRenderManager().SetCurrentCamera(nullptr);
        scene.DestroyObjects();
    }
    // Registers a flare without an asset, since visibility and fading do not need geometry. The
    // handle is kept so the destructor can free the slot.
    int32_t AddAt(const Vector3f& position, float fadeSpeed, uint32_t ignore = 0, bool directional = false)
    {
        const int32_t handle = GetFlareManager().AddFlare();
        GetFlareManager().UpdateFlare(handle, nullptr, position, directional, ColorRGBAf(1, 1, 1, 1), 1, int32_t(ignore),
                                      1.0f, fadeSpeed);
        handles.push_back(handle);
        return handle;
    }
    float Brightness(int32_t handle) const { return GetFlareManager().GetBrightness(*camera, handle); }
    void Move(int32_t handle, const Vector3f& position)
    {
        // Copied by value, because UpdateFlare writes to the same slot. Passing the other values
        // back unchanged makes the position the one thing that moves, and the brightness faded so
        // far stays.
        const FlareEntry entry = GetFlareManager().GetEntries()[size_t(handle)];
        GetFlareManager().UpdateFlare(handle, nullptr, position, entry.directional, entry.color, entry.layerMask,
                                      entry.ignoreLayers, entry.brightness, entry.fadeSpeed);
    }
    ~LensFlareTest() override
    {
        // The manager outlives the test, so slots left in use would show up in later tests. This
        // runs after TearDown.
        for (int32_t handle : handles)
            GetFlareManager().DeleteFlare(handle);
    }

    CameraTestScene scene;
    Nuvra::Camera* camera = nullptr;
    std::vector<int32_t> handles;
};

TEST_F(LensFlareTest, OutsidePlayAVisibleFlareIsFullAfterOneUpdate)
{
    const int32_t handle = AddAt(Vector3f(0, 0, 10), 1.0f);
    // A new flare is dark until the first update has tested it.
    EXPECT_EQ(Brightness(handle), 0.0f);
    GetFlareManager().Update();
    EXPECT_EQ(Brightness(handle), 1.0f);
}

TEST_F(LensFlareTest, BeyondTheFarPlaneFadesOutAtHalfSpeed)
{
    // Speed 0.5 adds 0.5 for each update while visible, so two updates reach 1. When hidden, half
    // of that is taken off, 0.25 a time: 1, then 0.75, then 0.5.
    const int32_t handle = AddAt(Vector3f(0, 0, 10), 0.5f);
    GetFlareManager().Update();
    EXPECT_FLOAT_EQ(Brightness(handle), 0.5f);
    GetFlareManager().Update();
    EXPECT_FLOAT_EQ(Brightness(handle), 1.0f);
    // The camera's far plane is at 100, so 150 is out of range although the flare is straight
    // ahead.
    Move(handle, Vector3f(0, 0, 150));
    GetFlareManager().Update();
    EXPECT_FLOAT_EQ(Brightness(handle), 0.75f);
    // Off screen sideways too.
    Move(handle, Vector3f(50, 0, 10));
    GetFlareManager().Update();
    EXPECT_FLOAT_EQ(Brightness(handle), 0.5f);
}

TEST_F(LensFlareTest, CollidersHideTheFlareUnlessTheirLayerIsIgnored)
{
    LayerBlocker blocker;
    SetIRaycast(&blocker);
    // Both flares are at the same place and differ just in the ignored layers. The blocker sits on
    // layer 8, so it stops the ray of the first and is masked out for the second.
    const int32_t hidden = AddAt(Vector3f(0, 0, 20), 1.0f, 0);
    const int32_t seen = AddAt(Vector3f(0, 0, 20), 1.0f, 1u << 8);
    GetFlareManager().Update();
    EXPECT_EQ(Brightness(hidden), 0.0f);
    EXPECT_EQ(Brightness(seen), 1.0f);
    EXPECT_FLOAT_EQ(blocker.lastLength, 20.0f) << "the ray ends at the flare";
    // A directional flare casts 10000 along the negated direction; behind the camera its point
    // projects to the same screen point as ahead.
    const int32_t sun = AddAt(Vector3f(0, 0, -1), 1.0f, 1u << 8, true);
    GetFlareManager().Update();
    EXPECT_EQ(Brightness(sun), 1.0f);
    // The length is that of the most recent ray. The sun was added last, so this relies on it
    // being the last flare tested in the update.
    EXPECT_FLOAT_EQ(blocker.lastLength, 10000.0f);
}

TEST_F(LensFlareTest, AReusedSlotStartsDarkAndCamerasWithoutALayerHaveNoArray)
{
    const int32_t first = AddAt(Vector3f(0, 0, 10), 1.0f);
    GetFlareManager().Update();
    ASSERT_EQ(Brightness(first), 1.0f);
    GetFlareManager().DeleteFlare(first);
    // The slot is already free, so its handle is removed from the list to keep the destructor from
    // deleting it a second time.
    handles.pop_back();
    const int32_t again = AddAt(Vector3f(0, 0, 10), 1.0f);
    EXPECT_EQ(again, first);
    // The old flare had reached 1 in this slot. The new one must not inherit that and flash up at
    // full brightness.
    EXPECT_EQ(Brightness(again), 0.0f);

    // A flare layer added while its object had no camera gives no array: nothing is faded there.
    Nuvra::GameObject& bare = scene.MakeGameObject("bare");
    scene.Add<FlareLayer>(bare);
    Nuvra::Camera& late = scene.Add<Nuvra::Camera>(bare);
    EXPECT_FALSE(GetFlareManager().HasCamera(late));
    EXPECT_TRUE(GetFlareManager().HasCamera(*camera));
    // Updating for a camera without an array must be harmless, and asking for a brightness there
    // gives 0.
    Nuvra::GetRenderManager().SetCurrentCamera(&late);
    GetFlareManager().Update();
    EXPECT_EQ(GetFlareManager().GetBrightness(late, again), 0.0f);
}

// Follows a flare component and then a light through their whole life with the manager: entry
// made, kept up to date, and given back when the component is disabled or the light's flare is
// removed.
TEST_F(LensFlareTest, ComponentsAndLightsKeepEntries)
{
    Flare* asset = Make<Flare>();
    asset->Reset();
    Nuvra::GameObject& go = scene.MakeGameObject("flare");
    go.SetLayer(5);
    go.GetTransform().SetPosition(Vector3f(1, 2, 3));
    LensFlare& lens = scene.Add<LensFlare>(go);
    lens.SetFlare(asset);
    ASSERT_NE(lens.GetHandle(), -1);
    // Entries live in a container that may move them, so the pointer is fetched again after each
    // change and not kept.
    const FlareEntry* entry = &GetFlareManager().GetEntries()[size_t(lens.GetHandle())];
    EXPECT_EQ(entry->flare, asset->GetInstanceID());
    EXPECT_EQ(entry->position, Vector3f(1, 2, 3));
    EXPECT_EQ(entry->layerMask, 1 << 5);
    // The value 6 sets bits 1 and 2, the layers a new component ignores. The light below gets the
    // same mask.
    EXPECT_EQ(entry->ignoreLayers, 6);
    go.GetTransform().SetPosition(Vector3f(4, 5, 6));
    entry = &GetFlareManager().GetEntries()[size_t(lens.GetHandle())];
    EXPECT_EQ(entry->position, Vector3f(4, 5, 6)) << "moved with its transform";
    lens.m_Color = ColorRGBAf(0.5f, 0.25f, 1, 1);
    lens.m_FadeSpeed = 7;
    lens.m_IgnoreLayers = 0x81;
    lens.m_Directional = true;
    for (const RecordForm& form : kRecordForms)
    {
        LensFlare* copy = ReadBackRecord<LensFlare>(lens, form);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->m_Color, ColorRGBAf(0.5f, 0.25f, 1, 1));
        EXPECT_EQ(copy->m_FadeSpeed, 7.0f);
        EXPECT_EQ(copy->m_IgnoreLayers, 0x81u);
        EXPECT_TRUE(copy->m_Directional);
        EXPECT_EQ(copy->GetHandle(), -1) << "a read component is not registered";
        DestroySingleObject(copy);
    }
    // Remembered before disabling, because the component forgets its handle and goes back to -1.
    // The slot itself stays in the list and is merely marked unused, so other handles remain
    // valid.
    const int32_t handle = lens.GetHandle();
    lens.SetEnabled(false);
    EXPECT_EQ(lens.GetHandle(), -1);
    EXPECT_FALSE(GetFlareManager().GetEntries()[size_t(handle)].used);

    // A light with a flare asset: its colour times intensity, the render settings' strength.
    Light& light = scene.Add<Light>(scene.MakeGameObject("lamp"));
    light.SetColor(ColorRGBAf(1, 0.5f, 0, 1));
    light.SetIntensity(2);
    light.SetFlare(asset->GetInstanceID());
    ASSERT_NE(light.GetFlareHandle(), -1);
    entry = &GetFlareManager().GetEntries()[size_t(light.GetFlareHandle())];
    // Intensity 2 multiplies all four channels, alpha included: (1, 0.5, 0, 1) becomes (2, 1, 0,
    // 2). Values above 1 are kept.
    EXPECT_EQ(entry->color, ColorRGBAf(2, 1, 0, 2));
    EXPECT_EQ(entry->ignoreLayers, 6);
    light.SetFlare(0);
    EXPECT_EQ(light.GetFlareHandle(), -1);
    // The components refer to the asset, so the scene goes first.
    scene.DestroyObjects();
    DestroySingleObject(asset);
}

// ---- Halos ----

TEST(HaloTest, FadeWithDistance)
{
    // Size 1 along the view axis: full colour from distance 2 on, half at 1.5, nothing at 1,
    // not drawn nearer.
    const ColorRGBA32 colour(200, 100, 50, 255);
    // A manager of the test's own, so halos in the process-wide one cannot affect the counts.
    HaloManager manager;
    const int32_t handle = manager.AddHalo();
    struct Case
    {
        float distance;
        bool drawn;
        ColorRGBA32 expected;
    };
    Matrix4x4f identity;
    identity.SetIdentity();
    // The strength is (distance - size) / size, held between 0 and 1. At 1.5 it is one half,
    // applied in integers as * 129 >> 8, so 200 becomes 100 and 255 becomes 128. At exactly 1 the
    // halo is still written, with a black and fully transparent colour.
    for (const Case& c : {Case{0.5f, false, {}}, Case{1.0f, true, ColorRGBA32(0, 0, 0, 0)},
                          Case{1.5f, true, ColorRGBA32(200 * 129 >> 8, 100 * 129 >> 8, 50 * 129 >> 8, 255 * 129 >> 8)},
                          Case{2.0f, true, colour}, Case{5.0f, true, colour}})
    {
        manager.UpdateHalo(handle, Vector3f(0, 0, -c.distance), colour, 1.0f, 1);
        HaloVertex strip[HaloManager::kVerticesPerHalo];
        // The result counts halos, not vertices. The identity matrix makes world positions equal
        // view positions, so the distance is simply -z.
        const size_t drawn = manager.BuildGeometry(identity, ~0u, strip);
        ASSERT_EQ(drawn, c.drawn ? 1u : 0u) << c.distance;
        if (c.drawn)
        {
            EXPECT_EQ(strip[0].color, c.expected) << c.distance;
        }
    }
    EXPECT_EQ(FadeHaloColor(ColorRGBA32(255, 255, 255, 255), -1.5f, 1.0f), ColorRGBA32(128, 128, 128, 128));
}

TEST(HaloTest, StripLayoutLayersAndLinearColours)
{
    HaloManager manager;
    const int32_t a = manager.AddHalo();
    const int32_t b = manager.AddHalo();
    manager.UpdateHalo(a, Vector3f(1, 2, -10), ColorRGBA32(128, 128, 128, 255), 2.0f, 1 << 3);
    manager.UpdateHalo(b, Vector3f(0, 0, -10), ColorRGBA32(128, 128, 128, 255), 2.0f, 1 << 4);
    Matrix4x4f identity;
    identity.SetIdentity();
    std::vector<HaloVertex> strip(2 * HaloManager::kVerticesPerHalo);
    ASSERT_EQ(manager.BuildGeometry(identity, 1u << 3, strip.data()), 1u) << "the second's layer is culled";
    const HaloVertex* v = strip.data();
    // The centre is lifted towards the viewer by a third of the size: -10 + 0.666. The rim stays
    // at -10, which gives the halo a shallow cone shape.
    EXPECT_EQ(v[0].position, Vector3f(1, 2, -10 + 0.333f * 2));
    EXPECT_EQ(v[1].position, v[0].position);
    EXPECT_EQ(v[2].position, Vector3f(-1, 2, -10)) << "W";
    EXPECT_EQ(v[2].u, 0.0f);
    EXPECT_EQ(v[2].v, 0.5f);
    // Diagonal rim points lie at the corners of a square, a full size away along both axes, and
    // not on a circle.
    EXPECT_EQ(v[4].position, Vector3f(-1, 0, -10)) << "SW";
    EXPECT_EQ(v[16].position, Vector3f(-1, 4, -10)) << "NW";
    EXPECT_EQ(v[18].position, v[2].position) << "closing on W";
    EXPECT_EQ(v[19].position, v[0].position);
    // The centre is repeated at both ends of the strip. Repeated vertices form triangles without
    // area, which lets several halos follow each other in one strip.
    EXPECT_EQ(v[20].position, v[0].position);

    ScopedLightTestColorSpace linear(kLinearColorSpace);
    // The colours were stored before the project became linear, so the conversion has to happen
    // when the geometry is built. Alpha stays at 255. The halos are 10 away and full strength
    // starts at 4, so no fading mixes in.
    ASSERT_EQ(manager.BuildGeometry(identity, ~0u, strip.data()), 2u);
    // 128 / 255 in linear space is about 0.216: 55.
    EXPECT_EQ(strip[0].color, ColorRGBA32(55, 55, 55, 255));
}

// Handles start at 1, which leaves 0 free to mean no halo. Deleting removes the entry and closes
// the gap, so a handle is not an index. A new handle is one above that of the last entry: after
// deleting 2, the next is 4.
TEST(HaloTest, HandlesAfterDeletion)
{
    HaloManager manager;
    const int32_t first = manager.AddHalo(), second = manager.AddHalo(), third = manager.AddHalo();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(third, 3);
    manager.DeleteHalo(second);
    ASSERT_EQ(manager.GetEntries().size(), 2u);
    EXPECT_EQ(manager.GetEntries()[0].handle, first);
    EXPECT_EQ(manager.GetEntries()[1].handle, third);
    EXPECT_EQ(manager.AddHalo(), third + 1);
    manager.DeleteHalo(third + 1);
    // An unknown handle is ignored and must leave the remaining entries alone.
    manager.DeleteHalo(99);
    EXPECT_EQ(manager.AddHalo(), third + 1) << "a deleted last handle is given again";
}

TEST(HaloTest, ComponentsAndLightsKeepEntries)
{
    LightTestScene scene;
    // The process's manager when there is one; one of the test's otherwise, gone at the end (the
    // render manager's renderables are left as they were).
    const bool own = GetHaloManager() == nullptr;
    CreateHaloManager();
    HaloManager& manager = *GetHaloManager();
    EXPECT_TRUE(IsRenderable(&manager, 3000));
    // A shared manager may already hold halos, so the test compares with this count instead of
    // expecting an empty list.
    const size_t before = manager.GetEntries().size();
    Nuvra::GameObject& go = scene.MakeGameObject("glow");
    go.GetTransform().SetPosition(Vector3f(1, 2, 3));
    go.SetLayer(2);
    Halo& halo = scene.Add<Halo>(go);
    scene.Add<HaloLayer>(go);
    ASSERT_NE(halo.GetHandle(), 0);
    ASSERT_EQ(manager.GetEntries().size(), before + 1);
    const HaloEntry& entry = manager.GetEntries().back();
    EXPECT_EQ(entry.position, Vector3f(1, 2, 3));
    EXPECT_EQ(entry.color, ColorRGBA32(128, 128, 128, 255));
    EXPECT_EQ(entry.size, 5.0f);
    EXPECT_EQ(entry.layerMask, 1 << 2);
    go.GetTransform().SetPosition(Vector3f(0, 1, 0));
    // The entry is looked up again and the earlier reference is left alone, since an update may
    // move entries.
    EXPECT_EQ(manager.GetEntries().back().position, Vector3f(0, 1, 0));
    halo.SetEnabled(false);
    EXPECT_EQ(halo.GetHandle(), 0);
    // Unlike flare slots, a disabled halo's entry is removed, so the count falls back.
    EXPECT_EQ(manager.GetEntries().size(), before);

    // A light's halo: colour times intensity times the gamma-space strength 0.5 (0.735), radius
    // strength times range.
    Light& light = scene.MakeLight(kLightPoint, Vector3f(0, 0, 5), Vector3f(0, 0, 0), 4.0f);
    light.SetColor(ColorRGBAf(1, 0, 0, 1));
    light.SetDrawHalo(true);
    ASSERT_NE(light.GetHaloHandle(), 0);
    EXPECT_EQ(manager.GetEntries().back().color, ColorRGBA32(188, 0, 0, 188));
    // Strength 0.5 times range 4 gives 2. The radius uses the plain strength, while the colour
    // uses the gamma-space one.
    EXPECT_FLOAT_EQ(manager.GetEntries().back().size, 2.0f);
    light.SetDrawHalo(false);
    EXPECT_EQ(light.GetHaloHandle(), 0);
    EXPECT_EQ(manager.GetEntries().size(), before);

    Halo* stored = Make<Halo>();
    // Four different bytes, so a changed byte order in the packed colour would be noticed.
    stored->m_Color = ColorRGBA32(1, 2, 3, 4);
    stored->m_Size = 2.5f;
    // Little-endian forms: the builder's big-endian files swap the packed colour as a number,
    // which the reader (rightly) keeps in stored byte order.
    for (const RecordForm& form : {RecordForm{false, true}, RecordForm{false, false}})
    {
        Halo* copy = ReadBackRecord<Halo>(*stored, form);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->m_Color, ColorRGBA32(1, 2, 3, 4));
        EXPECT_EQ(copy->m_Size, 2.5f);
        DestroySingleObject(copy);
    }
    DestroySingleObject(stored);
    // Halo components and lights give up their manager entries as they go, so they must be
    // destroyed while the manager still exists.
    scene.DestroyObjects();
    if (own)
        DestroyHaloManager();
}
} // namespace
