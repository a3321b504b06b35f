// Window77: the class of window 77, the step chain's window beside window 78. It shows the
// current target of Window78Mgr: its name, its grade stars and the title label coloured by its
// grade (the target's character row; a missing row counts as grade 0: one star; grade 255 shows
// none), the start marker (on while the chain stands at its first step), the target's portrait
// (its frame hidden for the placeholder sprite) between two fixed pictures, and one entry view
// per target entry, each with its label, its reward icons, a row of flag icons (icon k shown
// exactly when bit k of the entry's flag mask is set) and an action button. Every refresh
// rebuilds the manager's reward lists from the entries' reward lists, one array of reward records
// per entry; icon k of an entry shows its k-th reward (the icons past its rewards are cleared) and
// its press opens window 17 on a character reward or the item's tip. The action asks the activity
// cache for the chain's group-15 entry (its answer sets the manager's entry-usable flag) and,
// with the flag as it stands at that moment, opens the installed preview of the entry's id
// (window 92) or shows tip 38258. Showing it loads the chain (for a player holding the chain's
// flag) and refreshes it; while it is shown the chain's grants refresh it, and a finished chain
// goes back from it. Buttons open window 78 and go back. Its parts are found by name below the
// window when it is set up (the k...Name constants; entry views, their reward icons, flag icons
// and the stars are numbered from 0 up to the first missing one); a missing part is skipped.
// More entries than entry views, or more stars than the window has, raise an index error.
// Owned by the UI manager's registry; main thread.
// Block 8 of the game's features.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class ActivityEntry;
class ItemCellView;
struct ItemEntry;

namespace Runtime
{
class Image;
}

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
template <class T>
class ArrayOf;
}

class Window77EntryView final : public System::Object
{
public:
    Window77EntryView() {}

    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Button* actionButton = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    // One icon per reward place and the button of each (the icon's own; null when it has none).
    System::ArrayOf<ItemCellView*>* rewardIcons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* rewardButtons = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* flagIcons = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window77EntryView>& builder);
};

class Window77 final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 77;
    static constexpr uint32_t kUnusableText = 38258;
    static constexpr int32_t kUnusableStyle = 7;
    static constexpr uint8_t kNoGrade = 255;
    static constexpr const char* kStartMarkerName = "StartMarker";
    static constexpr const char* kNameLabelName = "TargetName";
    static constexpr const char* kTitleLabelName = "TargetTitle";
    static constexpr const char* kPortraitName = "Portrait";
    static constexpr const char* kPortraitFrameName = "PortraitFrame";
    static constexpr const char* kFirstPictureName = "PictureA";
    static constexpr const char* kSecondPictureName = "PictureB";
    // The sprite of a target without a portrait of its own.
    static constexpr const char* kPlaceholderSprite = "portrait_blank";
    static constexpr const char* kFirstPictureSprite = "target_backdrop";
    static constexpr const char* kSecondPictureSprite = "target_banner";
    // Numbered children: "Entry0", "Entry1" ...; below each "Flag0", "Flag1" ...; "Star0" ...
    static constexpr const char* kEntryPrefix = "Entry";
    static constexpr const char* kEntryButtonName = "Action";
    static constexpr const char* kEntryLabelName = "Label";
    static constexpr const char* kFlagPrefix = "Flag";
    // Below each entry "Reward0", "Reward1" ..., each with "Icon", "Frame" and "Count".
    static constexpr const char* kRewardPrefix = "Reward";
    static constexpr const char* kRewardIconName = "Icon";
    static constexpr const char* kRewardFrameName = "Frame";
    static constexpr const char* kRewardCountName = "Count";
    static constexpr const char* kStarPrefix = "Star";

    using PreviewOpener = void (*)(uint16_t id);

    Window77() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnVisible(bool visible) override;

    // Everything again from the manager and the chain (their data changed).
    void Refresh();
    // Hides every star, then (grade not 255) shows stars 0 to grade.
    void ShowGradeStars(uint8_t grade);

    // The action of an entry's button.
    void OnEntryAction(uint16_t entryId);
    // The activity cache's answer for the chain's group-15 entry.
    static void OnEntryLoaded(bool ok, ActivityEntry* entry);
    // A reward record's press: window 17 on a character reward, else the item's tip.
    static void OnRewardAction(const ItemEntry& reward);

    void OnWindow78Button();
    void OnBackButton();
    void OnTargetButton();

    System::ArrayOf<Window77EntryView*>* GetEntryViews() const { return entryViews; }
    System::ArrayOf<NuvraEngine::GameObject*>* GetStars() const { return stars; }

    // Window 77 of the UI manager while it is shown and of this class, else null.
    static Window77* GetShown();
    // Window 92's preview of an id (installed at start; null: the usable action opens nothing).
    static void SetPreviewOpener(PreviewOpener opener) { s_PreviewOpener = opener; }

    static void RegisterClass(Runtime::ClassBuilder<Window77>& builder);

private:
    void RebuildRewardLists();
    void FillEntries();
    void FillRewards(Window77EntryView* view, System::ArrayOf<ItemEntry>* rewards);
    void ShowPictures(System::String* spriteName);

    NuvraEngine::GameObject* startMarker = nullptr;
    NuvraEngine::UI::Text* nameLabel = nullptr;
    NuvraEngine::UI::Text* titleLabel = nullptr;
    NuvraEngine::UI::Image* portrait = nullptr;
    NuvraEngine::UI::Image* firstPicture = nullptr;
    NuvraEngine::UI::Image* secondPicture = nullptr;
    NuvraEngine::GameObject* portraitFrame = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* stars = nullptr;
    System::ArrayOf<Window77EntryView*>* entryViews = nullptr;

    static inline PreviewOpener s_PreviewOpener = nullptr;
};

// The window's own helper classes, into the game's assembly (the step chain's registration calls it).
void RegisterWindow77Classes(Runtime::Image* game);
