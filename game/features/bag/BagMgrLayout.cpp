// Window 71 and the equipment layout of BagMgr: the slot records of each role, the recording of
// equips, replacements and take-offs, their writing into the player data and the 3/5 batch.
#include "game/features/bag/BagMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>

namespace
{
using Layout = System::ArrayOf<SlotRecord>;

constexpr int32_t kRingSlotA = 6;
constexpr int32_t kRingSlotB = 7;
constexpr int32_t kDialogStyle = 4;
// Open on the navigation stack (2) or show without touching it (3), by Window71Mode.
constexpr int32_t kOpenKinds[] = {2, 3, 3, 3, 3};

// Leaves movedItem out: it records which item left a slot, so a difference in it alone does not
// make a record count as changed.
bool SameRef(const SlotRef& a, const SlotRef& b)
{
    return a.owner == b.owner && a.slot == b.slot && a.item == b.item;
}

// The equipment slot of an item kind: 101-109 slot 0, 110-113 slots 1-4, 115 slot 5, 114 slot
// 6; other kinds slot 0.
uint8_t EquipSlotOfKind(uint8_t kind)
{
    // Kind 112, for example, gives 112 - 109 = slot 3.
    if (kind >= 110 && kind <= 113)
        return static_cast<uint8_t>(kind - 109);
    if (kind == 115)
        return 5;
    if (kind == 114)
        return 6;
    return 0;
}

// Layout references hold items as signed 16-bit values so that -1 can stand for an empty slot;
// slot ids go through the same cast before they are compared with them.
int16_t IndexOf(const TableEntryRecord* entry)
{
    return static_cast<int16_t>(entry->get_SlotId());
}

void RetrySave(System::Object*, int32_t)
{
    AccountStore::get_Instance()->StartLoginRoutine();
}
} // namespace

// Derives the flag from the two references instead of from the history of edits, so an item taken
// off and put back before sending ends up unchanged.
void SlotRecord::UpdateChanged()
{
    changed = !SameRef(saved, pending);
}

// Leaves saved alone, so UpdateChanged can still see that the slot used to hold something. The
// moved value names the item that ApplyLayout will release; -1 releases none.
void SlotRecord::SetEmpty(uint8_t owner, uint8_t slotIndex, int16_t moved)
{
    shown = SlotRef{owner, slotIndex, -1, moved};
    pending = shown;
}

void SlotRecord::AddDisplaced(SlotRef reference)
{
    if (displacedCount == kDisplacedCapacity)
    {
        // When the array is full the oldest entry is dropped and the rest move down one place,
        // which keeps the entries in the order they were recorded.
        for (int32_t i = 1; i < kDisplacedCapacity; ++i)
            displaced[i - 1] = displaced[i];
        --displacedCount;
    }
    displaced[displacedCount++] = reference;
}

WindowBase* BagMgr::GetWindow71()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    return UIMgr::get_Instance()->GetWindowByEnum(static_cast<WindowId>(kWindowId));
}

void BagMgr::OpenWindow71ForKind(Window71Mode mode)
{
    const int32_t index = static_cast<int32_t>(mode);
    // The upper bound matches the five entries of kOpenKinds; a new mode needs both extended.
    if (index < 0 || index > 4 || !UIMgr::HasInstance())
        return;
    System::ArrayOf<int32_t>* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = index;
    UIMgr* ui = UIMgr::get_Instance();
    if (kOpenKinds[index] == 2)
        ui->OpenWindowByEnum(static_cast<WindowId>(kWindowId), args);
    else
        ui->ShowWindowByEnum(static_cast<WindowId>(kWindowId), args);
}

void BagMgr::OnFeatureOpen(uint8_t kind)
{
    if (kind != 2 || !UIMgr::HasInstance())
        return;
    System::ArrayOf<int32_t>* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 0;
    UIMgr::get_Instance()->OpenWindowByEnum(static_cast<WindowId>(kFeatureWindow), args);
}

int32_t BagMgr::GetCandidateCount() const
{
    return candidates->GetCount();
}

void BagMgr::SetCandidates(EntryList* list)
{
    // Null becomes an empty list, so the count and index checks of the other candidate methods can
    // use the field without a null test.
    candidates = list != nullptr ? list : Runtime::New<EntryList>();
}

bool BagMgr::TryGetCandidate(int32_t index, TableEntryRecord*& entry) const
{
    entry = nullptr;
    if (index < 0 || index >= candidates->GetCount())
        return false;
    entry = (*candidates)[index];
    return true;
}

bool BagMgr::SetCandidateAt(int32_t index, TableEntryRecord* entry)
{
    if (index < 0 || index >= candidates->GetCount())
        return false;
    (*candidates)[index] = entry;
    return true;
}

// The reverse of EquipSlotOfKind, except that slot 0 gives 0 because nine kinds share it. Slots 6
// and 7 both give 114, and an index of 8 or more gives 0.
uint8_t BagMgr::GetSelectedSlotKind() const
{
    static constexpr uint8_t kKinds[] = {0, 110, 111, 112, 113, 115, 114, 114};
    return slot < 8 ? kKinds[slot] : 0;
}

uint16_t BagMgr::GetRoleLevel() const
{
    return PlayerDataMgr::get_Instance()->GetUnitRow(role).Level();
}

// Returns null for a role without a layout. Callers either run EnsureLayout for that role first or
// take the key from the layouts themselves.
Layout* BagMgr::LayoutOf(uint8_t key) const
{
    Layout* layout = nullptr;
    layouts->TryGetValue(key, layout);
    return layout;
}

// Builds the layout of the current role from the player data once. An existing layout is kept as
// it is, because rebuilding it would lose edits not yet sent.
void BagMgr::EnsureLayout()
{
    if (layouts->ContainsKey(role))
        return;
    Layout* layout = Layout::New(kLayoutSlots);
    for (int32_t i = 0; i < kLayoutSlots; ++i)
        layout->At(i) = SlotRecord{};
    const UnitStats stats = PlayerDataMgr::get_Instance()->GetUnitStats(role);
    for (int32_t i = 0; i < kLayoutSlots; ++i)
    {
        const int16_t v = stats.equipSlots[i];
        if (v == -1)
            continue;
        SlotRecord& record = layout->At(i);
        record.shown = SlotRef{role, static_cast<uint8_t>(i), v, -1};
        record.pending = record.shown;
        // All three references start equal, so a fresh layout has nothing to send.
        record.saved = record.shown;
    }
    layouts->Add(role, layout);
}

System::ArrayOf<SlotRecord>* BagMgr::GetCurrentLayout()
{
    EnsureLayout();
    return LayoutOf(role);
}

// Kind 114 fits both slot 6 and slot 7, so the selected slot decides; for the other kinds the slot
// follows from the kind alone.
uint8_t BagMgr::TargetSlotOf(const TableEntryRecord* entry) const
{
    return entry->get_Kind() == 114 ? slot : EquipSlotOfKind(entry->get_Kind());
}

// Placing the item that is already the selected slotItem yields an empty reference, with item and
// movedItem both -1.
SlotRef BagMgr::MakePlacedRef(const TableEntryRecord* entry) const
{
    const int16_t index = IndexOf(entry);
    if (static_cast<int16_t>(slotItem) == index)
        return SlotRef{role, TargetSlotOf(entry), -1, -1};
    return SlotRef{role, TargetSlotOf(entry), index, index};
}

// The result has item -1 in every case; what varies is movedItem, the item ApplyLayout will give
// kNoHolder. It stays -1 when the entry is not the selected slotItem, and ApplyLayout then
// releases nothing for it.
SlotRef BagMgr::MakeRemovedRef(const TableEntryRecord* entry)
{
    const int16_t index = IndexOf(entry);
    if (static_cast<int16_t>(slotItem) != index)
        return SlotRef{role, TargetSlotOf(entry), -1, -1};
    const int16_t moved = IsSlotFilled(EquipSlotOfKind(entry->get_Kind())) ? LayoutOf(role)->At(slot).shown.item : index;
    return SlotRef{role, TargetSlotOf(entry), -1, moved};
}

// Searches all records by the slot stored in their shown reference instead of indexing directly,
// since a record may refer to a slot other than its own index. The role's layout is created if
// needed.
bool BagMgr::IsSlotFilled(int32_t slotIndex)
{
    EnsureLayout();
    Layout* layout = LayoutOf(role);
    for (int32_t i = 0; i < kLayoutSlots; ++i)
    {
        const SlotRef& shown = layout->At(i).shown;
        if (shown.owner == role && shown.slot == slotIndex && shown.item != -1)
            return true;
    }
    return false;
}

void BagMgr::RecordTakeOff(uint8_t ownerRole, uint8_t slotIndex, int16_t item, SlotRef reference)
{
    SlotRecord& record = LayoutOf(ownerRole)->At(slotIndex);
    record.AddDisplaced(reference);
    record.SetEmpty(ownerRole, slotIndex, item);
}

void BagMgr::RecordPut(uint8_t ownerRole, uint8_t slotIndex, SlotRef reference)
{
    // The local edit is what the screens show and what ApplyLayout writes, not only what is sent.
    SlotRecord& record = LayoutOf(ownerRole)->At(slotIndex);
    record.shown = reference;
    record.pending = reference;
}

// The old item goes to the displaced list and the new one into shown. ApplyLayout handles the list
// first, so within one record the item being put on has the last word.
void BagMgr::RecordReplace(uint8_t ownerRole, uint8_t slotIndex, SlotRef removed, SlotRef placed)
{
    LayoutOf(ownerRole)->At(slotIndex).AddDisplaced(removed);
    RecordPut(ownerRole, slotIndex, placed);
}

// These fields are the input of PlaceItemInSelectedSlot and the reference builders, so they are
// set before the call. The open edit flag is what lets FlushPendingRequest send the result later.
void BagMgr::EquipAt(uint16_t item, uint8_t roleIndex, uint8_t slotIndex, TableEntryRecord* entry)
{
    editOpen = true;
    role = roleIndex;
    slotItem = item;
    slot = slotIndex;
    PlaceItemInSelectedSlot(entry);
}

void BagMgr::PlaceItemInSelectedSlot(TableEntryRecord* entry)
{
    if (entry == nullptr || slot >= kLayoutSlots)
        return;
    EnsureLayout();
    // A provisional mark: HasLayoutChanges recomputes it from saved and pending before anything is
    // sent, so a placement that ends up recording nothing is not sent because of it.
    LayoutOf(role)->At(slot).changed = true;
    const int16_t index = IndexOf(entry);
    if (IsSlotFilled(slot))
        PlaceIntoFilledSlot(entry);
    else
    {
        const uint8_t holder = entry->get_HolderIndex();
        if (holder == role)
        {
            // Choosing the item that is already selected acts as a toggle and takes it off.
            if (static_cast<int16_t>(slotItem) == index)
                RecordTakeOff(role, slot, index, MakeRemovedRef(entry));
            else
                RecordReplace(role, slot, MakeRemovedRef(GetItem(slotItem)), MakePlacedRef(entry));
        }
        else if (holder == TableEntryRecord::kNoHolder || holder == TableEntryRecord::kFreeHolder)
        {
            if (slotItem == kNoItem)
                RecordPut(role, slot, MakePlacedRef(entry));
            else
                RecordReplace(role, slot, MakeRemovedRef(GetItem(slotItem)), MakePlacedRef(entry));
        }
        else
        {
            // Worn by another role: it leaves that role's slot, so it is never held twice.
            const uint8_t editedRole = role;
            // EnsureLayout and the record methods work on the role field, so it is switched to the
            // wearer for the clean-up and restored before the item is recorded for the edited
            // role.
            role = holder;
            EnsureLayout();
            Layout* other = LayoutOf(holder);
            for (int32_t i = 0; i < kLayoutSlots; ++i)
                if (other->At(i).shown.owner == holder && other->At(i).shown.item == index)
                {
                    // The moved value is -1 on purpose. With the item's index here, ApplyLayout
                    // could release the item after giving it to its new role, depending on the
                    // order of the layout keys.
                    other->At(i).SetEmpty(holder, static_cast<uint8_t>(i), -1);
                    other->At(i).changed = true;
                }
            role = editedRole;
            RecordPut(role, slot, MakePlacedRef(entry));
        }
    }
    ApplyLayout();
}

void BagMgr::PlaceIntoFilledSlot(TableEntryRecord* entry)
{
    SlotRecord& record = LayoutOf(role)->At(slot);
    // The item must belong in the selected slot by its kind; otherwise nothing is recorded.
    if (record.shown.owner != role || record.shown.slot != TargetSlotOf(entry))
        return;
    const int16_t index = IndexOf(entry);
    // The item already shown is taken off, so choosing it twice puts it on and removes it again.
    if (record.shown.item == index)
        RecordTakeOff(role, slot, index, MakeRemovedRef(entry));
    else if (record.shown.item == -1)
        RecordPut(role, slot, MakePlacedRef(entry));
    else
        RecordReplace(role, slot, MakeRemovedRef(GetItem(static_cast<uint16_t>(record.shown.item))), MakePlacedRef(entry));
}

// Keeps a lone item of the pair in slot 6. With slot 6 empty and item 40 in slot 7, slot 6 ends up
// showing 40 and slot 7 nothing; if slot 6 is filled or both are empty, nothing moves.
void BagMgr::NormalizeRingSlots(Layout* layout)
{
    SlotRecord& a = layout->At(kRingSlotA);
    SlotRecord& b = layout->At(kRingSlotB);
    const SlotRef six = a.shown;
    const SlotRef seven = b.shown;
    if (six.item != -1 || seven.item == -1)
        return;
    const SlotRef savedA = a.saved;
    const SlotRef pendingA = a.pending;
    // The saved reference moves along unaltered and still names slot 7, while pending is set to
    // slot 6 below. UpdateChanged sees that difference, so the move itself is sent.
    a.saved = b.saved;
    a.shown = SlotRef{seven.owner, static_cast<uint8_t>(kRingSlotA), seven.item, seven.movedItem};
    a.pending = b.pending;
    a.pending.slot = kRingSlotA;
    b.saved = savedA;
    // Slot 255 is preserved because ApplyLayout and GetChangedRecords skip references that carry
    // it.
    b.shown = SlotRef{six.owner, static_cast<uint8_t>(six.slot == 255 ? 255 : kRingSlotB), six.item, six.movedItem};
    b.pending = pendingA;
    a.UpdateChanged();
    b.UpdateChanged();
}

// Works in three passes: set the holder of every item named by the layouts, rebuild the equipment
// tables of the roles concerned, then refresh the item records. Each pass reads what the one
// before it wrote, so the order matters.
void BagMgr::ApplyLayout()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    System::ArrayOf<uint8_t>* keys = layouts->GetKeys();
    std::vector<int16_t> touched;
    auto holdBy = [&](int16_t item, uint8_t owner) {
        if (item < 0)
            return;
        player->SetItemOwner(item, owner);
        touched.push_back(item);
    };
    // The owners' equipment tables follow the holders of their items, once every holder is set.
    std::vector<uint8_t> owners;
    // Collects each role once and ignores the item, so a role whose slot was emptied with
    // movedItem -1 still gets its table rebuilt.
    auto equip = [&](int16_t, uint8_t owner) {
        if (owner != 255 && std::find(owners.begin(), owners.end(), owner) == owners.end())
            owners.push_back(owner);
    };
    for (int32_t k = 0; k < keys->GetLength(); ++k)
    {
        Layout* layout = LayoutOf(keys->At(k));
        NormalizeRingSlots(layout);
        for (int32_t i = 0; i < kLayoutSlots; ++i)
        {
            const SlotRecord& record = layout->At(i);
            for (int32_t d = 0; d < record.displacedCount; ++d)
            {
                holdBy(record.displaced[d].movedItem, TableEntryRecord::kNoHolder);
                equip(record.displaced[d].movedItem, record.displaced[d].owner);
            }
            const SlotRef& shown = record.shown;
            // Tested after the displaced items, which must be released even when the record itself
            // refers to no slot.
            if (shown.slot == 255)
                continue;
            if (shown.item == -1)
            {
                // An empty slot with movedItem 12 sets item 12 to no holder; with -1, holdBy does
                // nothing.
                holdBy(shown.movedItem, TableEntryRecord::kNoHolder);
                equip(shown.movedItem, shown.owner);
            }
            else
            {
                holdBy(shown.item, shown.owner);
                equip(shown.item, shown.owner);
            }
        }
    }
    for (uint8_t owner : owners)
        player->RebuildEquipSlots(owner);
    // The item records of the moved items follow their rows' holders.
    for (int16_t item : touched)
        RefreshSlot(static_cast<uint16_t>(item));
}

// Sends at most once per open edit: the flag is cleared even when SendLayoutChanges finds nothing
// to send, and EquipAt or OnLayoutSaved sets it again.
void BagMgr::FlushPendingRequest()
{
    if (!editOpen)
        return;
    SendLayoutChanges();
    editOpen = false;
}

// Drops unsent edits too; the next EnsureLayout starts again from the player data.
void BagMgr::ResetLayout()
{
    layouts->Clear();
    slotItem = 0;
    role = 0;
    slot = 0;
}

// Has to run before GetChangedRecords, which relies on the flags refreshed here.
bool BagMgr::HasLayoutChanges()
{
    bool any = false;
    System::ArrayOf<uint8_t>* keys = layouts->GetKeys();
    for (int32_t k = 0; k < keys->GetLength(); ++k)
    {
        Layout* layout = LayoutOf(keys->At(k));
        SlotRecord& a = layout->At(kRingSlotA);
        SlotRecord& b = layout->At(kRingSlotB);
        // After NormalizeRingSlots both pending references can name slot 6. Each is set back to
        // its own index, or GetChangedRecords would merge the two into one entry.
        if (a.pending.slot == b.pending.slot && a.pending.owner != 255 && b.pending.owner != 255)
        {
            a.pending.slot = kRingSlotA;
            b.pending.slot = kRingSlotB;
        }
        for (int32_t i = 0; i < kLayoutSlots; ++i)
        {
            layout->At(i).UpdateChanged();
            // No early exit after the first change, since the remaining records need their flags
            // refreshed as well.
            any = any || layout->At(i).changed;
        }
    }
    return any;
}

std::vector<SlotRecord> BagMgr::GetChangedRecords() const
{
    std::vector<SlotRecord> records;
    System::ArrayOf<uint8_t>* keys = layouts->GetKeys();
    for (int32_t k = 0; k < keys->GetLength(); ++k)
    {
        Layout* layout = LayoutOf(keys->At(k));
        for (int32_t i = 0; i < kLayoutSlots; ++i)
        {
            const SlotRecord& record = layout->At(i);
            if (!record.changed || record.pending.slot == 255)
                continue;
            // One entry per role slot: the record of that slot index wins over a record that
            // targets it from another index.
            bool replaced = false;
            for (SlotRecord& kept : records)
                if (kept.pending.owner == record.pending.owner && kept.pending.slot == record.pending.slot)
                {
                    // If records 6 and 7 both target slot 7 of one role, record 7 is the one kept.
                    if (i == record.pending.slot)
                        kept = record;
                    replaced = true;
                }
            if (!replaced)
                records.push_back(record);
        }
    }
    return records;
}

void BagMgr::SendLayoutChanges()
{
    if (!HasLayoutChanges())
        return;
    const std::vector<SlotRecord> records = GetChangedRecords();
    // The count is one byte: a larger batch is not sent.
    if (records.empty() || records.size() > 255)
        return;
    // The body is this count followed by four bytes per record: owner, slot and a 16-bit item. Two
    // records make 1 + 2 * 4 = 9 bytes. Writing starts after the size checks, so an unsent batch
    // writes nothing.
    PacketCodec::WriteByte(static_cast<uint8_t>(records.size()));
    for (const SlotRecord& record : records)
    {
        PacketCodec::WriteByte(record.pending.owner);
        PacketCodec::WriteByte(record.pending.slot);
        PacketCodec::WriteUInt16(record.pending.item == -1 ? kNoItem : static_cast<uint16_t>(record.pending.item));
    }
    NetClient::Send(kLayoutGroup, kLayoutSubtype, true);
}

void BagMgr::OnLayoutSaved()
{
    System::ArrayOf<uint8_t>* keys = layouts->GetKeys();
    for (int32_t k = 0; k < keys->GetLength(); ++k)
    {
        Layout* layout = LayoutOf(keys->At(k));
        for (int32_t i = 0; i < kLayoutSlots; ++i)
        {
            SlotRecord& record = layout->At(i);
            // Clearing the list stops the next ApplyLayout from releasing the same items again, by
            // which time they may have been equipped elsewhere.
            record.displacedCount = 0;
            record.changed = false;
            record.ApplyPending();
        }
    }
    // With the window still visible the edit goes on and the selection is kept; otherwise the
    // selection is cleared.
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisibleByEnum(static_cast<WindowId>(kWindowId)))
        editOpen = true;
    else
    {
        slotItem = 0;
        role = 0;
        slot = 0;
    }
}

// There is one listener at a time. The previous one is returned so the caller can restore it or
// call it in turn, and null removes the listener.
BagMgr::LayoutSavedListener BagMgr::SetLayoutSavedListener(LayoutSavedListener listener)
{
    LayoutSavedListener before = s_LayoutSaved;
    s_LayoutSaved = listener;
    return before;
}

void BagMgr::NotifyLayoutSaved()
{
    if (s_LayoutSaved != nullptr)
        s_LayoutSaved();
}

void BagMgr::OnLayoutSaveFailed()
{
    // RetrySave is a free function, so the delegate has no target. It starts the login routine and
    // does not send the batch again itself.
    auto* retry = static_cast<DialogCallback*>(System::Delegate::Of<&RetrySave>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr* prompts = PromptMgr::get_Instance();
    prompts->ShowTwoButtonDialog(TextUtil::GetText(kSaveFailedTitle), TextUtil::GetText(kSaveFailedText), nullptr, 0, retry,
                                 0, TextUtil::GetText(kRetryLabel), kDialogStyle);
    // Only the retry leaves this dialog: its close control goes.
    prompts->HideDialogExtra();
}

void BagMgr::OnRingItemsSwapped(uint16_t a, uint16_t b)
{
    System::ArrayOf<uint8_t>* keys = layouts->GetKeys();
    for (int32_t k = 0; k < keys->GetLength(); ++k)
    {
        Layout* layout = LayoutOf(keys->At(k));
        SlotRecord& six = layout->At(kRingSlotA);
        SlotRecord& seven = layout->At(kRingSlotB);
        // Matches when slot 6 shows a and slot 7 shows b; the same pair in the opposite order is
        // left alone. The exchange touches shown and leaves pending and saved as they are.
        if (six.shown.item == static_cast<int16_t>(a) && seven.shown.item == static_cast<int16_t>(b))
        {
            six.shown.item = static_cast<int16_t>(b);
            seven.shown.item = static_cast<int16_t>(a);
        }
    }
}
