#pragma once

#include "common/assets/defs/ConfigDef.h"
#include "engine/serial/Xml.h"

#include <fstream>
#include <sstream>
#include <string>

namespace quor::common::fixtures {

/// The example configuration, with a record of every list, that the content builder's output is
/// checked against.
inline std::string exampleConfigText()
{
    std::ifstream file(std::string(QUOR_SOURCE_DIR) + "/tests/common/fixtures/config.xml");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::shared_ptr<ConfigDef> exampleConfig()
{
    return std::make_shared<ConfigDef>(serial::XmlDocument::parse(exampleConfigText()).root());
}

} // namespace quor::common::fixtures
