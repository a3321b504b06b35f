#include "tools/demo/windows/DemoPrompts.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Utilities/CommandLine.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMesh.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/ui/DropdownItem.h"
#include "game/ui/DropdownList.h"
#include "game/ui/UIMgr.h"
#include "game/windows/prompts/DialogWindow.h"
#include "game/windows/prompts/PromptMgr.h"
#include "game/windows/prompts/RewardPromptUtil.h"
#include "game/windows/prompts/TipWindow.h"
#include "game/world/startup/StartupTableLoad.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using System::String;
using UIText = NuvraEngine::UI::Text;

constexpr const char* kButtonNames[3] = {"left", "middle", "right"};
constexpr int32_t kButtonValues[3] = {10, 11, 12};
constexpr uint16_t kRewardItem = 2;
constexpr int32_t kRewardCount = 250;
constexpr uint32_t kRewardItemName = 501;
// The frame the prompts show at (the start-up tables are in by frame 20 or so), so that a
// scenario's ticks find them.
constexpr int32_t kShowFrame = 40;

struct DemoPromptsState
{
    bool started = false;
    int32_t presses = 0;
    NuvraEngine::Font* font = nullptr;
};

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

// The dynamic font of the scene's 3D label (stored in the shared assets); null without it.
NuvraEngine::Font* LabelFontOfTheScene()
{
    GameObject* label = GameObject::Find(Utf8("Label"));
    if (!NuvraEngine::Object::op_Implicit(label))
        return nullptr;
    const auto* mesh = static_cast<Nuvra::GameObject*>(label->GetCachedPtr())->QueryComponent<TextRenderingPrivate::TextMesh>();
    return mesh != nullptr ? dynamic_cast<NuvraEngine::Font*>(Scripting::WrapperForObject(mesh->GetFont())) : nullptr;
}

// An element stretched between two anchor points of its parent (fractions, y from the bottom).
GameObject* Anchored(const char* name, GameObject* parent, float x0, float y0, float x1, float y1)
{
    auto* object = Runtime::New<GameObject>(Utf8(name));
    object->set_layer(UIMgr::kUIObjectLayer);
    auto* rect = object->AddComponent<NuvraEngine::RectTransform>();
    if (parent != nullptr)
        object->get_transform()->SetParent(parent->get_transform(), false);
    rect->set_anchorMin(Vector2{x0, y0});
    rect->set_anchorMax(Vector2{x1, y1});
    rect->set_sizeDelta(Vector2{0.0f, 0.0f});
    rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
    return object;
}

// An element of a fixed size in canvas units centred at (x, y) units from its parent's centre.
GameObject* Sized(const char* name, GameObject* parent, float x, float y, float width, float height)
{
    GameObject* object = Anchored(name, parent, 0.5f, 0.5f, 0.5f, 0.5f);
    auto* rect = static_cast<NuvraEngine::RectTransform*>(object->get_transform());
    rect->set_sizeDelta(Vector2{width, height});
    rect->set_anchoredPosition(Vector2{x, y});
    return object;
}

void Paint(GameObject* object, Color colour)
{
    object->AddComponent<NuvraEngine::CanvasRenderer>();
    object->AddComponent<NuvraEngine::UI::RawImage>()->set_color(colour);
}

// A text over the whole of its parent, not a raycast target (taps reach what lies under it).
UIText* Label(const char* name, GameObject* parent, int32_t size, const char* text)
{
    GameObject* object = Anchored(name, parent, 0.0f, 0.0f, 1.0f, 1.0f);
    object->AddComponent<NuvraEngine::CanvasRenderer>();
    UIText* label = object->AddComponent<UIText>();
    label->set_font(PromptsState().font);
    label->set_fontSize(size);
    label->set_alignment(4);
    label->set_raycastTarget(false);
    label->set_text(Utf8(text));
    return label;
}

// Initialised as a loaded window is, but for the text-marker pass (the demo's texts hold none),
// and registered under its id.
void InitAndRegister(UIMgr* ui, WindowBase* window, UILayer layer)
{
    window->SetLayer(layer);
    window->InitWidgets();
    window->ParseWindowId();
    window->OnInit();
    window->get_gameObject()->SetActive(false);
    ui->RegisterWindow(window->GetWindowId(), window);
}

GameObject* WindowRoot(UIMgr* ui, const char* name, UILayer layer)
{
    GameObject* root = Anchored(name, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
    ui->AttachToLayer(root, layer);
    return root;
}

// Window 1 with the names its message panel is looked up by; each button presses its index.
DialogWindow* MakeDialog(UIMgr* ui)
{
    GameObject* root = WindowRoot(ui, "Dialog", UILayer::Popup);
    GameObject* panel = Anchored("MessagePanel", root, 0.22f, 0.25f, 0.78f, 0.75f);
    Paint(panel, Color{40 / 255.0f, 40 / 255.0f, 60 / 255.0f, 1.0f});
    Label("Title", Anchored("TitleArea", panel, 0.05f, 0.78f, 0.95f, 0.95f), 24, "");
    Label("Body", Anchored("BodyArea", panel, 0.05f, 0.45f, 0.95f, 0.75f), 18, "");
    GameObject* row = Anchored("Buttons", panel, 0.0f, 0.05f, 1.0f, 0.35f);
    const char* names[3] = {"LeftButton", "MiddleButton", "RightButton"};
    const float lefts[3] = {0.05f, 0.375f, 0.70f};
    const Color colours[3] = {Color{200 / 255.0f, 60 / 255.0f, 50 / 255.0f, 1.0f},
                              Color{60 / 255.0f, 170 / 255.0f, 80 / 255.0f, 1.0f},
                              Color{60 / 255.0f, 90 / 255.0f, 210 / 255.0f, 1.0f}};
    DialogWindow* dialog = root->AddComponent<DialogWindow>();
    for (int32_t i = 0; i < 3; ++i)
    {
        GameObject* button = Anchored(names[i], row, lefts[i], 0.1f, lefts[i] + 0.25f, 0.9f);
        Paint(button, colours[i]);
        if (i > 0)
            Label("Label", Anchored("LabelArea", button, 0.3f, 0.1f, 0.9f, 0.9f), 16, "");
        auto* tap = button->AddComponent<Demo::DialogButtonTap>();
        tap->dialog = dialog;
        tap->index = i;
    }
    InitAndRegister(ui, dialog, UILayer::Popup);
    return dialog;
}

// Window 5 with its two tip slots, one over the other in a holder near the top of the screen (a
// slot shows at its holder's centre and rises from there).
void MakeTips(UIMgr* ui)
{
    GameObject* root = WindowRoot(ui, "Tips", UILayer::Notice);
    GameObject* holder = Anchored("TipHolder", root, 0.5f, 0.84f, 0.5f, 0.84f);
    for (int32_t i = 0; i < TipWindow::kSlotCount; ++i)
    {
        const std::string index = std::to_string(i);
        GameObject* slot = Sized(("TipSlot" + index).c_str(), holder, 0.0f, 0.0f, 520.0f, 60.0f);
        GameObject* back = Sized(("TipBack" + index).c_str(), slot, 0.0f, 0.0f, 400.0f, 60.0f);
        back->AddComponent<NuvraEngine::CanvasRenderer>();
        back->AddComponent<NuvraEngine::UI::Image>()->set_color(Color{0.0f, 0.0f, 0.0f, 0.6f});
        Label(("TipText" + index).c_str(), slot, 18, "");
    }
    InitAndRegister(ui, root->AddComponent<TipWindow>(), UILayer::Notice);
}

// The classes of the drop-down's items get their scripts (made at run time when no asset brought
// one), so that the header cloned from an item keeps its components.
void EnsureItemScripts()
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return;
    for (ScriptingClassPtr klass :
         {Runtime::ClassOf<DropdownItem>(), Runtime::ClassOf<NuvraEngine::UI::Button>(),
          Runtime::ClassOf<NuvraEngine::UI::RawImage>(), Runtime::ClassOf<UIText>()})
        if (manager->FindScriptByClass(klass) == nullptr)
            Nuvra::MonoScript::CreateForClass(klass);
}

// The drop-down in the top left corner: items of keys 5, 1 and 3, 36 units high.
void MakeDropdown(UIMgr* ui)
{
    EnsureItemScripts();
    GameObject* root = WindowRoot(ui, "Demo Dropdown", UILayer::Popup);
    GameObject* owner = Anchored("Dropdown", root, 0.1f, 0.9f, 0.1f, 0.9f);
    static_cast<NuvraEngine::RectTransform*>(owner->get_transform())->set_sizeDelta(Vector2{140.0f, 36.0f});
    DropdownList* list = owner->AddComponent<DropdownList>();
    list->ListRoot = Sized("List", owner, 0.0f, 0.0f, 140.0f, 108.0f);
    const int32_t keys[3] = {5, 1, 3};
    const char* labels[3] = {"five", "one", "three"};
    for (int32_t i = 0; i < 3; ++i)
    {
        GameObject* object = Sized(labels[i], list->ListRoot, 0.0f, 0.0f, 140.0f, 36.0f);
        Paint(object, Color{0.85f, 0.8f, 0.55f, 1.0f});
        DropdownItem* item = object->AddComponent<DropdownItem>();
        item->ItemButton = object->AddComponent<NuvraEngine::UI::Button>();
        item->Label = Label("Label", object, 16, labels[i]);
        item->Label->set_color(Color{0.1f, 0.1f, 0.1f, 1.0f});
        item->Key = keys[i];
        // The list lays its items out before their first Start (the list is hidden at once).
        item->Height = 36.0f;
    }
    list->Init();
    // The clone's text keeps neither the font made at run time (the scene's) nor its size and
    // alignment: it gets them again.
    if (UIText* header = list->Header != nullptr ? list->Header->Label : nullptr)
    {
        header->set_font(PromptsState().font);
        header->set_fontSize(16);
        header->set_alignment(4);
    }
    auto* watch = owner->AddComponent<Demo::DropdownWatch>();
    watch->list = list;
    watch->lastKey = list->GetSelectedKey();
}

// The reward's item row and the texts of the prompts, beside the tables' own.
void StoreDemoTexts()
{
    DataMgr* data = DataMgr::get_Instance();
    const std::pair<uint32_t, const char*> texts[] = {
        {RewardPromptUtil::kHeaderText, "Rewards:"}, {RewardPromptUtil::kLineText, "{0} x{1}"}, {kRewardItemName, "Silver"}};
    if (data->GetTextTable() == nullptr)
        data->StoreTextTable(System::ArrayOf<TextTable>::New(0));
    if (data->GetTextTable() == nullptr)
        return;
    for (const auto& [id, text] : texts)
        data->GetTextTable()->Set(id, Utf8(text));
    ItemRow row{};
    row.Init(0);
    row.id = kRewardItem;
    row.nameText = kRewardItemName;
    row.grade = 3;
    if (data->GetItemTable() == nullptr)
        data->StoreItemRows(System::ArrayOf<ItemRow>::New(0));
    if (data->GetItemTable() != nullptr)
        data->GetItemTable()->Set(kRewardItem, row);
}

template <int Index>
void OnDialogButton(System::Object*, int32_t value);

template <int Index>
DialogCallback* ButtonCallback()
{
    return static_cast<DialogCallback*>(
        System::Delegate::Of<&OnDialogButton<Index>>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

void ShowDialog()
{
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
    LogPrompts(std::string("button ") + kButtonNames[Index] + " (value " + std::to_string(value) + ")");
    if (++PromptsState().presses < 3)
        ShowDialog();
}

// Waits for the UI manager's root and the start-up tables, then makes and shows the prompts.
class DemoPromptsRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        UIMgr* ui = UIMgr::get_Instance();
        if (ui == nullptr)
            return false;
        if (ui->GetLayerRootCount() == 0 || !IsStartupTableLoadSettled() ||
            NuvraEngine::Time::get_frameCount() < kShowFrame)
            return true;
        PromptsState().font = LabelFontOfTheScene();
        StoreDemoTexts();
        MakeDialog(ui);
        MakeTips(ui);
        MakeDropdown(ui);
        ShowDialog();
        PromptMgr::get_Instance()->ShowMessage(7, Utf8("A tip waits its turn"));
        auto* rewards = System::ArrayOf<RewardPromptEntry>::New(1);
        rewards->At(0) = RewardPromptEntry{kRewardItem, kRewardCount};
        RewardPromptUtil::ShowRewardMessage(rewards);
        LogPrompts("shown at frame " + std::to_string(NuvraEngine::Time::get_frameCount()));
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<DemoPromptsRoutine>& builder)
    {
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&DemoPromptsRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&DemoPromptsRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }
};
} // namespace

namespace Demo
{
void DialogButtonTap::OnPointerClick(NuvraEngine::UI::PointerEventData*)
{
    if (NuvraEngine::Object::op_Implicit(dialog) && dialog->IsShown())
        dialog->PressMessageButton(index);
}

void DialogButtonTap::RegisterClass(Runtime::ClassBuilder<DialogButtonTap>& builder)
{
    builder.Field("dialog", &DialogButtonTap::dialog);
    builder.Field("index", &DialogButtonTap::index);
    builder.Implements<NuvraEngine::UI::IPointerClickHandler>();
}

void DropdownWatch::Update()
{
    if (list == nullptr)
        return;
    if (list->IsListOpen() && !wasOpen)
        LogPrompts("drop-down opened");
    wasOpen = list->IsListOpen();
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
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterPromptClasses();
    RegisterDialogWindowClasses();
    RegisterTipWindowClasses();
    RegisterRewardPromptClasses();
    RegisterDropdownListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::DialogButtonTap, NuvraEngine::MonoBehaviour>(game, "Demo", "DialogButtonTap");
    Runtime::RegisterClass<Demo::DropdownWatch, NuvraEngine::MonoBehaviour>(game, "Demo", "DropdownWatch");
    Runtime::RegisterClass<DemoPromptsRoutine, System::Object>(game, "Demo", "DemoPromptsRoutine");
}

bool StartDemoPrompts(std::string&)
{
    DemoPromptsState& state = PromptsState();
    if (state.started || !CommandLineHasOption("promptsDemo"))
        return true;
    state.started = true;
    CoroutineMgr::StartRoutine(Runtime::New<DemoPromptsRoutine>());
    return true;
}
