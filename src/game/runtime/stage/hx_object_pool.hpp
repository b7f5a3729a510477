#pragma once

#include <string_view>
#include <vector>

#include "engine/base/ref.hpp"

namespace headlong {

class HXBaseObject;
struct ClassInfo;

/// What the stage keeps for one registered class.
struct HXObjectPool {
    static constexpr int kCapacity = 1024;

    const ClassInfo* type = nullptr;
    std::string_view name;
    int* classID = nullptr;  ///< The class's own static, which the stage puts back to -1.

    /// The ready-made copies first, then the objects that were placed in the scene.
    std::vector<Ref<HXBaseObject>> list;
    int tempBufferSize = 0;    ///< How many copies there are.
    int tempBufferPos = 0;     ///< The copy to hand out next.
    int totalObjectCount = 0;  ///< `list` takes no more than were active when the pool was made.

    /// An object that leaves between two activation updates leaves an empty entry, so loops keep their place.
    std::vector<Ref<HXBaseObject>> activeList;
    int activeListSize = 0;  ///< Not counting empty entries.
};

/// The active objects of a class, for a range-for. Objects may be spawned and destroyed, and the loop
/// left, at any time; one that is spawned during the loop is visited too.
class ActiveRangeBase {
public:
    static constexpr int kMaxNesting = 256;

    /// Empty for a null pool, and when loops are nested too deeply.
    explicit ActiveRangeBase(const HXObjectPool* pool);
    ~ActiveRangeBase() { --openLoops; }
    ActiveRangeBase(const ActiveRangeBase&) = delete;
    ActiveRangeBase& operator=(const ActiveRangeBase&) = delete;

    static bool AnyOpen() { return openLoops > 0; }
    int Count() const { return walked ? walked->activeListSize : 0; }

protected:
    /// The first object at or after `index`, which is moved to it. Null at the end.
    Referent* Seek(size_t& index) const {
        for (; walked && index < walked->activeList.size(); ++index) {
            if (Referent* found = walked->activeList[index].Untyped().Target()) return found;
        }
        return nullptr;
    }

private:
    static inline int openLoops = 0;
    const HXObjectPool* walked;
};

template <class T>
class ActiveRange : public ActiveRangeBase {
public:
    class Iterator {
    public:
        explicit Iterator(const ActiveRange& walkedRange) : range(walkedRange), current(range.Seek(index)) {}

        T& operator*() const { return *static_cast<T*>(current); }
        void operator++() { current = range.Seek(++index); }
        bool operator==(std::nullptr_t) const { return current == nullptr; }

    private:
        const ActiveRange& range;
        size_t index = 0;
        Referent* current;
    };

    using ActiveRangeBase::ActiveRangeBase;

    Iterator begin() const { return Iterator(*this); }
    std::nullptr_t end() const { return nullptr; }

    /// Empty when none is active.
    Ref<T> First() const {
        size_t index = 0;
        return static_cast<T*>(Seek(index));
    }
};

}  // namespace headlong
