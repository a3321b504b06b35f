// The class library's introspective sort (insertion sort below 17 elements, median-of-three
// quicksort, heapsort past the depth limit), so that sorts with ties order elements exactly as
// it does. Sorts keys[lo .. lo + length - 1] with compare(a, b) < 0 meaning a before b.
#pragma once

#include <cstdint>
#include <utility>

namespace System::Collections::internal
{
// One helper serves a single Sort call and holds the keys and the comparison, so the recursive
// steps pass only integers. Keys are sorted in place, and lo and hi are both inclusive.
template <class T, class C>
class ArraySortHelper
{
public:
    static void Sort(T* keys, int32_t lo, int32_t length, C& compare)
    {
        if (length < 2)
            return;
        ArraySortHelper helper{keys, compare};
        helper.IntroSort(lo, lo + length - 1, 2 * FloorLog2(length));
    }

private:
    ArraySortHelper(T* keys, C& compare) : m_Keys(keys), m_Compare(compare) {}

    // Counts the halvings until n reaches 0, which is one more than the floor of the base-2
    // logarithm: 17 goes 17, 8, 4, 2, 1 and gives 5, for a depth limit of 10. Another count could
    // move the switch to heapsort and with it the order of ties.
    static int32_t FloorLog2(int32_t n)
    {
        int32_t result = 0;
        while (n >= 1)
        {
            ++result;
            n /= 2;
        }
        return result;
    }

    void SwapIfGreater(int32_t a, int32_t b)
    {
        if (a != b && m_Compare(m_Keys[a], m_Keys[b]) > 0)
            std::swap(m_Keys[a], m_Keys[b]);
    }

    // Recurses into the part right of the pivot and loops on the left part. Each partition spends
    // one level of depthLimit, so badly unbalanced input ends in Heapsort instead of quadratic
    // time.
    void IntroSort(int32_t lo, int32_t hi, int32_t depthLimit)
    {
        while (hi > lo)
        {
            const int32_t size = hi - lo + 1;
            if (size <= 16)
            {
                if (size == 1)
                    return;
                if (size == 2)
                {
                    SwapIfGreater(lo, hi);
                    return;
                }
                if (size == 3)
                {
                    SwapIfGreater(lo, hi - 1);
                    SwapIfGreater(lo, hi);
                    SwapIfGreater(hi - 1, hi);
                    return;
                }
                InsertionSort(lo, hi);
                return;
            }
            if (depthLimit == 0)
            {
                Heapsort(lo, hi);
                return;
            }
            --depthLimit;
            const int32_t pivot = PickPivotAndPartition(lo, hi);
            IntroSort(pivot + 1, hi, depthLimit);
            hi = pivot - 1;
        }
    }

    int32_t PickPivotAndPartition(int32_t lo, int32_t hi)
    {
        const int32_t middle = lo + (hi - lo) / 2;
        SwapIfGreater(lo, middle);
        SwapIfGreater(lo, hi);
        SwapIfGreater(middle, hi);
        T pivot = m_Keys[middle];
        // The key at lo is now not above the pivot, and the pivot itself is parked at hi - 1, so
        // both scans below meet a key that stops them without bounds checks. This relies on a
        // consistent comparison.
        std::swap(m_Keys[middle], m_Keys[hi - 1]);
        int32_t left = lo;
        int32_t right = hi - 1;
        while (left < right)
        {
            while (m_Compare(m_Keys[++left], pivot) < 0)
            {
            }
            while (m_Compare(pivot, m_Keys[--right]) < 0)
            {
            }
            if (left >= right)
                break;
            std::swap(m_Keys[left], m_Keys[right]);
        }
        std::swap(m_Keys[left], m_Keys[hi - 1]);
        return left;
    }

    void Heapsort(int32_t lo, int32_t hi)
    {
        const int32_t n = hi - lo + 1;
        for (int32_t i = n / 2; i >= 1; --i)
            DownHeap(i, n, lo);
        for (int32_t i = n; i > 1; --i)
        {
            std::swap(m_Keys[lo], m_Keys[lo + i - 1]);
            DownHeap(1, i - 1, lo);
        }
    }

    // Heap positions count from 1: node i has children 2i and 2i + 1. With lo = 20, node 3 is at
    // index 22 and its children are at 25 and 26.
    void DownHeap(int32_t i, int32_t n, int32_t lo)
    {
        T d = m_Keys[lo + i - 1];
        while (i <= n / 2)
        {
            int32_t child = 2 * i;
            if (child < n && m_Compare(m_Keys[lo + child - 1], m_Keys[lo + child]) < 0)
                ++child;
            if (!(m_Compare(d, m_Keys[lo + child - 1]) < 0))
                break;
            m_Keys[lo + i - 1] = m_Keys[lo + child - 1];
            i = child;
        }
        m_Keys[lo + i - 1] = d;
    }

    void InsertionSort(int32_t lo, int32_t hi)
    {
        for (int32_t i = lo; i < hi; ++i)
        {
            int32_t j = i;
            T t = m_Keys[i + 1];
            // The strict comparison stops at an equal key, so ties keep their order within this
            // step.
            while (j >= lo && m_Compare(t, m_Keys[j]) < 0)
            {
                m_Keys[j + 1] = m_Keys[j];
                --j;
            }
            m_Keys[j + 1] = t;
        }
    }

    T* m_Keys;
    // Held by reference, so a comparison with state is not copied.
    C& m_Compare;
};
} // namespace System::Collections::internal
