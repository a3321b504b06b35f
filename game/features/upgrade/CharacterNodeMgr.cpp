/*
 * Holds the node list of one player unit and carries its upgrade and switch requests to the
 * server. Load copies the unit's row and builds visible; Select then picks a node from visible and
 * derives selectedDetail and alternatives, so Load has to come first. Requests check the local
 * state, write their bytes and send; the replies come back through the registered handlers, which
 * refresh the window by way of s_WindowHooks. Slot levels arrive in a reply of their own and are
 * kept apart from the loaded unit.
 */
#include "game/features/upgrade/CharacterNodeMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cstring>

namespace
{
// The three handlers are free functions because they are registered by address; each fetches the
// manager when a reply arrives.
void HandleLevels(Packet& packet)
{
    CharacterNodeMgr::get_Instance()->OnLevelsReply(packet);
}

void HandleUpgrade(Packet& packet)
{
    CharacterNodeMgr::get_Instance()->OnUpgradeReply(packet);
}

void HandleSwitch(Packet& packet)
{
    CharacterNodeMgr::get_Instance()->OnSwitchReply(packet);
}

void ShowNodeMessage(System::String* text)
{
    TextUtil::ShowTip(TextUtil::kTipStyle, text);
}

// Shared by the whole file and empty until SetWindowHooks is called. Each hook may be null:
// without isOpen the window counts as closed, and RefreshWindow does nothing.
CharacterNodeMgr::WindowHooks s_WindowHooks;

bool IsWindowOpen()
{
    return s_WindowHooks.isOpen != nullptr && s_WindowHooks.isOpen();
}
} // namespace

bool NodeUpgradeEntry::Equals(const NodeUpgradeEntry& other) const
{
    // The detail is compared byte by byte, so padding would take part and a pointer member would
    // compare by address.
    return tag == other.tag && std::memcmp(&detail, &other.detail, sizeof(detail)) == 0;
}

void NodeUpgradeEntry::RegisterClass(Runtime::ClassBuilder<NodeUpgradeEntry>& builder)
{
    // The detail is plain values.
    builder.Field("tag", &NodeUpgradeEntry::tag);
}

CharacterNodeMgr::CharacterNodeMgr()
{
    visible = Runtime::New<System::Collections::Generic::List<CharacterNode>>();
    alternatives = Runtime::New<System::Collections::Generic::List<CharacterNode>>();
    pendingKeys = Runtime::New<System::Collections::Generic::List<uint16_t>>();
    pendingUpgrades = Runtime::New<System::Collections::Generic::List<NodeUpgradeEntry>>();
}

// Clearing levelsLoaded lets RequestLevels send again, and the zeroed slotLevels read as level 1
// through GetSlotLevel. The lists are replaced, not emptied, so a list object fetched earlier
// keeps its contents.
void CharacterNodeMgr::Reset()
{
    levelsLoaded = false;
    levelsRequested = false;
    loadedRowIndex = 0;
    selectedIndex = 0;
    std::memset(slotLevels, 0, sizeof(slotLevels));
    hero = PlayerRow{};
    nodeTable = 0;
    selectedDetail = CharacterNodeDetail{};
    visible = Runtime::New<System::Collections::Generic::List<CharacterNode>>();
    alternatives = Runtime::New<System::Collections::Generic::List<CharacterNode>>();
    pendingKeys = Runtime::New<System::Collections::Generic::List<uint16_t>>();
}

CharacterNodeMgr::WindowHooks CharacterNodeMgr::SetWindowHooks(WindowHooks hooks)
{
    // The hooks in force before are returned, so a caller can put them back later.
    const WindowHooks before = s_WindowHooks;
    s_WindowHooks = hooks;
    return before;
}

void CharacterNodeMgr::RefreshWindow()
{
    if (IsWindowOpen() && s_WindowHooks.refresh != nullptr)
        s_WindowHooks.refresh();
}

bool CharacterNodeMgr::Load(int32_t rowIndex)
{
    // hero and nodeTable are replaced before the node list is known to exist. After a false
    // return, visible and loadedRowIndex still belong to the earlier load.
    hero = PlayerDataMgr::get_Instance()->GetUnitRow(rowIndex);
    CharacterNodeTable* table = CharacterNodeTable::get_Instance();
    nodeTable = table->GetTemplateNodeTable(hero.dataId);
    CharacterNodeList* nodes = table->GetNodeList(nodeTable);
    if (nodes == nullptr)
        return false;
    visible->Clear();
    // The learned nodes first, in the order of the learned entries (an empty entry holds none).
    for (const PlayerRowPair& learned : hero.pairs)
    {
        if (learned.key == 0)
            continue;
        // Learned nodes are matched by key and added whatever their required level.
        for (int32_t j = 0; j < nodes->GetLength(); ++j)
            if (nodes->At(j).key == learned.key)
                visible->Add(nodes->At(j));
    }
    const uint16_t level = hero.Level();
    for (int32_t j = 0; j < nodes->GetLength(); ++j)
    {
        const CharacterNode& node = nodes->At(j);
        bool shown = false;
        // Compares rowId so that a node already added as learned is not listed twice.
        for (int32_t v = 0; v < visible->GetCount() && !shown; ++v)
            shown = (*visible)[v].rowId == node.rowId;
        // The first kAlwaysOffered nodes of the table are listed at any level. Behind them, a unit
        // at level 10 gets a node that requires 10 but not one that requires 12.
        if (!shown && (j < kAlwaysOffered || level >= node.requiredLevel))
            visible->Add(node);
    }
    // Remembered so that OnSwitchReply can load the same row again; the uint8_t holds rows 0 to
    // 255.
    loadedRowIndex = static_cast<uint8_t>(rowIndex);
    return true;
}

void CharacterNodeMgr::Select(int32_t index, bool notify)
{
    selectedIndex = static_cast<uint8_t>(index);
    // An index outside visible gives an empty node, and the detail lookup then runs with that
    // node's key.
    const CharacterNode node = GetVisible(index);
    selectedDetail = CharacterNodeTable::get_Instance()->GetNodeDetail(node.key);
    alternatives->Clear();
    const uint16_t level = GetLoadedLevel();
    if (level >= node.requiredLevel)
        for (int32_t v = 0; v < visible->GetCount(); ++v)
        {
            const CharacterNode& other = (*visible)[v];
            // An alternative shares the branch but sits in another slot, is within the unit's
            // level and is not learned. At level 30 with branch 2, slot 1 selected, an unlearned
            // node of branch 2, slot 3 qualifies if it requires 25, but not if it requires 35.
            if (other.branch == node.branch && other.slot != node.slot && level >= other.requiredLevel &&
                !IsLearned(other.key))
                alternatives->Add(other);
        }
    if (notify)
        RefreshWindow();
}

uint16_t CharacterNodeMgr::GetLoadedLevel() const
{
    // Level 0 while no unit is loaded, so a node with a required level of 1 or more counts as
    // locked.
    return hero.dataId == 0 ? 0 : hero.Level();
}

uint8_t CharacterNodeMgr::GetSelectedSlotLevel() const
{
    const uint8_t slot = GetVisible(selectedIndex).slot;
    // Answers the stored level, which is 0 until the server has sent one; GetSlotLevel reads the
    // same slot as 1.
    return slot < kSlotCount ? slotLevels[slot] : 0;
}

bool CharacterNodeMgr::HasSlot(int32_t slot) const
{
    for (int32_t v = 0; v < visible->GetCount(); ++v)
        if ((*visible)[v].slot == slot)
            return true;
    return false;
}

System::String* CharacterNodeMgr::GetSelectedLevelText() const
{
    const uint8_t level = GetSelectedSlotLevel();
    if (level >= GetVisible(selectedIndex).maxLevel)
        return TextUtil::GetText(kMaxLevelText);
    return System::String::NewUtf8(System::Number::FormatInt32(level).c_str());
}

int32_t CharacterNodeMgr::GetVisibleCount() const
{
    return visible == nullptr ? 0 : visible->GetCount();
}

int32_t CharacterNodeMgr::GetAlternativeCount() const
{
    return alternatives == nullptr ? 0 : alternatives->GetCount();
}

CharacterNode CharacterNodeMgr::GetVisible(int32_t index) const
{
    // Answers a copy, and an empty node for an index out of range, so callers that must tell the
    // two apart check the count first.
    return index >= 0 && index < GetVisibleCount() ? (*visible)[index] : CharacterNode{};
}

CharacterNode CharacterNodeMgr::GetAlternative(int32_t index) const
{
    return index >= 0 && index < GetAlternativeCount() ? (*alternatives)[index] : CharacterNode{};
}

bool CharacterNodeMgr::IsLearned(uint16_t key) const
{
    // Key 0 marks an empty pair in the unit's row; without this test it would match such a pair
    // and count as learned.
    if (key == 0 || hero.dataId == 0)
        return false;
    for (const PlayerRowPair& learned : hero.pairs)
        if (learned.key == key)
            return true;
    return false;
}

int32_t CharacterNodeMgr::IndexOfSelectedInLearned() const
{
    // The result is a position in hero.pairs, the same numbering that RequestSwitch takes as
    // learnedIndex; -1 means the selected node is not learned.
    for (int32_t i = 0; i < PlayerRow::kPairCount; ++i)
        if (hero.pairs[i].key != 0 && hero.pairs[i].key == selectedDetail.key)
            return i;
    return -1;
}

bool CharacterNodeMgr::CanSwitch() const
{
    return IsLearned(selectedDetail.key) && GetAlternativeCount() > 0;
}

const CharacterNode* CharacterNodeMgr::FindNode(uint16_t key) const
{
    // Searches visible only, so a node that Load left out is not found. The pointer leads into the
    // list's own storage and must not be kept across a Load or Reset.
    for (int32_t v = 0; v < GetVisibleCount(); ++v)
        if ((*visible)[v].key == key)
            return &(*visible)[v];
    return nullptr;
}

bool CharacterNodeMgr::IsNodeUnlocked(uint16_t key) const
{
    const CharacterNode* node = FindNode(key);
    return node != nullptr && GetLoadedLevel() >= node->requiredLevel;
}

bool CharacterNodeMgr::IsAtMaxLevel(uint16_t key, int32_t level) const
{
    const CharacterNode* node = FindNode(key);
    return node != nullptr && level >= node->maxLevel;
}

uint16_t CharacterNodeMgr::GetRequiredLevel(uint16_t key) const
{
    const CharacterNode* node = FindNode(key);
    // An unlisted key reads as level 1 here and as 0 in GetRequiredLevelOrZero, where the caller
    // can recognise it.
    return node != nullptr ? node->requiredLevel : 1;
}

uint16_t CharacterNodeMgr::GetRequiredLevelOrZero(uint16_t key) const
{
    const CharacterNode* node = FindNode(key);
    return node != nullptr ? node->requiredLevel : 0;
}

uint16_t CharacterNodeMgr::GetNodeValueAtLevel(uint16_t key, int32_t level) const
{
    const CharacterNode* node = FindNode(key);
    if (node == nullptr || node->levelValues == nullptr)
        return 0;
    // Values are stored from level 1 on: level 3 reads index 2, and level 0 reads index 0 like
    // level 1. A level past the end gives 0.
    const int32_t index = std::max(level - 1, 0);
    return index < node->levelValues->GetLength() ? node->levelValues->At(index) : 0;
}

bool CharacterNodeMgr::RequestUpgrade(int32_t slot)
{
    // Needed because GetVisible would answer an empty node, whose slot could equal the one asked
    // for.
    if (selectedIndex >= GetVisibleCount())
        return false;
    const CharacterNode node = GetVisible(selectedIndex);
    if (slot != node.slot)
        return false;
    // Levels not sent yet read as 1, as the level lookup reads them.
    const int32_t index = std::max<int32_t>(GetSelectedSlotLevel(), 1) - 1;
    // Level 3 reads index 2. An index past the values, or a node without values, ends the request
    // without a message.
    if (node.levelValues == nullptr || index >= node.levelValues->GetLength())
        return false;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Holding exactly the needed amount is enough; with less, the prompt is shown and nothing is
    // sent.
    if (player->GetResourceAmount(kCostResource) < node.levelValues->At(index))
    {
        RewardPromptUtil::ShowNotEnoughResource(kCostResource, 0);
        return false;
    }
    // Keeps the unit's stats as they are before the upgrade, to be fetched later with
    // TakePending(0).
    AddPending(node.key, 0, player->GetUnitStats(0));
    upgradeFlag = 0;
    // The checks are all behind this point, so a refused request leaves no written bytes for the
    // next Send. The slot byte comes before the 16-bit value, and that order is part of the
    // message.
    PacketCodec::WriteByte(static_cast<uint8_t>(slot));
    PacketCodec::WriteInt16(1);
    NetClient::Send(kGroup, kUpgradeSubtype, false);
    return true;
}

bool CharacterNodeMgr::RequestSwitch(int32_t learnedIndex, int32_t slot)
{
    // The index is range-checked before the pair is read, and the order of these tests must keep
    // it so. The codes 2 and 4 used below give the same messages as the server's replies with
    // those codes.
    if (hero.dataId == 0 || learnedIndex < 0 || learnedIndex >= PlayerRow::kPairCount ||
        hero.pairs[learnedIndex].key == 0)
    {
        ShowResultMessage(2);
        return false;
    }
    if (!HasSlot(slot))
    {
        ShowResultMessage(4);
        return false;
    }
    PacketCodec::WriteByte(static_cast<uint8_t>(learnedIndex));
    PacketCodec::WriteByte(static_cast<uint8_t>(slot));
    NetClient::Send(kGroup, kSwitchSubtype, false);
    return true;
}

void CharacterNodeMgr::AddPending(uint16_t key, uint8_t tag, const UnitStats& detail)
{
    // An entry is refused if either its key or its tag is already waiting. With key 11 pending
    // under tag 0, adding key 12 with tag 0 changes neither list and keeps the first stats.
    if (pendingKeys->Contains(key))
        return;
    for (int32_t i = 0; i < pendingUpgrades->GetCount(); ++i)
        if ((*pendingUpgrades)[i].tag == tag)
            return;
    pendingUpgrades->Add(NodeUpgradeEntry{tag, detail});
    pendingKeys->Add(key);
}

bool CharacterNodeMgr::RemovePendingKey(uint16_t key)
{
    // Removes the key alone; the stats stored with it stay until TakePending fetches them by tag.
    return pendingKeys->Remove(key);
}

UnitStats CharacterNodeMgr::TakePending(uint8_t tag)
{
    for (int32_t i = 0; i < pendingUpgrades->GetCount(); ++i)
        if ((*pendingUpgrades)[i].tag == tag)
        {
            // Copied out before RemoveAt, which takes the element away.
            const UnitStats detail = (*pendingUpgrades)[i].detail;
            pendingUpgrades->RemoveAt(i);
            return detail;
        }
    // No such tag: the result is an empty UnitStats, with no separate sign that nothing was
    // pending.
    return UnitStats{};
}

int32_t CharacterNodeMgr::GetPendingCount() const
{
    return pendingUpgrades->GetCount();
}

uint8_t CharacterNodeMgr::GetSlotLevel(int32_t slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return 1;
    return slotLevels[slot] > 1 ? slotLevels[slot] : 1;
}

void CharacterNodeMgr::RequestLevels()
{
    if (levelsLoaded)
        return;
    // Marks the next complete reply as the answer to a request; a reply that comes unasked updates
    // the levels but does not set levelsLoaded. Until that flag is set, further calls send again.
    levelsRequested = true;
    NetClient::Send(kGroup, kLevelsSubtype, false);
}

void CharacterNodeMgr::OnLevelsReply(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const uint8_t count = PacketCodec::ReadByte(body);
    int32_t read = 0;
    // Each pair takes two bytes. With a count of 3 and 5 bytes left, two pairs are read, the loop
    // stops with read at 2, and the table does not count as loaded.
    for (; read < count && body.Remaining() >= 2; ++read)
    {
        const uint8_t slot = PacketCodec::ReadByte(body);
        const uint8_t level = PacketCodec::ReadByte(body);
        // Both bytes are consumed even for a slot out of range, so the following pairs stay
        // aligned. Slots the reply does not name keep their level.
        if (slot < kSlotCount)
            slotLevels[slot] = level;
    }
    RefreshWindow();
    // A reply cut inside its pairs is not the whole table: a later request asks again.
    if (read == count && levelsRequested)
    {
        levelsLoaded = true;
        levelsRequested = false;
    }
}

void CharacterNodeMgr::OnUpgradeReply(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result != kSucceeded)
    {
        ShowUpgradeError(result);
        return;
    }
    RefreshWindow();
    // Called after RefreshWindow and, unlike it, without asking whether the window is open.
    if (s_WindowHooks.secondRefresh != nullptr)
        s_WindowHooks.secondRefresh();
}

void CharacterNodeMgr::OnSwitchReply(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result != kSucceeded)
        ShowResultMessage(result);
    else if (IsWindowOpen())
    {
        // Load rebuilds the lists that Select reads, so it goes first. The selection is kept by
        // index and lands on whatever node is now listed there; Select is told not to notify,
        // which leaves a single refresh at the end.
        Load(loadedRowIndex);
        Select(selectedIndex, false);
        RefreshWindow();
    }
}

void CharacterNodeMgr::ShowUpgradeError(uint8_t code)
{
    if (code == 14)
        ShowNodeMessage(TextUtil::GetText(kLevelTooLowText));
    else
        ShowNodeMessage(System::String::NewUtf8(CodeText(code).c_str()));
}

void CharacterNodeMgr::ShowResultMessage(uint8_t code)
{
    // Codes 2 and 4 also come from RequestSwitch, which uses them for refusals made before
    // sending.
    if (code == 2)
        ShowNodeMessage(System::String::NewUtf8(NoSuchNodeText()));
    else if (code == 4)
        ShowNodeMessage(System::String::NewUtf8(NoSuchSlotText()));
    else
        ShowNodeMessage(System::String::NewUtf8(CodeText(code).c_str()));
}

void CharacterNodeMgr::RegisterHandlers()
{
    // The classes are registered before the handlers, so they are in place when a reply first
    // reaches the manager.
    RegisterCharacterNodeClasses();
    NetClient::RegisterHandler(kGroup, kUpgradeSubtype, &HandleUpgrade);
    NetClient::RegisterHandler(kGroup, kSwitchSubtype, &HandleSwitch);
    NetClient::RegisterHandler(kGroup, kLevelsSubtype, &HandleLevels);
}

void CharacterNodeMgr::RegisterClass(Runtime::ClassBuilder<CharacterNodeMgr>& builder)
{
    builder.Field("levelsLoaded", &CharacterNodeMgr::levelsLoaded);
    builder.Field("levelsRequested", &CharacterNodeMgr::levelsRequested);
    builder.Field("loadedRowIndex", &CharacterNodeMgr::loadedRowIndex);
    builder.Field("selectedIndex", &CharacterNodeMgr::selectedIndex);
    builder.Field("visible", &CharacterNodeMgr::visible);
    builder.Field("alternatives", &CharacterNodeMgr::alternatives);
    builder.Field("pendingKeys", &CharacterNodeMgr::pendingKeys);
    builder.Field("pendingUpgrades", &CharacterNodeMgr::pendingUpgrades);
    builder.Field("upgradeFlag", &CharacterNodeMgr::upgradeFlag);
}

void RegisterCharacterNodeClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set first, so a nested call ends at once instead of registering the classes again.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterCharacterNodeTableClasses();
    // Registered as a value type, matching its storage by value in the pendingUpgrades list.
    Runtime::RegisterValueType<NodeUpgradeEntry>(game, "", "NodeUpgradeEntry");
    Runtime::RegisterClass<CharacterNodeMgr, System::Object>(game, "", "CharacterNodeMgr");
}
