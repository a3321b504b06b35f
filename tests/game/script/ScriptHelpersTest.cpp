// The helpers the scripts and the windows share: the delayed call's two steps and the two
// button-click binders.
#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/script/ActionArgs.h"
#include "game/script/ClickBinder.h"
#include "game/script/ClickRelay.h"
#include "game/script/DelayedCall.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "tests/game/script/EventScriptTestSupport.h"

#include <string>
#include <vector>

namespace
{
using NuvraEngine::UI::Button;

// The callbacks are plain functions bound without a target, so they have no object of their own to
// write to and share this log. The fixture empties it before each test, which lets a test compare
// the whole log or its size.
std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}
void Called()
{
    Heard().push_back("called");
}
// A null argument is logged under a different word, so a callback that is called with the wrong
// argument does not pass for a correct call.
void OnButton(Button* button)
{
    Heard().push_back(button == nullptr ? "button none" : "button");
}
void OnOtherButton(Button*)
{
    Heard().push_back("other");
}
void OnObject(NuvraEngine::GameObject* object)
{
    Heard().push_back(object == nullptr ? "object none" : "object " + System::String::ToUtf8(object->get_name()));
}
void OnIndexed(NuvraEngine::GameObject*, int32_t index)
{
    Heard().push_back("index " + std::to_string(index));
}

// Makes a delegate of class D from a function fixed at compile time, with a null target. The cast
// to D holds because D's own class is the one handed to Of.
template <class D, auto F>
D* Callback()
{
    return static_cast<D*>(System::Delegate::Of<F>(Runtime::ClassOf<D>(), nullptr));
}

class ScriptHelpersTest : public ApiTest
{
protected:
    ScriptHelpersTest() { Heard().clear(); }
};
} // namespace

// The test steps the call by hand, so no 1.5 seconds pass. The first MoveNext yields the wait, the
// second makes the call and returns false, and a third returns false without calling again.
TEST_F(ScriptHelpersTest, ADelayedCallWaitsItsSecondsThenCallsOnce)
{
    DelayedCall* call = Runtime::New<DelayedCall>(1.5f, Callback<DelayedAction, &Called>());
    ASSERT_TRUE(call->MoveNext());
    EXPECT_NE(dynamic_cast<NuvraEngine::WaitForSeconds*>(call->get_Current()), nullptr);
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(call->MoveNext());
    EXPECT_FALSE(call->MoveNext());
    EXPECT_EQ(Heard(), std::vector<std::string>{"called"});
    // Exceptions are thrown as pointers here, so the expected type has to be the pointer.
    EXPECT_THROW(call->Reset(), System::Exception*);
    // Disposed before its call: nothing is called.
    DelayedCall* disposed = Runtime::New<DelayedCall>(1.0f, Callback<DelayedAction, &Called>());
    ASSERT_TRUE(disposed->MoveNext());
    disposed->Dispose();
    EXPECT_FALSE(disposed->MoveNext());
    // The one entry is still that of the first call; the disposed one added nothing.
    EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(ScriptHelpersTest, TheRelayBindsAButtonWithoutListenersOnlyAndUnbindsIt)
{
    Button* button = NewObject("Relayed")->AddComponent<Button>();
    ClickRelay* relay = Runtime::New<ClickRelay>();
    relay->Bind(button, Callback<ButtonCallback, &OnButton>());
    button->get_onClick()->Invoke();
    EXPECT_EQ(Heard(), std::vector<std::string>{"button"});
    // A button that has a listener already keeps it: the second relay binds nothing.
    ClickRelay* second = Runtime::New<ClickRelay>();
    second->Bind(button, Callback<ButtonCallback, &OnOtherButton>());
    // A refused Bind keeps no callback either, so the null tells the caller that nothing was
    // bound. The next click then logs "button" a second time and not "other".
    EXPECT_EQ(second->GetCallback(), nullptr);
    button->get_onClick()->Invoke();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"button", "button"}));
    relay->Unbind(button);
    EXPECT_EQ(relay->GetCallback(), nullptr);
    button->get_onClick()->Invoke();
    // After Unbind neither way reaches the callback: the click finds no listener, and the direct
    // Invoke finds no callback to call. The count stays at 2.
    relay->Invoke(button);
    EXPECT_EQ(Heard().size(), 2u);
    // Without a button nothing is bound.
    relay->Bind(nullptr, Callback<ButtonCallback, &OnButton>());
    EXPECT_EQ(relay->GetCallback(), nullptr);
}

TEST_F(ScriptHelpersTest, TheBinderHandsOnTheButtonsObjectAndItsIndex)
{
    Button* button = NewObject("Row")->AddComponent<Button>();
    ClickBinder* binder = Runtime::New<ClickBinder>();
    // Until SetIndex is called the index is -1, which no row numbered from 0 can have.
    EXPECT_EQ(binder->GetIndex(), -1);
    binder->SetIndex(3);
    binder->BindClick(button, Callback<ClickCallback, &OnObject>());
    binder->BindIndexedClick(button, Callback<IndexedClickCallback, &OnIndexed>());
    // Without a callback no listener is added.
    binder->BindClick(button, nullptr);
    // The null bind before this click did not replace the stored callback either, since "object
    // Row" is still heard.
    button->get_onClick()->Invoke();
    // Each binding listens: the two listeners each call both callbacks.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"object Row", "index 3", "object Row", "index 3"}));
    binder->Unbind(button);
    button->get_onClick()->Invoke();
    // One Unbind removes both listeners. Had one been left, this click would have logged again.
    EXPECT_EQ(Heard().size(), 4u);
}

// The plain range tests include both bounds and, unlike the arguments' unsigned test, take
// negative bounds and values as they are.
TEST_F(ScriptHelpersTest, TheRangeTestsIncludeBothBounds)
{
    struct Case
    {
        int32_t value;
        int32_t low;
        int32_t high;
        bool in;
    };
    // The row 0 in 1..0 has its bounds reversed and holds nothing. The last row puts the highest
    // 32-bit value on the upper bound, where a test that added one to the bound would overflow.
    for (const Case& c : std::vector<Case>{{5, 5, 9, true}, {9, 5, 9, true}, {10, 5, 9, false}, {4, 5, 9, false},
                                           {-3, -5, 0, true}, {0, 1, 0, false}, {2147483647, 0, 2147483647, true}})
        EXPECT_EQ(ActionArgs::InRange(c.value, c.low, c.high), c.in) << c.value << " in " << c.low << ".." << c.high;
    EXPECT_FALSE(ActionArgs::Within(-3, 0, 5));
    // The bounds come first and the value last, the other way round from InRange, so the two calls
    // cannot be swapped by name alone.
    EXPECT_TRUE(ActionArgs::InRangeFloat(1, 3, 1.0f));
    EXPECT_TRUE(ActionArgs::InRangeFloat(1, 3, 3.0f));
    EXPECT_FALSE(ActionArgs::InRangeFloat(1, 3, 3.001f));
    EXPECT_FALSE(ActionArgs::InRangeFloat(1, 3, 0.999f));
}

// The rows of a unit id in slot order (key 0 finds none, not the empty slots), and the main
// unit's level block as one 64-bit value.
TEST_F(ScriptHelpersTest, ThePlayersRowsByKeyAndTheFirstRowsValue)
{
    PlayerDataMgr::DestroyInstance();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    auto unit = [](uint16_t id, int32_t level, int32_t exp) {
        PlayerRow row;
        row.dataId = id;
        row.valueA = level;
        row.valueB = exp;
        return row;
    };
    player->StoreUnit(0, unit(7, 30, -1));
    player->StoreUnit(4, unit(12, 5, 0));
    player->StoreUnit(2, unit(12, 8, 0));
    player->StoreUnit(99, unit(12, 1, 0));

    // The units of id 12 were stored in the order of slots 4, 2, 99. The rows come back by slot as
    // 2, 4, 99, hence the levels 8, 5, 1.
    System::ArrayOf<PlayerRow>* rows = player->GetRowsWithKey(12);
    ASSERT_EQ(rows->GetLength(), 3);
    EXPECT_EQ(std::vector<int32_t>({rows->At(0).valueA, rows->At(1).valueA, rows->At(2).valueA}), std::vector<int32_t>({8, 5, 1}));
    EXPECT_EQ(player->GetRowsWithKey(7)->GetLength(), 1);
    EXPECT_EQ(player->GetRowsWithKey(0)->GetLength(), 0);
    // An id that no row has gives an empty array and not null, so the length can be read without a
    // check.
    EXPECT_EQ(player->GetRowsWithKey(13)->GetLength(), 0);
    // The level fills the low 32 bits and the experience the high 32: 30 is 0x1E, and -1 is
    // 0xFFFFFFFF. The negative value shows that the upper half is carried bit by bit.
    EXPECT_EQ(player->GetFirstRowValue(), 0xFFFFFFFF0000001Eull);
    PlayerDataMgr::DestroyInstance();
    // A new instance has no units, and the value is then 0.
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetFirstRowValue(), 0u);
    PlayerDataMgr::DestroyInstance();
}
