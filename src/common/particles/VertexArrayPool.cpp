/*
 * Keeps spare arrays in a map from exact length to a stack, so an array of 400 floats is not
 * handed out for a request of 300.
 */
#include "common/particles/VertexArrayPool.h"

#include <map>

namespace quor::common {

namespace {

std::map<std::size_t, std::vector<VertexArrayPool::Array>>& stacks()
{
    static std::map<std::size_t, std::vector<VertexArrayPool::Array>> pool;
    return pool;
}

} // namespace

VertexArrayPool::Array VertexArrayPool::take(std::size_t lengthInFloats)
{
    auto found = stacks().find(lengthInFloats);
    if (found == stacks().end() || found->second.empty()) {
        return nullptr;
    }
    // The move leaves a null pointer on the stack; without the pop, count would include it and the
    // next take would return it.
    Array array = std::move(found->second.back());
    found->second.pop_back();
    return array;
}

void VertexArrayPool::give(Array array)
{
    if (!array || array->empty()) {
        return;
    }
    // The size on return picks the stack, so an array resized since take lands under its new
    // length.
    const std::size_t length = array->size();
    stacks()[length].push_back(std::move(array));
}

std::size_t VertexArrayPool::count(std::size_t lengthInFloats)
{
    auto found = stacks().find(lengthInFloats);
    return found == stacks().end() ? 0 : found->second.size();
}

void VertexArrayPool::clear()
{
    stacks().clear();
}

} // namespace quor::common
