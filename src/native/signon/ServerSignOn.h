#pragma once

#include "engine/runtime/Object.h"
#include "native/signon/SignOnExtension.h"

#include <memory>
#include <string>
#include <vector>

namespace quor {
class OverlayItem;
}
namespace quor::io {
class HttpCall;
class KeyValueStore;
struct HttpResponse;
} // namespace quor::io

namespace quor::native {

class RequestDialogPanel;
class SignInPanel;

/// This machine's native sign-on: accounts of our own game server. Login shows a panel on the
/// stage asking for a name and a passphrase and signs in with them; the account is remembered
/// on the profile, its token in the protected store only. The profile, the friends and the
/// request dialog's recipients come from the server's social API.
///
/// Make it with create<ServerSignOn>(serverUrl, stage). Every outcome arrives through onEvent
/// after the current event. A wrong passphrase is shown on the panel, which stays up for another
/// try until the player signs in or cancels.
class ServerSignOn : public Object, public SignOnExtension {
public:
    static constexpr const char* StoreName = "signon";
    static constexpr const char* WrongPassphrase = "Wrong name or passphrase. Try again.";
    static constexpr const char* Unreachable = "The server cannot be reached. Try again later.";
    static constexpr std::size_t MaxReplyBytes = std::size_t{1} << 20;

    ServerSignOn(std::string serverUrl, std::weak_ptr<OverlayItem> stage);

    void initFacebook(const std::string& appId, const std::string& urlSuffix) override;
    bool isSessionOpen() const override;
    void login(const std::string& permissions) override;
    void requestMe() override;
    void requestFriends(const std::string& fields) override;
    void logout() override;
    std::string accessToken() const override;
    void showRequestDialog(const SignOnRequestDialog& dialog) override;
    void postPhoto(const std::shared_ptr<display::Bitmap>& image, const std::string& caption) override;
    void requestPublishPermissions(const std::vector<std::string>& permissions) override;

    /// The panel while a login is up, the dialog while a request is; for the robot and tests.
    const std::shared_ptr<SignInPanel>& signInPanel() const { return _panel; }
    const std::shared_ptr<RequestDialogPanel>& requestDialog() const { return _dialog; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void signIn(const std::string& name, const std::string& passphrase);
    void onSignedIn(const io::HttpResponse& reply, const std::string& name);
    void closePanel();
    void fetch(const std::string& graphPath, const std::string& query);
    void onGraphReply(const std::string& graphPath, const io::HttpResponse& reply);
    void sendRequests(const SignOnRequestDialog& dialog, const std::vector<SignOnFriend>& recipients);
    void closeDialog();
    std::vector<SignOnFriend> recipientsOf(const SignOnRequestDialog& dialog) const;
    std::string withToken(const std::string& path, const std::string& query) const;
    void keep(std::shared_ptr<io::HttpCall> call);
    void emit(SignOnEvent event);

    std::string _serverUrl;
    std::weak_ptr<OverlayItem> _stage;
    std::shared_ptr<io::KeyValueStore> _store;
    std::shared_ptr<io::KeyValueStore> _secrets;
    std::shared_ptr<SignInPanel> _panel;
    std::shared_ptr<RequestDialogPanel> _dialog;
    std::vector<std::shared_ptr<io::HttpCall>> _calls;
    std::vector<SignOnFriend> _friends;
};

} // namespace quor::native
