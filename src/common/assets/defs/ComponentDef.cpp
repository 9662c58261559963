/*
 * Creates the two nested lists of a component record, each bound to its own record class, and
 * restores them after an AMF3 read.
 */
#include "common/assets/defs/ComponentDef.h"

#include "common/assets/defs/ExposedDef.h"
#include "common/assets/defs/SkinnableDef.h"

namespace quor::common {

std::shared_ptr<DefList> ComponentDef::makeSkinnables()
{
    return std::make_shared<DefList>(DefClass::of<SkinnableDef>());
}

std::shared_ptr<DefList> ComponentDef::makeExposed()
{
    return std::make_shared<DefList>(DefClass::of<ExposedDef>());
}

void ComponentDef::postAMF()
{
    if (!skinnables) {
        skinnables = makeSkinnables();
    }
    if (!exposed) {
        exposed = makeExposed();
    }
    // Comes after the null checks because both pointers are dereferenced here.
    skinnables->postAMF(DefClass::of<SkinnableDef>());
    exposed->postAMF(DefClass::of<ExposedDef>());
}

} // namespace quor::common
