#pragma once

#include "engine/io/HttpTypes.h"
#include "engine/runtime/Object.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quor::io {

/// One request in flight. The client holds it until it ends, so a request nobody keeps still
/// completes; disposing it cancels the transfer, and none of its callbacks runs after that.
/// Exactly one of onComplete and onError runs, from HttpClient::pump() on the game thread.
class HttpCall : public Object {
public:
    using CompleteFn = std::function<void(const HttpResponse&)>;
    using ErrorFn = std::function<void(const HttpError&)>;
    using ProgressFn = std::function<void(const HttpProgress&)>;

    /// Every reply that arrived, whatever its status (check status or succeeded()).
    CompleteFn onComplete;
    /// No reply: IO or security failure, time-out, refused request.
    ErrorFn onError;
    /// After new bytes of the reply arrived; called at most once a pump.
    ProgressFn onProgress;

    explicit HttpCall(HttpRequest request) : _request(std::move(request)) { }

    const HttpRequest& request() const { return _request; }
    bool finished() const { return _finished; }

protected:
    void onDispose() override;

private:
    friend class HttpClient;

    HttpRequest _request;
    bool _finished = false;
};

/// HTTP and HTTPS over one multi handle, driven by the game loop: pump() once a frame moves
/// every transfer without blocking and runs the callbacks of those that ended. Certificates are
/// always checked, against the system's authorities or the file given to setCaFile(). Each
/// request counts as outside (MainQueue::beginOutside) from send() until its callback ran or it
/// was cancelled. Game thread only.
class HttpClient {
public:
    /// Starts a request. A request that cannot be sent as given fails at the next pump().
    static std::shared_ptr<HttpCall> send(HttpRequest request, HttpCall::CompleteFn onComplete,
        HttpCall::ErrorFn onError, HttpCall::ProgressFn onProgress = {});

    static void pump();
    /// Blocks until a transfer has something to do or the time is up; for tests and tools that
    /// wait on a request without a frame loop. pump() afterwards.
    static void wait(std::chrono::milliseconds most);
    /// Requests sent and not yet ended.
    static int active();

    /// Authorities to trust in addition to the system's; empty for the system's alone.
    /// Applies to requests sent afterwards.
    static void setCaFile(const std::string& file);
    static const std::string& caFile();

private:
    friend class HttpCall;
    struct Ended;

    static void forget(HttpCall& call);
    static std::vector<Ended> takeEnded();
    static void deliver(Ended& ended);
};

} // namespace quor::io
