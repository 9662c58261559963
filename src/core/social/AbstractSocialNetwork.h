#pragma once

#include "core/social/ISocialNetworkInterface.h"

namespace quor::core {

/// The dispatcher behind the social-network interface: it selects the network named by a code
/// and forwards every operation to it. The selection, once made, is never cleared, so after a
/// sign-out the same network keeps answering. Operations that need a network, called before any
/// was selected, answer with a failure (or false, or nothing) rather than do nothing.
class AbstractSocialNetwork : public ISocialNetworkInterface {
public:
    static constexpr const char* NO_NETWORK = "Login network is null";
    static constexpr const char* NOT_SELECTED = "No social network has been selected";

    void init(const std::optional<std::string>& network, std::shared_ptr<Authentication> session,
        const display::Rectangle& viewport, std::shared_ptr<display::DisplayObjectContainer> panelParent,
        SignedIn onComplete) override;
    void initFriends(Done onSuccess, Done onFailure = {}) override;
    void getUser(const std::string& networkUserId, UserFound onSuccess, Done onFailure) override;
    void logOut(Flag onComplete = {}) override;
    void makePurchase(const std::string& productId, std::int32_t quantity, Reply onComplete) override;
    void sendRequest(const std::string& message, const std::vector<std::string>& userIds, const std::string& data,
        Reply onComplete) override;
    void sendMessage(const std::string& message, const std::string& link, const std::string& recipient) override;
    void postToFeed(const std::string& storyType, const std::string& link, const std::string& picture,
        const std::string& caption, const std::string& description, const std::string& message,
        Reply onComplete = {}) override;
    std::string getNetworkId() const override;
    std::optional<Users> getFriends() const override;
    std::shared_ptr<SocialNetworkUser> getFriend(const std::string& networkUserId) const override;
    bool connected() const override;
    void postScore(std::int32_t score, Reply callback = {}) override;
    void postAchievement(const std::string& achievementUrl, Reply callback = {}) override;
    void readFriendsScores(Flag callback = {}) override;
    void registerAchievement(const std::string& appAccessToken, const std::string& achievementUrl,
        std::int32_t displayOrder = DEFAULT_DISPLAY_ORDER, Reply callback = {}) override;
    void deleteAchievement(
        const std::string& appAccessToken, const std::string& achievementUrl, Reply callback = {}) override;
    void getAllAchievements(const std::string& appAccessToken, Reply callback = {}) override;
    void setAppAccessToken(Reply callback) override;
    void createTestUser(const std::string& appAccessToken, const std::string& fullName, const std::string& permissions,
        bool installed, Reply callback) override;
    void getAllRequests(const std::string& filter, Reply callback) override;
    void deleteRequest(const std::string& requestId, Reply callback) override;

    /// The selected network; null before the first sign-in attempt.
    const std::shared_ptr<ISocialNetworkInterface>& socialNetwork() const { return _socialNetwork; }

protected:
    /// The Facebook network; none in the base class.
    virtual std::shared_ptr<ISocialNetworkInterface> facebook() { return nullptr; }
    /// Selects the network of that code; an unknown code logs an error and keeps the selection.
    void setNetwork(const std::string& code);

private:
    /// True when a network is selected; otherwise answers the callback with a failure.
    bool selected(const Reply& callback) const;

    std::shared_ptr<ISocialNetworkInterface> _socialNetwork;
};

} // namespace quor::core
