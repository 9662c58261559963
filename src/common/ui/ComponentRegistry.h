#pragma once

#include "engine/runtime/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace quor::common {

/// Classes that layout records can name, by qualified class name ("quorvane.solitaire.view::Home"):
/// every component and widget class registers a maker that builds it without arguments.
class ComponentRegistry {
public:
    using Maker = std::function<std::shared_ptr<Object>()>;

    static void add(const std::string& qualifiedName, Maker maker);
    static bool has(const std::string& qualifiedName);
    /// Throws std::runtime_error naming the class when it is not registered.
    static std::shared_ptr<Object> make(const std::string& qualifiedName);
    static std::vector<std::string> names();

    /// Registers T under its name with a maker of create<T>(), and remembers the name of its type.
    template <class T> static void add(const std::string& qualifiedName)
    {
        add(qualifiedName, [] { return std::static_pointer_cast<Object>(create<T>()); });
        addType(typeid(T), qualifiedName);
    }
    /// Remembers the qualified name of a class whose maker is registered elsewhere.
    static void addType(std::type_index type, const std::string& qualifiedName);
    /// The qualified name of a class, or empty when it was never named.
    static std::string nameOf(std::type_index type);
};

/// Registers every class of this room that a record can name (widgets and components). Static
/// libraries drop unreferenced registrations, so each room has one such function and the
/// application (and each test program) calls them at start. Calling it again changes nothing.
void registerCommonClasses();

} // namespace quor::common
