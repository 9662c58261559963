#pragma once

namespace quor::common {

/// Registers the widget kinds that layout records name (QualifiedNames.h), each with a maker that
/// builds it from its "default" record. Part of registerCommonClasses(); calling it again changes
/// nothing.
void registerWidgetClasses();

} // namespace quor::common
