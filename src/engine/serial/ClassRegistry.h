#pragma once

#include "engine/serial/Fields.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace quor::serial {

/// A class that can be made by name: its qualified name (for example
/// "quorvane.solitaire.view::Home"), its AMF3 alias when it has one, a factory and its field table.
struct ClassInfo {
    std::string name;
    std::string alias;
    std::type_index type = typeid(void);
    /// A new default instance; quor::Object classes are made with quor::create, so onCreate runs.
    std::function<std::shared_ptr<Reflected>()> make;
    const FieldTable* fields = nullptr;
};

/// The process-wide table of classes made by name and of AMF3 class aliases. Entries live for
/// the whole process; registering a class or an alias again replaces the earlier entry. Safe to
/// use from any thread.
class ClassRegistry {
public:
    /// Registers T, which has a field table and a constructor without arguments, under its
    /// qualified name.
    template <class T> static const ClassInfo& add(std::string qualifiedName);
    /// Gives T an AMF3 class alias: decoded objects of that alias can become T (makeRecord), and
    /// a T turned into a Value carries the alias as its className. Registers T under the alias
    /// as its name when it has none yet.
    template <class T> static const ClassInfo& addAlias(std::string alias);

    static const ClassInfo* find(std::string_view qualifiedName);
    static const ClassInfo* findAlias(std::string_view alias);
    static const ClassInfo* find(std::type_index type);
    /// The entry of the instance's own class, or null.
    static const ClassInfo* find(const Reflected& instance) { return find(typeid(instance)); }

    /// A new instance of the class of that name, or null when none is registered.
    static std::shared_ptr<Reflected> make(std::string_view qualifiedName);
    /// An object of a registered alias as a new record of its class, filled from its members;
    /// null when the value is not an object or its className has no registered class.
    /// Throws FieldError when a member cannot be taken by its field.
    static std::shared_ptr<Reflected> makeRecord(const Value& object);

private:
    static const ClassInfo& put(ClassInfo info, bool asAlias);

    template <class T> static ClassInfo describe();
};

template <class T> ClassInfo ClassRegistry::describe()
{
    ClassInfo info;
    info.type = typeid(T);
    info.fields = &FieldTable::of<T>();
    info.make = []() -> std::shared_ptr<Reflected> {
        if constexpr (std::is_base_of_v<quor::Object, T>) {
            return quor::create<T>();
        } else {
            return std::make_shared<T>();
        }
    };
    return info;
}

template <class T> const ClassInfo& ClassRegistry::add(std::string qualifiedName)
{
    auto info = describe<T>();
    info.name = std::move(qualifiedName);
    return put(std::move(info), false);
}

template <class T> const ClassInfo& ClassRegistry::addAlias(std::string alias)
{
    auto info = describe<T>();
    info.alias = std::move(alias);
    return put(std::move(info), true);
}

} // namespace quor::serial
