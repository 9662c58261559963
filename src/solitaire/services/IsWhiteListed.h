#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quor::solitaire {

/// Whether the signed-in player is one of the testers named in the deployment settings, who see
/// the developer controls. The answer is decided for each social-network user of the login
/// record: a tester signing in after someone else on the same device gets the rights, and a
/// player signing in after a tester does not keep them. Without a user the answer is false.
class IsWhiteListed {
public:
    static constexpr std::size_t MIN_ID_DIGITS = 7;
    static constexpr std::size_t MAX_ID_DIGITS = 15;

    static bool isWhiteListed();

    /// Social-network user ids of 7 to 15 decimal digits; any other entry is left out with a
    /// warning. Empty by default. Forgets earlier answers.
    static void setTesterList(const std::vector<std::string>& ids);
    static const std::vector<std::string>& testerList();

private:
    static bool isTesterId(const std::string& id);
};

} // namespace quor::solitaire
