#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor::native {

/// What the web view understands of a page: its heading, its paragraphs and its first form,
/// with text, password and hidden fields and submit buttons; a label names the field after it.
/// Everything else is skipped. A page
/// with more than MaxElements of them keeps the first ones.
struct WebPage {
    static constexpr std::size_t MaxElements = 64;

    enum class FieldKind { Text, Password, Hidden };

    struct Field {
        FieldKind kind = FieldKind::Text;
        std::string name;
        std::string value;
        std::string placeholder;
    };

    struct Button {
        std::string name;
        std::string value;
        std::string caption;
    };

    std::string title;
    std::vector<std::string> paragraphs;
    /// The text of an element of class "error": why the page came back.
    std::optional<std::string> error;
    bool hasForm = false;
    std::string action;
    std::string method = "GET";
    std::vector<Field> fields;
    std::vector<Button> buttons;

    static WebPage parse(std::string_view html);
};

} // namespace quor::native
