/*
 * Draws the manager's current target: pictures, name, grade stars and one view per entry with its
 * rewards and flag icons. InitWidgets gathers the parts once, and their numbers fix how many
 * entries, rewards and stars can be shown. Refresh then rebuilds the reward lists in Window78Mgr
 * and fills the views from them, pairing entry, view and list by the same index. Presses on
 * entries and rewards come back through small click objects bound anew at each fill. An entry
 * press also asks for the chain's activity entry, whose answer reaches the window only through the
 * usable flag in Window78Mgr.
 */
#include "game/features/stepchain/views/Window77.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/bag/ItemTipUtil.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/stepchain/Window78Mgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
// A prefab holds far fewer; the bound keeps a malformed one from being walked for ever.
constexpr int32_t kMaxNumbered = 256;

// Collects the children named prefix0, prefix1 and so on, and stops at the first missing number:
// with 0, 1 and 3 present the result has two elements. A missing parent gives an empty array, not
// null, so callers can read its length without a check.
System::ArrayOf<GameObject*>* NumberedChildren(GameObject* parent, const char* prefix)
{
    std::vector<GameObject*> found;
    if (Object::op_Implicit(parent))
        for (int32_t i = 0; i < kMaxNumbered; ++i)
        {
            GameObject* child = FindNamedChild(parent, System::String::NewUtf8((prefix + std::to_string(i)).c_str()));
            if (!Object::op_Implicit(child))
                break;
            found.push_back(child);
        }
    // The array's length is fixed when it is made, so the children are counted in the vector
    // first.
    auto* array = System::ArrayOf<GameObject*>::New(static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        array->Data()[i] = found[i];
    return array;
}

// Parts may be absent from the prefab; a missing one is skipped here so that callers need no test.
void ShowPart77(GameObject* object, bool active)
{
    if (Object::op_Implicit(object))
        object->SetActive(active);
}

// An entry button's click: the entry's id and its window.
class Window77EntryClick final : public System::Object
{
public:
    // The id is stored per click object, so each button reports the entry it was last filled with.
    Window77EntryClick(Window77* window, uint16_t entryId) : window(window), entryId(entryId) {}
    void Run() { window->OnEntryAction(entryId); }
    static void RegisterClass(Runtime::ClassBuilder<Window77EntryClick>& builder)
    {
        builder.Field("window", &Window77EntryClick::window);
        builder.Field("entryId", &Window77EntryClick::entryId);
        builder.Method<&Window77EntryClick::Run>("Run");
    }

private:
    Window77* window;
    uint16_t entryId;
};

// A reward icon's press: the reward record it shows.
class Window77RewardClick final : public System::Object
{
public:
    // The record is copied, so a press still has its reward after the reward lists have been
    // cleared.
    explicit Window77RewardClick(const ItemEntry& reward) : reward(reward) {}
    void Run() { Window77::OnRewardAction(reward); }
    static void RegisterClass(Runtime::ClassBuilder<Window77RewardClick>& builder)
    {
        builder.Field("reward", &Window77RewardClick::reward);
        builder.Method<&Window77RewardClick::Run>("Run");
    }

private:
    ItemEntry reward;
};

// Makes the click object's Run the button's only code-added listener. Without a button the click
// object is simply dropped.
template <class Click>
void BindClick77(NuvraEngine::UI::Button* button, Click* click)
{
    if (!Object::op_Implicit(button))
        return;
    // Each refresh binds again; without this removal a button filled twice would run its action
    // twice on one press.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&Click::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

// A reward place's parts: the place itself (and its button), "Icon", "Frame", "Count".
ItemCellView* GatherReward77(GameObject* place)
{
    auto* view = Runtime::New<ItemCellView>();
    view->root = place;
    view->icon = FindChildComponent<NuvraEngine::UI::Image>(place, System::String::NewUtf8(Window77::kRewardIconName));
    view->gradeFrame =
        FindChildComponent<NuvraEngine::UI::Image>(place, System::String::NewUtf8(Window77::kRewardFrameName));
    view->amount = FindChildComponent<NuvraEngine::UI::Text>(place, System::String::NewUtf8(Window77::kRewardCountName));
    return view;
}

// The target's character row; a zero row when it is missing (or no table is loaded).
CharacterRow TargetRow77(uint16_t id)
{
    // The table is tested before the look-up, so GetCharacter is not called while no table is
    // loaded.
    DataMgr* data = DataMgr::get_Instance();
    return data->GetCharacterTable() != nullptr ? data->GetCharacter(id) : CharacterRow{};
}

// Adapts the static handler to the request's callback form; the first argument is unused, and
// OnEntryAction passes null for it.
void EntryLoadedThunk(System::Object*, bool ok, ActivityEntry* entry) { Window77::OnEntryLoaded(ok, entry); }
} // namespace

Window77* Window77::GetShown()
{
    // The look-up may fill the pointer with a window that is loaded but hidden, so the result
    // depends on the shown flag and not on the pointer alone.
    Window77* window = nullptr;
    const bool shown = UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow<Window77>(kWindowId, window) &&
                       window->IsShown();
    return shown ? window : nullptr;
}

System::String* Window77::GetWindowName() { return get_gameObject()->get_name(); }

// Child names repeat from entry to entry and from reward to reward, so each search starts at its
// own root: entries below the window, rewards and flags below their entry, icon parts below their
// reward place.
void Window77::InitWidgets()
{
    GameObject* self = get_gameObject();
    startMarker = FindNamedChild(self, System::String::NewUtf8(kStartMarkerName));
    nameLabel = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kNameLabelName));
    titleLabel = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kTitleLabelName));
    const auto image = [self](const char* name) {
        return FindChildComponent<NuvraEngine::UI::Image>(self, System::String::NewUtf8(name));
    };
    portrait = image(kPortraitName);
    firstPicture = image(kFirstPictureName);
    secondPicture = image(kSecondPictureName);
    portraitFrame = FindNamedChild(self, System::String::NewUtf8(kPortraitFrameName));
    stars = NumberedChildren(self, kStarPrefix);
    System::ArrayOf<GameObject*>* roots = NumberedChildren(self, kEntryPrefix);
    // This length is the largest number of entries a target may have; FillEntries throws beyond
    // it.
    entryViews = System::ArrayOf<Window77EntryView*>::New(roots->GetLength());
    for (int32_t i = 0; i < roots->GetLength(); ++i)
    {
        auto* view = Runtime::New<Window77EntryView>();
        view->root = roots->Data()[i];
        view->actionButton =
            FindChildComponent<NuvraEngine::UI::Button>(view->root, System::String::NewUtf8(kEntryButtonName));
        view->label = FindChildComponent<NuvraEngine::UI::Text>(view->root, System::String::NewUtf8(kEntryLabelName));
        System::ArrayOf<GameObject*>* places = NumberedChildren(view->root, kRewardPrefix);
        view->rewardIcons = System::ArrayOf<ItemCellView*>::New(places->GetLength());
        // Icons and buttons are parallel arrays: index k in both belongs to the same reward place.
        view->rewardButtons = System::ArrayOf<NuvraEngine::UI::Button*>::New(places->GetLength());
        for (int32_t k = 0; k < places->GetLength(); ++k)
        {
            view->rewardIcons->Data()[k] = GatherReward77(places->Data()[k]);
            // The button is taken from the place itself, not from a child; the code that uses it
            // allows for a place without one.
            view->rewardButtons->Data()[k] = places->Data()[k]->GetComponent<NuvraEngine::UI::Button>();
        }
        view->flagIcons = NumberedChildren(view->root, kFlagPrefix);
        entryViews->Data()[i] = view;
    }
}

void Window77::OnVisible(bool visible)
{
    if (!visible)
        return;
    // The chain is prepared first because Refresh reads its current step for the start marker.
    Window78Mgr::Prepare();
    Refresh();
}

// Redraws everything from the manager's target. The reward lists must be rebuilt before
// FillEntries, which reads them by entry index and would otherwise show the previous target's
// rewards.
void Window77::Refresh()
{
    Window78Target* target = Window78Mgr::get_Instance()->GetTarget();
    ShowPictures(target->spriteName);
    RebuildRewardLists();
    if (Object::op_Implicit(nameLabel))
        nameLabel->set_text(target->name != nullptr ? target->name : System::String::GetEmpty());
    // One row supplies the grade for both the title's colour and the stars, so the two agree. Only
    // the title's colour is set here, not its text.
    const CharacterRow figure = TargetRow77(target->targetId);
    if (Object::op_Implicit(titleLabel))
        titleLabel->set_color(ColorTable::GetGradeColor(figure.grade));
    FillEntries();
    ShowGradeStars(figure.grade);
    ShowPart77(startMarker, Window78Mgr::GetProgressCount() == 0);
}

void Window77::ShowPictures(System::String* spriteName)
{
    const auto load = [](NuvraEngine::UI::Image* picture, System::String* name) {
        if (!Object::op_Implicit(picture))
            return;
        // The sprite has to be set before SetNativeSize, which takes its size from the current
        // sprite.
        picture->set_sprite(UIAssetCache::GetAsset(name));
        picture->SetNativeSize();
    };
    load(portrait, spriteName);
    load(firstPicture, System::String::NewUtf8(kFirstPictureSprite));
    load(secondPicture, System::String::NewUtf8(kSecondPictureSprite));
    // A null name does not count as the placeholder, so the portrait frame is shown for it.
    const bool placeholder = spriteName != nullptr && System::String::ToUtf8(spriteName) == kPlaceholderSprite;
    ShowPart77(portraitFrame, !placeholder);
}

void Window77::RebuildRewardLists()
{
    Window78Mgr* mgr = Window78Mgr::get_Instance();
    Window78Mgr::RewardLists* lists = mgr->GetRewardLists();
    // List i must belong to entry i. If old lists stayed in front, entry 0 would be paired with
    // the previous target's first rewards.
    lists->Clear();
    Window78Target::Entries* entries = mgr->GetTarget()->entries;
    for (int32_t i = 0; i < entries->GetCount(); ++i)
        lists->Add(ItemCellUtil::BuildDisplayItems(RewardListMgr::GetRewardRowItems(entries->Get(i)->rewardTableId)));
}

// Fills the reward places from the front and clears the rest. With three places, one reward fills
// place 0 and clears 1 and 2, while five rewards show only the first three. A null array counts as
// no rewards.
void Window77::FillRewards(Window77EntryView* view, System::ArrayOf<ItemEntry>* rewards)
{
    const int32_t count = rewards != nullptr ? rewards->GetLength() : 0;
    for (int32_t k = 0; k < view->rewardIcons->GetLength(); ++k)
    {
        ItemCellView* icon = view->rewardIcons->Data()[k];
        if (k < count)
        {
            ItemCellUtil::FillFromDisplayItem(icon, rewards->Data()[k], false, false);
            BindClick77(view->rewardButtons->Data()[k], Runtime::New<Window77RewardClick>(rewards->Data()[k]));
        }
        else
        {
            // An empty place names no reward: its press does nothing.
            ItemCellUtil::Clear(icon);
            if (Object::op_Implicit(view->rewardButtons->Data()[k]))
                view->rewardButtons->Data()[k]->get_onClick()->RemoveAllListeners();
        }
    }
}

void Window77::FillEntries()
{
    if (entryViews == nullptr)
        return;
    // All views are hidden first, so a target with two entries does not leave the third view of an
    // earlier one on screen.
    for (int32_t i = 0; i < entryViews->GetLength(); ++i)
        ShowPart77(entryViews->Data()[i]->root, false);
    Window78Mgr* mgr = Window78Mgr::get_Instance();
    Window78Target::Entries* entries = mgr->GetTarget()->entries;
    Window78Mgr::RewardLists* rewardLists = mgr->GetRewardLists();
    // Tested before the loop because the loop reads the views through Data() with the entry's
    // index, which must stay inside the array.
    if (entries->GetCount() > entryViews->GetLength())
        Runtime::ThrowIndexOutOfRange("window 77: more entries than entry views");
    for (int32_t i = 0; i < entries->GetCount(); ++i)
    {
        Window78Entry* entry = entries->Get(i);
        Window77EntryView* view = entryViews->Data()[i];
        ShowPart77(view->root, true);
        if (Object::op_Implicit(view->label))
            view->label->set_text(entry->label != nullptr ? entry->label : System::String::GetEmpty());
        BindClick77(view->actionButton, Runtime::New<Window77EntryClick>(this, entry->id));
        // An entry without a list gets null, which clears its reward places.
        FillRewards(view, i < rewardLists->GetCount() ? rewardLists->Get(i) : nullptr);
        // Bit k of the mask lights flag icon k: a mask of 5 (binary 101) shows icons 0 and 2. The
        // k < 32 test comes first because shifting a 32-bit value by 32 or more is undefined, and
        // the prefab may hold more icons than that.
        for (int32_t k = 0; k < view->flagIcons->GetLength(); ++k)
            ShowPart77(view->flagIcons->Data()[k], k < 32 && (entry->flagMask >> k & 1u) != 0);
    }
}

// Lights one star more than the grade's number: grade 0 shows star 0, grade 2 shows stars 0 to 2.
// The prefab therefore needs at least grade + 1 stars. kNoGrade leaves them all hidden.
void Window77::ShowGradeStars(uint8_t grade)
{
    if (stars == nullptr)
        return;
    for (int32_t i = 0; i < stars->GetLength(); ++i)
        ShowPart77(stars->Data()[i], false);
    if (grade == kNoGrade)
        return;
    for (int32_t i = 0; i <= grade; ++i)
        ShowPart77(stars->At(i), true);
}

// Each press requests the activity entry again, but the decision uses the flag the last completed
// answer left. An answer that arrives after this check counts for the next press. The flag starts
// false, so until an answer has set it a press shows the tip.
void Window77::OnEntryAction(uint16_t entryId)
{
    Window78Mgr* mgr = Window78Mgr::get_Instance();
    ActivityMgr::get_Instance()->RequestEntryById(Window78Mgr::GetEntryId(), &EntryLoadedThunk, nullptr);
    if (!mgr->GetEntryUsable())
    {
        TextUtil::ShowTip(kUnusableStyle, TextUtil::GetText(kUnusableText));
        return;
    }
    // With no opener installed, a press on a usable entry ends here without an effect.
    if (s_PreviewOpener != nullptr)
        s_PreviewOpener(entryId);
}

// A failed or empty answer keeps the earlier flag. Only the manager is touched, so the answer may
// arrive after the window has closed.
void Window77::OnEntryLoaded(bool ok, ActivityEntry* entry)
{
    if (ok && entry != nullptr)
        Window78Mgr::get_Instance()->SetEntryUsable(entry->IsAvailable(true));
}

// The same itemId field names a character for character rewards and an item for the others, so
// isCharacter must be tested before the id is used.
void Window77::OnRewardAction(const ItemEntry& reward)
{
    if (reward.isCharacter)
        EntryListMgr::get_Instance()->OpenWindow17WithTarget(reward.itemId, nullptr);
    else
        ItemTipUtil::ShowItemTip(reward.itemId);
}

void Window77::OnWindow78Button() { StepChainMgr::get_Instance()->SetWindow78Shown(0); }

void Window77::OnBackButton() { UIMgr::get_Instance()->GoBack(); }

// Opens the same window as a press on a character reward, here with the target's own id.
void Window77::OnTargetButton()
{
    EntryListMgr::get_Instance()->OpenWindow17WithTarget(Window78Mgr::get_Instance()->GetTarget()->targetId, nullptr);
}

void Window77EntryView::RegisterClass(Runtime::ClassBuilder<Window77EntryView>& builder)
{
    builder.Field("root", &Window77EntryView::root);
    builder.Field("actionButton", &Window77EntryView::actionButton);
    builder.Field("label", &Window77EntryView::label);
    builder.Field("rewardIcons", &Window77EntryView::rewardIcons);
    builder.Field("rewardButtons", &Window77EntryView::rewardButtons);
    builder.Field("flagIcons", &Window77EntryView::flagIcons);
}

// Entry and reward presses have no method here: their listeners call Run on the click objects,
// which is registered with those classes.
void Window77::RegisterClass(Runtime::ClassBuilder<Window77>& builder)
{
    builder.Field("startMarker", &Window77::startMarker);
    builder.Field("nameLabel", &Window77::nameLabel);
    builder.Field("titleLabel", &Window77::titleLabel);
    builder.Field("portrait", &Window77::portrait);
    builder.Field("firstPicture", &Window77::firstPicture);
    builder.Field("secondPicture", &Window77::secondPicture);
    builder.Field("portraitFrame", &Window77::portraitFrame);
    builder.Field("stars", &Window77::stars);
    builder.Field("entryViews", &Window77::entryViews);
    builder.Method<&Window77::OnWindow78Button>("OnWindow78Button");
    builder.Method<&Window77::OnBackButton>("OnBackButton");
    builder.Method<&Window77::OnTargetButton>("OnTargetButton");
}

// The two click classes sit in this file's unnamed namespace, so their registration has to be done
// here. Window77 itself is not registered by this function.
void RegisterWindow77Classes(Runtime::Image* game)
{
    RegisterItemCellClasses();
    Runtime::RegisterClass<Window77EntryView, System::Object>(game, "", "Window77EntryView");
    Runtime::RegisterClass<Window77EntryClick, System::Object>(game, "", "Window77EntryClick");
    Runtime::RegisterClass<Window77RewardClick, System::Object>(game, "", "Window77RewardClick");
}
