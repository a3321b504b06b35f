// The layout of window 112 ("UI112TimedGift", TimedGiftWindow, the timed gifts) for the window
// bench and the demo's window bundle, with its text rows: the background picture (an array of one
// raw image), the current reward's name (the window's title) and the close button; the row of
// five task cards (each its picture, its front with the duration, the
// remaining time, the reward's item cell (a record of the card: root, icon and amount) under its
// tip button, the claim button and the four wait marks, an array of the card), its two result
// faces and its result effect) with each gift's
// time line; the row of the six final rewards with their step marks and, on the line below, the
// bonus and the current task's cells (item cells under their buttons); the current-task panel
// (its caption in two parts, the period, the progress and time with their reached marks, the item
// look and the character's panel, the action button with its label, the hint) and the two
// information pop-ups with their close buttons. Main thread; the window's classes must be
// registered (RegisterTimedGiftLayoutClasses).
#pragma once

#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TimedGiftLayout
{
    // Our own rows of the text table: the cards' claim caption and result faces, the labels, the
    // close caption, the pop-ups' texts, the counter reward's caption and period format.
    static constexpr uint32_t kClaimText = 918201;
    static constexpr uint32_t kTakenText = 918202;
    static constexpr uint32_t kMissedText = 918203;
    static constexpr uint32_t kFinalsText = 918204;
    static constexpr uint32_t kBonusText = 918205;
    static constexpr uint32_t kTodayText = 918206;
    static constexpr uint32_t kHintText = 918207;
    static constexpr uint32_t kCloseText = 918208;
    static constexpr uint32_t kBonusInfoText = 918209;
    static constexpr uint32_t kCurrentInfoText = 918210;
    static constexpr uint32_t kCaptionText = 918211;
    static constexpr uint32_t kPeriodText = 918212;
    // The wait marks of each card.
    static constexpr int32_t kWaitMarkCount = 4;
    // The demo's gift tier (five gifts) and final tier (six rewards), named by the configuration
    // row the timed gifts read; the reward rows, their items (with their names) and the gifts'
    // flags (the first two set: taken).
    static constexpr uint16_t kGiftTier = 11201;
    static constexpr uint16_t kFinalTier = 11202;
    static constexpr uint16_t kFirstRewardRow = 11211;
    static constexpr uint16_t kItems[4] = {11231, 11232, 11233, 11234};
    static constexpr uint32_t kItemNameTexts[4] = {918221, 918222, 918223, 918224};
    static constexpr int16_t kFirstGiftFlag = 6201;
    static constexpr int32_t kCounterClaimedFlag = 6210;
    // The gifts' waiting minutes.
    static constexpr uint32_t kGiftMinutes[5] = {10, 20, 30, 60, 90};
    // The counter reward: its daily count, required minutes and day limit.
    static constexpr uint32_t kCounterDailyMax = 3;
    static constexpr uint32_t kCounterMinutes = 30;
    static constexpr uint32_t kCounterDays = 7;
};

WindowLayout TimedGiftWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> TimedGiftTextRows();
// The demo's timed gifts in the tables the timed gift manager reads: the items and reward rows,
// the two tier rows, the configuration row that names them (handed to the manager), the counter
// entry's definition (server-timed, its amounts: reward row, period and caption texts, daily
// count, required minutes, claimed flag, day limit) and the taken gifts' flags.
void StoreTimedGiftDemo();
// The same gifts as the table bundle ships them, for the demo data's replacements: the
// feature configuration table (row 21), the reward table (the demo's own rows, then the gifts'),
// the activity definitions (the demo's own, then the counter entry's), the tier table
// ("DataTable54": the gift and final tiers); and the gifts' items (id, grade, name text) for
// the item table.
std::vector<std::pair<std::string, std::vector<uint8_t>>> TimedGiftTableFiles();
struct TimedGiftDemoItem
{
    uint16_t id;
    uint8_t grade;
    uint32_t nameText;
};
std::vector<TimedGiftDemoItem> TimedGiftDemoItems();
// Registers the window's classes; later calls do nothing.
void RegisterTimedGiftLayoutClasses();
