// The line adapters of windows 31 and 29: a list page scrolled through 50 lines has each pooled
// line filled by its window with that line's entry (window 31's level text, window 29's cells
// bound to line x 4 + cell); window 31's lines stay as they are while the window is hidden, and
// both adapters leave their lines alone while their window is not registered.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotItemPickWindow.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr int32_t kLines = 50;
constexpr int32_t kPool = 4;

// Both tests share this setup: the singletons are destroyed, the view classes registered, and one
// attachable item with id 1 is stored, so that a player item row with that id becomes an entry.
// The window itself is built in the test, because the moment of its registration is part of what
// is checked.
class LineupLineAdaptersTest : public ApiTest
{
protected:
    LineupLineAdaptersTest() : texts("t")
    {
        // Reset has to come before the item table is stored at the end, since it destroys the
        // DataMgr that keeps the table.
        Reset();
        RegisterLineupClasses();
        RegisterFormationWindowClasses();
        RegisterSlotItemStageUpClasses();
        TextUtil::SetTextSource(&texts);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        ItemRow item{};
        item.Init(0);
        item.id = 1;
        item.type = LineupMgr::kAttachableKind;
        item.grade = 2;
        auto* items = System::ArrayOf<ItemRow>::New(1);
        items->At(0) = item;
        DataMgr::get_Instance()->StoreItemRows(items);
    }
    ~LineupLineAdaptersTest() override
    {
        Reset();
        // The text source points at the member texts, which dies with the fixture, so the static
        // pointer is taken back here.
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LineupMgr::DestroyInstance();
    }
    // `count` slot items of item 1, item row i at level i % 200 (shown as level + 1).
    static void StoreSlotItems(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            PlayerRowRecord row = PlayerRowRecord::NewRow();
            row.id = 1;
            // The remainder keeps the value inside the byte. With the 50 and 198 rows the tests
            // store it changes nothing: row 49 gets 49 and is shown as 50.
            row.byteD = static_cast<uint8_t>(i % 200);
            PlayerDataMgr::get_Instance()->SetItemRow(i, row);
        }
        // The entries are built from the player's item rows, so this comes after the loop has
        // stored all of them.
        LineupMgr::get_Instance()->BuildCandidates();
    }
    template <class T>
    T* Part(NuvraEngine::GameObject* parent, const char* name)
    {
        return NewObject(name, parent)->AddComponent<T>();
    }
    // A list page of kPool lines from a template carrying the adapter A (its parts made by
    // `parts`), under the window's root.
    template <class A, class Parts>
    LoopScrollList* MakeList(NuvraEngine::GameObject* root, Parts parts)
    {
        NuvraEngine::GameObject* area = NewObject("List", root);
        auto* list = area->AddComponent<LoopScrollList>();
        NuvraEngine::GameObject* line = NewObject("Line", area);
        // The template needs its named parts and its adapter before Configure takes it together
        // with the pool size; after EnsureInit the list is ready for SetLineCount and GetRow.
        parts(line);
        line->AddComponent<A>();
        list->Configure(line, kPool);
        list->EnsureInit();
        return list;
    }
    static std::string Of(NuvraEngine::UI::Text* text) { return text == nullptr ? "<null>" : Utf8(text->get_text()); }

    EchoTextSource texts;
    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(LineupLineAdaptersTest, Window31FillsEachScrolledLineOnlyWhileShownAndRegistered)
{
    StoreSlotItems(kLines);
    NuvraEngine::GameObject* root = NewObject(SlotItemStageUpWindow::kName);
    auto* window = root->AddComponent<SlotItemStageUpWindow>();
    LoopScrollList* list = MakeList<Window31Line>(root, [this](NuvraEngine::GameObject* line) {
        Part<NuvraEngine::UI::Text>(line, "Stage");
        Part<NuvraEngine::UI::Text>(line, "Level");
        Part<NuvraEngine::UI::Button>(line, "Select");
    });
    auto level = [&](int32_t row) {
        auto* line = list->GetRow(row)->GetComponent<Window31Line>();
        // Gather is called before the text is read, so that levelText can be read from a line that
        // no fill has reached yet, as in the check before the registration.
        line->Gather();
        return line->levelText;
    };

    // Not registered yet: the lines stay empty.
    ASSERT_TRUE(list->SetLineCount(kLines));
    EXPECT_EQ(Of(level(0)), "");

    ASSERT_TRUE(ui->RegisterWindow(SlotItemStageUpWindow::kWindowId, window));
    for (int32_t first = 0; first + kPool <= kLines; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < kPool; ++row)
        {
            const int32_t line = list->LineOfRow(row);
            ASSERT_EQ(line, first + row);
            // The expected text comes from the entry itself, so the check does not depend on the
            // order of the entries. An entry with byteD 10 has to show 11.
            const int32_t expected = LineupMgr::get_Instance()->GetCandidate(line).item.byteD + 1;
            ASSERT_EQ(Of(level(row)), std::to_string(expected)) << "line " << line;
        }
    }

    // Hidden: a fill leaves the line's texts as they were.
    root->SetActive(false);
    // The same Fill(7) is made once hidden and once shown, so the visibility alone decides whether
    // the text stays "kept" or becomes entry 7's level.
    level(0)->set_text(Text("kept"));
    list->GetRow(0)->GetComponent<Window31Line>()->Fill(7);
    EXPECT_EQ(Of(level(0)), "kept");
    root->SetActive(true);
    list->GetRow(0)->GetComponent<Window31Line>()->Fill(7);
    EXPECT_EQ(Of(level(0)), std::to_string(LineupMgr::get_Instance()->GetCandidate(7).item.byteD + 1));
}

TEST_F(LineupLineAdaptersTest, Window29HandsEachCellOfAScrolledLineItsEntryAndNothingWithoutTheWindow)
{
    // Fifty lines of four cells less two give 198 entries, so the last line, 49, covers entries
    // 196 to 199 and its last two cells have to be hidden.
    StoreSlotItems(kLines * SlotItemPickWindow::kCellsPerLine - 2);
    NuvraEngine::GameObject* root = NewObject(SlotItemPickWindow::kName);
    auto* window = root->AddComponent<SlotItemPickWindow>();
    LoopScrollList* list = MakeList<Window29Line>(root, [this](NuvraEngine::GameObject* line) {
        for (const char* name : {"Cell1", "Cell2", "Cell3", "Cell4"})
        {
            NuvraEngine::GameObject* cell = NewObject(name, line);
            cell->AddComponent<NuvraEngine::UI::Image>();
            Part<NuvraEngine::UI::Text>(cell, "Level");
        }
    });
    auto cells = [&](int32_t row) { return list->GetRow(row)->GetComponent<Window29Line>()->GetCells(); };

    // Not registered yet: no cell is bound.
    ASSERT_TRUE(list->SetLineCount(kLines));
    EXPECT_EQ(cells(0)->At(0)->index, -1);

    ASSERT_TRUE(ui->RegisterWindow(SlotItemPickWindow::kWindowId, window));
    const int32_t entries = LineupMgr::get_Instance()->CandidateCount();
    for (int32_t first = 0; first + kPool <= kLines; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < kPool; ++row)
        {
            const int32_t line = list->LineOfRow(row);
            ASSERT_EQ(line, first + row);
            ASSERT_EQ(cells(row)->GetLength(), SlotItemPickWindow::kCellsPerLine);
            for (int32_t c = 0; c < cells(row)->GetLength(); ++c)
            {
                const int32_t entry = line * SlotItemPickWindow::kCellsPerLine + c;
                SlotItemPickCell* cell = cells(row)->At(c);
                ASSERT_EQ(cell->root->get_activeSelf(), entry < entries) << "entry " << entry;
                if (entry < entries)
                {
                    ASSERT_EQ(cell->index, entry);
                }
            }
        }
    }
}
