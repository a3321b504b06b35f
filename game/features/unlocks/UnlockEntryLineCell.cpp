/*
 * Fills one recycled line of the unlock list from the manager's entry and the player's current
 * state, and carries out presses on its two buttons. Fill writes the widgets, then picks at most
 * one action for the action button. Bind wraps an action and a line number in an UnlockEntryClick,
 * whose Run hands both to the static RunAction, so a press goes through the manager and not
 * through the cell. Because cells are reused, a fill must clear a button's old listeners before it
 * binds a new one.
 */
#include "game/features/unlocks/UnlockEntryLineCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIComponentClasses.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/ItemTipUtil.h"
#include "game/features/common/ItemCellUtil.h"
#include "game/features/common/ItemCellView.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cstdint>

using NuvraEngine::Object;

namespace
{
// Widgets are optional: an unset text is skipped, so Fill need not test each one first. The
// preview view's amount also passes through here, since its child may be missing.
void SetUnlockText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Object::op_Implicit(text))
        text->set_text(value);
}

void SetUnlockShown(NuvraEngine::GameObject* object, bool shown)
{
    if (Object::op_Implicit(object))
        object->SetActive(shown);
}

// The first item of the bundle (a zeroed one for an empty bundle).
ItemCountEntry FirstItemOf(const ItemPackRow& bundle)
{
    // The null test has to come before GetLength. Callers recognise an empty bundle by itemId 0 in
    // the returned value.
    return bundle.items != nullptr && bundle.items->GetLength() > 0 ? bundle.items->At(0) : ItemCountEntry{};
}
} // namespace

// A button's press: the action on the line, the entry looked up again.
class UnlockEntryClick final : public System::Object
{
public:
    UnlockEntryClick() {}
    UnlockEntryClick(UnlockEntryLineCell::Action pressAction, int32_t pressLine)
        : action(static_cast<int32_t>(pressAction)), line(pressLine)
    {
    }
    void Run() { UnlockEntryLineCell::RunAction(static_cast<UnlockEntryLineCell::Action>(action), line); }

    static void RegisterClass(Runtime::ClassBuilder<UnlockEntryClick>& builder)
    {
        builder.Field("action", &UnlockEntryClick::action);
        builder.Field("line", &UnlockEntryClick::line);
        builder.Method<&UnlockEntryClick::Run>("Run");
    }

private:
    // Holds the Action's number; Run casts it back.
    int32_t action = 0;
    int32_t line = 0;
};

NuvraEngine::GameObject* UnlockEntryLineCell::Root()
{
    return Object::op_Implicit(lineRoot) ? lineRoot : get_gameObject();
}

// Tries once per cell to build the preview view from named children. A view that is already set
// wins, and then the preview button is not looked up either.
void UnlockEntryLineCell::GatherPreview()
{
    if (previewGathered)
        return;
    // Set before the early returns below, so a cell without the preview child does not search
    // again at the next fill.
    previewGathered = true;
    if (previewView != nullptr)
        return;
    NuvraEngine::Transform* preview = get_transform()->Find(System::String::NewUtf8(kPreviewName));
    if (preview == nullptr)
        return;
    const auto child = [preview](const char* name) { return preview->Find(System::String::NewUtf8(name)); };
    auto* view = Runtime::New<ItemCellView>();
    view->root = preview->get_gameObject();
    if (NuvraEngine::Transform* icon = child("Icon"))
        view->icon = icon->GetComponent<NuvraEngine::UI::Image>();
    if (NuvraEngine::Transform* frame = child("Frame"))
        view->gradeFrame = frame->GetComponent<NuvraEngine::UI::Image>();
    if (NuvraEngine::Transform* name = child("Name"))
        view->name = name->GetComponent<NuvraEngine::UI::Text>();
    if (NuvraEngine::Transform* count = child("Count"))
        view->amount = count->GetComponent<NuvraEngine::UI::Text>();
    previewView = view;
    // A button set beforehand is kept; the one on the preview child is a fallback.
    if (!Object::op_Implicit(previewButton))
        previewButton = preview->GetComponent<NuvraEngine::UI::Button>();
}

// Adds a listener without removing earlier ones, so the caller must clear the button first or one
// press would run several actions. An unset button is ignored.
void UnlockEntryLineCell::Bind(NuvraEngine::UI::Button* button, Action action, int32_t line)
{
    if (!Object::op_Implicit(button))
        return;
    // A new object per call keeps the action and line of the two buttons apart.
    auto* click = Runtime::New<UnlockEntryClick>(action, line);
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&UnlockEntryClick::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

void UnlockEntryLineCell::Fill(int32_t line)
{
    // Must run first: it may set the preview view and button that the steps below use.
    GatherPreview();
    UnlockEntryMgr* mgr = UnlockEntryMgr::get_Instance();
    entry = mgr->GetEntry(line);
    if (entry.IsZeroed())
    {
        SetUnlockShown(Root(), false);
        return;
    }
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    DataMgr* data = DataMgr::get_Instance();
    unlocked = player->IsFlagSet(entry.unlockFlagId);

    bundle = data->GetItemPack(entry.previewBundleId);
    if (previewView != nullptr)
    {
        const ItemCountEntry first = FirstItemOf(bundle);
        ItemRow previewRow{};
        if (first.itemId != 0 && data->TryGetItem(first.itemId, previewRow))
            ItemCellUtil::FillFromRow(previewView, previewRow, static_cast<int32_t>(first.count), false);
        else
            ItemCellUtil::Hide(previewView);
        // Comes after both branches, since FillFromRow is handed the count; the text ends up empty
        // either way.
        SetUnlockText(previewView->amount, TextUtil::GetEmptyText());
    }
    // Undoes the hiding that an earlier fill with a line outside the list may have left on this
    // reused cell.
    SetUnlockShown(Root(), true);

    data->TryGetItem(entry.requiredItemId, itemRecord);
    SetUnlockText(nameText, TextUtil::GetText(itemRecord.nameText));
    SetUnlockText(descriptionText, TextUtil::GetText(entry.descriptionText));

    // Reaching the level is enough: with a required level of 10, level 9 is too low and level 10
    // is not.
    const bool levelTooLow = player->GetLevel() < entry.requiredLevel;
    const int64_t held = UnlockEntryMgr::ItemCount(entry.requiredItemId);
    if (levelTooLow)
        SetUnlockText(holdingText, TextUtil::GetEmptyText());
    else
    {
        auto* args = System::ArrayOf<System::Object*>::New(1);
        // The holding is 64-bit but the text argument is a 32-bit int, so it is capped:
        // 3,000,000,000 is shown as 2,147,483,647. The comparison with the required count further
        // down uses the uncapped value.
        args->At(0) = Runtime::Box(static_cast<int32_t>(std::min<int64_t>(held, INT32_MAX)));
        SetUnlockText(holdingText, TextUtil::GetText(kHoldingText, args));
    }

    SetUnlockShown(unlockedMarker, unlocked);
    if (Object::op_Implicit(actionButton))
        SetUnlockShown(actionButton->get_gameObject(), !unlocked);
    if (Object::op_Implicit(lockedMarker))
        SetUnlockShown(lockedMarker->get_gameObject(), !unlocked);

    if (Object::op_Implicit(previewButton))
    {
        // Done before the return for unlocked entries, so their preview tip works too and follows
        // the new line.
        previewButton->get_onClick()->RemoveAllListeners();
        Bind(previewButton, Action::PreviewTip, line);
    }
    // Reset ahead of the two returns below that bind no action.
    boundAction = -1;
    if (unlocked)
        return;

    if (Object::op_Implicit(actionButton))
        actionButton->get_onClick()->RemoveAllListeners();
    // Level is tested before holding. With level 10 and 5 items required, level 9 holding 7 gives
    // ExplainLevel, level 10 holding 3 gives GetMore if the entry's flag is nonzero, and level 10
    // holding 5 keeps Unlock.
    Action action = Action::Unlock;
    uint32_t caption = kUnlockCaption;
    if (levelTooLow)
    {
        action = Action::ExplainLevel;
        caption = kLevelCaption;
    }
    else if (held < entry.requiredCount)
    {
        if (entry.getMoreFlag == 0)
        {
            // The button was shown above for the locked state, so it has to be hidden again here.
            if (Object::op_Implicit(actionButton))
                SetUnlockShown(actionButton->get_gameObject(), false);
            return;
        }
        action = Action::GetMore;
        caption = kGetMoreCaption;
    }
    // The get-more and unlock states share a sprite; the caption tells them apart.
    if (Object::op_Implicit(actionImage))
        actionImage->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(levelTooLow ? kSpriteA : kSpriteB)));
    SetUnlockText(actionText, TextUtil::GetText(caption));
    Bind(actionButton, action, line);
    boundAction = static_cast<int32_t>(action);
}

// Works from the line number alone, so it acts on whichever entry holds that position when the
// button is pressed. The manager's three action methods return early for a line outside the list.
void UnlockEntryLineCell::RunAction(Action action, int32_t line)
{
    UnlockEntryMgr* mgr = UnlockEntryMgr::get_Instance();
    switch (action)
    {
    case Action::PreviewTip:
    {
        const UnlockEntry shown = mgr->GetEntry(line);
        const ItemCountEntry first = FirstItemOf(DataMgr::get_Instance()->GetItemPack(shown.previewBundleId));
        if (first.itemId != 0)
            ItemTipUtil::ShowItemTip(first.itemId);
        break;
    }
    case Action::ExplainLevel: mgr->ExplainLevel(line); break;
    case Action::GetMore:
        mgr->GetMore(line);
        // The step back comes after the shortcut call and does not depend on whether the entry had
        // a shortcut.
        if (UIMgr::HasInstance())
            UIMgr::get_Instance()->GoBack();
        break;
    // The manager checks the flag and the holding again, as both may have changed since the line
    // was filled.
    case Action::Unlock: mgr->Unlock(line); break;
    }
}

void UnlockEntryLineCell::RegisterClass(Runtime::ClassBuilder<UnlockEntryLineCell>& builder)
{
    builder.Implements<IListItem>();
    // The preview's view is each line's own (gathered from its children), never a clone's copy.
    builder.Field("previewButton", &UnlockEntryLineCell::previewButton, Runtime::kFieldPublic);
    builder.Field("nameText", &UnlockEntryLineCell::nameText, Runtime::kFieldPublic);
    builder.Field("descriptionText", &UnlockEntryLineCell::descriptionText, Runtime::kFieldPublic);
    builder.Field("lockedMarker", &UnlockEntryLineCell::lockedMarker, Runtime::kFieldPublic);
    builder.Field("holdingText", &UnlockEntryLineCell::holdingText, Runtime::kFieldPublic);
    builder.Field("actionText", &UnlockEntryLineCell::actionText, Runtime::kFieldPublic);
    builder.Field("actionButton", &UnlockEntryLineCell::actionButton, Runtime::kFieldPublic);
    builder.Field("actionImage", &UnlockEntryLineCell::actionImage, Runtime::kFieldPublic);
    builder.Field("unlockedMarker", &UnlockEntryLineCell::unlockedMarker, Runtime::kFieldPublic);
    builder.Field("lineRoot", &UnlockEntryLineCell::lineRoot, Runtime::kFieldPublic);
    builder.Field("unlocked", &UnlockEntryLineCell::unlocked);
    builder.Field("entry", &UnlockEntryLineCell::entry);
    builder.Field("boundAction", &UnlockEntryLineCell::boundAction);
}

void RegisterUnlockEntryClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the nested registrations, so a call that came back here would return at once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterItemCellClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Registered ahead of the manager and the cell, which both register fields built on this type.
    Runtime::RegisterValueType<UnlockEntry>(game, "", "UnlockEntry");
    Runtime::RegisterClass<UnlockEntryMgr, System::Object>(game, "", "UnlockEntryMgr");
    Runtime::RegisterClass<UnlockEntryClick, System::Object>(game, "", "UnlockEntryClick");
    Runtime::RegisterClass<UnlockEntryLineCell, NuvraEngine::MonoBehaviour>(game, "", "UnlockEntryLineCell");
}
