#pragma once

#include "native/socialweb/ISocialWebApi.h"

#include <cstddef>
#include <memory>

namespace quor::native {

/// The social web API served by our game server, under "/graph" of the server's address.
/// The token never goes into an address: it travels in the Authorization header, as a bearer
/// token, taken from a call's "access_token" parameter when it has one and from the session
/// otherwise. GET and DELETE send their parameters in the query, POST as a form body. A reply
/// {"data": [...]} gives its list; an error reply gives its "error" object (or one made of the
/// status and the body) as the failure. Dialogs are shown by the presenter the application sets;
/// without one they fail.
class SocialWebApi final : public ISocialWebApi {
public:
    using DialogPresenter = std::function<void(const std::string& method, const WebParams& params, Reply reply)>;

    static constexpr const char* GRAPH_PREFIX = "/graph";
    static constexpr const char* QUERY_PATH = "/fql";
    /// Longer replies fail rather than fill the memory.
    static constexpr std::size_t MAX_REPLY_BYTES = std::size_t{4} << 20;

    /// serverUrl is the game server's address without a trailing "/", such as "https://host:8443".
    explicit SocialWebApi(std::string serverUrl);

    void setSession(std::optional<std::string> accessToken) override;
    bool hasSession() const override { return _accessToken.has_value(); }
    void api(const std::string& path, const WebParams& params, const std::string& method, Reply reply) override;
    void fql(const std::string& query, Reply reply) override;
    void deleteObject(const std::string& objectId, Reply reply) override;
    void ui(const std::string& method, const WebParams& params, Reply reply) override;

    void setDialogPresenter(DialogPresenter presenter) { _presenter = std::move(presenter); }
    const std::string& graphUrl() const { return _graphUrl; }

private:
    void send(const std::string& method, const std::string& path, const WebParams& params, Reply reply);

    std::string _graphUrl;
    std::optional<std::string> _accessToken;
    DialogPresenter _presenter;
};

} // namespace quor::native
