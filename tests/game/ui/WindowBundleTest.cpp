// Window prefabs written by the window-prefab writer into a bundle, fetched from a local file and
// served by name through the asset loader (the shipped-bundle loads): the start-up preload
// registers every window under the id of its name on its layer, hidden, with its title's
// text-id marker resolved; a bundle that lacks a start-up prefab leaves the preload waiting with
// one error naming the prefab.
#include "Classes/Nuvra/WWWConnection/WWWConnection.h"
#include "Classes/Nuvra/WWWConnection/iPhoneWWW.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/files/MemoryFileSystem.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/ui/UIMgr.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/ui/UIFrameworkTestSupport.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace
{
class WindowBundleTest : public UIFrameworkTest
{
protected:
    WindowBundleTest()
    {
        InstallWWWTransport();
        m_HadFileSystem = GetFileSystem() != nullptr;
        if (!m_HadFileSystem || GetFileSystem()->MemoryFileSystem() == nullptr)
        {
            DestroyFileSystem();
            InstallMemoryFileSystemFactory();
            CreateFileSystem();
        }
        if (FindClassByID(Nuvra::AssetBundle::kClassID) == nullptr)
        {
            RegisterClassCallback(Nuvra::AssetBundle::kClassID, &Nuvra::AssetBundle::RegisterClassRecord, nullptr,
                                  nullptr, nullptr);
            InitializeClassRegistry();
            // The bundle class gets its script wrapper class.
            GetScriptingManager().RebuildClassTables();
        }
        if (GetPersistentManagerPtr() != nullptr)
            CleanupPersistentManager();
    }
    ~WindowBundleTest() override
    {
        ShippedBundleAssets::Uninstall();
        GetPreloadManager().WaitForAll();
        std::vector<int32_t> loaded;
        for (const auto& item : Nuvra::Object::GetInstanceIDTable())
            if (item.first > 0)
                loaded.push_back(item.first);
        for (int32_t id : loaded)
            DestroyObjectWithInstanceID(id);
        CleanupPersistentManager();
        DestroyFileSystem();
        SetMemoryFileSystemFactory(nullptr);
        if (m_HadFileSystem)
            CreateFileSystem();
        std::filesystem::remove(m_Path);
    }

    // Writes the bundle of the windows to a file (before the persistent manager exists) and
    // installs the shipped-bundle loads over it.
    void ShipWindows(const std::vector<std::string>& windowNames)
    {
        std::string error;
        const std::vector<uint8_t> bundle = BuildWindowPrefabBundle("windows", windowNames, error);
        ASSERT_FALSE(bundle.empty()) << error;
        m_Path = (std::filesystem::temp_directory_path() /
                  ("nuvra-windows-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".assetbundle"))
                     .string();
        std::ofstream(m_Path, std::ios::binary).write(reinterpret_cast<const char*>(bundle.data()),
                                                     static_cast<std::streamsize>(bundle.size()));
        CreatePathNamePersistentManager()->RaiseInstanceIDCounters();
        ShippedBundleAssets::Install(Text((std::string(ResPath::kLocalFileScheme) + m_Path).c_str()));
    }

    void PumpUntil(const std::function<bool()>& done, int frames = 3000)
    {
        for (int i = 0; i < frames && !done(); ++i)
        {
            PumpWWWConnections();
            WebStream::UpdateAll();
            GetPreloadManager().UpdatePerFrame();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    bool m_HadFileSystem = false;
    std::string m_Path;
};
} // namespace

TEST_F(WindowBundleTest, ThePreloadRegistersTheThirteenStartupWindowsFromTheBundle)
{
    auto* rows = System::ArrayOf<TextTable>::New(1);
    rows->At(0) = TextTable{2, Text("Main screen")};
    DataMgr::get_Instance()->StoreTextTable(rows);
    ShipWindows(StartupWindowNames());
    UIMgr* ui = StartManager();
    CoroutineEx* preload = CoroutineMgr::StartRoutine(ui->PreloadWindows());
    PumpUntil([&] { return UIMgr::GetPreloadProgress() >= 1.0f; });
    EXPECT_FLOAT_EQ(UIMgr::GetPreloadProgress(), 1.0f);
    Frames(2);
    EXPECT_FALSE(preload->get_IsRunning());
    for (const std::string& name : StartupWindowNames())
    {
        SCOPED_TRACE(name);
        const int32_t id = std::stoi(name.substr(2, 3));
        FixtureWindow* window = nullptr;
        ASSERT_TRUE(ui->TryGetWindow(id, window));
        EXPECT_EQ(Utf8(window->get_gameObject()->get_name()), WindowPrefabName(name));
        EXPECT_TRUE(window->IsInitialized());
        EXPECT_FALSE(window->get_gameObject()->get_activeSelf());
        // The world-layer window (8) hangs under the world canvas.
        NuvraEngine::Transform* parent = window->get_transform()->get_parent();
        if (id == 8)
            EXPECT_EQ(parent, ui->GetWorldCanvas()->get_transform());
        else
            EXPECT_EQ(parent, ui->GetLayerRoot(static_cast<int32_t>(window->GetLayer()))->get_transform());
    }
    FixtureWindow* main = nullptr;
    ASSERT_TRUE(ui->TryGetWindow(2, main));
    auto* title = main->get_gameObject()->GetComponentsInChildren<NuvraEngine::UI::Text>(true);
    ASSERT_EQ(title->GetLength(), 1);
    EXPECT_EQ(Utf8(title->At(0)->get_text()), "Main screen");
    // Navigation over loaded windows.
    ui->OpenWindow(2, Args({3}));
    EXPECT_TRUE(main->IsShown());
    EXPECT_EQ(main->GetShowCount(), 1);
}

TEST_F(WindowBundleTest, AMissingStartupPrefabLeavesThePreloadWaitingWithOneError)
{
    std::vector<std::string> names = StartupWindowNames();
    const std::string missing = WindowPrefabName(names[4]);
    names.erase(names.begin() + 4);
    ShipWindows(names);
    UIMgr* ui = StartManager();
    LogCapture log;
    CoroutineEx* preload = CoroutineMgr::StartRoutine(ui->PreloadWindows());
    PumpUntil([&] { return UIMgr::GetPreloadProgress() >= 12.0f / 13.0f; });
    Frames(10);
    EXPECT_FLOAT_EQ(UIMgr::GetPreloadProgress(), 12.0f / 13.0f);
    EXPECT_TRUE(preload->get_IsRunning());
    int naming = 0;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.find(missing) != std::string::npos)
            ++naming;
    EXPECT_EQ(naming, 1);
}
