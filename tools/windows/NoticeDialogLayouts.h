// The layouts of the game's small notices and dialogs for the window bench and the demo's window
// bundle, each window's widgets where its class looks for them (its fields, or the names it finds
// below itself) and its buttons calling the window's methods as the game's prefabs store them:
// - window 61 ("UI061LocationTitle", LocationTitleWindow): banners A and B, each a plate with its
//   name, and banner A's tag line;
// - window 62 ("UI062OpeningSkip", OpeningSkipWindow): the skip button at the top right (OnSkip);
// - window 65 ("UI065ScreenFade", ScreenFadeWindow): its overlay over the whole screen;
// - window 92 ("UI092OptionNotice", OptionNoticeWindow): the panel, rows "Row1"-"Row3" with their
//   "Text", the two action buttons (FirstAction, ThirdAction) and the close button (Close);
// - window 93 ("UI093TextInput", TextInputDialogWindow): the panel with the title, the first field,
//   the two-field part holding the second field, the OK button and the close button (Close);
// - window 115 ("UI115MarkedEntry", MarkedEntryWindow): the title over the entry list, each line a
//   Window115Line with its mark;
// - window 117 ("UI117NoticePicture", NoticePictureWindow): the picture, the do-not-show-again
//   toggle and the next button (OnNextButton);
// - window 126 ("UI126OptionMenu", OptionMenuWindow): the two titles, the picture and the entry
//   list, each line an ActionMenuLine (its root, button and label), and the close button (Close);
// - window 85 ("UI085ExtraAttempt", ExtraAttemptWindow): the count, attempts left, price, value and
//   tier texts, the attempt, buy and back buttons (OnAttempt, OnBuy, Back);
// - window 107 ("UI107RewardSteps", RewardListWindow): the count text over the step list (each line
//   a RewardStepLine: a plate with the step's count, the item's icon and name and the reached
//   step's mark), the step panel (RewardStepPanel: the reached step's text and its item's icon)
//   and the close button (OnClose);
// - window 116 ("UI116PickList", PickListWindow): the title with the two mode markers, the list
//   (its content named as the list, each line a PickListLine of two entries: a plate whose tap is
//   the line's OnClick with the entry's slot, the row's name, its state and probe labels with their
//   markers) and the two close buttons (OnCloseButton, OnSecondCloseButton);
// - window 118 ("UI118GuildEvent", GuildEventWindow): the picture, the event's five texts, the
//   territory rows, the reward cells, the entry, sign-up, back and claimants buttons (UseAction,
//   SignUp, Back, SendSelected) and the pop-up with its count, its claimant list (a
//   TerritoryClaimantLine a line) and its close button (ClosePopup);
// - window 89 ("UI089ItemPrompt", ItemPromptWindow): the panel with the title, the message area
//   and its two messages, the item grid (the window's itemGrid; ItemPageCell lines of four item
//   displays, each a plate with the item's icon and amount whose tap is the line's OnClick with
//   the display's slot; the grid's scroll rect the window's scrollSwitch) and the confirm and
//   option buttons (OnConfirmButton, OnOptionButton);
// - window 114 ("UI114CategoryList", CategoryListWindow): the three category buttons
//   "Category<n>" with their notice marks and highlights, the list (lines of two activity tiles,
//   ActivitySlotLineCell) and the close button (OnCloseButton);
// - window 86 ("UI086ItemReveal", ItemRevealWindow): the model parent and effect anchor, the panel
//   with the title, the item's name, the three markers and the close button (Close).
// NoticeDialogTextRows: the captions and the texts these windows look up, in our own words.
// Main thread; the windows' classes must be registered (RegisterNoticeDialogLayoutClasses).
#pragma once

#include "tools/windows/NoticeDialogClasses.h"

#include "tools/ui/UIPrefab.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct NoticeDialogLayout
{
    // The captions' text rows.
    static constexpr uint32_t kCloseCaption = 970101;
    static constexpr uint32_t kOkCaption = 970102;
    static constexpr uint32_t kNextCaption = 970103;
    static constexpr uint32_t kFirstActionCaption = 970104;
    static constexpr uint32_t kThirdActionCaption = 970105;
    static constexpr uint32_t kHideAgainCaption = 970106;
    static constexpr uint32_t kAttemptCaption = 970107;
    static constexpr uint32_t kBuyCaption = 970108;
    static constexpr uint32_t kBackCaption = 970109;
    static constexpr uint32_t kSignUpCaption = 970110;
    static constexpr uint32_t kTakeCaption = 970111;
    static constexpr uint32_t kFirstCategoryCaption = 970112;
    static constexpr uint32_t kSecondCategoryCaption = 970113;
    static constexpr uint32_t kThirdCategoryCaption = 970114;
    // Window 118's paid entry and claimants buttons.
    static constexpr uint32_t kEntryCaption = 970115;
    static constexpr uint32_t kClaimantsCaption = 970116;
    // Window 85's labels before its price and its value.
    static constexpr uint32_t kPriceLabel = 970117;
    static constexpr uint32_t kValueLabel = 970118;
    // Window 107's step panel: the reached step's text, with the step's threshold.
    static constexpr uint32_t kStepPanelText = 970140;
};

// The windows' prefabs, in id order.
std::vector<UIPrefabSpec> NoticeDialogPrefabs();
// Window 61's alone (the main screen's bundle ships it for the arrival's banner).
UIPrefabSpec LocationTitleWindowPrefab();
std::vector<std::pair<uint32_t, std::u16string>> NoticeDialogTextRows();
// Stores a click on the button node `node` of the prefab that calls the window's method of that
// name without an argument (the window being the prefab root's component of `windowClass`).
void StoreLayoutClick(UIPrefabSpec& prefab, const std::string& node, Runtime::Class* windowClass, const char* method);
