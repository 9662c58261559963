#pragma once

#include "core/service/Authentication.h"
#include "core/social/ISignInPanel.h"
#include "engine/io/KeyValueStore.h"
#include "engine/serial/Json.h"
#include "native/socialweb/ISocialWebApi.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace quor::core::test {

/// A web API that records every call and answers only when the test says so.
class FakeSocialWeb : public native::ISocialWebApi {
public:
    // The path holds what identifies the request: a graph path for "api", the query text for
    // "fql", an object id for "delete" and the dialog method for "ui". Only "api" fills in the
    // HTTP method.
    struct Call {
        std::string kind;
        std::string path;
        native::WebParams params;
        std::string method;
        Reply reply;
    };

    void setSession(std::optional<std::string> accessToken) override { session = std::move(accessToken); }
    // An empty string still counts as a session; only an empty optional ends it.
    bool hasSession() const override { return session.has_value(); }
    void api(const std::string& path, const native::WebParams& params, const std::string& method, Reply reply) override
    {
        calls.push_back({"api", path, params, method, std::move(reply)});
    }
    void fql(const std::string& query, Reply reply) override
    {
        calls.push_back({"fql", query, {}, "", std::move(reply)});
    }
    void deleteObject(const std::string& objectId, Reply reply) override
    {
        calls.push_back({"delete", objectId, {}, "", std::move(reply)});
    }
    void ui(const std::string& method, const native::WebParams& params, Reply reply) override
    {
        calls.push_back({"ui", method, params, "", std::move(reply)});
    }

    /// Answers the call at that index with the JSON text as its result.
    void answer(std::size_t index, const std::string& json)
    {
        // An index without a call throws from at(), while a call made without a reply is skipped.
        // The call stays in the list, so later indexes do not shift.
        if (calls.at(index).reply) {
            calls.at(index).reply(serial::Json::parse(json), nullptr);
        }
    }
    void fail(std::size_t index, const std::string& message = "refused")
    {
        // The error is an object with a "message" field, and the result is null, the reverse of
        // answer().
        auto failure = serial::Value::object();
        failure.asObject().set("message", message);
        if (calls.at(index).reply) {
            calls.at(index).reply(nullptr, failure);
        }
    }

    std::optional<std::string> session;
    std::vector<Call> calls;
};

/// A sign-in panel that signs in or fails when the test says so.
class FakePanel : public ISignInPanel {
public:
    void setHandlers(Success success, Failure failure) override
    {
        onSuccess = std::move(success);
        onFailure = std::move(failure);
    }
    // Shares its counter with reInit(), so starts does not tell the two apart.
    void addTo(const std::shared_ptr<display::DisplayObjectContainer>&) override { ++starts; }
    void reInit() override { ++starts; }
    void clear() override { ++clears; }
    void logout(std::function<void(bool)> onComplete) override
    {
        ++logouts;
        if (onComplete) {
            onComplete(true);
        }
    }

    Success onSuccess;
    Failure onFailure;
    int starts = 0;
    int clears = 0;
    int logouts = 0;
};

/// A login record over stores of a folder of its own.
class SessionFolder {
public:
    // The process id keeps test processes running side by side apart, and leftovers under the same
    // name are removed first.
    explicit SessionFolder(const std::string& name)
        : _folder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        session = std::make_shared<Authentication>(io::KeyValueStore::openFile(_folder / "login.store"),
            io::KeyValueStore::openFile(_folder / "secrets.store"));
    }
    ~SessionFolder()
    {
        // The record lets go of its stores before they are closed, and the files are deleted last.
        session.reset();
        io::KeyValueStore::closeAll();
        std::filesystem::remove_all(_folder);
    }

    std::shared_ptr<Authentication> session;

private:
    std::filesystem::path _folder;
};

// Returns the first match, or a marker that keeps a missing parameter distinct from an empty one.
inline std::string param(const native::WebParams& params, const std::string& name)
{
    for (const auto& [key, value] : params) {
        if (key == name) {
            return value;
        }
    }
    return "<absent>";
}

} // namespace quor::core::test
