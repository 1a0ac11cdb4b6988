/*
 * Gives every record list class the same operations over its own vector. The members written by
 * the macro hand `array` to the static functions here, and an index from a caller passes Checked
 * before it reaches the vector; Remove instead takes its position from IndexOf. The generated
 * classes are not templates, so all their members are compiled at once and T must be copyable and
 * have operator==. The length constructor only reserves capacity: after Self(8), Count is still 0,
 * and a negative length reserves nothing. List pairs the address of `array` with a counted
 * reference to its owner.
 */
#pragma once
// The lists of records that designers reorder in the cutscene editor. Each record list of a
// cutscene is a reorderable array: `array` is the list, and the operations are the list's own.
// QV_REORDERABLE_ARRAY(Self, T) writes those members into a class of its own for each record
// type, so that scripts reach every operation on every list; ReorderableArray holds their one
// implementation.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Error.h"
#include "base/LiveList.h"
#include "scene/Object.h"

namespace QVGame {

// Holds no state: the list is an argument of each function, or just its size for Checked, which
// lets record list classes share the code without a common list base. The function templates are
// defined here in the header because each record type instantiates its own copy where the macro is
// used. A change to a check or to a result here reaches all those classes together.
class QV_HIDDEN QV_NOSLOT ReorderableArray {
public:
    // Index from 0 into a list of size records; out of range raises ArgumentError.
    static size_t Checked(int index, size_t size) {
        // For size 3 the indexes 0, 1 and 2 pass, while 3 and -1 raise; for size 0 nothing passes.
        // Insert calls this with array.size() + 1, so for three records index 3 is accepted there
        // and appends, and index 0 works on an empty list. Get, Set and RemoveAt pass the plain
        // size and need an existing record.
        if (index < 0 || size_t(index) >= size)
            throw Engine::ArgumentError("index " + std::to_string(index) + " is out of range");
        // Negative values have been refused by now, so the cast keeps the value.
        return size_t(index);
    }
    // Compares with T's operator==, so a record is found by its contents and not by its identity.
    // The first match wins: in {a, b, b} a search for b gives 1. Contains and Remove rest on this
    // result, which means that Remove takes out only the first of several equal records and leaves
    // the others in order.
    template <class T>
    static int IndexOf(const std::vector<T>& list, const T& item) {
        auto it = std::find(list.begin(), list.end(), item);
        // The end iterator means no match and must be ruled out first; otherwise the distance
        // would come out as the list's size, which looks like an index. Contains and Remove test
        // for a negative result.
        return it == list.end() ? -1 : int(it - list.begin());
    }
    // The target comes by value and goes back as the result, so a caller sees the records only in
    // the returned list. They overwrite what stood there from `at` on, and the target keeps its
    // length. Two records copied into five slots at 3 fill slots 3 and 4; at 4 they would need six
    // slots, and the call raises.
    template <class T>
    static std::vector<T> CopyTo(const std::vector<T>& list, std::vector<T> target, int at) {
        // The sign is tested before the cast: -1 turned into size_t and added to a list size of 2
        // would wrap round to 1 and pass the comparison. An empty list passes with `at` equal to
        // the target's size and copies nothing.
        if (at < 0 || size_t(at) + list.size() > target.size())
            throw Engine::ArgumentError("the target list has no room for the records");
        // std::copy writes over existing elements and does not enlarge the target, so the room
        // must have been checked above.
        std::copy(list.begin(), list.end(), target.begin() + at);
        return target;
    }
};

// An inspector attribute for list fields of the editor; the client reads none of its fields.
class ReorderableAttribute : public Engine::Object {
public:
    std::string name;
    // This flag, remove and draggable can be set by a constructor, but only all three together.
    bool add = true;
    bool remove = true;
    bool draggable = true;
    // No constructor takes this or the next three fields; a value other than the default has to be
    // assigned after construction.
    bool singleLine = false;
    bool paginate = false;
    bool sortable = true;
    int pageSize = 0;
    // This and the two strings below stay empty unless a constructor receives them;
    // elementNameOverride is taken only by the four-string and the seven-argument forms.
    std::string elementNameProperty;
    std::string elementNameOverride;
    std::string elementIconPath;
    // Kept as text and not as a type handle. Like surrogateProperty, it is empty after every
    // constructor.
    std::string surrogateType;  // the name of the type
    std::string surrogateProperty;

    // Explicit, so a plain string does not turn into an attribute unasked.
    explicit ReorderableAttribute(const std::string& name);
    ReorderableAttribute(const std::string& name, const std::string& elementNameProperty);
    ReorderableAttribute(const std::string& name, const std::string& elementNameProperty,
                         const std::string& elementIconPath);
    ReorderableAttribute(const std::string& name, const std::string& elementNameProperty,
                         const std::string& elementNameOverride,
                         const std::string& elementIconPath);
    // The flags have no default arguments: switching off draggable alone still means passing add,
    // remove and both strings.
    ReorderableAttribute(const std::string& name, bool add, bool remove, bool draggable,
                         const std::string& elementNameProperty,
                         const std::string& elementIconPath);
    ReorderableAttribute(const std::string& name, bool add, bool remove, bool draggable,
                         const std::string& elementNameProperty,
                         const std::string& elementNameOverride,
                         const std::string& elementIconPath);
};

}  // namespace QVGame

// The members of a reorderable array of T, in a class derived from Engine::Object. Get and Set
// are the indexer (from 0); Clone and ToArray give plain copies; CopyFrom empties the list and
// appends the records; List gives the list itself, live.
#define QV_REORDERABLE_ARRAY(Self, T)                                                           \
public:                                                                                         \
    std::vector<T> array;                                                                       \
    Self() = default;                                                                           \
    explicit Self(int length) {                                                                 \
        array.reserve(size_t(std::max(0, length)));                                             \
    }                                                                                           \
    std::vector<T> Clone() const {                                                              \
        return array;                                                                           \
    }                                                                                           \
    T Get(int index) const {                                                                    \
        return array[::QVGame::ReorderableArray::Checked(index, array.size())];                 \
    }                                                                                           \
    void Set(int index, const T& value) {                                                       \
        array[::QVGame::ReorderableArray::Checked(index, array.size())] = value;                \
    }                                                                                           \
    int IndexOf(const T& item) const {                                                          \
        return ::QVGame::ReorderableArray::IndexOf(array, item);                                \
    }                                                                                           \
    void Insert(int index, const T& item) {                                                     \
        array.insert(                                                                           \
            array.begin() + long(::QVGame::ReorderableArray::Checked(index, array.size() + 1)), \
            item);                                                                              \
    }                                                                                           \
    void RemoveAt(int index) {                                                                  \
        array.erase(array.begin() +                                                             \
                    long(::QVGame::ReorderableArray::Checked(index, array.size())));            \
    }                                                                                           \
    QV_PROPERTY int Count() const {                                                             \
        return int(array.size());                                                               \
    }                                                                                           \
    QV_PROPERTY int Length() const {                                                            \
        return int(array.size());                                                               \
    }                                                                                           \
    QV_PROPERTY bool IsReadOnly() const {                                                       \
        return false;                                                                           \
    }                                                                                           \
    void Add(const T& item) {                                                                   \
        array.push_back(item);                                                                  \
    }                                                                                           \
    void Clear() {                                                                              \
        array.clear();                                                                          \
    }                                                                                           \
    bool Contains(const T& item) const {                                                        \
        return IndexOf(item) >= 0;                                                              \
    }                                                                                           \
    std::vector<T> CopyTo(std::vector<T> target, int arrayIndex) const {                        \
        return ::QVGame::ReorderableArray::CopyTo(array, std::move(target), arrayIndex);        \
    }                                                                                           \
    bool Remove(const T& item) {                                                                \
        int i = IndexOf(item);                                                                  \
        if (i < 0) return false;                                                                \
        array.erase(array.begin() + i);                                                         \
        return true;                                                                            \
    }                                                                                           \
    std::vector<T> ToArray() const {                                                            \
        return array;                                                                           \
    }                                                                                           \
    void CopyFrom(const std::vector<T>& items) {                                                \
        array.assign(items.begin(), items.end());                                               \
    }                                                                                           \
    Engine::LiveList<T> List() {                                                                \
        return {&array, Engine::Ref<Engine::RefCounted>(this)};                                 \
    }
