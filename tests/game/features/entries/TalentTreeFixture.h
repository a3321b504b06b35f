// The talent tree window's fixture (window 33) over a loopback game server: the leader (entry 3,
// kind 2) at level 3, tabs 1 to 3 open (the game's unlock levels 1 to 5). Tab 0 holds entries 1
// (slot 1, level 3 of 5), 2 (slot 2, level 2, needs slot 1 at 3) and 3 (slot 7, needs slot 2 at
// 3; a second need without a level); entry 4 of kind 5 sits in slot 3. Tab 1 holds entry 5; tab
// 2 only entry 6 of kind 5, whose tab name still labels the tab. Texts echo "t" and their id.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playerdata/PlayerReplyHandlers.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/talents/SkillTreeMgr.h"
#include "game/features/talents/views/TalentTreeWindow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;

// Kept at namespace scope because the tip handler is a plain function pointer with no object
// behind it, so the fixture's methods and RecordTreeTip can only meet here. The constructor
// empties it for each test and TakeTips empties it within one.
std::vector<std::string> s_TreeTips;
void RecordTreeTip(int32_t, System::String* text)
{
    // A null text still adds an item, so the call itself is recorded and Receive's wait ends on
    // it.
    s_TreeTips.push_back(text == nullptr ? "<none>" : text->ToUtf8());
}

// Each test gets its own fixture, so the constructor builds the singletons' data, the connection
// and the window afresh. A test then drives the window by clicks, reads what reached the server
// with NextSent, answers with Receive, and checks tips, cells and connectors as short strings.
class TalentTreeWindowTest : public ApiTest
{
protected:
    TalentTreeWindowTest() : texts("t")
    {
        RegisterSkillTreeClasses();
        RegisterTalentTreeWindowClasses();
        // Runs before any row is stored, so data left in these singletons by an earlier test
        // cannot reach this one.
        Reset();
        TextUtil::SetTextSource(&texts);
        savedTip = TextUtil::GetTipHandler();
        TextUtil::SetTipHandler(&RecordTreeTip);
        s_TreeTips.clear();
        // Attached first, since the dialog below and the tree window in MakeWindow both register
        // through UIMgr's instance.
        UIMgr::Attach(NewObject("UIMgr"));
        dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
        UIMgr::get_Instance()->RegisterWindow(DialogWindow::kWindowId, dialog);
        RequestWaitMgr::get_Instance()->ClearAll();
        // The server must be up before the client connects. These are EXPECT because ASSERT
        // returns from its function and cannot be used in a constructor.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        PlayerReplyHandlers::Register();

        EntryRecord leader{};
        leader.id = 3;
        leader.treeClass = 2;
        LineupTables::get_Instance()->StoreEntries(&leader, 1);
        PlayerRow row{};
        // The unit points at the leader's row by its id, 3. Talent entry 3 below has the same
        // number but lives in another table.
        row.dataId = 3;
        row.valueA = 3;
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->StoreUnit(0, row);
        TalentEntry entries[6] = {};
        entries[0] = TalentEntry{1, 2, 0, 700, 1, 0, 0, 5, {}, 0};
        entries[1] = TalentEntry{2, 2, 0, 0, 2, 0, 0, 5, {{1, 3}}, 0};
        entries[2] = TalentEntry{3, 2, 0, 0, 7, 0, 0, 10, {{2, 3}, {3, 0}}, 0};
        entries[3] = TalentEntry{4, 5, 0, 0, 3, 0, 0, 5, {}, 0};
        entries[4] = TalentEntry{5, 2, 1, 701, 1, 0, 0, 5, {}, 0};
        entries[5] = TalentEntry{6, 5, 2, 702, 1, 0, 0, 5, {}, 0};
        EntryRuleTables::get_Instance()->StoreTalentEntries(entries, 6);
        // Levels are indexed by slot less one: slot 1 is at 3 and slot 2 at 2, the others at zero.
        // That is 5 points spent of the 10 set below, leaving 5.
        auto* levels = System::ArrayOf<uint8_t>::New(8);
        levels->At(0) = 3;
        levels->At(1) = 2;
        player->SetTalentTable(0, levels);
        player->SetTalentTable(1, System::ArrayOf<uint8_t>::New(8));
        player->SetCounter(SkillTreeMgr::kPointCounter, 10);
        // Both amounts start too low on purpose: 5000 against the 8000 that slot 1's next level
        // costs, and 10 against the reset price of 50 that a test sets. Tests raise them to reach
        // the paid path.
        player->SetResourceAmount(3, 5000);
        player->SetResourceAmount(1, 10);
        window = MakeWindow();
    }
    ~TalentTreeWindowTest() override
    {
        NetClient::Close();
        server.Stop();
        // Reset does not destroy this manager, so waits for requests the test never answered are
        // dropped here.
        RequestWaitMgr::get_Instance()->ClearAll();
        UIMgr::ResetStatics();
        Reset();
        // The source is this fixture's own member, which dies right after this body, so the
        // pointer must not outlive it.
        TextUtil::SetTextSource(nullptr);
        TextUtil::SetTipHandler(savedTip);
    }
    static void Reset()
    {
        // Each entry is a static destroy function, called in the order listed; a singleton that
        // the fixture comes to fill belongs in this list too.
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance,
                                  &LineupTables::DestroyInstance, &EntryRuleTables::DestroyInstance,
                                  &PaidActionMgr::DestroyInstance, &PromptMgr::DestroyInstance,
                                  &SkillTreeMgr::DestroyInstance})
            destroy();
    }
    GameObject* Child(GameObject* parent, const std::string& name)
    {
        return NewObject(name.c_str(), parent);
    }
    NuvraEngine::UI::Text* TextChild(GameObject* parent, const std::string& name)
    {
        return Child(parent, name)->AddComponent<NuvraEngine::UI::Text>();
    }
    // The grid's line: four cells and sixteen connectors; three pooled lines.
    TalentTreeWindow* MakeWindow()
    {
        GameObject* root = NewObject("Wi033TalentTree");
        // Object names count from 1 but tabs from 0, so "Tb1" is tab 0 and "Tb4" is tab 3.
        for (int32_t i = 1; i <= TalentTreeWindow::kTabCount; ++i)
        {
            GameObject* tab = Child(root, "Tb" + std::to_string(i));
            tab->AddComponent<NuvraEngine::UI::Image>();
            tab->AddComponent<NuvraEngine::UI::Button>();
            TextChild(tab, "Label");
        }
        for (const char* name : {"Level", "PointCost", "CurrencyCost", "Remaining", "Currency", "Need1", "Need2",
                                 "Need3", "Need4", "EntryName", "Description"})
            TextChild(root, name);
        Child(root, "LearnButton")->AddComponent<NuvraEngine::UI::Image>();
        Child(root, "EntryIcon")->AddComponent<NuvraEngine::UI::Image>();
        for (const char* name : {"NeedBlock", "LearnBlock", "Learn", "Reset", "TotalsShow", "TotalsHide", "Other",
                                 "EffectAnchor"})
            Child(root, name);
        for (int32_t i = 1; i <= TalentTreeWindow::kBonusRows; ++i)
        {
            GameObject* bonus = Child(root, "Bonus" + std::to_string(i));
            for (const char* name : {"Name", "Current", "Next"})
                TextChild(bonus, name);
            Child(bonus, "NextLevel");
        }
        GameObject* totals = Child(root, "Totals");
        for (int32_t i = 1; i <= TalentTreeWindow::kAttributeRows; ++i)
        {
            GameObject* row = Child(totals, "Attr" + std::to_string(i));
            TextChild(row, "Name");
            TextChild(row, "Value");
        }
        GameObject* gridObject = Child(root, "Grid");
        GameObject* line = Child(gridObject, "Line");
        for (int32_t j = 1; j <= TalentLineItem::kCells; ++j)
        {
            GameObject* cell = Child(line, "Cell" + std::to_string(j));
            cell->AddComponent<NuvraEngine::UI::Button>();
            Child(cell, "Icon")->AddComponent<NuvraEngine::UI::Image>();
            // Highlights start off, so one found enabled later was switched on by the window's
            // selection.
            Child(cell, "Highlight")->AddComponent<NuvraEngine::UI::Image>()->set_enabled(false);
            TextChild(cell, "Level");
        }
        // Each cell has four connectors, one per column of the needed slot: cell 2's need in
        // column 1 is 4 + 1 = 5, and cell 3's need in column 2 is 8 + 2 = 10.
        for (int32_t k = 1; k <= TalentLineItem::kConnectors; ++k)
            Child(line, "Link" + std::to_string(k))->AddComponent<NuvraEngine::UI::Image>();
        // Added once the cells and connectors exist and before the grid takes the line, because
        // Line looks for this component on the grid's rows.
        line->AddComponent<TalentLineItem>();
        gridObject->AddComponent<LoopScrollList>()->Configure(line, 3);
        auto* tree = root->AddComponent<TalentTreeWindow>();
        // Called by hand after the last child is in place; a widget added below this call would
        // come too late for it.
        tree->InitWidgets();
        EXPECT_TRUE(UIMgr::get_Instance()->RegisterWindow(TalentTreeWindow::kWindowId, tree));
        return tree;
    }

    // Takes the next frame off the server as "group/subtype:" and its bytes in hex, such as "4/36:
    // 01 00", or "none" if nothing comes in time. Frames come in order, so a test must read the
    // two opening requests before it checks a later one.
    std::string NextSent(int32_t ms = 1000)
    {
        auto frame = server.ReadFrame(ms);
        if (!frame)
            return "none";
        std::string text = std::to_string(frame->group) + "/" + std::to_string(frame->subtype) + ":";
        // Room for a space, two hex digits and the terminator; a byte never needs more.
        char digits[4];
        for (uint8_t byte : frame->body)
        {
            std::snprintf(digits, sizeof digits, " %02x", byte);
            text += digits;
        }
        return text;
    }
    // Waits at most 60 ms instead of 1000. A frame that does arrive is consumed, and its text
    // shows in the failed comparison.
    std::string NothingSent() { return NextSent(60); }
    // Joins the tips with commas, oldest first, and empties the list. Call it between two Receive
    // calls, or the second finds the old tip and stops waiting before its own reply is handled.
    std::string TakeTips()
    {
        std::string joined;
        for (const std::string& tip : s_TreeTips)
            joined += (joined.empty() ? "" : ",") + tip;
        s_TreeTips.clear();
        return joined.empty() ? "<none>" : joined;
    }
    std::string DialogTitle() const { return dialog->GetTitle() == nullptr ? "<none>" : dialog->GetTitle()->ToUtf8(); }
    GameObject* Part(const char* name) { return FindNamedChild(window->get_gameObject(), System::String::NewUtf8(name)); }
    std::string TextOf(const char* name)
    {
        auto* text = FindChildComponent<NuvraEngine::UI::Text>(window->get_gameObject(), System::String::NewUtf8(name));
        return text == nullptr || text->get_text() == nullptr ? "<none>" : text->get_text()->ToUtf8();
    }
    // The found object is used without a check, so the name must be one that MakeWindow built.
    bool Shown(const char* name) { return Part(name)->get_activeSelf(); }
    bool IsColour(const char* name, int32_t entry)
    {
        auto* graphic = FindChildComponent<NuvraEngine::UI::Text>(window->get_gameObject(), System::String::NewUtf8(name));
        return graphic->get_color() == ColorTable::Entry(entry);
    }
    TalentLineItem* Line(int32_t p) { return window->GetGrid()->GetRow(p)->GetComponent<TalentLineItem>(); }
    // A line's cells: their level texts, "." for a hidden cell; "*" after a dimmed icon.
    std::string Cells(int32_t p)
    {
        std::string marks;
        System::ArrayOf<TalentCellWidgets>* cells = Line(p)->cells;
        for (int32_t j = 0; j < cells->GetLength(); ++j)
        {
            const TalentCellWidgets& cell = cells->At(j);
            marks += j == 0 ? "" : " ";
            if (!cell.root->get_activeSelf())
            {
                // A hidden cell's text and icon are not read, so whatever they last held stays out
                // of the result.
                marks += ".";
                continue;
            }
            marks += cell.levelText->get_text()->ToUtf8();
            marks += cell.icon->get_color() == ColorTable::Entry(TalentTreeWindow::kDimColour) ? "*" : "";
        }
        return marks;
    }
    // A line's shown connectors by number, "+" lit, "-" dimmed.
    std::string Links(int32_t p)
    {
        std::string marks;
        System::ArrayOf<NuvraEngine::UI::Image*>* links = Line(p)->connectors;
        // A red part above 0.9 counts as lit. Marks are joined without spaces, the sign ending
        // each number, so connectors 5 lit and 10 dimmed read "5+10-".
        for (int32_t k = 0; k < links->GetLength(); ++k)
            if (links->At(k)->get_gameObject()->get_activeSelf())
                marks += std::to_string(k + 1) + (links->At(k)->get_color().r > 0.9f ? "+" : "-");
        return marks.empty() ? "none" : marks;
    }
    // Both numbers count from zero: PressCell(1, 2) is slot 1 * 4 + 2 + 1 = 7. The click event is
    // invoked directly, with no pointer input.
    void PressCell(int32_t p, int32_t j) { Line(p)->cells->At(j).button->get_onClick()->Invoke(); }
    // Sends a group 4 reply and pumps until a tip appears, which shows that the reply was handled.
    // The tip list must be empty beforehand, and a reply that raises no tip fails after 2000 ms. A
    // failed ASSERT leaves only this helper; the test itself goes on.
    void Receive(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        ASSERT_TRUE(server.SendFrame(4, subtype, body));
        ASSERT_TRUE(NetTest::PumpUntil([] { return !s_TreeTips.empty(); }, 2000));
    }

    EchoTextSource texts;
    TextUtil::TipHandler savedTip = nullptr;
    DialogWindow* dialog = nullptr;
    TalentTreeWindow* window = nullptr;
    LoopbackGameServer server;
};
} // namespace
