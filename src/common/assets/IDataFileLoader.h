#pragma once

#include "engine/serial/Xml.h"

#include <functional>
#include <memory>
#include <string>

namespace quor::common {

/// Gives the root element of a data file of the configuration ("achievementdefs", "tutorials"...)
/// by its id. Exactly one of the two callbacks runs, either inside the call (the file is at hand)
/// or later on the game thread; a caller that may be gone by then binds its callbacks.
/// The one in use is installed at start-up; until then it reads the content folder.
class IDataFileLoader {
public:
    using Loaded = std::function<void(const serial::XmlElement& root)>;
    using Failed = std::function<void(const std::string& reason)>;

    virtual ~IDataFileLoader() = default;

    virtual void getDataFile(const std::string& id, Loaded onLoaded, Failed onFailed) = 0;

    /// The loader that data-file readers use when they are given none.
    static std::shared_ptr<IDataFileLoader> installed();
    /// Null goes back to the content folder of the application directory.
    static void install(std::shared_ptr<IDataFileLoader> loader);
};

} // namespace quor::common
