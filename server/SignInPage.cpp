#include "server/SignInPage.h"

#include <fmt/core.h>

namespace quor::server {
namespace {
constexpr const char* Product = "Quorvane Solitaire";

std::string page(const std::string& title, const std::string& content)
{
    return fmt::format("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width\">\n<title>{}</title>\n</head>\n"
                       "<body>\n{}</body>\n</html>\n",
        SignInPage::escape(title), content);
}
} // namespace

std::string SignInPage::escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string SignInPage::form(
    const std::string& action, const Fields& hidden, const std::string& name, const std::string& error)
{
    std::string content = fmt::format("<h1>Sign in to {}</h1>\n", Product);
    if (!error.empty())
        content += fmt::format("<p class=\"error\">{}</p>\n", escape(error));
    content += fmt::format("<form method=\"post\" action=\"{}\">\n", escape(action));
    for (const auto& [key, value] : hidden)
        content += fmt::format("<input type=\"hidden\" name=\"{}\" value=\"{}\">\n", escape(key), escape(value));
    content += fmt::format("<label>Name</label>\n<input type=\"text\" name=\"name\" value=\"{}\">\n", escape(name));
    content += "<label>Passphrase</label>\n<input type=\"password\" name=\"passphrase\">\n";
    content += "<button type=\"submit\" name=\"action\" value=\"allow\">Allow</button>\n";
    content += "<button type=\"submit\" name=\"action\" value=\"cancel\">Cancel</button>\n";
    content += "</form>\n";
    return page("Sign in", content);
}

std::string SignInPage::notice(const std::string& title, const std::string& text, const std::string& code)
{
    std::string content = fmt::format("<h1>{}</h1>\n<p>{}</p>\n", escape(title), escape(text));
    if (!code.empty())
        content += fmt::format("<input type=\"text\" name=\"code\" value=\"{}\" readonly>\n", escape(code));
    return page(title, content);
}

} // namespace quor::server
