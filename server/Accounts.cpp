/*
 * Signs players in by name and passphrase, making the account when the name is new, and turns
 * access tokens back into account ids. A sign-in passes the input checks, then the wait left by
 * earlier failures, then the hash comparison, and ends in a recorded failure or a fresh token.
 * Accounts and tokens live in the database, while failure counts live in a mutex-guarded map in
 * memory and so start empty with each new Accounts object.
 */
#include "server/Accounts.h"

#include "server/Secrets.h"

#include <algorithm>

namespace quor::server {
namespace {
constexpr std::size_t SaltBytes = 16;
constexpr std::size_t MaxTrackedNames = 10000;
// Keeps the shift in noteFailure within the integer's width however high the count climbs. It
// shortens no wait: 1000 ms doubled 16 times is 65,536,000 ms, far past LongestWait.
constexpr int MaxDoublings = 16;

bool isPrintable(const std::string& text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        constexpr unsigned char FirstPrintable = 0x20;
        constexpr unsigned char Delete = 0x7F;
        return byte < FirstPrintable || byte == Delete;
    });
}

struct StoredAccount {
    std::int64_t id = 0;
    std::string salt;
    std::string hash;
};

std::optional<StoredAccount> findAccount(Database& db, const std::string& name)
{
    auto query = db.prepare("SELECT id, salt, hash FROM accounts WHERE name = ?");
    query.bind(1, name);
    if (!query.step())
        return std::nullopt;
    return StoredAccount{query.number(0), query.text(1), query.text(2)};
}
} // namespace

Accounts::Accounts(Database& database, NowMs nowMs) : _database(database), _nowMs(std::move(nowMs))
{
}

Accounts::SignIn Accounts::signIn(const std::string& name, const std::string& passphrase)
{
    if (name.empty() || name.size() > MaxNameBytes || !isPrintable(name) || passphrase.empty()
        || passphrase.size() > MaxPassphraseBytes)
        return {};
    // Checked before any hashing, so a blocked name costs a map lookup, and the refused try does
    // not lengthen the wait.
    if (const auto wait = waitFor(name); wait.count() > 0)
        return {.outcome = Outcome::TooSoon, .retryAfter = wait};

    SignIn result = checkPassphrase(name, passphrase);
    // The input was checked above, so Invalid here means that no account has this name.
    if (result.outcome == Outcome::Invalid)
        result = create(name, passphrase);
    if (result.outcome == Outcome::Invalid)
        return result;
    if (result.outcome == Outcome::WrongPassphrase) {
        noteFailure(name);
        return result;
    }
    {
        // A correct passphrase resets the count. The inner scope frees the lock before issueToken
        // goes to the database.
        std::lock_guard guard(_failuresLock);
        _failures.erase(name);
    }
    issueToken(result);
    return result;
}

std::optional<std::int64_t> Accounts::accountOf(const std::string& accessToken)
{
    if (accessToken.empty())
        return std::nullopt;
    const std::string digest = Secrets::hex(Secrets::sha256(accessToken));
    std::optional<std::int64_t> account;
    _database.read([&](Database& db) {
        auto query = db.prepare("SELECT account FROM tokens WHERE hash = ? AND expires_ms > ?");
        // A token is already dead at the very millisecond of expires_ms, which agrees with the
        // purge in issueToken.
        query.bind(1, digest).bind(2, _nowMs());
        if (query.step())
            account = query.number(0);
    });
    return account;
}

Accounts::SignIn Accounts::create(const std::string& name, const std::string& passphrase)
{
    // Hashing is slow, so it happens outside the database lock.
    const std::string salt = Secrets::hex(Secrets::randomBytes(SaltBytes));
    const std::string hash = Secrets::hex(Secrets::passphraseHash(passphrase, salt));
    SignIn result;
    _database.write([&](Database& db) {
        // The name may have been taken while the hash was computed. Returning leaves the outcome
        // Invalid, which leads to the passphrase check below.
        if (findAccount(db, name))
            return;
        auto insert = db.prepare("INSERT INTO accounts (name, salt, hash, created_ms) VALUES (?, ?, ?, ?)");
        insert.bind(1, name).bind(2, salt).bind(3, hash).bind(4, _nowMs());
        insert.step();
        result = {.outcome = Outcome::Created, .accountId = db.lastInsertId()};
    });
    // Another sign-in made the account meanwhile: this one must bring its passphrase.
    return result.outcome == Outcome::Created ? result : checkPassphrase(name, passphrase);
}

Accounts::SignIn Accounts::checkPassphrase(const std::string& name, const std::string& passphrase)
{
    std::optional<StoredAccount> stored;
    _database.read([&](Database& db) { stored = findAccount(db, name); });
    if (!stored)
        return {};
    // The salt goes in as its hex text, just as in create; changing one side alone would make the
    // stored hashes unmatchable.
    const std::string hash = Secrets::hex(Secrets::passphraseHash(passphrase, stored->salt));
    if (!Secrets::sameSecret(hash, stored->hash))
        return {.outcome = Outcome::WrongPassphrase};
    return {.outcome = Outcome::SignedIn, .accountId = stored->id};
}

std::chrono::milliseconds Accounts::waitFor(const std::string& name)
{
    std::lock_guard guard(_failuresLock);
    const auto found = _failures.find(name);
    if (found == _failures.end())
        return std::chrono::milliseconds{0};
    return std::chrono::milliseconds{std::max<std::int64_t>(0, found->second.blockedUntilMs - _nowMs())};
}

void Accounts::noteFailure(const std::string& name)
{
    std::lock_guard guard(_failuresLock);
    const std::int64_t now = _nowMs();
    if (_failures.size() >= MaxTrackedNames && !_failures.contains(name)) {
        // Entries still under the free limit have blockedUntilMs 0 and go here too. If every name
        // is still blocked, the first in name order makes room.
        std::erase_if(_failures, [now](const auto& entry) { return entry.second.blockedUntilMs <= now; });
        if (_failures.size() >= MaxTrackedNames)
            _failures.erase(_failures.begin());
    }
    auto& failures = _failures[name];
    ++failures.count;
    if (failures.count < FreeFailures)
        return;
    // The third failure gives 0 doublings and a 1 s wait, the fourth 2 s, the eighth 32 s; the
    // ninth would give 64 s and is cut to 60 s.
    const int doublings = std::min(failures.count - FreeFailures, MaxDoublings);
    const auto wait = std::min(FirstWait * (std::int64_t{1} << doublings), LongestWait);
    failures.blockedUntilMs = now + wait.count();
}

void Accounts::issueToken(SignIn& result)
{
    result.accessToken = Secrets::newToken();
    const std::int64_t now = _nowMs();
    result.expiresMs = now + std::chrono::duration_cast<std::chrono::milliseconds>(TokenLifetime).count();
    const std::string digest = Secrets::hex(Secrets::sha256(result.accessToken));
    _database.write([&](Database& db) {
        // Clears out this account's expired tokens only, so its live tokens from other sign-ins
        // keep working.
        auto purge = db.prepare("DELETE FROM tokens WHERE account = ? AND expires_ms <= ?");
        purge.bind(1, result.accountId).bind(2, now);
        purge.step();
        auto insert = db.prepare("INSERT INTO tokens (hash, account, expires_ms) VALUES (?, ?, ?)");
        insert.bind(1, digest).bind(2, result.accountId).bind(3, result.expiresMs);
        insert.step();
    });
}

} // namespace quor::server
