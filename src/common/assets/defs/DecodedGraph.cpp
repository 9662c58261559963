/*
 * Breaks up a decoded value graph with a work list in place of recursion, so deep nesting does not
 * use up the call stack. release takes one value at a time, and Emptier moves the contents of a
 * compound back onto the same list until nothing is left. Compounds are shared, so emptying them
 * through the copied root empties the caller's graph too.
 */
#include "common/assets/defs/DecodedGraph.h"

#include <unordered_set>
#include <variant>
#include <vector>

namespace quor::common {

namespace {

/// Takes the contents out of each compound once, handing its values on to the walk.
class Emptier {
public:
    explicit Emptier(std::vector<serial::Value>& pending) : _pending(pending) { }

    // Takes whatever has no overload below; a new compound kind would land here and keep its
    // contents.
    template <class T> void operator()(const T&) { }

    void operator()(const std::shared_ptr<serial::Array>& array)
    {
        if (visit(array.get())) {
            take(*array);
        }
    }
    void operator()(const std::shared_ptr<serial::Object>& object)
    {
        if (visit(object.get())) {
            takePairs(object->members);
        }
    }
    void operator()(const std::shared_ptr<serial::MixedArray>& mixed)
    {
        if (visit(mixed.get())) {
            take(mixed->dense);
            takePairs(mixed->named);
        }
    }
    void operator()(const std::shared_ptr<serial::TypedVector>& vector)
    {
        if (visit(vector.get())) {
            take(vector->items);
        }
    }
    void operator()(const std::shared_ptr<serial::Dictionary>& dictionary)
    {
        if (!visit(dictionary.get())) {
            return;
        }
        for (auto& [key, value] : dictionary->entries) {
            _pending.push_back(std::move(key));
            _pending.push_back(std::move(value));
        }
        dictionary->entries.clear();
    }

private:
    // False for null and for a compound met before, so an object that is its own member is emptied
    // once and skipped when it comes up again.
    bool visit(const void* compound) { return compound && _seen.insert(compound).second; }

    void take(serial::Array& values)
    {
        for (auto& value : values) {
            _pending.push_back(std::move(value));
        }
        values.clear();
    }

    template <class Pairs> void takePairs(Pairs& pairs)
    {
        for (auto& pair : pairs) {
            _pending.push_back(std::move(pair.second));
        }
        pairs.clear();
    }

    std::vector<serial::Value>& _pending;
    std::unordered_set<const void*> _seen;
};

} // namespace

void DecodedGraph::release(const serial::Value& root)
{
    std::vector<serial::Value> pending{root};
    Emptier emptier(pending);
    while (!pending.empty()) {
        // Moved out and popped before the visit, because the visit pushes onto this vector and may
        // reallocate it.
        const auto value = std::move(pending.back());
        pending.pop_back();
        std::visit(emptier, value.storage());
    }
}

} // namespace quor::common
