// Window 25's renews, its paid actions' completion, its stat pairs and its attribute bars: a free
// renew takes a use (none stays none) before 4/30, a paid one and the extra purchase perform
// actions 29 and 4 (3/31); the completion redraws the currencies and asks the timer again; a stat
// at or above its maximum reads red; strengths 1-3 draw flipped red bars, 4-6 upright green ones.
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/entrytraining/views/EntryTrainingHandlers.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/ui/UIMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct SentMessage
{
    int32_t code; // group * 1000 + subtype
    std::vector<uint8_t> body;
};

std::vector<SentMessage>& RefineSent()
{
    static std::vector<SentMessage> sent;
    return sent;
}

std::vector<std::string>& RefineTips()
{
    static std::vector<std::string> tips;
    return tips;
}

class UnitRefineWindowTest : public ApiTest
{
protected:
    UnitRefineWindowTest()
    {
        RegisterEntryTrainingClasses();
        RegisterEntryTrainingWindowClasses();
        Reset();
        NetClient::SetOfflineSendPrinter([](uint8_t group, uint8_t subtype, const uint8_t* body, int32_t length) {
            RefineSent().push_back({group * 1000 + subtype, std::vector<uint8_t>(body, body + length)});
        });
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            RefineTips().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
        });
        window = NewObject("UI025")->AddComponent<UnitRefineWindow>();
    }
    ~UnitRefineWindowTest() override
    {
        NetClient::SetOfflineSendPrinter(nullptr);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    static void Reset()
    {
        RefineSent().clear();
        RefineTips().clear();
        PlayerDataMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
    }
    // The timer answered at a moment with uses free uses back (0, 1 or 2).
    void GiveUses(uint8_t uses)
    {
        const System::DateTime now = System::DateTime::Create(2026, 5, 4, 12, 0, 0);
        const int32_t ago[] = {100, 3600, 7200};
        auto* timers = Runtime::New<DoubleVarEntries>();
        timers->Set(UnitRefineWindow::kTimerKey,
                    DoubleVarEntry{UnitRefineWindow::kTimerKey, now.AddSeconds(-ago[uses]).ToOADate()});
        window->OnTimersAt(timers, now);
        ASSERT_EQ(window->GetFreeUses(), uses);
        RefineSent().clear();
    }
    NuvraEngine::UI::Text* NewText(const char* name) { return NewObject(name)->AddComponent<NuvraEngine::UI::Text>(); }

    EchoTextSource texts{"#"};
    UnitRefineWindow* window = nullptr;
};
} // namespace

TEST_F(UnitRefineWindowTest, ARenewTakesAFreeUseOrPerformsItsPaidAction)
{
    window->ParseWindowId();
    EXPECT_EQ(window->GetWindowId(), UnitRefineWindow::kWindowId) << "the name carries the id";
    struct Case
    {
        uint8_t uses;
        bool paid;
        uint8_t usesAfter;
        int32_t sent;
    } cases[] = {
        {2, false, 1, 4030},
        {1, false, 0, 4030},
        {0, false, 0, 4030}, // a ticket draw: no use to take, none does not wrap round
        {2, true, 2, 3031},
    };
    PaidActionMgr::get_Instance()->SetEntry(UnitRefineWindow::kDrawAction, 1, 0, 0, 0);
    for (const Case& c : cases)
    {
        GiveUses(c.uses);
        window->Renew(c.paid);
        EXPECT_EQ(window->GetFreeUses(), c.usesAfter) << int(c.uses) << c.paid;
        ASSERT_EQ(RefineSent().size(), 1u);
        EXPECT_EQ(RefineSent()[0].code, c.sent);
        const std::vector<uint8_t> body =
            c.paid ? std::vector<uint8_t>{UnitRefineWindow::kDrawAction, 0, 0} : std::vector<uint8_t>{};
        EXPECT_EQ(RefineSent()[0].body, body);
    }
    EXPECT_TRUE(PaidActionMgr::get_Instance()->HasPerformCallback());
}

TEST_F(UnitRefineWindowTest, BuyingMoreUsesPerformsAction4AndItsCompletionRedrawsAndAsksTheTimer)
{
    PaidActionMgr::get_Instance()->SetEntry(UnitRefineWindow::kBuyUsesAction, 1, 0, 0, 0);
    window->BuyMoreUses();
    ASSERT_EQ(RefineSent().size(), 1u);
    EXPECT_EQ(RefineSent()[0].code, 3031);
    EXPECT_EQ(RefineSent()[0].body, (std::vector<uint8_t>{UnitRefineWindow::kBuyUsesAction, 0, 0}));

    window->currencyTextA = NewText("Gold");
    window->currencyTextB = NewText("Gems");
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 1200);
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 45);
    for (bool ok : {false, true})
    {
        RefineSent().clear();
        RefineTips().clear();
        window->OnPaidActionDone(ok, UnitRefineWindow::kBuyUsesAction);
        EXPECT_EQ(System::String::ToUtf8(window->currencyTextA->get_text()), ok ? "1200" : "");
        EXPECT_EQ(System::String::ToUtf8(window->currencyTextB->get_text()), ok ? "45" : "");
        EXPECT_EQ(RefineTips(), std::vector<std::string>{"7 #21541"});
        // The timer is unknown: asked with 4/130 (one key, the timer's).
        ASSERT_EQ(RefineSent().size(), 1u) << ok;
        EXPECT_EQ(RefineSent()[0].code, 4130);
        EXPECT_EQ(RefineSent()[0].body, (std::vector<uint8_t>{1, UnitRefineWindow::kTimerKey}));
        PlayerVarMgr::DestroyInstance();
    }
}

TEST_F(UnitRefineWindowTest, AStatAtOrAboveItsMaximumReadsRed)
{
    auto colour = [](const char* text, int r, int g, int b) {
        return System::String::ToUtf8(
            TextUtil::Colorize(System::String::NewUtf8(text), r / 255.0f, g / 255.0f, b / 255.0f, 1.0f));
    };
    struct Case
    {
        uint32_t current, maximum;
        bool red;
    } cases[] = {{0, 10, false}, {9, 10, false}, {10, 10, true}, {11, 10, true}, {0, 0, true}};
    for (const Case& c : cases)
    {
        const UnitRefineWindow::StatPair pair = UnitRefineWindow::FormatStatPair(c.current, c.maximum);
        const std::string current = std::to_string(c.current);
        EXPECT_EQ(System::String::ToUtf8(pair.current),
                  c.red ? colour(current.c_str(), 225, 75, 75) : colour(current.c_str(), 113, 192, 105))
            << c.current << "/" << c.maximum;
        EXPECT_EQ(System::String::ToUtf8(pair.maximum), std::to_string(c.maximum));
    }
}

TEST_F(UnitRefineWindowTest, StrengthsOneToThreeDrawFlippedRedBarsAndFourToSixUprightGreenOnes)
{
    window->attributeNameTexts = System::ArrayOf<NuvraEngine::UI::Text*>::New(3);
    window->rangeTexts = System::ArrayOf<NuvraEngine::UI::Text*>::New(3);
    window->attributeBars = System::ArrayOf<NuvraEngine::UI::Graphic*>::New(3);
    window->attributeNameTexts->At(0) = NewText("Name0");
    window->rangeTexts->At(0) = NewText("Range0");
    NuvraEngine::GameObject* barObject = NewObject("Bar0");
    barObject->AddComponent<NuvraEngine::RectTransform>();
    window->attributeBars->At(0) = barObject->AddComponent<NuvraEngine::UI::Image>();
    struct Case
    {
        uint8_t strength;
        const char* range;
        float length; // the bar's length factor
        bool gain;
    } cases[] = {
        {1, "-8~10%", 3, false}, {2, "-4~6%", 2, false}, {3, "-1~3%", 1, false},
        {4, "+1~3%", 1, true},   {5, "+4~6%", 2, true},  {6, "+8~10%", 3, true},
    };
    for (const Case& c : cases)
    {
        // Alphas are kept: each case starts from a half-transparent widget.
        window->rangeTexts->At(0)->set_color(NuvraEngine::Color{0.5f, 0.5f, 0.5f, 0.5f});
        window->attributeBars->At(0)->set_color(NuvraEngine::Color{0.5f, 0.5f, 0.5f, 0.25f});
        window->ShowAttributeBar(0, 7, c.strength);
        const int s = c.strength;
        EXPECT_EQ(System::String::ToUtf8(window->attributeNameTexts->At(0)->get_text()), "#20047") << s;
        EXPECT_EQ(System::String::ToUtf8(window->rangeTexts->At(0)->get_text()), c.range) << s;
        NuvraEngine::RectTransform* bar = window->attributeBars->At(0)->get_rectTransform();
        EXPECT_FLOAT_EQ(bar->get_sizeDelta().x, 36.0f * c.length) << s;
        EXPECT_FLOAT_EQ(bar->get_sizeDelta().y, 36.0f) << s;
        EXPECT_FLOAT_EQ(bar->get_localPosition().x, c.length * 14.0f - 20.0f) << s;
        const NuvraEngine::Vector3 scale = bar->get_localScale();
        EXPECT_FLOAT_EQ(scale.x, 0.8f);
        EXPECT_FLOAT_EQ(scale.y, c.gain ? 0.8f : -0.8f) << s;
        const NuvraEngine::Color barColour = window->attributeBars->At(0)->get_color();
        const NuvraEngine::Color rangeColour = window->rangeTexts->At(0)->get_color();
        for (const NuvraEngine::Color& colour : {barColour, rangeColour})
        {
            EXPECT_EQ(colour.r, c.gain ? 0.0f : 1.0f) << s;
            EXPECT_EQ(colour.g, c.gain ? 1.0f : 0.0f) << s;
            EXPECT_EQ(colour.b, 0.0f) << s;
        }
        EXPECT_EQ(barColour.a, 0.25f);
        EXPECT_EQ(rangeColour.a, 0.5f);
    }
    // Outside 1-6 the name alone: the bar and its range stay as the last strength left them;
    // a bar index past the widgets is passed over.
    for (uint8_t strength : {0, 7})
    {
        window->ShowAttributeBar(0, 3, strength);
        EXPECT_EQ(System::String::ToUtf8(window->attributeNameTexts->At(0)->get_text()), "#20043");
        EXPECT_EQ(System::String::ToUtf8(window->rangeTexts->At(0)->get_text()), "+8~10%");
        EXPECT_FLOAT_EQ(window->attributeBars->At(0)->get_rectTransform()->get_sizeDelta().x, 108.0f);
    }
    window->ShowAttributeBar(1, 3, 2);
    window->ShowAttributeBar(5, 3, 2);
}

// The countdown from 3596 s ago: at 01:00:00 left one use comes back, once, and the timer is
// asked again (4/130); ticks after the mark neither add a use nor ask again.
TEST_F(UnitRefineWindowTest, TheCountdownsHourMarkAddsOneUseOnceAndAsksTheTimerAgain)
{
    const System::DateTime now = System::DateTime::Create(2026, 5, 4, 12, 0, 0);
    auto* timers = Runtime::New<DoubleVarEntries>();
    timers->Set(UnitRefineWindow::kTimerKey,
                DoubleVarEntry{UnitRefineWindow::kTimerKey, now.AddSeconds(-3596).ToOADate()});
    window->countdownText = NewText("Countdown");
    window->OnTimersAt(timers, now);
    ASSERT_EQ(window->GetFreeUses(), 0);
    RefineSent().clear();
    const char* shown[] = {"01:00:03", "01:00:02", "01:00:01", "01:00:00", "00:59:59", "00:59:58"};
    const uint8_t uses[] = {0, 0, 0, 1, 1, 1};
    const size_t asked[] = {0, 0, 0, 1, 1, 1};
    for (int32_t tick = 0; tick < 6; ++tick)
    {
        window->CountdownTick();
        EXPECT_EQ(System::String::ToUtf8(window->countdownText->get_text()), shown[tick]) << tick;
        EXPECT_EQ(window->GetFreeUses(), uses[tick]) << tick;
        EXPECT_EQ(RefineSent().size(), asked[tick]) << tick;
    }
    EXPECT_EQ(RefineSent()[0].code, 4130);
    EXPECT_FALSE(window->IsCountdownRunning());
}

TEST_F(UnitRefineWindowTest, TheHighlightBlinksItsGraphicsAndSwitchingItOffStopsTheBlinkAndTheCountdown)
{
    window->blinkGraphicsA = System::ArrayOf<NuvraEngine::UI::Graphic*>::New(3);
    window->blinkGraphicsB = System::ArrayOf<NuvraEngine::UI::Graphic*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        window->blinkGraphicsA->At(i) = NewObject("BlinkA")->AddComponent<NuvraEngine::UI::Image>();
        window->blinkGraphicsB->At(i) = NewObject("BlinkB")->AddComponent<NuvraEngine::UI::Image>();
        window->blinkGraphicsA->At(i)->set_color(NuvraEngine::Color{1, 1, 1, 0.5f});
        window->blinkGraphicsB->At(i)->set_color(NuvraEngine::Color{1, 1, 1, 0.5f});
    }
    window->selectedMarker = NewObject("Marker");
    window->selectedMarker->SetActive(false);
    window->idleBehaviour = NewObject("Idle")->AddComponent<NuvraEngine::UI::Image>();
    auto alphas = [&] {
        std::string text;
        for (auto* graphics : {window->blinkGraphicsA, window->blinkGraphicsB})
            for (int32_t i = 0; i < 3; ++i)
                text += std::to_string(static_cast<int>(graphics->At(i)->get_color().a * 100.0f + 0.5f)) + " ";
        return text;
    };

    window->SetHighlight(true);
    EXPECT_TRUE(window->selectedMarker->get_activeSelf());
    EXPECT_FALSE(window->idleBehaviour->get_enabled());
    EXPECT_EQ(alphas(), "100 100 100 0 0 0 ");
    // Each tick swaps the ends after a 1 s delay, over 1 s.
    window->BlinkTick();
    ASSERT_NE(window->GetLastTween(0), nullptr);
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_EQ(alphas(), "100 100 100 0 0 0 ");
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_EQ(alphas(), "0 0 0 100 100 100 ");
    window->BlinkTick();
    DG::Tweening::DOTween::ManualUpdate(1.5f);

    // Off mid-fade: the fades stop where they are; the countdown is cancelled with the blink.
    const System::DateTime now = System::DateTime::Create(2026, 5, 4, 12, 0, 0);
    auto* timers = Runtime::New<DoubleVarEntries>();
    timers->Set(UnitRefineWindow::kTimerKey,
                DoubleVarEntry{UnitRefineWindow::kTimerKey, now.AddSeconds(-100).ToOADate()});
    window->OnTimersAt(timers, now);
    ASSERT_TRUE(window->IsCountdownRunning());
    window->SetHighlight(false);
    const std::string stopped = alphas();
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_EQ(alphas(), stopped);
    EXPECT_FALSE(window->selectedMarker->get_activeSelf());
    EXPECT_TRUE(window->idleBehaviour->get_enabled());
    EXPECT_FALSE(window->IsHighlighted());
    EXPECT_FALSE(window->IsCountdownRunning());
}

// The cost display of the mode, the refine count's label from pair variable 29 (used, maximum):
// (0, 0) until it is known, then the refines left of the maximum; the mark shows while refines
// remain; an answer without the key changes nothing.
TEST_F(UnitRefineWindowTest, TheCostsShowTheModesObjectAndTheRefineCountLeft)
{
    texts.Set(UnitRefineWindow::kRefineCountText, "{0}/{1}");
    window->costObjects = System::ArrayOf<NuvraEngine::GameObject*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        window->costObjects->At(i) = NewObject("Cost");
    window->refineCountText = NewText("Count");
    window->refineMark = NewObject("Mark");
    GiveUses(0); // paid mode: no uses, no tickets
    window->ShowCosts();
    EXPECT_FALSE(window->costObjects->At(0)->get_activeSelf());
    EXPECT_FALSE(window->costObjects->At(1)->get_activeSelf());
    EXPECT_TRUE(window->costObjects->At(2)->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(window->refineCountText->get_text()), "0/0");
    ASSERT_EQ(RefineSent().size(), 1u);
    EXPECT_EQ(RefineSent()[0].code, 4106);
    EXPECT_EQ(RefineSent()[0].body, (std::vector<uint8_t>{1, UnitRefineWindow::kRenewKey}));

    struct Case
    {
        bool hasKey;
        uint8_t used, maximum;
        const char* label;
        bool available;
    } cases[] = {{true, 3, 5, "2/5", true}, {false, 0, 0, "2/5", true}, {true, 5, 5, "0/5", false}};
    for (const Case& c : cases)
    {
        auto* counts = Runtime::New<PairVarEntries>();
        if (c.hasKey)
            counts->Set(UnitRefineWindow::kRenewKey, PairVarEntry{UnitRefineWindow::kRenewKey, c.used, c.maximum});
        else
            counts->Set(23, PairVarEntry{23, 1, 9});
        window->OnRenewCount(true, counts);
        EXPECT_EQ(System::String::ToUtf8(window->refineCountText->get_text()), c.label);
        EXPECT_EQ(window->IsRefineAvailable(), c.available);
        EXPECT_EQ(window->refineMark->get_activeSelf(), c.available);
    }
    EXPECT_EQ(window->GetRefinesUsed(), 5);
}

// The apply: no option selected asks for one (tip 21039); too little of resource kind 3 for the
// apply's cost is a shortage; fifteen applies offer the extra purchase: its price, the count of
// key 23, then the message 21046 when none is left or the dialog whose second button buys.
TEST_F(UnitRefineWindowTest, TheApplyAsksForAnOptionChecksTheCostAndOffersTheExtraPurchaseAfterFifteen)
{
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    auto* dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    texts.Set(UnitRefineWindow::kExtraBodyText, "{0} for {1}/{2}");
    PaidActionMgr::get_Instance()->SetEntry(UnitRefineWindow::kApplyAction, 3, 10, 0, 0);
    PaidActionMgr::get_Instance()->SetEntry(UnitRefineWindow::kBuyUsesAction, 1, 50, 0, 0);
    window->RequestActionCost(UnitRefineWindow::kApplyAction, nullptr);
    ASSERT_EQ(window->GetApplyCost(), 10);
    window->SetSelectedUnit(4);
    auto used = [&](uint8_t count) {
        auto* counts = Runtime::New<PairVarEntries>();
        counts->Set(UnitRefineWindow::kRenewKey, PairVarEntry{UnitRefineWindow::kRenewKey, count, 20});
        window->OnRenewCount(true, counts);
    };
    struct Case
    {
        uint8_t slot;
        uint8_t used;
        uint32_t amount; // of resource kind 3
        const char* tip;
        bool shortage;
        int32_t sent;
        std::vector<uint8_t> body;
    } cases[] = {
        {0, 3, 100, "7 #21039", false, 0, {}},
        {2, 3, 9, nullptr, true, 0, {}},
        {2, 3, 10, nullptr, false, 3031, {UnitRefineWindow::kApplyAction, 0, 0, 4, 2}},
        {0, 15, 100, nullptr, false, 4106, {1, UnitRefineWindow::kExtraKey}},
    };
    for (const Case& c : cases)
    {
        RefineSent().clear();
        RefineTips().clear();
        PaidActionMgr::get_Instance()->Reset();
        PaidActionMgr::get_Instance()->SetEntry(UnitRefineWindow::kApplyAction, 3, 10, 0, 0);
        PaidActionMgr::get_Instance()->SetEntry(UnitRefineWindow::kBuyUsesAction, 1, 50, 0, 0);
        window->SelectSlot(c.slot);
        used(c.used);
        PlayerDataMgr::get_Instance()->SetResourceAmount(3, c.amount);
        const int32_t shortages = PurchaseOfferMgr::get_Instance()->GetShortageCount();
        window->OnApply();
        const int s = c.slot * 100 + c.used;
        EXPECT_EQ(RefineTips(), c.tip != nullptr ? std::vector<std::string>{c.tip} : std::vector<std::string>{}) << s;
        EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageCount(), shortages + (c.shortage ? 1 : 0)) << s;
        ASSERT_EQ(RefineSent().size(), c.sent != 0 ? 1u : 0u) << s;
        if (c.sent != 0)
        {
            EXPECT_EQ(RefineSent()[0].code, c.sent) << s;
            EXPECT_EQ(RefineSent()[0].body, c.body) << s;
        }
    }
    EXPECT_EQ(window->GetExtraCost(), 50);

    // The count of extra purchases: 2 of 5 used gives the dialog; its second button buys.
    auto extra = [&](uint8_t usedExtra) {
        auto* counts = Runtime::New<PairVarEntries>();
        counts->Set(UnitRefineWindow::kExtraKey, PairVarEntry{UnitRefineWindow::kExtraKey, usedExtra, 5});
        window->OnExtraCount(true, counts);
    };
    RefineSent().clear();
    RefineTips().clear();
    extra(2);
    EXPECT_TRUE(RefineTips().empty());
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "#21046");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), "50 for 3/5");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(1)), "#20002");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(2)), "#20005");
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 50);
    dialog->PressMessageButton(2);
    ASSERT_EQ(RefineSent().size(), 1u);
    EXPECT_EQ(RefineSent()[0].code, 3031);
    EXPECT_EQ(RefineSent()[0].body, (std::vector<uint8_t>{UnitRefineWindow::kBuyUsesAction, 0, 0}));
    // All used: the message alone, nothing sent.
    RefineSent().clear();
    extra(5);
    EXPECT_EQ(RefineTips(), std::vector<std::string>{"7 #21046"});
    EXPECT_TRUE(RefineSent().empty());
    UIMgr::ResetStatics();
}

// Touches on the option models: the name's third character names the slot; an empty slot or a
// name without a slot digit is ignored; a digit name outside the three model names leaves the
// selection; a 4/31 that empties the selected slot clears it and the highlight.
TEST_F(UnitRefineWindowTest, TouchingAnOptionsModelSelectsItsSlotAndAnEmptiedSlotLosesIt)
{
    window->optionHighlights = System::ArrayOf<NuvraEngine::Behaviour*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        window->optionHighlights->At(i) = NewObject("Highlight")->AddComponent<NuvraEngine::UI::Image>();
    window->selectedMarker = NewObject("Marker");
    window->selectedMarker->SetActive(false);
    const uint16_t offered[3] = {11, 12, 0};
    window->OnOptionIds(offered);
    auto lit = [&] {
        std::string text;
        for (int32_t i = 0; i < 3; ++i)
            text += window->optionHighlights->At(i)->get_enabled() ? "1" : "0";
        return text;
    };
    for (int32_t i = 0; i < 3; ++i)
        window->optionHighlights->At(i)->set_enabled(false);
    struct Case
    {
        const char* name; // null: no object
        uint8_t slot;
        const char* highlights;
        bool marker;
        bool animates; // the touch switches a highlight on and plays the models' states
    } cases[] = {
        {nullptr, 0, "000", false, false},
        {"md3Model", 0, "000", false, false}, // slot 3 is empty
        {"ab", 0, "000", false, false},
        {"md2Model", 2, "010", true, true},
        {"md1Other", 2, "010", true, true}, // not a model name: the selection stays
        {"md9Model", 2, "010", true, false},
        {"md1Model", 1, "100", true, true},
    };
    static std::vector<std::string> s_States;
    s_States.clear();
    UnitRefineWindow::SetModelHooks({nullptr, nullptr, [](int32_t slot, int32_t kind) {
        s_States.push_back(std::to_string(slot) + ":" + std::to_string(kind));
    }});
    // The models' states at each touch: the previous selection's back to 0, the new one's 9-11,
    // then 1.
    const auto chosen = [](const std::vector<std::string>& states, size_t at, int32_t slot) {
        const std::string prefix = std::to_string(slot) + ":";
        return at < states.size() && states[at].rfind(prefix, 0) == 0 &&
               (states[at] == prefix + "9" || states[at] == prefix + "10" || states[at] == prefix + "11");
    };
    for (const Case& c : cases)
    {
        s_States.clear();
        window->OnModelClick(c.name != nullptr ? NewObject(c.name) : nullptr);
        if (!c.animates)
        {
            EXPECT_TRUE(s_States.empty()) << (c.name != nullptr ? c.name : "null");
        }
        else
        {
            // After the first selection the previous one is target 2 (model slot 1).
            const bool first = std::string(c.name) == "md2Model";
            const size_t at = first ? 0 : 1;
            if (!first)
            {
                EXPECT_EQ(s_States.front(), "1:0") << c.name;
            }
            EXPECT_TRUE(chosen(s_States, at, c.slot - 1)) << c.name;
            ASSERT_EQ(s_States.size(), at + 2) << c.name;
            EXPECT_EQ(s_States.back(), std::to_string(c.slot - 1) + ":1") << c.name;
        }
        const std::string what = c.name != nullptr ? c.name : "null";
        EXPECT_EQ(window->GetSelectedSlot(), c.slot) << what;
        EXPECT_EQ(lit(), c.highlights) << what;
        EXPECT_EQ(window->selectedMarker->get_activeSelf(), c.marker) << what;
        EXPECT_EQ(window->IsHighlighted(), c.marker) << what;
    }
    EXPECT_EQ(window->GetPreviousSlot(), 1);
    UnitRefineWindow::SetModelHooks({});

    const uint16_t emptied[3] = {0, 12, 13};
    window->OnOptionIds(emptied);
    EXPECT_EQ(window->GetSelectedSlot(), 0);
    EXPECT_EQ(lit(), "000");
    EXPECT_FALSE(window->selectedMarker->get_activeSelf());
}
