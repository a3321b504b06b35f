// Stencil masks: the depths and stencil values of nested masks (reference 1 always at the top,
// then one bit per level, eight levels at most), what the maskables below them test, and the
// stencil material cache that shares the variants.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskHierarchy.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/StencilMaterialCache.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/ui/api/UITestSupport.h"

#include <vector>

namespace MaskTestCases
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;
using NUI::StencilMaterialCache;

namespace
{
struct Stencil
{
    int ref, op, comp, read, write, colorMask;
};

float Property(Material* material, const char* name)
{
    return material->GetFloat(Shader::PropertyToID(System::String::NewUtf8(name)));
}

Stencil StencilOf(Material* material)
{
    return Stencil{int(Property(material, "_Stencil")),         int(Property(material, "_StencilOp")),
                   int(Property(material, "_StencilComp")),     int(Property(material, "_StencilReadMask")),
                   int(Property(material, "_StencilWriteMask")), int(Property(material, "_ColorMask"))};
}

void ExpectStencil(Material* material, Stencil expected, const char* what)
{
    ASSERT_NE(material, nullptr) << what;
    ASSERT_NE(material, DefaultUIMaterial()) << what;
    const Stencil s = StencilOf(material);
    EXPECT_EQ(s.ref, expected.ref) << what;
    EXPECT_EQ(s.op, expected.op) << what;
    EXPECT_EQ(s.comp, expected.comp) << what;
    EXPECT_EQ(s.read, expected.read) << what;
    EXPECT_EQ(s.write, expected.write) << what;
    EXPECT_EQ(s.colorMask, expected.colorMask) << what;
}

class MaskTest : public UITest
{
protected:
    MaskTest() { canvas = MakeCanvas("Canvas"); }
    // A raw image carrying a mask under parent.
    NUI::Mask* MakeMask(const char* name, GameObject* parent)
    {
        NUI::RawImage* image = MakeGraphic<NUI::RawImage>(name, parent);
        return Add<NUI::Mask>(image->get_gameObject());
    }
    GameObject* canvas = nullptr;
};
} // namespace

TEST_F(MaskTest, NestedMasksWriteOneBitPerLevelAndTheirChildrenTestTheBitsAbove)
{
    NUI::Mask* outer = MakeMask("outer", canvas);
    NUI::Mask* inner = MakeMask("inner", outer->get_gameObject());
    auto* underOuter = MakeGraphic<NUI::RawImage>("underOuter", outer->get_gameObject());
    auto* underInner = MakeGraphic<NUI::RawImage>("underInner", inner->get_gameObject());
    Rebuild();

    EXPECT_EQ(NUI::MaskHierarchy::CountEnclosingMasks(outer->get_transform(), canvas->get_transform()), 0);
    EXPECT_EQ(NUI::MaskHierarchy::CountEnclosingMasks(inner->get_transform(), canvas->get_transform()), 1);
    EXPECT_EQ(NUI::MaskHierarchy::FindSortingRoot(underInner->get_transform()), canvas->get_transform());
    // Directly under the canvas: reference 1, always, replace; its pop zeroes.
    ExpectStencil(outer->GetStencilWriteMaterial(), {1, 2, 8, 255, 255, 15}, "outer write");
    ExpectStencil(outer->GetStencilPopMaterial(), {1, 1, 8, 255, 255, 0}, "outer pop");
    // One mask above: bit 1 over bit 0, passing where the outer mask wrote; its pop writes 1 back.
    ExpectStencil(inner->GetStencilWriteMaterial(), {3, 2, 3, 1, 3, 15}, "inner write");
    ExpectStencil(inner->GetStencilPopMaterial(), {1, 2, 3, 1, 3, 0}, "inner pop");
    // The maskables test the bits of every mask above them and write nothing.
    EXPECT_EQ(underOuter->GetStencilDepth(), 1);
    ExpectStencil(underOuter->GetStencilTestMaterial(), {1, 0, 3, 1, 0, 15}, "under outer");
    EXPECT_EQ(underInner->GetStencilDepth(), 2);
    ExpectStencil(underInner->GetStencilTestMaterial(), {3, 0, 3, 3, 0, 15}, "under inner");
    // The mask's own graphic draws through the mask's material, not a test material.
    EXPECT_EQ(outer->get_maskGraphic()->get_materialForRendering(), outer->GetStencilWriteMaterial());
    EXPECT_EQ(static_cast<NUI::RawImage*>(outer->get_maskGraphic())->GetStencilTestMaterial(), nullptr);

    // Hidden mask graphic: colour mask 0, the children still masked.
    outer->set_drawMaskGraphic(false);
    Rebuild();
    ExpectStencil(outer->GetStencilWriteMaterial(), {1, 2, 8, 255, 255, 0}, "hidden outer write");
    // Not maskable: the base material, no depth.
    underInner->set_isMaskable(false);
    Rebuild();
    EXPECT_EQ(underInner->GetStencilDepth(), 0);
    EXPECT_EQ(underInner->get_materialForRendering(), DefaultUIMaterial());
}

TEST_F(MaskTest, ANestedCanvasThatSortsOnItsOwnEndsTheCountOfMasksAbove)
{
    NUI::Mask* outer = MakeMask("outer", canvas);
    GameObject* nested = MakeElement("nested", outer->get_gameObject(), 0, 0, 100, 100);
    Add<Canvas>(nested)->set_overrideSorting(true);
    auto* plain = MakeGraphic<NUI::RawImage>("plain", nested);
    NUI::Mask* own = MakeMask("own", nested);
    auto* underOwn = MakeGraphic<NUI::RawImage>("underOwn", own->get_gameObject());
    Rebuild();
    EXPECT_EQ(NUI::MaskHierarchy::FindSortingRoot(plain->get_transform()), nested->get_transform());
    EXPECT_EQ(plain->GetStencilDepth(), 0);
    EXPECT_EQ(plain->get_materialForRendering(), DefaultUIMaterial());
    // The nested canvas's own mask counts from that level: reference 1 again.
    EXPECT_EQ(underOwn->GetStencilDepth(), 1);
    ExpectStencil(underOwn->GetStencilTestMaterial(), {1, 0, 3, 1, 0, 15}, "under the nested canvas's mask");
}

TEST_F(MaskTest, TheEighthLevelStillMasksAndANinthLogsOncePerRebuildAndIsIgnored)
{
    std::vector<NUI::Mask*> masks;
    GameObject* parent = canvas;
    for (int level = 0; level < 9; ++level)
    {
        masks.push_back(MakeMask(("mask" + std::to_string(level)).c_str(), parent));
        parent = masks.back()->get_gameObject();
    }
    Rebuild();
    // Depth 7: bit 128.
    ExpectStencil(masks[7]->GetStencilWriteMaterial(), {255, 2, 3, 127, 255, 15}, "eighth");
    EXPECT_EQ(CountLogged("at most 8 deep"), 1);
    EXPECT_EQ(masks[8]->GetStencilWriteMaterial(), nullptr);
    masks[8]->get_maskGraphic()->SetMaterialDirty();
    Rebuild();
    EXPECT_EQ(CountLogged("at most 8 deep"), 2);
    EXPECT_EQ(masks[8]->get_maskGraphic()->get_materialForRendering(), DefaultUIMaterial());
}

// Mended: a disabled mask's modifier returns the base material (it stays in the component list).
TEST_F(MaskTest, DisablingAMaskReleasesItsMaterialsAndTheChildrenLoseTheirTest)
{
    NUI::Mask* mask = MakeMask("mask", canvas);
    auto* child = MakeGraphic<NUI::RawImage>("child", mask->get_gameObject());
    Rebuild();
    const int32_t variants = StencilMaterialCache::GetEntryCount();
    Material* write = mask->GetStencilWriteMaterial();
    EXPECT_EQ(StencilMaterialCache::GetUserCount(write), 1);
    mask->set_enabled(false);
    Rebuild();
    EXPECT_EQ(mask->GetStencilWriteMaterial(), nullptr);
    EXPECT_EQ(StencilMaterialCache::GetUserCount(write), 0);
    EXPECT_EQ(child->GetStencilDepth(), 0);
    EXPECT_EQ(child->get_materialForRendering(), DefaultUIMaterial());
    EXPECT_LT(StencilMaterialCache::GetEntryCount(), variants);
}

TEST_F(MaskTest, TheCacheSharesOneVariantPerKeyAndFreesItAtTheLastRelease)
{
    Material* base = DefaultUIMaterial();
    const int32_t before = StencilMaterialCache::GetEntryCount();
    Material* a = StencilMaterialCache::Acquire(base, 5, 2, 8, 15);
    Material* b = StencilMaterialCache::Acquire(base, 5, 2, 8, 15);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, base);
    EXPECT_EQ(StencilMaterialCache::GetEntryCount(), before + 1);
    StencilMaterialCache::Release(a);
    EXPECT_TRUE(Object::op_Implicit(a));
    StencilMaterialCache::Release(b);
    EXPECT_EQ(StencilMaterialCache::GetEntryCount(), before);

    struct Case
    {
        const char* what;
        int id, colorMask, read, write;
        bool variant;
    };
    const Case cases[] = {
        {"id 0, all channels", 0, 15, 255, 255, false},
        {"id 0, no channels", 0, 0, 255, 255, true},
        {"another write mask", 5, 15, 255, 7, true},
    };
    for (const Case& c : cases)
    {
        Material* m = StencilMaterialCache::Acquire(base, c.id, 2, 8, c.colorMask, c.read, c.write);
        EXPECT_EQ(m != base, c.variant) << c.what;
        StencilMaterialCache::Release(m);
        StencilMaterialCache::Release(base); // not a variant: ignored
    }
    EXPECT_EQ(StencilMaterialCache::GetEntryCount(), before);

    // A shader without the stencil properties gets no variant, with a warning naming one.
    auto* plain = Runtime::New<Material>(Shader::Find(System::String::NewUtf8("Sprites/Default")));
    EXPECT_EQ(StencilMaterialCache::Acquire(plain, 1, 2, 8, 15), plain);
    EXPECT_EQ(CountLogged("has no _Stencil property"), 1);
    EXPECT_EQ(StencilMaterialCache::Acquire(nullptr, 1, 2, 8, 15), nullptr);
    Object::DestroyImmediate(plain);
}
// The rect masks a clipper is clipped by: itself when active, then every active rect mask above
// it, up to and including the first level with a canvas; the output list is cleared first.
TEST_F(MaskTest, RectMaskChainRunsFromTheClipperUpToTheFirstCanvasLevel)
{
    // canvas (mask top) > outer (mask) > nested (canvas, mask) > middle (mask) > leaf (mask)
    NUI::RectMask2D* top = Add<NUI::RectMask2D>(canvas);
    GameObject* outerObject = MakeElement("outer", canvas, 0, 0, 200, 200);
    NUI::RectMask2D* outer = Add<NUI::RectMask2D>(outerObject);
    GameObject* nestedObject = MakeElement("nested", outerObject, 0, 0, 150, 150);
    Add<Canvas>(nestedObject);
    NUI::RectMask2D* nested = Add<NUI::RectMask2D>(nestedObject);
    GameObject* middleObject = MakeElement("middle", nestedObject, 0, 0, 100, 100);
    NUI::RectMask2D* middle = Add<NUI::RectMask2D>(middleObject);
    GameObject* leafObject = MakeElement("leaf", middleObject, 0, 0, 50, 50);
    NUI::RectMask2D* leaf = Add<NUI::RectMask2D>(leafObject);
    using Chain = std::vector<NUI::RectMask2D*>;

    struct Case
    {
        const char* what;
        NUI::RectMask2D* clipper;
        NUI::RectMask2D* disabled;
        Chain expected;
    };
    const Case cases[] = {
        {"from the leaf to the nested canvas", leaf, nullptr, {leaf, middle, nested}},
        {"a disabled mask between is left out", leaf, middle, {leaf, nested}},
        {"a disabled clipper is left out itself", leaf, leaf, {middle, nested}},
        {"the canvas level's mask ends the chain", nested, nullptr, {nested}},
        {"above the nested canvas, up to the root canvas", outer, nullptr, {outer, top}},
        {"the root canvas's own mask", top, nullptr, {top}},
    };
    auto* chain = Runtime::New<System::Collections::Generic::List<NUI::RectMask2D*>>();
    for (const Case& c : cases)
    {
        if (c.disabled != nullptr)
            c.disabled->set_enabled(false);
        chain->Add(top);
        NUI::MaskHierarchy::CollectRectMaskChain(c.clipper, chain);
        Chain found;
        for (int32_t i = 0; i < chain->GetCount(); ++i)
            found.push_back(chain->Get(i));
        EXPECT_EQ(found, c.expected) << c.what;
        if (c.disabled != nullptr)
            c.disabled->set_enabled(true);
    }

    // An inactive game object's mask is not active either.
    middleObject->SetActive(false);
    NUI::MaskHierarchy::CollectRectMaskChain(middle, chain);
    EXPECT_EQ(chain->GetCount(), 1);
    EXPECT_EQ(chain->Get(0), nested);
    middleObject->SetActive(true);
}

class CullingTest : public UITest
{
};

TEST_F(CullingTest, AClipRectangleSharingOnlyAnEdgeCullsAndAnInvalidOneCullsToo)
{
    GameObject* root = MakeCanvas("Canvas");
    NUI::RawImage* image = MakeGraphic<NUI::RawImage>("image", root, 0, 0, 40, 20);
    Rebuild();
    CanvasRenderer* renderer = image->get_canvasRenderer();
    ASSERT_TRUE(renderer->get_hasMoved());
    // The image covers x -20..20, y -10..10 of the canvas.
    image->UpdateCulling(Rect{20.0f, -10.0f, 10.0f, 20.0f}, true);
    EXPECT_TRUE(renderer->get_cull());
    image->UpdateCulling(Rect{19.0f, -10.0f, 10.0f, 20.0f}, true);
    EXPECT_FALSE(renderer->get_cull());
    EXPECT_TRUE(image->IsVerticesDirty());
    image->UpdateCulling(Rect{-20.0f, 10.0f, 40.0f, 5.0f}, true);
    EXPECT_TRUE(renderer->get_cull());
    image->UpdateCulling(Rect{-100.0f, -100.0f, 200.0f, 200.0f}, false);
    EXPECT_TRUE(renderer->get_cull());
    image->UpdateCulling(Rect{-100.0f, -100.0f, 200.0f, 200.0f}, true);
    EXPECT_FALSE(renderer->get_cull());
    Rebuild();
}
} // namespace MaskTestCases
