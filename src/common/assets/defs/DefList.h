#pragma once

#include "common/assets/defs/KeyedDef.h"
#include "engine/serial/ClassRegistry.h"
#include "engine/serial/Fields.h"
#include "engine/serial/Value.h"
#include "engine/serial/Xml.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quor::common {

/// The class of the records a keyed list makes: for parsing and for the default records of
/// missing ids.
struct DefClass {
    std::string name;
    std::function<std::shared_ptr<KeyedDef>()> make;
    /// Whether a record read from AMF3 is of the class; unset takes any record.
    std::function<bool(const KeyedDef&)> holds;

    explicit operator bool() const { return static_cast<bool>(make); }

    template <class T> static DefClass of(std::string name = {})
    {
        return {std::move(name), [] { return std::make_shared<T>(); },
            [](const KeyedDef& record) { return dynamic_cast<const T*>(&record) != nullptr; }};
    }
};

/// Definition records in file order, found by id. get() prefers the variant of the device
/// language ("title_fr" for "title", "ui/title_fr.png" for "ui/title.png") and never fails:
/// a missing id reads as a fresh record of defaults with that id, which the caller owns and which
/// is not added. Callers that must tell a missing id apart ask has() first.
/// A list made without a record class is a placeholder: it holds nothing and has() nothing.
class DefList : public serial::Reflected {
public:
    using Record = std::shared_ptr<KeyedDef>;

    /// The placeholder list.
    DefList();
    explicit DefList(DefClass defClass, const serial::XmlElement& element = {});

    std::string comment;

    /// The language code of the suffixes of lists made from now on; nullopt goes back to the
    /// runtime's. The application sets it from the platform at start.
    static void setLanguage(std::optional<std::string> code);

    /// Reads the comment and the def children; a def whose id is already there parses into that
    /// record again, so its attributes overwrite and the others stay.
    void parse(const serial::XmlElement& element);
    /// Appends the record when its id is not there yet, and indexes it under its id.
    void add(const Record& record);
    Record get(const std::string& id) const;
    Record getUnLocalized(const std::string& id) const;
    /// The record as T, or null when it is of another class.
    template <class T> std::shared_ptr<T> getAs(const std::string& id) const
    {
        return std::dynamic_pointer_cast<T>(get(id));
    }
    bool has(const std::string& id) const;
    void remove(const std::string& id);
    /// Orders the records in place by KeyedDef::sortsBefore.
    void sort();

    const std::vector<Record>& list() const { return _list; }
    const std::unordered_map<std::string, Record>& getMap() const { return _index; }
    const DefClass& defClass() const { return _defClass; }
    bool isPlaceholder() const { return !_defClass; }
    /// "_" and the language code: what a variant's id adds.
    const std::string& idSuffix() const { return _idSuffix; }
    /// "_", the language code and ".": what a variant's file name adds before its extension.
    std::string fileSuffix() const { return _idSuffix + "."; }

    /// After an AMF3 read: drops, with a warning, records of another class than the list's (a
    /// damaged file), runs the records' own post-read steps, indexes them and takes the record
    /// class again.
    void postAMF(DefClass defClass);

    /// Registers the aliases of the list, of every record class of the configuration and the
    /// string table, and of the configuration itself; once.
    static void amfInitialize();
    /// Gives a record class its alias; each configuration record class is registered this way.
    template <class T> static void registerRecordClass(const std::string& alias);
    static std::vector<std::uint8_t> writeAMF(const DefList& list);
    /// Throws serial::ParseError when the bytes do not hold a keyed list.
    static std::shared_ptr<DefList> readAMF(const std::vector<std::uint8_t>& bytes, DefClass defClass);

    QUOR_FIELDS(DefList, (), (comment))
    static void describeFields(serial::FieldTableBuilder<DefList>& fields);

private:
    std::string variantKey(const std::string& id) const;
    Record makeDefault(const std::string& id) const;
    serial::Value listValue() const;
    void setListValue(serial::Value value);
    void reindex();

    DefClass _defClass;
    std::vector<Record> _list;
    std::unordered_map<std::string, Record> _index;
    std::string _idSuffix;
};

template <class T> void DefList::registerRecordClass(const std::string& alias)
{
    serial::ClassRegistry::addAlias<T>(alias);
}

} // namespace quor::common
