// Window 12's line views and their adapters: a view shows an item entry's icon, its grade's
// quality badge and (view B) grade frame, and marks its line selected by the rules of its list;
// lists of window 12 scrolled through 50 lines have each pooled line filled by the window with
// that line's entry, and nothing is filled while window 12 is not registered.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/data/DataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "game/features/slotboard/views/Window12LineAdapters.h"
#include "game/net/Packet.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/entries/EntryProgressFixture.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/ui/CachedUISprite.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Sprite;

namespace
{
constexpr int32_t kLines = 50;
constexpr int32_t kPool = 4;

// Items 60 (grade 2) and 61 (grade 4); board goods 301 (grade 1) and 302 (grade 3) on the board
// of category 101 at slots 0 and 1; the fallback icon and the badges and frames the views show.
class Window12LineAdaptersTest : public ApiTest
{
protected:
    // The constructor clears the shared singletons and statics before it builds its own data, so a
    // test does not depend on what ran before it. Window 12 is deliberately not registered here:
    // the list tests first check the lines without it and then call Window12().
    Window12LineAdaptersTest()
    {
        EntryProgressFixture::Reset();
        CharacterSlotMgr::DestroyInstance();
        // The selected index is static and so is set apart from the instance. No line has index
        // -1, so no slot starts out selected.
        CharacterSlotMgr::SetSelectedIndex(-1);
        UIMgr::ResetStatics();
        RegisterEntryProgressWindowClasses();
        RegisterWindow12LineClasses();
        ItemFixtures::Store({ItemFixtures::Row(60, 120, 2), ItemFixtures::Row(61, 120, 4), ItemFixtures::Row(301, 120, 1),
                             ItemFixtures::Row(302, 120, 3)});
        const System::DateTime now = System::DateTime::Create(2027, 3, 10, 11, 0);
        // The server time is fixed at 11:00 and both board slots carry 13:00, so the listing does
        // not depend on the clock of the machine that runs the test.
        DataMgr::get_Instance()->SetServerTime(now.ToOADate());
        // The pool rows and the board slots must name the same category and goods (101 with 301
        // and 302), and that category is also the selected one and the one passed to EnterMode.
        DrawPoolMgr::SetPoolTable({{7, 101, 301, 100, 0}, {8, 101, 302, 50, 0}});
        SlotBoardMgr* board = SlotBoardMgr::get_Instance();
        board->GetSlots()->At(0) = BoardSlotEntry{101, 301, now.AddHours(2), 10, 0};
        board->GetSlots()->At(1) = BoardSlotEntry{101, 302, now.AddHours(2), 48, 0};
        board->SetSelectedCategory(101);
        CacheUISprite(Utf8(GameConst::FallbackIconName()).c_str());
        // These names cover the grades used here: view A takes 250 + grade and view B 251 + grade,
        // which for grades 0 to 4 gives 250 to 255. The border names are those of grades 0, 2 and
        // 4, each plus one. A case with another grade in view B needs its border name added.
        for (const char* name : {"num_250", "num_251", "num_252", "num_253", "num_254", "num_255", "grade_1", "grade_3",
                                 "grade_5"})
            CacheUISprite(name);
        ui = UIMgr::Attach(NewObject("UIMgr"));
    }
    ~Window12LineAdaptersTest() override
    {
        EntryProgressFixture::Reset();
        CharacterSlotMgr::DestroyInstance();
        CharacterSlotMgr::SetSelectedIndex(-1);
        // The sprites cached by the constructor are dropped here so that a later test does not
        // find them by name.
        UIAssetCache::Reset();
        UIMgr::ResetStatics();
        TextUtil::SetTextSource(nullptr);
    }

    // A line with the parts the views look up (view B's "Border" and "Mark" as well).
    GameObject* MakeLine(GameObject* parent)
    {
        GameObject* line = NewObject("Line", parent);
        // These three parts carry an Image because the views set sprites on them. "Selected" and
        // "Mark" are only switched on and off, so plain objects are enough.
        for (const char* part : {"Icon", "Frame", "Border"})
            NewObject(part, line)->AddComponent<NuvraEngine::UI::Image>();
        NewObject("Selected", line);
        NewObject("Mark", line);
        return line;
    }
    EntryProgressWindow* Window12()
    {
        auto* window = NewObject("Window12")->AddComponent<EntryProgressWindow>();
        // A non-fatal check is used because a fatal one returns without a value, which a function
        // returning a pointer cannot do.
        EXPECT_TRUE(ui->RegisterWindow(EntryProgressWindow::kWindowId, window));
        return window;
    }
    template <class Adapter>
    LoopScrollList* MakeList(GameObject* root)
    {
        GameObject* area = NewObject("List", root);
        auto* list = area->AddComponent<LoopScrollList>();
        GameObject* line = MakeLine(area);
        // The adapter goes on the template line before Configure and EnsureInit, since the tests
        // later fetch it from every pooled row.
        line->AddComponent<Adapter>();
        list->Configure(line, kPool);
        list->EnsureInit();
        return list;
    }
    static System::ArrayOf<int32_t>* Args(int32_t mode, int32_t kind)
    {
        auto* args = System::ArrayOf<int32_t>::New(2);
        args->At(0) = mode;
        args->At(1) = kind;
        return args;
    }
    // A missing sprite becomes the text "null", so a failed comparison prints a readable name and
    // no null pointer is read.
    static std::string SpriteName(Sprite* sprite) { return sprite == nullptr ? "null" : Utf8(sprite->get_name()); }
    static bool Active(GameObject* object) { return object->get_activeSelf(); }

    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(Window12LineAdaptersTest, ViewAMarksItsLineOnlyForEntryValuesOfLowByteTwoAndAtLeast65536)
{
    // This index is static, so each test that depends on view A's mark sets it before showing
    // lines.
    SlotBoardMgr::s_SelectedVisibleIndex = 3;
    struct Case
    {
        int32_t value;
        int32_t index;
        bool markBefore;
        bool markAfter;
    };
    // Both starting states of the mark are needed to tell "left unchanged" from "switched off".
    // With 0x10001 at index 2, a view that wrote the mark would clear it, but it has to stay on.
    const Case cases[] = {
        {0x10002, 3, false, true},    // the selected line
        {0x10002, 2, true, false},    // another line loses its mark
        {0x7FFF00FF, 3, false, true}, // any low byte from 2 up
        {0x10001, 3, false, false},   // low byte 1: unchanged
        {0x10001, 2, true, true},
        {0x1FF00, 2, true, true},     // low byte 0: unchanged
        {0xFFFF, 3, false, false},    // below 65536: unchanged
        {0xFFFF, 2, true, true},
        {static_cast<int32_t>(0x80010002u), 2, true, true}, // negative: below 65536
    };
    GameObject* line = MakeLine(nullptr);
    auto* view = Runtime::New<Window12LineViewA>();
    view->Gather(line);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "value " << c.value << ", index " << c.index);
        view->selectionMark->SetActive(c.markBefore);
        view->ShowSelection(c.index, c.value);
        EXPECT_EQ(Active(view->selectionMark), c.markAfter);
    }
}

TEST_F(Window12LineAdaptersTest, TheViewsShowAnEntrysIconAndGradeAndIdZeroClearsThem)
{
    struct Case
    {
        uint16_t id;
        const char* badgeA; // view A's frame: the item row's grade byte
        const char* badgeB; // view B's frame and border: grade + 1
        const char* borderB;
    };
    // Item 60 has grade 2, so view A shows 250 + 2 = num_252, while view B adds one first and
    // shows num_253 with border grade_3.
    const Case cases[] = {
        {60, "num_252", "num_253", "grade_3"},
        {61, "num_254", "num_255", "grade_5"},
        {77, "num_250", "num_251", "grade_1"}, // no item row: grade 0
    };
    auto* a = Runtime::New<Window12LineViewA>();
    a->Gather(MakeLine(nullptr));
    auto* b = Runtime::New<Window12LineViewB>();
    b->Gather(MakeLine(nullptr));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "id " << c.id);
        a->ShowEntry(c.id);
        b->ShowEntry(c.id);
        EXPECT_EQ(a->icon->get_overrideSprite(), GameUtil::GetItemIconSprite(c.id));
        // Without this check two null sprites would pass the comparison above. It also holds for
        // id 77, which has no item row and gets the cached fallback icon.
        EXPECT_NE(a->icon->get_overrideSprite(), nullptr);
        EXPECT_TRUE(Active(a->frame));
        EXPECT_EQ(SpriteName(a->frameImage->get_overrideSprite()), c.badgeA);
        EXPECT_EQ(b->icon->get_overrideSprite(), GameUtil::GetItemIconSprite(c.id));
        EXPECT_TRUE(Active(b->frame));
        EXPECT_EQ(SpriteName(b->frameImage->get_overrideSprite()), c.badgeB);
        EXPECT_EQ(SpriteName(b->border->get_overrideSprite()), c.borderB);

        // Id 0 is shown right after a real entry, so the clearing is tested on a line that has
        // something to lose, as when a pooled line is reused.
        a->ShowEntry(0);
        b->ShowEntry(0);
        EXPECT_EQ(a->icon->get_overrideSprite(), nullptr);
        EXPECT_FALSE(Active(a->frame));
        EXPECT_EQ(b->icon->get_overrideSprite(), nullptr);
        EXPECT_EQ(b->border->get_overrideSprite(), nullptr);
        EXPECT_FALSE(Active(b->frame));
    }

    // View B's mark and selection (the selected character slot).
    CharacterSlotMgr::SetSelectedIndex(5);
    b->SetMarkVisible(true);
    EXPECT_TRUE(Active(b->mark));
    b->SetMarkVisible(false);
    EXPECT_FALSE(Active(b->mark));
    // View B takes only the line index and compares it with the selected character slot. It writes
    // the mark both ways, with no entry value deciding whether it may.
    b->ShowSelection(5);
    EXPECT_TRUE(Active(b->selectionMark));
    b->ShowSelection(4);
    EXPECT_FALSE(Active(b->selectionMark));

    // A line without the parts: every call leaves it as it is.
    auto* bare = Runtime::New<Window12LineViewB>();
    // Gather finds none of the parts and leaves the members null, so the calls below must each
    // pass over them; getting through them is the main check.
    bare->Gather(NewObject("Bare"));
    bare->ShowEntry(60);
    bare->ShowEntry(0);
    bare->SetMarkVisible(true);
    bare->ShowSelection(5);
    EXPECT_EQ(bare->icon, nullptr);
}

TEST_F(Window12LineAdaptersTest, TheProgressListScrolledThrough50LinesShowsEachLinesEntry)
{
    SlotBoardMgr::s_SelectedVisibleIndex = 1;
    GameObject* root = NewObject("Root");
    LoopScrollList* list = MakeList<Window12LineA>(root);
    // The view is looked up again on each call because scrolling may put another pooled line in a
    // row.
    auto view = [&](int32_t row) { return list->GetRow(row)->GetComponent<Window12LineA>()->GetView(); };

    // Window 12 not registered: the lines stay as they are.
    ASSERT_TRUE(list->SetLineCount(kLines));
    // The parts are gathered only as part of a fill, and a fill needs the registered window, so a
    // null icon proves that the line was not touched.
    EXPECT_EQ(view(0)->icon, nullptr) << "not even gathered";

    EntryProgressWindow* window = Window12();
    window->EnterMode(Args(1, 101));
    ASSERT_EQ(window->GetMode(), 1);
    const uint16_t goods[] = {301, 302};
    for (int32_t first = 0; first + kPool <= kLines; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < kPool; ++row)
        {
            const int32_t line = list->LineOfRow(row);
            ASSERT_EQ(line, first + row);
            Window12LineViewA* v = view(row);
            ASSERT_NE(v->icon, nullptr);
            const bool listed = line < 2;
            ASSERT_EQ(Active(v->frame), listed) << "line " << line;
            ASSERT_EQ(v->icon->get_overrideSprite(), listed ? GameUtil::GetItemIconSprite(goods[line]) : nullptr) << "line " << line;
            if (listed)
            {
                // View A uses the grade as it is: 301 has grade 1 and gives num_251, 302 has grade
                // 3 and gives num_253.
                ASSERT_EQ(SpriteName(v->frameImage->get_overrideSprite()), line == 0 ? "num_251" : "num_253");
                ASSERT_EQ(Active(v->selectionMark), line == 1) << "line " << line;
            }
        }
    }
}

TEST_F(Window12LineAdaptersTest, TheSlotListScrolledThrough50LinesShowsEachSlot)
{
    // Three open slots (0 to 2; slot 3 locked), slot 1 holding item 60, slot 2 item 61.
    FrameWriter w;
    // Each held item is written as its slot number, its 16-bit id and two zero bytes: 1 with 60,
    // then 2 with 61.
    w.PutByte(3).PutByte(2).PutByte(1).PutUInt16(60).PutByte(0).PutByte(0).PutByte(2).PutUInt16(61).PutByte(0).PutByte(0).PutByte(0);
    Packet packet = HandlerPacket(3, 50, w.Body());
    CharacterSlotMgr::get_Instance()->ReadSlots(packet);
    CharacterSlotMgr::SetSelectedIndex(2);
    GameObject* root = NewObject("Root");
    LoopScrollList* list = MakeList<Window12LineB>(root);
    auto view = [&](int32_t row) { return list->GetRow(row)->GetComponent<Window12LineB>()->GetView(); };

    ASSERT_TRUE(list->SetLineCount(kLines));
    EXPECT_EQ(view(0)->icon, nullptr) << "window 12 not registered: not even gathered";

    EntryProgressWindow* window = Window12();
    window->EnterMode(Args(2, EntryProgressWindow::kAnyKind));
    ASSERT_EQ(window->GetMode(), 2);
    for (int32_t first = 0; first + kPool <= kLines; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < kPool; ++row)
        {
            const int32_t line = list->LineOfRow(row);
            ASSERT_EQ(line, first + row);
            Window12LineViewB* v = view(row);
            // A view on such a line may still show what an earlier line left in it, so nothing can
            // be expected of its parts. Only the line order is checked from here on.
            if (line >= EntryProgressWindow::kSlotLines)
                continue; // past the ten slots the window fills nothing
            // Slot 0 is open but empty and slots from 3 up are locked, so all of them show id 0,
            // which hides the frame and clears the icon.
            const uint16_t id = line == 1 ? 60 : line == 2 ? 61 : 0;
            ASSERT_EQ(Active(v->mark), line == 3) << "line " << line;
            ASSERT_EQ(Active(v->selectionMark), line == 2) << "line " << line;
            ASSERT_EQ(Active(v->frame), id != 0) << "line " << line;
            ASSERT_EQ(v->icon->get_overrideSprite(), id != 0 ? GameUtil::GetItemIconSprite(id) : nullptr) << "line " << line;
            if (id != 0)
            {
                ASSERT_EQ(SpriteName(v->border->get_overrideSprite()), id == 60 ? "grade_3" : "grade_5");
            }
        }
    }
}
