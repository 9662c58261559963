#pragma once

#include "engine/serial/Xml.h"

#include <string>

namespace quor::common {

/// A record that a keyed list holds: known by its id, filled from one XML element.
class IDefItem {
public:
    virtual ~IDefItem() = default;

    virtual const std::string& getId() const = 0;
    virtual void setId(std::string id) = 0;
    virtual void parse(const serial::XmlElement& element) = 0;
};

/// A record that must rebuild what is not serialised after it has been read from AMF3.
class IAmf {
public:
    virtual ~IAmf() = default;

    virtual void postAMF() = 0;
};

} // namespace quor::common
