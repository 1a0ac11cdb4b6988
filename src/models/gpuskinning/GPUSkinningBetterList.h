/*
 * Implements a list over a std::vector whose length is the allocated slots, while `size` counts
 * the ones in use. Adding writes at `size` and grows the vector only when the slots run out;
 * removing shifts or drops items and resets the freed slot. The cycling cursor holds such a list
 * and an index that wraps to 0 at its end.
 */
#pragma once
// A growable array that keeps its buffer when cleared, so that a steady size allocates
// nothing; and a cursor that cycles over such a list. Reads outside [0, size) give the default
// value and writes there do nothing.
#include <algorithm>
#include <vector>

#include "base/Annotate.h"

namespace QVGame {

template <class T>
class QV_HIDDEN QV_NOSLOT GPUSkinningBetterList {
public:
    explicit GPUSkinningBetterList(int increment = 1) : bufferIncrement(std::max(1, increment)) {}

    std::vector<T> buffer;
    int size = 0;
    int bufferIncrement = 1;

    void Add(const T& item) {
        if (size_t(size) == buffer.size()) buffer.resize(buffer.size() + size_t(bufferIncrement));
        buffer[size_t(size++)] = item;
    }
    // Grows at most once, by the increment or to the exact need if that is more: 3 used of 4
    // slots, increment 2 and 5 new items give max(6, 8) = 8 slots.
    void AddRange(const std::vector<T>& items) {
        if (items.empty()) return;
        const size_t need = size_t(size) + items.size();
        if (buffer.empty())
            buffer.resize(std::max(size_t(bufferIncrement), items.size()));
        else if (need > buffer.size())
            buffer.resize(std::max(buffer.size() + size_t(bufferIncrement), need));
        std::copy(items.begin(), items.end(), buffer.begin() + size);
        size = int(need);
    }
    void RemoveAt(int i) {
        if (i < 0 || i >= size) return;
        std::move(buffer.begin() + i + 1, buffer.begin() + size, buffer.begin() + i);
        // Resetting the vacated slot lets go of whatever the last item held.
        buffer[size_t(--size)] = T();
    }
    T Pop() {
        if (size == 0) return T();
        T item = buffer[size_t(size - 1)];
        buffer[size_t(--size)] = T();
        return item;
    }
    T Peek() const { return size == 0 ? T() : buffer[size_t(size - 1)]; }
    void Clear() { size = 0; }
    void Release() {
        size = 0;
        std::vector<T>().swap(buffer);
    }
    T Get(int i) const { return i >= 0 && size_t(i) < buffer.size() ? buffer[size_t(i)] : T(); }
    void Set(int i, const T& item) {
        if (i >= 0 && size_t(i) < buffer.size()) buffer[size_t(i)] = item;
    }
};

template <class T>
class QV_HIDDEN QV_NOSLOT GPUSkinningCycleList {
public:
    GPUSkinningBetterList<T> list;
    int pointer = 0;

    void Set(const T& data) {
        list.Clear();
        list.Add(data);
        pointer = 0;
    }
    void Next() {
        if (++pointer >= list.size) pointer = 0;
    }
    // The test covers an empty list and one that shrank below the pointer.
    T Peek() const { return pointer < list.size ? list.Get(pointer) : T(); }
};

}  // namespace QVGame
