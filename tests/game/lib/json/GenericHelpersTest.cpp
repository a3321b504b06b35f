// The generic list, search and conversion helpers of the library's utility classes.
#include "game/lib/json/CollectionSupportGeneric.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/IDisposable.h"
#include "game/lib/json/TryInvoke.h"
#include "game/lib/json/TypeConversionGeneric.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Json::CollectionSupport;
using JsonTest::Outcome;
using JsonTest::Str;
using TextItems = System::Collections::Generic::List<System::String*>;

// A nullptr entry becomes a null item and is not passed to Str. The default-value checks rely on
// this to tell a null item from an empty text.
TextItems* Texts(std::initializer_list<const char*> items)
{
    TextItems* list = Runtime::New<TextItems>();
    for (const char* item : items)
        list->Add(item == nullptr ? nullptr : Str(item));
    return list;
}

// Items are joined without a separator, so {"ab"} and {"a", "b"} look alike. The expected texts
// therefore prove order and content, but not the item boundaries.
std::string Joined(TextItems* list)
{
    std::string text;
    for (int32_t i = 0; i < list->GetCount(); ++i)
        text += JsonTest::Utf8(list->Get(i));
    return text;
}

TEST(GenericListHelpersTest, SlicesCountFromTheEndAndStep)
{
    // An empty optional stands for an argument that is left out.
    struct Case
    {
        std::optional<int32_t> start, end, step;
        const char* expected;
    };
    // Negative positions count from the end: with four items, start -2 becomes 2 and gives "cd",
    // and end -1 becomes 3 and gives "abc". Positions out of range are clamped: -9 and 9 become 0
    // and 4, and step 3 then picks items 0 and 3, "ad". A start behind the end gives an empty
    // list.
    const Case cases[] = {
        {{}, {}, {}, "abcd"}, {-2, {}, {}, "cd"}, {{}, -1, {}, "abc"}, {{}, {}, 2, "ac"}, {3, 1, {}, ""}, {-9, 9, 3, "ad"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joined(CollectionSupport::SliceRange(Texts({"a", "b", "c", "d"}), c.start, c.end, c.step)), c.expected);
    // A step of 0 is refused even when the list is empty and no step would be taken.
    EXPECT_EQ(Outcome([] { CollectionSupport::SliceRange(Texts({}), {}, {}, 0); }), "ArgumentException");
    // The item type is written out because it cannot be deduced from nullptr.
    EXPECT_EQ(Outcome([] { CollectionSupport::SliceRange<System::String*>(nullptr, {}, {}); }), "ArgumentNullException");
}

TEST(GenericListHelpersTest, CombinesComparesAndPicksItems)
{
    // The last list varies fastest, so the first item of the first list is paired with x and y
    // before the second one follows.
    auto* product = CollectionSupport::CrossProduct<System::String*>({Texts({"1", "2"}), Texts({"x", "y"})});
    std::string combinations;
    for (int32_t i = 0; i < product->GetCount(); ++i)
        combinations += Joined(product->Get(i)) + " ";
    EXPECT_EQ(combinations, "1x 1y 2x 2y ");
    // One empty list leaves no combination at all.
    EXPECT_EQ(CollectionSupport::CrossProduct<System::String*>({Texts({"1"}), Texts({})})->GetCount(), 0);

    EXPECT_TRUE(CollectionSupport::ListsEqual<System::String*>(nullptr, nullptr));
    // A null list equals another null list but not an empty one.
    EXPECT_FALSE(CollectionSupport::ListsEqual<System::String*>(nullptr, Texts({})));
    EXPECT_TRUE(CollectionSupport::ListsEqual(Texts({"a", "b"}), Texts({"a", "b"})));
    EXPECT_FALSE(CollectionSupport::ListsEqual(Texts({"a", "b"}), Texts({"a", "c"})));

    EXPECT_EQ(Outcome([] { CollectionSupport::GetOnlyItem(Texts({})); }), "Exception");
    // The flag permits an empty list and nothing more. Two items still raise an error.
    EXPECT_EQ(Outcome([] { CollectionSupport::GetOnlyItem(Texts({"a", "b"}), true); }), "Exception");
    EXPECT_EQ(CollectionSupport::GetOnlyItem(Texts({}), true), nullptr);
    // The variable starts with a text to show that the failed attempt overwrites it with null.
    System::String* item = Str("left");
    EXPECT_FALSE(CollectionSupport::TryGetOnlyItem<System::String*>(nullptr, false, item));
    EXPECT_EQ(item, nullptr);

    EXPECT_TRUE(Json::TypeFacts::AllItemsDefault(CollectionSupport::MakeList<int32_t>({0, 0})));
    // The default of a reference type is null, so an empty text counts as a value.
    EXPECT_TRUE(Json::TypeFacts::AllItemsDefault(Texts({nullptr})));
    EXPECT_FALSE(Json::TypeFacts::AllItemsDefault(Texts({""})));
    EXPECT_TRUE(CollectionSupport::IsEmptyOrAllDefault<int32_t>(nullptr));

    // The first occurrence stays and later ones go, which keeps the order of the source.
    EXPECT_EQ(Joined(CollectionSupport::WithoutDuplicates(Texts({"a", "b", "a"}))), "ab");
    EXPECT_EQ(Joined(CollectionSupport::Subtract(Texts({"a", "b", "c"}), Texts({"b"}))), "ac");
    // The lengths are the keys: "a" and "c" share group 1 in source order, and "bb" goes to group
    // 2.
    auto* groups = CollectionSupport::GroupByKey<int32_t, System::String*>(
        Texts({"a", "bb", "c"}), [](System::String* text) { return text->GetLength(); });
    EXPECT_EQ(Joined(groups->Get(1)), "ac");
}

TEST(GenericSearchHelpersTest, FindsByTextForgivingCaseOnlyWhenUnambiguous)
{
    auto self = [](System::String* text) { return text; };
    // No item matches "ID" exactly and two match when case is ignored, so the answer is null. An
    // exact match wins over a second candidate, and a sole match that ignores case is accepted.
    EXPECT_EQ(CollectionSupport::FindByText<System::String*>(Texts({"Id", "id"}), self, Str("ID")), nullptr);
    EXPECT_EQ(JsonTest::Utf8(CollectionSupport::FindByText<System::String*>(Texts({"Id", "id"}), self, Str("id"))), "id");
    EXPECT_EQ(JsonTest::Utf8(CollectionSupport::FindByText<System::String*>(Texts({"Name"}), self, Str("name"))), "Name");
    EXPECT_EQ(Outcome([&] { CollectionSupport::FindByText<System::String*>(nullptr, self, Str("a")); }), "ArgumentNullException");

    int32_t visits = 0;
    // A null source is treated as empty, while a source that cannot be enumerated, such as a boxed
    // number, raises an error.
    CollectionSupport::ForEachReflective<System::String*>(nullptr, [&](System::String*) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(Outcome([] { CollectionSupport::ForEachReflective<int32_t>(Runtime::Box(5), [](int32_t) {}); }),
              "ArgumentException");

    TextItems* list = Texts({"b"});
    // "b" is already present, so the answer is false, yet "a" is still appended. The second "a" is
    // then a duplicate too, and the list ends as "ba".
    EXPECT_FALSE(CollectionSupport::AppendAllDistinct(list, Texts({"a", "b", "a"})));
    EXPECT_EQ(Joined(list), "ba");
    EXPECT_EQ(CollectionSupport::FindIndex(list, Str("a")), 1);
    // The predicate would end the process if called, so an empty list must give -1 without asking
    // it.
    EXPECT_EQ(CollectionSupport::FindIndexWhere(Texts({}), [](System::String*) -> bool { std::abort(); }), -1);

    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireNonEmpty(Texts({}), "items"); }), "ArgumentException");
    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireNonEmpty<System::String*>(nullptr, "items"); }), "ArgumentNullException");
}

// An enumerable whose enumerator method answers null, and one whose enumerator counts its
// disposals and yields a text, then a number.
class NoEnumerator final : public System::Object, public System::Collections::IEnumerable
{
public:
    System::Collections::IEnumerator* GetEnumerator() override { return nullptr; }
};

// MoveNext succeeds for steps 1 and 2 and fails from step 3 on. Current depends on the step that
// MoveNext has set and does not advance it.
class DisposedCursor final : public System::Collections::IEnumerator, public System::IDisposable
{
public:
    int32_t disposals = 0;
    int32_t step = 0;
    bool MoveNext() override { return ++step <= 2; }
    System::Object* get_Current() override { return step == 1 ? static_cast<System::Object*>(Str("one")) : Runtime::Box(int32_t{2}); }
    void Dispose() override { ++disposals; }
};

class DisposedItems final : public System::Object, public System::Collections::IEnumerable
{
public:
    // The cursor is part of the object and is handed out by address, so its disposals can be read
    // after the walk. It is never reset, so one object serves one walk.
    DisposedCursor cursor;
    System::Collections::IEnumerator* GetEnumerator() override { return &cursor; }
};

// This must run before the first Runtime::New of either class.
void RegisterEnumerables()
{
    static const bool s_Done = [] {
        Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("JsonEnumerableTests.dll");
        Runtime::RegisterClass<NoEnumerator, System::Object>(image, "EnumerableTests", "NoEnumerator");
        Runtime::RegisterClass<DisposedItems, System::Object>(image, "EnumerableTests", "DisposedItems");
        return true;
    }();
    (void)s_Done;
}

TEST(GenericSearchHelpersTest, ItemsOfATypeAndUntypedEnumerators)
{
    auto* mixed = Runtime::New<System::Collections::Generic::List<System::Object*>>();
    mixed->Add(Str("a"));
    mixed->Add(Runtime::Box(int32_t{1}));
    mixed->Add(nullptr);
    mixed->Add(Str("b"));
    System::Collections::Generic::IEnumerable<System::String*>* texts = CollectionSupport::WhereOfType<System::String*>(mixed);
    // Lazy: an item added after the call is seen.
    mixed->Add(Str("c"));
    std::string seen;
    // The second pass shows that each GetEnumerator call starts from the beginning.
    for (int pass = 0; pass < 2; ++pass)
    {
        auto* walk = texts->GetEnumerator();
        while (walk->MoveNext())
            seen += JsonTest::Utf8(walk->GetCurrent());
        seen += "|";
    }
    EXPECT_EQ(seen, "abc|abc|");
    auto* numbers = CollectionSupport::WhereOfType<int32_t>(mixed)->GetEnumerator();
    ASSERT_TRUE(numbers->MoveNext());
    EXPECT_EQ(numbers->GetCurrent(), 1);
    // The null item does not count as a number, so the boxed 1 is the only hit.
    EXPECT_FALSE(numbers->MoveNext());
    // The null source is refused at the call itself and not at the first MoveNext.
    EXPECT_EQ(Outcome([] { CollectionSupport::WhereOfType<int32_t>(nullptr); }), "ArgumentNullException");

    // A null enumerator enumerates nothing and says so in the log; an enumerator is disposed
    // also after a failed item.
    RegisterEnumerables();
    int32_t visits = 0;
    {
        // The capture covers this one call, so the count of one message belongs to it.
        LogCapture capture;
        CollectionSupport::ForEachReflective<System::String*>(Runtime::New<NoEnumerator>(), [&](System::String*) { ++visits; });
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_NE(capture.Messages()[0].text.find("The enumerator of "), std::string::npos);
        EXPECT_NE(capture.Messages()[0].text.find(" is null."), std::string::npos);
    }
    EXPECT_EQ(visits, 0);
    auto* items = Runtime::New<DisposedItems>();
    // The text "one" is visited. The boxed 2 then fails the cast to a string, which ends the walk
    // with one visit and exactly one disposal.
    EXPECT_EQ(Outcome([&] { CollectionSupport::ForEachReflective<System::String*>(items, [&](System::String*) { ++visits; }); }),
              "InvalidCastException");
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(items->cursor.disposals, 1);
}

TEST(GenericConversionHelpersTest, TryFormsAnswerFalseInsteadOfRaising)
{
    // The 7 makes it visible that a failed attempt resets the result to 0.
    int32_t number = 7;
    EXPECT_FALSE(Json::TryInvoke<int32_t>(std::function<int32_t()>([]() -> int32_t { Runtime::ThrowInvalidOperation("no"); }), number));
    EXPECT_EQ(number, 0);
    // An empty function is an error of the caller and is raised, in contrast to an error from
    // inside the function, which becomes false.
    EXPECT_EQ(Outcome([&] { Json::TryInvoke<int32_t>(std::function<int32_t()>(), number); }), "ArgumentNullException");

    number = 7;
    EXPECT_FALSE(Json::TypeConversion::TryConvertTo<int32_t>(Str("x"), number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(Json::TypeConversion::TryConvertTo<int32_t>(Str("12"), number));
    EXPECT_EQ(number, 12);

    System::Globalization::CultureInfo* comma = System::Globalization::CultureInfo::GetCultureInfo("de-DE");
    System::Globalization::CultureInfo* before = System::Globalization::CultureInfo::GetCurrentCulture();
    // With the invariant culture as the current one, reading "1,5" as 1.5 can only come from the
    // culture passed in.
    System::Globalization::CultureInfo::SetCurrentCulture(System::Globalization::CultureInfo::GetInvariantCulture());
    double value = 0;
    EXPECT_TRUE(Json::TypeConversion::TryConvertTo<double>(Str("1,5"), comma, value));
    EXPECT_EQ(value, 1.5);
    // The current culture outlives this test, so the previous one is put back.
    System::Globalization::CultureInfo::SetCurrentCulture(before);

    TextItems* list = Texts({"kept"});
    // For a reference type the failed attempt clears the pointer to null.
    EXPECT_FALSE(Json::TypeConversion::TryConvertTo<TextItems*>(Str("abc"), list));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(Json::TypeConversion::ConvertTo<int64_t>(Str("5")), 5);
    // The plain form raises an error where the Try form would answer false.
    EXPECT_EQ(Outcome([] { Json::TypeConversion::ConvertTo<int32_t>(nullptr); }), "ArgumentNullException");
}
} // namespace
