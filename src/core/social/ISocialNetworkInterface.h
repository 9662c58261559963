#pragma once

#include "engine/display/Geometry.h"
#include "engine/serial/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::display {
class DisplayObjectContainer;
}

namespace quor::core {

class Authentication;
class SocialNetworkUser;

/// The social network as the game sees it: sign-in, friends, requests, posts, scores and
/// achievements. The platform object holds the one instance for the run. A reply callback
/// receives the network's reply and a failure, only one of them meaningful; callbacks marked
/// optional may be empty.
class ISocialNetworkInterface {
public:
    using Reply = std::function<void(const serial::Value& result, const serial::Value& failure)>;
    using SignedIn = std::function<void(std::shared_ptr<Authentication> session, std::optional<std::string> error)>;
    using Done = std::function<void()>;
    using Flag = std::function<void(bool)>;
    using UserFound = std::function<void(std::shared_ptr<SocialNetworkUser> user)>;
    using Users = std::vector<std::shared_ptr<SocialNetworkUser>>;

    /// Achievements are listed in this order when none is given.
    static constexpr std::int32_t DEFAULT_DISPLAY_ORDER = 1;

    virtual ~ISocialNetworkInterface() = default;

    /// Signs in with the network of that code, or with the stored session when there is none; the
    /// sign-in panel goes onto panelParent, within viewport (stage pixels).
    virtual void init(const std::optional<std::string>& network, std::shared_ptr<Authentication> session,
        const display::Rectangle& viewport, std::shared_ptr<display::DisplayObjectContainer> panelParent,
        SignedIn onComplete)
        = 0;
    /// Loads the friend list once per sign-in. onFailure is optional.
    virtual void initFriends(Done onSuccess, Done onFailure = {}) = 0;
    virtual void getUser(const std::string& networkUserId, UserFound onSuccess, Done onFailure) = 0;
    /// onComplete (optional) learns whether the player is signed out.
    virtual void logOut(Flag onComplete = {}) = 0;
    virtual void makePurchase(const std::string& productId, std::int32_t quantity, Reply onComplete) = 0;
    virtual void sendRequest(
        const std::string& message, const std::vector<std::string>& userIds, const std::string& data, Reply onComplete)
        = 0;
    virtual void sendMessage(const std::string& message, const std::string& link, const std::string& recipient) = 0;
    virtual void postToFeed(const std::string& storyType, const std::string& link, const std::string& picture,
        const std::string& caption, const std::string& description, const std::string& message, Reply onComplete = {})
        = 0;
    /// The code of the network in use, "NONE" when there is none.
    virtual std::string getNetworkId() const = 0;
    /// None before the friend list has loaded.
    virtual std::optional<Users> getFriends() const = 0;
    virtual std::shared_ptr<SocialNetworkUser> getFriend(const std::string& networkUserId) const = 0;
    /// True while a session with the network exists.
    virtual bool connected() const = 0;
    virtual void postScore(std::int32_t score, Reply callback = {}) = 0;
    virtual void postAchievement(const std::string& achievementUrl, Reply callback = {}) = 0;
    /// callback (optional) learns whether the scores were read.
    virtual void readFriendsScores(Flag callback = {}) = 0;
    virtual void registerAchievement(const std::string& appAccessToken, const std::string& achievementUrl,
        std::int32_t displayOrder = DEFAULT_DISPLAY_ORDER, Reply callback = {})
        = 0;
    virtual void deleteAchievement(
        const std::string& appAccessToken, const std::string& achievementUrl, Reply callback = {})
        = 0;
    virtual void getAllAchievements(const std::string& appAccessToken, Reply callback = {}) = 0;
    virtual void setAppAccessToken(Reply callback) = 0;
    virtual void createTestUser(const std::string& appAccessToken, const std::string& fullName,
        const std::string& permissions, bool installed, Reply callback)
        = 0;
    virtual void getAllRequests(const std::string& filter, Reply callback) = 0;
    virtual void deleteRequest(const std::string& requestId, Reply callback) = 0;
};

} // namespace quor::core
