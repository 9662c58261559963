/*
 * Drives HTTP requests over one curl multi handle kept in a function-local static. send()
 * configures a transfer and adds it to the handle, or queues a refusal. Each pump() lets curl move
 * data, reports progress, takes ended transfers off the handle and only then delivers the
 * outcomes, refusals first, so a callback can start or cancel requests without disturbing a list
 * being walked. The beginOutside() in send() is matched by one endOutside(), in deliver() or in
 * forget().
 */
#include "engine/io/HttpClient.h"

#include "engine/io/HttpTransfer.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Uncaught.h"

#include <map>
#include <vector>

namespace quor::io {

namespace {
// The transfer sits behind a pointer because curl keeps its address for the callbacks, so it must
// not move.
struct Running {
    std::shared_ptr<HttpCall> call;
    std::unique_ptr<HttpTransfer> transfer;
};

/// The multi handle and the requests on it.
struct Engine {
    Engine()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine()
    {
        // Easy handles leave the multi handle before their transfers free them, and the multi
        // handle goes before curl's global state.
        for (auto& [easy, running] : transfers) {
            curl_multi_remove_handle(multi, easy);
        }
        transfers.clear();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    CURLM* multi = nullptr;
    std::map<CURL*, Running> transfers;
    /// Requests refused before they went out, failed at the next pump.
    std::vector<std::pair<std::shared_ptr<HttpCall>, HttpError>> refused;
    std::string caFile;
};

Engine& engine()
{
    static Engine state;
    return state;
}

/// Progress of the transfers still running, gathered first: a callback may cancel any of them.
void reportProgress()
{
    std::vector<std::pair<std::shared_ptr<HttpCall>, HttpProgress>> moved;
    for (auto& [easy, running] : engine().transfers) {
        HttpProgress progress;
        if (running.transfer->takeProgress(progress)) {
            moved.emplace_back(running.call, progress);
        }
    }
    for (auto& [call, progress] : moved) {
        // Checked again for each call, since a callback earlier in this loop may have disposed it.
        if (!call->isDisposed() && !call->finished() && call->onProgress) {
            Uncaught::guard([&] { call->onProgress(progress); });
        }
    }
}
} // namespace

/// The end of one request, taken off the multi handle before anyone is called back.
struct HttpClient::Ended {
    std::shared_ptr<HttpCall> call;
    std::optional<HttpResponse> response;
    std::optional<HttpError> error;
};

std::vector<HttpClient::Ended> HttpClient::takeEnded()
{
    std::vector<Ended> ended;
    auto& state = engine();
    int waiting = 0;
    while (CURLMsg* message = curl_multi_info_read(state.multi, &waiting)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        auto found = state.transfers.find(message->easy_handle);
        if (found == state.transfers.end()) {
            continue;
        }
        Ended end{found->second.call, std::nullopt, std::nullopt};
        // The result is read before the handle is removed, because removing it invalidates the
        // message.
        found->second.transfer->finish(message->data.result, end.response, end.error);
        curl_multi_remove_handle(state.multi, found->first);
        state.transfers.erase(found);
        ended.push_back(std::move(end));
    }
    return ended;
}

void HttpClient::deliver(Ended& ended)
{
    auto& call = *ended.call;
    // Set before the callbacks, so that a call disposed from its own callback finds nothing to
    // cancel and endOutside() does not run twice.
    call._finished = true;
    MainQueue::endOutside();
    if (call.isDisposed()) {
        return;
    }
    // Moved into locals so that what the callbacks captured is released when this returns, even if
    // someone keeps the call.
    auto onComplete = std::move(call.onComplete);
    auto onError = std::move(call.onError);
    call.onProgress = nullptr;
    Uncaught::guard([&] {
        if (ended.response && onComplete) {
            onComplete(*ended.response);
        } else if (ended.error && onError) {
            onError(*ended.error);
        }
    });
}

void HttpCall::onDispose()
{
    HttpClient::forget(*this);
}

// No callback runs from inside send(): a refusal is queued with its error, and the caller gets a
// call object either way.
std::shared_ptr<HttpCall> HttpClient::send(
    HttpRequest request, HttpCall::CompleteFn onComplete, HttpCall::ErrorFn onError, HttpCall::ProgressFn onProgress)
{
    auto& state = engine();
    auto refusal = HttpTransfer::validate(request);
    // The call keeps its own copy, since request is moved into the transfer below.
    auto call = create<HttpCall>(request);
    call->onComplete = std::move(onComplete);
    call->onError = std::move(onError);
    call->onProgress = std::move(onProgress);
    MainQueue::beginOutside();
    if (refusal) {
        state.refused.emplace_back(call, *refusal);
        return call;
    }
    auto transfer = std::make_unique<HttpTransfer>(std::move(request), state.caFile);
    if (!transfer->ready() || curl_multi_add_handle(state.multi, transfer->handle()) != CURLM_OK) {
        state.refused.emplace_back(call, HttpError{HttpErrorKind::Io, CURLE_FAILED_INIT, "request not sent", false});
        return call;
    }
    // Fetched first, since transfer is moved from in the next statement.
    CURL* easy = transfer->handle();
    state.transfers.emplace(easy, Running{call, std::move(transfer)});
    return call;
}

void HttpClient::pump()
{
    auto& state = engine();
    // Requests refused by a callback during this pump land in the emptied list and wait for the
    // next one.
    auto refused = std::move(state.refused);
    state.refused.clear();
    int running = 0;
    curl_multi_perform(state.multi, &running);
    // Progress first, so that the last bytes of a reply are reported before its completion.
    reportProgress();
    auto ended = takeEnded();
    for (auto& [call, error] : refused) {
        Ended end{call, std::nullopt, error};
        deliver(end);
    }
    for (auto& end : ended) {
        deliver(end);
    }
}

void HttpClient::wait(std::chrono::milliseconds most)
{
    curl_multi_poll(engine().multi, nullptr, 0, static_cast<int>(most.count()), nullptr);
}

int HttpClient::active()
{
    // Refused requests still waiting for their error count too: two transfers and one refusal give
    // 3.
    return static_cast<int>(engine().transfers.size() + engine().refused.size());
}

void HttpClient::setCaFile(const std::string& file)
{
    engine().caFile = file;
}

const std::string& HttpClient::caFile()
{
    return engine().caFile;
}

void HttpClient::forget(HttpCall& call)
{
    auto& state = engine();
    if (call._finished) {
        return;
    }
    // A call not found here was refused or has ended and awaits delivery; deliver() then does the
    // counting and, seeing it disposed, runs no callback.
    for (auto it = state.transfers.begin(); it != state.transfers.end(); ++it) {
        if (it->second.call.get() == &call) {
            curl_multi_remove_handle(state.multi, it->first);
            // The entry holds the call: keep it alive until this dispose has returned.
            Graveyard::keep(std::move(it->second.call));
            state.transfers.erase(it);
            call._finished = true;
            MainQueue::endOutside();
            return;
        }
    }
}

} // namespace quor::io
