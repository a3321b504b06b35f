// The attribute description of TableEntryRecord (AttributeText): per item kind the sections
// shown, their order, colours and numbers; the slot form with the rolls and upgrade bonuses of
// an owned item, the row form with the row's value ranges.
#include "game/features/items/TableEntryRecord.h"

#include "game/data/AttributeCalc.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/items/ItemTextParts.h"
#include "platform/runtime/System/String.h"

#include <cmath>

using namespace ItemText;

namespace
{
constexpr uint32_t kBaseHeaderText = 21173;
constexpr uint32_t kFixedHeaderText = 21174;
constexpr uint32_t kRandomHeaderText = 21175;
constexpr uint32_t kMainLabelA = 21312;
constexpr uint32_t kMainLabelB = 21313;
constexpr uint32_t kParamBText = 20559;
constexpr uint32_t kKind115Label = 20069;
constexpr int32_t kFirstTenthsKind = 29;

// Collects the description piece by piece. Each Add joins into a new string and replaces text, so
// the sections appear in the order of the calls.
struct Builder
{
    System::String* text = Empty();
    void Add(System::String* part) { text = Cat({text, part}); }
};

System::String* HeaderLine(uint32_t id)
{
    return Format(kHeaderLineFormat, {BoxText(Colorize(Text(id), kPaleGreen))});
}

System::String* NameCell(int32_t kind)
{
    return Colorize(GameUtil::GetAttributeName(kind), kBrown);
}

System::String* NameValueLine(System::String* name, System::String* value)
{
    return Format(kNameValueLineFormat, {BoxText(name), BoxText(value)});
}

System::String* NameValueBonusLine(System::String* name, System::String* value, System::String* bonus)
{
    return Format(kNameValueBonusLineFormat, {BoxText(name), BoxText(value), BoxText(bonus)});
}

System::String* ValueOf(System::String* text)
{
    return Format(kValueFormat, {BoxText(text)});
}

System::String* AttrValueText(int32_t kind, int32_t value, bool rounded)
{
    return GameUtil::FormatAttributeValue(kind, value, rounded, 1);
}

float AttrValue(int32_t kind, int32_t value, bool rounded)
{
    return GameUtil::GetAttributeDisplayValue(kind, value, rounded, 1);
}

// Picks the format by attribute kind: kind 28 still gets the plain form, kind 29 and above get the
// percent sign.
System::String* FormatBonus(int32_t kind, float x)
{
    return Format(kind < kFirstTenthsKind ? kValueFormat : kPercentFormat, {BoxFloat(x)});
}

int32_t Scale(uint8_t enhance, uint8_t quality, uint8_t stage, int32_t value)
{
    return AttributeCalc::ScaledValue(enhance, quality, stage, value);
}

// Rounds down to whole tenths: 57 gives 5, and a negative -5 gives -1 rather than 0.
int32_t FloorTenth(float value)
{
    return static_cast<int32_t>(std::floor(value * 0.1f));
}

// Colours a roll by its distance from the middle of the entry's two bounds, itemId and amount.
// With 80 and 120 the middle is 100 and the margin 10, so 110 and above is green, 90 and below is
// red, and the values between are brown.
ItemText::Rgba BaseRollColor(const ItemRefEntry& entry, int32_t v)
{
    const float mid = (static_cast<float>(entry.itemId) + static_cast<float>(entry.amount)) * 0.5f;
    const float margin = static_cast<float>(FloorTenth(mid));
    // A middle from 0 to below 10 has no margin. Without this exit every such roll would turn
    // green or red, even one right at the middle.
    if (margin == 0.0f)
        return kBrown;
    if (static_cast<float>(v) >= mid + margin)
        return kGreen;
    if (static_cast<float>(v) <= mid - margin)
        return kRed;
    return kBrown;
}

// The data manager keeps no random-attribute pools: every random attribute is named as one
// that is not its pool's listed value, as for a missing pool.
ItemText::Rgba RandomRollColor(const ItemRow&, const PlayerRowSlot&)
{
    return kGold;
}

// Only an exact match with one of the two row values gets a colour of its own. Green is tested
// first, so it wins when both values are equal.
ItemText::Rgba Kind115RollColor(const ItemRow& row, int32_t v)
{
    if (v == row.value12)
        return kGreen;
    if (v == row.value13)
        return kRed;
    return kBrown;
}

// Either byte alone is enough to switch the attribute lines to the form with a bonus column.
bool Upgraded(const PlayerRowRecord& slot)
{
    return slot.byteD != 0 || slot.byteE != 0;
}

// Lets a section leave out its header when there is nothing to list. A true result also means that
// bonuses is not null, which the loops after this check rely on.
bool AnyFixed(const ItemRow& row)
{
    if (row.bonuses == nullptr)
        return false;
    for (int32_t i = 0; i < row.bonuses->GetLength(); ++i)
        if (row.bonuses->At(i).attribute != 0)
            return true;
    return false;
}

void FixedSection(Builder& out, const ItemRow& row, const PlayerRowRecord& slot)
{
    if (!AnyFixed(row))
        return;
    out.Add(HeaderLine(kFixedHeaderText));
    for (int32_t i = 0; i < row.bonuses->GetLength(); ++i)
    {
        const AttributeBonusEntry& entry = row.bonuses->At(i);
        const int32_t k = entry.attribute;
        const int32_t v = entry.value;
        if (k == 0)
            continue;
        if (Upgraded(slot))
        {
            // The bonus is the difference of two scaled values, so whatever scaling does at
            // enhancement 0 and stage 0 is not counted as a bonus. If the upgraded value is 130
            // and the plain one 100, the bonus is made from 30. The value column still shows the
            // row's own v.
            const int32_t scaled = Scale(slot.byteD, row.grade, slot.byteE, v);
            const int32_t plain = Scale(0, row.grade, 0, v);
            System::String* value = Colorize(ValueOf(AttrValueText(k, v, false)), kBrown);
            System::String* bonus = Colorize(FormatBonus(k, AttrValue(k, scaled - plain, true)), kGreen);
            out.Add(NameValueBonusLine(NameCell(k), value, bonus));
        }
        else
            out.Add(NameValueLine(NameCell(k), Colorize(ValueOf(AttrValueText(k, v, true)), kBrown)));
    }
}

// The fixed attributes without bonuses, their values floored, in the colour given.
void RowFixedSection(Builder& out, const ItemRow& row, ItemText::Rgba color = kBrown)
{
    if (!AnyFixed(row))
        return;
    out.Add(HeaderLine(kFixedHeaderText));
    for (int32_t i = 0; i < row.bonuses->GetLength(); ++i)
    {
        const AttributeBonusEntry& entry = row.bonuses->At(i);
        if (entry.attribute != 0)
            out.Add(NameValueLine(NameCell(entry.attribute),
                                  Colorize(ValueOf(AttrValueText(entry.attribute, entry.value, false)), color)));
    }
}

// Kinds outside 101 to 115 get an empty label rather than null, so the caller's line is still
// written, with nothing in its name cell.
System::String* MainLabel(uint8_t kind)
{
    if (kind >= 101 && kind <= 109)
        return Colorize(Text(kMainLabelA), kBrown);
    if (kind >= 110 && kind <= 115)
        return Colorize(Text(kMainLabelB), kBrown);
    return Empty();
}

// Writes a line for kinds 101 to 109 only. The column value13 is a number to print here, while for
// kind 115 it is the roll shown in red.
void ParamBLine(Builder& out, const ItemRow& row)
{
    if (row.type >= 101 && row.type <= 109)
        out.Add(Format(kHeaderLineFormat,
                       {BoxText(Colorize(FormatText(kParamBText, {Runtime::Box<uint16_t>(row.value13)}), kBrown))}));
}

// Writes the sections in a fixed order: base rolls, main value, the value13 line, fixed
// attributes, random attributes. The row names the attributes and their bounds, and the slot
// supplies the rolled values and upgrade bytes.
void EquipmentSlotForm(Builder& out, const ItemRow& row, const PlayerRowRecord& slot)
{
    out.Add(HeaderLine(kBaseHeaderText));
    for (int32_t i = 0; i < PlayerRowRecord::kPairCount; ++i)
    {
        // Roll i belongs to refs entry i, so the loop ends with the shorter of the two.
        if (row.refs == nullptr || i >= row.refs->GetLength())
            break;
        const ItemRefEntry& entry = row.refs->At(i);
        const int32_t k = entry.kind;
        const int32_t v = slot.pair[i];
        // An entry without an attribute or without a rolled value gets no line.
        if (k == 0 || v == 0)
            continue;
        System::String* value = Colorize(AttrValueText(k, v, false), BaseRollColor(entry, v));
        if (Upgraded(slot))
        {
            const int32_t scaled = Scale(slot.byteD, row.grade, slot.byteE, static_cast<int32_t>(AttrValue(k, v, false)));
            out.Add(NameValueBonusLine(NameCell(k), value,
                                       Colorize(FormatBonus(k, static_cast<float>(scaled - v)), kGreen)));
        }
        else
            out.Add(NameValueLine(NameCell(k), value));
    }
    if (row.bonus.value != 0)
    {
        System::String* bonus = Empty();
        // Here byteD alone decides: a slot with only byteE set shows the main value without a
        // bonus.
        if (slot.byteD != 0)
        {
            const int32_t scaled = Scale(slot.byteD, row.grade, slot.byteE, row.bonus.value);
            // An upgrade that leaves the value unchanged adds no "+0".
            if (scaled != row.bonus.value)
                bonus = Colorize(Format(kValueFormat, {BoxFloat(static_cast<float>(scaled - row.bonus.value))}), kGreen);
        }
        out.Add(NameValueLine(MainLabel(row.type),
                              Colorize(Cat({Decimal(row.bonus.value), Utf8(kValueBonusSeparator), bonus}), kBrown)));
    }
    ParamBLine(out, row);
    FixedSection(out, row, slot);
    // The header waits for the first used slot, so an item without random attributes shows no
    // header.
    bool header = false;
    for (const PlayerRowSlot& attr : slot.slots)
    {
        // The cast keeps the kind within 0 to 255, and 0 marks an unused slot.
        const int32_t k = static_cast<uint8_t>(attr.first);
        if (k == 0)
            continue;
        if (!header)
            out.Add(HeaderLine(kRandomHeaderText));
        header = true;
        const ItemText::Rgba color = RandomRollColor(row, attr);
        out.Add(NameValueLine(Colorize(GameUtil::GetAttributeName(k), color),
                              Colorize(ValueOf(AttrValueText(k, attr.second, true)), color)));
    }
}

// Describes an item from its table row alone, so there are ranges in place of rolls and no upgrade
// bonuses. The base header is written even when the row has no refs.
void EquipmentRowForm(Builder& out, const ItemRow& row)
{
    out.Add(HeaderLine(kBaseHeaderText));
    for (int32_t i = 0; row.refs != nullptr && i < row.refs->GetLength(); ++i)
    {
        const ItemRefEntry& entry = row.refs->At(i);
        // The format prints its second argument first: amount 120 and itemId 80 read as 80~120.
        System::String* range = Format(kRangeFormat, {BoxText(AttrValueText(entry.kind, entry.amount, false)),
                                                      BoxText(AttrValueText(entry.kind, entry.itemId, false))});
        out.Add(NameValueLine(NameCell(entry.kind), Colorize(range, kBrown)));
    }
    if (row.bonus.value != 0)
        out.Add(NameValueLine(MainLabel(row.type), Colorize(Decimal(row.bonus.value), kBrown)));
    ParamBLine(out, row);
    RowFixedSection(out, row);
}

void Kind115SlotForm(Builder& out, const ItemRow& row, const PlayerRowRecord& slot)
{
    const int32_t v = slot.pair[0];
    // The roll is kept in tenths of a percent: 57 reads as +5%. The colour is chosen from the full
    // roll, so two items that both read +5% can differ in colour.
    out.Add(NameValueLine(Colorize(Text(kKind115Label), kBrown),
                          Colorize(Format(kPercentFormat, {Runtime::Box<int32_t>(FloorTenth(static_cast<float>(v)))}),
                                   Kind115RollColor(row, v))));
    // No bonuses for this kind.
    RowFixedSection(out, row, kGreen);
}

void Kind115RowForm(Builder& out, const ItemRow& row)
{
    out.Add(HeaderLine(kBaseHeaderText));
    // A row without refs keeps this default entry, so the range line is written in that case too.
    ItemRefEntry entry{};
    if (row.refs != nullptr && row.refs->GetLength() > 0)
        entry = row.refs->At(0);
    // Both bounds are floored to whole percents, and itemId is printed first: amount 150 and
    // itemId 50 read as 5%~15%.
    System::String* range = Format(kTenthsRangeFormat, {Runtime::Box<int32_t>(FloorTenth(static_cast<float>(entry.amount))),
                                                        Runtime::Box<int32_t>(FloorTenth(static_cast<float>(entry.itemId)))});
    out.Add(NameValueLine(Colorize(Text(kKind115Label), kBrown), Colorize(range, kBrown)));
    RowFixedSection(out, row);
}

bool TryGetContainedRow(uint16_t id, ItemRow& row)
{
    // Cleared first, so a failed lookup leaves no values of an earlier row behind.
    row = ItemRow{};
    DataMgr* data = DataMgr::get_Instance();
    return data->GetItemTable() != nullptr && data->TryGetItem(id, row);
}

// Covers the kinds without a form of their own. Kind 116 describes the item named by its first
// refs entry before its own text; there itemId really is an item id and not a range bound, and
// entry.kind chooses the form instead of naming an attribute.
void OtherKinds(Builder& out, const ItemRow& row)
{
    if (row.type == 116 && row.refs != nullptr && row.refs->GetLength() > 0)
    {
        const ItemRefEntry& entry = row.refs->At(0);
        ItemRow contained;
        if (entry.kind == 3 && TryGetContainedRow(entry.itemId, contained))
        {
            Kind115RowForm(out, contained);
            // The form's last line already ends in a line break, so this one leaves a blank line
            // before the row's own text.
            out.Add(Separator());
        }
        else if (entry.kind == 2 && TryGetContainedRow(entry.itemId, contained))
        {
            // A contained item that is neither kind 114 nor equipment adds nothing, not even the
            // separator.
            if (contained.type == 114)
            {
                RowFixedSection(out, contained);
                out.Add(Separator());
            }
            else if (TableEntryRecord::IsEquipKind(contained.type))
            {
                EquipmentRowForm(out, contained);
                out.Add(Separator());
            }
        }
    }
    // Reached on every path, so a failed lookup of the contained item still leaves the row's own
    // text.
    out.Add(Colorize(Text(row.extraTextA), kBrown));
}

// Takes off one line break at most, the one that the line formats leave at the end. The length
// test comes first because an empty text has no last character to read.
System::String* TrimTrailingSeparator(System::String* text)
{
    const int32_t length = text->GetLength();
    if (length > 0 && text->GetChars()[length - 1] == kLineSeparator)
        return System::String::NewUtf16(text->GetChars(), length - 1);
    return text;
}
} // namespace

// Set attributes (kind 151) name the set of ParamC; the data manager keeps no attribute sets, so
// their description is empty, as for a set without data.
System::String* TableEntryRecord::BuildSlotAttributeText(const ItemRow& row, const PlayerRowRecord& slot)
{
    Builder out;
    if (row.type == kSetKind)
        return Empty();
    // Kinds 115 and 114 are tested before IsEquipKind, so they get their own forms whatever that
    // test says of them.
    if (row.type == 115)
        Kind115SlotForm(out, row, slot);
    else if (row.type == 114)
        FixedSection(out, row, slot);
    else if (IsEquipKind(row.type))
        EquipmentSlotForm(out, row, slot);
    else
        OtherKinds(out, row);
    return TrimTrailingSeparator(out.text);
}

// Chooses by kind in the same order as the slot form, so a new kind needs its branch in both.
// Kinds that end in OtherKinds read the same in both, since it takes no slot.
System::String* TableEntryRecord::BuildRowAttributeText(const ItemRow& row)
{
    Builder out;
    if (row.type == kSetKind)
        return Empty();
    if (row.type == 115)
        Kind115RowForm(out, row);
    else if (row.type == 114)
        RowFixedSection(out, row);
    else if (IsEquipKind(row.type))
        EquipmentRowForm(out, row);
    else
        OtherKinds(out, row);
    return TrimTrailingSeparator(out.text);
}
