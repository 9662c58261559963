/*
 * Holds coin and gem counts and does the arithmetic on them in wrapping 32-bit integers. The
 * setters tell the installed hooks the old count and the change, then store; adding coins and
 * merging go through those setters, while copying writes the fields directly. Incoming records are
 * checked as a whole before any field is filled.
 */
#include "solitaire/model/CurrencyBlob.h"

#include "engine/serial/Errors.h"

#include <charconv>

namespace quor::solitaire {

namespace {
constexpr std::int32_t DEFAULT_LIVES = 50;
constexpr std::int32_t DEFAULT_HEARTS = 2;

struct Hooks {
    CurrencyBlob::CoinsChanged coins;
    CurrencyBlob::GemChanged gem;
};

Hooks& hooks()
{
    static Hooks installed;
    return installed;
}

// The whole key must be a decimal int: "5" gives 5, while "", "5a" and a number too large for int
// give nothing.
std::optional<int> gemIdOf(const std::string& key)
{
    int id = 0;
    const auto* end = key.data() + key.size();
    const auto result = std::from_chars(key.data(), end, id);
    if (key.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return id;
}

// Booleans, strings and nulls pass as well as numbers, since the setters convert counts with
// toInt32.
bool isPlain(const serial::Value& value)
{
    return value.isNullish() || value.isBool() || value.isNumber() || value.isString();
}

// Sums are formed in double, which holds them exactly, and then reduced to 32 bits, so 2147483647
// + 1 becomes -2147483648 without signed overflow.
std::int32_t wrapped(double value)
{
    return serial::toInt32(value);
}

bool reporting()
{
    return CurrencyBlob::doVisualUpdates();
}
} // namespace

void CurrencyBlob::describeFields(serial::FieldTableBuilder<CurrencyBlob>& fields)
{
    fields.property("coins", &CurrencyBlob::coinsValue, &CurrencyBlob::setCoinsValue)
        .property("gems", &CurrencyBlob::gemsValue, &CurrencyBlob::setGemsValue);
}

CurrencyBlob::CurrencyBlob()
    : _gems{
        {GEM_DIAMONDS, 1}, {GEM_CLUBS, 1}, {GEM_HEARTS, DEFAULT_HEARTS}, {GEM_SPADES, 1}, {GEM_LIVES, DEFAULT_LIVES}}
{
}

std::shared_ptr<CurrencyBlob> CurrencyBlob::create(const serial::Value& data, int gemCount)
{
    auto blob = make<CurrencyBlob>(data);
    for (int id = 1; id <= gemCount; ++id) {
        // Only missing ids are added; counts that the data gave stay.
        blob->_gems.try_emplace(id, 0);
    }
    return blob;
}

std::optional<std::string> CurrencyBlob::check(const serial::Value& data)
{
    // Data that is not an object passes here and is left to the base parser, which create relies
    // on for JSON text.
    if (!data.isObject()) {
        return std::nullopt;
    }
    if (!isPlain(data.get("coins"))) {
        return "coins is not a number";
    }
    const auto gems = data.get("gems");
    if (gems.isNullish()) {
        return std::nullopt;
    }
    if (!gems.isObject()) {
        return "gems is not an object";
    }
    for (const auto& [key, count] : gems.asObject().members) {
        if (!gemIdOf(key)) {
            return "gems has the key " + key + ", which is not a gem id";
        }
        if (!isPlain(count)) {
            return "the count of gem " + key + " is not a number";
        }
    }
    return std::nullopt;
}

void CurrencyBlob::parse(const serial::Value& data)
{
    if (auto problem = check(data)) {
        throw serial::FieldError("CurrencyBlob: " + *problem);
    }
    ModelParser::parse(data);
}

serial::Value CurrencyBlob::gemsValue() const
{
    auto gems = serial::Value::object();
    for (const auto& [id, count] : _gems) {
        gems.asObject().set(std::to_string(id), count);
    }
    return gems;
}

void CurrencyBlob::setGemsValue(serial::Value value)
{
    if (!value.isObject()) {
        throw serial::FieldError("CurrencyBlob: gems is not an object");
    }
    // The new map is built aside and replaces the old one whole, so a gem that the received map
    // lacks is no longer held, and hasGem turns false for it.
    std::map<int, std::int32_t> gems;
    for (const auto& [key, count] : value.asObject().members) {
        if (const auto id = gemIdOf(key)) {
            gems[*id] = count.toInt32();
        }
    }
    _gems = std::move(gems);
}

void CurrencyBlob::setCoins(std::int32_t value)
{
    const auto& installed = hooks();
    if (reporting() && installed.coins) {
        // The hook runs before the store, so coins() still gives the old count inside it. Going
        // from 100 to 70 reports 100 and -30.
        installed.coins(_coins, wrapped(static_cast<double>(value) - _coins));
    }
    _coins = value;
}

void CurrencyBlob::addCoins(std::int32_t amount)
{
    setCoins(wrapped(static_cast<double>(_coins) + amount));
}

std::int32_t CurrencyBlob::getGem(int gemId) const
{
    const auto found = _gems.find(gemId);
    return found == _gems.end() ? 0 : found->second;
}

std::int32_t CurrencyBlob::getGemByKey(const std::string& key) const
{
    const auto id = gemIdOf(key);
    return id ? getGem(*id) : 0;
}

void CurrencyBlob::addGem(int gemId, std::int32_t count)
{
    const auto old = getGem(gemId);
    const auto& installed = hooks();
    if (reporting() && installed.gem) {
        // The hook gets the count as passed, while the stored sum wraps.
        installed.gem(gemId, old, count);
    }
    _gems[gemId] = wrapped(static_cast<double>(old) + count);
}

void CurrencyBlob::addGemByKey(const std::string& key, std::int32_t count)
{
    if (const auto id = gemIdOf(key)) {
        addGem(*id, count);
    }
}

void CurrencyBlob::setGem(int gemId, std::int32_t value)
{
    const auto old = getGem(gemId);
    const auto& installed = hooks();
    if (reporting() && installed.gem) {
        installed.gem(gemId, old, wrapped(static_cast<double>(value) - old));
    }
    _gems[gemId] = value;
}

void CurrencyBlob::copyTo(CurrencyBlob& other) const
{
    other._coins = _coins;
    // Gems that this wallet lacks are written as 0, so the target holds all five afterwards; other
    // ids in it are left alone.
    for (int id = 1; id <= GEM_KINDS; ++id) {
        other._gems[id] = getGem(id);
    }
    other._revision = _revision;
}

bool CurrencyBlob::sameAmounts(const CurrencyBlob& other) const
{
    if (_coins != other._coins) {
        return false;
    }
    for (int id = 1; id <= GEM_KINDS; ++id) {
        if (getGem(id) != other.getGem(id)) {
            return false;
        }
    }
    return true;
}

void CurrencyBlob::mergeBlobBeforePush(const CurrencyBlob& lastPushed, const CurrencyBlob& received)
{
    // With 100 coins last pushed, 130 here and 90 received, the result is 90 + 130 - 100 = 120:
    // the 30 earned here are kept on top of the received amount.
    setCoins(wrapped(static_cast<double>(received.coins()) + _coins - lastPushed.coins()));
    for (int id = 1; id <= GEM_KINDS; ++id) {
        // Without this test a missing gem would count as 0 received, and the merge would take away
        // what was last pushed.
        if (!received.hasGem(id)) {
            continue;
        }
        setGem(id, wrapped(static_cast<double>(received.getGem(id)) + getGem(id) - lastPushed.getGem(id)));
    }
}

void CurrencyBlob::setOnChangeCB(CoinsChanged coinsCB, GemChanged gemCB)
{
    hooks() = {std::move(coinsCB), std::move(gemCB)};
}

bool& CurrencyBlob::doVisualUpdates()
{
    static bool on = true;
    return on;
}

} // namespace quor::solitaire
