/*
 * Runs a scripted show of the dialog, the tips and a drop-down as one coroutine, started at most
 * once from the scene-start hook. The coroutine steps through waiting for the tables, loading the
 * prefabs from their own bundle, putting the table bundle back, and showing everything at a fixed
 * frame. After that the demo is driven by input: the dialog's static callbacks log presses and
 * reopen it, and a watcher component polls the drop-down for changes. The start flag, press count
 * and scene font sit in one shared state object, because the free functions and callbacks have no
 * instance to keep them in.
 */
#include "tools/demo/windows/DemoPrompts.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Utilities/CommandLine.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMesh.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/ui/DropdownItem.h"
#include "game/ui/DropdownList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowLoadTask.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/world/startup/StartupTableLoad.h"
#include "tools/windows/PromptWindowPrefabs.h"
#include "platform/ios/NSBundle.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <string>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using System::String;
using UIText = NuvraEngine::UI::Text;

// Names and values run in parallel, and the template index of a button's callback picks its name
// here. With index 1 the log reads "button middle (value 11)".
constexpr const char* kButtonNames[3] = {"left", "middle", "right"};
constexpr int32_t kButtonValues[3] = {10, 11, 12};
constexpr uint16_t kRewardItem = 2;
constexpr int32_t kRewardCount = 250;
constexpr uint32_t kRewardItemName = 501;
// The frame the prompts show at (the start-up tables are in by frame 20 or so, the prompts'
// prefabs a few frames later), so that a scenario's ticks find them.
constexpr int32_t kShowFrame = 40;
// The frames the prefab loads may take before the demo gives up on them.
constexpr int32_t kLoadFrames = 60;

// State shared by the start hook, the coroutine and the button callbacks. The font stays null
// until Show looks it up, so texts must not be given the font before then.
struct DemoPromptsState
{
    bool started = false;
    int32_t presses = 0;
    NuvraEngine::Font* font = nullptr;
};

// The function-local static is built on the first call, so it does not depend on the order in
// which globals are set up.
DemoPromptsState& PromptsState()
{
    static DemoPromptsState state;
    return state;
}

void LogPrompts(const std::string& text)
{
    NuvraEngine::Debug::Log(String::NewUtf8(("Demo prompts: " + text).c_str()));
}

String* Utf8(const char* text)
{
    return String::NewUtf8(text);
}

// An element stretched between two anchor points of its parent (fractions, y from the bottom).
GameObject* Anchored(const char* name, GameObject* parent, float x0, float y0, float x1, float y1)
{
    auto* object = Runtime::New<GameObject>(Utf8(name));
    object->set_layer(UIMgr::kUIObjectLayer);
    auto* rect = object->AddComponent<NuvraEngine::RectTransform>();
    if (parent != nullptr)
        object->get_transform()->SetParent(parent->get_transform(), false);
    // With a zero size delta and a zero offset the rectangle is exactly the area between its
    // anchors: 0, 0, 1, 1 fills the parent, and 0, 0.5, 1, 1 would take its upper half.
    rect->set_anchorMin(Vector2{x0, y0});
    rect->set_anchorMax(Vector2{x1, y1});
    rect->set_sizeDelta(Vector2{0.0f, 0.0f});
    rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
    return object;
}

// The root is made without a parent and stretched over the full area, and its place in the
// hierarchy is left to AttachToLayer.
GameObject* WindowRoot(UIMgr* ui, const char* name, UILayer layer)
{
    GameObject* root = Anchored(name, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
    ui->AttachToLayer(root, layer);
    return root;
}

// The font size of a prompt text by its name.
int32_t FontSizeOf(const std::string& name)
{
    using P = PromptPrefabLayout;
    if (name == "Title")
        return P::kTitleFontSize;
    if (name == "Body")
        return P::kBodyFontSize;
    // This is a prefix test, since rfind from position 0 can match only at the start. A name such
    // as "TipText2" gets the tip size, while any name not matched so far falls back to the label
    // size.
    return name.rfind("TipText", 0) == 0 ? P::kTipFontSize : P::kLabelFontSize;
}

// The texts of a loaded prefab (stored without a font) take the scene's font. The player's clone
// keeps a text's own fields but not its font settings (a nested stored class of the UI's
// assembly), so each gets its size and alignment from the prefab's layout again.
void GiveTextsTheFont(GameObject* root)
{
    // The true argument takes in inactive children too, so texts that are hidden now have their
    // font by the time they are switched on.
    auto* texts = root->GetComponentsInChildren<UIText>(true);
    for (int32_t i = 0; i < texts->GetLength(); ++i)
    {
        UIText* text = texts->At(i);
        text->set_font(PromptsState().font);
        // The size hangs on the object's name alone, so renaming a text in the prefab changes its
        // size here without any error.
        text->set_fontSize(FontSizeOf(text->get_gameObject()->get_name()->ToUtf8()));
        text->set_alignment(PromptPrefabLayout::kTextAlignment);
    }
}

// The loaded drop-down in the top left corner of a holder on the popup layer.
void PlaceDropdown(UIMgr* ui, NuvraEngine::Object* prefab)
{
    GameObject* root = WindowRoot(ui, "Demo Dropdown", UILayer::Popup);
    // The cast gives null for anything that is not a GameObject, and the check below treats that
    // like a failed clone. The holder made above then simply stays empty.
    auto* owner = Runtime::As<GameObject>(NuvraEngine::Object::Instantiate(prefab));
    if (!NuvraEngine::Object::op_Implicit(owner))
        return;
    owner->get_transform()->SetParent(root->get_transform(), false);
    GiveTextsTheFont(owner);
    DropdownList* list = owner->GetComponent<DropdownList>();
    if (list == nullptr)
        return;
    // Init comes after the first font pass, and the header needs a pass of its own because it
    // exists only from here on.
    list->Init();
    // The header, cloned from an item at run time, takes the font and its settings again.
    if (list->Header != nullptr)
        GiveTextsTheFont(list->Header->get_gameObject());
    auto* watch = owner->AddComponent<Demo::DropdownWatch>();
    watch->list = list;
    // Takes the key selected by Init as the starting point. With the field's default of -1, the
    // first Update would log the starting key as if somebody had chosen it.
    watch->lastKey = list->GetSelectedKey();
}

// The reward's item row and the texts of the prompts, beside the tables' own.
void StoreDemoTexts()
{
    DataMgr* data = DataMgr::get_Instance();
    const std::pair<uint32_t, const char*> texts[] = {
        {RewardPromptUtil::kHeaderText, "Rewards:"}, {RewardPromptUtil::kLineText, "{0} x{1}"}, {kRewardItemName, "Silver"}};
    // With no text table loaded, an empty one is stored so the demo's texts have somewhere to go.
    // If there is still none after that, the method gives up, and the item row below is not stored
    // either.
    if (data->GetTextTable() == nullptr)
        data->StoreTextTable(System::ArrayOf<TextTable>::New(0));
    if (data->GetTextTable() == nullptr)
        return;
    for (const auto& [id, text] : texts)
        data->GetTextTable()->Set(id, Utf8(text));
    ItemRow row{};
    // Init runs before the fields are set, so the row ends with id 2 and the name text 501 stored
    // above, which is how the item comes to be called "Silver".
    row.Init(0);
    row.id = kRewardItem;
    row.nameText = kRewardItemName;
    row.grade = 3;
    if (data->GetItemTable() == nullptr)
        data->StoreItemRows(System::ArrayOf<ItemRow>::New(0));
    if (data->GetItemTable() != nullptr)
        data->GetItemTable()->Set(kRewardItem, row);
}

// Declared ahead because the calls form a ring: the callback shows the dialog, the dialog asks for
// the button callbacks, and those take this function's address.
template <int Index>
void OnDialogButton(System::Object*, int32_t value);

// Each index yields a separate static function, so a press knows its button without a target
// object; that is why the delegate's target is null.
template <int Index>
DialogCallback* ButtonCallback()
{
    return static_cast<DialogCallback*>(
        System::Delegate::Of<&OnDialogButton<Index>>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

void ShowDialog()
{
    // The left button is passed only a callback and a value, while the middle and right ones also
    // bring their captions, "Later" and "Take".
    PromptMgr::get_Instance()->ShowThreeButtonDialog(Utf8("Rewards waiting"), Utf8("Take them now or later?"),
                                                     ButtonCallback<0>(), kButtonValues[0], ButtonCallback<1>(),
                                                     kButtonValues[1], Utf8("Later"), ButtonCallback<2>(),
                                                     kButtonValues[2], Utf8("Take"), 4);
}

// Logs the press; the dialog shows again (from within the press, so it stays open) until each
// button was pressed once.
template <int Index>
void OnDialogButton(System::Object*, int32_t value)
{
    std::string line("button ");
    line.append(kButtonNames[Index]).append(" (value ").append(std::to_string(value)).append(")");
    LogPrompts(line);
    // The count goes up before the test: the first two presses give 1 and 2 and show the dialog
    // again, the third gives 3 and does not. Presses are counted whichever button they come from.
    if (++PromptsState().presses < 3)
        ShowDialog();
}

// Waits for the UI manager's root and the start-up tables, loads windows 1 and 5 and the
// drop-down from the prompts bundle (the asset loads served from it while they run, then from the
// table bundle again), then shows the prompts at the show frame.
class DemoPromptsRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    // One call does at most one step. True asks to be called again later, false ends the routine,
    // so each wait is a plain return of true with the step left unchanged.
    bool MoveNext() override
    {
        // Without a UI manager the routine ends for good; it does not wait for one to appear.
        UIMgr* ui = UIMgr::get_Instance();
        if (ui == nullptr)
            return false;
        switch (step)
        {
        case 0:
            if (ui->GetLayerRootCount() == 0 || !IsStartupTableLoadSettled())
                return true;
            StartLoads(ui);
            step = 1;
            return true;
        case 1:
            // Leaves the wait when everything is loaded or the time is up: loads started at frame
            // 20 are waited for through frame 79 and given up at frame 80. Which of the two
            // happened is not kept, so Show tests again.
            if (!Loaded(ui) && NuvraEngine::Time::get_frameCount() < loadStart + kLoadFrames)
                return true;
            // The table bundle goes back after a timeout as well, otherwise later asset loads
            // would still be served from the prompts bundle.
            ShippedBundleAssets::Install(DemoRawFileUrl(kTableBundleFile));
            step = 2;
            return true;
        default:
            // Loads that finish at frame 25 wait here until frame 40; if they finish at frame 55,
            // the next call shows the prompts at once.
            if (NuvraEngine::Time::get_frameCount() < kShowFrame)
                return true;
            Show(ui);
            return false;
        }
    }

    void StartLoads(UIMgr* ui)
    {
        loadStart = NuvraEngine::Time::get_frameCount();
        // The bundle has to be installed before the three routines start, since their loads are
        // served from it.
        ShippedBundleAssets::Install(DemoRawFileUrl(kPromptPrefabBundleFile));
        CoroutineMgr::StartRoutine(Runtime::New<WindowLoadTask>(ui, Utf8("UI001Dialog"), UILayer::Popup));
        CoroutineMgr::StartRoutine(Runtime::New<WindowLoadTask>(ui, Utf8("UI005Tip"), UILayer::Notice));
        // The holder is empty when the routine starts and receives the drop-down prefab later;
        // Loaded looks into it to see whether it has come.
        dropdown = Runtime::New<ObjectHolder>();
        CoroutineMgr::StartRoutine(ResUpdateMgr::LoadAssetRoutine<GameObject>(Utf8("Dropdown"), dropdown));
    }

    // True only when both windows and the drop-down prefab are there. The holder is made in
    // StartLoads, so this must not be called before that step.
    bool Loaded(UIMgr* ui) const
    {
        DialogWindow* dialog = nullptr;
        TipWindow* tips = nullptr;
        return ui->TryGetWindow(DialogWindow::kWindowId, dialog) && ui->TryGetWindow(TipWindow::kWindowId, tips) &&
               NuvraEngine::Object::op_Implicit(dropdown->get_Value());
    }

    void Show(UIMgr* ui)
    {
        DialogWindow* dialog = nullptr;
        TipWindow* tips = nullptr;
        // Loaded keeps the window pointers to itself, so they are fetched again here, and a
        // timeout in the earlier step ends in this branch.
        if (!Loaded(ui) || !ui->TryGetWindow(DialogWindow::kWindowId, dialog) || !ui->TryGetWindow(TipWindow::kWindowId, tips))
        {
            LogPrompts("the prompt prefabs could not be loaded");
            return;
        }
        // The font is looked up first because the font passes below read it from the shared state.
        // The texts and the item row must likewise be stored before the reward message that uses
        // them.
        PromptsState().font = Demo::LabelFontOfTheScene();
        StoreDemoTexts();
        GiveTextsTheFont(dialog->get_gameObject());
        GiveTextsTheFont(tips->get_gameObject());
        PlaceDropdown(ui, dropdown->get_Value());
        ShowDialog();
        // The tip is asked for before the reward message, so it is ahead of it in line.
        PromptMgr::get_Instance()->ShowMessage(7, Utf8("A tip waits its turn"));
        auto* rewards = System::ArrayOf<RewardPromptEntry>::New(1);
        rewards->At(0) = RewardPromptEntry{kRewardItem, kRewardCount};
        RewardPromptUtil::ShowRewardMessage(rewards);
        LogPrompts("shown at frame " + std::to_string(NuvraEngine::Time::get_frameCount()));
    }

    // The routine yields no values; its waiting is done by the steps alone, so there is nothing to
    // hand out.
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<DemoPromptsRoutine>& builder)
    {
        builder.Field("step", &DemoPromptsRoutine::step);
        builder.Field("loadStart", &DemoPromptsRoutine::loadStart);
        builder.Field("dropdown", &DemoPromptsRoutine::dropdown);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&DemoPromptsRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&DemoPromptsRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    // Step 0 waits for the layer roots and tables, 1 for the loads, and 2 for the show frame.
    int32_t step = 0;
    int32_t loadStart = 0;
    ObjectHolder* dropdown = nullptr;
};
} // namespace

namespace Demo
{
NuvraEngine::Font* LabelFontOfTheScene()
{
    // The label's text mesh, also when the label is switched off (the game's session hides it).
    DynamicArray<Nuvra::Object*> meshes;
    FindObjectsOfClass(TextRenderingPrivate::TextMesh::kClassID, meshes, true);
    for (Nuvra::Object* object : meshes)
    {
        const auto* mesh = static_cast<TextRenderingPrivate::TextMesh*>(object);
        const Nuvra::GameObject* holder = mesh->GetGameObjectPtr();
        // The first mesh whose object is named "Label" decides the result, even when its font is
        // of another type and the cast gives null; the search does not go on to a second one.
        if (holder != nullptr && std::strcmp(holder->GetName(), "Label") == 0)
            return dynamic_cast<NuvraEngine::Font*>(Scripting::WrapperForObject(mesh->GetFont()));
    }
    return nullptr;
}

void DropdownWatch::Update()
{
    if (list == nullptr)
        return;
    // Compares with the state of the previous Update, so an opening is logged once and not on each
    // frame the list stays open.
    if (list->IsListOpen() && !wasOpen)
        LogPrompts("drop-down opened");
    wasOpen = list->IsListOpen();
    // The key is polled, so choosing the key that is already selected logs nothing, and of several
    // changes between two updates only the last is seen.
    if (list->GetSelectedKey() != lastKey)
    {
        lastKey = list->GetSelectedKey();
        LogPrompts("drop-down key " + std::to_string(lastKey) + " chosen");
    }
}

void DropdownWatch::RegisterClass(Runtime::ClassBuilder<DropdownWatch>& builder)
{
    builder.Field("list", &DropdownWatch::list);
    builder.Field("wasOpen", &DropdownWatch::wasOpen);
    builder.Field("lastKey", &DropdownWatch::lastKey);
    builder.Method<&DropdownWatch::Update>("Update");
}
} // namespace Demo

void RegisterDemoPromptScripts()
{
    // The flag makes repeated calls harmless: the classes are registered on the first call only.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterPromptViewClasses();
    RegisterDialogWindowClasses();
    RegisterTipWindowClasses();
    RegisterRewardPromptClasses();
    RegisterDropdownListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::DropdownWatch, NuvraEngine::MonoBehaviour>(game, "Demo", "DropdownWatch");
    Runtime::RegisterClass<DemoPromptsRoutine, System::Object>(game, "Demo", "DemoPromptsRoutine");
}

bool StartDemoPrompts(std::string&)
{
    DemoPromptsState& state = PromptsState();
    // A run without the option returns true as well, so not asking for the demo does not count as
    // a failure.
    if (state.started || !CommandLineHasOption("promptsDemo"))
        return true;
    state.started = true;
    CoroutineMgr::StartRoutine(Runtime::New<DemoPromptsRoutine>());
    return true;
}

// The parts are joined without adding separators, so the slashes around the raw folder have to
// come from ResPath::kRawFolder itself.
System::String* DemoRawFileUrl(const char* name)
{
    return System::String::NewUtf8((std::string(ResPath::kLocalFileScheme) + NSBundle::mainBundle().bundlePath() + "/Data" +
                                    ResPath::kRawFolder + name)
                                       .c_str());
}
