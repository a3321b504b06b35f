// Window 13 on the window bench at 1136 x 640 through the OpenGL ES device: the own page of a
// formation of six units, each unit's model a capsule in the unit outline shader of our shader
// texts, standing on its cell. Once every model has loaded the window colours the outlines: the
// selected cell's model in a yellow band 4 pixels wide, the others in a black band of 1 pixel.
// The member list's icons show the members' unit type portraits. Written as "window-013.png".
#include "engine/core/Objects/Object.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/ui/Text.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/ui/Image.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/startup/WorldStageStartup.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/DrawnGameSprites.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/UnitWindowLayouts.h"
#include "tools/windows/WindowLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The stand-in models: a capsule of 0.9 x 1.3 units centred on the slot, in the outline shader,
// one material a model (the window outlines each model on its own), the frame after the load
// starts.
constexpr float kBodyRadius = 0.45f;
constexpr float kBodyHeight = 1.3f;
constexpr uint8_t kBodyColours[3][3] = {{230, 60, 40}, {60, 200, 80}, {50, 110, 230}};
// The engine's yellow, (1, 0.92, 0.016).
constexpr uint8_t kYellow[3] = {255, 235, 4};
constexpr uint8_t kBlack[3] = {0, 0, 0};
// The member list's portraits: one per unit type (icon numbers 1 to 3), in a row along the top.
constexpr uint8_t kPortraitColours[3][3] = {{240, 170, 30}, {200, 90, 220}, {90, 220, 210}};
constexpr float kPortraitRowY = 120.0f;
constexpr float kPortraitStep = 80.0f;

// The engine objects the stand-ins draw with, made once and kept until the test ends.
struct OutlineAssets
{
    ::Shader* shader = nullptr;
    Mesh* capsule = nullptr;
    std::vector<Nuvra::Object*> made;

    bool Make()
    {
        const char* text = FindBuiltinShaderText("UnitOutline.shader");
        if (text == nullptr)
            return false;
        shader = static_cast<::Shader*>(Nuvra::Object::Produce(::Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScript(EngineString(text));
        made.push_back(shader);
        capsule = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        capsule->Reset();
        BuildCapsuleMesh(*capsule, kBodyRadius, kBodyHeight, 16, 4);
        made.push_back(capsule);
        return true;
    }
    ~OutlineAssets()
    {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            DestroySingleObject(*it);
    }
};
OutlineAssets* s_Assets = nullptr;

template <class T>
T* Wrapped(Nuvra::Object* object)
{
    return reinterpret_cast<T*>(Scripting::WrapperForObject(object));
}

class OutlinedModelLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    OutlinedModelLoad() {}
    explicit OutlinedModelLoad(ModelHost* owner) : host(owner) {}
    bool MoveNext() override
    {
        if (++frames < 2)
            return true;
        if (!NuvraEngine::Object::op_Implicit(host) || s_Assets == nullptr)
            return false;
        const uint8_t* rgb = kBodyColours[(host->GetDescription()->modelId / 10) % 3];
        Nuvra::Material* material = Nuvra::Material::CreateMaterial(s_Assets->shader, 0);
        s_Assets->made.push_back(material);
        auto* model = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("OutlinedModel"));
        model->get_transform()->SetParent(host->get_CachedTransform(), false);
        auto* body = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Body"));
        body->set_layer(host->get_gameObject()->get_layer());
        body->get_transform()->SetParent(model->get_transform(), false);
        body->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, -kBodyHeight * 0.5f, 0.0f});
        body->AddComponent<NuvraEngine::MeshFilter>()->set_sharedMesh(Wrapped<NuvraEngine::Mesh>(s_Assets->capsule));
        auto* wrapped = Wrapped<NuvraEngine::Material>(material);
        wrapped->SetColor(System::String::NewUtf8("_Color"),
                          NuvraEngine::Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f});
        body->AddComponent<NuvraEngine::MeshRenderer>()->set_sharedMaterial(wrapped);
        // A renderer added to an active object is drawn once the object is activated again.
        body->SetActive(false);
        body->SetActive(true);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<OutlinedModelLoad>& builder)
    {
        builder.Field("host", &OutlinedModelLoad::host);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&OutlinedModelLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ModelHost* host = nullptr;
    int32_t frames = 0;
};

System::Collections::IEnumerator* LoadOutlinedModel(ModelHost* host, bool, int32_t)
{
    return Runtime::New<OutlinedModelLoad>(host);
}

NuvraEngine::GameObject* OutlinedModelOf(ModelHost* host)
{
    NuvraEngine::Transform* child = host->get_CachedTransform()->Find(System::String::NewUtf8("OutlinedModel"));
    return NuvraEngine::Object::op_Implicit(child) ? child->get_gameObject() : nullptr;
}

class FormationFrameGLESTest : public WindowBenchFrameFixture
{
};
} // namespace

// Window 13 opened with [1, 0] at main level 7 with six units on cells 0, 1, 3, 4, 6 and 8: the
// own page's title and captions, and the lineup item's name locked with text 21662, drawn in
// their labels; each unit's model stands on its cell (three body colours by unit type); the
// requests for the two item slots (4/52) reach the bench's server. The first member's cell is
// selected: along the middle row of its model the body meets a yellow band 4 pixels wide; the
// other models meet a black band 1 pixel wide with the backdrop beyond. The member list's icons
// show each member's unit type portrait.
TEST_F(FormationFrameGLESTest, TheFormationWindowShowsItsOwnPageWithTheSelectionOutlined)
{
    OutlineAssets assets;
    ASSERT_TRUE(assets.Make());
    s_Assets = &assets;
    RegisterLineupClasses();
    RegisterFormationWindowClasses();
    RegisterWorldStageClasses();
    if (!Runtime::ClassOf<OutlinedModelLoad>()->IsRegistered())
        Runtime::RegisterClass<OutlinedModelLoad, System::Object>(
            Runtime::MetadataRegistry::CreateImage("FormationFrameTests.dll"), "Tests", "OutlinedModelLoad");
    const ModelHost::Loading previousLoading = ModelHost::GetLoading();
    static const ModelHost::Loading loading{&LoadOutlinedModel, &OutlinedModelOf};
    ModelHost::SetLoading(&loading);
    ModelSlotMgr::ResetStatics();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    WindowLayout layout = FormationWindowLayout();
    for (int32_t i = 0; i < FormationWindow::kMemberCount; ++i)
    {
        // Each icon centred on its entry (the list puts the icons of unit entries at local y 0).
        const std::string entry = FormationWindow::kMemberNames[i];
        layout.fields.push_back(LayoutField{nullptr, LayoutWidget::Node, entry,
                                            NuvraEngine::Vector2{(i - 2.5f) * kPortraitStep, kPortraitRowY},
                                            NuvraEngine::Vector2{64.0f, 64.0f}});
        LayoutField icon{nullptr, LayoutWidget::Image, "MemberIcon" + std::to_string(i), NuvraEngine::Vector2{0.0f, 0.0f},
                         NuvraEngine::Vector2{64.0f, 64.0f}};
        icon.parent = entry;
        layout.fields.push_back(icon);
    }
    fixtures.layouts.push_back(layout);
    for (const auto& row : FormationTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    UISpriteSet portraits;
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        UISpriteSpec spec;
        spec.name = "unit_" + std::to_string(1 + i);
        spec.width = 16;
        spec.height = 16;
        spec.fill = spec.edge = ColorRGBA32(kPortraitColours[i][0], kPortraitColours[i][1], kPortraitColours[i][2], 255);
        cached->At(i) = portraits.Add(spec);
    }
    const uint32_t cacheHandle = Runtime::GCHandle::New(cached);
    UIAssetCache::CacheSprites(cached);
    // The other sprites the window looks up, as the demo data draws them (the empty info entry's
    // "formation_empty" among them).
    const DrawnGameSprites drawn;
    // Unit types 601, 602 and 603, whose first models are 60, 70 and 80.
    auto* types = System::ArrayOf<CharacterRow>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        types->At(i).Init(0);
        types->At(i).id = static_cast<uint16_t>(601 + i);
        types->At(i).modelIds->At(0) = static_cast<uint16_t>(60 + 10 * i);
        types->At(i).iconNumber = static_cast<uint8_t>(1 + i);
    }
    DataMgr::get_Instance()->StoreCharacterRows(types);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->ResetFormations();
    const uint8_t cells[LineupMgr::kMemberCount] = {0, 1, 3, 4, 6, 8};
    for (int32_t unit = 0; unit < LineupMgr::kMemberCount; ++unit)
    {
        PlayerRow row{};
        row.dataId = static_cast<uint16_t>(601 + unit % 3);
        row.valueA = 7;
        player->StoreUnit(unit, row);
        player->SetFormationEntry(0, unit, static_cast<uint16_t>(unit | (cells[unit] << 8)));
    }
    LineupMgr::get_Instance()->LoadLineups();
    LineupMgr::get_Instance()->SetCurrentLineup(0);
    ASSERT_TRUE(bench->Open(FormationLayout::kWindowId, {1, 0}));
    FormationWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(FormationLayout::kWindowId, window));
    EXPECT_EQ(window->GetPageMode(), FormationPageMode::Own);
    EXPECT_EQ(System::String::ToUtf8(window->pageTitle->get_text()), "Formation");
    EXPECT_EQ(System::String::ToUtf8(window->infoName->get_text()), "Opens at level 8");
    std::vector<std::vector<uint8_t>> asked;
    for (const auto& request : bench->Requests())
        if (request.group == 4 && request.subtype == 52)
            asked.push_back(request.body);
    EXPECT_EQ(asked, (std::vector<std::vector<uint8_t>>{{1, 2}, {2, 2}})) << "the item slots asked once each";
    EXPECT_EQ(window->GetModelsRequested(), 6);
    // The member list's icons: images of the layout that the window's array holds.
    for (int32_t i = 0; i < FormationWindow::kMemberCount; ++i)
    {
        NuvraEngine::Transform* icon = window->get_transform()->Find(System::String::NewUtf8(
            (std::string(FormationWindow::kMemberNames[i]) + "/MemberIcon" + std::to_string(i)).c_str()));
        ASSERT_TRUE(NuvraEngine::Object::op_Implicit(icon)) << i;
        window->memberIcons->At(i) = icon->get_gameObject()->GetComponent<NuvraEngine::UI::Image>();
    }
    window->RefreshUnitList();
    bench->Frames(8);
    EXPECT_EQ(window->GetModelsLoaded(), 6);
    EXPECT_FALSE(window->IsWaitingForModels());
    EXPECT_EQ(window->GetSelectedCell(), 0);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Title", "Caption1", "Caption2", "InfoName"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    for (int32_t unit = 0; unit < LineupMgr::kMemberCount; ++unit)
    {
        // The model's place on the screen: the model parent 60 below the window's centre; the UI
        // camera's perspective moves the nearer cells up to 40 pixels out.
        const LineupVector at = LineupMgr::GetCellPosition(cells[unit]);
        const int x = int(std::lround(WindowBench::kWidth * 0.5f + at.x));
        const int y = int(std::lround(WindowBench::kHeight * 0.5f - 60.0f + at.y));
        const uint8_t* body = kBodyColours[unit % 3];
        int found = 0;
        int bodyX = -1;
        int bodyY = -1;
        for (int dy = -24; dy <= 24; ++dy)
            for (int dx = -40; dx <= 40; ++dx)
                if (bench->Near(x + dx, y + dy, body, 3))
                {
                    ++found;
                    if (bodyX < 0 || x + dx < bodyX)
                    {
                        bodyX = x + dx;
                        bodyY = y + dy;
                    }
                }
        EXPECT_GT(found, 100) << "the model on cell " << int(cells[unit]) << " around (" << x << ", " << y << ")";
        if (bodyX < 0)
            continue;
        // Walk left from the body's leftmost pixel on its row: the band, then the backdrop.
        int left = bodyX;
        while (left > 0 && bench->Near(left - 1, bodyY, body, 40))
            --left;
        const uint8_t* band = unit == 0 ? kYellow : kBlack;
        const int width = unit == 0 ? 4 : 1;
        int banded = 0;
        while (banded < 8 && bench->Near(left - 1 - banded, bodyY, band, 2))
            ++banded;
        EXPECT_GE(banded, width - 1) << "the outline band left of the model on cell " << int(cells[unit]) << " at ("
                                     << left << ", " << bodyY << ")";
        EXPECT_LE(banded, width + 1) << "the outline band left of the model on cell " << int(cells[unit]);
        EXPECT_FALSE(bench->Near(left - 3 - width, bodyY, band, 2))
            << "beyond the band of the model on cell " << int(cells[unit]);
    }
    // Each portrait at its entry's centre, in its unit type's colour (units 0 to 5 of types 601,
    // 602, 603, 601, ...); the window's points to frame pixels by the first caption's place.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(bench->LabelRect("Caption1", x0, y0, x1, y1));
    const float scale = ((x0 + x1) * 0.5f - WindowBench::kWidth * 0.5f) / FormationLayout::kCaption1Centre.x;
    for (int32_t i = 0; i < FormationWindow::kMemberCount; ++i)
    {
        const int x = int(std::lround(WindowBench::kWidth * 0.5f + (i - 2.5f) * kPortraitStep * scale));
        const int y = int(std::lround(WindowBench::kHeight * 0.5f + kPortraitRowY * scale));
        EXPECT_EQ(window->memberIcons->At(i)->get_sprite(), cached->At(i % 3)) << "entry " << i;
        for (const int d : {-20, 0, 20})
            EXPECT_TRUE(bench->Near(x + d, y + d, kPortraitColours[i % 3], 2)) << "the portrait of entry " << i << " at ("
                                                                               << x + d << ", " << y + d << ")";
    }
    EXPECT_EQ(FrameRows(13), "");
    const std::string png = (std::filesystem::current_path() / "window-013.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    ModelSlotMgr::ResetStatics();
    ModelHost::SetLoading(&previousLoading);
    LineupMgr::DestroyInstance();
    PlayerDataMgr::DestroyInstance();
    s_Assets = nullptr;
    UIAssetCache::Reset();
    Runtime::GCHandle::Free(cacheHandle);
}
