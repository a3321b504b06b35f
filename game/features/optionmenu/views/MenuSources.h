// The two entry sources of window 126. Each lists the feature kinds the option-switch rows leave
// on (kind 101, then 110 to 114), each entry labelled text 20860 with the kind's label text and
// meant to open the kind's browsing view; the plain source first lists text 21383, which opens
// window 18 on tab 1. Opening a source builds it (once until it is closed) and sets the window's
// titles (20441, 21136) and image; closing goes back. The source with the menu's value passes
// OptionMenuMgr's flag to the browsing view and forgets its list when closed, so it rebuilds at the
// next opening; the plain source builds once. Main thread.
#pragma once

#include "game/features/optionmenu/OptionMenuMgr.h"

#include <cstdint>

using MenuEntry = MenuOption;
using MenuKindsMgr = OptionMenuMgr;

// A source of window 126's entries; the two kinds below differ only in whether their entries
// carry the menu's value.
class MenuListSource : public System::Object
{
public:
    static constexpr uint32_t kTitleText = 20441;
    static constexpr uint32_t kSubtitleText = 21136;
    static constexpr uint32_t kPrefixText = 20860;
    static constexpr uint32_t kShopEntryText = 21383;
    static constexpr int32_t kShopTab = 1;
    static constexpr const char* kImageName = "menu_list_banner.png";
    static constexpr int32_t kKindCount = 6;
    static constexpr int32_t kCheckKinds[kKindCount] = {101, 110, 111, 112, 113, 114};
    static constexpr uint32_t kLabelTexts[kKindCount] = {20194, 20195, 20196, 20197, 20198, 20199};
    static constexpr int32_t kActionKinds[kKindCount] = {0, 110, 111, 112, 113, 114};

    explicit MenuListSource(bool withValue = false);
    OptionMenuMgr::Options* GetEntries() const { return entries; }
    bool IsBuilt() const { return built; }
    bool HasValue() const { return withValue; }
    // Builds (unless built) and dresses window 126.
    void Open();
    void Build();
    void Close();

    static void RegisterClass(Runtime::ClassBuilder<MenuListSource>& builder);

private:
    OptionMenuMgr::Options* entries;
    bool built = false;
    bool withValue;
};

class MenuSourceWithValue final : public MenuListSource
{
public:
    MenuSourceWithValue() : MenuListSource(true) {}
};

class MenuSourcePlain final : public MenuListSource
{
public:
    MenuSourcePlain() : MenuListSource(false) {}
};

// An entry's action: window 18 on its tab for the plain source's first entry; for a feature kind
// the kind's browsing view, which this client does not have yet: a warning names it.
class MenuEntryAction final : public System::Object
{
public:
    MenuEntryAction(int32_t kind, int32_t value, bool withValue, bool shop)
        : kind(kind), value(value), withValue(withValue), shop(shop)
    {
    }
    void Run();
    int32_t GetKind() const { return kind; }
    int32_t GetValue() const { return value; }
    bool HasValue() const { return withValue; }
    bool IsShop() const { return shop; }
    static void RegisterClass(Runtime::ClassBuilder<MenuEntryAction>& builder);

private:
    int32_t kind;
    int32_t value;
    bool withValue;
    bool shop;
};

// Registers window 126's and its sources' classes; later calls do nothing.
void RegisterMenuListClasses();
