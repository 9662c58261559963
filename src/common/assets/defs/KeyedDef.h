#pragma once

#include "common/assets/defs/AbstractDef.h"
#include "common/assets/defs/IDefItem.h"

#include <string>

namespace quor::common {

/// A definition record with an id, the kind a keyed list holds. Records of a list derive from it
/// and name it among their bases: QUOR_FIELDS(CoinPurchaseDef, (KeyedDef), (price, amount)).
class KeyedDef : public AbstractDef, public IDefItem {
public:
    std::string id;

    const std::string& getId() const override { return id; }
    void setId(std::string newId) override { id = std::move(newId); }
    void parse(const serial::XmlElement& element) override { AbstractDef::parse(element); }

    /// The order of DefList::sort: by id, byte by byte. A record class with an order of its own
    /// overrides it; it must be a strict ordering.
    virtual bool sortsBefore(const KeyedDef& other) const { return id < other.id; }

    QUOR_FIELDS(KeyedDef, (AbstractDef), (id))
};

} // namespace quor::common
