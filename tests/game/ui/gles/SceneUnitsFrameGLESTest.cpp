// Three of the server's scene units and one map area drawn at 256 x 192 through the OpenGL ES
// device, as a player sees them from the world camera (orthographic, pitched 20 degrees): the
// unit manager takes the units (kind 13, rows of the scene-unit table with name and title texts,
// values 90, 30 and 120 of 120) and asks the scene-object spawner for their models (flat
// coloured stand-ins on world canvases); each model's body takes a head label from the label
// pool, copied from a label prefab of the UI writer (name, title, hit-point bar with a
// horizontal fill); the area manager makes the area of a table row, whose box the test draws
// as a flat plate on the ground (its collider's centre and size). Written as a PNG; checked at
// the bars' filled and empty parts (within 2), the stand-ins and the area plate.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/imgui/RectOffset.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/records/ActorInfo.h"
#include "game/framework/TextUtil.h"
#include "game/data/tables/TextTable.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/AreaBox.h"
#include "game/world/scene/BodyLink.h"
#include "game/world/scene/HeadLabel.h"
#include "game/world/scene/MapObject.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/SceneObjectSpawner.h"
#include "game/world/scene/SceneUnitTable.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;
namespace Controls = NuvraEngine::UI;

constexpr int kUnitsWidth = 256;
constexpr int kUnitsHeight = 192;
constexpr float kViewSize = 4.0f;
constexpr float kPitch = 20.0f;
constexpr float kPixelsPerUnit = kUnitsHeight / (2.0f * kViewSize);
constexpr Vector3 kEye{0.0f, 5.6f, -10.0f};
constexpr float kAnchorHeight = 2.4f;
// The stand-in models: 1 x 1.8 units.
constexpr float kModelWidth = 50.0f;
constexpr float kModelHeight = 90.0f;
constexpr uint8_t kModel[3] = {240, 130, 30};
constexpr uint8_t kPlate[3] = {70, 150, 210};
constexpr uint8_t kBarBack[3] = {30, 30, 40};
constexpr uint8_t kBarFill[3] = {60, 200, 90};
constexpr float kBarWidth = 120.0f;

Color UnitsColour(const uint8_t* rgb)
{
    return Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

// A world canvas at the object's place, 0.02 units a canvas pixel, with one coloured rectangle
// of (w, h) pixels whose pivot is (pivotX, pivotY).
GameObject* WorldPlate(const char* name, NuvraEngine::Transform* parent, float w, float h, Vector2 pivot,
                       const uint8_t* rgb)
{
    auto* object = Runtime::New<GameObject>(System::String::NewUtf8(name));
    auto* rect = object->AddComponent<NuvraEngine::RectTransform>();
    if (parent != nullptr)
        object->get_transform()->SetParent(parent, false);
    rect->set_sizeDelta(Vector2{w, h});
    rect->set_pivot(pivot);
    object->get_transform()->set_localScale(Vector3{0.02f, 0.02f, 0.02f});
    object->AddComponent<NuvraEngine::Canvas>()->set_renderMode(NuvraEngine::RenderMode::WorldSpace);
    auto* image = Runtime::New<GameObject>(System::String::NewUtf8("Graphic"));
    auto* imageRect = image->AddComponent<NuvraEngine::RectTransform>();
    image->get_transform()->SetParent(object->get_transform(), false);
    imageRect->set_anchorMin(Vector2{0, 0});
    imageRect->set_anchorMax(Vector2{1, 1});
    imageRect->set_sizeDelta(Vector2{0, 0});
    image->AddComponent<NuvraEngine::CanvasRenderer>();
    image->AddComponent<Controls::RawImage>()->set_color(UnitsColour(rgb));
    return object;
}

// The models the spawner's hosts load: a stand-in plate standing on the host, a frame later.
class StandInLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    StandInLoad() {}
    explicit StandInLoad(ModelHost* owner) : host(owner) {}

    bool MoveNext() override
    {
        if (++frames < 2)
            return true;
        if (NuvraEngine::Object::op_Implicit(host))
            WorldPlate("LoadedModel", host->get_CachedTransform(), kModelWidth, kModelHeight, Vector2{0.5f, 0.0f},
                       kModel);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<StandInLoad>& builder)
    {
        builder.Field("host", &StandInLoad::host);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&StandInLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ModelHost* host = nullptr;
    int32_t frames = 0;
};

System::Collections::IEnumerator* LoadStandIn(ModelHost* host, bool, int32_t)
{
    return Runtime::New<StandInLoad>(host);
}

GameObject* StandInOf(ModelHost* host)
{
    NuvraEngine::Transform* child = host->get_CachedTransform()->Find(System::String::NewUtf8("LoadedModel"));
    return NuvraEngine::Object::op_Implicit(child) ? child->get_gameObject() : nullptr;
}

// The label prefab: a world canvas with the name (28 points), the title group with its text (24
// points), the hit-point bar (a dark 120 x 14 back with a white sprite filled from the left) and
// the speech bubble (an image with its margins and shadow, the speech text of 20 points with its
// sizer) and a 20 x 20 extra marker.
UIPrefabSpec LabelPrefab(NuvraEngine::Font* font)
{
    auto text = [font](int32_t size) {
        return UIComponent<Controls::Text>([font, size](Controls::Text& label, const UIPrefabParts&) {
            label.set_font(font);
            label.set_fontSize(size);
            label.set_alignment(4); // middle centre
            label.set_color(Color{1, 1, 1, 1});
        });
    };
    UIRectSpec name;
    name.sizeDelta = Vector2{170, 40};
    UIRectSpec title;
    title.sizeDelta = Vector2{150, 30};
    UIRectSpec bar;
    bar.sizeDelta = Vector2{kBarWidth, 14};
    UIRectSpec extra;
    extra.sizeDelta = Vector2{20, 20};
    UIRectSpec root;
    root.sizeDelta = Vector2{150, 40};
    return UIPrefabSpec{
        "HeadLabel",
        {{"HeadLabel", -1, root,
          {UIComponent<NuvraEngine::Canvas>(
               [](NuvraEngine::Canvas& canvas, const UIPrefabParts&) { canvas.set_renderMode(NuvraEngine::RenderMode::WorldSpace); }),
           UIComponent<HeadLabel>([](HeadLabel& label, const UIPrefabParts& parts) {
               HeadLabelWidgets widgets;
               widgets.nameGroup = parts.Node(1);
               widgets.nameText = parts.Get<Controls::Text>(1);
               widgets.titleGroup = parts.Node(2);
               widgets.titleText = parts.Get<Controls::Text>(3);
               widgets.hpBarGroup = parts.Node(4);
               widgets.hpFill = parts.Get<Controls::Image>(5);
               widgets.speechBg = parts.Get<Controls::Image>(6);
               widgets.speechPadding = parts.Get<Controls::LayoutGroup>(6);
               widgets.speechShadow = parts.Get<Controls::Shadow>(6);
               widgets.speechText = parts.Get<Controls::Text>(7);
               widgets.speechSizer = parts.Get<Controls::LayoutElement>(7);
               widgets.extraObject = parts.Node(8);
               label.SetWidgets(widgets);
           })}},
         {"Name", 0, name, {text(28)}},
         {"Title", 0, title, {}},
         {"TitleText", 2, UIStretch(), {text(24)}},
         {"HpBar", 0, bar, {UIComponent<Controls::Image>([](Controls::Image& back, const UIPrefabParts&) {
              back.set_color(UnitsColour(kBarBack));
          })}},
         {"HpFill", 4, UIStretch(), {UIComponent<Controls::Image>([](Controls::Image& fill, const UIPrefabParts& parts) {
              fill.set_sprite(parts.Sprite("Bar"));
              fill.set_type(Controls::ImageType::Filled);
              fill.set_fillMethod(Controls::FillMethod::Horizontal);
              fill.set_fillOrigin(0);
              fill.set_color(UnitsColour(kBarFill));
          })}},
         {"Bubble", 0, title,
          {UIComponent<Controls::Image>(), UIComponent<Controls::VerticalLayoutGroup>(), UIComponent<Controls::Shadow>()}},
         {"Speech", 6, UIStretch(), {text(20), UIComponent<Controls::LayoutElement>()}},
         {"Extra", 0, extra, {UIComponent<Controls::RawImage>()}}}};
}

class SceneUnitsFrameGLESTest : public UIFrameGLESFixture
{
protected:
    SceneUnitsFrameGLESTest() : UIFrameGLESFixture(kUnitsWidth, kUnitsHeight)
    {
        if (!Runtime::ClassOf<StandInLoad>()->IsRegistered())
            Runtime::RegisterClass<StandInLoad, System::Object>(Runtime::MetadataRegistry::CreateImage("SceneUnitsFrame.dll"),
                                                                "Tests", "StandInLoad");
        InstallScriptFieldSerialization();
        // Added script components get their class's script object, which the label copies keep.
        for (Runtime::Class* klass :
             {Runtime::ClassOf<HeadLabel>(), Runtime::ClassOf<Controls::Text>(), Runtime::ClassOf<Controls::Image>(),
              Runtime::ClassOf<Controls::RawImage>(), Runtime::ClassOf<Controls::VerticalLayoutGroup>(),
              Runtime::ClassOf<Controls::Shadow>(), Runtime::ClassOf<Controls::LayoutElement>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(klass));
        Nuvra::TagManager& tags = Nuvra::GetTagManager();
        const char* names[] = {SceneObjectSpawner::kCharacterTag, SceneObjectSpawner::kInteractableTag,
                               SceneObjectSpawner::kMeshObjectTag, MapObject::kUnitColliderTag,
                               BodyLink::kObjectColliderTag};
        for (uint32_t i = 0; i < std::size(names); ++i)
            if (tags.LookUpTagByName(EngineString(names[i])) < 0)
                tags.RegisterTag(Nuvra::TagManager::kFirstUserTag + 60 + i, EngineString(names[i]));
        static const ModelHost::Loading loading{&LoadStandIn, &StandInOf};
        previousLoading = ModelHost::GetLoading();
        ModelHost::SetLoading(&loading);
        SceneObjectSpawner::ResetStatics();
        SceneObjectMgr::DestroyInstance();
        SceneAreaMgr::DestroyInstance();
        TextUtil::SetTextSource(GetDataTextSource());
        UISpriteSpec bar;
        bar.name = "Bar";
        bar.width = 8;
        bar.height = 8;
        sprites.Add(bar);
    }
    ~SceneUnitsFrameGLESTest() override
    {
        SceneObjectMgr::get_Instance()->Clear();
        SceneAreaMgr::get_Instance()->Clear();
        for (int i = 0; i < 4; ++i)
            Frame();
        SceneObjectMgr::DestroyInstance();
        SceneAreaMgr::DestroyInstance();
        SceneUnitTable::Clear();
        // The loading another test installed (the character models') is given back.
        ModelHost::SetLoading(&previousLoading);
        HeadLabelMgr::SetPrefab(nullptr);
        if (GameObject* root = GameObject::Find(Text(HeadLabelMgr::kRootName)))
            NuvraEngine::Object::DestroyImmediate(root);
        if (NuvraEngine::Object::op_Implicit(spawner))
            NuvraEngine::Object::DestroyImmediate(spawner->get_CachedGameObject());
        SceneObjectSpawner::ResetStatics();
        TextUtil::SetTextSource(nullptr);
        DataMgr::DestroyInstance();
        for (Nuvra::MonoScript* script : scripts)
            if (script != nullptr)
                DestroySingleObject(script);
    }

    // The frame pixel of a world point (rows bottom-up): the camera's right is x, its up is
    // (0, cos, sin) of the pitch.
    static void ToFrame(Vector3 p, int& px, int& py)
    {
        const float pitch = kPitch * 3.14159265f / 180.0f;
        const float up = (p.y - kEye.y) * std::cos(pitch) + (p.z - kEye.z) * std::sin(pitch);
        px = int(std::floor(kUnitsWidth * 0.5f + (p.x - kEye.x) * kPixelsPerUnit));
        py = int(std::floor(kUnitsHeight * 0.5f + up * kPixelsPerUnit));
    }

    UISpriteSet sprites;
    SceneObjectSpawner* spawner = nullptr;
    ModelHost::Loading previousLoading{};
    std::vector<Nuvra::MonoScript*> scripts;
};
} // namespace

TEST_F(SceneUnitsFrameGLESTest, LabelledUnitsStandBesideAnAreaWithTheirHitPointBarsFilled)
{
    ASSERT_NE(CameraCanvas(), nullptr);
    GameObject* eye = GameObject::Find(Text("Camera"));
    eye->set_tag(Text("MainCamera"));
    auto* camera = eye->GetComponent<NuvraEngine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(kViewSize);
    eye->get_transform()->set_position(kEye);
    eye->get_transform()->set_eulerAngles(Vector3{kPitch, 0.0f, 0.0f});
    NuvraEngine::Font* font = OSFontWithMaterial();
    ASSERT_NE(font, nullptr) << "DejaVu Sans";

    // The label prefab, kept inactive; the pool copies it.
    std::string error;
    GameObject* prefab = BuildUIPrefab(LabelPrefab(font), sprites, nullptr, error);
    ASSERT_NE(prefab, nullptr) << error;
    prefab->SetActive(false);
    ASSERT_NE(prefab->GetComponent<HeadLabel>(), nullptr);
    ASSERT_NE(prefab->GetComponent<HeadLabel>()->GetWidgets().hpFill, nullptr);
    HeadLabelMgr::SetPrefab(prefab);
    spawner = SceneObjectSpawner::Attach(NewObject("Spawner"));

    // The fixture rows: three battle units (their labels show the bar) and their texts.
    auto* texts = System::ArrayOf<TextTable>::New(4);
    texts->At(0) = TextTable{701, Text("Ferryman")};
    texts->At(1) = TextTable{702, Text("Warden")};
    texts->At(2) = TextTable{703, Text("Scout")};
    texts->At(3) = TextTable{710, Text("of the ford")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    std::vector<SceneUnitRecord> rows;
    for (uint16_t i = 0; i < 3; ++i)
    {
        SceneUnitRecord row;
        row.id = static_cast<uint16_t>(61 + i);
        row.modelId = 1;
        row.kind = SceneObjectMgr::kBattleUnitKind;
        row.nameTextId = 701u + i;
        row.titleTextId = 710;
        row.scalePercent = 100;
        rows.push_back(row);
    }
    SceneUnitTable::Store(rows);
    struct Unit
    {
        uint16_t id;
        float x;
        uint32_t value;
        float fill;
    } const units[] = {{61, -3.5f, 90, 0.75f}, {62, 0.0f, 30, 0.25f}, {63, 3.5f, 120, 1.0f}};
    SceneObjectMgr* manager = SceneObjectMgr::get_Instance();
    for (const Unit& unit : units)
    {
        SceneObjectRecord record;
        record.dataId = static_cast<uint16_t>(unit.id + 100);
        record.objectId = unit.id;
        record.x = unit.x;
        record.z = 0.0f;
        ASSERT_NE(manager->AddObject(record, unit.value, 120), nullptr);
    }

    // The area of a table row: corners (-4.5, -1.5) and (4.5, 2.5): a 9 x 4 box centred at
    // (0, 0, 0.5), drawn from its collider as a plate on the ground.
    AreaRecord area;
    area.areaId = 5;
    area.x1 = 4500;
    area.z1 = 2500;
    area.x2 = -4500;
    area.z2 = -1500;
    SceneArea* made = SceneAreaMgr::get_Instance()->CreateArea(area);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetBox(), nullptr);
    NuvraEngine::BoxCollider* box = made->GetBox()->GetBox();
    ASSERT_NE(box, nullptr);
    const Vector3 size = box->get_size();
    const Vector3 centre = made->GetBox()->get_CachedTransform()->get_position();
    EXPECT_EQ(size, (Vector3{9, 1, 4}));
    EXPECT_EQ(centre, (Vector3{0, 0, 0.5f}));
    GameObject* plate = WorldPlate("AreaPlate", nullptr, size.x * 50.0f, size.z * 50.0f, Vector2{0.5f, 0.5f}, kPlate);
    plate->get_transform()->set_position(centre);
    plate->get_transform()->set_eulerAngles(Vector3{90.0f, 0.0f, 0.0f});
    plate->GetComponent<NuvraEngine::Canvas>()->set_sortingOrder(-1); // the ground, under the units

    // The models load, the labels bind and their bars fill (0.8 s).
    for (int i = 0; i < 12; ++i)
        Frame();
    std::vector<HeadLabel*> labels;
    for (const Unit& unit : units)
    {
        ModelHost* host = manager->Find(unit.id)->GetHost();
        ASSERT_NE(host, nullptr) << unit.id;
        ActorBody* body = host->GetBody();
        ASSERT_NE(body, nullptr);
        HeadLabel* label = body->GetHeadLabel();
        ASSERT_NE(label, nullptr) << unit.id;
        ASSERT_NE(label->GetWidgets().hpFill, nullptr) << "a copy of the prefab, its widgets its own";
        EXPECT_NE(label->GetWidgets().hpFill, labels.empty() ? nullptr : labels.back()->GetWidgets().hpFill);
        // The head's height (the character controller's in the game).
        if (!NuvraEngine::Object::op_Implicit(body->GetHeadAnchor()))
            body->CreateHeadAnchor();
        body->GetHeadAnchor()->get_transform()->set_localPosition(Vector3{0.0f, kAnchorHeight, 0.0f});
        labels.push_back(label);
    }
    for (int i = 0; i < 10; ++i)
    {
        Frame(0.1);
        for (HeadLabel* label : labels)
        {
            label->Update();
            label->FollowOwner();
        }
    }
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("scene-units-frame.png", error)) << error;

    for (size_t i = 0; i < labels.size(); ++i)
    {
        HeadLabel* label = labels[i];
        const Unit& unit = units[i];
        EXPECT_TRUE(label->IsHpBarShown()) << unit.id;
        EXPECT_EQ(Utf8(label->GetName()), Utf8(texts->At(int32_t(i)).text));
        EXPECT_FLOAT_EQ(label->GetHpFill(), unit.fill) << unit.id;
        EXPECT_FLOAT_EQ(label->GetWidgets().hpFill->get_fillAmount(), unit.fill) << unit.id;
        // The bar: filled from its left edge to the fill, the back beyond.
        const Vector3 bar = label->GetWidgets().hpFill->get_transform()->get_position();
        int x = 0, y = 0;
        ToFrame(bar, x, y);
        const float half = kBarWidth * 0.02f * 0.5f * kPixelsPerUnit;
        const int filled = int(std::floor(x - half + unit.fill * half));
        EXPECT_TRUE(Near(filled, y, kBarFill)) << "unit " << unit.id << " filled part " << Describe(filled, y);
        if (unit.fill < 1.0f)
        {
            const int empty = int(std::floor(x + half - (1.0f - unit.fill) * half));
            EXPECT_TRUE(Near(empty, y, kBarBack)) << "unit " << unit.id << " empty part " << Describe(empty, y);
        }
        // The stand-in model below the label, on the area's plate.
        ToFrame(Vector3{unit.x, 0.9f, 0.0f}, x, y);
        EXPECT_TRUE(Near(x, y, kModel, 4)) << "unit " << unit.id << " model " << Describe(x, y);
    }
    int x = 0, y = 0;
    ToFrame(Vector3{-1.8f, 0.0f, -1.0f}, x, y);
    EXPECT_TRUE(Near(x, y, kPlate, 4)) << "the area's plate " << Describe(x, y);
    ToFrame(Vector3{-4.8f, 0.0f, 0.5f}, x, y);
    EXPECT_TRUE(Near(x, y, kBackground, 4)) << "outside the area " << Describe(x, y);
    NuvraEngine::Object::DestroyImmediate(plate);
    NuvraEngine::Object::DestroyImmediate(prefab);
}

// The relayout of a label copied from the prefab: the name at 0, the title above a shown name,
// the bar group half the fill's height above the title (placed also while hidden), the icon
// group above the shown bar; each widget shown as the label's state says.
TEST_F(SceneUnitsFrameGLESTest, TheLabelStacksItsShownWidgetsUpwards)
{
    NuvraEngine::Font* font = OSFontWithMaterial();
    ASSERT_NE(font, nullptr) << "DejaVu Sans";
    std::string error;
    GameObject* prefab = BuildUIPrefab(LabelPrefab(font), sprites, nullptr, error);
    ASSERT_NE(prefab, nullptr) << error;
    prefab->SetActive(false);
    HeadLabelMgr::SetPrefab(prefab);
    GameObject* bodyObject = ActorBody::CreateObject();
    ActorBody* body = bodyObject->GetComponent<ActorBody>();
    body->SetInfo(Runtime::New<ActorInfo>());
    body->CreateHeadLabel(true, 0);
    HeadLabel* label = body->GetHeadLabel();
    ASSERT_NE(label, nullptr);
    const HeadLabelWidgets widgets = label->GetWidgets();
    ASSERT_NE(widgets.hpFill, nullptr);
    auto y = [](NuvraEngine::Component* widget) { return widget->get_transform()->get_localPosition().y; };
    auto shown = [](GameObject* object) { return object->get_activeSelf(); };

    // Name 40 high, title 30, fill 14.
    struct Case
    {
        const char* name;
        const char* title;
        bool bar;
        float titleY;
        float barY;
    } const cases[] = {
        {"Ferryman", "", false, 0.0f, 47.0f},
        {"Ferryman", "of the ford", true, 40.0f, 77.0f},
        {"", "of the ford", true, 0.0f, 37.0f},
        {"", "", false, 0.0f, 7.0f},
    };
    for (const Case& c : cases)
    {
        body->SetName(Text(c.name));
        body->SetTitle(Text(c.title));
        label->SetHpBarWanted(c.bar);
        label->Relayout();
        EXPECT_EQ(shown(widgets.nameGroup), c.name[0] != '\0') << c.name << " / " << c.title;
        EXPECT_EQ(Utf8(widgets.nameText->get_text()), c.name);
        EXPECT_EQ(shown(widgets.titleGroup), c.title[0] != '\0') << c.name << " / " << c.title;
        EXPECT_EQ(Utf8(widgets.titleText->get_text()), c.title);
        EXPECT_EQ(shown(widgets.hpBarGroup), c.bar) << c.name << " / " << c.title;
        EXPECT_FLOAT_EQ(y(widgets.nameText), 0.0f);
        if (c.title[0] != '\0')
        {
            EXPECT_FLOAT_EQ(y(widgets.titleGroup->get_transform()), c.titleY) << c.name << " / " << c.title;
        }
        EXPECT_FLOAT_EQ(y(widgets.hpBarGroup->get_transform()), c.barY) << c.name << " / " << c.title;
    }

    // The extra marker stands above the shown bar; the name hidden on request keeps its text.
    label->SetHpBarWanted(true);
    label->SetExtraVisible(true);
    EXPECT_TRUE(shown(widgets.extraObject));
    EXPECT_FLOAT_EQ(y(widgets.extraObject->get_transform()), 14.0f + 10.0f) << "the bar, then half the marker";
    label->SetExtraVisible(false);
    EXPECT_FALSE(shown(widgets.extraObject));
    body->SetName(Text("Ferryman"));
    EXPECT_TRUE(label->IsNameShown());
    label->SetNameVisible(false);
    EXPECT_FALSE(shown(widgets.nameGroup));
    EXPECT_FALSE(label->IsNameShown());
    EXPECT_EQ(Utf8(widgets.nameText->get_text()), "Ferryman");
    label->SetNameVisible(true);
    EXPECT_TRUE(shown(widgets.nameGroup));
    body->SetName(Text(""));

    // The fill follows the label's fill; an animated fill hides the bar at its end.
    label->SetHpBarWanted(false);
    label->AnimateHpFill(0.5f, 1.0f);
    EXPECT_TRUE(shown(widgets.hpBarGroup)) << "shown while the fill moves";
    for (int i = 0; i < 10; ++i)
    {
        Frame(0.1);
        label->Update();
    }
    EXPECT_FLOAT_EQ(widgets.hpFill->get_fillAmount(), 0.5f);
    EXPECT_FALSE(shown(widgets.hpBarGroup));

    // Speech: 10 characters keep their own width, 11 take the fixed width (20 points x 10); a new
    // style sets the text's colour and alignment, the margins and the shadow; style 0 keeps them.
    ASSERT_NE(widgets.speechSizer, nullptr);
    EXPECT_FLOAT_EQ(label->GetSpeechWidth(), 200.0f);
    struct Speech
    {
        int32_t style;
        const char* text;
        bool wide;
        uint8_t rgb[3];
        int32_t alignment;
        int32_t left, top, bottom;
        bool shadow;
    } const speeches[] = {
        {196, "0123456789", false, {245, 245, 245}, 4, 50, 15, 10, true},
        {126, "0123456789A", true, {150, 82, 54}, 1, 20, 20, 20, false},
        {0, "Mind the ford", true, {150, 82, 54}, 1, 20, 20, 20, false},
        {196, "Hello", false, {245, 245, 245}, 4, 50, 15, 10, true},
    };
    for (const Speech& c : speeches)
    {
        label->ShowSpeech(c.style, Text(c.text), 3.0f);
        EXPECT_TRUE(shown(widgets.speechBg->get_gameObject())) << c.text;
        EXPECT_EQ(Utf8(widgets.speechText->get_text()), c.text);
        EXPECT_EQ(widgets.speechSizer->get_enabled(), c.wide) << c.text;
        EXPECT_FLOAT_EQ(widgets.speechSizer->get_preferredWidth(), c.wide ? 200.0f : 0.0f) << c.text;
        const Color colour = widgets.speechText->get_color();
        EXPECT_NEAR(colour.r * 255.0f, c.rgb[0], 0.5f) << c.text;
        EXPECT_NEAR(colour.g * 255.0f, c.rgb[1], 0.5f) << c.text;
        EXPECT_NEAR(colour.b * 255.0f, c.rgb[2], 0.5f) << c.text;
        EXPECT_EQ(widgets.speechText->get_alignment(), c.alignment) << c.text;
        NuvraEngine::RectOffset* margins = widgets.speechPadding->get_padding();
        EXPECT_EQ(margins->get_left(), c.left) << c.text;
        EXPECT_EQ(margins->get_top(), c.top) << c.text;
        EXPECT_EQ(margins->get_bottom(), c.bottom) << c.text;
        EXPECT_EQ(widgets.speechShadow->get_enabled(), c.shadow) << c.text;
    }
    // The bubble stands where the title would, the title group hidden.
    EXPECT_FLOAT_EQ(y(widgets.speechBg), 0.0f) << "no name shown";
    for (int i = 0; i < 32; ++i)
    {
        Frame(0.1);
        label->Update();
    }
    EXPECT_FALSE(shown(widgets.speechBg->get_gameObject())) << "the speech's seconds ran out";

    // Given back to the pool, the label shows nothing.
    body->ResetForReuse();
    EXPECT_FALSE(shown(widgets.nameGroup));
    EXPECT_FALSE(shown(widgets.titleGroup));
    NuvraEngine::Object::DestroyImmediate(bodyObject);
    NuvraEngine::Object::DestroyImmediate(prefab);
}
