// Window 77 over Window78Mgr's target: the entry views with their labels, reward icons and flag
// icons, the grade stars and title colour of the target's character row, the entry action with
// the chain's group-15 entry answering usable or not, and the reward action's two kinds.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ActivityDef.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/rewards/ItemEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/stepchain/views/Window77.h"
#include "game/features/stepchain/Window78Mgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Builds a window 77 hierarchy, puts a target and table rows into the managers, then drives the
// window through Refresh, its buttons and its static handlers, and reads the outcome back from the
// widgets and managers. The widgets have to exist before InitWidgets, and the target and the rows
// before Refresh. Tips and previews arrive through plain function pointers, which can't capture
// the fixture, so they collect in function-local statics that the fixture empties for each test.
// The managers are process-wide too, so the fixture destroys them before and after a test.
std::vector<std::string>& Tips77()
{
    static std::vector<std::string> tips;
    return tips;
}

// Joins style and text into one string so that a single comparison covers both: text 38258 in
// style 7 is recorded as "7 t38258", the "t" coming from the echo text source.
void RecordTip77(int32_t style, System::String* text)
{
    Tips77().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
}

std::vector<int32_t>& Previews77()
{
    static std::vector<int32_t> previews;
    return previews;
}

// The id is widened from uint16_t to int32_t, so the recorded list compares directly with the
// plain integer lists in the cases.
void RecordPreview77(uint16_t id) { Previews77().push_back(id); }

// Activities 30 (open) and 31 (locked: level 90), neither timed by the server.
void StoreChainEntries()
{
    auto* rows = System::ArrayOf<ActivityDef>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        // Init comes before the assignments so that it can't undo them. Key and id are different
        // numbers: i = 1 gives key 2 and id 31, and the tests look an activity up by its id.
        rows->At(i).Init(0);
        rows->At(i).key = static_cast<uint8_t>(i + 1);
        rows->At(i).id = static_cast<uint16_t>(30 + i);
        rows->At(i).minLevel = i == 0 ? 0 : 90;
    }
    ActivityTables::get_Instance()->StoreActivityDefs(rows);
}

class Window77Test : public ApiTest
{
protected:
    // Reset runs first because it destroys ActivityTables: the activity rows stored further down
    // must go into the fresh instance. The handlers are in place before the window is created.
    Window77Test() : texts("t")
    {
        Reset();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordTip77);
        Window77::SetPreviewOpener(&RecordPreview77);
        Tips77().clear();
        Previews77().clear();
        StoreChainEntries();

        // The objects carry the names from Window77's own constants, or numbered ones such as
        // "Star0" and "Entry1". Renaming one here without the window's side breaks the link
        // between them.
        root = NewObject("Window77");
        nameLabel = Add<NuvraEngine::UI::Text>(NewObject(Window77::kNameLabelName, root));
        titleLabel = Add<NuvraEngine::UI::Text>(NewObject(Window77::kTitleLabelName, root));
        marker = NewObject(Window77::kStartMarkerName, root);
        frame = NewObject(Window77::kPortraitFrameName, root);
        Add<NuvraEngine::UI::Image>(NewObject(Window77::kPortraitName, root));
        for (int32_t i = 0; i < 3; ++i)
            NewObject(("Star" + std::to_string(i)).c_str(), root);
        // Two entry views, each with four flag icons and three reward places. These counts are the
        // limits the tests run into: a third entry is an index error, and flag bits from the fifth
        // on have no icon.
        for (int32_t i = 0; i < 2; ++i)
        {
            NuvraEngine::GameObject* entry = NewObject(("Entry" + std::to_string(i)).c_str(), root);
            Add<NuvraEngine::UI::Text>(NewObject(Window77::kEntryLabelName, entry));
            Add<NuvraEngine::UI::Button>(NewObject(Window77::kEntryButtonName, entry));
            for (int32_t k = 0; k < 4; ++k)
                NewObject(("Flag" + std::to_string(k)).c_str(), entry);
            for (int32_t k = 0; k < 3; ++k)
            {
                // The button sits on the reward place itself, while the icon and the count are
                // children. The icon can therefore be hidden while the place stays active and can
                // still be pressed.
                NuvraEngine::GameObject* place = NewObject(("Reward" + std::to_string(k)).c_str(), entry);
                Add<NuvraEngine::UI::Button>(place);
                Add<NuvraEngine::UI::Image>(NewObject(Window77::kRewardIconName, place));
                Add<NuvraEngine::UI::Text>(NewObject(Window77::kRewardCountName, place));
            }
        }
        window = Add<Window77>(root);
        // Called once the whole tree is built, since the stars, entry views and reward buttons the
        // tests read come from the window and not from this constructor.
        window->InitWidgets();
    }
    // The body runs before the members are destroyed, so the text source pointer is taken back
    // while texts still exists. The handlers go before the managers do.
    ~Window77Test() override
    {
        Window77::SetPreviewOpener(nullptr);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    // Also called in the middle of a test. Whatever the constructor stored in these managers is
    // gone afterwards, so a caller that needs the activity rows has to store them again.
    static void Reset()
    {
        Window78Mgr::DestroyInstance();
        StepChainMgr::DestroyInstance();
        ActivityMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        ItemTipMgr::DestroyInstance();
        FeatureSettingTables::Clear();
    }

    // A target named "Keeper" (character 412) with entries of (id, mask), labelled "entry <id>";
    // entry i takes reward list rewardLists[i] (none past the given ones).
    static void UseTarget(const std::vector<std::pair<uint16_t, uint32_t>>& entries,
                          const char* sprite = "keeper_face", const std::vector<uint16_t>& rewardLists = {})
    {
        auto* target = Runtime::New<Window78Target>();
        target->name = System::String::NewUtf8("Keeper");
        target->spriteName = System::String::NewUtf8(sprite);
        target->targetId = 412;
        // The list is created even when no entries are given, so UseTarget({}) yields a target
        // with an empty list and not a null one.
        target->entries = Runtime::New<Window78Target::Entries>();
        for (const auto& [id, mask] : entries)
        {
            auto* entry = Runtime::New<Window78Entry>();
            entry->id = id;
            entry->label = System::String::NewUtf8(("entry " + std::to_string(id)).c_str());
            entry->flagMask = mask;
            // The count before Add is the index of the entry being built, so this must stay ahead
            // of the Add below. With reward lists {60, 61} the first entry takes 60 and the second
            // 61; a third would get 0.
            const size_t at = static_cast<size_t>(target->entries->GetCount());
            entry->rewardTableId = at < rewardLists.size() ? rewardLists[at] : 0;
            target->entries->Add(entry);
        }
        Window78Mgr::get_Instance()->SetTarget(target);
    }
    // The chain open to the player with its group-15 entry (feature setting 17).
    static void UseChainEntry(uint16_t id)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        // Chain flags are numbered from 1, hence the subtraction: a flag 9 would be byte 1, bit 0,
        // and a flag 8 byte 0, bit 7. The value passed has this one bit set and no other.
        player->SetFlagByte((StepChainMgr::kChainFlag - 1) / 8, 1 << ((StepChainMgr::kChainFlag - 1) % 8));
        FeatureSettingTables::StoreFeatureSettings({{StepChainMgr::kChainSettingId, id, 70}});
    }
    Window77EntryView* View(int32_t i) const { return window->GetEntryViews()->At(i); }
    // Gives one character per object in index order, '1' for active. It reads the object's own
    // state, not its parents', so icons inside a hidden entry view can still read as '1'.
    std::string Shown(System::ArrayOf<NuvraEngine::GameObject*>* objects) const
    {
        std::string out;
        for (int32_t i = 0; i < objects->GetLength(); ++i)
            out += objects->At(i)->get_activeSelf() ? '1' : '0';
        return out;
    }

    // Character 412 of the given grade (none: the table holds only character 900).
    static void UseTargetGrade(const uint8_t* grade)
    {
        // Character 900 is in the table in both cases, so with a null grade the look-up of 412
        // misses in a filled table and not in an empty one.
        auto* rows = System::ArrayOf<CharacterRow>::New(grade != nullptr ? 2 : 1);
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            rows->At(i).Init(0);
        rows->At(0).id = 900;
        rows->At(0).nameText = 9000;
        rows->At(0).grade = 2;
        if (grade != nullptr)
        {
            rows->At(1).id = 412;
            rows->At(1).grade = *grade;
        }
        // Starting from a new DataMgr drops the rows of an earlier call, but also item rows and
        // reward records. A test that needs those has to store them after this call.
        DataMgr::DestroyInstance();
        DataMgr::get_Instance()->StoreCharacterRows(rows);
    }

    EchoTextSource texts;
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* titleLabel = nullptr;
    NuvraEngine::GameObject* marker = nullptr;
    NuvraEngine::UI::Text* nameLabel = nullptr;
    NuvraEngine::GameObject* frame = nullptr;
    Window77* window = nullptr;
};
} // namespace

TEST_F(Window77Test, GradeStarsShowGradePlusOneAndNoneFor255)
{
    // The cases share one window, so each starts from the stars the case before it left. Grade n
    // lights stars 0 to n: grade 1 gives "110".
    const struct
    {
        uint8_t grade;
        const char* stars;
    } cases[] = {{255, "000"}, {0, "100"}, {1, "110"}, {2, "111"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.grade);
        window->ShowGradeStars(c.grade);
        EXPECT_EQ(Shown(window->GetStars()), c.stars);
    }
    // A grade beyond the window's stars is an index error.
    EXPECT_THROW(window->ShowGradeStars(3), System::IndexOutOfRangeException*);
}

TEST_F(Window77Test, EntryViewsFollowTheTargetsEntriesAndTheirFlagBits)
{
    // Mask 5: icons 0 and 2; the second view stays hidden with one entry.
    UseTarget({{7, 5}});
    window->Refresh();
    EXPECT_EQ(System::String::ToUtf8(nameLabel->get_text()), "Keeper");
    EXPECT_TRUE(View(0)->root->get_activeSelf());
    EXPECT_FALSE(View(1)->root->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(View(0)->label->get_text()), "entry 7");
    // Bit k drives icon k and the string starts at icon 0, so mask 5 (binary 101) reads "1010".
    EXPECT_EQ(Shown(View(0)->flagIcons), "1010");
    EXPECT_TRUE(marker->get_activeSelf()) << "the chain at its start";
    EXPECT_TRUE(frame->get_activeSelf());

    // A refresh rebuilds everything: two entries, every bit, then none.
    UseTarget({{8, 0}, {9, 0xFFFFFFFFu}}, Window77::kPlaceholderSprite);
    window->Refresh();
    EXPECT_FALSE(frame->get_activeSelf()) << "no frame round the placeholder portrait";
    EXPECT_TRUE(View(1)->root->get_activeSelf());
    EXPECT_EQ(Shown(View(0)->flagIcons), "0000");
    // All 32 bits are set but only four icons exist: the bits above the fourth are ignored and
    // raise no index error, unlike surplus entries.
    EXPECT_EQ(Shown(View(1)->flagIcons), "1111");
    EXPECT_EQ(System::String::ToUtf8(View(1)->label->get_text()), "entry 9");

    // More entries than views: an index error, the views hidden first.
    UseTarget({{1, 1}, {2, 2}, {3, 4}});
    // The runtime's exceptions are thrown as pointers, so the expected type is a pointer; naming
    // the class itself would not match.
    EXPECT_THROW(window->Refresh(), System::IndexOutOfRangeException*);
    // The previous refresh had shown this view, so the false comes from the failing one: it hides
    // the views and throws before showing the first again.
    EXPECT_FALSE(View(0)->root->get_activeSelf());
}

TEST_F(Window77Test, TheEntryActionAsksForTheChainsEntryThenPreviewsOrRefuses)
{
    const struct
    {
        uint16_t chainEntry;
        bool usable;
        std::vector<int32_t> previews;
        bool refused;
    } cases[] = {
        // The open entry answers at once: usable, window 92 for the clicked entry.
        {30, true, {7}, false},
        // The locked one: unusable, tip 38258 (style 7), no preview.
        {31, false, {}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chainEntry);
        // Clears what the previous case left in the managers. The activity rows go with it and are
        // stored again, while the window from the constructor is kept.
        Reset();
        StoreChainEntries();
        Tips77().clear();
        Previews77().clear();
        UseChainEntry(c.chainEntry);
        // Prepare comes after the chain flag and the setting are stored, because the entry id
        // checked next is derived from them.
        Window78Mgr::Prepare();
        ASSERT_EQ(Window78Mgr::GetEntryId(), c.chainEntry);
        // The usable flag as the last look-up left it, opposite to what this one answers.
        Window78Mgr::get_Instance()->SetEntryUsable(!c.usable);
        UseTarget({{7, 0}});
        window->Refresh();
        // Dropped just before the press, so an entry found afterwards was requested by the press
        // and not by Prepare or Refresh.
        ActivityMgr::DestroyInstance();
        View(0)->actionButton->get_onClick()->Invoke();
        EXPECT_NE(ActivityMgr::get_Instance()->FindEntry(c.chainEntry), nullptr) << "the entry was asked for";
        EXPECT_EQ(Window78Mgr::get_Instance()->GetEntryUsable(), c.usable);
        // The preview gets the id of the clicked entry, 7, and not the chain's entry, 30, which
        // only decides whether the preview opens.
        EXPECT_EQ(Previews77(), c.previews);
        // Searches the list and doesn't compare it whole, so other tips raised along the way don't
        // matter.
        const bool refused = std::find(Tips77().begin(), Tips77().end(), "7 t38258") != Tips77().end();
        EXPECT_EQ(refused, c.refused);
    }
    // A failed look-up leaves the flag alone.
    Window77::OnEntryLoaded(false, nullptr);
    EXPECT_FALSE(Window78Mgr::get_Instance()->GetEntryUsable());
}

TEST_F(Window77Test, ARewardNamesATargetOfWindow17OrAnItem)
{
    // The fixture's Reset doesn't cover UIMgr, so a test that attaches one clears its statics at
    // both ends.
    UIMgr::ResetStatics();
    UIMgr::Attach(NewObject("UIMgr"));
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // The last field picks the kind: true sends the id 55 to window 17 as a target, false treats
    // the id as an item.
    Window77::OnRewardAction(ItemEntry{55, 0, 1, 0, nullptr, true});
    EXPECT_EQ(entries->GetDetailValue(), 55);
    // An item's tip: window 17 is not asked again (an unknown item shows nothing).
    Window77::OnRewardAction(ItemEntry{66, 0, 1, 0, nullptr, false});
    EXPECT_EQ(entries->GetDetailValue(), 55);
    // The target button: window 17 for the target.
    UseTarget({});
    window->OnTargetButton();
    EXPECT_EQ(entries->GetDetailValue(), 412);
    UIMgr::ResetStatics();
}

TEST_F(Window77Test, TheTargetsCharacterRowGivesTheStarsAndTheTitleColour)
{
    const uint8_t none = Window77::kNoGrade;
    const uint8_t zero = 0;
    const uint8_t two = 2;
    const struct
    {
        const uint8_t* grade;
        const char* stars;
        int32_t colourGrade;
    } cases[] = {
        {&none, "000", 255}, {&zero, "100", 0}, {&two, "111", 2},
        // No row for the target: a zero row, grade 0.
        {nullptr, "100", 0},
    };
    // The target stays the same for all cases, since UseTargetGrade replaces only DataMgr and
    // leaves Window78Mgr alone.
    UseTarget({});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.grade != nullptr ? int(*c.grade) : -1);
        UseTargetGrade(c.grade);
        window->Refresh();
        EXPECT_EQ(Shown(window->GetStars()), c.stars);
        EXPECT_EQ(titleLabel->get_color(), ColorTable::GetGradeColor(c.colourGrade));
    }
    // Grade 3 wants a fourth star the window lacks.
    const uint8_t three = 3;
    UseTargetGrade(&three);
    EXPECT_THROW(window->Refresh(), System::IndexOutOfRangeException*);
}

TEST_F(Window77Test, EachEntryShowsItsRewardListAndAPressOpensTheRewardsTarget)
{
    UIMgr::ResetStatics();
    UIMgr::Attach(NewObject("UIMgr"));
    // Has to come before the item rows and reward records, which it would otherwise destroy. It
    // also supplies character 900, named by the second reward.
    UseTargetGrade(nullptr);
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).id = 501;
    items->At(0).type = 60;
    items->At(0).grade = 2;
    DataMgr::get_Instance()->StoreItemRows(items);
    // List 60: three of item 501 and character 900 (item 15 grants the character its amount
    // names); list 61 is missing.
    auto* records = System::ArrayOf<RewardRecord>::New(1);
    records->At(0).id = 60;
    records->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(2);
    records->At(0).entries->At(0) = QuestRewardEntry{501, 3, 0};
    records->At(0).entries->At(1) = QuestRewardEntry{15, 900, 0};
    DataMgr::get_Instance()->StoreRewardRecords(records);

    UseTarget({{7, 0}, {8, 0}}, "keeper_face", {60, 61});
    window->Refresh();
    Window78Mgr::RewardLists* lists = Window78Mgr::get_Instance()->GetRewardLists();
    // An assertion, because the lists are indexed right after. The missing list 61 still takes its
    // place, as an empty array and not a null one, so list i belongs to entry i.
    ASSERT_EQ(lists->GetCount(), 2);
    EXPECT_EQ(lists->Get(0)->GetLength(), 2);
    EXPECT_EQ(lists->Get(1)->GetLength(), 0);
    const auto iconShown = [this](int32_t view, int32_t k) {
        return View(view)->rewardIcons->At(k)->icon->get_gameObject()->get_activeSelf();
    };
    EXPECT_TRUE(iconShown(0, 0));
    EXPECT_TRUE(iconShown(0, 1));
    EXPECT_FALSE(iconShown(0, 2)) << "past the entry's rewards the icon is cleared";
    EXPECT_EQ(System::String::ToUtf8(View(0)->rewardIcons->At(0)->amount->get_text()), "3");
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_FALSE(iconShown(1, k)) << "an entry without rewards clears every icon (" << k << ")";

    // The character's icon opens window 17 on the character, the item's the item's tip.
    EntryListMgr* entries = EntryListMgr::get_Instance();
    View(0)->rewardButtons->At(1)->get_onClick()->Invoke();
    EXPECT_EQ(entries->GetDetailValue(), 900);
    View(0)->rewardButtons->At(0)->get_onClick()->Invoke();
    ASSERT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), 501);
    // Still 900 from the press before: an item's press goes to the tip manager and leaves window
    // 17's value untouched.
    EXPECT_EQ(entries->GetDetailValue(), 900);

    // A refresh rebuilds the lists from the entries as they are now; an emptied place's press
    // names no reward.
    UseTarget({{9, 0}}, "keeper_face", {61});
    window->Refresh();
    // The pointer fetched before the refresh now shows one list where it showed two, so the
    // refresh refills the same container.
    ASSERT_EQ(lists->GetCount(), 1);
    EXPECT_FALSE(iconShown(0, 0));
    // Without this the 900 from the earlier press would still be there. It also ends the life of
    // the instance behind entries, so the check below fetches a new one.
    EntryListMgr::DestroyInstance();
    View(0)->rewardButtons->At(1)->get_onClick()->Invoke();
    EXPECT_NE(EntryListMgr::get_Instance()->GetDetailValue(), 900);
    UIMgr::ResetStatics();
}
