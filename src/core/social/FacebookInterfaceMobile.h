#pragma once

#include "core/social/FacebookFriendTable.h"
#include "core/social/ISignInPanel.h"
#include "core/social/ISocialNetworkInterface.h"
#include "engine/runtime/Object.h"

namespace quor::native {
class ISocialWebApi;
}

namespace quor::core {

/// The Facebook network: signs the player in through the web sign-in panel, keeps the friend
/// table every friend list reads, and turns each operation into a call of the web API, with the
/// token of the panel's session record. Made once with create<>() by the dispatcher and kept for
/// the run. Each kind of waiting call (sign-in, friend list, one user, scores) answers only its
/// latest caller; replies arrive as later events, or at once for what the table already holds.
class FacebookInterfaceMobile final : public Object, public ISocialNetworkInterface {
public:
    static constexpr const char* NETWORK_ID = "FB";
    static constexpr const char* NOT_IMPLEMENTED = "not implemented";
    static constexpr const char* LOCALE = "en_US";

    FacebookInterfaceMobile(std::shared_ptr<native::ISocialWebApi> api, SignInPanelFactory panels);

    void init(const std::optional<std::string>& network, std::shared_ptr<Authentication> session,
        const display::Rectangle& viewport, std::shared_ptr<display::DisplayObjectContainer> panelParent,
        SignedIn onComplete) override;
    void initFriends(Done onSuccess, Done onFailure = {}) override;
    void getUser(const std::string& networkUserId, UserFound onSuccess, Done onFailure) override;
    void logOut(Flag onComplete = {}) override;
    /// Not supported: throws.
    void makePurchase(const std::string& productId, std::int32_t quantity, Reply onComplete) override;
    /// Requests go through the native request dialog: this answers "not implemented".
    void sendRequest(const std::string& message, const std::vector<std::string>& userIds, const std::string& data,
        Reply onComplete) override;
    void sendMessage(const std::string& message, const std::string& link, const std::string& recipient) override;
    void postToFeed(const std::string& storyType, const std::string& link, const std::string& picture,
        const std::string& caption, const std::string& description, const std::string& message,
        Reply onComplete = {}) override;
    std::string getNetworkId() const override { return NETWORK_ID; }
    std::optional<Users> getFriends() const override;
    /// Stores a placeholder for an id the table lacks.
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

    /// Waiting readFriendsScores caller.
    Flag friendScoresCB;

private:
    void signedIn(std::shared_ptr<Authentication> session);
    void signInFailed(const std::string& error);
    void handleFriendsLoad(const serial::Value& result, const serial::Value& failure);
    void handleFriendsDetails(const serial::Value& result, const serial::Value& failure);
    void handleUserLoad(const serial::Value& result, const serial::Value& failure);
    void handleScores(const serial::Value& result, const serial::Value& failure);
    bool installedByUser(const std::string& id) const;
    std::string userId() const;
    std::string userToken() const;

    std::shared_ptr<native::ISocialWebApi> _api;
    SignInPanelFactory _panels;
    std::shared_ptr<ISignInPanel> _view;
    std::shared_ptr<Authentication> _session;
    mutable FacebookFriendTable _friends;
    SignedIn _onInitComplete;
    Done _onFriendsListSuccess;
    Done _onFriendsListFail;
    UserFound _onNonFriendsListSuccess;
    Done _onNonFriendsListFail;
};

} // namespace quor::core
