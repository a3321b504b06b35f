// The window-prefab writer. A fixture window is a window base whose name is a stored field
// ("m_WindowName"), so that prefabs of any window id can be written without a window class per
// id. A window prefab is named by the first five characters of its window name (two fixed
// characters, the id in three digits, then more); its root stretches over its parent and holds
// the fixture window, a sliced frame image and a title text holding the text-id marker of the
// id ("@<id>@"). The window names of the game's start-up windows, resource windows and a few
// test windows come from the UI manager's own tables. Main thread; the fixture window's class
// is registered by RegisterFixtureWindowClasses before any prefab is made or loaded.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>
#include <string>
#include <vector>

struct UIPrefabSpec;

class FixtureWindow : public WindowBase
{
public:
    System::String* GetWindowName() override { return m_WindowName; }
    void SetWindowName(System::String* name) { m_WindowName = name; }
    // The arguments of the last show with arguments (null before any), and the shows seen.
    System::ArrayOf<int32_t>* GetLastArgs() const { return m_LastArgs; }
    int32_t GetShowCount() const { return m_ShowCount; }
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;

    static void RegisterClass(Runtime::ClassBuilder<FixtureWindow>& builder);

private:
    System::String* m_WindowName = nullptr;
    System::ArrayOf<int32_t>* m_LastArgs = nullptr;
    int32_t m_ShowCount = 0;
};

void RegisterFixtureWindowClasses();

// The 13 start-up windows, then the 3 resource windows.
std::vector<std::string> StartupWindowNames();
std::vector<std::string> ResourceWindowNames();
// Test windows of the ids given ("UI" and the id in three digits, then "Test").
std::vector<std::string> TestWindowNames(const std::vector<int32_t>& ids);
// The prefab name of a window name (its first five characters).
std::string WindowPrefabName(const std::string& windowName);

UIPrefabSpec WindowPrefabSpec(const std::string& windowName);
// The bundle of the windows' prefabs (UI writer, LZMA); empty with error when it cannot be made.
std::vector<uint8_t> BuildWindowPrefabBundle(const std::string& bundleName, const std::vector<std::string>& windowNames,
                                             std::string& error);
