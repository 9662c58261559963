/*
 * Fills the component registry with this room's classes, so that a class name in a layout record
 * can be turned into an object. Each add<T> call stores both a maker and the type's name; the
 * widget classes and the particles are entered by functions of their own.
 */
#include "common/particles/RegisterParticles.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/DefaultComponent.h"
#include "common/ui/QualifiedNames.h"
#include "common/ui/ScrollingScreenWithHeader.h"
#include "common/ui/WidgetClasses.h"
#include "common/ui/widgets/BlueBadge.h"
#include "common/ui/widgets/CoinValueButton.h"
#include "common/ui/widgets/CompletionBar.h"
#include "common/ui/widgets/GenericCircularGroup.h"
#include "common/ui/widgets/GenericGroup.h"
#include "common/ui/widgets/TabGroup.h"

namespace quor::common {

void registerCommonClasses()
{
    registerWidgetClasses();
    // The name constants are string views while the registry is keyed by std::string, hence the
    // conversion in each call.
    ComponentRegistry::add<DefaultComponent>(std::string(names::DefaultComponent));
    // A class is found by this string alone: while a name has no maker, ComponentRegistry::make
    // throws for it.
    ComponentRegistry::add<ScrollingScreenWithHeader>(std::string(ScrollingScreenWithHeader::QUALIFIED_NAME));
    ComponentRegistry::add<BlueBadge>(std::string(BlueBadge::QUALIFIED_NAME));
    ComponentRegistry::add<CoinValueButton>(std::string(CoinValueButton::QUALIFIED_NAME));
    ComponentRegistry::add<CompletionBar>(std::string(CompletionBar::QUALIFIED_NAME));
    ComponentRegistry::add<TabGroup>(std::string(TabGroup::QUALIFIED_NAME));
    ComponentRegistry::add<GenericCircularGroup>(std::string(GenericCircularGroup::QUALIFIED_NAME));
    ComponentRegistry::add<GenericGroup>(std::string(GenericGroup::QUALIFIED_NAME));
    registerParticles();
}

} // namespace quor::common
