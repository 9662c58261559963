#pragma once

#include <string>

namespace quor::common {

/// An object built from a configuration record: its id is the record's. A screen makes another
/// copy of a configured widget by handing this id to the asset manager's getter of the same kind.
class IQuorComponent {
public:
    virtual ~IQuorComponent() = default;
    virtual std::string id() const = 0;
};

} // namespace quor::common
