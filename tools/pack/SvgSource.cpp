/*
 * Prepares SVG text for drawing in two stages. The first fills {{name}} marks in the plain text;
 * the second parses the result as XML, walks the tree to check font families and to swap icon
 * references for the icons' own drawings, and writes it back as text. Text with marks goes through
 * the first stage before the second, so that references and families supplied by parameters are
 * checked too. Errors name the SVG file, except that an unused parameter is reported against the
 * file that declared it.
 */
#include "SvgSource.h"

#include "PackError.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <sstream>

namespace quor::pack {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Open = "{{";
constexpr std::string_view Close = "}}";
constexpr std::string_view IconScheme = "icon:";

// Strips quotes along with white space, so that 'Open Sans' in a font list compares equal to the
// bare name. Text made only of these characters gives an empty string.
std::string trimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \t\n\r'\"");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\n\r'\"");
    return text.substr(first, last - first + 1);
}

// Each name in the comma-separated list must be known, fallbacks included: a closing sans-serif
// fails too unless the set contains it.
void checkFamilies(const std::string& value, const fs::path& file, const std::set<std::string>& families)
{
    std::stringstream list(value);
    std::string family;
    while (std::getline(list, family, ',')) {
        family = trimmed(family);
        if (!families.contains(family)) {
            throw PackError(file, "unknown font family \"" + family + "\"");
        }
    }
}

void checkStyle(const std::string& style, const fs::path& file, const std::set<std::string>& families)
{
    std::stringstream declarations(style);
    std::string declaration;
    while (std::getline(declarations, declaration, ';')) {
        const auto colon = declaration.find(':');
        // Only a declaration named exactly font-family is examined. The value starts after the
        // first colon.
        if (colon != std::string::npos && trimmed(declaration.substr(0, colon)) == "font-family") {
            checkFamilies(declaration.substr(colon + 1), file, families);
        }
    }
}

// Returns the part after "icon:", or an empty string when neither attribute has that scheme. An
// href of another kind does not stop xlink:href from being tried.
std::string iconReference(const pugi::xml_node& node)
{
    for (const char* name : {"href", "xlink:href"}) {
        const std::string value = node.attribute(name).as_string();
        if (value.starts_with(IconScheme)) {
            return value.substr(IconScheme.size());
        }
    }
    return {};
}

void putIcon(pugi::xml_node use, const std::string& reference, const fs::path& file, IconSet& icons)
{
    // Splits at the first colon, so "set:home" is the icon "home" of the set "set".
    const auto colon = reference.find(':');
    if (colon == std::string::npos) {
        throw PackError(file, "icon reference \"" + reference + "\" must be PREFIX:NAME");
    }
    const auto prefix = reference.substr(0, colon);
    const auto name = reference.substr(colon + 1);
    if (!icons.hasPrefix(prefix)) {
        throw PackError(file, "unknown icon set \"" + prefix + "\"");
    }
    const auto icon = icons.find(prefix, name);
    if (!icon) {
        throw PackError(file, "unknown icon \"" + reference + "\"");
    }
    pugi::xml_document body;
    // A body may be several elements side by side. The group gives them the single root that is
    // copied below and that can carry the flip.
    if (!body.load_string(("<g>" + icon->body + "</g>").c_str())) {
        throw PackError(file, "icon \"" + reference + "\" has a body that is not XML");
    }
    auto svg = use.parent().insert_child_before("svg", use);
    // Placement and look move to the new element. Other attributes, such as id, go away with the
    // old one.
    for (const char* name_ : {"x", "y", "width", "height", "transform", "opacity", "style", "class"}) {
        if (const auto attribute = use.attribute(name_)) {
            svg.append_attribute(name_) = attribute.value();
        }
    }
    if (!svg.attribute("width")) {
        svg.append_attribute("width") = icon->width;
        svg.append_attribute("height") = icon->height;
    }
    // Maps the icon's own grid onto the size asked for: a 24 by 24 icon placed at 48 by 48 is
    // drawn twice as large.
    svg.append_attribute("viewBox") = fmt::format("0 0 {} {}", icon->width, icon->height).c_str();
    auto group = svg.append_copy(body.first_child());
    // A scale of -1 mirrors about zero and leaves the drawing at negative coordinates, so the
    // translation brings it back: in a 24 wide icon, x = 5 goes to -5 and then to 19.
    if (icon->hFlip || icon->vFlip) {
        group.append_attribute("transform") = fmt::format("translate({} {}) scale({} {})",
            icon->hFlip ? icon->width : 0, icon->vFlip ? icon->height : 0, icon->hFlip ? -1 : 1, icon->vFlip ? -1 : 1)
                                                  .c_str();
    }
    // Comes last, because the old element marks the insertion point and supplies the attributes.
    use.parent().remove_child(use);
}

void walk(pugi::xml_node node, const fs::path& file, IconSet& icons, const std::set<std::string>& families)
{
    for (auto child = node.first_child(); child;) {
        // Taken before the child is handled, since putting in an icon removes the child from the
        // tree.
        const auto next = child.next_sibling();
        if (child.type() == pugi::node_element) {
            if (std::string_view(child.name()) == "feDropShadow") {
                throw PackError(file, "feDropShadow is not drawn: use feGaussianBlur, feOffset and feMerge");
            }
            if (const auto family = child.attribute("font-family")) {
                checkFamilies(family.value(), file, families);
            }
            if (const auto style = child.attribute("style")) {
                checkStyle(style.value(), file, families);
            }
            // Any element with an icon reference is replaced, whatever its name. The inserted body
            // is not walked, so fonts and references inside an icon are not examined.
            if (const auto reference = iconReference(child); !reference.empty()) {
                putIcon(child, reference, file, icons);
            } else {
                walk(child, file, icons, families);
            }
        }
        child = next;
    }
}

} // namespace

// Makes one pass from left to right. In "a{{w}}b" with w = 5 the mark opens at 1 and closes at 4,
// the name is 4 - 1 - 2 = 1 character long, and the result is "a5b". Spaces inside a mark count as
// part of the name.
std::string SvgSource::expand(const std::string& text, const std::map<std::string, std::string>& params,
    const fs::path& file, const fs::path& declaredIn)
{
    std::string out;
    std::set<std::string> used;
    std::size_t at = 0;
    while (true) {
        const auto open = text.find(Open, at);
        if (open == std::string::npos) {
            out.append(text, at);
            break;
        }
        const auto close = text.find(Close, open);
        if (close == std::string::npos) {
            throw PackError(file, "a \"{{\" mark is not closed");
        }
        const auto name = text.substr(open + Open.size(), close - open - Open.size());
        const auto value = params.find(name);
        if (value == params.end()) {
            throw PackError(file, "no value for the mark {{" + name + "}}");
        }
        used.insert(name);
        out.append(text, at, open - at);
        // The search goes on after the mark in the source text, so marks inside a value are not
        // expanded.
        out += value->second;
        at = close + Close.size();
    }
    // Catches misspelt or leftover parameters. A mark may occur several times; one use is enough.
    for (const auto& [name, value] : params) {
        if (!used.contains(name)) {
            throw PackError(declaredIn, "the parameter \"" + name + "\" has no mark in " + file.generic_string());
        }
    }
    return out;
}

std::string SvgSource::prepare(
    const std::string& text, const fs::path& file, IconSet& icons, const std::set<std::string>& families)
{
    pugi::xml_document document;
    // The default parse drops the XML declaration; the extra flag keeps it in the output.
    const auto result = document.load_string(text.c_str(), pugi::parse_default | pugi::parse_declaration);
    if (!result) {
        throw PackError(file, fmt::format("not XML at byte {}: {}", result.offset, result.description()));
    }
    if (std::string_view(document.document_element().name()) != "svg") {
        throw PackError(file, "the root element is not <svg>");
    }
    // Starts at the document node, so the root element's own font attributes are checked as well.
    walk(document, file, icons, families);
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, which could show up as spaces within text
    // elements.
    document.save(out, "", pugi::format_raw);
    return out.str();
}

// A plain text search without parsing, so "icon:" in a comment or a label also counts as a use.
bool SvgSource::usesIcons(const std::string& text)
{
    return text.find(IconScheme) != std::string::npos;
}

} // namespace quor::pack
