#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quor::serial {

struct XmlLimits {
    static constexpr std::size_t defaultMaxBytes = 64u << 20;
    static constexpr int defaultMaxDepth = 256;

    std::size_t maxBytes = defaultMaxBytes;
    int maxDepth = defaultMaxDepth;
};

/// One element of a parsed document, or none (false when tested). It keeps its document alive,
/// so elements may be kept after the document object is gone. Only elements are visited:
/// comments, processing instructions and text are skipped by every child and sibling query.
class XmlElement {
public:
    XmlElement() = default;

    explicit operator bool() const { return static_cast<bool>(_node); }

    std::string name() const;
    /// The attribute's text, or nothing when the element has no attribute of that name.
    std::optional<std::string> attribute(std::string_view name) const;
    /// Every attribute, in document order.
    std::vector<std::pair<std::string, std::string>> attributes() const;
    /// Visits every attribute in document order without copying: the views live as long as the
    /// document.
    template <class Visit> void forEachAttribute(Visit&& visit) const
    {
        for (auto attribute = _node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
            visit(std::string_view(attribute.name()), std::string_view(attribute.value()));
        }
    }
    /// Visits the child elements of that name (every child element when the name is empty) in
    /// order. The element handed over is one reused object: keep a copy, not the reference.
    template <class Visit> void forEachChild(std::string_view name, Visit&& visit) const
    {
        XmlElement child = wrap(_node.first_child());
        for (; child._node; child._node = child._node.next_sibling()) {
            if (child._node.type() == pugi::node_element && (name.empty() || name == child._node.name())) {
                visit(static_cast<const XmlElement&>(child));
            }
        }
    }
    /// The attribute's text as a view into the document; empty when there is none.
    std::string_view attributeView(std::string_view name) const;

    /// The first child element of that name, or none.
    XmlElement child(std::string_view name) const;
    /// The first child element, or none.
    XmlElement firstChild() const;
    /// The next sibling element, or none.
    XmlElement nextSibling() const;
    /// The next sibling element of that name, or none.
    XmlElement nextSibling(std::string_view name) const;
    std::vector<XmlElement> children() const;
    std::vector<XmlElement> children(std::string_view name) const;
    bool hasChildElements() const;

    /// The text of the element and of everything inside it, text and CDATA alike, in document
    /// order and with white space as it stands.
    std::string text() const;
    /// The element as XML text, without indentation.
    std::string xml() const;

private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node);
    XmlElement wrap(pugi::xml_node node) const;

    std::shared_ptr<const pugi::xml_document> _document;
    pugi::xml_node _node;
};

/// An XML document read from text; what the game needs of it is its root element.
class XmlDocument {
public:
    /// Throws ParseError for text that is malformed, has no root element, or is longer or nested
    /// deeper than the limits. The message gives the line of the fault.
    static XmlDocument parse(std::string_view text, const XmlLimits& limits = {});

    XmlElement root() const;

private:
    explicit XmlDocument(std::shared_ptr<const pugi::xml_document> document) : _document(std::move(document)) { }

    std::shared_ptr<const pugi::xml_document> _document;
};

} // namespace quor::serial
