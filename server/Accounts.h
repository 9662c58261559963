#pragma once

#include "server/Database.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace quor::server {

/// Player accounts: sign-in by name and passphrase, and the access tokens it hands out.
/// Passphrases are kept as salted scrypt hashes and tokens as SHA-256 digests, so the file
/// alone signs nobody in. Safe to call from any thread.
class Accounts {
public:
    using NowMs = std::function<std::int64_t()>;

    enum class Outcome { SignedIn, Created, WrongPassphrase, TooSoon, Invalid };

    struct SignIn {
        Outcome outcome = Outcome::Invalid;
        std::int64_t accountId = 0;
        std::string accessToken;
        std::int64_t expiresMs = 0;
        /// How long a caller refused with TooSoon must wait.
        std::chrono::milliseconds retryAfter{0};
    };

    static constexpr std::size_t MaxNameBytes = 64;
    static constexpr std::size_t MaxPassphraseBytes = 1024;
    static constexpr std::chrono::hours TokenLifetime{24 * 30};
    /// Failures for one name that cost nothing; each further one doubles the wait before the next try.
    static constexpr int FreeFailures = 3;
    static constexpr std::chrono::milliseconds FirstWait{1000};
    static constexpr std::chrono::milliseconds LongestWait{60000};

    /// nowMs is the wall clock in milliseconds; tests set their own.
    Accounts(Database& database, NowMs nowMs);

    /// A new name makes an account; a known one must bring its passphrase.
    SignIn signIn(const std::string& name, const std::string& passphrase);
    /// The account a token belongs to while it has not expired.
    std::optional<std::int64_t> accountOf(const std::string& accessToken);

private:
    struct Failures {
        int count = 0;
        std::int64_t blockedUntilMs = 0;
    };

    SignIn create(const std::string& name, const std::string& passphrase);
    /// Invalid when no account has that name.
    SignIn checkPassphrase(const std::string& name, const std::string& passphrase);
    std::chrono::milliseconds waitFor(const std::string& name);
    void noteFailure(const std::string& name);
    void issueToken(SignIn& result);

    Database& _database;
    NowMs _nowMs;
    std::mutex _failuresLock;
    std::map<std::string, Failures> _failures;
};

} // namespace quor::server
