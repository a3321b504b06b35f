// Test support of the challenge managers: a loopback game server the client is connected to,
// echo texts ("t" and the id), the tip and dialog windows registered, and the managers the
// challenges read (player data, bag, refill counter, paid actions, variables) fresh per test.
// The local folder (the persistent data folder) is a fresh one of the test's own: the user's
// folder is shared with every other process of the user, whose files would turn a missing
// picture into a load that takes frames.
#pragma once

#include "engine/core/Utilities/ApplicationFolders.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/RuleTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/refill/RefillCounterMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class ChallengeTestBase : public ApiTest
{
protected:
    ChallengeTestBase() : texts("t")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nuvra-challenge-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        localFolder = pattern;
        SetDocumentsFolder(localFolder);
        ResetManagers();
        TextUtil::SetTextSource(&texts);
        UIMgr::Attach(NewObject("UIMgr"));
        Tips().clear();
        savedTipHandler = TextUtil::GetTipHandler();
        TextUtil::SetTipHandler(&RecordTip);
        dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
        UIMgr::get_Instance()->RegisterWindow(DialogWindow::kWindowId, dialog);
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~ChallengeTestBase() override
    {
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        ResetManagers();
        TextUtil::SetTextSource(nullptr);
        TextUtil::SetTipHandler(savedTipHandler);
        SetDocumentsFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(localFolder, ignored);
    }
    static void ResetManagers()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        RefillCounterMgr::DestroyInstance();
        RuleTable::DestroyInstance();
    }

    // The next frame the client (on this thread) sent ("g/s: hex bytes"), waited at most ms
    // milliseconds; "none" as soon as everything it sent has arrived without another frame.
    std::string NextSent(int32_t ms = 5000)
    {
        auto frame = server.ReadSentFrame(ms);
        if (!frame)
            return "none";
        std::string text = std::to_string(frame->group) + "/" + std::to_string(frame->subtype) + ":";
        char digits[4];
        for (uint8_t byte : frame->body)
        {
            std::snprintf(digits, sizeof digits, " %02x", byte);
            text += digits;
        }
        return text;
    }
    std::string NothingSent() { return NextSent(); }

    // The tips shown so far (style 7 only), then forgotten.
    static std::vector<std::string>& Tips()
    {
        static std::vector<std::string> s_Tips;
        return s_Tips;
    }
    static void RecordTip(int32_t style, System::String* text)
    {
        Tips().push_back(style == 7 && text != nullptr ? text->ToUtf8() : "<other>");
    }
    static std::string TakeTips()
    {
        std::string joined;
        for (const std::string& tip : Tips())
            joined += (joined.empty() ? "" : ",") + tip;
        Tips().clear();
        return joined.empty() ? "<none>" : joined;
    }
    std::string DialogTitle() const
    {
        return dialog->GetTitle() == nullptr ? "<none>" : dialog->GetTitle()->ToUtf8();
    }
    std::string DialogText() const { return dialog->GetText() == nullptr ? "<none>" : dialog->GetText()->ToUtf8(); }

    EchoTextSource texts;
    TextUtil::TipHandler savedTipHandler = nullptr;
    DialogWindow* dialog = nullptr;
    LoopbackGameServer server;
    std::string localFolder;
};
