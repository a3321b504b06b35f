// Window 87's card strips: the template cloned to the strip's card count, lines of cards over
// the manager's records, and a card's parts by its record.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/progress/views/RecordStripCell.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/ui/CachedUISprite.h"

#include <gtest/gtest.h>

#include <string>

using NuvraEngine::GameObject;

namespace
{
// A plain function has no object to store into, so the clicked card is left here for the last
// check of the card test.
RecordCardView* s_ClickedCard = nullptr;
void RecordClicked(RecordCardView* card) { s_ClickedCard = card; }

class RecordStripCellTest : public ApiTest
{
protected:
    // The classes are registered before a test adds the views. Both managers are dropped as well,
    // so records or player flags left by an earlier test can't leak in.
    RecordStripCellTest()
    {
        RegisterRecordStripClasses();
        Window87Mgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }
    // Also drops the sprite cache and DataMgr, which the card test fills with a cached sprite and
    // a character row.
    ~RecordStripCellTest() override
    {
        UIAssetCache::Reset();
        DataMgr::DestroyInstance();
        Window87Mgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    // A card object with every part the card view looks up.
    GameObject* MakeCard(const char* name, GameObject* parent)
    {
        GameObject* card = NewObject(name, parent);
        card->AddComponent<NuvraEngine::UI::Button>();
        // The view's own name list drives the loop, so a part added there is made here too, but as
        // an Image. A new text part must also join the condition below.
        for (const char* part : RecordCardView::kChildNames)
        {
            GameObject* child = NewObject(part, card);
            const std::string named = part;
            if (named == "Name" || named == "SecondText" || named == "Caption" || named == "Greyed")
                child->AddComponent<NuvraEngine::UI::Text>();
            else
                child->AddComponent<NuvraEngine::UI::Image>();
        }
        return card;
    }
    // Replaces the manager's whole list. Record i is named "record i", so a card's name tells
    // which index it was given; the states not set here keep their defaults.
    static void StoreRecords(int32_t count)
    {
        auto* records = Runtime::New<System::Collections::Generic::List<Window87Record*>>();
        for (int32_t i = 0; i < count; ++i)
        {
            auto* record = Runtime::New<Window87Record>();
            record->entryId = static_cast<uint16_t>(100 + i);
            record->name = System::String::NewUtf8(("record " + std::to_string(i)).c_str());
            records->Add(record);
        }
        Window87Mgr::get_Instance()->SetRecords(records);
    }
    // Reads the part's own switch, not its parents', so a part under a hidden card can still count
    // as active.
    static bool Active(NuvraEngine::Component* part) { return part->get_gameObject()->get_activeSelf(); }
};
} // namespace

TEST_F(RecordStripCellTest, TheTemplateIsClonedAndLinesShowTheirRecords)
{
    GameObject* stripObject = NewObject("Strip");
    GameObject* card = MakeCard(RecordStripCell::kTemplateName, stripObject);
    // A template away from the origin shows that the clones are placed relative to it and keep its
    // height.
    card->get_transform()->set_localPosition(NuvraEngine::Vector3{10.0f, 4.0f, 0.0f});
    auto* strip = stripObject->AddComponent<RecordStripCell>();
    strip->Awake();
    ASSERT_EQ(stripObject->get_transform()->get_childCount(), 7);
    EXPECT_EQ(strip->GetCardCount(), 7);
    NuvraEngine::Transform* last = stripObject->get_transform()->GetChild(6);
    EXPECT_EQ(System::String::ToUtf8(last->get_gameObject()->get_name()), "Card_6");
    // Card 6 lies six steps after the template, so 540 comes to 90 a step: 10 + 6 * 90 = 550.
    EXPECT_FLOAT_EQ(last->get_localPosition().x, 10.0f + 540.0f);
    EXPECT_FLOAT_EQ(last->get_localPosition().y, 4.0f);
    // Stops the test at an empty slot, as the loops below dereference each card.
    for (int32_t i = 0; i < 7; ++i)
        ASSERT_NE(strip->GetCards()->At(i), nullptr) << i;
    strip->Awake();
    EXPECT_EQ(stripObject->get_transform()->get_childCount(), 7) << "a second waking clones nothing";

    // Line 2 of a 7-card strip: records 14 to 20; with 17 records cards 3 to 6 are hidden.
    StoreRecords(21);
    // Lines count from 0, so the first record is 2 * 7 = 14, and 21 records just fill the line up
    // to index 20.
    strip->FillItem(2);
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(System::String::ToUtf8(strip->GetCards()->At(i)->GetData()->name), "record " + std::to_string(14 + i));
    // The same cards were all filled a moment ago, so this also checks that a shorter list hides
    // cards already shown. Records 14 to 16 remain for cards 0 to 2.
    StoreRecords(17);
    strip->FillItem(2);
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(strip->GetCards()->At(i)->GetRoot()->get_activeSelf(), i < 3) << i;
}

TEST_F(RecordStripCellTest, ACardShowsItsRecordsStates)
{
    GameObject* object = MakeCard("Card", nullptr);
    auto* view = GetOrAddView<RecordCardView>(object);
    // A second call must find the view already on the object, not add another.
    ASSERT_EQ(GetOrAddView<RecordCardView>(object), view);
    const struct
    {
        // The first four fields go into the record; the rest are the expected results. Flag 12
        // counts as not held because the fixture starts with fresh player data.
        uint8_t kind;
        bool marked, shown;
        uint16_t flag;
        bool special, greyedMark, grey, flagMark, available;
    } cases[] = {
        {0, false, true, 0, false, false, false, false, true},
        {116, false, false, 0, true, true, false, false, true},
        {115, false, false, 0, false, true, false, false, true},
        // Marked and available: grey; marked but the flag not held: white, the second text yellow.
        {0, true, false, 0, false, false, true, true, true},
        {3, true, false, 12, false, true, false, true, false},
    };
    // One view serves all the rows, so each SetData must also undo what the row before it switched
    // on or tinted.
    for (const auto& c : cases)
    {
        auto* record = Runtime::New<Window87Record>();
        record->kind = c.kind;
        record->marked = c.marked;
        record->shown = c.shown;
        record->flagId = c.flag;
        // Selected exactly in the kind 0 rows, which are also the rows where the greyed marker is
        // expected off.
        record->selected = c.kind == 0;
        record->secondText = System::String::NewUtf8("second");
        view->SetData(record);
        // Kind 0 occurs twice, so the label adds the mark to tell the rows apart on failure.
        const std::string where = std::to_string(c.kind) + (c.marked ? " marked" : "");
        EXPECT_EQ(Active(view->specialMarker), c.special) << where;
        EXPECT_EQ(Active(view->greyedMarker), c.greyedMark) << where;
        EXPECT_EQ(Active(view->flagMarker), c.flagMark) << where;
        EXPECT_EQ(Active(view->badge), c.shown) << where;
        EXPECT_EQ(Active(view->captionText), c.shown) << where;
        EXPECT_EQ(Active(view->marker), record->selected) << where;
        EXPECT_FLOAT_EQ(view->icon->get_color().r, c.grey ? 0.5f : 1.0f) << where;
        EXPECT_FLOAT_EQ(view->nameText->get_color().g, c.grey ? 0.5f : 1.0f) << where;
        // The blue channel tells the two colours apart: 189 when available, 83 for the yellow.
        EXPECT_FLOAT_EQ(view->secondText->get_color().b, (c.available ? 189 : 83) / 255.0f) << where;
        // The caption's text is expected even in rows where the caption itself is hidden.
        EXPECT_EQ(System::String::ToUtf8(view->captionText->get_text()), "second") << where;
        EXPECT_FALSE(Active(view->figure)) << where;
    }

    // Figure mode: the special marker, the badge and the marks hidden, the figure for a backed record.
    view->SetFigureMode(true);
    auto* backed = Runtime::New<Window87Record>();
    // Kind 116, shown and selected would each switch a part on in normal mode, so finding those
    // parts hidden below is the mode's doing.
    backed->kind = 116;
    backed->shown = true;
    backed->selected = true;
    backed->figureBacked = true;
    backed->figureId = 1203;
    // The figure image shows the quality of the figure's grade (0-based) + 1.
    auto* figures = System::ArrayOf<CharacterRow>::New(1);
    figures->At(0) = CharacterRow{};
    figures->At(0).id = 1203;
    figures->At(0).grade = 2;
    DataMgr::get_Instance()->StoreCharacterRows(figures);
    // Cached before SetData, because the check compares pointers: the view has to pick up this
    // very sprite. Grade 2 in the row gives quality 3.
    NuvraEngine::Sprite* quality = CacheUISprite("num_253");
    view->SetData(backed);
    EXPECT_FALSE(Active(view->specialMarker) || Active(view->badge) || Active(view->marker) || Active(view->captionText));
    EXPECT_TRUE(Active(view->figure));
    EXPECT_EQ(view->figure->get_overrideSprite(), quality);
    EXPECT_FALSE(Active(view->nameText));

    // A click runs the callback with the card.
    view->SetClickCallback(static_cast<RecordCardClick*>(
        System::Delegate::Of<&RecordClicked>(Runtime::ClassOf<RecordCardClick>(), nullptr)));
    // Goes through the button's own click event, so it also proves that the view listens to its
    // button.
    view->button->get_onClick()->Invoke();
    EXPECT_EQ(s_ClickedCard, view);
}
