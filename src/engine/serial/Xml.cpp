/*
 * Parses XML text into a pugixml tree and hands out elements as light handles on it.
 * XmlDocument::parse checks size, syntax, the single root and the depth, in that order, before a
 * document exists for the caller. Each element found from another goes through wrap, which passes
 * on the shared ownership of the tree. An absent element is an empty handle, so lookups can be
 * chained without a test at each step.
 */
#include "engine/serial/Xml.h"

#include "engine/serial/Errors.h"

#include <algorithm>
#include <sstream>

namespace quor::serial {

namespace {

// The node passed in may itself be the answer, so a caller that wants to move on has to pass the
// next sibling.
pugi::xml_node nextElement(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element) {
        node = node.next_sibling();
    }
    return node;
}

bool isText(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

/// Walks the elements under node without recursion and answers whether any lies deeper than maxDepth.
bool deeperThan(pugi::xml_node node, int maxDepth)
{
    // Children of node are at depth 0, so for a document the root element is 0. With a maxDepth of
    // 1, a root holding one child passes, while a grandchild element reaches 2 and is too deep.
    int depth = 0;
    auto current = node.first_child();
    while (current && current != node) {
        if (current.first_child()) {
            current = current.first_child();
            if (++depth > maxDepth) {
                return true;
            }
            continue;
        }
        // Climbs until some ancestor has a sibling left to visit. Reaching node itself means the
        // whole tree is done and ends the outer loop.
        while (current != node && !current.next_sibling()) {
            current = current.parent();
            --depth;
        }
        if (current != node) {
            current = current.next_sibling();
        }
    }
    return false;
}

int lineOf(std::string_view text, std::ptrdiff_t offset)
{
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

} // namespace

XmlElement::XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node)
    : _document(std::move(document)), _node(node)
{
}

XmlElement XmlElement::wrap(pugi::xml_node node) const
{
    // An empty result does not hold on to the document.
    if (!node) {
        return {};
    }
    return XmlElement(_document, node);
}

std::string XmlElement::name() const
{
    return _node.name();
}

std::optional<std::string> XmlElement::attribute(std::string_view name) const
{
    // The copy supplies the terminating zero that pugixml needs and a string_view need not have.
    const auto found = _node.attribute(std::string(name).c_str());
    if (!found) {
        return std::nullopt;
    }
    return std::string(found.value());
}

std::string_view XmlElement::attributeView(std::string_view name) const
{
    // Compares names in place to spare the copy that attribute() makes. A missing attribute and an
    // empty one look alike here; attribute() tells them apart.
    for (const auto& attribute : _node.attributes()) {
        if (name == attribute.name()) {
            return attribute.value();
        }
    }
    return {};
}

std::vector<std::pair<std::string, std::string>> XmlElement::attributes() const
{
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& attribute : _node.attributes()) {
        all.emplace_back(attribute.name(), attribute.value());
    }
    return all;
}

XmlElement XmlElement::child(std::string_view name) const
{
    return wrap(_node.child(std::string(name).c_str()));
}

bool XmlElement::hasChildElements() const
{
    return static_cast<bool>(nextElement(_node.first_child()));
}

XmlElement XmlElement::firstChild() const
{
    return wrap(nextElement(_node.first_child()));
}

XmlElement XmlElement::nextSibling() const
{
    return wrap(nextElement(_node.next_sibling()));
}

XmlElement XmlElement::nextSibling(std::string_view name) const
{
    return wrap(_node.next_sibling(std::string(name).c_str()));
}

std::vector<XmlElement> XmlElement::children() const
{
    std::vector<XmlElement> all;
    for (auto node = nextElement(_node.first_child()); node; node = nextElement(node.next_sibling())) {
        all.push_back(wrap(node));
    }
    return all;
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const
{
    std::vector<XmlElement> named;
    const std::string key(name);
    for (const auto& node : _node.children(key.c_str())) {
        named.push_back(wrap(node));
    }
    return named;
}

std::string XmlElement::text() const
{
    std::string all;
    if (!_node) {
        return all;
    }
    auto current = _node.first_child();
    while (current && current != _node) {
        if (isText(current)) {
            all += current.value();
        }
        if (current.first_child()) {
            // Going down before going sideways is what yields document order: "a<b>c</b>d" inside
            // the element gives "acd".
            current = current.first_child();
            continue;
        }
        while (current != _node && !current.next_sibling()) {
            current = current.parent();
        }
        if (current != _node) {
            current = current.next_sibling();
        }
    }
    return all;
}

std::string XmlElement::xml() const
{
    std::ostringstream out;
    _node.print(out, "", pugi::format_raw);
    return out.str();
}

XmlDocument XmlDocument::parse(std::string_view text, const XmlLimits& limits)
{
    // Tested first, so an oversized text costs no parsing.
    if (text.size() > limits.maxBytes) {
        throw ParseError("XML text of " + std::to_string(text.size()) + " bytes is longer than the limit of "
            + std::to_string(limits.maxBytes));
    }
    auto document = std::make_shared<pugi::xml_document>();
    // The parser works on its own copy, so text need not outlive this call. Without
    // parse_ws_pcdata, text made only of white space would be dropped and text() could not return
    // it.
    const auto result = document->load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!result) {
        throw ParseError(
            "malformed XML at line " + std::to_string(lineOf(text, result.offset)) + ": " + result.description());
    }
    if (!document->document_element()) {
        throw ParseError("XML text without a root element");
    }
    if (nextElement(document->document_element().next_sibling())) {
        throw ParseError("XML text with more than one root element");
    }
    // The document node is the starting point, so the walk covers the whole tree.
    if (deeperThan(*document, limits.maxDepth)) {
        throw ParseError("XML nests deeper than " + std::to_string(limits.maxDepth));
    }
    return XmlDocument(std::move(document));
}

XmlElement XmlDocument::root() const
{
    // Sharing the pointer lets the element outlive this XmlDocument.
    return XmlElement(_document, _document->document_element());
}

} // namespace quor::serial
