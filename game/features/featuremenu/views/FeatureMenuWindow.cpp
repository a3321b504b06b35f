/*
 * Builds a row of function buttons from a catalogue and refreshes their lock state on every show.
 * Init clones the template once per catalogue row, and OnShow then relies on features and items
 * sharing the same index. A function's text id travels through the button object's name: OnShow
 * writes it there, a closure passes the object on, and OnEntryClick parses it back. The
 * registration code at the end describes the classes to the runtime by name.
 */
#include "game/features/featuremenu/views/FeatureMenuWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/featuremenu/views/EntryCatalogWindow.h"
#include "game/features/featuremenu/views/ItemListCell.h"
#include "game/features/featuremenu/views/SelectableEntryCell.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "game/features/entries/EntryListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

namespace
{
System::String* MenuUtf8(const char* text) { return System::String::NewUtf8(text); }

// Plain decimal digits, which OnEntryClick can turn back into the same number with ParseInt32.
System::String* MenuNumber(int32_t value) { return System::String::NewUtf8(std::to_string(value).c_str()); }

NuvraEngine::Color MenuColor(int32_t r, int32_t g, int32_t b)
{
    // The float divisor matters: 146 / 255.0f gives about 0.57, while integer division would give
    // 0 for every channel below 255.
    return NuvraEngine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// The kind labels' colours, by kind 0, 1, 2.
const NuvraEngine::Color& KindColor(int32_t kind)
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const NuvraEngine::Color colors[3] = {MenuColor(146, 231, 63), MenuColor(209, 120, 246),
                                                 MenuColor(247, 242, 83)};
    // The index is not checked here; callers must pass 0 to 2, which Init ensures by testing
    // ListMode first.
    return colors[kind];
}

// A missing widget raises the runtime's null-reference error, as every use of a prefab reference.
template <class T>
T* Required(T* object)
{
    // Handing the same pointer back lets a caller check and use a widget in one expression.
    if (!NuvraEngine::Object::op_Implicit(object))
        throw Runtime::New<System::NullReferenceException>();
    return object;
}
} // namespace

FeatureMenuWindow::FeatureMenuWindow() : features(FunctionMenuMgr::get_Instance()->GetRows()) {}

System::String* FeatureMenuWindow::GetWindowName() { return MenuUtf8("UI021FeatureMenu"); }

// Needs itemTemplate to be set beforehand. OnShow runs it before touching count, items or
// rowTransform, since all three get their values here.
void FeatureMenuWindow::Init()
{
    initialised = true;
    // The row object is found by a name derived from the window's own: "UI021FeatureMenu" plus
    // "Row" gives "UI021FeatureMenuRow". Renaming one without the other breaks the lookup.
    System::String* rowName = System::String::Concat(GetWindowName(), MenuUtf8(kRowSuffix));
    GameObject* row = Required(GameObject::Find(rowName));
    rowTransform = Required(row->GetComponent<NuvraEngine::RectTransform>());
    rowGrid = Required(row->GetComponent<NuvraEngine::UI::GridLayoutGroup>());

    // The count is held in eight bits, so the catalogue may have at most 255 rows; 256 would be
    // stored as 0.
    count = static_cast<uint8_t>(features->GetLength());
    items = System::ArrayOf<FeatureMenuItemRefs>::New(count);
    // Clones go under the template's own parent, which makes them its siblings.
    NuvraEngine::Transform* parent = Required(itemTemplate)->get_transform()->get_parent();
    for (int32_t i = 0; i < count; ++i)
    {
        const FunctionMenuRow& feature = features->At(i);
        // A reference into the array, so the assignments below fill the stored element and not a
        // temporary copy.
        FeatureMenuItemRefs& item = items->At(i);
        item.root = static_cast<GameObject*>(NuvraEngine::Object::Instantiate(itemTemplate));
        item.root->SetActive(true);
        item.root->get_transform()->SetParent(parent, false);
        item.button = FindChildComponent<NuvraEngine::UI::Button>(item.root, MenuUtf8(kButtonName));
        item.lockText = FindChildComponent<NuvraEngine::UI::Text>(item.root, MenuUtf8(kLockName));
        item.titleText = FindChildComponent<NuvraEngine::UI::Text>(item.root, MenuUtf8(kTitleName));
        item.kindText = FindChildComponent<NuvraEngine::UI::Text>(item.root, MenuUtf8(kKindName));
        item.hintObject = FindNamedObject(item.root, MenuUtf8(kHintName));
        Required(item.titleText)->set_text(TextUtil::GetText(static_cast<uint32_t>(feature.NameTextId)));
        // This range test protects both the text table and KindColor. Mode 2, for example, takes
        // text 21498 and the third colour; a mode outside 0 to 2 leaves the label's text and
        // colour as the template has them.
        if (feature.ListMode >= 0 && feature.ListMode <= 2)
        {
            item.kind = feature.ListMode;
            Required(item.kindText)->set_text(TextUtil::GetText(kKindTexts[feature.ListMode]));
            item.kindText->set_color(KindColor(feature.ListMode));
        }
        // The icon depends only on the catalogue row, so it is set once here and its widget is not
        // kept in the item.
        auto* icon = Required(FindChildComponent<NuvraEngine::UI::Image>(item.root, MenuUtf8(kIconName)));
        icon->set_sprite(UIMgr::GetCachedAsset(feature.SpriteName));
    }
    // Hidden only after the loop, so that the clones alone are seen in the row.
    itemTemplate->SetActive(false);
    // Comes last because it needs the count, the grid and the row transform.
    LayoutRow();
}

void FeatureMenuWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // A null array is rejected here; an empty one fails at the read of element 0 below.
    if (args == nullptr)
        throw Runtime::New<System::NullReferenceException>();
    unitIndex = args->At(0);
    if (!initialised)
        Init();
    // The length is tested first, so a single argument never reads element 1. {5, 2} gives side
    // mode, while {5} and {5, 1} give the plain one.
    const bool sideMode = args->GetLength() > 1 && args->At(1) == kSideWidgetMode;
    openMode = sideMode ? 0 : 1;
    Required(sideWidget)->get_gameObject()->SetActive(sideMode);
    Required(offsetObject)->get_transform()->set_localPosition(Vector3{sideMode ? kSideWidgetX : kPlainX, 0.0f, 0.0f});
    // Overrides the x that LayoutRow computed during Init and any scrolling since, so the first
    // show and later ones start from the same place.
    rowTransform->set_localPosition(Vector3{kRowX, 0.0f, 0.0f});

    // Collects the button names of the open functions only; the second loop attaches clicks to
    // exactly these.
    auto* names = Runtime::New<System::Collections::Generic::List<System::String*>>();
    for (int32_t j = 0; j < count; ++j)
    {
        const FunctionMenuRow& feature = features->At(j);
        FeatureMenuItemRefs& item = items->At(j);
        GameObject* button = Required(item.button)->get_gameObject();
        // With a required level of 30, level 29 is locked and level 30 is open.
        if (PlayerDataMgr::get_Instance()->GetMainLevel() < feature.RequiredLevel)
        {
            button->SetActive(false);
            Required(item.hintObject)->SetActive(false);
            Required(item.lockText)
                ->set_text(System::String::Concat(TextUtil::GetText(kLockText), MenuNumber(feature.RequiredLevel)));
            // Skipping the rest keeps a locked button out of the names list, so it gets no click
            // handler in this show.
            continue;
        }
        // An earlier show at a lower level may have switched the button off and filled the lock
        // text, so both are reset.
        button->SetActive(true);
        Required(item.lockText)->set_text(System::String::GetEmpty());
        System::String* name = MenuNumber(feature.NameTextId);
        button->set_name(name);
        names->Add(name);
        Required(item.hintObject)->SetActive(feature.NoticeFlag);
    }
    for (int32_t k = 0; k < names->GetCount(); ++k)
    {
        // The lookup goes by name alone, so the text ids must be unique among the objects it can
        // find. It also depends on the first loop having renamed the buttons already.
        GameObject* found = Required(GameObject::Find(names->Get(k)));
        auto* button = Required(found->GetComponent<NuvraEngine::UI::Button>());
        // Each button needs its own closure; a shared one would make every button open the
        // function assigned last.
        auto* closure = Runtime::New<FeatureMenuClickClosure>();
        closure->item = found;
        closure->window = this;
        // The closure is new on every show, so the previous listener is cleared first. Otherwise a
        // third show would leave three handlers on one click.
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&FeatureMenuClickClosure::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(),
                                                                    closure)));
    }
}

void FeatureMenuWindow::OnEntryClick(GameObject* item)
{
    // The name must be the number OnShow wrote; a button renamed elsewhere would no longer lead to
    // its function.
    const int32_t textId = System::Number::ParseInt32(Required(item)->get_name());
    FunctionMenuMgr::get_Instance()->OpenFunction(textId, openMode == 1);
    // Read after OpenFunction, because opening can change the list's selection and the earlier
    // value would be out of date.
    unitIndex = EntryListMgr::get_Instance()->GetSelectedRow();
}

// With 7 items, a cell width of 100 and a spacing of 10, the row becomes 770 wide, one spacing per
// item including the last, and x moves by 2 * 7 * 100 = 1400.
void FeatureMenuWindow::LayoutRow()
{
    const Vector2 cell = Required(rowGrid)->get_cellSize();
    const Vector2 spacing = rowGrid->get_spacing();
    Required(rowTransform)->set_sizeDelta(Vector2{count * (cell.x + spacing.x), kRowHeight});
    // The shift is added to the current x, so each further call would move the row again; Init
    // makes the only call here.
    UIUtil::SetLocalX(rowTransform, rowTransform->get_localPosition().x + 2.0f * count * cell.x);
}

// The target is measured from where the row is at the press: with a cell width of 100 it lies 102
// to the left. A press during a running tween therefore starts from the in-between position.
void FeatureMenuWindow::ScrollLeft()
{
    const float cell = Required(rowGrid)->get_cellSize().x;
    TweenShortcuts::DOLocalMoveX(Required(rowTransform), rowTransform->get_localPosition().x - cell - kScrollGap,
                                 kScrollSeconds);
}

// The mirror of ScrollLeft: from x -525 with a cell width of 100, the row glides to -423.
void FeatureMenuWindow::ScrollRight()
{
    const float cell = Required(rowGrid)->get_cellSize().x;
    TweenShortcuts::DOLocalMoveX(Required(rowTransform), rowTransform->get_localPosition().x + cell + kScrollGap,
                                 kScrollSeconds);
}

void FeatureMenuWindow::OnCloseClick() { UIMgr::get_Instance()->BackToMain(); }

void FeatureMenuWindow::OnBackClick()
{
    // The list is rebuilt before navigating, so the window returned to meets the new list.
    EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 0, 0);
    UIMgr::get_Instance()->GoBack();
}

// Both fields must be set before the click can arrive; OnShow fills them before it creates the
// delegate.
void FeatureMenuClickClosure::Invoke() { window->OnEntryClick(item); }

void FeatureMenuItemRefs::RegisterClass(Runtime::ClassBuilder<FeatureMenuItemRefs>& builder)
{
    builder.Field("root", &FeatureMenuItemRefs::root, Runtime::kFieldPublic);
    builder.Field("titleText", &FeatureMenuItemRefs::titleText, Runtime::kFieldPublic);
    builder.Field("button", &FeatureMenuItemRefs::button, Runtime::kFieldPublic);
    builder.Field("unused", &FeatureMenuItemRefs::unused, Runtime::kFieldPublic);
    builder.Field("kindText", &FeatureMenuItemRefs::kindText, Runtime::kFieldPublic);
    builder.Field("lockText", &FeatureMenuItemRefs::lockText, Runtime::kFieldPublic);
    builder.Field("kind", &FeatureMenuItemRefs::kind, Runtime::kFieldPublic);
    builder.Field("hintObject", &FeatureMenuItemRefs::hintObject, Runtime::kFieldPublic);
}

// The strings are the names the runtime knows the members by, so they must be kept in step with
// the members. itemTemplate, sideWidget and offsetObject are not assigned by this class's methods
// and must be filled before the first show, or Required raises.
void FeatureMenuWindow::RegisterClass(Runtime::ClassBuilder<FeatureMenuWindow>& builder)
{
    builder.Field("unitIndex", &FeatureMenuWindow::unitIndex, Runtime::kFieldPublic);
    builder.Field("rowTransform", &FeatureMenuWindow::rowTransform, Runtime::kFieldPublic);
    builder.Field("rowGrid", &FeatureMenuWindow::rowGrid, Runtime::kFieldPublic);
    builder.Field("itemTemplate", &FeatureMenuWindow::itemTemplate, Runtime::kFieldPublic);
    builder.Field("items", &FeatureMenuWindow::items, Runtime::kFieldPublic);
    builder.Field("count", &FeatureMenuWindow::count, Runtime::kFieldPublic);
    builder.Field("initialised", &FeatureMenuWindow::initialised, Runtime::kFieldPublic);
    builder.Field("openMode", &FeatureMenuWindow::openMode, Runtime::kFieldPublic);
    builder.Field("sideWidget", &FeatureMenuWindow::sideWidget, Runtime::kFieldPublic);
    builder.Field("offsetObject", &FeatureMenuWindow::offsetObject, Runtime::kFieldPublic);
    builder.Field("features", &FeatureMenuWindow::features, Runtime::kFieldPublic);
    builder.Method<&FeatureMenuWindow::OnEntryClick>("OnEntryClick");
    builder.Method<&FeatureMenuWindow::ScrollLeft>("ScrollLeft");
    builder.Method<&FeatureMenuWindow::ScrollRight>("ScrollRight");
    builder.Method<&FeatureMenuWindow::OnCloseClick>("OnCloseClick");
    builder.Method<&FeatureMenuWindow::OnBackClick>("OnBackClick");
}

void FeatureMenuClickClosure::RegisterClass(Runtime::ClassBuilder<FeatureMenuClickClosure>& builder)
{
    builder.Field("item", &FeatureMenuClickClosure::item, Runtime::kFieldPublic);
    builder.Field("window", &FeatureMenuClickClosure::window, Runtime::kFieldPublic);
    builder.Method<&FeatureMenuClickClosure::Invoke>("Invoke");
}

void RegisterFeatureMenuWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a nested call during registration returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterLoopScrollListClasses();
    Runtime::RegisterClass<EntryCatalogWindow, WindowBase>(game, "", "EntryCatalogWindow");
    Runtime::RegisterClass<EntryCatalogTabClick, System::Object>(game, "", "EntryCatalogTabClick");
    Runtime::RegisterClass<SelectableEntryCell, NuvraEngine::MonoBehaviour>(game, "", "SelectableEntryCell");
    // Registered as a value type, because the items array holds these structs directly; it comes
    // before the window whose field uses it.
    Runtime::RegisterValueType<FeatureMenuItemRefs>(game, "", "FeatureMenuItemRefs");
    Runtime::RegisterClass<FeatureMenuWindow, WindowBase>(game, "", "FeatureMenuWindow");
    Runtime::RegisterClass<FeatureMenuClickClosure, System::Object>(game, "", "FeatureMenuClickClosure");
    // Has its own guard, so it does no harm that RegisterFeaturemenuViews has called it already.
    RegisterItemListCellClasses();
}
