// Window 126's menu list and its two sources: the kinds the option-switch rows hide (the plain
// source still lists its first entry), the plain source built once and the valued one rebuilt
// after a close, the entries' labels and actions, and the window's choice of source by kind.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/OptionSwitchRow.h"
#include "game/data/text/PlaceholderValues.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/optionmenu/views/MenuSources.h"
#include "game/features/optionmenu/views/OptionMenuWindow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Builds window 126 with its widgets and list around a text source that answers an id with t and
// the number, so the expected labels name the text ids directly. The texts, the switch rows and
// the managers are global state, which the destructor puts back.
class MenuListWindowTest : public ApiTest
{
protected:
    MenuListWindowTest()
    {
        RegisterMenuListClasses();
        OptionMenuMgr::DestroyInstance();
        UIMgr::ResetStatics();
        // The old source is read before it is replaced, since the destructor needs it for the way
        // back. The replacement is a member of this fixture; left installed, it would be a
        // dangling pointer for the next test.
        previousSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        PlaceholderValues::Install();
        // The prefix text holds a placeholder that the entry's own text fills, which is why the
        // valued source's labels read like "open t20194". The placeholder values are installed
        // first for that substitution.
        texts.Set(MenuListSource::kPrefixText, "open %112&0%");
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* root = NewObject("Window126");
        window = root->AddComponent<MenuListWindow>();
        EXPECT_TRUE(ui->RegisterWindow(MenuListWindow::kWindowId, window));
        title = Add<NuvraEngine::UI::Text>(NewObject("Title", root));
        subtitle = Add<NuvraEngine::UI::Text>(NewObject("Subtitle", root));
        NuvraEngine::GameObject* rows = NewObject("List", root);
        // The item has to exist before Configure below, which takes the list's first child as its
        // template.
        NewObject("Item0", rows);
        list = rows->AddComponent<LoopScrollList>();
        list->Configure(rows->get_transform()->GetChild(0)->get_gameObject(), 4);
        window->SetWidgets(title, subtitle, nullptr, list);
        window->InitList();
    }
    ~MenuListWindowTest() override
    {
        TextUtil::SetTextSource(previousSource);
        // The data manager is not destroyed with the fixture, so the rows are removed here;
        // otherwise kinds hidden by one test would stay hidden in the next.
        DataMgr::get_Instance()->StoreOptionSwitchRows(nullptr);
        OptionMenuMgr::DestroyInstance();
        UIMgr::ResetStatics();
    }
    // Stores one row per id and replaces the rows of an earlier call. A second Hide therefore
    // states the whole set again, and a kind left out of it is shown once more.
    static void Hide(const std::vector<uint8_t>& ids)
    {
        auto* rows = System::ArrayOf<OptionSwitchRow>::New(static_cast<int32_t>(ids.size()));
        for (size_t i = 0; i < ids.size(); ++i)
            rows->At(static_cast<int32_t>(i)).optionId = ids[i];
        DataMgr::get_Instance()->StoreOptionSwitchRows(rows);
    }
    static std::vector<std::string> Labels(MenuListSource* source)
    {
        std::vector<std::string> labels;
        for (int32_t i = 0; i < source->GetEntries()->GetCount(); ++i)
            labels.push_back(System::String::ToUtf8(source->GetEntries()->Get(i).Label));
        return labels;
    }
    // The single argument is the kind that selects the source. The tests call this repeatedly
    // without hiding the window in between, so each call is a new choice on the same window.
    void Open(int32_t kind)
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = kind;
        window->Show(args);
    }

    EchoTextSource texts{"t"};
    TextSource* previousSource = nullptr;
    UIMgr* ui = nullptr;
    MenuListWindow* window = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::UI::Text* subtitle = nullptr;
    LoopScrollList* list = nullptr;
};
} // namespace

TEST_F(MenuListWindowTest, HiddenKindsLeaveThePlainSourcesFirstEntryAndTheValuedSourceRebuilds)
{
    // Row 101 governs the entry whose kind is 0, while 110 to 114 match the kinds of the same
    // number. Together they hide all six entries of the valued source and leave the plain source
    // its first one.
    Hide({101, 110, 111, 112, 113, 114});
    MenuSourcePlain* plain = Runtime::New<MenuSourcePlain>();
    MenuSourceWithValue* valued = Runtime::New<MenuSourceWithValue>();
    plain->Build();
    valued->Build();
    EXPECT_EQ(Labels(plain), std::vector<std::string>({"t21383"}));
    EXPECT_TRUE(Labels(valued).empty());
    // An empty list still counts as built: the state cannot be judged by the number of entries.
    EXPECT_TRUE(valued->IsBuilt());

    // Kinds 110 and 113 shown since: the valued source picks them up after its close, the plain
    // source keeps its first list.
    Hide({101, 111, 112, 114});
    // Both sources are closed alike, so the different results below come from the sources
    // themselves: the valued one drops its built state, the plain one keeps its list.
    plain->Close();
    valued->Close();
    EXPECT_FALSE(valued->IsBuilt());
    plain->Build();
    valued->Build();
    EXPECT_EQ(Labels(plain), std::vector<std::string>({"t21383"}));
    EXPECT_EQ(Labels(valued), std::vector<std::string>({"open t20195", "open t20198"}));
}

TEST_F(MenuListWindowTest, TheEntriesListTheShownKindsInOrderWithTheirActions)
{
    // A row naming option 0 switches nothing off, so all kinds are listed. In particular it does
    // not hide the entry of kind 0, which answers to 101.
    Hide({0});
    // The flag is set before Build, and the valued entries are then expected to carry the value 1.
    OptionMenuMgr::get_Instance()->OpenWithFlag(OptionMenuMode::Plain, true);
    MenuSourceWithValue* valued = Runtime::New<MenuSourceWithValue>();
    valued->Build();
    EXPECT_EQ(Labels(valued), std::vector<std::string>({"open t20194", "open t20195", "open t20196", "open t20197",
                                                        "open t20198", "open t20199"}));
    // The kinds stand in the order of the labels above: t20194 is kind 0, t20195 is kind 110, and
    // so on up to t20199 with kind 114.
    const int32_t kinds[] = {0, 110, 111, 112, 113, 114};
    for (int32_t i = 0; i < 6; ++i)
    {
        auto* action = dynamic_cast<MenuEntryAction*>(valued->GetEntries()->Get(i).Action->GetTarget());
        ASSERT_NE(action, nullptr) << i;
        EXPECT_EQ(action->GetKind(), kinds[i]) << i;
        EXPECT_TRUE(action->HasValue()) << i;
        EXPECT_EQ(action->GetValue(), 1) << i;
    }
    MenuSourcePlain* plain = Runtime::New<MenuSourcePlain>();
    plain->Build();
    // Seven entries: the shop entry in front, then the same six kinds. The shop entry is the one
    // no switch row in the first test could remove.
    ASSERT_EQ(plain->GetEntries()->GetCount(), 7);
    auto* shop = dynamic_cast<MenuEntryAction*>(plain->GetEntries()->Get(0).Action->GetTarget());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsShop());
    EXPECT_EQ(shop->GetKind(), 1);
    EXPECT_FALSE(dynamic_cast<MenuEntryAction*>(plain->GetEntries()->Get(1).Action->GetTarget())->HasValue());
}

TEST_F(MenuListWindowTest, TheWindowKeepsOneSourceOfEachKindAndAnotherKindKeepsTheCurrent)
{
    // Kind 112 is in both sources, so hiding it takes one line from each: 7 - 1 = 6 for the plain
    // list and 6 - 1 = 5 for the valued one.
    Hide({112});
    // Kind 2 belongs to neither source. Asked for first, it leaves the window without a source;
    // asked for last, it must leave the plain source in place.
    Open(2);
    EXPECT_EQ(window->GetCurrentSource(), nullptr) << "no source yet";
    Open(0);
    // The pointer is kept so that the later checks compare identity: coming back to kind 0 has to
    // give this very object, not an equal new one.
    MenuListSource* first = window->GetCurrentSource();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->HasValue());
    EXPECT_EQ(list->GetLineCount(), 6);
    EXPECT_EQ(System::String::ToUtf8(title->get_text()), "t20441");
    EXPECT_EQ(System::String::ToUtf8(subtitle->get_text()), "t21136");
    Open(1);
    EXPECT_TRUE(window->GetCurrentSource()->HasValue());
    EXPECT_EQ(list->GetLineCount(), 5);
    Open(0);
    EXPECT_EQ(window->GetCurrentSource(), first);
    Open(2);
    EXPECT_EQ(window->GetCurrentSource(), first);
    EXPECT_EQ(list->GetLineCount(), 6);
}
