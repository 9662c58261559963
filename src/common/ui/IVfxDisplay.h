#pragma once

#include "core/platform/CacheContent.h"
#include "engine/display/DisplayObject.h"

#include <functional>
#include <memory>

namespace quor::common {

/// The display object that shows one particle effect at its own place in the interface. The
/// effects room implements it and installs a maker; until it has, effect widgets keep their
/// effect's source and show nothing. dispose() releases the effect and may be called twice.
class IVfxDisplay : public display::DisplayObject {
public:
    /// Builds a new effect from an effect file's content: AMF3 bytes or a decoded JSON object.
    /// Throws for content that describes no effect.
    using Maker = std::function<std::shared_ptr<IVfxDisplay>(const core::CacheContent& source)>;

    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void restart() = 0;
    virtual void pause(bool paused) = 0;
    /// A soft kill stops new bursts and lets the live particles run out; a hard one removes them.
    virtual void kill(bool softKill = true) = 0;
    /// What the effect was built from, for building further copies of it.
    virtual const core::CacheContent& source() const = 0;

    /// Null until the effects room installs one.
    static const Maker& maker();
    static void installMaker(Maker maker);
};

} // namespace quor::common
