#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "engine/serial/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quor::core {
class CacheContent;
}

namespace quor::common {

class DefList;
class RetryingFetch;

/// Every text the player sees, by key, from the configuration's data file "strings". A key's
/// variant for the device language ("title_fr" for "title", "a_fr.b" for "a.b") wins over it, but
/// only while the plain key exists too. A key that is missing reads as itself, with a warning.
/// Texts carry placeholders: "<*>" takes the next argument, "<*1>" the first of a numbered list.
/// One instance for the process, made on first use; its load completes on the game thread.
class Localization : public Object {
public:
    using Done = std::function<void()>;
    using Params = std::vector<serial::Value>;

    static constexpr const char* CHARSET_KEY = "__charSet";
    static constexpr const char* UNNUMBERED_TOKEN = "<*>";

    /// Throws std::runtime_error("singleton error") when one was already made.
    Localization();
    static Localization& instance();

    /// Loads the table once, then calls onComplete; at once when it is already loaded. Calls
    /// made while the load is out wait for the same load. A file that cannot be fetched or read
    /// leaves the table empty, with an error logged, and still completes: every text then reads
    /// as its key.
    static void init(Done onComplete = {});
    static std::string getString(const std::string& key);
    /// The text of id with its placeholders filled from params in order (numbers in their
    /// shortest decimal form). Each argument takes the first placeholder of the text as it stands,
    /// so a placeholder inside an argument is taken by the next one; leftovers of either stay.
    static std::string getStringAndSubstitute(const std::string& id, const Params& params, bool numberedToken = false);
    static std::string justSubstitute(std::string text, const Params& params, bool numberedToken = false);
    /// Replaces the text that getString reads for the key (its variant when there is one), or adds
    /// the key. A key set before the load stays unless the file has it too.
    static void setString(const std::string& key, const std::string& value);

    static bool initialized();
    static const DefList& defList();

protected:
    void onDispose() override;

private:
    void load(Done onComplete);
    void loaded(const core::CacheContent& content);
    std::shared_ptr<DefList> readTable(const core::CacheContent& content) const;
    void keepEarlierRecords(DefList& table) const;
    void applyCharacterSet() const;

    std::shared_ptr<DefList> _table;
    bool _initialized = false;
    std::vector<Done> _waiting;
    std::shared_ptr<RetryingFetch> _fetch;
};

} // namespace quor::common
