#pragma once

#include "Picture.h"

#include <string>

namespace quor::pack {

/// A sheet of every region of an atlas, each on a checkerboard in a cell with its name and size
/// under it, for a person to look over what the builder made.
class ContactSheet {
public:
    /// Throws std::runtime_error for region data or a picture that does not read.
    static Picture make(const std::string& regionXml, const std::string& texturePng);
};

} // namespace quor::pack
