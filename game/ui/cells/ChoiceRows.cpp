/*
 * Fills list rows one line at a time: a row's Fill takes a line number, reads what belongs there
 * from a manager singleton, writes it into the widgets and rebinds the buttons. A press runs a
 * small click object made during Fill; it keeps the id, value or goods it was given then and looks
 * its manager up only when pressed. Managers do not call the rows back here, so a changed list
 * shows only after another Fill. The row types, their cells and the click objects must be
 * registered with the runtime, which the last function does once.
 */
#include "game/ui/cells/ChoiceRows.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIClasses.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/framework/pay/PayGateMgr.h"
#include "game/framework/pay/WechatPayChannel.h"
#include "game/ui/ButtonClick.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/cells/DuelRecordMgr.h"
#include "game/ui/cells/GoodsDetailMgr.h"
#include "game/ui/cells/PairListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cstdio>
#include <string>

using NuvraEngine::Object;

namespace
{
// Tests the widget first, so a row with an unassigned text still gets its other widgets filled.
void SetChoiceText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Object::op_Implicit(text))
        text->set_text(value);
}

// Moves a name sideways only: both names of a duel row share kNameY, and x alone says which place
// a name takes.
void PlaceName(NuvraEngine::RectTransform* rect, float x)
{
    if (Object::op_Implicit(rect))
        rect->set_anchoredPosition(NuvraEngine::Vector2{x, DuelResultRow::kNameY});
}
} // namespace

// A duel row's press: the record of the id opened.
class DuelRecordClick final : public System::Object
{
public:
    DuelRecordClick() {}
    explicit DuelRecordClick(int32_t record) : id(record) {}

    // Only the id is kept, not the record, so replacing the manager's records after the fill does
    // not change which id a press opens.
    void Run() { DuelRecordMgr::get_Instance()->OpenRecord(id); }

    static void RegisterClass(Runtime::ClassBuilder<DuelRecordClick>& builder)
    {
        builder.Field("id", &DuelRecordClick::id);
        builder.Method<&DuelRecordClick::Run>("Run");
    }

private:
    int32_t id = 0;
};

// A paired cell's press: the entry's click value to the manager's click.
class PairCellClick final : public System::Object
{
public:
    PairCellClick() {}
    explicit PairCellClick(int32_t clicked) : value(clicked) {}

    // The value was read from the entry when the cell was filled; a list set since then does not
    // alter what this press sends.
    void Run() { PairListMgr::get_Instance()->Click(value); }

    static void RegisterClass(Runtime::ClassBuilder<PairCellClick>& builder)
    {
        builder.Field("value", &PairCellClick::value);
        builder.Method<&PairCellClick::Run>("Run");
    }

private:
    int32_t value = 0;
};

// A goods cell's press: the tip of a gated goods not available yet, else the goods' detail.
class ShopGoodsClick final : public System::Object
{
public:
    ShopGoodsClick() {}
    explicit ShopGoodsClick(const PayGoods& shown) : goods(shown) {}

    // The gate is asked at the moment of the press, not at the fill, so goods that became
    // available in between open their detail without the row being filled again. Availability
    // matters for gated goods alone; ungated goods go straight to the detail.
    void Run()
    {
        PayGateMgr* gate = PayGateMgr::get_Instance();
        if (gate->IsGated(goods.id) && !gate->IsAvailable(goods.id))
        {
            TextUtil::ShowTip(ShopPairLine::kTipStyle, TextUtil::GetText(ShopPairLine::kGatedText));
            return;
        }
        GoodsDetailMgr::Show(goods.id);
    }

    static void RegisterClass(Runtime::ClassBuilder<ShopGoodsClick>& builder)
    {
        builder.Field("goods", &ShopGoodsClick::goods);
        builder.Method<&ShopGoodsClick::Run>("Run");
    }

private:
    // A copy of the goods, not a position in the gate's list, so the press acts on what the cell
    // showed even when that list has changed.
    PayGoods goods{};
};

System::String* DuelResultRow::FormatValue(int32_t value)
{
    // A negative number brings its own sign, so only the others need the prefix: 12 gives "+12", 0
    // gives "+0" and -5 stays "-5".
    const std::string number = std::to_string(value);
    return System::String::NewUtf8((value < 0 ? number : kValuePrefix + number).c_str());
}

void DuelResultRow::Fill(int32_t line)
{
    DuelRecordMgr* duels = DuelRecordMgr::get_Instance();
    // A list can ask for a line it no longer has, for example after the records were set to null,
    // which makes the count 0 and hides every line.
    if (line < 0 || line >= duels->GetCount())
    {
        get_gameObject()->SetActive(false);
        return;
    }
    const DuelRecord record = duels->GetRecord(line);
    SetChoiceText(firstName, record.first.name);
    SetChoiceText(secondName, record.second.name);
    // Side 1 puts the first name at x -188 and the second at -72; with side 0 or 2 the first goes
    // to -72 and the second to -188. The texts keep their names, only their places change.
    const bool firstChallenged = record.side == 1;
    PlaceName(firstNameRect, firstChallenged ? kFirstX : kSecondX);
    PlaceName(secondNameRect, firstChallenged ? kSecondX : kFirstX);
    // The reference points into the local record, which lives until Fill returns. With player id
    // 7, a first participant of id 7 and value -3 gives "-3"; if the first has another id, the
    // second participant's value is used without checking its id.
    const DuelParticipant& own =
        record.first.playerId == PlayerDataMgr::get_Instance()->GetPlayerId() ? record.first : record.second;
    SetChoiceText(result, System::StringFormatter::Format(TextUtil::GetText(kResultText), {FormatValue(own.value)}));
    // The row may have shown another record before, so a record without an id must still clear the
    // button; otherwise a press would open the earlier record.
    if (record.id != 0)
        BindOnlyClick(button, Runtime::New<DuelRecordClick>(record.id));
    else if (Object::op_Implicit(button))
        button->get_onClick()->RemoveAllListeners();
}

// Names the widget fields for the runtime and declares the list item interface, through which a
// scroll list can fill the row.
void DuelResultRow::RegisterClass(Runtime::ClassBuilder<DuelResultRow>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("firstName", &DuelResultRow::firstName, Runtime::kFieldPublic);
    builder.Field("secondName", &DuelResultRow::secondName, Runtime::kFieldPublic);
    builder.Field("result", &DuelResultRow::result, Runtime::kFieldPublic);
    builder.Field("button", &DuelResultRow::button, Runtime::kFieldPublic);
    builder.Field("firstNameRect", &DuelResultRow::firstNameRect, Runtime::kFieldPublic);
    builder.Field("secondNameRect", &DuelResultRow::secondNameRect, Runtime::kFieldPublic);
}

void PagedPairLine::Fill(int32_t line)
{
    PairListMgr* pairs = PairListMgr::get_Instance();
    // A null array counts as no cells, and the loop stops at the smaller of this count and
    // kCellCount, so a longer array has its extra cells left untouched.
    const int32_t cellCount = cells != nullptr ? cells->GetLength() : 0;
    for (int32_t c = 0; c < kCellCount && c < cellCount; ++c)
    {
        const PairCell& cell = cells->At(c);
        index = line * kCellCount + c;
        if (index < 0 || index >= pairs->GetCount())
        {
            if (Object::op_Implicit(cell.root))
                cell.root->SetActive(false);
            // Goes on to the next cell instead of returning, so every remaining cell past the end
            // gets hidden too.
            continue;
        }
        // Needed because an earlier fill may have hidden this cell.
        if (Object::op_Implicit(cell.root))
            cell.root->SetActive(true);
        SetChoiceText(cell.label, pairs->GetLabel(index));
        pairs->FillCell(index, cell.icon, cell.picture);
        // The click value is read now and stored in a new click object; the old listener goes, so
        // one press sends one value even after many fills.
        BindOnlyClick(cell.button, Runtime::New<PairCellClick>(pairs->GetClickValue(index)));
    }
}

void PairCell::RegisterClass(Runtime::ClassBuilder<PairCell>& builder)
{
    builder.Field("root", &PairCell::root, Runtime::kFieldPublic);
    builder.Field("label", &PairCell::label, Runtime::kFieldPublic);
    builder.Field("icon", &PairCell::icon, Runtime::kFieldPublic);
    builder.Field("picture", &PairCell::picture, Runtime::kFieldPublic);
    builder.Field("button", &PairCell::button, Runtime::kFieldPublic);
}

// index is registered without the public flag, unlike cells: it is working state of Fill, not a
// setting.
void PagedPairLine::RegisterClass(Runtime::ClassBuilder<PagedPairLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("cells", &PagedPairLine::cells, Runtime::kFieldPublic);
    builder.Field("index", &PagedPairLine::index);
}

System::String* ShopPairLine::IconName(uint16_t picture)
{
    // Three digits are a minimum width, not a limit: 7 gives "shop_goods_007" and 1234 gives
    // "shop_goods_1234". The largest uint16_t, 65535, takes five digits and the terminator, which
    // fits in eight characters.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned>(picture));
    return System::String::NewUtf8((std::string(kIconPrefix) + digits).c_str());
}

void ShopPairLine::Fill(int32_t line)
{
    PayGateMgr* gate = PayGateMgr::get_Instance();
    const int32_t cellCount = cells != nullptr ? cells->GetLength() : 0;
    for (int32_t c = 0; c < kCellCount && c < cellCount; ++c)
    {
        const ShopGoodsCell& cell = cells->At(c);
        index = line * kCellCount + c;
        // Declared inside the loop, so each cell starts from zeroed goods and nothing carries over
        // from the cell before.
        PayGoods goods{};
        const bool found = gate->TryGetGoods(index, goods);
        // One call both shows and hides, so a cell hidden by an earlier fill comes back once its
        // position has goods.
        if (Object::op_Implicit(cell.root))
            cell.root->SetActive(found);
        if (found)
        {
            SetChoiceText(cell.firstText, goods.firstText);
            // The second and third texts are crossed here: the cell's field names do not follow
            // the goods' field names.
            SetChoiceText(cell.secondText, goods.thirdText);
            SetChoiceText(cell.thirdText, goods.secondText);
            if (Object::op_Implicit(cell.icon))
                cell.icon->set_sprite(UIMgr::GetCachedAsset(IconName(goods.picture)));
            if (Object::op_Implicit(cell.mark))
                cell.mark->SetActive(goods.mark != 0);
            // The lock follows the gate alone. Gated goods that are already available still show
            // it, yet their press opens the detail.
            if (Object::op_Implicit(cell.lockMark))
                cell.lockMark->SetActive(gate->IsGated(goods.id));
            const int32_t tagCount = cell.tagMarks != nullptr ? cell.tagMarks->GetLength() : 0;
            // A tag mask of 5 (binary 101) turns on marks 0 and 2 and turns off the rest. The test
            // of p comes first because shifting a 32-bit value by 32 or more is undefined; marks
            // from 32 on are turned off.
            for (int32_t p = 0; p < tagCount; ++p)
                if (Object::op_Implicit(cell.tagMarks->At(p)))
                    cell.tagMarks->At(p)->SetActive(p < 32 && (goods.tagMask >> p & 1u) != 0);
        }
        // Stands outside the found branch, so a cell left without goods also loses the listener of
        // the goods it showed earlier.
        BindOnlyClick(cell.button, Runtime::New<ShopGoodsClick>(goods));
    }
}

void ShopGoodsCell::RegisterClass(Runtime::ClassBuilder<ShopGoodsCell>& builder)
{
    builder.Field("root", &ShopGoodsCell::root, Runtime::kFieldPublic);
    builder.Field("button", &ShopGoodsCell::button, Runtime::kFieldPublic);
    builder.Field("firstText", &ShopGoodsCell::firstText, Runtime::kFieldPublic);
    builder.Field("secondText", &ShopGoodsCell::secondText, Runtime::kFieldPublic);
    builder.Field("thirdText", &ShopGoodsCell::thirdText, Runtime::kFieldPublic);
    builder.Field("icon", &ShopGoodsCell::icon, Runtime::kFieldPublic);
    builder.Field("mark", &ShopGoodsCell::mark, Runtime::kFieldPublic);
    builder.Field("lockMark", &ShopGoodsCell::lockMark, Runtime::kFieldPublic);
    builder.Field("tagMarks", &ShopGoodsCell::tagMarks, Runtime::kFieldPublic);
}

void ShopPairLine::RegisterClass(Runtime::ClassBuilder<ShopPairLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("cells", &ShopPairLine::cells, Runtime::kFieldPublic);
    builder.Field("index", &ShopPairLine::index);
}

// May be called from several places: the flag makes repeated calls return at once. It has no lock,
// so calls belong on the main thread.
void RegisterChoiceRowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work begins, so a call arriving while the registrations below run returns
    // instead of registering twice.
    s_Registered = true;
    // These come first because the rows below derive from UIBehaviour, serve as list items and
    // show pay goods.
    RegisterNuvraEngineUIClasses();
    RegisterLoopScrollListClasses();
    RegisterPayClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Registered ahead of DuelRecord, which holds two participants by value.
    Runtime::RegisterValueType<DuelParticipant>(game, "", "DuelParticipant");
    Runtime::RegisterValueType<DuelRecord>(game, "", "DuelRecord");
    Runtime::RegisterClass<DuelRecordMgr, System::Object>(game, "", "DuelRecordMgr");
    Runtime::RegisterValueType<PairEntry>(game, "", "PairEntry");
    Runtime::RegisterClass<PairListMgr, System::Object>(game, "", "PairListMgr");
    Runtime::RegisterValueType<PairCell>(game, "", "PairCell");
    Runtime::RegisterClass<DuelRecordClick, System::Object>(game, "", "DuelRecordClick");
    Runtime::RegisterClass<PairCellClick, System::Object>(game, "", "PairCellClick");
    Runtime::RegisterClass<DuelResultRow, NuvraEngine::UI::UIBehaviour>(game, "", "DuelResultRow");
    Runtime::RegisterClass<PagedPairLine, NuvraEngine::UI::UIBehaviour>(game, "", "PagedPairLine");
    Runtime::RegisterValueType<ShopGoodsCell>(game, "", "ShopGoodsCell");
    Runtime::RegisterClass<ShopGoodsClick, System::Object>(game, "", "ShopGoodsClick");
    Runtime::RegisterClass<ShopPairLine, NuvraEngine::UI::UIBehaviour>(game, "", "ShopPairLine");
}
