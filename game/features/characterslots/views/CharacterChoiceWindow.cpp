/*
 * Runs the window in which the player picks one of four characters. A show loads the background
 * and fills the tabs, then SelectColumn passes on to Fill, which draws the selected column and
 * stores the items that ShowItemInfo opens later. Confirm looks at the first equipment slot and
 * asks either about the choice or about taking the worn item off; the dialog's callback then sends
 * the packet or goes through the bag. A release ends in OnLayoutSaved, which shows its tip only
 * while one is pending.
 */
#include "game/features/characterslots/views/CharacterChoiceWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ModelRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/views/ViewWidgets.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
bool Live(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

NuvraEngine::Sprite* NamedAsset(const char* format, int32_t number)
{
    // The number is boxed because Format takes objects; 3 with "head_{0}" asks for the asset
    // head_3.
    return UIMgr::GetCachedAsset(
        System::StringFormatter::Format(System::String::NewUtf8(format), {Runtime::Box<int32_t>(number)}));
}

// An image that is not there is passed over, so it costs only its own picture.
void SetSprite(NuvraEngine::UI::Image* image, NuvraEngine::Sprite* sprite)
{
    if (Live(image))
        image->set_overrideSprite(sprite);
}

// The first entry of an item list, 0 for a missing or empty one.
uint16_t FirstOf(const System::ArrayOf<uint16_t>* list, int32_t index)
{
    // A list too short for the index reads like a missing one: with a single entry, index 1 gives
    // 0.
    return list != nullptr && index < list->GetLength() ? list->At(index) : 0;
}
} // namespace

void CharacterChoiceTab::RegisterClass(Runtime::ClassBuilder<CharacterChoiceTab>& builder)
{
    builder.Field("label", &CharacterChoiceTab::label, Runtime::kFieldPublic);
    builder.Field("icon", &CharacterChoiceTab::icon, Runtime::kFieldPublic);
    builder.Field("normalState", &CharacterChoiceTab::normalState, Runtime::kFieldPublic);
    builder.Field("selectedState", &CharacterChoiceTab::selectedState, Runtime::kFieldPublic);
}

// Sizes the tables to 2 * 4 = 8 character ids and 4 * 5 = 20 icon numbers and gives each tab place
// an object. The arrays are public registered fields that can be replaced later, so the methods
// below check them for null and length again.
CharacterChoiceWindow::CharacterChoiceWindow()
    : characterTable(System::ArrayOf<uint16_t>::New(kSideCount * kColumnCount)),
      iconTable(System::ArrayOf<uint16_t>::New(kColumnCount * kIconCount)),
      iconImages(System::ArrayOf<NuvraEngine::UI::Image*>::New(kIconCount)),
      itemImages(System::ArrayOf<NuvraEngine::UI::Image*>::New(kItemCount)),
      tabs(System::ArrayOf<CharacterChoiceTab*>::New(kColumnCount))
{
    for (int32_t i = 0; i < kColumnCount; ++i)
        tabs->At(i) = Runtime::New<CharacterChoiceTab>();
}

System::String* CharacterChoiceWindow::GetWindowName()
{
    return System::String::NewUtf8("UI132CharacterChoice");
}

void CharacterChoiceWindow::OnVisible(bool visible)
{
    if (!visible)
    {
        // Without this reset the next show's SelectColumn(0) could return early as a repeat and
        // leave the old contents. It also makes SendChoice do nothing while the window is hidden.
        selectedColumn = -1;
        if (s_ModelHooks.clear != nullptr)
            s_ModelHooks.clear();
        return;
    }
    LoadBackground();
    FillTabs();
    SelectColumn(0);
}

void CharacterChoiceWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    if (args == nullptr || args->GetLength() != 1)
    {
        OnVisible(true);
        return;
    }
    LoadBackground();
    FillTabs();
    // An argument outside 0..3 still gets its tabs filled, but SelectColumn turns it away and the
    // selection stays as it was.
    SelectColumn(args->At(0));
}

void CharacterChoiceWindow::LoadBackground()
{
    LocalImageCache::LoadImage(System::String::NewUtf8(kBackgroundImageName), backgroundImage, true, nullptr);
}

uint16_t CharacterChoiceWindow::CharacterAt(int32_t column) const
{
    // A side past the two rows reads no character.
    const uint8_t side = PlayerDataMgr::get_Instance()->GetGroupByte();
    // Covers the column -1 of no selection and a table shorter than 8 entries. Id 0 comes back
    // instead of a read past the end.
    if (side >= kSideCount || column < 0 || column >= kColumnCount || characterTable == nullptr ||
        characterTable->GetLength() < kSideCount * kColumnCount)
        return 0;
    // Sides are the rows: side 1, column 2 reads index 1 * 4 + 2 = 6.
    return characterTable->At(side * kColumnCount + column);
}

void CharacterChoiceWindow::FillTabs()
{
    DataMgr* data = DataMgr::get_Instance();
    for (int32_t i = 0; i < kColumnCount && tabs != nullptr && i < tabs->GetLength(); ++i)
    {
        const CharacterRow record = data->GetCharacter(CharacterAt(i));
        shownCharacter = record.id;
        // The icon takes two lookups, from the character to its first model id and from that model
        // to the portrait number. A character without models asks for model 0.
        const ModelRow look = data->GetModel(FirstOf(record.modelIds, 0));
        CharacterChoiceTab* tab = tabs->At(i);
        if (tab == nullptr)
            continue;
        ViewWidgets::SetText(tab->label, TextUtil::GetText(record.nameText));
        SetSprite(tab->icon, NamedAsset(kTabIconFormat, look.portraitIcon));
    }
}

void CharacterChoiceWindow::SelectColumn(int32_t column)
{
    if (column == selectedColumn || column < 0 || column >= kColumnCount)
        return;
    // Set before Fill, which takes the column from this field. The loop visits all tabs, so the
    // one selected before returns to its normal state without being remembered.
    selectedColumn = column;
    for (int32_t i = 0; tabs != nullptr && i < tabs->GetLength(); ++i)
        if (CharacterChoiceTab* tab = tabs->At(i))
        {
            ViewWidgets::Show(tab->normalState, i != column);
            ViewWidgets::Show(tab->selectedState, i == column);
        }
    Fill();
}

// Expects a selected column, which SelectColumn sets before it calls.
void CharacterChoiceWindow::Fill()
{
    DataMgr* data = DataMgr::get_Instance();
    const CharacterRow record = data->GetCharacter(CharacterAt(selectedColumn));
    shownCharacter = record.id;
    ViewWidgets::SetText(nameText, TextUtil::GetText(record.nameText));
    ViewWidgets::SetText(descriptionText, TextUtil::GetText(record.descriptionText));
    // Kinds 1 to 8 keep their number and the rest share 0, so kind 9 asks for char_type_0.
    const int32_t type = record.typeKind >= 1 && record.typeKind <= 8 ? record.typeKind : 0;
    SetSprite(typeIcon, NamedAsset(kTypeIconFormat, type));
    // A missing or short icon table reads icon 0.
    for (int32_t k = 0; k < kIconCount && iconImages != nullptr && k < iconImages->GetLength(); ++k)
    {
        // Icons lie column by column: column 3, icon 4 is 3 * 5 + 4 = 19, the last of 20.
        const int32_t at = selectedColumn * kIconCount + k;
        const uint16_t number = iconTable != nullptr && at < iconTable->GetLength() ? iconTable->At(at) : 0;
        SetSprite(iconImages->At(k), NamedAsset(kColumnIconFormat, number));
    }
    // The five places draw on four lists, two entries from the first and one from each other. A
    // missing entry leaves item 0 in its place; later items do not move up.
    const uint16_t items[kItemCount] = {FirstOf(record.values21, 0), FirstOf(record.values21, 1),
                                        FirstOf(record.values22, 0), FirstOf(record.values24, 0),
                                        FirstOf(record.values26, 0)};
    for (int32_t k = 0; k < kItemCount; ++k)
    {
        // Stored even where no image exists, so ShowItemInfo does not depend on the widgets.
        shownItems[k] = items[k];
        if (itemImages != nullptr && k < itemImages->GetLength())
            SetSprite(itemImages->At(k), GameUtil::GetItemIconSprite(items[k]));
    }
    if (s_ModelHooks.load == nullptr)
        return;
    // Counts calls of the hook, so one that returns no routine is counted too.
    ++modelLoads;
    if (System::Collections::IEnumerator* routine = s_ModelHooks.load(kModelSlot, modelParent, record.id))
        CoroutineMgr::StartRoutine(routine);
}

void CharacterChoiceWindow::ShowItemInfo(int32_t index)
{
    if (index < 0 || index >= kItemCount)
        return;
    EntryListMgr::ShowWindow39(0, shownItems[index], 1);
}

void CharacterChoiceWindow::Confirm()
{
    // Kept in a field because the release callback runs only after the player answers. The value
    // -1 stands for an empty slot and leads to the choice dialog.
    releaseItem = PlayerDataMgr::get_Instance()->GetUnitStats(0).equipSlots[0];
    PromptMgr* prompts = PromptMgr::get_Instance();
    System::String* title = TextUtil::GetText(kTitleText);
    System::String* label = TextUtil::GetText(kConfirmLabel);
    if (releaseItem == -1)
    {
        const CharacterRow record = DataMgr::get_Instance()->GetCharacter(shownCharacter);
        auto* send = static_cast<DialogCallback*>(System::Delegate::Of<&CharacterChoiceWindow::OnChoiceConfirmed>(
            Runtime::ClassOf<DialogCallback>(), this));
        prompts->ShowTwoButtonDialog(
            title, System::StringFormatter::Format(TextUtil::GetText(kChoiceText), {TextUtil::GetText(record.nameText)}),
            nullptr, 0, send, 0, label, kDialogKind);
        return;
    }
    auto* release = static_cast<DialogCallback*>(System::Delegate::Of<&CharacterChoiceWindow::OnReleaseConfirmed>(
        Runtime::ClassOf<DialogCallback>(), this));
    prompts->ShowTwoButtonDialog(title, TextUtil::GetText(kReleaseText), nullptr, 0, release, 0, label, kDialogKind);
}

void CharacterChoiceWindow::SendChoice()
{
    // A dialog answered after the window was hidden finds -1 here and sends nothing.
    if (selectedColumn < 0)
        return;
    // Columns count from 0 here and from 1 in the packet, so column 3 goes out as 4. The byte is
    // written first because Send itself takes no body.
    PacketCodec::WriteByte(static_cast<uint8_t>(selectedColumn + 1));
    NetClient::Send(kChoiceGroup, kChoiceSubtype, true);
}

void CharacterChoiceWindow::ReleaseItem()
{
    if (releaseItem < 0)
        return;
    // Set before the request leaves, so the reply finds it however soon it comes.
    releasePending = true;
    BagMgr* bag = BagMgr::get_Instance();
    TableEntryRecord* item = bag->GetItem(static_cast<uint16_t>(releaseItem));
    // The item in the slot and the item placed are one: the layout records it taken off.
    bag->EquipAt(item->get_SlotId(), 0, static_cast<uint8_t>(PlayerDataMgr::SingleEquipSlotOfKind(item->get_Kind())), item);
    bag->FlushPendingRequest();
}

void CharacterChoiceWindow::OnReleaseReply()
{
    // Layout saves that this window did not ask for pass here without a tip.
    if (!releasePending)
        return;
    releasePending = false;
    TextUtil::ShowTip(kReleasedStyle, TextUtil::GetText(kReleasedText));
}

void CharacterChoiceWindow::BackToMain()
{
    UIMgr::get_Instance()->BackToMain();
}

void CharacterChoiceWindow::OnLayoutSaved()
{
    CharacterChoiceWindow* window = nullptr;
    // The order matters: get_Instance is reached only once HasInstance holds, and the window
    // pointer is used only after TryGetWindow has succeeded.
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(kWindowId) ||
        !UIMgr::get_Instance()->TryGetWindow(kWindowId, window))
        return;
    window->OnReleaseReply();
}

void CharacterChoiceWindow::RegisterClass(Runtime::ClassBuilder<CharacterChoiceWindow>& builder)
{
    // The strings are the names the runtime knows these members by. Working state such as
    // selectedColumn and releasePending is not registered.
    builder.Field("characterTable", &CharacterChoiceWindow::characterTable, Runtime::kFieldPublic);
    builder.Field("iconTable", &CharacterChoiceWindow::iconTable, Runtime::kFieldPublic);
    builder.Field("typeIcon", &CharacterChoiceWindow::typeIcon, Runtime::kFieldPublic);
    builder.Field("nameText", &CharacterChoiceWindow::nameText, Runtime::kFieldPublic);
    builder.Field("descriptionText", &CharacterChoiceWindow::descriptionText, Runtime::kFieldPublic);
    builder.Field("backgroundImage", &CharacterChoiceWindow::backgroundImage, Runtime::kFieldPublic);
    builder.Field("modelParent", &CharacterChoiceWindow::modelParent, Runtime::kFieldPublic);
    builder.Field("iconImages", &CharacterChoiceWindow::iconImages, Runtime::kFieldPublic);
    builder.Field("itemImages", &CharacterChoiceWindow::itemImages, Runtime::kFieldPublic);
    builder.Field("tabs", &CharacterChoiceWindow::tabs, Runtime::kFieldPublic);
    builder.Method<&CharacterChoiceWindow::SelectColumn>("SelectColumn");
    builder.Method<&CharacterChoiceWindow::ShowItemInfo>("ShowItemInfo");
    builder.Method<&CharacterChoiceWindow::Confirm>("Confirm");
    builder.Method<&CharacterChoiceWindow::BackToMain>("BackToMain");
}

void RegisterCharacterChoiceWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The tabs' widget holders are stored with the window's prefab.
    Runtime::RegisterClass<CharacterChoiceTab, System::Object>(game, "", "CharacterChoiceTab",
                                                               Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<CharacterChoiceWindow, WindowBase>(game, "", "CharacterChoiceWindow");
}
