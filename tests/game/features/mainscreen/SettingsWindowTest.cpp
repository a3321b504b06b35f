// Window 53 over the account store's flags: each toggle flips its own flag (options 7 and 8 on
// flags 13 and 12) and saves, a toggle without an option springs back off with the tip; an option
// switched twice counts as unchanged, so back asks for confirmation only after a real change;
// the narrow layout shifts the toggles and narrows the panel, other arguments keep the wide one;
// the restricted objects follow the step chain's mode; shadows set the mode and the light; the
// contact link escapes every part it carries.
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/web/WWW.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/ServerRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "host/DeviceFacts.h"
#include "game/features/account/AccountStore.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/settings/views/SettingsWindow.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "platform/ios/Keychain.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UIDevice.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/core/Utilities/TemporaryFolder.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/support/MemoryPrefsStore.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

// Declared at global scope on purpose: inside the unnamed namespace below, the same line would
// declare a different function and the last test would not link.
void InstallScriptHostHooks();

using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;
using NuvraEngine::UI::Toggle;

namespace
{
// The hooks that fill these three are plain functions or lambdas without captures, so the records
// are global and the constructor clears them.
std::vector<std::string> g_SettingsTips;
std::vector<bool> g_LightShadows;
std::string g_OpenedUrl;

// Keeps the text and ignores the number, so tests compare tips by their wording alone.
void RecordSettingsTip(int32_t, System::String* text)
{
    g_SettingsTips.push_back(System::String::ToUtf8(text));
}

// Holds a SettingsWindow built from bare elements over in-memory preferences. Text, tips, light
// shadows and, where needed, the host's services are replaced by recorders, so a test can call the
// window's handlers directly and read what they caused.
class SettingsWindowTest : public UIScriptTest
{
protected:
    // Indices 0 to 10. Toggles 1 to 9 each have an option; 0 and 10 have none and serve the
    // spring-back test.
    static constexpr int32_t kToggles = 11;

    SettingsWindowTest()
    {
        // The old managers go before the preferences are replaced, so the AccountStore created
        // next works on the in-memory store from its first use.
        Reset();
        ::PlayerPrefs::SetStore(&prefs);
        Keychain::ResetForTests();
        g_SettingsTips.clear();
        g_LightShadows.clear();
        g_OpenedUrl.clear();
        previousTip = TextUtil::GetTipHandler();
        TextUtil::SetTipHandler(&RecordSettingsTip);
        previousSource = TextUtil::GetTextSource();
        // An id without a text of its own comes back as "t" plus the number, so text 20541 reads
        // "t20541" and a check can name the id it expects.
        TextUtil::SetTextSource(&texts);
        SceneMgr::SetLightShadowSink([](bool on) { g_LightShadows.push_back(on); });
        ui = UIMgr::Attach(NewObject("UIMgr"));

        GameObject* root = MakeElement("UI053Settings", MakeCanvas("Canvas"), 0, 0, 960, 640);
        window = root->AddComponent<SettingsWindow>();
        window->wideGroupA = MakeElement("WideA", root, 0, 0, 10, 10);
        window->wideGroupB = MakeElement("WideB", root, 0, 0, 10, 10);
        window->wideGroupC = MakeElement("WideC", root, 0, 0, 10, 10);
        window->narrowGroup = MakeElement("Narrow", root, 0, 0, 10, 10);
        window->panel = Rect(MakeElement("Panel", root, 0, 0, 100, 100));
        window->leftAnchor = Rect(MakeElement("Left", root, 0, 0, 10, 10));
        window->rightAnchor = Rect(MakeElement("Right", root, 0, 0, 10, 10));
        window->toggles = System::ArrayOf<Toggle*>::New(kToggles);
        // Toggle i is placed at x = 10 * i, which gives each its own starting place; the layout
        // test relies on toggle 3 being at 30.
        for (int32_t i = 0; i < kToggles; ++i)
            window->toggles->At(i) =
                MakeElement("Toggle", root, 10.0f * i, 5.0f, 40, 20)->AddComponent<Toggle>();
        window->restrictedObjects = System::ArrayOf<GameObject*>::New(1);
        window->restrictedObjects->At(0) = MakeElement("Restricted", root, 0, 0, 10, 10);
        // Registered while inactive, so the window counts as closed until a test opens it.
        root->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(SettingsWindow::kWindowId, window));
        // Called by hand and last, when the toggles have their places and all the fields used here
        // are filled in.
        window->OnInit();
    }
    // The preferences and the text source are members of this fixture, so the global pointers to
    // them must be replaced here, before the members are destroyed.
    ~SettingsWindowTest() override
    {
        SceneMgr::SetLightShadowSink(nullptr);
        TextUtil::SetTipHandler(previousTip);
        TextUtil::SetTextSource(previousSource);
        // A later test's UI manager lookup must not find this one with its windows.
        NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
        UIMgr::ResetStatics();
        Reset();
        ::PlayerPrefs::SetStore(nullptr);
        Keychain::ResetForTests();
    }
    // Without this, flags, bag contents, the step chain's mode or open windows from one test would
    // be the starting state of the next.
    static void Reset()
    {
        UIMgr::ClearNavigationStack();
        AccountStore::DestroyInstance();
        StepChainMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        SceneMgr::DestroyInstance();
        GameAudioMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    // The cast is unchecked, so it may be used only on objects from MakeElement, which carry a
    // RectTransform.
    static NuvraEngine::RectTransform* Rect(GameObject* object)
    {
        return static_cast<NuvraEngine::RectTransform*>(object->get_transform());
    }
    static bool Flag(int32_t number) { return AccountStore::get_Instance()->GetFlag(number); }
    // An empty list opens the window with a null argument array, not with an array of length 0.
    void Open(std::initializer_list<int32_t> args)
    {
        auto* array = System::ArrayOf<int32_t>::New(static_cast<int32_t>(args.size()));
        int32_t i = 0;
        for (int32_t value : args)
            array->At(i++) = value;
        ui->OpenWindow(SettingsWindow::kWindowId, args.size() == 0 ? nullptr : array);
    }
    // Stands in for another window and remembers the arguments it was opened with. Id 58 gives the
    // name "UI058Test", so the pattern suits two-digit ids. The holder is inactive, so the window
    // is visible only after something opens it.
    FixtureWindow* Fixture(int32_t id)
    {
        const std::string name = "UI0" + std::to_string(id) + "Test";
        GameObject* holder = NewObject(name.c_str());
        auto* fixture = holder->AddComponent<FixtureWindow>();
        fixture->SetWindowName(System::String::NewUtf8(name.c_str()));
        holder->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(id, fixture));
        return fixture;
    }
    // A real dialog rather than a FixtureWindow, because the back test reads its title and text
    // and presses its button.
    DialogWindow* AttachDialog()
    {
        GameObject* holder = NewObject("Dialog");
        holder->SetActive(false);
        auto* dialog = holder->AddComponent<DialogWindow>();
        EXPECT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
        return dialog;
    }

    // The link's title and six-value report, the selected server and the player's name.
    PlayerDataMgr* ContactOf(uint16_t serverId, const char* serverName, const char* playerName)
    {
        texts.Set(SettingsWindow::kContactTitleText, "Help & support");
        // The bars keep the six values apart, so a value that is missing or in the wrong place
        // shows up in the link.
        texts.Set(SettingsWindow::kContactReportText, "{0}|{1}|{2}|{3}|{4}|{5}");
        auto* servers = System::ArrayOf<ServerRow>::New(1);
        servers->At(0) = ServerRow{};
        servers->At(0).id = serverId;
        servers->At(0).name = System::String::NewUtf8(serverName);
        DataMgr::get_Instance()->StoreServerRows(servers);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        // The selection is an id, so the row with that id is stored first for the server's name to
        // be found.
        player->SetSelectedServer(serverId);
        player->SetName(System::String::NewUtf8(playerName));
        return player;
    }

    // Counts its writes, which lets a test tell that a flag was saved and not just changed in
    // memory.
    MemoryPrefsStore prefs;
    EchoTextSource texts{"t"};
    TextSource* previousSource = nullptr;
    TextUtil::TipHandler previousTip = nullptr;
    UIMgr* ui = nullptr;
    SettingsWindow* window = nullptr;
};
} // namespace

TEST_F(SettingsWindowTest, EachToggleFlipsItsOwnFlagAndSaves)
{
    struct Case
    {
        int32_t toggle;
        int32_t flag;
    };
    // The numbers do not run in step: toggles 1 to 4 use flags 3 to 6, 5 and 6 use 10 and 11, and
    // 7 and 8 are crossed over to 13 and 12.
    for (const Case& c : {Case{1, 3}, Case{2, 4}, Case{3, 5}, Case{4, 6}, Case{5, 10}, Case{6, 11}, Case{7, 13},
                          Case{8, 12}, Case{9, 14}})
    {
        const bool before = Flag(c.flag);
        const int32_t writes = prefs.writes;
        window->OnOptionToggled(c.toggle);
        EXPECT_NE(Flag(c.flag), before) << "toggle " << c.toggle;
        EXPECT_GT(prefs.writes, writes) << "saved at once, toggle " << c.toggle;
        for (int32_t other : {3, 4, 5, 6, 10, 11, 12, 13, 14})
        {
            // The flags start on, so a neighbour switched by mistake would read false here. Flag 5
            // is left out of this comparison and is checked only as toggle 3's own flag.
            if (other != c.flag && other != 5)
            {
                EXPECT_TRUE(Flag(other)) << "toggle " << c.toggle << " left flag " << other << " alone";
            }
        }
        // Besides checking the way back, the second call turns the flag on again, which the next
        // case needs for its check of the neighbours.
        window->OnOptionToggled(c.toggle);
        EXPECT_EQ(Flag(c.flag), before) << "toggle " << c.toggle;
    }
    EXPECT_TRUE(g_SettingsTips.empty());
}

TEST_F(SettingsWindowTest, AToggleWithoutAnOptionSpringsBackWithTheTip)
{
    for (int32_t index : {0, 10})
    {
        g_SettingsTips.clear();
        // Switched on first, since a toggle that was already off would pass the check without
        // springing back.
        window->toggles->At(index)->SetState(true, false);
        window->OnOptionToggled(index);
        EXPECT_FALSE(window->toggles->At(index)->get_isOn()) << index;
        ASSERT_FALSE(g_SettingsTips.empty()) << index;
        // Looks at the last tip and does not fix how many there were.
        EXPECT_EQ(g_SettingsTips.back(), "t20541") << index;
    }
    g_SettingsTips.clear();
    // 11 and -1 are the first indices outside the array on either side; neither may touch a toggle
    // or show a tip.
    window->OnOptionToggled(kToggles);
    window->OnOptionToggled(-1);
    EXPECT_TRUE(g_SettingsTips.empty()) << "an index past the toggles does nothing";
    EXPECT_FALSE(window->AnyOptionChanged());
}

TEST_F(SettingsWindowTest, BackAsksOnlyAfterARealChange)
{
    DialogWindow* dialog = AttachDialog();
    Open({});
    ASSERT_TRUE(ui->IsWindowVisible(SettingsWindow::kWindowId));
    // Two switches bring the option back to where it began, so it must not count as a change even
    // though it was saved twice.
    window->OnOptionToggled(2);
    window->OnOptionToggled(2);
    window->OnBack();
    EXPECT_FALSE(ui->IsWindowVisible(SettingsWindow::kWindowId)) << "switched twice: straight back";
    EXPECT_FALSE(ui->IsWindowVisible(DialogWindow::kWindowId));

    Open({});
    window->OnOptionToggled(2);
    // The same option switched once. The settings window has to stay open beneath the dialog until
    // the player answers.
    window->OnBack();
    EXPECT_TRUE(ui->IsWindowVisible(SettingsWindow::kWindowId));
    ASSERT_TRUE(ui->IsWindowVisible(DialogWindow::kWindowId));
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "t20395");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), "t21527");
    // Reading the changes also resets them, so OnBack has used them up by now and a second
    // question would need a new change.
    EXPECT_FALSE(window->AnyOptionChanged()) << "the check cleared the flags";
    dialog->PressMessageButton(0);
    EXPECT_FALSE(ui->IsWindowVisible(SettingsWindow::kWindowId)) << "the dialog's button goes back";
}

TEST_F(SettingsWindowTest, OnlyTheArgumentsOneGiveTheNarrowLayout)
{
    // Flag 4 belongs to toggle 2. Switching it off in the store beforehand makes a load visible:
    // afterwards toggle 1 must be on and toggle 2 off.
    AccountStore::get_Instance()->SetFlag(4, false);
    struct Case
    {
        std::vector<int32_t> args;
        int32_t layout;
    };
    // Narrow needs an array holding a single 1, so {1, 1} is wide although it starts with 1. The
    // last case repeats {1} after wide layouts, to show that the window can go narrow again.
    for (const Case& c : {Case{{1}, 1}, Case{{2}, 0}, Case{{1, 1}, 0}, Case{{}, 0}, Case{{1}, 1}})
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(c.args.size()));
        for (size_t i = 0; i < c.args.size(); ++i)
            args->At(static_cast<int32_t>(i)) = c.args[i];
        // No arguments is tested through OnVisible, the other way in, which has to choose the
        // layout and load the toggles as OnShow does.
        if (c.args.empty())
            window->OnVisible(true);
        else
            window->OnShow(args);
        const float shift = c.layout == 1 ? 118.0f : 0.0f;
        EXPECT_EQ(window->GetLayout(), c.layout);
        EXPECT_EQ(window->wideGroupB->get_activeSelf(), c.layout == 0);
        EXPECT_EQ(window->narrowGroup->get_activeSelf(), c.layout == 1);
        const Vector2 size = window->panel->get_sizeDelta();
        EXPECT_FLOAT_EQ(size.x, c.layout == 1 ? 716.0f : 950.0f);
        EXPECT_FLOAT_EQ(size.y, 466.0f);
        // The shift moves the anchors from -288 and 52 in the wide layout to -170 and 170 in the
        // narrow one.
        EXPECT_FLOAT_EQ(window->leftAnchor->get_anchoredPosition().x, shift - 288.0f);
        EXPECT_FLOAT_EQ(window->rightAnchor->get_anchoredPosition().x, shift + 52.0f);
        // Toggle 3 was laid out at 30, so narrow puts it at 148 each time. If the shift were added
        // to the current place and not to the first one, repeated narrow shows would drift to 266
        // and beyond.
        const Vector3 at = window->toggles->At(3)->get_transform()->get_localPosition();
        EXPECT_FLOAT_EQ(at.x, 30.0f + shift) << "from the laid-out place, never adding up";
        EXPECT_TRUE(window->toggles->At(1)->get_isOn());
        EXPECT_FALSE(window->toggles->At(2)->get_isOn()) << "reloaded from the store";
    }
    EXPECT_FALSE(window->AnyOptionChanged()) << "loading the toggles changes no option";
    EXPECT_EQ(g_SettingsTips.size(), 5u) << "the toggle past the options tips once a load";
}

TEST_F(SettingsWindowTest, TheRestrictedObjectsFollowTheStepChainMode)
{
    GameObject* restricted = window->restrictedObjects->At(0);
    // The mode is followed by ApplyLayout each time, because the objects are checked only after a
    // layout. Trying both layouts in the alternative mode shows that the mode decides and not the
    // layout.
    StepChainMgr::get_Instance()->SetAltMode(true);
    window->ApplyLayout(0);
    EXPECT_FALSE(restricted->get_activeSelf());
    window->ApplyLayout(1);
    EXPECT_FALSE(restricted->get_activeSelf());
    StepChainMgr::get_Instance()->SetAltMode(false);
    window->ApplyLayout(1);
    EXPECT_TRUE(restricted->get_activeSelf());
}

TEST_F(SettingsWindowTest, ShadowsSetTheModeAndTheLight)
{
    AccountStore* store = AccountStore::get_Instance();
    // Toggle 3 drives flag 5: off takes the level to 0, and on again brings it back to 2.
    window->OnOptionToggled(3);
    EXPECT_FALSE(Flag(5));
    EXPECT_EQ(store->get_Level(), 0);
    window->OnOptionToggled(3);
    EXPECT_EQ(store->get_Level(), 2);
    // The quick switch flips flags 5 and 6 together and applies the result.
    window->OnMenuEntry(99);
    // Both flags were on before the quick switch, so flipping them together leaves both off.
    EXPECT_FALSE(Flag(5));
    EXPECT_FALSE(Flag(6));
    EXPECT_EQ(store->get_Level(), 0);
    // One light call for each action: off, on, then off from the quick switch. Flipping flag 6
    // along with flag 5 adds no fourth call.
    EXPECT_EQ(g_LightShadows, (std::vector<bool>{false, true, false}));
}

TEST_F(SettingsWindowTest, MenuEntriesOpenTheirWindows)
{
    // Three windows to catch the entries: 2 opens 58, 3 opens 57 and 5 opens 93.
    FixtureWindow* help = Fixture(58);
    FixtureWindow* book = Fixture(57);
    FixtureWindow* report = Fixture(93);
    window->OnMenuEntry(2);
    EXPECT_TRUE(ui->IsWindowVisible(58));
    window->OnMenuEntry(3);
    EXPECT_TRUE(ui->IsWindowVisible(57));
    EXPECT_EQ(help->GetLastArgs(), nullptr) << "opened without arguments";
    EXPECT_EQ(book->GetLastArgs(), nullptr) << "opened without arguments";

    // Window 93 only with room in the bag.
    window->OnMenuEntry(5);
    // The new player has no bag capacity yet, so there is no room: the entry gives the tip and
    // leaves the window closed.
    EXPECT_FALSE(ui->IsWindowVisible(93));
    EXPECT_EQ(g_SettingsTips, (std::vector<std::string>{"t230675"}));
    // Ten places and an empty bag make room, and the same entry now opens window 93 with the
    // single argument 4.
    PlayerDataMgr::get_Instance()->SetBagCapacity(10);
    window->OnMenuEntry(5);
    ASSERT_TRUE(ui->IsWindowVisible(93));
    ASSERT_NE(report->GetLastArgs(), nullptr);
    EXPECT_EQ(report->GetLastArgs()->GetLength(), 1);
    EXPECT_EQ(report->GetLastArgs()->At(0), 4);
}

TEST_F(SettingsWindowTest, MenuEntriesOutsideTheListDoNothing)
{
    // Chosen next to handled values: 0 and 8 lie around the list, 98 and 100 around the quick
    // switch's 99, and -1 covers a negative entry.
    for (int32_t entry : {0, 8, 98, 100, -1})
        window->OnMenuEntry(entry);
    EXPECT_TRUE(g_SettingsTips.empty());
    EXPECT_TRUE(g_OpenedUrl.empty());
    EXPECT_FALSE(window->AnyOptionChanged());
}

TEST_F(SettingsWindowTest, TheContactLinkEscapesWhatItCarries)
{
    using namespace Scripting::Bindings;
    // Copied before anything is replaced. The changed set keeps the host's other services and
    // overrides just the three that the link uses.
    const ScriptHostServices saved = GetScriptHostServices();
    ScriptHostServices services = saved;
    services.openURL = [](const char* url) { g_OpenedUrl = url; };
    services.deviceModel = []() { return std::string("iPad4,1"); };
    services.operatingSystem = []() { return std::string("iPhone OS 7.1.2"); };
    SetScriptHostServices(&services);
    // The name contains "&" and "=", the two characters that would start or split a parameter if
    // they went into the link unescaped.
    PlayerDataMgr* player = ContactOf(7, "East 7", "A&b=c");

    window->OnMenuEntry(4);
    // Put back straight after the call, ahead of the checks, so a failing ASSERT cannot leave the
    // recorders installed.
    SetScriptHostServices(&saved);
    const std::string address =
        System::String::ToUtf8(NuvraEngine::WWW::EscapeURL(GameConst::ServiceAddress()));
    // The two parts escape spaces differently: "Help & support" becomes "Help+%26+support" in the
    // subject, while "East 7" becomes "East%207" in the body. The bars between the values become
    // %7c.
    const std::string expected = "mailto:" + address + "?subject=Help+%26+support&body=iPad4%2c1%7ciPhone%20OS%207.1.2%7c" +
                                 "East%207%7c" + std::to_string(player->GetPlayerId()) + "%7cA%26b%3dc%7c";
    // The link ends with the current time, which is not known here, so only the part before it is
    // compared by text. The time is then checked by its length, 25 characters once escaped.
    ASSERT_GE(g_OpenedUrl.size(), expected.size());
    EXPECT_EQ(g_OpenedUrl.substr(0, expected.size()), expected);
    // The local time: "yyyy-MM-dd HH:mm:ss", its space and colons escaped.
    EXPECT_EQ(g_OpenedUrl.size() - expected.size(), std::string("2026-12-21%2020%3a30%3a00").size()) << g_OpenedUrl;
    EXPECT_EQ(g_OpenedUrl.find(' '), std::string::npos) << g_OpenedUrl;
}

// Names that would break the link: escaped, they neither add nor cut parameters; a report that
// makes the link too long loses its end at a whole character, never inside an escape.
TEST_F(SettingsWindowTest, TheContactLinkKeepsItsParametersAndItsLengthLimit)
{
    texts.Set(SettingsWindow::kContactTitleText, "T");
    // With the name as the whole report, the body is the escaped name and nothing else, so its
    // length and content can be checked directly.
    texts.Set(SettingsWindow::kContactReportText, "{4}");
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Two-byte characters ("\xC3\xA9", six escaped bytes each) across the limit.
    std::string accents;
    // 400 characters at six escaped bytes each make 2400 bytes; the 700 ampersands below make 2100
    // at three bytes each. Both are meant to exceed what the link can hold.
    for (int32_t i = 0; i < 400; ++i)
        accents += "\xC3\xA9";
    struct Case
    {
        std::string name;
        std::string body;
        bool cut;
    } cases[] = {
        {"A&B#c%", "A%26B%23c%25", false},
        {"x&body=y", "x%26body%3dy", false},
        {std::string(700, '&'), "", true},
        {accents, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name.substr(0, 12));
        player->SetName(System::String::NewUtf8(c.name.c_str()));
        const std::string link = System::String::ToUtf8(SettingsWindow::BuildContactLink());
        EXPECT_LE(link.size(), SettingsWindow::kMaxLinkBytes);
        const size_t body = link.find("&body=");
        ASSERT_NE(body, std::string::npos);
        // A bare "&" from the name would begin another parameter here, as "x&body=y" tries to do.
        EXPECT_EQ(link.find('&', body + 1), std::string::npos) << "one body parameter";
        EXPECT_EQ(link.find('#'), std::string::npos);
        EXPECT_EQ(link.find('?'), link.find("?subject="));
        // Skips the six characters of "&body=", leaving the escaped report alone.
        const std::string report = link.substr(body + 6);
        if (!c.cut)
        {
            EXPECT_EQ(report, c.body);
            continue;
        }
        // The widest character used is six bytes escaped, so a cut that drops no more than it must
        // ends at most five bytes below the limit.
        EXPECT_GT(link.size(), SettingsWindow::kMaxLinkBytes - 6) << "cut only as far as needed";
        // "&" takes three bytes and the accented letter six, so any remainder would mean that a
        // character was split. For the letter this also rules out keeping %c3 without its %a9.
        EXPECT_EQ(report.size() % (c.name[0] == '&' ? 3 : 6), 0u) << "whole characters only: " << report.substr(report.size() - 8);
        // The beginning survives intact, so the text was shortened from its end.
        EXPECT_EQ(report.substr(0, 6), c.name[0] == '&' ? "%26%26" : "%c3%a9");
    }
}

TEST_F(SettingsWindowTest, AnEscapedTextIsCutBetweenWholeCharacters)
{
    // Each row holds the escaped text, the number of bytes allowed and the number that may be
    // kept.
    struct Case
    {
        const char* text;
        size_t limit;
        size_t length;
    } cases[] = {
        {"abc", 5, 3},           {"abc", 2, 2},           {"a%26b", 2, 1},  {"a%26b", 3, 1},
        {"a%26b", 4, 4},         {"%c3%a9x", 5, 0},       {"%c3%a9x", 6, 6}, {"%e2%82%acz", 8, 0},
        {"%e2%82%acz", 10, 10},  {"a%zz", 3, 3},          {"a%2", 2, 2},    {"", 0, 0},
    };
    // "a%26b" keeps 1 byte at limit 2 or 3, since the escape would be broken, and 4 at limit 4.
    // "%e2%82%acz" keeps nothing at 8, because its three escapes form one character. In "a%zz" the
    // percent sign starts no valid escape and counts as an ordinary byte.
    for (const Case& c : cases)
        EXPECT_EQ(SettingsWindow::EscapedCutLength(c.text, c.limit), c.length) << c.text << " at " << c.limit;
}

// Through the host as the player runs it: the device file's machine and system, server "S1",
// player 42 named "A&B c" at a fixed time; the URL the system is handed is the one written
// out here from the rules (the engine's escapes: "+" for a space, "%26" for "&", the report's
// "+" made "%20"), the application keeps it and the log shows it.
TEST_F(SettingsWindowTest, TheContactLinkOpensThroughTheHostExactlyAsComputed)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    {
        // The braces around this stream close the file, so its content is written out before the
        // device file is loaded.
        std::ofstream device(folder / "device.plist");
        device << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
               << "<key>hw.machine</key><string>iPhone8,1</string>"
               << "<key>systemVersion</key><string>9.1</string></dict></plist>";
    }
    UIDevice::loadDeviceFile(folder / "device.plist");
    // Reset after the load, so that the device facts are taken from the new file and not from an
    // earlier one.
    ResetDeviceFactsForTesting();
    UIApplication::reset();
    // Saved before the host's hooks are installed, since those replace the services that later
    // tests expect.
    const Scripting::Bindings::ScriptHostServices saved = Scripting::Bindings::GetScriptHostServices();
    InstallScriptHostHooks();
    // A fixed clock makes the whole link predictable, so it can be compared to its last character,
    // unlike the link in the earlier test.
    const SettingsWindow::ContactClock previousClock = SettingsWindow::SetContactClock(
        [] { return System::DateTime::Create(2026, 3, 4, 5, 6, 7).GetTicks(); });
    PlayerDataMgr* player = ContactOf(3, "S1", "A&B c");
    player->SetPlayerId(42);

    // Captured around the menu entry alone, so the log holds what opening the link printed and
    // nothing from the setup.
    testing::internal::CaptureStdout();
    window->OnMenuEntry(4);
    const std::string log = testing::internal::GetCapturedStdout();
    SettingsWindow::SetContactClock(previousClock);
    Scripting::Bindings::SetScriptHostServices(&saved);
    // Takes a copy, because the reset on the next line clears the application's list. All the
    // shared state is put back before the first check, as a failing ASSERT leaves the test at
    // once.
    const std::vector<std::string> opened = UIApplication::sharedApplication().openedURLs();
    UIApplication::reset();
    UIDevice::resetToDefaults();
    ResetDeviceFactsForTesting();

    const std::string address = System::String::ToUtf8(NuvraEngine::WWW::EscapeURL(GameConst::ServiceAddress()));
    // The values appear in the order of {0} to {5}: machine, system, server, player id, name and
    // time. The system reads "iPhone OS" plus the file's 9.1, and 05:06:07 becomes 05%3a06%3a07.
    const std::string expected = "mailto:" + address + "?subject=Help+%26+support&body=" +
                                 "iPhone8%2c1%7ciPhone%20OS%209.1%7cS1%7c42%7cA%26B%20c%7c2026-03-04%2005%3a06%3a07";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], expected);
    // The newline in the searched text makes sure the logged address ends where the expected one
    // does.
    EXPECT_NE(log.find("openURL: " + expected + "\n"), std::string::npos) << log;
}
