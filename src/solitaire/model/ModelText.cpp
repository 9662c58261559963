/*
 * Keeps one lookup function in a function-local static, made on first use, so install and get work
 * in any start-up order.
 */
#include "solitaire/model/ModelText.h"

namespace quor::solitaire {

namespace {
ModelText::Lookup& installed()
{
    static ModelText::Lookup lookup;
    return lookup;
}
} // namespace

std::string ModelText::get(const std::string& id)
{
    const auto& lookup = installed();
    return lookup ? lookup(id) : id;
}

void ModelText::install(Lookup lookup)
{
    installed() = std::move(lookup);
}

} // namespace quor::solitaire
