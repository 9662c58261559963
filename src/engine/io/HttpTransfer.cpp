/*
 * Checks an HTTP request, sets up a curl easy handle for it and collects the reply. validate()
 * looks at the request's text, and the constructor then sets the options and records whether all
 * were accepted. While curl runs, onHeader and onBody fill _response through the pointer
 * registered with it, so the object must stay at one address. takeProgress() reports what has
 * arrived so far, and finish() moves the reply out or builds an error.
 */
#include "engine/io/HttpTransfer.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quor::io {

namespace {
constexpr long kVerifyHostName = 2;
constexpr std::size_t kMaxHeaderBytes = std::size_t{1} << 20;
constexpr const char* kProtocols = "http,https";

/// The results that mean the secure channel or the server's certificate was refused.
constexpr std::array kSecurityResults{CURLE_PEER_FAILED_VERIFICATION, CURLE_SSL_CONNECT_ERROR, CURLE_SSL_CERTPROBLEM,
    CURLE_SSL_CIPHER, CURLE_SSL_CACERT_BADFILE, CURLE_SSL_ISSUER_ERROR, CURLE_SSL_PINNEDPUBKEYNOTMATCH,
    CURLE_SSL_INVALIDCERTSTATUS, CURLE_SSL_CRL_BADFILE, CURLE_USE_SSL_FAILED, CURLE_SSL_ENGINE_NOTFOUND,
    CURLE_SSL_ENGINE_SETFAILED, CURLE_SSL_ENGINE_INITFAILED};

// Takes an unsigned char because isalnum() is undefined for negative values, which a plain char
// can hold.
bool isTokenChar(unsigned char c)
{
    const std::string_view extra = "!#$%&'*+-.^_`|~";
    return std::isalnum(c) != 0 || extra.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isToken(const std::string& text)
{
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return isTokenChar(c); });
}

// Control characters are refused because a carriage return or line feed in a value would start a
// new header line. Tab, empty text and bytes from 0x80 up pass.
bool isHeaderValue(const std::string& text)
{
    constexpr unsigned char kDelete = 0x7f;
    return std::ranges::none_of(text, [](unsigned char c) { return (c < ' ' && c != '\t') || c == kDelete; });
}

bool isPrintableAddress(const std::string& text)
{
    constexpr unsigned char kDelete = 0x7f;
    // Stricter than a header value: empty text, spaces and tabs are refused as well, so "a b"
    // fails on its space.
    return !text.empty() && std::ranges::none_of(text, [](unsigned char c) { return c <= ' ' || c == kDelete; });
}

// For a space, text/html and a line end, first is 1 and last is 9, so 9 characters remain. Text of
// nothing but white space gives an empty string.
std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

HttpError badRequest(const std::string& why)
{
    return HttpError{HttpErrorKind::Io, CURLE_BAD_FUNCTION_ARGUMENT, "request not sent: " + why, false};
}
} // namespace

std::optional<HttpError> HttpTransfer::validate(const HttpRequest& request)
{
    if (!isToken(request.method)) {
        return badRequest("bad method \"" + request.method + "\"");
    }
    if (!isPrintableAddress(request.url)) {
        return badRequest("bad address");
    }
    if (!isHeaderValue(request.contentType)) {
        return badRequest("bad content type");
    }
    for (const auto& [name, value] : request.headers) {
        if (!isToken(name) || !isHeaderValue(value)) {
            return badRequest("bad header \"" + name + "\"");
        }
    }
    return std::nullopt;
}

HttpTransfer::HttpTransfer(HttpRequest request, const std::string& caFile)
    : _request(std::move(request)), _easy(curl_easy_init(), curl_easy_cleanup), _headers(nullptr, curl_slist_free_all)
{
    _ready = _easy && configure(caFile);
}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::configure(const std::string& caFile)
{
    CURL* easy = _easy.get();
    // curl writes into this buffer during the transfer, so the string must not be resized while
    // the handle is in use.
    _errorText.assign(CURL_ERROR_SIZE, '\0');
    // The chain stops at the first option that fails, and the transfer is then not ready.
    // PATH_AS_IS keeps parts such as /../ in the address, NOSIGNAL keeps curl from using signals
    // for time-outs, and a total time-out of 0 means no limit to curl.
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, _request.url.c_str()) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _errorText.data()) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_request.connectTimeout.count()))
            == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_request.totalTimeout.count())) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, kVerifyHostName) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_HEADERDATA, this) == CURLE_OK;
    if (ok && !caFile.empty()) {
        ok = curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str()) == CURLE_OK;
    }
    return ok && configureMethod() && configureHeaders();
}

// A body makes any method but HEAD use curl's POST path, renamed where needed: PUT with a body is
// a POST sent under the name PUT. HEAD sends no body even if one was given. Other methods without
// a body, such as DELETE, are a GET under another name.
bool HttpTransfer::configureMethod()
{
    CURL* easy = _easy.get();
    const auto& method = _request.method;
    if (method == "HEAD") {
        return curl_easy_setopt(easy, CURLOPT_NOBODY, 1L) == CURLE_OK;
    }
    if (_request.body || method == "POST") {
        // The body stays in _request for the life of the transfer, so curl need not copy it.
        if (!_request.body) {
            // An empty body gives curl a size of 0 and a data pointer, so it does not try to read
            // the body from elsewhere.
            _request.body.emplace();
        }
        // The explicit size lets the body contain zero bytes, where curl would otherwise take the
        // end of the text.
        const bool ok = curl_easy_setopt(easy, CURLOPT_POST, 1L) == CURLE_OK
            && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body->size()))
                == CURLE_OK
            && curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _request.body->data()) == CURLE_OK;
        return ok && (method == "POST" || curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str()) == CURLE_OK);
    }
    if (method == "GET") {
        return curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    }
    return curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str()) == CURLE_OK;
}

bool HttpTransfer::configureHeaders()
{
    auto append = [this](const std::string& line) {
        curl_slist* next = curl_slist_append(_headers.get(), line.c_str());
        if (!next) {
            return false;
        }
        // curl_slist_append() returns the head of the list, which stays the same after the first
        // line. Resetting to it again would free the list still in use.
        if (!_headers) {
            _headers.reset(next);
        }
        return true;
    };
    // No waiting for "100 Continue": our bodies are small and some servers never send it.
    bool ok = append("Expect:");
    const bool hasBody = _request.body && !_request.body->empty();
    // A name with nothing after the colon tells curl to leave that header out, so a request
    // without a body gets no default content type.
    ok = ok && append(hasBody ? "Content-Type: " + _request.contentType : std::string("Content-Type:"));
    for (const auto& [name, value] : _request.headers) {
        ok = ok && append(name + ": " + value);
    }
    return ok && curl_easy_setopt(_easy.get(), CURLOPT_HTTPHEADER, _headers.get()) == CURLE_OK;
}

std::size_t HttpTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self)
{
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    // With a limit of 10 and 8 bytes held, 2 more are kept but 3 more are refused. Returning fewer
    // bytes than were given makes curl abort with a write error, and _tooLarge lets errorOf() name
    // the real cause.
    if (transfer._response.body.size() + bytes > transfer._request.maxReplyBytes) {
        transfer._tooLarge = true;
        return 0;
    }
    transfer._response.body.append(data, bytes);
    transfer._moved = transfer._moved || bytes > 0;
    return bytes;
}

std::size_t HttpTransfer::onHeader(char* data, std::size_t size, std::size_t count, void* self)
{
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    // Counted over all header lines of the transfer; a new status line does not reset it.
    transfer._headerBytes += bytes;
    if (transfer._headerBytes > kMaxHeaderBytes) {
        transfer._tooLarge = true;
        return 0;
    }
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        // A new status line: an interim reply or a redirect came before this one.
        transfer._response.headers.clear();
        return bytes;
    }
    const auto colon = line.find(':');
    // The blank line that ends the headers has no colon and is passed over. A name that occurs
    // twice is kept as two entries.
    if (colon != std::string_view::npos && colon > 0) {
        transfer._response.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    return bytes;
}

bool HttpTransfer::takeProgress(HttpProgress& progress)
{
    if (!_moved) {
        return false;
    }
    _moved = false;
    progress.received = _response.body.size();
    // Stays negative when the length is unknown, and total is then left as the caller passed it.
    curl_off_t length = -1;
    if (curl_easy_getinfo(_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
        progress.total = static_cast<std::size_t>(length);
    }
    return true;
}

// Fills one of the two and leaves the other alone. An error status such as 404 is still a
// response. The reply is moved out, so this is to be called once, at the end.
void HttpTransfer::finish(CURLcode result, std::optional<HttpResponse>& response, std::optional<HttpError>& error)
{
    if (result != CURLE_OK) {
        error = errorOf(result);
        return;
    }
    long status = 0;
    curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
    _response.status = static_cast<int>(status);
    response = std::move(_response);
}

HttpError HttpTransfer::errorOf(CURLcode result) const
{
    HttpError error;
    error.code = static_cast<int>(result);
    error.kind = std::ranges::find(kSecurityResults, result) != kSecurityResults.end() ? HttpErrorKind::Security
                                                                                       : HttpErrorKind::Io;
    error.timedOut = result == CURLE_OPERATION_TIMEDOUT;
    // Built from c_str() so that it ends at the first zero byte instead of taking in the whole
    // buffer.
    const std::string detail(_errorText.c_str());
    error.description = _tooLarge ? std::string("reply too large") : std::string(curl_easy_strerror(result));
    if (!_tooLarge && !detail.empty()) {
        error.description += ": " + detail;
    }
    return error;
}

} // namespace quor::io
