#pragma once

#include "common/assets/defs/AbstractDef.h"
#include "common/assets/defs/DefList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quor::common {

/// The configuration of one client version: every asset file, atlas, style, picture, movie,
/// effect, sound and data file the game loads, every component layout and every tuning constant,
/// each in a keyed list of its own. The field names are the XML element names and the AMF3 member
/// names. The asset manager holds one for the process.
class ConfigDef : public AbstractDef {
public:
    static constexpr const char* AMF_ALIAS = "ConfigDef";

    std::shared_ptr<DefList> assets;
    std::shared_ptr<DefList> atlases;
    std::shared_ptr<DefList> atlasimages;
    std::shared_ptr<DefList> buttons;
    std::shared_ptr<DefList> toggles;
    std::shared_ptr<DefList> constants;
    std::shared_ptr<DefList> images;
    std::shared_ptr<DefList> labels;
    std::shared_ptr<DefList> swfs;
    std::shared_ptr<DefList> xmls;
    std::shared_ptr<DefList> vfxs;
    std::shared_ptr<DefList> components;
    std::shared_ptr<DefList> mp3s;

    /// Thirteen empty lists, then the lists of the element's children when one is given.
    explicit ConfigDef(const serial::XmlElement& element = {});

    /// Throws serial::ParseError for bytes that do not hold a configuration.
    static std::shared_ptr<ConfigDef> readAMF(const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> writeAMF(const ConfigDef& config);

    /// Gives every list its record class again and rebuilds its index, assets first, mp3s last;
    /// a list the bytes left out is empty.
    void postAMF();

    /// The value text of a tuning constant, by the language-aware lookup: "0" when it is missing.
    std::string constantText(const std::string& key) const;

    QUOR_FIELDS(ConfigDef, (AbstractDef),
        (assets, atlases, atlasimages, buttons, toggles, constants, images, labels, swfs, xmls, vfxs, components, mp3s))

private:
    struct ListSlot;
    static const std::vector<ListSlot>& listSlots();
};

} // namespace quor::common
