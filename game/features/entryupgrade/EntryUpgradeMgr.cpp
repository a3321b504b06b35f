/*
 * Keeps the state of the upgrade window: the entries of one category, the selected slot, the
 * chosen material and the codes of the last upgrade. The open methods all lead to Open, which
 * checks the category, filters the bag, selects the first entry and shows the window. From then on
 * the selection is held as a slot id and looked up again in the current list on each use.
 * SendUpgrade sends that entry to the server, and SetResults stores the codes that come back.
 * ResultCode and FinishResults then reduce those codes to one outcome for the effects.
 */
#include "game/features/entryupgrade/EntryUpgradeMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

namespace
{
// Accepts 0 and the range from 101 to kClosedCategory, both ends included; 1 to 100 and negative
// values fail.
bool IsCategory(int32_t category)
{
    return category == 0 || (category >= 101 && category <= EntryUpgradeMgr::kClosedCategory);
}

void ShowTip(System::String* text)
{
    PromptMgr::get_Instance()->ShowMessage(EntryUpgradeMgr::kTipStyle, text);
}
} // namespace

// Both lists exist from the start because Open and SetResults clear them without a null test.
EntryUpgradeMgr::EntryUpgradeMgr()
{
    results = Runtime::New<System::Collections::Generic::List<uint8_t>>();
    entries = Runtime::New<EntryList>();
}

// Searches by slot, so the selection survives a reordered list. With no match it returns the bag's
// empty record, and callers here read the result without a null test.
TableEntryRecord* EntryUpgradeMgr::GetSelected() const
{
    for (int32_t i = 0; i < GetCount(); ++i)
        if ((*entries)[i]->get_SlotId() == selectedSlot)
            return (*entries)[i];
    return BagMgr::GetEmptyRecord();
}

int32_t EntryUpgradeMgr::GetCount() const
{
    return entries == nullptr ? 0 : entries->GetCount();
}

// On false the record argument is left as it was, so callers have to check the return value first.
bool EntryUpgradeMgr::TryGetAt(int32_t index, TableEntryRecord*& record) const
{
    if (index < 0 || index >= GetCount())
        return false;
    record = (*entries)[index];
    return true;
}

// Stops at the cap of the grade. With a cap of 10, level 9 gives 10 and level 10 also gives 10. A
// grade without a cap entry just gets level plus one.
uint8_t EntryUpgradeMgr::NextLevel(uint8_t level, uint8_t grade)
{
    const uint8_t index = GradeIndex(grade);
    const uint8_t next = static_cast<uint8_t>(level + 1);
    if (index >= kGradeCount)
        return next;
    return next < kLevelCaps[index] ? next : kLevelCaps[index];
}

// Grades count from 1 and the arrays from 0. Grade 0 wraps to 255, so callers must compare the
// index with kGradeCount before using it.
uint8_t EntryUpgradeMgr::GradeIndex(uint8_t grade)
{
    return static_cast<uint8_t>(grade - 1);
}

// False at the cap itself, and also for a grade that has no cap.
bool EntryUpgradeMgr::CanLevelUp() const
{
    const TableEntryRecord* selected = GetSelected();
    const uint8_t index = GradeIndex(selected->get_Quality());
    return index < kGradeCount && selected->get_EnhanceLevel() < kLevelCaps[index];
}

ItemRow EntryUpgradeMgr::GetMaterialRow(int32_t material) const
{
    if (material < 0 || material > 1)
        Runtime::ThrowIndexOutOfRange();
    return DataMgr::get_Instance()->GetItem(kMaterialIds[material]);
}

void EntryUpgradeMgr::OpenCategory(int32_t category)
{
    Open(category, static_cast<int32_t>(UpgradeMaterial::First), false, 0);
}

void EntryUpgradeMgr::OpenCategoryWithMaterial(int32_t category, int32_t material)
{
    Open(category, material, false, 0);
}

void EntryUpgradeMgr::OpenForEntry(int32_t category, uint32_t id)
{
    Open(category, static_cast<int32_t>(UpgradeMaterial::First), true, id);
}

// Order matters here: the checks that may refuse or redirect come before any state changes. Later,
// an empty category shows a tip instead of the window, but by then category, material and entries
// already hold the new values.
void EntryUpgradeMgr::Open(int32_t category, int32_t material, bool forEntry, uint32_t id)
{
    if (!IsCategory(category))
        Runtime::ThrowArgument("The value is not a member of the entry categories.", "category");
    if (category == kClosedCategory)
        return;
    if (forEntry)
    {
        // Item ids have 16 bits. A larger id gets the empty record rather than being cut down,
        // since 65537 would otherwise become 1 and find another item.
        const TableEntryRecord* record = id <= 0xFFFF ? BagMgr::get_Instance()->GetItem(static_cast<uint16_t>(id)) : BagMgr::GetEmptyRecord();
        // An entry that does not belong to the category falls back to opening the category alone,
        // with the first material and requestedId unchanged.
        if (static_cast<int32_t>(BagMgr::ToPartKind(record->get_Kind())) != category)
            return OpenCategory(category);
        requestedId = id;
    }
    entries->Clear();
    this->category = category;
    this->material = material;
    entries = Filter(category);
    if (entries->GetCount() == 0)
        return ShowTip(TextUtil::GetText(kEmptyCategoryText));
    // Has to run before the first entry is picked, since a later reorder would not alter
    // selectedSlot.
    if (forEntry)
        BagMgr::get_Instance()->BringToFront(static_cast<uint16_t>(requestedId));
    selectedSlot = (*entries)[0]->get_SlotId();
    openedForEntry = forEntry;
    System::ArrayOf<int32_t>* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 1;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(kWindowId, args);
}

// All categories of group A share the bag list of part 0. The test for negatives comes first
// because the cast to a byte would turn -1 into 255.
EntryList* EntryUpgradeMgr::Filter(int32_t category)
{
    const bool groupA = category >= 0 && BagMgr::InEnumRange(static_cast<uint8_t>(category), EntryKind::GroupALow, EntryKind::GroupAHigh);
    return BagMgr::get_Instance()->GetPartTabList(static_cast<EquipPart>(groupA ? 0 : category));
}

// Rebuilds the list for the current category and brings the requested entry forward again, because
// the new list may not have that order. selectedSlot is not changed; if its entry is gone,
// GetSelected falls back to the empty record.
EntryList* EntryUpgradeMgr::Refilter()
{
    entries = Filter(category);
    if (openedForEntry && requestedId <= 0xFFFF)
        BagMgr::get_Instance()->BringToFront(static_cast<uint16_t>(requestedId));
    return entries;
}

// Writes seven bytes: two for the item id, two for the slot, then one each for the material, the
// flag and a constant 1. The order and widths are the message format, so they can only change
// together with the receiver.
void EntryUpgradeMgr::SendUpgrade()
{
    const TableEntryRecord* selected = GetSelected();
    PacketCodec::WriteUInt16(selected->get_Id());
    PacketCodec::WriteUInt16(selected->get_SlotId());
    PacketCodec::WriteByte(static_cast<uint8_t>(material));
    PacketCodec::WriteByte(sendFlag ? 1 : 0);
    PacketCodec::WriteSByte(1);
    NetClient::Send(kGroup, kUpgradeSubtype, true);
}

// Copies the codes, so later changes to the caller's list have no effect here. Null leaves the
// results empty.
void EntryUpgradeMgr::SetResults(System::Collections::Generic::List<uint8_t>* codes)
{
    results->Clear();
    for (int32_t i = 0; codes != nullptr && i < codes->GetCount(); ++i)
        results->Add((*codes)[i]);
}

// Returns 1 only if there is at least one code and each of them is 1; the codes 1, 1, 2 give 0.
uint8_t EntryUpgradeMgr::ResultCode() const
{
    if (results->GetCount() == 0)
        return 0;
    for (int32_t i = 0; i < results->GetCount(); ++i)
        if ((*results)[i] != 1)
            return 0;
    return 1;
}

// Picks an ending only when all codes fall into one group. Codes 1, 1 give kEffectSuccess and 2, 2
// give kEffectOther. Codes 3, 5, 5 also give kEffectOther, after a tip with the count 3. A mix
// such as 1, 2 gives 0.
int32_t EntryUpgradeMgr::FinishResults()
{
    int32_t ones = 0;
    int32_t twos = 0;
    int32_t others = 0;
    // The conditional yields the counter itself, so the increment raises exactly one of the three
    // for each code.
    for (int32_t i = 0; i < results->GetCount(); ++i)
        ++((*results)[i] == 1 ? ones : (*results)[i] == 2 ? twos : others);
    if (ones > 0 && twos == 0 && others == 0)
        return kEffectSuccess;
    if (twos > 0 && ones == 0 && others == 0)
        return kEffectOther;
    if (others > 0 && ones == 0 && twos == 0)
    {
        ShowTip(System::StringFormatter::Format(TextUtil::GetText(kMixedResultText), {Runtime::Box<int32_t>(others)}));
        return kEffectOther;
    }
    return 0;
}

void EntryUpgradeMgr::RegisterClass(Runtime::ClassBuilder<EntryUpgradeMgr>& builder)
{
    builder.Field("Material", &EntryUpgradeMgr::material);
    builder.Field("RowCount", &EntryUpgradeMgr::rowCount);
    builder.Field("SendFlag", &EntryUpgradeMgr::sendFlag);
    builder.Field("OpenedForEntry", &EntryUpgradeMgr::openedForEntry);
    builder.Field("SelectedSlot", &EntryUpgradeMgr::selectedSlot);
    builder.Field("Category", &EntryUpgradeMgr::category);
    builder.Field("RequestedId", &EntryUpgradeMgr::requestedId);
    builder.Field("Results", &EntryUpgradeMgr::results);
    builder.Field("Entries", &EntryUpgradeMgr::entries);
    builder.Field("RunningTween", &EntryUpgradeMgr::runningTween);
}

void RegisterEntryUpgradeClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a call that comes back here during registration returns at
    // once.
    s_Registered = true;
    RegisterPaidActionClasses();
    RegisterFloatTextClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<EntryUpgradeMgr, System::Object>(game, "", "EntryUpgradeMgr");
}
