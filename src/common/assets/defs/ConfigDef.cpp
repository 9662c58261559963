/*
 * Holds the configuration's lists together and moves the whole of it to and from AMF3. One table,
 * listSlots(), pairs each list with its record class, and both the constructor and postAMF() walk
 * it. Reading decodes the bytes, makes the record, releases the decoded value and only then
 * finishes the lists.
 */
#include "common/assets/defs/ConfigDef.h"

#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/AtlasDef.h"
#include "common/assets/defs/AtlasImageDef.h"
#include "common/assets/defs/ButtonDef.h"
#include "common/assets/defs/ComponentDef.h"
#include "common/assets/defs/ConstantDef.h"
#include "common/assets/defs/DecodedGraph.h"
#include "common/assets/defs/FileDefs.h"
#include "common/assets/defs/ImageDef.h"
#include "common/assets/defs/LabelDef.h"
#include "common/assets/defs/ToggleDef.h"
#include "engine/serial/Amf3.h"
#include "engine/serial/Errors.h"

namespace quor::common {

// Names a list by member pointer, so the same slot applies to whichever configuration is being
// built.
struct ConfigDef::ListSlot {
    std::shared_ptr<DefList> ConfigDef::*list;
    DefClass defClass;
};

const std::vector<ConfigDef::ListSlot>& ConfigDef::listSlots()
{
    // A list field without a row here would be passed over by both the constructor and postAMF().
    static const std::vector<ListSlot> slots = {
        {&ConfigDef::assets, DefClass::of<AssetDef>("AssetDef")},
        {&ConfigDef::atlases, DefClass::of<AtlasDef>("AtlasDef")},
        {&ConfigDef::atlasimages, DefClass::of<AtlasImageDef>("AtlasImageDef")},
        {&ConfigDef::buttons, DefClass::of<ButtonDef>("ButtonDef")},
        {&ConfigDef::toggles, DefClass::of<ToggleDef>("ToggleDef")},
        {&ConfigDef::constants, DefClass::of<ConstantDef>("ConstantDef")},
        {&ConfigDef::images, DefClass::of<ImageDef>("ImageDef")},
        {&ConfigDef::labels, DefClass::of<LabelDef>("LabelDef")},
        {&ConfigDef::swfs, DefClass::of<MovieDef>("MovieDef")},
        {&ConfigDef::xmls, DefClass::of<XmlDef>("XmlDef")},
        {&ConfigDef::vfxs, DefClass::of<VfxDef>("VfxDef")},
        {&ConfigDef::components, DefClass::of<ComponentDef>("ComponentDef")},
        {&ConfigDef::mp3s, DefClass::of<Mp3Def>("Mp3Def")},
    };
    return slots;
}

ConfigDef::ConfigDef(const serial::XmlElement& element)
{
    // Every list exists before parsing, so one that the element leaves out is empty rather than
    // null.
    for (const auto& slot : listSlots()) {
        this->*slot.list = std::make_shared<DefList>(slot.defClass);
    }
    if (element) {
        parse(element);
    }
}

void ConfigDef::postAMF()
{
    for (const auto& slot : listSlots()) {
        auto& list = this->*slot.list;
        // A list absent from the bytes may be null and must be made before the call below.
        if (!list) {
            list = std::make_shared<DefList>(slot.defClass);
        }
        list->postAMF(slot.defClass);
    }
}

std::shared_ptr<ConfigDef> ConfigDef::readAMF(const std::vector<std::uint8_t>& bytes)
{
    // Comes before decoding, as it does before encoding in writeAMF().
    DefList::amfInitialize();
    const auto value = serial::Amf3::decode(bytes);
    std::shared_ptr<ConfigDef> config;
    try {
        config = std::dynamic_pointer_cast<ConfigDef>(serial::ClassRegistry::makeRecord(value));
    } catch (const serial::FieldError& error) {
        // This path leaves by a throw, so it releases the decoded value itself; callers see a
        // ParseError instead of the FieldError.
        DecodedGraph::release(value);
        throw serial::ParseError(std::string("a configuration that does not read: ") + error.what());
    }
    DecodedGraph::release(value);
    // The cast gives null when the bytes hold a record of another class.
    if (!config) {
        throw serial::ParseError("the bytes do not hold a configuration");
    }
    config->postAMF();
    return config;
}

std::vector<std::uint8_t> ConfigDef::writeAMF(const ConfigDef& config)
{
    DefList::amfInitialize();
    return serial::Amf3::encode(config.fieldTable().toValue(config));
}

std::string ConfigDef::constantText(const std::string& key) const
{
    // An unknown key gives the val of a fresh ConstantDef, not an error. The list itself must
    // exist, as the constructor and postAMF() ensure.
    const auto constant = constants->getAs<ConstantDef>(key);
    return constant ? constant->val : ConstantDef().val;
}

} // namespace quor::common
