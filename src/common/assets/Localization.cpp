/*
 * Keeps the key-to-text table behind every lookup and swaps in the fetched one once. Until then
 * lookups and setString work on an empty table that the constructor makes, so both can run before
 * init. init queues its callback and starts one retrying fetch; when the content arrives, loaded
 * builds the new table, merges in the earlier records, publishes it, passes the glyph set on to
 * Fonts and then runs the queued callbacks. The static methods all go through the one instance.
 */
#include "common/assets/Localization.h"

#include "common/assets/AssetManager.h"
#include "common/assets/Fonts.h"
#include "common/assets/RetryingFetch.h"
#include "common/assets/catalogue/XMLs.h"
#include "common/assets/defs/DefList.h"
#include "common/assets/defs/StringDef.h"
#include "common/assets/loader/AssetItems.h"
#include "common/assets/loader/AssetLoader.h"
#include "core/logging/Log.h"
#include "core/platform/CacheContent.h"
#include "engine/serial/Xml.h"

#include <exception>
#include <stdexcept>

namespace quor::common {

namespace {

// Set by the first construction and not cleared on disposal, so a second Localization throws even
// after the first is disposed.
bool& instanceMade()
{
    static bool made = false;
    return made;
}

std::shared_ptr<DefList> emptyTable()
{
    return std::make_shared<DefList>(DefClass::of<StringDef>());
}

std::string numberedToken(std::size_t position)
{
    return "<*" + std::to_string(position) + ">";
}

} // namespace

Localization::Localization() : _table(emptyTable())
{
    if (instanceMade())
        throw std::runtime_error("singleton error");
    instanceMade() = true;
}

Localization& Localization::instance()
{
    // Kept for the process: the table is loaded once and never reloaded.
    static const std::shared_ptr<Localization> table = create<Localization>();
    return *table;
}

// Disposing the fetch ends its retries; callbacks still queued are dropped without being run.
void Localization::onDispose()
{
    if (_fetch)
        _fetch->dispose();
    _fetch.reset();
    _waiting.clear();
}

void Localization::init(Done onComplete)
{
    auto& self = instance();
    if (self._initialized) {
        if (onComplete)
            onComplete();
        return;
    }
    self.load(std::move(onComplete));
}

void Localization::load(Done onComplete)
{
    // Queued before the fetch is made: content that arrives inside create runs loaded at once,
    // which must already find this callback.
    if (onComplete)
        _waiting.push_back(std::move(onComplete));
    if (_fetch)
        return;
    // A table that does not arrive is asked for again, with growing pauses: start-up waits on it.
    // The content may arrive inside this call.
    _fetch = create<RetryingFetch>(
        "the string table \"strings\"", [] { return std::static_pointer_cast<AbstractAssetItem>(XMLs::STRINGS()); },
        bind([this](const core::CacheContent& content) { loaded(content); }));
}

void Localization::loaded(const core::CacheContent& content)
{
    if (_initialized)
        return;
    // Order matters from here: the merge reads the old _table, so it comes before the swap, and
    // applyCharacterSet reads through getString, so it comes after.
    auto table = content ? readTable(content) : emptyTable();
    keepEarlierRecords(*table);
    _table = std::move(table);
    _initialized = true;
    applyCharacterSet();
    // Its callback is still running: dispose keeps it alive to the end of the frame.
    if (_fetch)
        _fetch->dispose();
    _fetch.reset();

    // Later completions may call init again: by then the table is loaded and they run at once.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& done : waiting)
        done();
}

// Tries the binary form first, then XML. A parse that throws gives up the partial result for an
// empty table, so loaded still finishes and its waiters run.
std::shared_ptr<DefList> Localization::readTable(const core::CacheContent& content) const
{
    try {
        if (const auto bytes = content.bytes()) {
            DefList::amfInitialize();
            return DefList::readAMF(*bytes, DefClass::of<StringDef>());
        }
        if (const auto document = content.xml())
            return std::make_shared<DefList>(DefClass::of<StringDef>(), document->root());
        core::Log::error("The string table \"strings\" is neither XML nor AMF3: every text reads as its key");
    } catch (const std::exception& error) {
        core::Log::error("The string table \"strings\" could not be read: ", error.what());
    }
    return emptyTable();
}

void Localization::keepEarlierRecords(DefList& table) const
{
    // The records are shared with the old table, not rebuilt. On a key in both tables, the file's
    // record wins.
    for (const auto& record : _table->list()) {
        if (!table.has(record->id))
            table.add(record);
    }
}

void Localization::applyCharacterSet() const
{
    // Checked first because getString returns the key itself when it is missing, and "__charSet"
    // would then become the glyph set.
    if (!_table->has(CHARSET_KEY))
        return;
    Fonts::setCharSet(getString(CHARSET_KEY));
}

std::string Localization::getString(const std::string& key)
{
    const auto& table = *instance()._table;
    if (!table.has(key)) {
        core::Log::warn("Localization id [", key, "] not found");
        return key;
    }
    const auto record = table.getAs<StringDef>(key);
    return record ? record->value : key;
}

std::string Localization::getStringAndSubstitute(const std::string& id, const Params& params, bool numberedToken)
{
    return justSubstitute(getString(id), params, numberedToken);
}

std::string Localization::justSubstitute(std::string text, const Params& params, bool numbered)
{
    // Numbered tokens count from 1: "<*1> of <*2>" with 3 and 10 gives "3 of 10". An argument
    // whose token is absent is skipped, and the later ones are still tried.
    for (std::size_t index = 0; index < params.size(); ++index) {
        const auto token = numbered ? numberedToken(index + 1) : std::string(UNNUMBERED_TOKEN);
        const auto at = text.find(token);
        if (at == std::string::npos)
            continue;
        text.replace(at, token.size(), params[index].toText());
    }
    return text;
}

void Localization::setString(const std::string& key, const std::string& value)
{
    auto& table = *instance()._table;
    // An existing record is changed in place, so whoever shares it sees the new text too.
    if (table.has(key)) {
        if (auto record = table.getAs<StringDef>(key))
            record->value = value;
        return;
    }
    auto record = std::make_shared<StringDef>();
    record->id = key;
    record->value = value;
    table.add(record);
}

bool Localization::initialized()
{
    return instance()._initialized;
}

const DefList& Localization::defList()
{
    return *instance()._table;
}

} // namespace quor::common
