/*
 * Fills a list cell from an upgrade entry and wires its two buttons. Fill copies the entry into
 * the cell, and ShowPreview and BindAction work from the state it has set, so neither can run
 * ahead of it. The presses are separate objects holding plain values, a line or an item with its
 * amount, and keep no pointer to the cell. Because a cell can be filled again for another line,
 * Fill sets the markers and the button both ways instead of relying on their earlier state.
 */
#include "game/features/unlocks/views/UnlockEntryLineCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/ButtonClick.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/common/views/ItemRewardCells.h"
#include "game/features/items/ItemTipMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cstring>

using NuvraEngine::Object;

namespace
{
// The value is stored as int32_t in UnlockActionClick and cast back in Run, so a new kind needs
// its own case there; without one the press does nothing.
enum class UnlockPress : int32_t
{
    ExplainLevel = 0,
    GetMore = 1,
    Unlock = 2,
};

void SetUnlockText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Object::op_Implicit(text))
        text->set_text(value);
}

void ShowUnlockPart(NuvraEngine::GameObject* object, bool shown)
{
    if (Object::op_Implicit(object))
        object->SetActive(shown);
}
} // namespace

// The action button's press: what the state asked for, on the line's entry as it is then.
class UnlockActionClick final : public System::Object
{
public:
    UnlockActionClick() {}
    UnlockActionClick(int32_t entryLine, UnlockPress kind) : line(entryLine), press(static_cast<int32_t>(kind)) {}

    void Run()
    {
        UnlockEntryMgr* entries = UnlockEntryMgr::get_Instance();
        switch (static_cast<UnlockPress>(press))
        {
        case UnlockPress::ExplainLevel:
            entries->ConfirmSelect(line);
            break;
        case UnlockPress::GetMore:
            // GoTo runs before the window goes back, and it still runs when there is no UI manager
            // to go back with.
            entries->GoTo(line);
            if (UIMgr::HasInstance())
                UIMgr::get_Instance()->GoBack();
            break;
        case UnlockPress::Unlock:
            entries->Select(line);
            break;
        }
    }

    static void RegisterClass(Runtime::ClassBuilder<UnlockActionClick>& builder)
    {
        builder.Field("line", &UnlockActionClick::line);
        builder.Field("press", &UnlockActionClick::press);
        builder.Method<&UnlockActionClick::Run>("Run");
    }

private:
    int32_t line = 0;
    int32_t press = 0;
};

// The preview item's press: its tip.
class UnlockPreviewClick final : public System::Object
{
public:
    UnlockPreviewClick() {}
    UnlockPreviewClick(uint16_t item, int32_t count) : itemId(item), amount(count) {}

    // Uses the amount captured when the press was bound, since the preview does not display it.
    void Run() { ItemTipMgr::ShowItem(itemId, amount); }

    static void RegisterClass(Runtime::ClassBuilder<UnlockPreviewClick>& builder)
    {
        builder.Field("itemId", &UnlockPreviewClick::itemId);
        builder.Field("amount", &UnlockPreviewClick::amount);
        builder.Method<&UnlockPreviewClick::Run>("Run");
    }

private:
    uint16_t itemId = 0;
    int32_t amount = 0;
};

NuvraEngine::GameObject* UnlockEntryLineCell::LineObject()
{
    // A prefab without a line root shows and hides the cell's own object.
    return Object::op_Implicit(lineRoot) ? lineRoot : get_gameObject();
}

void UnlockEntryLineCell::Fill(int32_t line)
{
    // Stored before the zero test, so GetEntry answers the empty entry for a hidden line, while
    // unlocked, itemRecord and previewBundle keep the values of the previous Fill.
    entry = UnlockEntryMgr::get_Instance()->GetAt(line);
    static const uint8_t s_Zero[8] = {};
    if (std::memcmp(&entry, s_Zero, sizeof(s_Zero)) == 0)
    {
        ShowUnlockPart(LineObject(), false);
        return;
    }
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    unlocked = player->IsFlagSet(entry.doneFlag);
    // Emptied first, so a lookup that writes nothing leaves no reward of the previous line behind.
    previewBundle = RewardRecord{};
    DataMgr* data = DataMgr::get_Instance();
    data->GetRewardRecord(entry.value20, previewBundle);
    ShowPreview();
    // Shown explicitly because an earlier Fill of the same cell may have hidden it for an empty
    // line.
    ShowUnlockPart(LineObject(), true);

    // Without an item table an empty row is used, and the name below is then looked up with that
    // row's default text id.
    itemRecord = data->GetItemTable() != nullptr ? data->GetItem(entry.requiredItemId) : ItemRow{};
    SetUnlockText(nameText, TextUtil::GetText(itemRecord.nameText));
    SetUnlockText(descriptionText, TextUtil::GetText(entry.value16));
    // Reaching the level exactly is enough: with dialogValue 15, a player at level 12 sees no held
    // count and one at level 15 does.
    const bool levelTooLow = player->GetLevel() < entry.dialogValue;
    const uint16_t held = BagMgr::get_Instance()->CountOfId(entry.requiredItemId);
    if (levelTooLow)
        SetUnlockText(holdingText, TextUtil::GetEmptyText());
    else
        SetUnlockText(holdingText, System::StringFormatter::Format(TextUtil::GetText(kHoldingText), {Runtime::Box<int32_t>(held)}));
    ShowUnlockPart(unlockedMarker, unlocked);
    // Sets the button anew on each Fill, which also undoes a hide made by BindAction for an
    // earlier line. It has to come before BindAction, which may hide the button again.
    if (Object::op_Implicit(actionButton))
        actionButton->get_gameObject()->SetActive(!unlocked);
    if (Object::op_Implicit(lockedMarker))
        lockedMarker->get_gameObject()->SetActive(!unlocked);
    // The action button is already hidden for an unlocked entry, so no press is bound for it.
    if (unlocked)
        return;
    BindAction(line);
}

void UnlockEntryLineCell::ShowPreview()
{
    if (preview == nullptr)
        return;
    // A null and an empty list take the same path: item 0 with amount 0 still goes to the display
    // and the tip, so both are renewed for each line that is filled.
    const bool hasItem = previewBundle.entries != nullptr && previewBundle.entries->GetLength() > 0;
    const uint16_t itemId = hasItem ? previewBundle.entries->At(0).wordA : 0;
    const int32_t amount = hasItem ? static_cast<int32_t>(previewBundle.entries->At(0).value) : 0;
    DataMgr* data = DataMgr::get_Instance();
    preview->ShowTableRecord(data->GetItemTable() != nullptr ? data->GetItem(itemId) : ItemRow{}, amount);
    // Has to follow ShowTableRecord, which is given the amount; the tip bound below still receives
    // it.
    preview->ClearAmount();
    BindOnlyClick(preview->button, Runtime::New<UnlockPreviewClick>(itemId, amount));
}

void UnlockEntryLineCell::BindAction(int32_t line)
{
    if (!Object::op_Implicit(actionButton))
        return;
    // Done ahead of the branches, so the early return with a hidden button leaves no press of a
    // previous line attached.
    actionButton->get_onClick()->RemoveAllListeners();
    // The level outranks the item count: a player who is both below the level and short of items
    // gets the level explanation.
    const bool levelTooLow = PlayerDataMgr::get_Instance()->GetLevel() < entry.dialogValue;
    NuvraEngine::UI::Image* image = actionButton->get_image();
    if (Object::op_Implicit(image))
        image->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(levelTooLow ? kLevelSprite : kActionSprite)));
    UnlockPress press = UnlockPress::Unlock;
    uint32_t caption = kUnlockCaption;
    if (levelTooLow)
    {
        press = UnlockPress::ExplainLevel;
        caption = kLevelCaption;
    }
    else if (BagMgr::get_Instance()->CountOfId(entry.requiredItemId) < entry.requiredCount)
    {
        // With requiredCount 3 and 1 held, the entry is short: a zero here hides the button,
        // another value offers GetMore. With 3 held, 3 < 3 is false, this branch is not entered
        // and the press stays Unlock.
        if (entry.value24[0] == 0)
        {
            // Returning here also skips the caption, which keeps its earlier text on the hidden
            // button.
            actionButton->get_gameObject()->SetActive(false);
            return;
        }
        press = UnlockPress::GetMore;
        caption = kGetMoreCaption;
    }
    SetUnlockText(captionText, TextUtil::GetText(caption));
    BindOnlyClick(actionButton, Runtime::New<UnlockActionClick>(line, press));
}

// The strings are the names the fields are registered under; renaming a C++ member does not change
// them.
void UnlockEntryLineCell::RegisterClass(Runtime::ClassBuilder<UnlockEntryLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("preview", &UnlockEntryLineCell::preview, Runtime::kFieldPublic);
    builder.Field("nameText", &UnlockEntryLineCell::nameText, Runtime::kFieldPublic);
    builder.Field("descriptionText", &UnlockEntryLineCell::descriptionText, Runtime::kFieldPublic);
    builder.Field("lockedMarker", &UnlockEntryLineCell::lockedMarker, Runtime::kFieldPublic);
    builder.Field("holdingText", &UnlockEntryLineCell::holdingText, Runtime::kFieldPublic);
    builder.Field("captionText", &UnlockEntryLineCell::captionText, Runtime::kFieldPublic);
    builder.Field("actionButton", &UnlockEntryLineCell::actionButton, Runtime::kFieldPublic);
    builder.Field("unlockedMarker", &UnlockEntryLineCell::unlockedMarker, Runtime::kFieldPublic);
    builder.Field("lineRoot", &UnlockEntryLineCell::lineRoot, Runtime::kFieldPublic);
    // From here on the fields are working state set by Fill, registered without the public flag
    // the widgets carry.
    builder.Field("unlocked", &UnlockEntryLineCell::unlocked);
    builder.Field("itemRecord", &UnlockEntryLineCell::itemRecord);
    builder.Field("previewBundle", &UnlockEntryLineCell::previewBundle);
}

void RegisterUnlockEntryLineClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The item display and upgrade list classes are registered ahead of the cell that uses them.
    RegisterItemRewardCellClasses();
    RegisterSceneUpgradeClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<UnlockActionClick, System::Object>(game, "", "UnlockActionClick");
    Runtime::RegisterClass<UnlockPreviewClick, System::Object>(game, "", "UnlockPreviewClick");
    Runtime::RegisterClass<UnlockEntryLineCell, NuvraEngine::UI::UIBehaviour>(game, "", "UnlockEntryLineCell");
}
