#pragma once

#include "common/assets/defs/DefList.h"
#include "common/assets/defs/IDefItem.h"
#include "common/assets/defs/KeyedDef.h"

#include <memory>

namespace quor::common {

/// The layout of one component class, keyed by its qualified name ("quorvane.solitaire.view::Home"):
/// its child-widget slots and its tunable fields, each a keyed list nested in the record.
class ComponentDef : public KeyedDef, public IAmf {
public:
    std::shared_ptr<DefList> skinnables = makeSkinnables();
    std::shared_ptr<DefList> exposed = makeExposed();

    ComponentDef() = default;
    explicit ComponentDef(std::string className) { id = std::move(className); }
    explicit ComponentDef(const serial::XmlElement& element) { parse(element); }

    /// Rebuilds the indexes of both lists after an AMF3 read; a list the bytes left out is empty.
    void postAMF() override;

    QUOR_FIELDS(ComponentDef, (KeyedDef), (skinnables, exposed))

private:
    static std::shared_ptr<DefList> makeSkinnables();
    static std::shared_ptr<DefList> makeExposed();
};

} // namespace quor::common
