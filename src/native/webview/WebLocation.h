#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quor::native {

/// An address as the web view and the sign-in flows read it: scheme, host (with its port), path,
/// query and fragment. An address it cannot read has an empty scheme and host.
class WebLocation {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    explicit WebLocation(std::string_view address);

    const std::string& scheme() const { return _scheme; }
    const std::string& host() const { return _host; }
    const std::string& path() const { return _path; }
    const std::string& query() const { return _query; }
    const std::string& fragment() const { return _fragment; }
    bool isWeb() const { return _scheme == "http" || _scheme == "https"; }

    /// The host and the path and nothing else: what a log line may quote of an address, since
    /// queries and fragments carry codes and tokens.
    std::string hostAndPath() const;
    /// A field of the query, or else of the fragment, decoded.
    std::optional<std::string> parameter(const std::string& name) const;
    /// A reference (absolute, host-relative or path-relative) read against this address.
    std::string resolve(std::string_view reference) const;

    static std::string encode(std::string_view text);
    static std::string decode(std::string_view text);
    /// name=value&... with both sides encoded, as a form sends them.
    static std::string formEncode(const Fields& fields);
    static Fields formDecode(std::string_view text);

private:
    std::string _scheme;
    std::string _host;
    std::string _path;
    std::string _query;
    std::string _fragment;
};

} // namespace quor::native
