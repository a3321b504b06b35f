/*
 * Checks the JSON tree itself: how content becomes child tokens, how parent and sibling links
 * follow edits, and how equality, hashing, copying and text output behave. Trees come from parsing
 * a short text or from direct construction, and are then compared by compact text, by pointer
 * identity or by walking the links. Several tests build two trees from the same data and put them
 * in different states, such as unboxed against boxed values or linked children against a child
 * list, and require the same answers. Two tests also ask one tree from two threads at once.
 */
#include "game/lib/json/tree/JsonTokens.h"

#include "game/lib/json/JsonUniqueId.h"
#include "game/lib/json/tree/JsonTreeReader.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/Uri.h"
#include "tests/game/lib/json/JsonTestSupport.h"
#include "tests/game/lib/json/JsonTreeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Json::JsonArrayToken;
using Json::JsonObjectToken;
using Json::JsonPropertyToken;
using Json::JsonToken;
using Json::JsonTreeKind;
using Json::JsonValueToken;
using JsonTest::Compact;
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Tree;
using JsonTest::Utf8;

TEST(JsonTreeTest, RepeatedMemberKeepsTheSecondValueAtTheFirstPlace)
{
    JsonToken* tree = Tree(R"({"a":1,"b":3,"a":2})");
    // The second "a" does not move the member to the end: the value 2 lands in the slot that "a"
    // took first, before "b".
    EXPECT_EQ(Compact(tree), R"({"a":2,"b":3})");
    auto* object = static_cast<JsonObjectToken*>(tree);
    EXPECT_EQ(object->Count(), 2);
    EXPECT_EQ(object->Member(Str("a"))->Next(), object->Member(Str("b")));
}

TEST(JsonTreeTest, AddingAParentedTokenAddsAnIndependentCopy)
{
    auto* source = static_cast<JsonArrayToken*>(Tree("[[1,2]]"));
    // The inner array belongs to source, and a token has a single parent. Add therefore puts a
    // copy into target and leaves the original where it is, which the pointer and Parent checks
    // confirm.
    JsonToken* inner = source->First();
    auto* target = Runtime::New<JsonArrayToken>();
    target->Add(inner);
    ASSERT_NE(target->First(), inner);
    EXPECT_EQ(inner->Parent(), source);
    static_cast<JsonArrayToken*>(target->First())->Add(Runtime::Box<int64_t>(3));
    EXPECT_EQ(Compact(source), "[[1,2]]");
    EXPECT_EQ(Compact(target), "[[1,2,3]]");

    // A container added to itself adds a copy of itself.
    auto* self = static_cast<JsonArrayToken*>(Tree("[1]"));
    self->Add(self);
    EXPECT_EQ(Compact(self), "[1,[1]]");
}

TEST(JsonTreeTest, ContentBecomesChildren)
{
    auto* array = Runtime::New<JsonArrayToken>();
    // A null pointer is valid content and becomes a null value token instead of being ignored.
    array->Add(nullptr);
    System::ArrayOf<System::Object*>* three = System::ArrayOf<System::Object*>::New(3);
    (*three)[0] = Runtime::Box<int32_t>(1);
    (*three)[1] = Str("x");
    (*three)[2] = Runtime::Box(true);
    // An object array added to an array is spread into separate children, so its three items
    // become children 1 to 3 after the null.
    array->Add(three);
    array->Add(Str("text"));
    // A byte array is not spread: it becomes one Bytes value, written as Base64. It is the sixth
    // child, hence index 5 below.
    array->Add(System::ArrayOf<uint8_t>::New(2));
    EXPECT_EQ(Compact(array), R"([null,1,"x",true,"text","AAA="])");
    EXPECT_EQ(array->ChildAt(5)->Kind(), JsonTreeKind::Bytes);

    // A member holds exactly one value, so the same three items are gathered into a new array
    // token here instead of being spread.
    auto* member = Runtime::New<JsonPropertyToken>(Str("m"), static_cast<System::Object*>(three));
    EXPECT_EQ(member->Value()->Kind(), JsonTreeKind::Array);
    EXPECT_EQ(static_cast<JsonArrayToken*>(member->Value())->Count(), 3);
}

TEST(JsonTreeTest, ChildLinksFollowEveryEdit)
{
    auto* array = static_cast<JsonArrayToken*>(Tree("[1,2,3]"));
    // The pointers are taken before the edits, so the tokens can still be questioned after they
    // leave the array.
    JsonToken* first = array->ChildAt(0);
    JsonToken* second = array->ChildAt(1);
    JsonToken* third = array->ChildAt(2);
    array->RemoveChildAt(1);
    EXPECT_EQ(first->Next(), third);
    EXPECT_EQ(third->Previous(), first);
    // A removed token must lose its parent and both sibling links; a stale link would still lead
    // into the array it left.
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_EQ(second->Next(), nullptr);
    EXPECT_EQ(second->Previous(), nullptr);

    // An equal value token changes nothing: the existing child keeps its links.
    array->SetChild(0, JsonValueToken::FromInt64(1));
    EXPECT_EQ(array->ChildAt(0), first);
    EXPECT_EQ(first->Parent(), array);

    // An unequal value does replace the child: the old token is detached and the new one takes
    // over its links to the neighbours.
    array->SetChild(0, JsonValueToken::FromInt64(7));
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(array->ChildAt(0)->Next(), third);
    EXPECT_EQ(third->Previous(), array->ChildAt(0));

    // The array now holds two children, 7 and 3. Index 2 is the end and appends, while index 3
    // would leave a gap and throws.
    EXPECT_EQ(Outcome([&] { array->InsertChild(3, JsonValueToken::FromInt64(0)); }), "ArgumentOutOfRangeException");
    array->InsertChild(2, JsonValueToken::FromInt64(9));
    EXPECT_EQ(Compact(array), "[7,3,9]");

    // The inserts go through the child, which finds its array by its parent link. Starting from
    // [7,3,9], "b" lands before the 3 and false after it.
    third->InsertBefore(Str("b"));
    third->InsertAfter(Runtime::Box(false));
    EXPECT_EQ(Compact(array), R"([7,"b",3,false,9])");
    // A token without a parent has nowhere to put a sibling, so the call throws whatever the
    // content is.
    EXPECT_EQ(Outcome([] { JsonValueToken::FromInt64(1)->InsertAfter(nullptr); }), "InvalidOperationException");

    array->ClearChildren();
    EXPECT_EQ(third->Parent(), nullptr);
    EXPECT_EQ(array->ChildrenHash(), 0);
}

TEST(JsonTreeTest, NavigationWalksTheLinks)
{
    auto* root = static_cast<JsonObjectToken*>(Tree(R"({"a":[1,2,3]})"));
    auto* list = static_cast<JsonArrayToken*>(root->ValueOf(Str("a")));
    JsonToken* middle = list->ChildAt(1);
    EXPECT_EQ(middle->Root(), root);
    EXPECT_EQ(root->Root(), root);
    // Writes each token's kind as its number, followed by the value for integers. An integer token
    // is kind 6, so "63 " is the integer 3.
    auto names = [](auto walk) {
        std::string text;
        for (JsonToken* token : walk)
            text += std::to_string(static_cast<int>(token->Kind())) + (token->Kind() == JsonTreeKind::Integer ? JsonTest::Utf8(token->ToString()) : "") + " ";
        return text;
    };
    // Ancestors run from the nearest outwards and leave out the starting token: the array (2), the
    // member (4), then the object (1). The member counts as a level of its own.
    EXPECT_EQ(names(middle->Ancestors()), "2 4 1 ");
    EXPECT_EQ(names(middle->FollowingSiblings()), "63 ");
    EXPECT_EQ(names(middle->PrecedingSiblings()), "61 ");
    EXPECT_EQ(names(list->First()->PrecedingSiblings()), "");
    EXPECT_EQ(names(list->Last()->FollowingSiblings()), "");
    EXPECT_EQ(names(root->Ancestors()), "");
    // The five descendants are the member, its array and the three integers; the root is not
    // counted.
    EXPECT_EQ(root->Descendants()->GetCount(), 5);
}

TEST(JsonTreeTest, ObjectMembersStayUnique)
{
    // Names are compared with case, so "x" and "X" are two members.
    auto* object = static_cast<JsonObjectToken*>(Tree(R"({"x":1,"X":2})"));
    EXPECT_EQ(object->Count(), 2);
    EXPECT_EQ(Outcome([&] { object->AddMember(Str("x"), JsonValueToken::FromInt64(3)); }), "ArgumentException");
    // Putting a member named "x" in the place of the old "x" is allowed, because the one it would
    // clash with is the one it replaces.
    object->SetChild(0, Runtime::New<JsonPropertyToken>(Str("x"), Runtime::Box<int64_t>(5)));
    EXPECT_EQ(Compact(object), R"({"x":5,"X":2})");
    // An object takes members as children, so a bare value is refused. A comment is the exception:
    // it is dropped silently and the count stays at 2.
    EXPECT_EQ(Outcome([&] { object->Add(JsonValueToken::FromInt64(3)); }), "ArgumentException");
    object->Add(JsonValueToken::CreateComment(Str("dropped")));
    EXPECT_EQ(object->Count(), 2);
    EXPECT_EQ(object->ValueOf(Str("absent")), nullptr);
    EXPECT_FALSE(object->RemoveMember(Str("absent")));
    EXPECT_TRUE(object->RemoveMember(Str("x")));
    EXPECT_FALSE(object->HasMember(Str("x")));
    // The name is free again after the removal. The new member goes to the end, and the null
    // pointer is stored as a null token.
    object->AddMember(Str("x"), nullptr);
    EXPECT_EQ(Compact(object), R"({"X":2,"x":null})");
    // ContainsPair compares the value by identity: another token that also holds 2 does not match,
    // but the stored token itself does.
    EXPECT_FALSE(object->ContainsPair(Str("X"), JsonValueToken::FromInt64(2)));
    EXPECT_TRUE(object->ContainsPair(Str("X"), object->ValueOf(Str("X"))));
    // Objects are keyed by name, so an integer key is refused instead of being taken as a
    // position.
    EXPECT_EQ(Outcome([&] { object->ChildByKey(Runtime::Box<int32_t>(0)); }), "ArgumentException");
}

TEST(JsonTreeTest, MemberChangedNotices)
{
    auto* object = static_cast<JsonObjectToken*>(Tree(R"({"a":1})"));
    // The handler is a lambda without captures, so it can reach only static storage. A static
    // string keeps its content between runs of the test, hence the clear.
    static std::string notices;
    notices.clear();
    object->AddMemberChangedHandler(Runtime::New<Json::MemberChangedHandler>(
        [](System::Object*, JsonObjectToken*, System::String* name) { notices += JsonTest::Utf8(name) + ";"; }, nullptr));
    object->SetValueOf(Str("a"), JsonValueToken::FromInt64(1)); // equal: no notice
    object->SetValueOf(Str("a"), JsonValueToken::FromInt64(2));
    // Setting an absent name creates the member and still raises a notice, whereas AddMember on
    // the next line raises none. This gives "a;b;" in the end.
    object->SetValueOf(Str("b"), JsonValueToken::FromInt64(3));
    object->AddMember(Str("c"), nullptr);
    object->Member(Str("c"))->SetValue(nullptr); // null over null: no notice
    EXPECT_EQ(notices, "a;b;");
    EXPECT_EQ(Compact(object), R"({"a":2,"b":3,"c":null})");
}

TEST(JsonTreeTest, MemberValueCanBeReplacedButNotRemoved)
{
    auto* member = Runtime::New<JsonPropertyToken>(Str("p"));
    // A member made from a name alone has no value token at all, so Value is nullptr. Setting null
    // then stores a real token of kind Null, which counts as its value from there on.
    EXPECT_EQ(member->Value(), nullptr);
    EXPECT_FALSE(member->HasChildren());
    member->SetValue(nullptr);
    EXPECT_EQ(member->Value()->Kind(), JsonTreeKind::Null);
    // A member that has its value accepts no second one and does not let go of the one it has.
    // SetValue is the way to change it.
    EXPECT_EQ(Outcome([&] { member->Add(JsonValueToken::FromInt64(1)); }), "Exception");
    EXPECT_EQ(Outcome([&] { member->RemoveChildAt(0); }), "Exception");
    EXPECT_EQ(Outcome([&] { member->ChildAt(1); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(Outcome([] { Runtime::New<JsonPropertyToken>(static_cast<System::String*>(nullptr)); }), "ArgumentNullException");
}

TEST(JsonTreeTest, ArrayKeysAreOnly32BitIntegers)
{
    JsonToken* array = Tree("[10,20]");
    EXPECT_EQ(JsonTest::Utf8(array->ChildByKey(Runtime::Box<int32_t>(1))->ToString()), "20");
    EXPECT_EQ(Outcome([&] { array->ChildByKey(Str("0")); }), "ArgumentException");
    // The key must be a boxed int32_t. A 64-bit 0 is refused even though the number would be a
    // valid index.
    EXPECT_EQ(Outcome([&] { array->ChildByKey(Runtime::Box<int64_t>(0)); }), "ArgumentException");
    EXPECT_EQ(Outcome([&] { array->ChildByKey(nullptr); }), "ArgumentNullException");
    EXPECT_EQ(Outcome([] { JsonValueToken::FromInt64(1)->First(); }), "InvalidOperationException");
}

TEST(JsonTreeTest, DeepEqualityAndHashing)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool equal;
    };
    // Equality is strict: member order counts, 1 and 1.0 differ, and constructor names are
    // compared with case.
    const Case cases[] = {
        {R"({"a":1,"b":[true,null]})", R"({"a":1,"b":[true,null]})", true},
        {R"({"a":1,"b":2})", R"({"b":2,"a":1})", false},
        {"[1,2]", "[1,2,3]", false},
        {"[1]", "[1.0]", false},
        {"new A(1)", "new a(1)", false},
        {"new A(1)", "new A(1)", true},
        {R"({"a":1})", R"({"A":1})", false},
    };
    for (const Case& c : cases)
    {
        JsonToken* a = Tree(c.a);
        JsonToken* b = Tree(c.b);
        EXPECT_EQ(JsonToken::DeepEquals(a, b), c.equal) << c.a << " vs " << c.b;
        // Equal trees must have equal hashes, but unequal trees may share one, so nothing is
        // claimed about the hashes of the other pairs.
        if (c.equal)
        {
            EXPECT_EQ(a->DeepHash(), b->DeepHash()) << c.a;
        }
    }
    EXPECT_TRUE(JsonToken::DeepEquals(nullptr, nullptr));
    EXPECT_FALSE(JsonToken::DeepEquals(Tree("1"), nullptr));
    JsonToken* tree = Tree(R"({"a":[1,{"b":"c"}],"d":new Date(5)})");
    JsonToken* copy = tree->Clone();
    EXPECT_TRUE(JsonToken::DeepEquals(tree, copy));
    // A clone starts as a root, free to be added elsewhere without being copied again.
    EXPECT_EQ(copy->Parent(), nullptr);
}

TEST(JsonTreeTest, RecursiveOperationsRefuseTooDeepTrees)
{
    auto* top = Runtime::New<JsonArrayToken>();
    JsonArrayToken* inner = top;
    // Each new array has no parent yet, so Add takes the token itself and inner stays inside the
    // chain. The chain ends a few levels deeper than kMaxTreeDepth, and building it does not throw
    // because Add does not walk the depth.
    for (int32_t i = 0; i < JsonToken::kMaxTreeDepth + 4; ++i)
    {
        auto* next = Runtime::New<JsonArrayToken>();
        inner->Add(next);
        inner = next;
    }
    // Clone, hash, comparison and text output walk the tree recursively, so each must stop with an
    // exception at the limit instead of exhausting the stack.
    EXPECT_EQ(Outcome([&] { top->Clone(); }), "InvalidOperationException");
    EXPECT_EQ(Outcome([&] { top->DeepHash(); }), "InvalidOperationException");
    EXPECT_EQ(Outcome([&] { top->DeepEquals(Runtime::New<JsonArrayToken>(static_cast<System::Object*>(top))); }),
              "InvalidOperationException");
    EXPECT_EQ(Outcome([&] { top->ToText(); }), "InvalidOperationException");
}

TEST(JsonTreeTest, ReadingBuildsTokens)
{
    // Parsing ends with the first complete value. Whatever follows it, be it a word or a stray
    // bracket, is not an error.
    EXPECT_EQ(Tree("42 trailing")->Kind(), JsonTreeKind::Integer);
    EXPECT_EQ(Compact(Tree("[1,2] ]")), "[1,2]");
    // The typed Parse functions accept just their own kind of container. Empty and unfinished
    // texts throw as well.
    EXPECT_EQ(Outcome([] { JsonObjectToken::Parse(Str("[1]")); }), "Exception");
    EXPECT_EQ(Outcome([] { JsonArrayToken::Parse(Str("{}")); }), "Exception");
    EXPECT_EQ(Outcome([] { JsonToken::Parse(Str("")); }), "Exception");
    EXPECT_EQ(Outcome([] { JsonToken::Parse(Str("[1,[2")); }), "Exception");

    Json::JsonTextParser* onComment = JsonTest::ParserOver("/*c*/1");
    JsonToken* comment = JsonToken::ReadFrom(onComment);
    // The comment is returned as a token of its own, and its kind is String. The 1 that follows it
    // is not part of the result.
    EXPECT_EQ(comment->Kind(), JsonTreeKind::String);

    Json::JsonTextParser* parser = JsonTest::ParserOver(R"({"a":1,"b":2})");
    // The first Read reaches the opening brace and the second the name "a", which is where Load
    // has to start.
    parser->Read();
    parser->Read();
    JsonPropertyToken* member = JsonPropertyToken::Load(parser);
    EXPECT_EQ(Compact(member->Value()), "1");
    // Load reads the name and its value and then moves on, leaving the parser at the next name,
    // ready for another Load.
    EXPECT_EQ(parser->TokenKind(), Json::JsonTokenKind::PropertyName);
    EXPECT_EQ(JsonTest::Utf8(parser->Value()), "b");

    JsonToken* located = Tree("[\n 1]");
    EXPECT_TRUE(located->HasLineInfo());
    EXPECT_EQ(static_cast<JsonArrayToken*>(located)->First()->LineNumber(), 2);
}

TEST(JsonTreeTest, TextOutput)
{
    JsonToken* tree = Tree(R"({"a":[1,"x"]})");
    EXPECT_EQ(JsonTest::Utf8(tree->ToText()), "{\n  \"a\": [\n    1,\n    \"x\"\n  ]\n}");
    // A raw token's text is written exactly as it stands, so its inner spaces survive even compact
    // output.
    auto* raw = Runtime::New<Json::JsonRawToken>(Str("{ \"keep\" : 1 }"));
    auto* holder = Runtime::New<JsonArrayToken>(static_cast<System::Object*>(raw));
    EXPECT_EQ(Compact(holder), "[{ \"keep\" : 1 }]");
    Json::JsonTextParser* parser = JsonTest::ParserOver(R"({"a" : [1, 2]} x)");
    parser->Read();
    // FromReader builds the raw text from the parsed tokens, not from the source characters. The
    // original spacing is lost, and the text ends where the object does, before the x.
    EXPECT_EQ(JsonTest::Utf8(Json::JsonRawToken::FromReader(parser)->Value()), R"({"a":[1,2]})");
}
// Parsed numbers and booleans wait unboxed in their tokens: every reading of the token is what a
// token holding the box gives (value, kind, equality, hash, text, copies), and the box, once
// made, stays the token's value.
TEST(JsonTreeTest, ParsedNumbersAndBooleansActAsTheirBoxes)
{
    auto* parsed = static_cast<JsonArrayToken*>(Tree("[7,-2.5,true,false,-9223372036854775808,1e300]"));
    auto* boxed = Runtime::New<JsonArrayToken>();
    // The C++ types match what parsing gives: 64-bit integers, doubles and booleans. Another width
    // would fail the class comparison below.
    for (System::Object* value : {Runtime::Box(int64_t{7}), Runtime::Box(-2.5), Runtime::Box(true), Runtime::Box(false),
                                  Runtime::Box(INT64_MIN), Runtime::Box(1e300)})
        boxed->Add(Runtime::New<JsonValueToken>(value));
    // A match is sought at position 0 alone, so this is a test of the prefix. The text of 1e300 is
    // left out of the literal and covered by the comparison of both arrays.
    EXPECT_EQ(Compact(parsed).rfind("[7,-2.5,true,false,-9223372036854775808,", 0), 0u);
    EXPECT_EQ(Compact(parsed), Compact(boxed));
    EXPECT_TRUE(JsonToken::DeepEquals(parsed, boxed));
    EXPECT_EQ(parsed->DeepHash(), boxed->DeepHash());
    for (int32_t i = 0; i < boxed->Count(); ++i)
    {
        auto* ours = static_cast<JsonValueToken*>(parsed->ChildAt(i));
        auto* theirs = static_cast<JsonValueToken*>(boxed->ChildAt(i));
        EXPECT_EQ(ours->Kind(), theirs->Kind()) << i;
        EXPECT_EQ(ours->Value()->GetClass(), theirs->Value()->GetClass()) << i;
        EXPECT_TRUE(System::Object::Equals(ours->Value(), theirs->Value())) << i;
        // The two calls must return one object. A token that made a new box for each call would
        // pass the value comparison above but fail here.
        EXPECT_EQ(ours->Value(), ours->Value()) << i;
        EXPECT_EQ(JsonTest::Utf8(ours->ToString()), JsonTest::Utf8(theirs->ToString())) << i;
        EXPECT_EQ(ours->CompareTo(theirs), 0) << i;
    }
    // A reader over the tree reports the values and types a reader over the boxes does.
    Json::JsonTreeReader* overParsed = parsed->CreateReader();
    Json::JsonTreeReader* overBoxed = boxed->CreateReader();
    while (overBoxed->Read())
    {
        ASSERT_TRUE(overParsed->Read());
        EXPECT_EQ(overParsed->TokenKind(), overBoxed->TokenKind());
        EXPECT_EQ(overParsed->ValueRuntimeType(), overBoxed->ValueRuntimeType());
        EXPECT_TRUE(System::Object::Equals(overParsed->Value(), overBoxed->Value()));
    }
    // The loop ends with the boxed reader, so this line shows that the other one has no further
    // tokens.
    EXPECT_FALSE(overParsed->Read());
    EXPECT_TRUE(JsonToken::DeepEquals(JsonToken::ReadFrom(parsed->CreateReader()), boxed));
    // A reader over a fresh tree reports the token's own value object.
    auto* fresh = static_cast<JsonArrayToken*>(Tree("[1]"));
    Json::JsonTreeReader* overOne = fresh->CreateReader();
    // The first Read stands on the opening bracket, the second on the 1.
    ASSERT_TRUE(overOne->Read());
    ASSERT_TRUE(overOne->Read());
    EXPECT_EQ(overOne->Value(), static_cast<JsonValueToken*>(fresh->First())->Value());

    // A copy shares the value object; a new value replaces the held one.
    auto* first = static_cast<JsonValueToken*>(Tree("[5]")->First());
    auto* copy = static_cast<JsonValueToken*>(first->Clone());
    EXPECT_EQ(copy->Value(), first->Value());
    first->SetValue(Str("five"));
    EXPECT_EQ(first->Kind(), JsonTreeKind::String);
    EXPECT_EQ(Compact(first), "\"five\"");
    // The copy still gives 5: SetValue swaps the object held by the first token and does not write
    // into the shared box.
    EXPECT_EQ(Runtime::Unbox<int64_t>(copy->Value()), 5);
}
// Siblings of other sizes than the one before them (fewer, and more than it had room for) read
// whole and linked in order.
TEST(JsonTreeTest, SiblingsOfChangingSizesReadWhole)
{
    // The containers hold 6, 1, 10, 7, 1 and 11 children, so the count both grows and shrinks from
    // one to the next, for objects and for arrays.
    const char* text = R"([{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6},{"g":7},{"h":1,"i":2,"j":3,"k":4,"l":5,"m":6,"n":7,"o":8,"p":9,"q":10},[1,2,3,4,5,6,7],[8],[1,2,3,4,5,6,7,8,9,10,11]])";
    auto* tree = static_cast<JsonArrayToken*>(Tree(text));
    EXPECT_EQ(Compact(tree), text);
    for (JsonToken* child : tree->Children())
    {
        auto* container = static_cast<Json::JsonContainerToken*>(child);
        // Starting from null makes the first pass require that the first child has no previous
        // sibling. After the loop it must be the container's last child.
        JsonToken* previous = nullptr;
        for (int32_t i = 0; i < container->Count(); ++i)
        {
            JsonToken* each = container->ChildAt(i);
            EXPECT_EQ(each->Parent(), container);
            EXPECT_EQ(each->Previous(), previous);
            if (previous != nullptr)
            {
                EXPECT_EQ(previous->Next(), each);
            }
            previous = each;
        }
        EXPECT_EQ(container->Last(), previous);
    }
    // The value of "q" is 10, whose text has two characters.
    EXPECT_EQ(static_cast<JsonObjectToken*>(tree->ChildAt(2))->ValueOf(Str("q"))->ToString()->GetLength(), 2);
}
// Every container of the tree, depth first, found through the links alone.
void CollectContainers(JsonToken* token, std::vector<Json::JsonContainerToken*>& into)
{
    // Value tokens are not containers, so the cast gives null for them and the recursion ends
    // there.
    auto* container = dynamic_cast<Json::JsonContainerToken*>(token);
    if (container == nullptr)
        return;
    // A parent is stored before its children, so two trees of the same shape give lists that can
    // be compared index by index.
    into.push_back(container);
    for (JsonToken* child = container->First(); child != nullptr; child = child->Next())
        CollectContainers(child, into);
}

// A read tree answers through its children's links until a list is asked for; one tree is
// asked for every list first, its twin only after all the reading below.
TEST(JsonTreeTest, ReadTreesAnswerAsTheirListsDo)
{
    // The two texts differ where reading changes something: a repeated name keeps its first place
    // with the last value, and a comment is dropped between object members but kept inside an
    // array.
    const struct
    {
        const char* text;
        const char* compact;
    } cases[] = {
        {R"([])", R"([])"},
        {R"({"a":[1,[2,{"b":null}],"x"],"c":{}})", R"({"a":[1,[2,{"b":null}],"x"],"c":{}})"},
        {R"({"a":1,"b":2,"a":3,"c":4})", R"({"a":3,"b":2,"c":4})"},
        {R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"a":10,"j":11})",
         R"({"a":10,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":11})"},
        {R"({"a":1/*c*/,"b":[/*d*/2]})", R"({"a":1,"b":[/*d*/2]})"},
        {R"(new Date(1,[2]))", R"(new Date(1,[2]))"},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.text);
        JsonToken* linked = Tree(each.text);
        JsonToken* listed = Tree(each.text);
        std::vector<Json::JsonContainerToken*> listedContainers;
        CollectContainers(listed, listedContainers);
        // The call is made for its effect, and its result is dropped: from here on these
        // containers answer from a list, while those of the other tree have not been asked for
        // one.
        for (Json::JsonContainerToken* container : listedContainers)
            container->ChildList();

        EXPECT_EQ(Compact(linked), each.compact);
        EXPECT_EQ(Compact(listed), each.compact);
        EXPECT_TRUE(JsonToken::DeepEquals(linked, listed));
        EXPECT_EQ(linked->DeepHash(), listed->DeepHash());
        EXPECT_EQ(Compact(linked->Clone()), each.compact);
        // The tree reader walks First, Next and Last (it passes no constructor names on).
        if (linked->Kind() != JsonTreeKind::Constructor)
        {
            EXPECT_EQ(Compact(JsonToken::ReadFrom(linked->CreateReader())), each.compact);
        }
        std::vector<Json::JsonContainerToken*> containers;
        CollectContainers(linked, containers);
        // The loop below indexes both vectors with one counter, so a difference in size has to end
        // the test here.
        ASSERT_EQ(containers.size(), listedContainers.size());
        for (size_t c = 0; c < containers.size(); ++c)
        {
            Json::JsonContainerToken* container = containers[c];
            EXPECT_EQ(container->Count(), listedContainers[c]->Count());
            EXPECT_EQ(container->HasChildren(), container->Count() > 0);
            JsonToken* previous = nullptr;
            int32_t count = 0;
            for (JsonToken* child = container->First(); child != nullptr; child = child->Next(), ++count)
            {
                EXPECT_EQ(child->Parent(), container);
                EXPECT_EQ(child->Previous(), previous);
                previous = child;
            }
            EXPECT_EQ(count, container->Count());
            EXPECT_EQ(container->Last(), previous);
            if (auto* object = dynamic_cast<JsonObjectToken*>(container))
                for (JsonToken* child = object->First(); child != nullptr; child = child->Next())
                {
                    auto* member = static_cast<JsonPropertyToken*>(child);
                    EXPECT_EQ(object->Member(member->Name()), member);
                    // None of the names in the cases ends in a question mark, so the lengthened
                    // name must not be found. A lookup that matched on a prefix would fail here.
                    EXPECT_EQ(object->Member(Str((Utf8(member->Name()) + "?").c_str())), nullptr);
                }
        }
        // The lists made now hold the linked children in their order.
        for (Json::JsonContainerToken* container : containers)
        {
            Json::TokenList* list = container->ChildList();
            // Walking both in step needs equal lengths, otherwise child would become null before
            // the list ends.
            ASSERT_EQ(list->GetCount(), container->Count());
            JsonToken* child = container->First();
            for (int32_t i = 0; i < list->GetCount(); ++i, child = child->Next())
                EXPECT_EQ(list->Get(i), child);
        }
    }

    // Edits of a tree still held through its links.
    auto* array = static_cast<JsonArrayToken*>(Tree("[1,2,3]"));
    array->InsertChild(1, JsonValueToken::FromText(Str("x")));
    // After the insertion the array is [1,"x",2,3], so index 3 is the original 3. The token
    // removes itself through its parent link.
    array->ChildAt(3)->Remove();
    EXPECT_EQ(Compact(array), R"([1,"x",2])");
    EXPECT_EQ(array->Last()->Previous()->Previous(), array->First());
    auto* object = static_cast<JsonObjectToken*>(Tree(R"({"a":1,"b":2})"));
    object->SetValueOf(Str("c"), JsonValueToken::FromInt64(3));
    // The duplicate must be noticed although no lookup by name has been made on this object
    // directly before.
    EXPECT_EQ(Outcome([&] { object->AddMember(Str("b"), JsonValueToken::FromInt64(4)); }), "ArgumentException");
    object->Member(Str("a"))->Remove();
    EXPECT_EQ(Compact(object), R"({"b":2,"c":3})");
    auto* member = static_cast<JsonPropertyToken*>(object->First());
    // A member's list holds its single value, the same token that Value returns.
    EXPECT_EQ(member->ChildList()->Get(0), member->Value());

    // A container that already has children reads more after them.
    auto* filled = static_cast<JsonArrayToken*>(Tree("[0]"));
    Json::JsonTextParser* parser = JsonTest::ParserOver("[1,[2]]");
    // The parser has to stand on the opening bracket before FillFrom takes over. The outer bracket
    // only delimits the content: its elements join the existing 0 instead of forming a nested
    // array.
    ASSERT_TRUE(parser->Read());
    filled->FillFrom(parser);
    EXPECT_EQ(Compact(filled), "[0,1,[2]]");
    EXPECT_EQ(filled->Count(), 3);
    EXPECT_EQ(filled->First()->Next()->Previous(), filled->First());
}
// Objects read with few and with many members, a name repeated early and late: each name finds
// its member before and after edits, and threads asking at once find the same members.
TEST(JsonTreeTest, MembersAreFoundByNameAcrossEditsAtEverySize)
{
    auto text = [](int members) {
        // Member i is named "m<i>" and holds i; "m1" comes again after the last, with -1.
        std::string text = "{";
        // For 3 members the text is {"m0":0,"m1":1,"m2":2,"m1":-1}. That is four entries, but the
        // repeated name makes it three members.
        for (int i = 0; i < members; ++i)
            text += (i > 0 ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
        return text + ",\"m1\":-1}";
    };
    auto valueOf = [](JsonObjectToken* object, const std::string& name) -> std::string {
        JsonToken* value = object->ValueOf(Str(name.c_str()));
        return value == nullptr ? "none" : Compact(value);
    };
    for (const int members : {3, 8, 9, 20, 32, 33, 60})
    {
        SCOPED_TRACE(members);
        auto* object = static_cast<JsonObjectToken*>(Tree(text(members).c_str()));
        ASSERT_EQ(object->Count(), members);
        EXPECT_EQ(valueOf(object, "m1"), "-1");
        // The repeated m1 stays in second place, right after m0, with the later value.
        EXPECT_EQ(Compact(object->First()->Next()), R"("m1":-1)");
        EXPECT_EQ(valueOf(object, "m" + std::to_string(members - 1)), std::to_string(members - 1));
        EXPECT_EQ(valueOf(object, "m" + std::to_string(members)), "none");

        // Edits after the first lookups: each name still finds its member, a removed one none.
        object->SetValueOf(Str("added"), JsonValueToken::FromInt64(7));
        EXPECT_TRUE(object->RemoveMember(Str("m0")));
        // With m0 gone, child 0 is m1. Replacing it by "first" therefore removes the name m1,
        // which is why both m0 and m1 give "none" below.
        object->SetChild(0, Runtime::New<JsonPropertyToken>(Str("first"), Runtime::Box<int64_t>(5)));
        EXPECT_EQ(Outcome([&] { object->AddMember(Str("added"), JsonValueToken::FromInt64(8)); }), "ArgumentException");
        EXPECT_EQ(valueOf(object, "m0"), "none");
        EXPECT_EQ(valueOf(object, "m1"), "none");
        EXPECT_EQ(valueOf(object, "first"), "5");
        EXPECT_EQ(valueOf(object, "added"), "7");
        // Starts at 2 because the first two names are gone; the others must still lead to their
        // own values after the positions have shifted.
        for (int i = 2; i < members; ++i)
            EXPECT_EQ(valueOf(object, "m" + std::to_string(i)), std::to_string(i));

        // A fresh copy asked on two threads at once: every name on both.
        auto* shared = static_cast<JsonObjectToken*>(Tree(text(members).c_str()));
        // Each thread counts in its own slot, so the threads share the object under test but no
        // counter.
        std::vector<int> found(2, 0);
        JsonTest::OnTwoManagedThreads([&](int which) {
            for (int i = members - 1; i >= 0; --i)
            {
                JsonToken* value = shared->ValueOf(Str(("m" + std::to_string(i)).c_str()));
                found[which] += value != nullptr && Compact(value) == (i == 1 ? "-1" : std::to_string(i));
            }
        });
        // Both slots must equal the member count. One missed or wrong lookup on either thread
        // leaves its slot short.
        EXPECT_EQ(found, std::vector<int>(2, members));
    }
}

// Each container's lock object is its own and stays; a member keeps its name beside it.
TEST(JsonTreeTest, LockObjectsStayAndLeaveTheMemberAsItWas)
{
    auto* object = static_cast<JsonObjectToken*>(Tree(R"({"a":[1],"b":new F(2),"c":3})"));
    auto* member = object->Member(Str("a"));
    // One container of each kind: object, member, array and constructor.
    Json::JsonContainerToken* containers[] = {object, member, static_cast<Json::JsonContainerToken*>(member->Value()),
                                              static_cast<Json::JsonContainerToken*>(object->ValueOf(Str("b")))};
    std::vector<System::Object*> locks;
    for (Json::JsonContainerToken* container : containers)
    {
        System::Object* lock = container->LockObject();
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(container->LockObject(), lock);
        // Compares with the locks gathered so far, so after the last round each pair has been
        // checked once.
        for (System::Object* other : locks)
            EXPECT_NE(other, lock);
        locks.push_back(lock);
    }
    EXPECT_EQ(Utf8(member->Name()), "a");
    EXPECT_EQ(object->Member(Str("a")), member);
    EXPECT_EQ(Compact(object), R"({"a":[1],"b":new F(2),"c":3})");
    auto* copy = static_cast<JsonPropertyToken*>(member->Clone());
    // The clone uses the same name object, as the pointers are compared here, but it must get a
    // lock of its own. Sharing the lock would tie two independent tokens together.
    EXPECT_EQ(copy->Name(), member->Name());
    EXPECT_TRUE(JsonToken::DeepEquals(copy, member));
    EXPECT_EQ(copy->DeepHash(), member->DeepHash());
    EXPECT_NE(copy->LockObject(), member->LockObject());
    // The lock must not hide the name from the duplicate check, so "a" is still refused.
    EXPECT_EQ(Outcome([&] { object->AddMember(Str("a"), JsonValueToken::FromInt64(4)); }), "ArgumentException");

    // Two first requests at once get one object.
    for (int round = 0; round < 20; ++round)
    {
        // A new member is needed in each round, because only the first request for a lock can
        // race. Once the lock exists, later calls just return it.
        auto* fresh = Runtime::New<JsonPropertyToken>(Str("n"));
        System::Object* seen[2] = {};
        JsonTest::OnTwoManagedThreads([&](int which) { seen[which] = fresh->LockObject(); });
        EXPECT_EQ(seen[0], seen[1]);
        // A later call must give the object both threads saw, not one made by a thread that lost
        // the race.
        EXPECT_EQ(fresh->LockObject(), seen[0]);
        EXPECT_EQ(Utf8(fresh->Name()), "n");
    }
}
} // namespace
