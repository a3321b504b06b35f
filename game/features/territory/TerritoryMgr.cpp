/*
 * Keeps the territory list, the player's selection and claim, and the holders, and turns server
 * packets and button clicks into changes to them. OnInit builds the entries from the activity
 * tables and must run before lookups find anything; the packet handlers then fill in holders,
 * claimants, roles and the claimed id. Window 118 is not drawn from here directly: changes are
 * fired on WindowChanges, and the Fill methods write the current state into the row parts they are
 * given. Paid actions run in stages, from a request for their details through a dialog to Perform,
 * with confirmEntry deciding whether the entry dialog appears.
 */
#include "game/features/territory/TerritoryMgr.h"

#include "game/data/records/ActivityDef.h"
#include "game/data/records/LinkRow.h"
#include "game/data/tables/ActivityTables.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/data/tables/MapRow.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace
{
constexpr int32_t kWindow118 = 118;
// Progress and dialog packets arrive under this group, while the claim, holder and role packets
// use kGroup.
constexpr uint8_t kHudGroup = 10;
constexpr uint8_t kProgressSubtype = 32;
constexpr uint8_t kDialogSubtype = 33;
// These three are positions passed to ActivityDef::ValueAt in OnInit: the name's text id, the
// detail id and the scene id.
constexpr int32_t kNameValue = 2;
constexpr int32_t kDetailValue = 5;
constexpr int32_t kSceneValue = 6;

System::String* Empty()
{
    return System::String::NewUtf8("");
}

// Null counts as empty here, so callers can test a name straight from a packet or an entry.
bool IsEmpty(System::String* text)
{
    return text == nullptr || text->GetLength() == 0;
}

// Builds the argument array for TextUtil::GetText. The order of the values is kept, so the first
// one given lands at index 0.
System::ArrayOf<System::Object*>* TerritoryArgs(std::initializer_list<System::Object*> values)
{
    auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (System::Object* value : values)
        args->At(i++) = value;
    return args;
}

void ShowTerritoryText(System::String* text)
{
    TextUtil::ShowTip(TerritoryMgr::kMessageStyle, text);
}

// Tests HasInstance first, so a packet that arrives without a UIMgr reads as a closed window.
bool IsWindow118Open()
{
    return UIMgr::HasInstance() && UIMgr::get_Instance()->GetWindow(kWindow118) != nullptr;
}

// Asks the engine's own conversion whether the part is usable instead of comparing the pointer
// with null. The const_cast is there because the Fill methods take const rows while op_Implicit
// takes a non-const object.
bool LiveRowPart(const NuvraEngine::Object* part)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(part));
}

void TellWindow118(TerritoryWindowChange::Kind kind)
{
    TerritoryMgr::WindowChanges().Fire(TerritoryWindowChange{kind});
}

// Draws the item into a reward slot. It stays null until SetRewardShower is called, and
// FillRewardSlot then skips the drawing but still wires the click.
TerritoryMgr::RewardShower s_RewardShower = nullptr;
} // namespace

// A reward cell's click: the item's tip for kind 0, window 17 on the item for any other kind.
class TerritoryRewardClick final : public System::Object
{
public:
    // The three values are copied from the item when the slot is filled, so the click does not
    // depend on rewardItems, which Select replaces.
    uint16_t itemId = 0;
    uint8_t kind = 0;
    // Used for the item tip alone; window 17 is opened without it.
    int32_t amount = 0;

    void Click()
    {
        if (kind == 0)
            ItemTipMgr::ShowItem(itemId, amount);
        else
            EntryListMgr::get_Instance()->OpenWindow17WithTarget(itemId, nullptr);
    }
    static void RegisterClass(Runtime::ClassBuilder<TerritoryRewardClick>& builder)
    {
        builder.Field("itemId", &TerritoryRewardClick::itemId);
        builder.Field("kind", &TerritoryRewardClick::kind);
        builder.Field("amount", &TerritoryRewardClick::amount);
    }
};

// A territory row's click: the selection of its index, or the unavailable tip for a territory
// without its definition.
class TerritoryRowClick final : public System::Object
{
public:
    int32_t index = 0;
    // Fixed when FillEntryRow fills the row: true for an entry whose id is 0. Such a row never
    // reaches Select through its click.
    bool locked = false;

    void Click()
    {
        if (locked)
            TerritoryMgr::ShowUnavailable();
        else
            TerritoryMgr::get_Instance()->Select(index);
    }
    static void RegisterClass(Runtime::ClassBuilder<TerritoryRowClick>& builder)
    {
        builder.Field("index", &TerritoryRowClick::index);
        builder.Field("locked", &TerritoryRowClick::locked);
    }
};

namespace
{
void OnPaidChoiceButton(System::Object*, int32_t answer)
{
    TerritoryMgr::get_Instance()->OnPaidActionChoice(answer);
}

// The delegate has no target object because OnPaidChoiceButton is a free function; it finds the
// manager through get_Instance when the button is pressed.
DialogCallback* PaidChoiceButton()
{
    return static_cast<DialogCallback*>(
        System::Delegate::Of<&OnPaidChoiceButton>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

void OnPaidInfoReply(bool ok, System::ArrayOf<int32_t>* ids)
{
    TerritoryMgr::get_Instance()->OnPaidActionInfo(ok, ids);
}

IdsCallback* PaidInfoCallback()
{
    return static_cast<IdsCallback*>(System::Delegate::Of<&OnPaidInfoReply>(Runtime::ClassOf<IdsCallback>(), nullptr));
}

void OnClaimResultPacket(Packet& packet)
{
    TerritoryMgr::get_Instance()->OnClaimResult(PacketCodec::ReadByte(packet.body));
}

// The id is read for result 1 alone. For other results the body is not read further, and 0 is
// passed on, which OnClaimReply ignores.
void OnQueryClaimPacket(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    const uint16_t id = result == 1 ? PacketCodec::ReadUInt16(packet.body) : 0;
    TerritoryMgr::get_Instance()->OnClaimReply(result, id);
}

// Reads the result byte and hands over the same reader, so OnClaimants continues from the byte
// after it.
void OnClaimantsPacket(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    TerritoryMgr::get_Instance()->OnClaimants(result, packet.body);
}

void OnHoldersPacket(Packet& packet)
{
    PacketReader& body = packet.body;
    TerritoryMgr* territories = TerritoryMgr::get_Instance();
    // The packet replaces all holders. Clearing first makes a territory that is not listed become
    // unheld instead of keeping its former holder.
    territories->ClearHolders();
    const uint8_t count = PacketCodec::ReadByte(body);
    // A holder is at least its scene, its legion, the name's count and the state.
    for (int32_t i = 0; i < count && body.Remaining() >= 7; ++i)
    {
        // The fields must be read in wire order, scene, holder, name, state, which differs from
        // the order SetHolder takes them in. Separate statements fix that order.
        const uint16_t scene = PacketCodec::ReadUInt16(body);
        const uint16_t holder = PacketCodec::ReadUInt16(body);
        System::String* name = PacketCodec::ReadString(body);
        const uint8_t state = PacketCodec::ReadByte(body);
        territories->SetHolder(scene, state, holder, name);
    }
}

void OnRolesPacket(Packet& packet)
{
    TerritoryMgr::get_Instance()->OnFeaturedRoles(packet.body);
}

void OnProgressPacket(Packet& packet)
{
    PacketReader& body = packet.body;
    // This value is not used, but it has to be read so that the reader stands at the done count.
    PacketCodec::ReadUInt16(body);
    const uint32_t done = PacketCodec::ReadUInt32(body);
    const uint32_t total = PacketCodec::ReadUInt32(body);
    // Done and total are read in their own statements because C++ does not fix the order in which
    // call arguments are evaluated. The name can be read inside the call, as it is the one read
    // left.
    TerritoryMgr::get_Instance()->OnProgress(done, total, PacketCodec::ReadString(body));
}

void OnDialogPacket(Packet& packet)
{
    PacketReader& body = packet.body;
    // Read and dropped to bring the reader to the value behind it.
    PacketCodec::ReadUInt16(body);
    const int32_t value = PacketCodec::ReadInt32(body);
    const uint8_t count = PacketCodec::ReadByte(body);
    // The detail text belongs to the claimed territory, not the selected one. The three arguments
    // fill the text in this order: detail text, value, count.
    System::String* text = TextUtil::GetText(
        100510, TerritoryArgs({TerritoryMgr::get_Instance()->GetClaimedDetailText(), Runtime::Box(value),
                               Runtime::Box(static_cast<int32_t>(count))}));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(100473), text, nullptr, 0, nullptr, 0,
                                                   TextUtil::GetEmptyText(), 0);
}
} // namespace

// Reads one claimant in wire order and moves the reader past it, so OnClaimants can call it
// repeatedly on the same body.
TerritoryClaimant TerritoryClaimant::Read(PacketReader& body)
{
    TerritoryClaimant claimant{};
    claimant.id = PacketCodec::ReadUInt16(body);
    claimant.name = PacketCodec::ReadString(body);
    claimant.valueA = PacketCodec::ReadByte(body);
    claimant.valueB = PacketCodec::ReadByte(body);
    claimant.valueC = PacketCodec::ReadByte(body);
    return claimant;
}

// Text fields start as string objects and the claimant list as a real list, so code can use them
// without null checks even for an entry that has no definition.
TerritoryEntry::TerritoryEntry()
    : name(Empty()), holderName(Empty()), title(Empty()), detailText(Empty()), claimants(Runtime::New<Claimants>())
{
}

TerritoryMgr::TerritoryMgr()
    : entries(System::ArrayOf<TerritoryEntry*>::New(0)), featuredRoles(System::ArrayOf<uint16_t>::New(kRoleCount)),
      hudProgressText(Empty()), hudStatusText(Empty())
{
}

// Follows the link of kActivityKey to a row of items and makes one entry per item. Entry i stands
// for item i, which is why indexes serve as row numbers and as the selection.
void TerritoryMgr::OnInit()
{
    ActivityTables* tables = ActivityTables::get_Instance();
    const ActivityDef def = tables->GetActivityDef(kActivityKey);
    const LinkRow link = tables->GetLinkRow(def.linkId);
    // A link without items gives a length of 0, so the manager ends up with no entries instead of
    // failing.
    const int32_t items = link.items != nullptr ? link.items->GetLength() : 0;
    entryCount = 0;
    // The list ends at the first item whose value is 0. With values 11, 12, 0, 14 the count is 2,
    // and the last item is not reached.
    while (entryCount < items && link.items->At(entryCount).value != 0)
        ++entryCount;
    entries = System::ArrayOf<TerritoryEntry*>::New(entryCount);
    for (int32_t i = 0; i < entryCount; ++i)
    {
        const LinkItem& item = link.items->At(i);
        auto* entry = Runtime::New<TerritoryEntry>();
        // The cast keeps the low byte of flagId as the key for the definition.
        const ActivityDef row = tables->GetActivityDef(static_cast<uint8_t>(item.flagId));
        // Without a definition the entry is still added, so later indexes do not shift. Its id
        // stays unset, and FillEntryRow shows an entry with id 0 as locked.
        if (row.id != 0)
        {
            entry->id = row.id;
            entry->sceneId = row.ValueAt(kSceneValue);
            entry->name = TextUtil::GetText(row.ValueAt(kNameValue));
            entry->detailId = row.ValueAt(kDetailValue);
            // The detail record's text comes with the detail table.
        }
        // Icon, reward and title come from the link item, so a locked territory has them too.
        entry->iconId = static_cast<uint16_t>(item.value);
        entry->rewardId = item.tableId;
        entry->title = TextUtil::GetText(item.captionText);
        entries->At(i) = entry;
    }
    Reset();
}

// Returns the player-related state to its start but leaves the entries and their holders alone;
// ClearHolders deals with those.
void TerritoryMgr::Reset()
{
    // No row has index -1, so a following Select(0) counts as a change and loads the rewards
    // instead of returning early.
    selectedIndex = -1;
    claimedId = 0;
    // Brings the entry dialog back after the player's answer had switched it off in
    // OnPaidActionChoice.
    confirmEntry = true;
    ClearHudTexts();
}

void TerritoryMgr::ClearHudTexts()
{
    hudProgressText = Empty();
    hudStatusText = Empty();
}

// Changes the selection, rebuilds the reward list for it and tells the window. An index outside
// the list is stored as well, but leaves no selected entry and a null reward list.
void TerritoryMgr::Select(int32_t index)
{
    // Selecting the same row again does nothing: the rewards are not rebuilt and no refresh is
    // fired.
    if (index == selectedIndex)
        return;
    selectedIndex = index;
    TerritoryEntry* entry = GetEntry(index);
    rewardItems = entry != nullptr
                      ? RewardListMgr::get_Instance()->BuildGroupedEntries(RewardListMgr::GetRewardRowItems(entry->rewardId))
                      : nullptr;
    // Fired last, so that a listener refilling its rows sees the new index together with the new
    // rewards.
    TellWindow118(TerritoryWindowChange::Kind::Refresh);
}

HubChannel<TerritoryWindowChange>& TerritoryMgr::WindowChanges()
{
    // A local static is built on the first call, so a subscriber can ask for the channel before
    // anything has been fired.
    static HubChannel<TerritoryWindowChange> s_Changes;
    return s_Changes;
}

TerritoryEntry* TerritoryMgr::FindHeldBy(uint16_t legionId) const
{
    // A holderId of 0 means unheld, so a legion id of 0 must not be searched for; the loop
    // condition turns it into null at once.
    for (int32_t i = 0; legionId != 0 && i < entryCount; ++i)
        if (entries->At(i)->holderId == legionId)
            return entries->At(i);
    return nullptr;
}

// Fills one row of the list and can be called again for the same row. Each part is checked on its
// own, so a row that lacks one still gets the others.
void TerritoryMgr::FillEntryRow(int32_t index, const TerritoryEntryRow& row)
{
    TerritoryEntry* entry = GetEntry(index);
    NuvraEngine::GameObject* object = LiveRowPart(row.button) ? row.button->get_gameObject() : nullptr;
    // A row beyond the list is hidden and keeps its old contents, which is why a row that has an
    // entry must be switched on again below.
    if (entry == nullptr)
    {
        if (object != nullptr)
            object->SetActive(false);
        return;
    }
    if (object != nullptr)
        object->SetActive(true);
    const bool locked = entry->id == 0;
    if (LiveRowPart(row.image))
    {
        System::String* name = System::StringFormatter::Format(kRowSpriteFormat, {Runtime::Box<int32_t>(entry->iconId)});
        // When no sprite of that name comes back, the image keeps the one it had.
        if (NuvraEngine::Sprite* sprite = UIMgr::GetCachedAsset(name))
            row.image->set_sprite(sprite);
        // White marks the selected row, and the rest are grey. A locked row stays grey even if its
        // index is the selected one.
        const bool white = !locked && index == selectedIndex;
        row.image->set_color(white ? ColorTable::FromBytes(255, 255, 255, 255) : ColorTable::FromBytes(80, 80, 80, 255));
    }
    if (LiveRowPart(row.text))
        row.text->set_text(entry->title);
    if (LiveRowPart(row.lockMarker))
        row.lockMarker->SetActive(locked);
    if (!LiveRowPart(row.button))
        return;
    auto* click = Runtime::New<TerritoryRowClick>();
    click->index = index;
    click->locked = locked;
    // Rows are refilled on the same button. Without removing the old listener, one click would
    // also run the click objects of earlier fills, with their old index.
    row.button->get_onClick()->RemoveAllListeners();
    row.button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&TerritoryRowClick::Click>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

void TerritoryMgr::SetRewardShower(RewardShower shower)
{
    s_RewardShower = shower;
}

// Shows reward j of the selected territory, or hides the slot. A missing button ends the method
// early, since the slot's object is reached through it.
void TerritoryMgr::FillRewardSlot(int32_t j, const TerritoryRewardSlot& slot)
{
    if (!LiveRowPart(slot.button))
        return;
    NuvraEngine::GameObject* object = slot.button->get_gameObject();
    const bool listed = j >= 0 && j < GetRewardItemCount();
    // An index outside the list gives a default ItemEntry, so both an unlisted slot and a listed
    // item with id 0 are hidden by the same test.
    const ItemEntry item = listed ? rewardItems->At(j) : ItemEntry{};
    object->SetActive(item.itemId != 0);
    if (item.itemId == 0)
        return;
    if (s_RewardShower != nullptr)
        s_RewardShower(slot, item);
    auto* click = Runtime::New<TerritoryRewardClick>();
    click->itemId = item.itemId;
    click->kind = item.kind;
    click->amount = item.amount;
    // The slot is reused for other territories, so the click of the former item has to go before
    // the new one is added.
    slot.button->get_onClick()->RemoveAllListeners();
    slot.button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&TerritoryRewardClick::Click>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

// Rows past the end of the selected territory's claimant list are switched off and otherwise left
// untouched; the same happens when nothing is selected.
void TerritoryMgr::FillClaimantRow(int32_t i, const TerritoryClaimantRow& row) const
{
    TerritoryEntry* entry = Selected();
    const bool shown = entry != nullptr && i >= 0 && i < entry->claimants->GetCount();
    if (LiveRowPart(row.root))
        row.root->SetActive(shown);
    if (!shown)
        return;
    const TerritoryClaimant claimant = (*entry->claimants)[i];
    if (LiveRowPart(row.nameText))
        row.nameText->set_text(claimant.name != nullptr ? claimant.name : Empty());
    // std::to_string takes the byte as a number, so a valueC of 7 is shown as the digit 7 and not
    // as a character code.
    if (LiveRowPart(row.valueText))
        row.valueText->set_text(System::String::NewUtf8(std::to_string(claimant.valueC).c_str()));
}

// The bounds check for the whole class: other methods pass it any index, including -1 for no
// selection, and test the result for null.
TerritoryEntry* TerritoryMgr::GetEntry(int32_t index) const
{
    return IsValidIndex(index) ? entries->At(index) : nullptr;
}

TerritoryEntry* TerritoryMgr::Selected() const
{
    return GetEntry(selectedIndex);
}

// Entries without a definition share the id 0, so an id of 0 would find the first of those and not
// a particular territory.
TerritoryEntry* TerritoryMgr::FirstWithId(uint16_t id) const
{
    for (int32_t i = 0; i < entryCount; ++i)
        if (entries->At(i)->id == id)
            return entries->At(i);
    return nullptr;
}

uint16_t TerritoryMgr::LegionId() const
{
    return GuildMgr::get_Instance()->GetGuildInfo().id;
}

uint16_t TerritoryMgr::GetSelectedId() const
{
    TerritoryEntry* entry = Selected();
    return entry != nullptr ? entry->id : 0;
}

System::String* TerritoryMgr::GetSelectedTitle() const
{
    TerritoryEntry* entry = Selected();
    return entry != nullptr ? entry->title : Empty();
}

System::String* TerritoryMgr::GetSelectedName() const
{
    TerritoryEntry* entry = Selected();
    return entry != nullptr && !IsEmpty(entry->name) ? entry->name : TextUtil::GetText(kNoNameText);
}

// Goes by holderId and not by the name, so an unheld territory shows the kNoNameText text whatever
// holderName contains.
System::String* TerritoryMgr::GetSelectedHolderName() const
{
    TerritoryEntry* entry = Selected();
    return entry != nullptr && entry->holderId != 0 ? entry->holderName : TextUtil::GetText(kNoNameText);
}

int32_t TerritoryMgr::GetSelectedClaimantCount() const
{
    TerritoryEntry* entry = Selected();
    return entry != nullptr ? entry->claimants->GetCount() : 0;
}

// Numbers count from 1 while entries count from 0: number 1 gives entries[0], and with five
// entries number 5 gives entries[4], while 0 and 6 give the empty text.
System::String* TerritoryMgr::GetTitleByNumber(int32_t number) const
{
    return number >= 1 && number <= entryCount ? entries->At(number - 1)->title : Empty();
}

System::String* TerritoryMgr::GetClaimedTitle() const
{
    TerritoryEntry* entry = FirstWithId(claimedId);
    return entry != nullptr ? entry->title : Empty();
}

System::String* TerritoryMgr::GetClaimedDetailText() const
{
    TerritoryEntry* entry = FirstWithId(claimedId);
    return entry != nullptr ? entry->detailText : Empty();
}

uint16_t TerritoryMgr::GetClaimedDetailId() const
{
    TerritoryEntry* entry = FirstWithId(claimedId);
    return entry != nullptr ? entry->detailId : 0;
}

System::String* TerritoryMgr::GetPlayerHeldTitle() const
{
    const uint16_t legion = LegionId();
    for (int32_t i = 0; i < entryCount; ++i)
        if (entries->At(i)->holderId == legion)
            return entries->At(i)->title;
    return Empty();
}

bool TerritoryMgr::IsSelectedHeldByPlayer() const
{
    TerritoryEntry* entry = Selected();
    const uint16_t legion = LegionId();
    // The test for 0 keeps a player without a legion from matching an unheld territory, whose
    // holderId is also 0.
    return legion != 0 && entry != nullptr && entry->holderId == legion;
}

bool TerritoryMgr::IsPlayerHoldingAny() const
{
    const uint16_t legion = LegionId();
    // Without this return, a player with no legion would match the first unheld entry, since both
    // ids are 0.
    if (legion == 0)
        return false;
    for (int32_t i = 0; i < entryCount; ++i)
        if (entries->At(i)->holderId == legion)
            return true;
    return false;
}

bool TerritoryMgr::IsPlayerHoldingScene(uint16_t sceneId) const
{
    const uint16_t legion = LegionId();
    for (int32_t i = 0; i < entryCount; ++i)
        if (entries->At(i)->holderId == legion)
            return entries->At(i)->sceneId == sceneId;
    return false;
}

bool TerritoryMgr::IsSceneEntryHeld() const
{
    const uint16_t scene = SceneMgr::HasInstance() ? SceneMgr::get_Instance()->GetSceneRecord().id : 0;
    // The first entry with the current scene decides; later ones with the same scene are not
    // looked at.
    for (int32_t i = 0; i < entryCount; ++i)
        if (entries->At(i)->sceneId == scene)
            return entries->At(i)->IsHeld();
    return false;
}

System::String* TerritoryMgr::GetSceneEntryHolderName() const
{
    const uint16_t scene = SceneMgr::HasInstance() ? SceneMgr::get_Instance()->GetSceneRecord().id : 0;
    for (int32_t i = 0; i < entryCount; ++i)
        if (entries->At(i)->sceneId == scene)
            return entries->At(i)->holderName;
    return Empty();
}

// Returns a new entry and not the stored one, so a caller can change it without touching the
// manager's data. The result is never null: with no match it is an entry with its default values.
TerritoryEntry* TerritoryMgr::GetEntryByScene(uint16_t sceneId) const
{
    auto* copy = Runtime::New<TerritoryEntry>();
    for (int32_t i = 0; i < entryCount; ++i)
    {
        TerritoryEntry* entry = entries->At(i);
        if (entry->sceneId != sceneId)
            continue;
        copy->unused = entry->unused;
        copy->id = entry->id;
        copy->sceneId = entry->sceneId;
        copy->iconId = entry->iconId;
        copy->rewardId = entry->rewardId;
        copy->name = entry->name;
        copy->state = entry->state;
        copy->holderId = entry->holderId;
        copy->holderName = entry->holderName;
        copy->title = entry->title;
        copy->detailId = entry->detailId;
        copy->detailText = entry->detailText;
        // The claimants are added one by one to the copy's own list. Assigning the list would make
        // both entries share it, and a later Clear in OnClaimants would empty the copy too.
        for (int32_t c = 0; c < entry->claimants->GetCount(); ++c)
            copy->claimants->Add(entry->claimants->Get(c));
        break;
    }
    return copy;
}

void TerritoryMgr::SetHolder(uint16_t sceneId, uint8_t state, uint16_t holderId, System::String* holderName)
{
    // There is no early exit, so entries that share a scene all receive the holder.
    for (int32_t i = 0; i < entryCount; ++i)
    {
        TerritoryEntry* entry = entries->At(i);
        if (entry->sceneId != sceneId)
            continue;
        entry->state = state;
        entry->holderId = holderId;
        // Replaces a null name, so holderName can go to a text part without a check.
        entry->holderName = holderName != nullptr ? holderName : Empty();
    }
}

void TerritoryMgr::ClearHolders()
{
    for (int32_t i = 0; i < entryCount; ++i)
    {
        entries->At(i)->state = 0;
        entries->At(i)->holderId = 0;
        entries->At(i)->holderName = Empty();
    }
}

// Returns 0 when no entry has the id, which is also the index of the first entry, so a caller
// cannot tell the two apart from the result.
int32_t TerritoryMgr::FindIndexById(uint16_t id) const
{
    for (int32_t i = 0; i < entryCount; ++i)
        if (entries->At(i)->id == id)
            return i;
    return 0;
}

uint16_t TerritoryMgr::GetFeaturedRole(int32_t index) const
{
    return index >= 0 && index < kRoleCount ? featuredRoles->At(index) : 0;
}

void TerritoryMgr::SendClaim()
{
    // The payload is written before Send, which itself takes just the group, the subtype and a
    // flag.
    PacketCodec::WriteUInt16(GetSelectedId());
    NetClient::Send(kGroup, kClaimSubtype, true);
}

void TerritoryMgr::SendQueryClaim()
{
    NetClient::Send(kGroup, kQueryClaimSubtype, true);
}

void TerritoryMgr::SendQueryClaimants()
{
    // The request is about one territory, so nothing is sent while none is selected.
    if (Selected() == nullptr)
        return;
    PacketCodec::WriteUInt16(GetSelectedId());
    NetClient::Send(kGroup, kClaimantsSubtype, true);
}

// Takes the server's answer to SendQueryClaim. The claimed id is stored whether or not window 118
// is open, as the paid entry and the dialog text depend on it; the selection moves only for an
// open window.
void TerritoryMgr::OnClaimReply(uint8_t result, uint16_t id)
{
    if (result != 1)
    {
        ShowReplyError(result);
        return;
    }
    claimedId = id;
    if (IsWindow118Open())
        Select(FindIndexById(claimedId));
}

// Replaces the claimants of the entry that is selected when the reply arrives. An error result
// leaves the list as it was and shows a message.
void TerritoryMgr::OnClaimants(uint8_t result, PacketReader& body)
{
    if (result != 1)
    {
        ShowReplyError(result);
        return;
    }
    const uint8_t count = PacketCodec::ReadByte(body);
    TerritoryEntry* entry = Selected();
    if (entry == nullptr)
        return;
    // Cleared before reading, so repeated replies do not add up and a count of 0 leaves an empty
    // list.
    entry->claimants->Clear();
    // A claimant is at least its id, the name's count and three bytes.
    for (int32_t i = 0; i < count && body.Remaining() >= 7; ++i)
        entry->claimants->Add(TerritoryClaimant::Read(body));
    TellWindow118(TerritoryWindowChange::Kind::Claimants);
}

void TerritoryMgr::OnFeaturedRoles(PacketReader& body)
{
    // The packet carries no count: kRoleCount ids are read every time, matching the fixed length
    // of featuredRoles.
    for (int32_t i = 0; i < kRoleCount; ++i)
        featuredRoles->At(i) = PacketCodec::ReadUInt16(body);
    TellWindow118(TerritoryWindowChange::Kind::Refresh);
}

// Answers SendClaim. The result byte holds no territory id, so on success the claimed id is taken
// from the selection.
void TerritoryMgr::OnClaimResult(uint8_t result)
{
    switch (result)
    {
    case 1:
        GuildMgr::get_Instance()->ActivityChanges().Fire(GuildActivityChange{GuildActivityChange::Kind::ClaimAccepted});
        // The selection belongs to the window, so it is taken as the claimed territory only while
        // the window is open. Otherwise claimedId stays as it was.
        if (IsWindow118Open())
        {
            claimedId = GetSelectedId();
            TellWindow118(TerritoryWindowChange::Kind::Refresh);
        }
        ShowTerritoryText(TextUtil::GetText(100482));
        return;
    case 2: ShowTerritoryText(TextUtil::GetText(210611)); return;
    case 3: ShowTerritoryText(TextUtil::GetText(210612)); return;
    case 4: ShowTerritoryText(TextUtil::GetText(210527)); return;
    case 5: ShowTerritoryText(TextUtil::GetText(210550)); return;
    default:
        // Codes without a text of their own appear as a number, so a result of 9 gives "Territory
        // claim refused (9)".
        ShowTerritoryText(System::String::NewUtf8(("Territory claim refused (" + std::to_string(result) + ")").c_str()));
        return;
    }
}

int32_t TerritoryMgr::ProgressPercent(uint32_t done, uint32_t total)
{
    // A total of 0 would otherwise make the division yield infinity or not-a-number, neither of
    // which converts to a valid int.
    if (total == 0)
        return 0;
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(done) / total * 100.0));
}

// Stores the two texts without firing a change, so whoever shows them has to read them from the
// manager. An empty name selects the text that takes no argument.
void TerritoryMgr::OnProgress(uint32_t done, uint32_t total, System::String* name)
{
    hudProgressText = TextUtil::GetText(100518, TerritoryArgs({Empty(), Runtime::Box(ProgressPercent(done, total))}));
    hudStatusText = IsEmpty(name) ? TextUtil::GetText(100519) : TextUtil::GetText(100520, TerritoryArgs({name}));
}

// Shared by the claim query and the claimants query. Codes other than 2 and 3 are put into the
// text as a number.
void TerritoryMgr::ShowReplyError(uint8_t code)
{
    if (code == 3)
        ShowTerritoryText(TextUtil::GetText(980087));
    else if (code == 2)
        ShowTerritoryText(TextUtil::GetText(210613));
    else
        ShowTerritoryText(TextUtil::GetText(980088, TerritoryArgs({Runtime::Box(static_cast<int32_t>(code))})));
}

void TerritoryMgr::ShowUnavailable()
{
    ShowTerritoryText(TextUtil::GetText(kUnavailableText));
}

// First stage of the paid entry: asks for the action's details and continues in OnPaidActionInfo.
// A claimed territory is required, and a claimedId of 0 means there is none.
void TerritoryMgr::BeginPaidEntry()
{
    if (claimedId == 0)
    {
        ShowTerritoryText(TextUtil::GetText(kNothingClaimedText));
        return;
    }
    PaidActionMgr::get_Instance()->RequestOne(kEntryAction, PaidInfoCallback(), false, 0);
}

void TerritoryMgr::BeginPaidExtra()
{
    PaidActionMgr::get_Instance()->RequestOne(kExtraAction, PaidInfoCallback(), false, 0);
}

// Second stage for both paid actions; the first id tells which one was asked for. A failed or
// empty reply ends the action without a message.
void TerritoryMgr::OnPaidActionInfo(bool ok, System::ArrayOf<int32_t>* ids)
{
    if (!ok || ids == nullptr || ids->GetLength() == 0)
        return;
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    if (ids->At(0) == kExtraAction)
    {
        System::String* text = System::StringFormatter::Format(
            TextUtil::GetText(100491), {Runtime::Box<int32_t>(static_cast<int32_t>(paid->GetValueA(kExtraAction))),
                                        Runtime::Box<int32_t>(paid->GetCostAmount(kExtraAction))});
        // The 2 beside the callback is the answer for which OnPaidActionChoice performs
        // kExtraAction.
        PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(100490), text, nullptr, 0, nullptr, 0,
                                                         TextUtil::GetText(20005), PaidChoiceButton(), 2,
                                                         TextUtil::GetText(20002), 0);
        return;
    }
    if (ids->At(0) != kEntryAction)
        return;
    // With confirmation off the dialog is skipped. The answer 1001 performs the entry action and
    // keeps confirmEntry false; a plain 1 would switch the dialog back on.
    if (!confirmEntry)
    {
        OnPaidActionChoice(1001);
        return;
    }
    System::String* cost = System::String::NewUtf8(std::to_string(paid->GetCostAmount(kEntryAction)).c_str());
    PromptMgr::get_Instance()->ShowItemDialog(TextUtil::GetText(100531), TextUtil::GetText(100532), Empty(), cost,
                                              nullptr, 0, nullptr, 0, TextUtil::GetEmptyText(), PaidChoiceButton(), 1,
                                              TextUtil::GetText(20002));
}

// Last stage. The answer carries two things: its remainder by 1000 is the action, and 1000 or more
// means not to ask again. So 1 performs the entry and keeps the dialog, 1001 performs it and turns
// the dialog off until Reset.
void TerritoryMgr::OnPaidActionChoice(int32_t answer)
{
    switch (answer % 1000)
    {
    case 2:
        PaidActionMgr::get_Instance()->Perform(kExtraAction, nullptr, 0);
        break;
    case 1:
        // Set before Perform, so the choice is stored by the time the action starts.
        confirmEntry = answer < 1000;
        PaidActionMgr::get_Instance()->Perform(kEntryAction, nullptr, 0);
        break;
    default:
        break;
    }
}

// Ties each group and subtype to a free function, which reads the packet and passes the values to
// the manager. Registration itself needs no manager instance, as the functions look it up when a
// packet arrives.
void TerritoryMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kClaimSubtype, &OnClaimResultPacket);
    NetClient::RegisterHandler(kGroup, kQueryClaimSubtype, &OnQueryClaimPacket);
    NetClient::RegisterHandler(kGroup, kClaimantsSubtype, &OnClaimantsPacket);
    NetClient::RegisterHandler(kGroup, kHoldersSubtype, &OnHoldersPacket);
    NetClient::RegisterHandler(kGroup, kRolesSubtype, &OnRolesPacket);
    NetClient::RegisterHandler(kHudGroup, kProgressSubtype, &OnProgressPacket);
    NetClient::RegisterHandler(kHudGroup, kDialogSubtype, &OnDialogPacket);
}

void TerritoryClaimant::RegisterClass(Runtime::ClassBuilder<TerritoryClaimant>& builder)
{
    builder.Field("id", &TerritoryClaimant::id, Runtime::kFieldPublic);
    builder.Field("name", &TerritoryClaimant::name, Runtime::kFieldPublic);
    builder.Field("valueA", &TerritoryClaimant::valueA, Runtime::kFieldPublic);
    builder.Field("valueB", &TerritoryClaimant::valueB, Runtime::kFieldPublic);
    builder.Field("valueC", &TerritoryClaimant::valueC, Runtime::kFieldPublic);
}

void TerritoryEntry::RegisterClass(Runtime::ClassBuilder<TerritoryEntry>& builder)
{
    builder.Field("unused", &TerritoryEntry::unused, Runtime::kFieldPublic);
    builder.Field("id", &TerritoryEntry::id, Runtime::kFieldPublic);
    builder.Field("sceneId", &TerritoryEntry::sceneId, Runtime::kFieldPublic);
    builder.Field("iconId", &TerritoryEntry::iconId, Runtime::kFieldPublic);
    builder.Field("rewardId", &TerritoryEntry::rewardId, Runtime::kFieldPublic);
    builder.Field("name", &TerritoryEntry::name, Runtime::kFieldPublic);
    builder.Field("state", &TerritoryEntry::state, Runtime::kFieldPublic);
    builder.Field("holderId", &TerritoryEntry::holderId, Runtime::kFieldPublic);
    builder.Field("holderName", &TerritoryEntry::holderName, Runtime::kFieldPublic);
    builder.Field("title", &TerritoryEntry::title, Runtime::kFieldPublic);
    builder.Field("detailId", &TerritoryEntry::detailId, Runtime::kFieldPublic);
    builder.Field("detailText", &TerritoryEntry::detailText, Runtime::kFieldPublic);
    builder.Field("claimants", &TerritoryEntry::claimants, Runtime::kFieldPublic);
}

void TerritoryEntryRow::RegisterClass(Runtime::ClassBuilder<TerritoryEntryRow>& builder)
{
    builder.Field("image", &TerritoryEntryRow::image, Runtime::kFieldPublic);
    builder.Field("text", &TerritoryEntryRow::text, Runtime::kFieldPublic);
    builder.Field("button", &TerritoryEntryRow::button, Runtime::kFieldPublic);
    builder.Field("lockMarker", &TerritoryEntryRow::lockMarker, Runtime::kFieldPublic);
}

void TerritoryRewardSlot::RegisterClass(Runtime::ClassBuilder<TerritoryRewardSlot>& builder)
{
    builder.Field("button", &TerritoryRewardSlot::button, Runtime::kFieldPublic);
    builder.Field("icon", &TerritoryRewardSlot::icon, Runtime::kFieldPublic);
    builder.Field("frame", &TerritoryRewardSlot::frame, Runtime::kFieldPublic);
    builder.Field("amount", &TerritoryRewardSlot::amount, Runtime::kFieldPublic);
}

// These fields are registered without kFieldPublic, unlike those of the entry, claimant, row and
// slot types.
void TerritoryMgr::RegisterClass(Runtime::ClassBuilder<TerritoryMgr>& builder)
{
    builder.Field("confirmEntry", &TerritoryMgr::confirmEntry);
    builder.Field("selectedIndex", &TerritoryMgr::selectedIndex);
    builder.Field("entryCount", &TerritoryMgr::entryCount);
    builder.Field("claimedId", &TerritoryMgr::claimedId);
    builder.Field("rewardItems", &TerritoryMgr::rewardItems);
    builder.Field("entries", &TerritoryMgr::entries);
    builder.Field("featuredRoles", &TerritoryMgr::featuredRoles);
    builder.Field("hudProgressText", &TerritoryMgr::hudProgressText);
    builder.Field("hudStatusText", &TerritoryMgr::hudStatusText);
}

void RegisterTerritoryClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a repeated call, even one made while they are running,
    // returns at once and no type is registered twice.
    s_Registered = true;
    RegisterRewardListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Claimants, rows and slots are registered as value types, while entries, click objects and
    // the manager are classes derived from System::Object.
    Runtime::RegisterValueType<TerritoryClaimant>(game, "", "TerritoryClaimant");
    Runtime::RegisterClass<TerritoryEntry, System::Object>(game, "", "TerritoryEntry");
    Runtime::RegisterValueType<TerritoryEntryRow>(game, "", "TerritoryEntryRow");
    Runtime::RegisterClass<TerritoryRowClick, System::Object>(game, "", "TerritoryRowClick");
    Runtime::RegisterValueType<TerritoryRewardSlot>(game, "", "TerritoryRewardSlot");
    Runtime::RegisterClass<TerritoryRewardClick, System::Object>(game, "", "TerritoryRewardClick");
    Runtime::RegisterClass<TerritoryMgr, System::Object>(game, "", "TerritoryMgr");
}
