// OptionMenuMgr: what window 126's option menu needs of the game, a plain singleton. The window
// asks IsOptionOn for every option it knows after RebuildExcluded has read the option-switch
// rows: an option is off when a row names it (a row naming 0 switches nothing off; without the
// rows every option is on). Open (through the navigation) and Show (without it) open window 126
// with the mode as its one argument; OpenWithFlag sets OpenFlag first (only it changes the flag,
// which the window reads). The Add helpers append menu options (label and action) to the
// window's list. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

// (): what an option does when chosen.
class MenuAction final : public System::MulticastDelegate
{
};

namespace NuvraEngine
{
class GameObject;
}

// (the line's object, the option's value, the option's flag): what a decorated line runs when
// its button is clicked.
using LineClickCallback = void (*)(NuvraEngine::GameObject* line, int16_t value, uint8_t flag);

// One option: window 126's lists use the label and the action; a decorated line of an option
// line cell also shows its kind (0 hides the line, 1 the first marker, 2 the second marker
// coloured by the flag, others neither changed) and runs the callback with value and flag.
struct MenuOption
{
    System::String* Label = nullptr;
    MenuAction* Action = nullptr;
    uint8_t Kind = 0;
    int16_t Value = 0;
    uint8_t Flag = 0;
    LineClickCallback Callback = nullptr;

    bool operator==(const MenuOption&) const = default;
    bool Equals(const MenuOption& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<MenuOption>& builder);
};

enum class OptionMenuMode : int32_t
{
    Plain = 0,
    WithFlag = 1,
};


class OptionMenuMgr final : public Singleton<OptionMenuMgr>
{
public:
    static constexpr int32_t kWindowId = 126;
    using Options = System::Collections::Generic::List<MenuOption>;

    OptionMenuMgr();

    void RebuildExcluded();
    bool IsOptionOn(int32_t optionId) const;
    static void Open(OptionMenuMode mode);
    static void Show(OptionMenuMode mode);
    void OpenWithFlag(OptionMenuMode mode, bool flag);
    bool GetOpenFlag() const { return OpenFlag; }
    // The option ids switched off, in row order.
    System::Collections::Generic::List<uint8_t>* GetExcludedOptions() const { return ExcludedOptions; }

    // The decorated option lines' list, filled by the feature that shows them (none: no lines).
    void SetLineOptions(Options* options) { LineOptions = options; }
    // The option of a line; an all-zero option outside the list.
    MenuOption GetOption(int32_t line) const;

    static void AddOption(Options* options, System::String* label, MenuAction* action);
    static void AddOptionByTextId(Options* options, uint32_t textId, MenuAction* action);
    static void AddRawOption(Options* options, MenuOption option);
    static void AddOptions(Options* options, const Options* more);

    static void RegisterClass(Runtime::ClassBuilder<OptionMenuMgr>& builder);

private:
    System::Collections::Generic::List<uint8_t>* ExcludedOptions = nullptr;
    bool OpenFlag = true;
    Options* LineOptions = nullptr;
};

// The option list of the option rows is this manager's line options.
using OptionListMgr = OptionMenuMgr;

// Registers the option menu's classes in the game's assembly; later calls do nothing.
void RegisterOptionMenuClasses();
