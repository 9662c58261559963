#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quor::server {

/// The HTML pages of the web sign-in. They are plain on purpose: the game's web view is no
/// browser and shows their form natively, so each page keeps this shape, one element a line:
///   <title>…</title>, at most one <p class="error">…</p>, then
///   <form method="post" action="…"> with <input type="hidden" name=… value=…> lines,
///   <input type="text" name="name" value=…>, <input type="password" name="passphrase">,
///   <button type="submit" name="action" value="allow">Allow</button> and the same with
///   value="cancel" for Cancel.
/// Every text and value is HTML-escaped.
class SignInPage {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    /// The form that posts back to action with the hidden fields; error, when not empty, says why
    /// the last try failed.
    static std::string form(
        const std::string& action, const Fields& hidden, const std::string& name, const std::string& error = "");
    /// A page with a title, one line of text and, when code is not empty, the code in a read-only
    /// field for the player to copy.
    static std::string notice(const std::string& title, const std::string& text, const std::string& code = "");

    static std::string escape(const std::string& text);
};

} // namespace quor::server
