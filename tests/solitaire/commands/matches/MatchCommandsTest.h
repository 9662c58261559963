#pragma once

#include "solitaire/commands/live/LiveServerTest.h"

#include "core/service/IQuorvaneAnalytic.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace quor::solitaire::test {

/// The analytics service, recording each event as "category|label".
class RecordingAnalytic : public core::IQuorvaneAnalytic {
public:
    void startSession() override { }
    void endSession() override { }
    void logEvent(const std::string& category, const std::string& label, const serial::Value& /*object*/) override
    {
        events.push_back(category + "|" + label);
    }
    void logError(const std::string& /*id*/, const std::string& /*text*/) override { }
    void startTimedEvent(const std::string& /*name*/) override { }
    void endTimedEvent(const std::string& /*name*/) override { }
    void setAppVersion(const std::string& /*version*/) override { }
    void setGender(const std::string& /*gender*/) override { }
    void setUserId(const std::string& /*user*/) override { }
    void setInAppTransaction(const std::string& /*transactionId*/, const std::string& /*productId*/, double /*cost*/,
        std::int32_t /*quantity*/, const std::string& /*category*/, const std::string& /*currency*/) override
    {
    }

    std::vector<std::string> events;
};

/// The live server, with the analytics recorded and helpers to read the server's side of matches.
class MatchCommandsTest : public LiveServerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The account's match list as the server gives it.
    nlohmann::json serverMatches(const LiveAccount& account);
    /// The record of one match in the account's list; null when it is not listed.
    nlohmann::json serverMatch(const LiveAccount& account, const std::string& matchId);
    /// A match that the account opened with the invitee, arranged directly; its id.
    std::string arrangeInvitation(const LiveAccount& creator, const LiveAccount& invitee);
    /// The requests that reached the relay with this method and target start.
    std::size_t relayed(const std::string& method, const std::string& targetStart) const;
    /// A completion that counts its calls.
    std::function<void()> counter(int& count)
    {
        return [&count] { ++count; };
    }

    std::shared_ptr<RecordingAnalytic> analytic;
};

} // namespace quor::solitaire::test
