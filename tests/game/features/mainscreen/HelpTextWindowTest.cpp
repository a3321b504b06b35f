// Window 58: the argument forms (fewer than two close at once, a mode outside 0-2 is a text page,
// mode 2 formats its six texts), the two layouts with the topic list's line count, the content
// row sized to the text, the low-memory advice after closing the topic list only, and the topics
// read from their table file into the list's rows.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/HelpEntry.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/help/views/HelpTextWindow.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tools/tables/ListRowTableFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::Vector2;
using UIText = NuvraEngine::UI::Text;

namespace
{
// The memory size the window is told the device has. It lives outside the fixture because the
// service's lambda captures nothing and can only read a variable of this kind.
int32_t g_HelpMemory = 1024;

// Builds window 58 and the dialog window for its low-memory advice, replaces the text source and
// the memory-size service, and stores two help topics. Whatever is replaced is saved first and put
// back by the destructor.
class HelpTextWindowTest : public UIScriptTest
{
protected:
    HelpTextWindowTest()
    {
        Reset();
        previousSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        // The one text with placeholders. Echoed as "t100486" it would hide the six arguments of
        // mode 2; this way each of them shows up in the result.
        texts.Set(100486, "{0},{1},{2},{3},{4},{5}");
        using namespace Scripting::Bindings;
        saved = GetScriptHostServices();
        // Starts from a copy of the current services, so only the memory size is replaced and the
        // rest keep working.
        ScriptHostServices services = saved;
        services.systemMemorySize = [] { return g_HelpMemory; };
        SetScriptHostServices(&services);
        // Set for each test because the variable outlives the fixture and the advice test leaves
        // it at 512.
        g_HelpMemory = 1024;
        ui = UIMgr::Attach(NewObject("UIMgr"));

        GameObject* root = MakeElement("UI058HelpText", MakeCanvas("Canvas"), 0, 0, 960, 640);
        window = root->AddComponent<HelpTextWindow>();
        window->topicGroup = MakeElement("Topics", root, 0, 0, 300, 400);
        window->titleRect = Rect(MakeElement("TitleBar", root, 0, 0, 200, 40));
        window->panelRect = Rect(MakeElement("Panel", root, 0, 0, 100, 100));
        window->titleText = MakeElement("Title", root, 0, 0, 200, 40)->AddComponent<UIText>();
        window->modeLabel = MakeElement("Label", root, 0, 0, 40, 40)->AddComponent<NuvraEngine::UI::Image>();
        GameObject* view = MakeElement("View", root, 0, 0, 500, 400);
        window->contentView = view->AddComponent<NuvraEngine::UI::ScrollRect>();
        GameObject* content = MakeElement("Content", view, 0, 0, 500, 400);
        window->contentView->set_content(Rect(content));
        // The text sits in a row inside the scroll content. The window is given only the scroll
        // view, so it must reach the row and body from there; the fixture keeps both pointers just
        // for its checks.
        row = MakeElement("Row", content, 0, 0, 100, 100);
        body = MakeElement("Body", row, 0, 0, 100, 100)->AddComponent<UIText>();
        GameObject* list = MakeElement("List", window->topicGroup, 0, 0, 300, 400);
        window->topicList = list->AddComponent<LoopScrollList>();
        window->topicList->Configure(MakeElement("TopicRow", list, 0, 0, 300, 40), 4);
        root->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(HelpTextWindow::kWindowId, window));
        // Called by hand, and only after the widget fields above are filled in.
        window->OnInit();

        GameObject* holder = NewObject("Dialog");
        // Switched off before the dialog component is added, so a visible dialog in a test can
        // only come from the window's advice.
        holder->SetActive(false);
        dialog = holder->AddComponent<DialogWindow>();
        EXPECT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));

        auto* topics = Runtime::New<System::Collections::Generic::List<HelpEntry>>();
        // The first topic is the one the topic page shows on opening, so tests without a topics
        // file expect "How to fight".
        topics->Add(HelpEntry{1, System::String::NewUtf8("How to fight")});
        topics->Add(HelpEntry{2, System::String::NewUtf8("How to trade")});
        DataMgr::get_Instance()->StoreHelpEntries(topics);
    }
    ~HelpTextWindowTest() override
    {
        // Puts back the whole saved set, including the real memory size, for tests that run later
        // in the same process.
        Scripting::Bindings::SetScriptHostServices(&saved);
        TextUtil::SetTextSource(previousSource);
        // A later test's UI manager lookup must not find this one with its windows.
        NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
        UIMgr::ResetStatics();
        Reset();
    }
    static void Reset()
    {
        UIMgr::ClearNavigationStack();
        PromptMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    // The cast holds only for objects with a RectTransform, such as those made by MakeElement.
    static RectTransform* Rect(GameObject* object) { return static_cast<RectTransform*>(object->get_transform()); }
    // Opens the window through the UI manager. An empty list is passed as null, not as an array of
    // length 0; a test that needs the empty array has to call OpenWindow itself.
    void Open(std::vector<int32_t> args)
    {
        auto* array = System::ArrayOf<int32_t>::New(static_cast<int32_t>(args.size()));
        for (size_t i = 0; i < args.size(); ++i)
            array->At(static_cast<int32_t>(i)) = args[i];
        ui->OpenWindow(HelpTextWindow::kWindowId, args.empty() ? nullptr : array);
    }
    // Shown outside the navigation stack.
    void Show(std::vector<int32_t> args)
    {
        auto* array = System::ArrayOf<int32_t>::New(static_cast<int32_t>(args.size()));
        for (size_t i = 0; i < args.size(); ++i)
            array->At(static_cast<int32_t>(i)) = args[i];
        ui->ShowWindow(HelpTextWindow::kWindowId, args.empty() ? nullptr : array);
    }
    static std::string TextOf(UIText* text)
    {
        return text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
    }

    EchoTextSource texts{"t"};
    TextSource* previousSource = nullptr;
    Scripting::Bindings::ScriptHostServices saved{};
    UIMgr* ui = nullptr;
    HelpTextWindow* window = nullptr;
    DialogWindow* dialog = nullptr;
    GameObject* row = nullptr;
    UIText* body = nullptr;
};
} // namespace

TEST_F(HelpTextWindowTest, EachArgumentFormShowsItsPage)
{
    struct Case
    {
        std::vector<int32_t> args;
        int32_t mode;
        std::string content;
    };
    // No arguments give the topic page, mode 1. With {0, 161533} the second value is the text id.
    // In {5, 300} the 5 is no known mode, so the page falls back to mode 0 and shows text 300. In
    // the last case text 100486 is the format and the ids 11 to 16 are looked up before they are
    // filled in, hence "t11" and not "11".
    for (const Case& c : {Case{{}, 1, "How to fight"}, Case{{0, 161533}, 0, "t161533"}, Case{{5, 300}, 0, "t300"},
                          Case{{2, 100486, 11, 12, 13, 14, 15, 16}, 2, "t11,t12,t13,t14,t15,t16"}})
    {
        Show(c.args);
        ASSERT_TRUE(ui->IsWindowVisible(HelpTextWindow::kWindowId)) << c.content;
        EXPECT_EQ(window->GetMode(), c.mode) << c.content;
        EXPECT_EQ(TextOf(body), c.content);
        // Everything checked below depends on this one question: the topic page has its list, a
        // panel 892 wide and the title moved to 172, while both text modes share the narrow layout
        // of 560 with the title at 0.
        const bool topics = c.mode == 1;
        EXPECT_EQ(window->topicGroup->get_activeSelf(), topics) << c.content;
        EXPECT_EQ(TextOf(window->titleText), topics ? "t20410" : "t220138");
        EXPECT_FLOAT_EQ(window->panelRect->get_sizeDelta().x, topics ? 892.0f : 560.0f);
        EXPECT_FLOAT_EQ(window->titleRect->get_anchoredPosition().x, topics ? 172.0f : 0.0f);
        // Hidden again so that the next case's visibility check depends on its own show.
        ui->HideWindow(HelpTextWindow::kWindowId, true);
    }
    Show({});
    EXPECT_EQ(window->topicList->GetLineCount(), 2) << "a line per topic";
}

TEST_F(HelpTextWindowTest, OneArgumentClosesAtOnceAndTheSettingsEmptyArrayShowsTheTopics)
{
    // A single argument names a mode but no text, so the window closes itself while it is being
    // opened.
    Open({0});
    EXPECT_FALSE(ui->IsWindowVisible(HelpTextWindow::kWindowId));
    // The settings page's help entry gives an array of no element.
    ui->OpenWindow(HelpTextWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    // An array of length 0 also has fewer than two elements, yet it must count as no arguments and
    // not as the closing form above.
    ASSERT_TRUE(ui->IsWindowVisible(HelpTextWindow::kWindowId));
    EXPECT_EQ(window->GetMode(), 1);
    EXPECT_EQ(TextOf(body), "How to fight");
}

TEST_F(HelpTextWindowTest, TheContentRowTakesTheTextsHeight)
{
    Open({0, 161533});
    // Taken from the text itself and not written as a fixed number, so the check holds whatever
    // height the font gives. The 50 is the space the window adds to it.
    const float height = body->get_preferredHeight() + 50.0f;
    // The body, its row and the scroll content must all get the same size. The fixture makes them
    // 100, 100 and 400 high, so a rect the window failed to resize would show up.
    for (RectTransform* rect : {Rect(body->get_gameObject()), Rect(row), window->contentView->get_content()})
    {
        EXPECT_FLOAT_EQ(rect->get_sizeDelta().x, 482.0f);
        EXPECT_FLOAT_EQ(rect->get_sizeDelta().y, height);
    }
}

TEST_F(HelpTextWindowTest, OnlyClosingTheTopicListOnASmallDeviceAdvises)
{
    struct Case
    {
        std::vector<int32_t> args;
        int32_t memory;
        bool advice;
    };
    // The limit includes 768, and 769 is the first size without advice. The last two cases are
    // well below it at 512 but close a text page and a formatted page, so memory alone must not
    // bring up the dialog.
    for (const Case& c : {Case{{}, 768, true}, Case{{}, 769, false}, Case{{0, 5}, 512, false},
                          Case{{2, 100486, 1, 2, 3, 4, 5, 6}, 512, false}})
    {
        // Set before the window opens, so the result does not depend on whether the size is read
        // on opening or on closing.
        g_HelpMemory = c.memory;
        Open(c.args);
        window->Close();
        EXPECT_FALSE(ui->IsWindowVisible(HelpTextWindow::kWindowId));
        EXPECT_EQ(ui->IsWindowVisible(DialogWindow::kWindowId), c.advice) << c.memory << " mode " << window->GetMode();
        if (c.advice)
        {
            EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), HelpTextWindow::kLowMemoryAdvice);
        }
        // Without this the dialog from the first case would still be visible and the 769 case
        // would fail.
        ui->HideWindow(DialogWindow::kWindowId, false);
    }
}

// The help topics' table file read by its start-up load: each row shows its topic's first line and
// a tap on it shows the topic's whole text; a cut file changes nothing.
TEST_F(HelpTextWindowTest, TheTopicsFileFillsTheRowsAndARowsTapShowsItsTopic)
{
    TableFileLoad* load = nullptr;
    // Picks the help topics' loader from the registered table loads by its asset name, so the test
    // reads the file through the same object as the start-up.
    for (TableFileLoad* each : TableFileLoads())
        if (System::String::ToUtf8(each->GetAssetName()) == TableFileNames::kHelpTopics)
            load = each;
    ASSERT_NE(load, nullptr);
    // Copies the file's bytes into a managed array, the form the loader takes.
    const auto bytesOf = [](const std::vector<uint8_t>& file) {
        auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(file.size()));
        std::copy(file.begin(), file.end(), bytes->Data());
        return bytes;
    };
    // The ids have gaps, so a lookup by position cannot be mistaken for one by id: position 1 must
    // give id 9. Two texts have several lines, to tell a row's heading from the whole text.
    const std::vector<uint8_t> file = ListRowTableFiles::HelpTopicTableFile(
        {{7, u"Battles\nTurns and skills."}, {9, u"Guilds"}, {12, u"Bags\nItems\nand more."}});
    // The three topics replace the fixture's two; they are not added to them.
    ASSERT_TRUE(load->Load(bytesOf(file)));
    ASSERT_NE(DataMgr::get_Instance()->GetHelpEntries(), nullptr);
    EXPECT_EQ(DataMgr::get_Instance()->GetHelpEntries()->Get(1).id, 9);

    // The pooled rows as a line template would give them: a plate's button and a label.
    std::vector<HelpTopicRow*> rows;
    for (int32_t i = 0; i < window->topicList->GetRowCount(); ++i)
    {
        GameObject* line = window->topicList->GetRow(i);
        line->AddComponent<NuvraEngine::UI::Image>();
        line->AddComponent<NuvraEngine::UI::Button>();
        MakeElement(HelpTopicRow::kLabelName, line, 0, 0, 300, 40)->AddComponent<UIText>();
        // Added last, once the button and label exist, because the test never assigns them and the
        // row component has to find them itself. All rows are completed before the window opens
        // and fills them.
        rows.push_back(line->AddComponent<HelpTopicRow>());
    }
    // Stops the test here if the list made too few rows, since the third one is used by index
    // below.
    ASSERT_GE(rows.size(), 3u);
    Open({});
    EXPECT_EQ(TextOf(body), "Battles\nTurns and skills.") << "the first topic's text";
    std::vector<std::string> headings;
    // The list may hold more rows than there are topics; the spare ones are inactive and carry no
    // heading.
    for (HelpTopicRow* row : rows)
        if (row->get_gameObject()->get_activeSelf())
            headings.push_back(TextOf(row->label));
    EXPECT_EQ(headings, (std::vector<std::string>{"Battles", "Guilds", "Bags"}));
    // The third row must show the third topic with all its lines, although its label holds only
    // "Bags".
    rows[2]->button->get_onClick()->Invoke();
    EXPECT_EQ(TextOf(body), "Bags\nItems\nand more.");

    std::vector<uint8_t> cut = file;
    // The file loses its last three bytes, so the beginning still reads well and the fault appears
    // only near the end. The loader must therefore not store topics before it has read them all.
    cut.resize(cut.size() - 3);
    EXPECT_FALSE(load->Load(bytesOf(cut)));
    EXPECT_EQ(DataMgr::get_Instance()->GetHelpEntries()->GetCount(), 3) << "the refused file changed nothing";
}
