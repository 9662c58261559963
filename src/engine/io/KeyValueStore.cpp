/*
 * Keeps small sets of scalars in memory, with a file behind each set. Opening goes through a
 * process-wide table, so one normalised path yields one shared object, loaded once. Reads are
 * answered from memory alone. Changes build a full copy of the entries and hand it to save(),
 * which encodes, seals and writes it before memory takes it over; a failed write therefore leaves
 * the old entries in place.
 */
#include "engine/io/KeyValueStore.h"

#include "engine/io/Files.h"
#include "engine/io/IoWarnings.h"
#include "engine/io/Paths.h"
#include "engine/io/StoreCodec.h"

namespace quor::io {

namespace {
constexpr const char* kExtension = ".store";
/// A store holds preferences and sessions, not content: anything larger is not one of ours.
constexpr std::size_t kMaxStoreBytes = std::size_t{16} << 20;

std::map<std::string, std::shared_ptr<KeyValueStore>>& openStores()
{
    static std::map<std::string, std::shared_ptr<KeyValueStore>> stores;
    return stores;
}
} // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : _file(std::move(file))
{
}

std::shared_ptr<KeyValueStore> KeyValueStore::open(const std::string& name)
{
    if (!Paths::isPlainName(name)) {
        IoWarnings::warn("refused store name \"" + name + "\"");
        return nullptr;
    }
    return openFile(Paths::data() / (name + kExtension));
}

std::shared_ptr<KeyValueStore> KeyValueStore::openFile(const std::filesystem::path& file)
{
    auto& stores = openStores();
    // Spellings such as "a/./b.store" and "a/b.store" share one key. The normalisation is purely
    // textual, so symbolic links are not resolved.
    const auto key = file.lexically_normal().string();
    if (auto found = stores.find(key); found != stores.end()) {
        return found->second;
    }
    auto store = std::make_shared<KeyValueStore>(file);
    // Loading is a separate step after construction because load() calls the virtual unseal(), and
    // a call from the base constructor would not reach a derived override.
    store->load();
    stores.emplace(key, store);
    return store;
}

void KeyValueStore::closeAll()
{
    // Drops only the table's references: a caller still holding a store keeps that object and its
    // entries, while the next open creates another one.
    openStores().clear();
}

void KeyValueStore::setWarningHook(WarningHook hook)
{
    IoWarnings::setHook(std::move(hook));
}

void KeyValueStore::load()
{
    _entries.clear();
    const auto read = Files::readSync(_file, kMaxStoreBytes);
    if (!read.ok()) {
        // A missing file is the normal first run and stays silent; other read errors are reported.
        // Either way the entries stay empty.
        if (read.error->kind != FileErrorKind::Missing) {
            IoWarnings::warn("store " + _file.string() + " unreadable, using an empty one: " + read.error->message);
        }
        return;
    }
    const auto plain = unseal(read.bytes);
    // A refused unseal and a failed decode both end as nullopt, so they share one warning below.
    auto entries = plain ? StoreCodec::decode(*plain) : std::nullopt;
    if (!entries) {
        IoWarnings::warn("store " + _file.string() + " is damaged, using an empty one");
        return;
    }
    _entries = std::move(*entries);
}

bool KeyValueStore::save(const Entries& entries)
{
    const auto sealed = seal(StoreCodec::encode(entries));
    if (!sealed) {
        IoWarnings::warn("store " + _file.string() + " could not be sealed; nothing written");
        return false;
    }
    const auto access = ownerOnly() ? FileAccess::OwnerOnly : FileAccess::Shared;
    if (auto error = Files::writeSync(_file, *sealed, access)) {
        IoWarnings::warn("store " + _file.string() + " not saved: " + error->message);
        return false;
    }
    // Memory follows the disk only after the write succeeded, so a false return means that neither
    // the seal nor the write changed what get() answers.
    _entries = entries;
    return true;
}

std::optional<serial::Value> KeyValueStore::get(const std::string& key) const
{
    const auto found = _entries.find(key);
    if (found == _entries.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool KeyValueStore::has(const std::string& key) const
{
    return _entries.contains(key);
}

std::string KeyValueStore::getText(const std::string& key, const std::string& fallback) const
{
    const auto value = get(key);
    return value && value->isString() ? value->asString() : fallback;
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const
{
    const auto value = get(key);
    return value && value->isBool() ? value->asBool() : fallback;
}

double KeyValueStore::getNumber(const std::string& key, double fallback) const
{
    const auto value = get(key);
    if (!value || !value->isNumber()) {
        return fallback;
    }
    // Integers are held as 32-bit values apart from doubles, so the matching alternative must be
    // read; each int32 fits a double exactly.
    return value->isInt() ? *value->getIf<std::int32_t>() : *value->getIf<double>();
}

bool KeyValueStore::set(const std::string& key, const serial::Value& value)
{
    return setAll({{key, value}});
}

bool KeyValueStore::setAll(const std::vector<std::pair<std::string, serial::Value>>& entries)
{
    // Works on a copy, so one refused value drops the whole batch: with {a: 1, b: compound}, a is
    // not stored either. A key listed twice keeps its last value.
    auto next = _entries;
    for (const auto& [key, value] : entries) {
        if (!StoreCodec::isStorable(value)) {
            IoWarnings::warn("store " + _file.string() + " refused a value that is not a scalar for \"" + key + "\"");
            return false;
        }
        next.insert_or_assign(key, value);
    }
    return save(next);
}

bool KeyValueStore::erase(const std::string& key)
{
    if (!_entries.contains(key)) {
        // Nothing to remove, so the file is not rewritten.
        return true;
    }
    auto next = _entries;
    next.erase(key);
    return save(next);
}

bool KeyValueStore::clear()
{
    return save({});
}

std::vector<std::string> KeyValueStore::keys() const
{
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const auto& entry : _entries) {
        names.push_back(entry.first);
    }
    return names;
}

} // namespace quor::io
