#include "native/webview/WebPage.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace quor::native {

namespace {
using Attributes = std::map<std::string, std::string>;

struct Tag {
    std::string name;
    bool closing = false;
    Attributes attributes;
};

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string entities(std::string_view text)
{
    static const std::vector<std::pair<std::string_view, std::string_view>> names{{"&amp;", "&"}, {"&lt;", "<"},
        {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}, {"&nbsp;", " "}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        for (const auto& [name, value] : names) {
            if (text.substr(i).starts_with(name)) {
                out += value;
                i += name.size() - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += text[i];
    }
    return out;
}

/// Collapses runs of white space, as a browser lays out text.
std::string collapsed(std::string_view text)
{
    std::string out;
    bool space = false;
    for (const auto c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    return entities(out);
}

Tag readTag(std::string_view inside)
{
    Tag tag;
    std::size_t i = 0;
    if (i < inside.size() && inside[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const auto nameStart = i;
    while (i < inside.size() && !std::isspace(static_cast<unsigned char>(inside[i])) && inside[i] != '/')
        ++i;
    tag.name = lowered(inside.substr(nameStart, i - nameStart));
    while (i < inside.size()) {
        while (i < inside.size() && (std::isspace(static_cast<unsigned char>(inside[i])) || inside[i] == '/'))
            ++i;
        const auto keyStart = i;
        while (i < inside.size() && inside[i] != '=' && !std::isspace(static_cast<unsigned char>(inside[i])))
            ++i;
        auto key = lowered(inside.substr(keyStart, i - keyStart));
        std::string value;
        if (i < inside.size() && inside[i] == '=') {
            ++i;
            const char quote = i < inside.size() && (inside[i] == '"' || inside[i] == '\'') ? inside[i] : 0;
            if (quote)
                ++i;
            const auto valueStart = i;
            while (i < inside.size()
                && (quote ? inside[i] != quote : !std::isspace(static_cast<unsigned char>(inside[i]))))
                ++i;
            value = entities(inside.substr(valueStart, i - valueStart));
            if (quote && i < inside.size())
                ++i;
        }
        if (!key.empty())
            tag.attributes.emplace(std::move(key), std::move(value));
    }
    return tag;
}

std::string attribute(const Tag& tag, const std::string& name)
{
    const auto found = tag.attributes.find(name);
    return found == tag.attributes.end() ? std::string() : found->second;
}

/// Walks the page once, keeping the text of the element it is in.
class Reader {
public:
    explicit Reader(WebPage& page) : _page(page) { }

    void text(std::string_view raw)
    {
        if (_skipping)
            return;
        _text += raw;
    }

    void tag(const Tag& tag)
    {
        // A page's head and its scripts and styles are never shown.
        if (tag.name == "script" || tag.name == "style" || tag.name == "head") {
            _skipping = !tag.closing;
            _text.clear();
            return;
        }
        if (tag.closing)
            close(tag.name);
        else
            open(tag);
    }

private:
    bool full() const
    {
        return _page.paragraphs.size() + _page.fields.size() + _page.buttons.size() >= WebPage::MaxElements;
    }

    void open(const Tag& tag)
    {
        flushInto(_container);
        _container = tag.name;
        _containerIsError = attribute(tag, "class").find("error") != std::string::npos;
        if (tag.name == "form" && !_page.hasForm) {
            _page.hasForm = true;
            _inForm = true;
            _page.action = attribute(tag, "action");
            const auto method = lowered(attribute(tag, "method"));
            _page.method = method == "post" ? "POST" : "GET";
        } else if (tag.name == "input" && _inForm && !full()) {
            input(tag);
        } else if (tag.name == "button" && _inForm) {
            _button = WebPage::Button{attribute(tag, "name"), attribute(tag, "value"), {}};
        }
    }

    void input(const Tag& tag)
    {
        const auto type = lowered(attribute(tag, "type"));
        if (type == "submit") {
            const auto value = attribute(tag, "value");
            _page.buttons.push_back({attribute(tag, "name"), value, value.empty() ? "Submit" : value});
            return;
        }
        auto kind = WebPage::FieldKind::Text;
        if (type == "password")
            kind = WebPage::FieldKind::Password;
        else if (type == "hidden")
            kind = WebPage::FieldKind::Hidden;
        else if (!type.empty() && type != "text" && type != "email")
            return;
        auto placeholder = attribute(tag, "placeholder");
        if (placeholder.empty())
            placeholder = _label;
        _label.clear();
        _page.fields.push_back({kind, attribute(tag, "name"), attribute(tag, "value"), std::move(placeholder)});
    }

    void close(const std::string& name)
    {
        if (name == "button" && _button) {
            _button->caption = collapsed(_text);
            if (!full())
                _page.buttons.push_back(*_button);
            _button.reset();
            _text.clear();
            return;
        }
        if (name == "form")
            _inForm = false;
        flushInto(name);
        _container.clear();
    }

    void flushInto(const std::string& container)
    {
        auto line = collapsed(_text);
        _text.clear();
        if (line.empty() || _button)
            return;
        if (container == "label") {
            _label = std::move(line);
            return;
        }
        if (_containerIsError && !_page.error) {
            _page.error = std::move(line);
            return;
        }
        if ((container == "h1" || container == "h2") && _page.title.empty()) {
            _page.title = std::move(line);
            return;
        }
        if (!full())
            _page.paragraphs.push_back(std::move(line));
    }

    WebPage& _page;
    std::string _text;
    std::string _container;
    bool _containerIsError = false;
    std::string _label;
    std::optional<WebPage::Button> _button;
    bool _inForm = false;
    bool _skipping = false;
};
} // namespace

WebPage WebPage::parse(std::string_view html)
{
    WebPage page;
    Reader reader(page);
    std::size_t at = 0;
    while (at < html.size()) {
        const auto open = html.find('<', at);
        reader.text(html.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
        if (open == std::string_view::npos)
            break;
        if (html.substr(open).starts_with("<!--")) {
            const auto end = html.find("-->", open);
            at = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const auto close = html.find('>', open);
        if (close == std::string_view::npos)
            break;
        const auto inside = html.substr(open + 1, close - open - 1);
        if (!inside.empty() && inside[0] != '!' && inside[0] != '?')
            reader.tag(readTag(inside));
        at = close + 1;
    }
    reader.tag(Tag{"body", true, {}});
    return page;
}

} // namespace quor::native
