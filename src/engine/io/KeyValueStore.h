#pragma once

#include "engine/serial/Value.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::io {

/// A named set of key/value pairs kept on the device, like a phone's shared preferences.
/// Values are scalars: text, booleans, numbers and null; set() refuses anything else.
/// Every change is on disk when the call returns: the store's file is replaced atomically, so a
/// process killed during a write leaves the old content or the new one, never a broken file.
/// A damaged file reads as an empty store and reports a warning; it never throws.
/// Game thread only. Stores opened twice by name are the same object.
class KeyValueStore {
public:
    using WarningHook = std::function<void(const std::string&)>;

    /// The store of this name, in the file "<name>.store" of the profile's data folder
    /// (Paths::data()), read when first opened. A name holds letters, digits, '.', '-' and '_'
    /// only; any other gives nullptr and a warning.
    static std::shared_ptr<KeyValueStore> open(const std::string& name);
    /// A store kept in the given file, for tests and for callers with a folder of their own.
    static std::shared_ptr<KeyValueStore> openFile(const std::filesystem::path& file);
    /// Forgets the stores opened so far, so that the next open() reads the disk again.
    static void closeAll();

    /// Where this room's warnings go (damaged file, failed write, refused value); the same hook
    /// as IoWarnings::setHook. Default: standard error.
    static void setWarningHook(WarningHook hook);

    /// The value of a key, or nullopt when the key is absent. A stored null is Value(nullptr).
    std::optional<serial::Value> get(const std::string& key) const;
    bool has(const std::string& key) const;
    /// Convenience readers giving the fallback when the key is absent or of another kind.
    std::string getText(const std::string& key, const std::string& fallback = {}) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    double getNumber(const std::string& key, double fallback = 0) const;

    /// Stores a scalar and writes the file. False (with a warning) for a compound value or when the
    /// file could not be written; the value is then not kept in memory either.
    bool set(const std::string& key, const serial::Value& value);
    /// Sets several keys with one write of the file.
    bool setAll(const std::vector<std::pair<std::string, serial::Value>>& entries);
    /// Removes a key and writes the file. True when the key was absent or is now gone from disk.
    bool erase(const std::string& key);
    /// Removes every key and writes the file.
    bool clear();
    /// The keys in sorted order.
    std::vector<std::string> keys() const;

    const std::filesystem::path& file() const { return _file; }

    explicit KeyValueStore(std::filesystem::path file);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    virtual ~KeyValueStore() = default;

protected:
    using Entries = std::map<std::string, serial::Value>;

    /// Reads the file; a missing file is an empty store, a damaged one too, with a warning.
    void load();
    /// The bytes that go to disk for the encoded entries, and back. nullopt: refuse (unseal: the
    /// file is damaged or not ours).
    virtual std::optional<std::string> seal(const std::string& plain) { return plain; }
    virtual std::optional<std::string> unseal(const std::string& stored) { return stored; }
    virtual bool ownerOnly() const { return false; }

private:
    bool save(const Entries& entries);

    std::filesystem::path _file;
    Entries _entries;
};

} // namespace quor::io
