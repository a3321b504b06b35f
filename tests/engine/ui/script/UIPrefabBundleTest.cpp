// Control prefabs from the UI writer, packed into a bundle, downloaded into a web stream,
// extracted and loaded through the bundle's preload path, instantiated under a canvas: the
// controls wake with their references into their own copy (target graphics, fill and handle
// rects, the toggles' group), the image repairs its stored fill, and damaged prefabs (a component
// left out of the file, a record cut short) load with the reader's error and nothing crashes.
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/AssetBundleUtility.h"
#include "engine/serialize/assets/LoadAssetBundleOperation.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/files/MemoryFileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"

#include <chrono>
#include <functional>
#include <type_traits>
#include <thread>

using namespace NuvraEngine;
namespace UIControls = NuvraEngine::UI;

namespace
{
// Shares one canvas and one sprite set among the tests and runs each through the same steps:
// Bundle writes and mounts the prefabs, LoadPrefab or LoadAsset fetches one by name, and Place
// makes a copy in the scene. Streams, bundles and copies are noted in three lists as they are
// made, so the destructor can undo them even when an assertion ends a test early.
class UIPrefabBundleTest : public UIScriptTest
{
protected:
    UIPrefabBundleTest()
    {
        InstallScriptFieldSerialization();
        // The bundle's files live under a "mem:/" path, as the corruption message checked below
        // shows, so a file system without a memory part is torn down and built again. The factory
        // has to be installed before CreateFileSystem for the new one to have that part.
        if (GetFileSystem() == nullptr || GetFileSystem()->MemoryFileSystem() == nullptr)
        {
            DestroyFileSystem();
            InstallMemoryFileSystemFactory();
            CreateFileSystem();
        }
        // The fixture is constructed anew for each test while the class registry outlives it, so
        // the class is registered only when it can't be found yet.
        if (FindClassByID(Nuvra::AssetBundle::kClassID) == nullptr)
        {
            RegisterClassCallback(Nuvra::AssetBundle::kClassID, &Nuvra::AssetBundle::RegisterClassRecord, nullptr,
                                  nullptr, nullptr);
            InitializeClassRegistry();
        }
        // Bundle passes this set to the writer, so it must be filled before the first bundle is
        // built.
        for (const UISpriteSpec& spec : DefaultUISpriteSpecs())
            sprites.Add(spec);
        canvas = MakeCanvas("Canvas");
    }

    // Runs before the base destructor, so the canvas is still there while the copies below it are
    // destroyed. The order goes from users to what they use: copies, then bundles, the streams the
    // bundles were extracted from, the preload manager, and last the loaded objects with the
    // persistent manager.
    ~UIPrefabBundleTest() override
    {
        for (GameObject* clone : m_Clones)
            Object::DestroyImmediate(clone);
        // The list holds instance IDs instead of pointers. A bundle that a test has already
        // unloaded gives null here and is skipped, where a kept pointer would dangle.
        for (int32_t id : m_Bundles)
            if (auto* bundle = dynamic_cast<Nuvra::AssetBundle*>(Nuvra::Object::IDToPointer(id)))
                UnloadAssetBundleFiles(*bundle, true);
        for (WebStream* stream : m_Streams)
            stream->Release();
        DeletePreloadManager();
        if (GetPersistentManagerPtr() != nullptr)
        {
            // The IDs are copied out first because destroying objects while walking the instance
            // table could invalidate the iterator. Only positive IDs are taken; objects with zero
            // or negative IDs are left to their own owners.
            std::vector<int32_t> loaded;
            for (const auto& item : Nuvra::Object::GetInstanceIDTable())
                if (item.first > 0)
                    loaded.push_back(item.first);
            for (int32_t id : loaded)
                DestroyObjectWithInstanceID(id);
            CleanupPersistentManager();
        }
        // Puts back the hooks that were in place before the constructor body ran, so the next test
        // doesn't inherit this one's.
        SetPersistentManagerHooks(&m_PreviousHooks);
    }

    // The bundle of the prefabs, written (before any persistent manager exists), downloaded and
    // extracted; null when refused.
    Nuvra::AssetBundle* Bundle(const std::string& name, const std::vector<UIPrefabSpec>& prefabs,
                               const std::vector<UIPrefabDamage>& damage = {})
    {
        // EXPECT is used instead of ASSERT because ASSERT can only return from a void function.
        // When the writer refuses the prefabs, its error text is reported here and the caller's
        // own null check on the bundle ends the test.
        std::string error;
        const std::vector<uint8_t> container = BuildUIPrefabBundle(name, sprites, prefabs, error, damage);
        EXPECT_FALSE(container.empty()) << error;
        // The stream is retained and listed before any data reaches it, so the destructor has a
        // reference to release whatever happens next. It stays alive for the whole test, since the
        // bundle is extracted from it.
        auto* stream = new WebStream(nullptr, Hash128(), 0);
        stream->Retain();
        m_Streams.push_back(stream);
        // The whole container is handed over in one call, and WaitAndUpdate has to follow before
        // the extraction below reads from the stream.
        stream->FeedDownloadedData(container.data(), container.size(), true);
        stream->WaitAndUpdate();
        // The manager is made only after BuildUIPrefabBundle has finished, and the ID counters are
        // raised once, on creation. Each test here calls Bundle once; a second call would find the
        // manager in place and do its writing with the manager present.
        if (GetPersistentManagerPtr() == nullptr)
            CreatePathNamePersistentManager()->RaiseInstanceIDCounters();
        Nuvra::AssetBundle* bundle = ExtractAssetBundle(stream, name.c_str(), true);
        if (bundle != nullptr)
            m_Bundles.push_back(bundle->GetInstanceID());
        return bundle;
    }

    // The bundle's game object of that name through the preload manager; null when none.
    static Nuvra::GameObject* LoadPrefab(Nuvra::AssetBundle& bundle, const char* name)
    {
        // An asset of another class, or none, comes back as null through the cast. Names are
        // looked up as the tests give them: the prefab "Bare Button" is asked for as "bare
        // button", so they rely on a lookup that ignores case.
        return dynamic_cast<Nuvra::GameObject*>(LoadAsset(bundle, name, Nuvra::GameObject::kClassID));
    }

    // Starts a load operation and drives it to its end from this thread. The result is null both
    // when the bundle has no such asset and when the operation does not finish in time.
    static Nuvra::Object* LoadAsset(Nuvra::AssetBundle& bundle, const char* name, int32_t classID)
    {
        LoadAssetBundleOperation* load = LoadAssetBundleOperation::Create(bundle, name, classID, false);
        // There is no engine loop in the test, so the preload manager is updated by hand. With a
        // sleep of at least 1 ms per round, 5000 rounds give a load about five seconds or more
        // before the test fails instead of hanging.
        for (int frame = 0; frame < 5000 && !load->IsDone(); ++frame)
        {
            GetPreloadManager().UpdatePerFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The asset is read before Release, because the operation may not be used once this
        // reference is given up.
        Nuvra::Object* asset = load->IsDone() ? load->GetAsset() : nullptr;
        load->Release();
        return asset;
    }

    // A copy of the loaded prefab under the canvas.
    GameObject* Place(Nuvra::GameObject* prefab)
    {
        // Instantiate works on the script-side object, so the native prefab is exchanged for its
        // wrapper first. The dynamic_cast checks that the wrapper really is a GameObject;
        // otherwise null is returned and the caller's assertion reports it.
        auto* original = dynamic_cast<GameObject*>(reinterpret_cast<System::Object*>(Scripting::WrapperForObject(prefab)));
        if (original == nullptr)
            return nullptr;
        GameObject* clone = Object::Instantiate<GameObject>(original);
        // Listed before it is parented, so the destructor removes the copy even if a later step of
        // the test fails.
        m_Clones.push_back(clone);
        clone->get_transform()->SetParent(canvas->get_transform(), false);
        return clone;
    }

    // The path is relative to root and uses slashes for deeper levels, as in "Fill Area/Fill". A
    // path that matches nothing gives null, so callers can assert on the result.
    static GameObject* Child(GameObject* root, const char* path)
    {
        Transform* found = root->get_transform()->Find(Text(path));
        return found != nullptr ? found->get_gameObject() : nullptr;
    }


    UISpriteSet sprites;
    // Made through MakeCanvas, which records it with the base fixture; the base destructor
    // destroys it, not this class.
    GameObject* canvas = nullptr;

private:
    // Initialised before the constructor body, and so before InstallScriptFieldSerialization runs.
    // Moving this into the body after that call would save the hooks it is meant to get rid of.
    PersistentManagerHooks m_PreviousHooks = GetPersistentManagerHooks();
    // Each entry carries the one reference taken in Bundle and given back in the destructor.
    std::vector<WebStream*> m_Streams;
    std::vector<int32_t> m_Bundles;
    std::vector<GameObject*> m_Clones;
};

// Packs the stock control prefabs and two special ones into a single bundle, then checks them in
// separate scopes. Each scope places its own copy, so values changed in one, such as a slider's
// position, don't reach another.
TEST_F(UIPrefabBundleTest, ControlPrefabsLoadFromTheBundleAndWakeWithTheirOwnReferences)
{
    // A button with no target graphic stored finds its image when it wakes; a dial image holds a
    // fill the setters would have refused.
    UIPrefabSpec bare{"Bare Button", {{"Bare Button", -1, UIRectSpec{}, {UIComponent<UIControls::Image>(), UIComponent<UIControls::Button>()}}}};
    UIPrefabSpec dial{"Dial", {{"Dial", -1, UIRectSpec{}, {UIComponent<UIControls::Image>([](UIControls::Image& image, const UIPrefabParts& parts) {
        image.set_sprite(parts.Sprite("Dial"));
        image.set_type(UIControls::ImageType::Filled);
        image.set_fillMethod(UIControls::FillMethod::Vertical);
        image.set_fillOrigin(3);
        // Writes the field by its name, past set_fillAmount, so that the file really holds 1.7.
        SetStoredFloat(&image, "m_FillAmount", 1.7f);
    })}}}};
    std::vector<UIPrefabSpec> prefabs = UIControlPrefabs();
    prefabs.push_back(bare);
    prefabs.push_back(dial);
    Nuvra::AssetBundle* bundle = Bundle("controls", prefabs);
    ASSERT_NE(bundle, nullptr);

    {
        SCOPED_TRACE("sprite");
        auto* frame = dynamic_cast<Nuvra::Sprite*>(LoadAsset(*bundle, "Background", Nuvra::Sprite::kClassID));
        ASSERT_NE(frame, nullptr);
        // The sprite comes from the set filled in the constructor, so these border, padding and
        // width values follow its "Background" entry and have to change with it.
        EXPECT_EQ(frame->m_Border.x, 14.0f);
        EXPECT_EQ(frame->GetPadding().x, 4.0f);
        EXPECT_EQ(frame->GetPadding().w, 4.0f);
        EXPECT_EQ(frame->m_RD.textureRect.width, 64.0f);
    }
    {
        SCOPED_TRACE("button");
        GameObject* button = Place(LoadPrefab(*bundle, "Button"));
        ASSERT_NE(button, nullptr);
        auto* control = button->GetComponent<UIControls::Button>();
        auto* image = button->GetComponent<UIControls::Image>();
        ASSERT_NE(control, nullptr);
        ASSERT_NE(image, nullptr);
        // Compares pointers: a reference that was not redirected during the copy would still point
        // at the prefab's image and fail here, although both images look the same.
        EXPECT_EQ(control->get_highlightGraphic(), image) << "the copy's own image";
        ASSERT_NE(image->get_sprite(), nullptr);
        EXPECT_EQ(Utf8(image->get_sprite()->get_name()), "UISprite");
        EXPECT_EQ(image->get_sprite()->get_border().x, 4.0f);
        EXPECT_EQ(image->get_type(), UIControls::ImageType::Sliced);
        EXPECT_EQ(RectOf(button)->get_sizeDelta().x, 160.0f);
    }
    {
        SCOPED_TRACE("bare button");
        GameObject* button = Place(LoadPrefab(*bundle, "bare button"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetComponent<UIControls::Button>()->get_highlightGraphic(),
                  button->GetComponent<UIControls::Image>());
    }
    {
        SCOPED_TRACE("dial");
        GameObject* dialObject = Place(LoadPrefab(*bundle, "dial"));
        ASSERT_NE(dialObject, nullptr);
        auto* image = dialObject->GetComponent<UIControls::Image>();
        // The stored 1.7 comes back as 1.0 and the origin 3 as 0, while the valid fill method is
        // kept. The repair therefore changes the values that are out of range and leaves the rest.
        EXPECT_EQ(image->get_fillAmount(), 1.0f);
        EXPECT_EQ(image->get_fillOrigin(), 0);
        EXPECT_EQ(image->get_fillMethod(), UIControls::FillMethod::Vertical);
    }
    {
        SCOPED_TRACE("toggle group");
        GameObject* root = Place(LoadPrefab(*bundle, "toggle group"));
        ASSERT_NE(root, nullptr);
        auto* group = root->GetComponent<UIControls::ToggleGroup>();
        ASSERT_NE(group, nullptr);
        UIControls::Toggle* toggles[3] = {};
        for (int i = 0; i < 3; ++i)
        {
            // The children are numbered from one: i = 0 looks for "Toggle 1" and then for its mark
            // at "Toggle 1 Background/Toggle 1 Checkmark". Only that first toggle is stored as on.
            GameObject* member = Child(root, ("Toggle " + std::to_string(i + 1)).c_str());
            ASSERT_NE(member, nullptr) << i;
            toggles[i] = member->GetComponent<UIControls::Toggle>();
            ASSERT_NE(toggles[i], nullptr) << i;
            EXPECT_EQ(toggles[i]->get_group(), group) << i;
            EXPECT_EQ(toggles[i]->get_isOn(), i == 0) << i;
            EXPECT_EQ(toggles[i]->get_checkGraphic(),
                      Child(member, ("Toggle " + std::to_string(i + 1) + " Background/Toggle " + std::to_string(i + 1) +
                                     " Checkmark")
                                        .c_str())
                          ->GetComponent<UIControls::Image>())
                << i;
        }
        EXPECT_TRUE(group->AnyOn());
        // The members are in the copy's group: switching one on switches the first off.
        toggles[2]->set_isOn(true);
        EXPECT_FALSE(toggles[0]->get_isOn());
        EXPECT_TRUE(toggles[2]->get_isOn());
    }
    {
        SCOPED_TRACE("slider");
        GameObject* root = Place(LoadPrefab(*bundle, "slider"));
        ASSERT_NE(root, nullptr);
        auto* slider = root->GetComponent<UIControls::Slider>();
        ASSERT_NE(slider, nullptr);
        GameObject* fill = Child(root, "Fill Area/Fill");
        GameObject* handle = Child(root, "Handle Slide Area/Handle");
        ASSERT_NE(fill, nullptr);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(slider->get_fillRect(), RectOf(fill));
        EXPECT_EQ(slider->get_handleRect(), RectOf(handle));
        // The slider tints its handle, not its fill, so the graphic is expected on the handle's
        // object.
        EXPECT_EQ(slider->get_highlightGraphic(), handle->GetComponent<UIControls::Image>());
        // The fill ends where the handle sits, so both anchors are expected at the value itself.
        // That holds while the prefab's slider runs from 0 to 1, from left to right.
        slider->set_value(0.3f);
        EXPECT_FLOAT_EQ(RectOf(fill)->get_anchorMax().x, 0.3f);
        EXPECT_FLOAT_EQ(RectOf(handle)->get_anchorMin().x, 0.3f);
    }
    {
        SCOPED_TRACE("scrollbar");
        GameObject* root = Place(LoadPrefab(*bundle, "scrollbar"));
        ASSERT_NE(root, nullptr);
        auto* scrollbar = root->GetComponent<UIControls::Scrollbar>();
        ASSERT_NE(scrollbar, nullptr);
        GameObject* handle = Child(root, "Sliding Area/Handle");
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(scrollbar->get_handle(), RectOf(handle));
        EXPECT_FLOAT_EQ(scrollbar->get_handleSize(), 0.2f);
        // The handle takes 0.2 of the track and the remaining 0.8 is its travel. At position 1 it
        // starts at 1 * 0.8 = 0.8 and ends at 0.8 + 0.2 = 1.0.
        scrollbar->set_position(1.0f);
        EXPECT_FLOAT_EQ(RectOf(handle)->get_anchorMin().x, 0.8f);
        EXPECT_FLOAT_EQ(RectOf(handle)->get_anchorMax().x, 1.0f);
    }
    {
        SCOPED_TRACE("scroll view");
        GameObject* root = Place(LoadPrefab(*bundle, "scroll view"));
        ASSERT_NE(root, nullptr);
        auto* scroll = root->GetComponent<UIControls::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        GameObject* viewport = Child(root, "Viewport");
        GameObject* content = Child(root, "Viewport/Content");
        GameObject* bar = Child(root, "Scrollbar Vertical");
        ASSERT_NE(viewport, nullptr);
        ASSERT_NE(content, nullptr);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(scroll->get_content(), RectOf(content));
        EXPECT_EQ(scroll->get_viewport(), RectOf(viewport));
        EXPECT_EQ(scroll->get_verticalScrollbar(), bar->GetComponent<UIControls::Scrollbar>())
            << "written after the scrollbar it points at";
        EXPECT_NE(viewport->GetComponent<UIControls::RectMask2D>(), nullptr);
        EXPECT_EQ(scroll->get_movement(), UIControls::ContentMovement::Clamped);
        // The content (200 high) scrolls 108 units past the 92-unit viewport; moved up by 40 of
        // them, the bar follows: (108 - 40) / 108 from the bottom.
        RectOf(content)->set_anchoredPosition(Vector2{0, 40});
        // The stage is run by hand because the test does not wait for a canvas update. It must
        // come between moving the content and reading the bar, as this is the step expected to
        // pass the new position on.
        scroll->Rebuild(UIControls::CanvasUpdateStage::AfterLayout);
        EXPECT_NEAR(bar->GetComponent<UIControls::Scrollbar>()->get_position(), 68.0f / 108.0f, 1e-4f);
    }
    // Walks the enum by number, so its values must run from 0 without gaps and UserDefined must
    // stay the last. The prefab names are built from the same UIContentTypeName text, giving one
    // input field prefab per type.
    for (int32_t type = 0; type <= int32_t(UIControls::ContentType::UserDefined); ++type)
    {
        const auto contentType = UIControls::ContentType(type);
        SCOPED_TRACE(UIContentTypeName(contentType));
        GameObject* root = Place(LoadPrefab(*bundle, (std::string("input field ") + UIContentTypeName(contentType)).c_str()));
        ASSERT_NE(root, nullptr);
        auto* field = root->GetComponent<UIControls::InputField>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->get_contentType(), contentType);
        EXPECT_EQ(field->get_labelText(), Child(root, "Text")->GetComponent<UIControls::Text>());
        EXPECT_EQ(field->get_emptyHint(), Child(root, "Placeholder")->GetComponent<UIControls::Graphic>());
        // This type also fixes several other settings of the field, so they are checked as a
        // group: they must agree with one another after loading.
        if (contentType == UIControls::ContentType::HiddenDigits)
        {
            EXPECT_EQ(field->get_characterLimit(), 4);
            EXPECT_EQ(field->get_lineMode(), UIControls::LineMode::OneLine);
            EXPECT_EQ(field->get_inputType(), UIControls::InputType::Masked);
            EXPECT_EQ(int32_t(field->get_keyboardType()), 4);
            EXPECT_EQ(field->get_validation(), UIControls::ValidationRule::IntegerRule);
        }
    }
    // Placed after all the loads, since it counts over the log of the whole test: no control may
    // have been read with a layout message.
    EXPECT_EQ(CountLogged("serialization layout"), 0);
}

TEST_F(UIPrefabBundleTest, DamagedPrefabsLoadWithTheReadersErrorAndNothingCrashes)
{
    // The button's image left out of the file (its game object and the button still name it), and
    // the slider's record cut in half.
    const std::vector<UIPrefabDamage> damage = {
        {UIPrefabDamage::Kind::MissingComponent, "Button", 0, Runtime::ClassOf<UIControls::Image>()},
        {UIPrefabDamage::Kind::CutRecord, "Slider", 0, Runtime::ClassOf<UIControls::Slider>()},
    };
    // The damage is applied while the container is written and names its prefab and component
    // class. The bundle itself still mounts; the errors appear only when the single prefabs are
    // loaded.
    Nuvra::AssetBundle* bundle = Bundle("damaged", {UIButtonPrefab(), UISliderPrefab()}, damage);
    ASSERT_NE(bundle, nullptr);

    Nuvra::GameObject* buttonPrefab = LoadPrefab(*bundle, "button");
    ASSERT_NE(buttonPrefab, nullptr);
    GameObject* button = Place(buttonPrefab);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponent<UIControls::Image>(), nullptr);
    auto* control = button->GetComponent<UIControls::Button>();
    ASSERT_NE(control, nullptr);
    // On waking, the button looks for an image on its own object, as the bare button does in the
    // test above, but here there is none. op_Implicit is used so that a plain null and a reference
    // to an object that doesn't exist both count as empty.
    EXPECT_FALSE(Object::op_Implicit(control->get_highlightGraphic()));

    // Counted after the copy was placed, and exactly once: the prefab is cleaned up when it loads,
    // so copying it must not raise the message again.
    EXPECT_EQ(CountLogged("Component MonoBehaviour could not be loaded when loading game object. Cleaning up!"), 1);

    // The cut record: the reader stops at the record's end and names the file (each time the
    // record is read); the prefab loads with what could be read, and a copy can be placed.
    Nuvra::GameObject* sliderPrefab = LoadPrefab(*bundle, "slider");
    // The path in the message is built from the bundle's name "damaged", so renaming the bundle
    // above means changing this text too.
    EXPECT_GE(CountLogged("The file 'mem:/CAB-damaged/CAB-damaged' is corrupted!"), 1);
    ASSERT_NE(sliderPrefab, nullptr);
    GameObject* slider = Place(sliderPrefab);
    ASSERT_NE(slider, nullptr);
    // Only the slider component's record was cut. The records of the child objects are whole, so
    // the hierarchy down to the handle must still be there.
    EXPECT_NE(Child(slider, "Handle Slide Area/Handle"), nullptr);
}
// A control's stored listeners (what a prefab's author binds in the data) come through the bundle
// with the control: each value event of a loaded copy still holds its listener, aimed at the
// copy's own target, and reaches it with the event's value (the button's with its stored one).
TEST_F(UIPrefabBundleTest, LoadedControlsKeepTheListenersStoredOnTheirEvents)
{
    using NuvraEngine::Events::EngineEventBase;
    using NuvraEngine::Events::ListenerArgumentMode;
    // One row per control event. The event function is used twice, first on the objects being
    // written, to add the listener, and later on the loaded copy, to find the same event again, so
    // both sides are sure to mean the same one.
    struct Case
    {
        UIPrefabSpec prefab;
        const char* method;
        ListenerArgumentMode mode;
        // The control's event on the prefab's root or a copy's.
        std::function<EngineEventBase*(GameObject*)> event;
        // Casts the event to its concrete type without a check, so it has to name exactly the type
        // that the row's event function returns.
        std::function<void(EngineEventBase*)> fire;
        const char* logged;
    };
    // The pointer argument is always null and only carries the control's type. The search covers
    // children as well, because in some prefabs, such as the toggle group, the control is not on
    // the root.
    const auto first = [](GameObject* root, auto* typeTag) {
        using Control = std::remove_pointer_t<decltype(typeTag)>;
        auto* found = root->GetComponentsInChildren<Control>(true);
        return found->GetLength() > 0 ? found->At(0) : nullptr;
    };
    // Every listener stores the bool true, but only a row with BoolArgument passes it on: the
    // button's event has no value and logs "OnBool true". With EventArguments the event's own
    // value wins, so the toggle row invoked with false logs "OnBool false" in spite of the stored
    // true.
    std::vector<Case> cases = {
        {UIButtonPrefab(), "OnBool", ListenerArgumentMode::BoolArgument,
         [first](GameObject* root) -> EngineEventBase* { return first(root, (UIControls::Button*)nullptr)->get_onClick(); },
         [](EngineEventBase* event) { static_cast<UIControls::ButtonClickEvent*>(event)->Invoke(); }, "OnBool true"},
        {UIToggleGroupPrefab(), "OnBool", ListenerArgumentMode::EventArguments,
         [first](GameObject* root) -> EngineEventBase* { return first(root, (UIControls::Toggle*)nullptr)->get_onValueChanged(); },
         [](EngineEventBase* event) { static_cast<UIControls::ToggleValueEvent*>(event)->Invoke(false); }, "OnBool false"},
        {UISliderPrefab(), "OnFloat", ListenerArgumentMode::EventArguments,
         [first](GameObject* root) -> EngineEventBase* { return first(root, (UIControls::Slider*)nullptr)->get_onValueChanged(); },
         [](EngineEventBase* event) { static_cast<UIControls::SliderValueEvent*>(event)->Invoke(0.25f); }, "OnFloat 0.250000"},
        {UIScrollbarPrefab(), "OnFloat", ListenerArgumentMode::EventArguments,
         [first](GameObject* root) -> EngineEventBase* { return first(root, (UIControls::Scrollbar*)nullptr)->get_onPositionChanged(); },
         [](EngineEventBase* event) { static_cast<UIControls::ScrollbarValueEvent*>(event)->Invoke(0.5f); }, "OnFloat 0.500000"},
        {UIScrollViewPrefab(), "OnVector", ListenerArgumentMode::EventArguments,
         [first](GameObject* root) -> EngineEventBase* { return first(root, (UIControls::ScrollRect*)nullptr)->get_onValueChanged(); },
         [](EngineEventBase* event) { static_cast<UIControls::ScrollPositionEvent*>(event)->Invoke(Vector2{0.0f, 1.0f}); },
         "OnVector 0.000000 1.000000"},
        {UIInputFieldPrefab(UIControls::ContentType::PlainText, 0), "OnText", ListenerArgumentMode::EventArguments,
         [first](GameObject* root) -> EngineEventBase* { return first(root, (UIControls::InputField*)nullptr)->get_onEditEnded(); },
         [](EngineEventBase* event) { static_cast<UIControls::EditEndedEvent*>(event)->Invoke(Text("done")); }, "OnText done"},
        {UIInputFieldPrefab(UIControls::ContentType::PlainText, 0), "OnText", ListenerArgumentMode::EventArguments,
         [first](GameObject* root) -> EngineEventBase* { return first(root, (UIControls::InputField*)nullptr)->get_onValueChange(); },
         [](EngineEventBase* event) { static_cast<UIControls::TextChangedEvent*>(event)->Invoke(Text("typed")); }, "OnText typed"},
        {UIPrefabSpec{"Dropdown", {{"Dropdown", -1, UIRectSpec{}, {UIComponent<UIControls::Image>(), UIComponent<UIControls::Dropdown>()}}}},
         "OnInt", ListenerArgumentMode::EventArguments,
         [first](GameObject* root) -> EngineEventBase* { return first(root, (UIControls::Dropdown*)nullptr)->get_onValueChanged(); },
         [](EngineEventBase* event) { static_cast<UIControls::DropdownValueEvent*>(event)->Invoke(2); }, "OnInt 2"},
        {UIButtonPrefab(), "OnBool", ListenerArgumentMode::EventArguments,
         [first](GameObject* root) -> EngineEventBase* { return first(root, (UIControls::Image*)nullptr)->get_onCulledChanged(); },
         [](EngineEventBase* event) { static_cast<UIControls::CulledChangedEvent*>(event)->Invoke(true); }, "OnBool true"},
    };
    // Each prefab (renamed, so that the two input fields differ) gets a probe on its root that
    // its control's event names as its listener.
    std::vector<UIPrefabSpec> prefabs;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        UIPrefabSpec prefab = cases[i].prefab;
        prefab.name = "Listening " + std::to_string(i);
        // The root object is renamed together with the prefab, so that neither name still carries
        // the one shared by several rows.
        prefab.nodes[0].name = prefab.name;
        // The callback below keeps this reference and runs later, when the prefab's parts exist.
        // It stays valid because cases is not resized after this point and outlives the call to
        // Bundle.
        const Case& c = cases[i];
        prefab.nodes[0].components.push_back(UIComponent<TestValueProbe>([&c](TestValueProbe& probe, const UIPrefabParts& parts) {
            auto* listener = Runtime::New<NuvraEngine::Events::PersistentListener>();
            listener->Set(&probe, Text(c.method), c.mode);
            // Set on all listeners alike, so a row that wrongly used the stored argument instead
            // of the event's value would show it in the log.
            listener->get_arguments()->set_boolArgument(true);
            EngineEventBase* event = c.event(parts.Node(0));
            // The callback searches for the control from the root down, so the control's component
            // has to exist by the time the probe is set up.
            event->GetPersistentListeners()->AddListener(listener);
            // The list was changed directly and not by reading a file, so the event's step after
            // reading is called by hand to let it take in the new listener.
            event->OnAfterDeserialize();
        }));
        prefabs.push_back(prefab);
    }
    Nuvra::AssetBundle* bundle = Bundle("listeners", prefabs);
    ASSERT_NE(bundle, nullptr);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].logged);
        GameObject* copy = Place(LoadPrefab(*bundle, ("listening " + std::to_string(i)).c_str()));
        ASSERT_NE(copy, nullptr);
        EngineEventBase* event = cases[i].event(copy);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->GetPersistentListenerCount(), 1);
        // Moves on to the next row instead of ending the test, and keeps GetListener(0) from being
        // asked for an entry that may not exist.
        if (event->GetPersistentListenerCount() != 1)
            continue;
        // The target must be the probe on this copy; the prefab's own probe would also log the
        // right text, so the log alone could not tell them apart.
        EXPECT_EQ(event->GetPersistentListeners()->GetListener(0)->get_target(), copy->GetComponent<TestValueProbe>());
        // The log is shared by all probes and kept between rows. Clearing it just before the event
        // fires makes the comparison below also prove that the listener was called exactly once.
        TestValueProbe::Log().clear();
        cases[i].fire(event);
        EXPECT_EQ(TestValueProbe::Log(), std::vector<std::string>{cases[i].logged});
    }
}
} // namespace
