#pragma once

#include "engine/io/HttpTypes.h"

#include <curl/curl.h>
#include <memory>
#include <optional>
#include <string>

namespace quor::io {

/// One request's easy handle: its options, and the reply as it comes in. Its callbacks run
/// inside the multi handle's perform and only record; nothing of the caller's runs from here.
class HttpTransfer {
public:
    /// nullopt and an error when the request cannot be sent as given (a header with a line
    /// break, a verb that is not a token, an address with blanks or control characters).
    static std::optional<HttpError> validate(const HttpRequest& request);

    /// caFile empty: the system's authorities.
    HttpTransfer(HttpRequest request, const std::string& caFile);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    CURL* handle() const { return _easy.get(); }
    /// False when the handle could not be made or an option was refused.
    bool ready() const { return _ready; }

    /// True once, after new bytes arrived since the last call.
    bool takeProgress(HttpProgress& progress);
    /// The reply, or the error, once the multi handle reported the transfer done with result.
    void finish(CURLcode result, std::optional<HttpResponse>& response, std::optional<HttpError>& error);

private:
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);

    bool configure(const std::string& caFile);
    bool configureMethod();
    bool configureHeaders();
    HttpError errorOf(CURLcode result) const;

    HttpRequest _request;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _easy;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headers;
    std::string _errorText;
    HttpResponse _response;
    std::size_t _headerBytes = 0;
    bool _tooLarge = false;
    bool _moved = false;
    bool _ready = false;
};

} // namespace quor::io
