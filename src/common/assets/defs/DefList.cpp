/*
 * Keeps records twice: _list gives their order and _index finds them by id, both sharing the same
 * objects. XML fills both at once through parse, while an AMF3 read fills only _list, and postAMF
 * must follow to filter, index and set the record class. Lookups try the language variant, then
 * the plain id, then make a default record. The language code is read when a list gets its suffix,
 * not at lookup.
 */
#include "common/assets/defs/DefList.h"

#include "common/assets/defs/DecodedGraph.h"
#include "common/assets/defs/DefAliases.h"

#include "core/logging/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/serial/Amf3.h"
#include "engine/serial/Errors.h"

#include <algorithm>
#include <mutex>

namespace quor::common {

namespace {

constexpr std::string_view defElement = "def";
constexpr std::string_view commentElement = "comment";
constexpr std::string_view listKey = "list";
constexpr const char* listAlias = "DefList";

std::optional<std::string>& languageSlot()
{
    static std::optional<std::string> code;
    return code;
}

std::string languageCode()
{
    if (languageSlot()) {
        return *languageSlot();
    }
    return Runtime::instance().language();
}

} // namespace

DefList::DefList() = default;

DefList::DefList(DefClass defClass, const serial::XmlElement& element)
    : _defClass(std::move(defClass)), _idSuffix("_" + languageCode())
{
    if (element) {
        parse(element);
    }
}

void DefList::setLanguage(std::optional<std::string> code)
{
    languageSlot() = std::move(code);
}

void DefList::parse(const serial::XmlElement& element)
{
    if (isPlaceholder()) {
        return;
    }
    if (const auto note = element.child(commentElement)) {
        comment = note.text();
    }
    std::size_t defs = 0;
    element.forEachChild(defElement, [&defs](const serial::XmlElement&) { ++defs; });
    _list.reserve(_list.size() + defs);
    _index.reserve(_index.size() + defs);
    element.forEachChild(defElement, [this](const serial::XmlElement& def) {
        auto record = _defClass.make();
        record->parse(def);
        // The id is known only once the record has parsed, so a duplicate shows up here; the fresh
        // record is then thrown away and the first keeps its place in the list.
        const auto [entry, added] = _index.try_emplace(record->id, record);
        if (added) {
            _list.push_back(std::move(record));
        } else {
            // A second def of an id updates the first: what it gives overwrites, the rest stays.
            entry->second->parse(def);
        }
    });
}

void DefList::add(const Record& record)
{
    if (!record || isPlaceholder()) {
        return;
    }
    // The index is keyed by the id the record has now; changing the id later does not move the
    // entry.
    if (_index.try_emplace(record->id, record).second) {
        _list.push_back(record);
    }
}

std::string DefList::variantKey(const std::string& id) const
{
    if (id.find('.') == std::string::npos) {
        return id + _idSuffix;
    }
    // The suffix goes before each dot: with "_fr", "ui/a.b.png" becomes "ui/a_fr.b_fr.png".
    std::string key;
    for (char c : id) {
        if (c == '.') {
            key += _idSuffix;
        }
        key += c;
    }
    return key;
}

DefList::Record DefList::get(const std::string& id) const
{
    if (const auto found = _index.find(variantKey(id)); found != _index.end()) {
        return found->second;
    }
    return getUnLocalized(id);
}

DefList::Record DefList::getUnLocalized(const std::string& id) const
{
    if (const auto found = _index.find(id); found != _index.end()) {
        return found->second;
    }
    return makeDefault(id);
}

DefList::Record DefList::makeDefault(const std::string& id) const
{
    if (isPlaceholder()) {
        return nullptr;
    }
    auto record = _defClass.make();
    record->id = id;
    return record;
}

// Looks for the exact id only: with just "title_fr" in a French list, has("title") is false though
// get("title") finds the variant.
bool DefList::has(const std::string& id) const
{
    return _index.contains(id);
}

void DefList::remove(const std::string& id)
{
    const auto found = _index.find(id);
    if (found == _index.end()) {
        return;
    }
    // Copied before the erase, which invalidates the iterator; the list entry is then matched by
    // pointer, not by id.
    const auto record = found->second;
    _index.erase(found);
    std::erase(_list, record);
}

void DefList::sort()
{
    // Records that tie keep their earlier order. The index needs no update, as it points to the
    // records and not to positions.
    std::stable_sort(_list.begin(), _list.end(), [](const Record& a, const Record& b) { return a->sortsBefore(*b); });
}

void DefList::reindex()
{
    _index.clear();
    for (const auto& record : _list) {
        // Unlike in add, the last record of a repeated id takes the index entry, while the earlier
        // ones stay in the list.
        _index[record->id] = record;
    }
}

void DefList::postAMF(DefClass defClass)
{
    // Filtering comes first, so that records of another class neither run their post-read step nor
    // reach the index.
    if (defClass.holds) {
        const auto removed = std::erase_if(_list, [&](const Record& record) { return !defClass.holds(*record); });
        if (removed > 0) {
            core::Log::warn("DefList::postAMF dropped records of another class: ", removed);
        }
    }
    // The first record answers for all: when it has no post-read step the loop is skipped, which
    // counts on a list of one class.
    if (!_list.empty() && dynamic_cast<IAmf*>(_list.front().get())) {
        for (const auto& record : _list) {
            if (auto* amf = dynamic_cast<IAmf*>(record.get())) {
                amf->postAMF();
            }
        }
    }
    reindex();
    // A list built with a record class already has at least "_", so an empty suffix marks one made
    // by the default constructor.
    if (_idSuffix.empty()) {
        _idSuffix = "_" + languageCode();
    }
    _defClass = std::move(defClass);
}

serial::Value DefList::listValue() const
{
    serial::Array items;
    items.reserve(_list.size());
    for (const auto& record : _list) {
        items.push_back(record->fieldTable().toValue(*record));
    }
    return serial::Value::array(std::move(items));
}

void DefList::setListValue(serial::Value value)
{
    if (value.isNullish()) {
        _list.clear();
        return;
    }
    if (!value.isArray()) {
        throw serial::FieldError("a keyed list's records come as a list");
    }
    // Collected aside, so that a bad record throws with _list unchanged.
    std::vector<Record> records;
    for (const auto& item : value.asArray()) {
        auto record = std::dynamic_pointer_cast<KeyedDef>(serial::ClassRegistry::makeRecord(item));
        if (!record) {
            throw serial::FieldError("a keyed list holds a record of no known class");
        }
        records.push_back(std::move(record));
    }
    _list = std::move(records);
}

void DefList::describeFields(serial::FieldTableBuilder<DefList>& fields)
{
    fields.property(std::string(listKey), &DefList::listValue, &DefList::setListValue);
}

void DefList::amfInitialize()
{
    static std::once_flag once;
    std::call_once(once, [] {
        serial::ClassRegistry::addAlias<DefList>(listAlias);
        DefAliases::registerAll();
    });
}

std::vector<std::uint8_t> DefList::writeAMF(const DefList& list)
{
    amfInitialize();
    return serial::Amf3::encode(list.fieldTable().toValue(list));
}

std::shared_ptr<DefList> DefList::readAMF(const std::vector<std::uint8_t>& bytes, DefClass defClass)
{
    amfInitialize();
    const auto value = serial::Amf3::decode(bytes);
    std::shared_ptr<DefList> list;
    try {
        list = std::dynamic_pointer_cast<DefList>(serial::ClassRegistry::makeRecord(value));
    } catch (const serial::FieldError& error) {
        // The graph is emptied before this throw as well as on success, as its shared pointers may
        // form cycles.
        DecodedGraph::release(value);
        throw serial::ParseError(std::string("a keyed list that does not read: ") + error.what());
    }
    DecodedGraph::release(value);
    if (!list) {
        throw serial::ParseError("the bytes do not hold a keyed list");
    }
    // Until this runs the list is a placeholder with an empty index, so has() finds nothing and
    // get() gives null.
    list->postAMF(std::move(defClass));
    return list;
}

} // namespace quor::common
