/*
 * Checks managed arrays from three sides: the raw memory of the object, the untyped System::Array
 * face and the typed ArrayOf face. A table of element classes fixes the block layout, which the
 * later tests rely on when they index, copy and store references. Collections are forced between
 * writing and reading, so arrays whose elements hold references must be scanned for their strings
 * to last. Wrong indexes, lengths, ranks and element types must surface as exceptions, which the
 * runtime throws as pointers to managed objects.
 */
#include "platform/runtime/System/Array.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/internal/GcApi.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

using namespace Tests;

namespace
{
// Value types that no registration names: arrays of them must still hold whole elements.
struct UnlistedTriple
{
    // The fields fill three bytes, but the two-byte alignment of value pads the struct to 4, so
    // seven elements need 28 bytes and not 21.
    uint16_t value;
    uint8_t code;
};
struct UnlistedWithReference
{
    // Padding follows side, since hp needs four-byte alignment, and label needs the alignment of a
    // pointer. An element size summed from the bare fields would be too small and let neighbours
    // overlap.
    uint8_t side;
    uint32_t hp;
    uint32_t damage;
    System::String* label;
};
enum class UnlistedWideEnum : int64_t
{
    // Needs more than 32 bits, so an array that treated each enum as an int32 would cut the value
    // off.
    Far = 1ll << 40,
};
} // namespace

TEST(ArrayTest, ElementsLieAtThirtyTwoPlusIndexTimesSize)
{
    struct Case
    {
        const char* name;
        Runtime::Class* element;
        int32_t size;
        // Whether the array class may tell the collector to skip the elements. It must be false as
        // soon as an element is, or contains, a reference.
        bool pointerFree;
    };
    // Classes, interfaces and strings are stored as 8-byte pointers whatever the size of the
    // object, while value types are stored inline at their own size.
    const Case cases[] = {
        {"bool", Runtime::ClassOf<bool>(), 1, true},
        {"char", Runtime::ClassOf<char16_t>(), 2, true},
        {"int32", Runtime::ClassOf<int32_t>(), 4, true},
        {"double", Runtime::ClassOf<double>(), 8, true},
        {"enum of int16", Runtime::ClassOf<Mood>(), 2, true},
        {"struct", Runtime::ClassOf<Point>(), 8, true},
        {"struct with a reference", Runtime::ClassOf<Tagged>(), 16, false},
        {"string", Runtime::ClassOf<System::String>(), 8, false},
        {"class", Runtime::ClassOf<Animal>(), 8, false},
        {"interface", Runtime::ClassOf<IGreeter>(), 8, false},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        System::Array* array = System::Array::New(entry.element, 5);
        ASSERT_NE(array, nullptr);
        const char* base = reinterpret_cast<const char*>(array);
        EXPECT_EQ(array->GetLength(), 5);
        EXPECT_EQ(array->GetRank(), 1);
        // The word at offset 16 is null for a one-dimensional array; the grid in
        // IndexersCheckBounds must have a pointer there.
        EXPECT_EQ(*reinterpret_cast<void* const*>(base + 16), nullptr);
        // Read as a full word, so the bytes beyond a 32-bit length must be zero as well.
        EXPECT_EQ(*reinterpret_cast<const uintptr_t*>(base + 24), 5u);
        EXPECT_EQ(array->GetElementSize(), entry.size);
        EXPECT_EQ(array->GetElementClass(), entry.element);
        // For double, element 4 must lie at 32 + 4 * 8 = 64 bytes from the start of the object.
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(static_cast<char*>(array->GetElementAddress(i, entry.size)) - base, 32 + i * entry.size);
        Runtime::Class* arrayClass = Runtime::GetObjectClass(array);
        // Compared by address: the class reached from the object and the one reached from its
        // element class must be one and the same instance.
        EXPECT_EQ(arrayClass, entry.element->GetArrayClass(1));
        EXPECT_EQ(arrayClass->GetTypeKind(), Runtime::TypeKind::SZArray);
        EXPECT_EQ(arrayClass->GetElementClass(), entry.element);
        EXPECT_EQ(arrayClass->IsPointerFree(), entry.pointerFree);
        // New hands out cleared elements, so every data byte is zero before anything is written.
        for (int32_t i = 0; i < 5 * entry.size; ++i)
            EXPECT_EQ(base[32 + i], 0);
    }
}

TEST(ArrayTest, UnregisteredValueTypesTakeTheirOwnSize)
{
    struct Case
    {
        const char* name;
        Runtime::Class* element;
        int32_t size;
    };
    const Case cases[] = {
        {"three bytes", Runtime::ClassOf<UnlistedTriple>(), static_cast<int32_t>(sizeof(UnlistedTriple))},
        {"with a reference", Runtime::ClassOf<UnlistedWithReference>(),
         static_cast<int32_t>(sizeof(UnlistedWithReference))},
        {"64-bit enum", Runtime::ClassOf<UnlistedWideEnum>(), 8},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        EXPECT_FALSE(entry.element->IsRegistered());
        EXPECT_TRUE(entry.element->IsValueType());
        System::Array* array = System::Array::New(entry.element, 7);
        EXPECT_EQ(array->GetElementSize(), entry.size);
        // At least, not exactly, because the allocator may round a block up. For the triple the
        // block must hold 32 + 7 * 4 = 60 bytes.
        EXPECT_GE(GC_size(array), static_cast<size_t>(System::Array::kDataOffset + 7 * entry.size));
        // Nothing is known of their fields: the collector scans them.
        EXPECT_FALSE(Runtime::GetObjectClass(array)->IsPointerFree());
    }

    // Elements written through the typed face stay inside the block and survive a copy.
    auto* source = System::ArrayOf<UnlistedWithReference>::New(3);
    // Every field gets a value that depends on i, so elements that overlap or are written at the
    // wrong stride show up as mismatches below.
    for (int32_t i = 0; i < 3; ++i)
        source->At(i) = {static_cast<uint8_t>(i), 100u + i, 7u * i, System::String::NewUtf8(std::to_string(i).c_str())};
    auto* target = System::ArrayOf<UnlistedWithReference>::New(3);
    // The copy takes over the label pointers, not the strings. Once source is dropped, target is
    // what has to keep those strings alive, which works if the collector scans its elements.
    System::Array::Copy(source, 0, target, 0, 3);
    source = nullptr;
    for (int i = 0; i < 3; ++i)
        Runtime::GarbageCollector::Collect();
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(target->At(i).side, i);
        EXPECT_EQ(target->At(i).hp, 100u + i);
        EXPECT_EQ(target->At(i).damage, 7u * i);
        EXPECT_EQ(System::String::ToUtf8(target->At(i).label), std::to_string(i));
    }
}

TEST(ArrayTest, IndexersCheckBounds)
{
    System::ArrayOf<int32_t>* numbers = System::ArrayOf<int32_t>::New(3);
    numbers->At(0) = 10;
    numbers->At(2) = 30;
    // The cast picks the untyped accessor, which must see the same storage as the typed one.
    EXPECT_EQ(static_cast<System::Array*>(numbers)->At<int32_t>(2), 30);
    int32_t sum = 0;
    // Element 1 was never written and counts as 0, so the sum is 10 + 0 + 30 = 40.
    for (int32_t value : *numbers)
        sum += value;
    EXPECT_EQ(sum, 40);
    // Exceptions travel as pointers, so the expected type is a pointer too. A handler for a base
    // class pointer also accepts derived exceptions.
    EXPECT_THROW(numbers->At(3), System::IndexOutOfRangeException*);
    EXPECT_THROW(numbers->At(-1), System::IndexOutOfRangeException*);
    // An empty array is legal but has no valid index, not even 0, while a negative length is
    // refused at creation.
    EXPECT_THROW(System::ArrayOf<int32_t>::New(0)->At(0), System::IndexOutOfRangeException*);
    EXPECT_THROW(System::ArrayOf<int32_t>::New(-1), System::OverflowException*);

    System::Array* grid = System::Array::New2D(Runtime::ClassOf<int32_t>(), 2, 3);
    EXPECT_EQ(grid->GetRank(), 2);
    // Without an argument GetLength counts all elements, 2 * 3; with one it answers the length of
    // that dimension.
    EXPECT_EQ(grid->GetLength(), 6);
    EXPECT_EQ(grid->GetLength(0), 2);
    EXPECT_EQ(grid->GetLength(1), 3);
    EXPECT_NE(*reinterpret_cast<void* const*>(reinterpret_cast<const char*>(grid) + 16), nullptr);
    // Rows lie one after another: (1, 2) is flat index 1 * 3 + 2 = 5, which the next line reads
    // back.
    grid->At<int32_t>(1, 2) = 12;
    EXPECT_EQ(grid->At<int32_t>(5), 12);
    EXPECT_EQ(Runtime::GetObjectClass(grid)->GetTypeKind(), Runtime::TypeKind::Array);
    EXPECT_EQ(Runtime::GetObjectClass(grid)->GetRank(), 2);
    EXPECT_THROW(grid->At<int32_t>(2, 0), System::IndexOutOfRangeException*);
    // Each index is checked against its own dimension. (0, 3) would be flat index 3, well inside
    // the six elements, so a check of the flat index alone would let it through.
    EXPECT_THROW(grid->At<int32_t>(0, 3), System::IndexOutOfRangeException*);
    EXPECT_THROW(grid->GetLength(2), System::IndexOutOfRangeException*);
    // Two indexes on a one-dimensional array are a wrong rank, reported as an argument error and
    // not as an index out of range.
    EXPECT_THROW(static_cast<System::Array*>(numbers)->At<int32_t>(0, 0), System::ArgumentException*);
}

TEST(ArrayTest, ReferenceElementsAreCheckedAndScanned)
{
    System::Array* animals = System::Array::New(Runtime::ClassOf<Animal>(), 2);
    Bird* bird = Runtime::New<Bird>();
    // A Bird may go into an array of Animal, since the store accepts derived classes; the string
    // further down is refused.
    animals->SetReference(0, bird);
    EXPECT_EQ(animals->GetReference(0), bird);
    EXPECT_EQ(animals->GetReference(1), nullptr);
    EXPECT_THROW(animals->SetReference(1, System::String::NewUtf8("no")), System::InvalidCastException*);
    EXPECT_THROW(animals->GetReference(2), System::IndexOutOfRangeException*);

    // Interface elements store the interface pointer and read back the object.
    System::Array* greeters = System::Array::New(Runtime::ClassOf<IGreeter>(), 1);
    greeters->SetReference(0, bird);
    // The interface pointer need not equal the object's address, so the raw slot is compared with
    // the converted pointer. GetReference has to turn it back into the object.
    EXPECT_EQ(static_cast<void**>(greeters->GetData())[0], static_cast<IGreeter*>(bird));
    EXPECT_EQ(greeters->GetReference(0), bird);

    // Strings kept only by an array survive collections.
    auto* names = System::ArrayOf<System::String*>::New(64);
    // Nothing else in the test keeps these strings, so they outlast the collections below through
    // the array's elements.
    for (int32_t i = 0; i < 64; ++i)
        names->At(i) = System::String::NewUtf8(std::to_string(i).c_str());
    for (int i = 0; i < 3; ++i)
        Runtime::GarbageCollector::Collect();
    for (int32_t i = 0; i < 64; ++i)
        EXPECT_EQ(System::String::ToUtf8(names->At(i)), std::to_string(i));
    // An array made through the typed face carries the very class that ClassOf answers for that
    // face.
    EXPECT_EQ(Runtime::GetObjectClass(names), Runtime::ClassOf<System::ArrayOf<System::String*>>());
}

// An array whose elements its caller writes whole: a value array keeps the header of any array
// (class, length, one dimension) over reused storage; an array of references still comes with
// every element null, since the collector scans it.
TEST(ArrayTest, UnclearedArraysHoldAWholeHeaderAndNullReferences)
{
    // Reuse of the dirty block is likely but not certain, so several rounds raise the chance of
    // meeting it.
    for (int round = 0; round < 4; ++round)
    {
        // Storage of the same size given back dirty, so the next arrays may land on it.
        auto* dirty = System::ArrayOf<int32_t>::New(256);
        // Sets every bit of the data, so leftovers in a reused block cannot pass for cleared
        // memory.
        for (int32_t i = 0; i < 256; ++i)
            dirty->At(i) = -1;
        // The pointer has to go before the collection, or the array would still be reachable and
        // its storage could not be reused.
        dirty = nullptr;
        Runtime::GarbageCollector::Collect();

        // The elements are deliberately not checked: their content is unspecified until the caller
        // writes them.
        auto* values = System::ArrayOf<int32_t>::NewUncleared(256);
        EXPECT_EQ(values->GetLength(), 256);
        EXPECT_EQ(values->GetRank(), 1);
        EXPECT_EQ(values->GetElementClass(), Runtime::ClassOf<int32_t>());
        EXPECT_EQ(Runtime::GetObjectClass(values), Runtime::ClassOf<System::ArrayOf<int32_t>>());
        EXPECT_THROW(values->At(256), System::IndexOutOfRangeException*);

        auto* names = System::ArrayOf<System::String*>::NewUncleared(256);
        // ASSERT stops at the first element that is not null, so one bad block does not print up
        // to 256 failures.
        for (int32_t i = 0; i < 256; ++i)
            ASSERT_EQ(names->At(i), nullptr) << "element " << i;
    }
    // Skipping the clearing does not skip the length checks: zero is allowed and -1 raises, as
    // with New.
    EXPECT_EQ(System::ArrayOf<float>::NewUncleared(0)->GetLength(), 0);
    EXPECT_THROW(System::ArrayOf<float>::NewUncleared(-1), System::OverflowException*);
}

TEST(ArrayTest, CopyMovesElementsAndChecksItsArguments)
{
    auto* source = System::ArrayOf<int32_t>::New(5);
    for (int32_t i = 0; i < 5; ++i)
        source->At(i) = i + 1;
    // Source and destination overlap. {1, 2, 3, 4, 5} must become {1, 1, 2, 3, 4}; a plain forward
    // copy would spread the first element and leave 1 at the end.
    System::Array::Copy(source, 0, source, 1, 4);
    EXPECT_EQ(source->At(0), 1);
    EXPECT_EQ(source->At(4), 4);
    auto* target = System::ArrayOf<int32_t>::New(2);
    System::Array::Copy(source, 3, target, 0, 2);
    EXPECT_EQ(target->At(0), 3);
    EXPECT_EQ(target->At(1), 4);
    // Start 4 plus count 2 reaches 6, past the five elements of source, although the start itself
    // is valid.
    EXPECT_THROW(System::Array::Copy(source, 4, target, 0, 2), System::ArgumentException*);
    EXPECT_THROW(System::Array::Copy(source, 0, target, -1, 1), System::ArgumentException*);
    EXPECT_THROW(System::Array::Copy(nullptr, 0, target, 0, 1), System::ArgumentException*);
    // The ranges fit here, so what is refused is the element type: doubles are not converted to
    // int32.
    EXPECT_THROW(System::Array::Copy(System::ArrayOf<double>::New(2), 0, target, 0, 1), System::ArgumentException*);
}
