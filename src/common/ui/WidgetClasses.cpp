#include "common/ui/WidgetClasses.h"

#include "common/assets/AssetManager.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QualifiedNames.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorImage.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/QuorQuad.h"
#include "common/ui/QuorTextInput.h"
#include "common/ui/QuorToggle.h"
#include "common/ui/QuorVFX.h"

#include <string>
#include <typeindex>

namespace quor::common {

namespace {

constexpr const char* DefaultRecord = "default";

} // namespace

void registerWidgetClasses()
{
    const auto add = [](std::string_view name, std::type_index type, ComponentRegistry::Maker maker) {
        ComponentRegistry::add(std::string(name), std::move(maker));
        ComponentRegistry::addType(type, std::string(name));
    };
    add(names::QuorAtlasImage, typeid(QuorAtlasImage), [] { return AssetManager::getAtlasImage(DefaultRecord); });
    add(names::QuorImage, typeid(QuorImage), [] { return AssetManager::getImage(DefaultRecord); });
    add(names::QuorVFX, typeid(QuorVFX), [] { return AssetManager::getVFX(DefaultRecord); });
    add(names::QuorButton, typeid(QuorButton), [] { return AssetManager::getButton(DefaultRecord); });
    add(names::QuorToggle, typeid(QuorToggle), [] { return AssetManager::getToggle(DefaultRecord); });
    add(names::QuorLabel, typeid(QuorLabel), [] { return AssetManager::getLabel(DefaultRecord); });
    add(names::QuorQuad, typeid(QuorQuad), [] { return create<QuorQuad>(); });
    add(names::QuorTextInput, typeid(QuorTextInput), [] { return create<QuorTextInput>(); });
}

} // namespace quor::common
