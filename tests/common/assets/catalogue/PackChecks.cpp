/*
 * Loads a built content pack's configuration and holds its records against the files in the
 * folder, the region names of its atlases and the component classes registered in the program. The
 * constructor parses the configuration and then fills a map from atlas id to region names; the
 * checks read both and change neither. Some checks start from ids or keys that the caller passes,
 * others walk the pack's own style and component records. What a check finds comes back as lines
 * of text, while a configuration or an atlas data file that cannot be read or parsed makes the
 * constructor throw.
 */
#include "PackChecks.h"

#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/AtlasDef.h"
#include "common/assets/defs/ButtonDef.h"
#include "common/assets/defs/ComponentDef.h"
#include "common/assets/defs/ConstantDef.h"
#include "common/assets/defs/ExposedDef.h"
#include "common/assets/defs/FileDefs.h"
#include "common/assets/defs/ImageDef.h"
#include "common/assets/defs/LabelDef.h"
#include "common/assets/defs/SkinnableDef.h"
#include "common/assets/defs/ToggleDef.h"
#include "common/ui/ComponentRegistry.h"
#include "engine/serial/Xml.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace quor::common::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* CONFIGURATION_NAME = "config.xml";
// Start of an asset id, not of a path on disk: labelFaults adds face, size and extension, as in
// "font/bitmaps/aclonica_12.xml", and the assets list maps that id to the host file.
constexpr const char* FONT_FOLDER = "font/bitmaps/";
/// An atlas picture id without "-" is a region of this atlas.
constexpr const char* DEFAULT_ATLAS = "ingame";

std::string readFile(const fs::path& path)
{
    // Binary mode keeps the bytes as they are on disk, with no translation of line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    // An empty file inserts nothing and sets the string stream's fail bit, but str() still returns
    // the empty text, so it is the parser that has to judge it.
    text << in.rdbuf();
    return text.str();
}

// Gives the records of type T in the list's order and passes over those of another type. The
// pointers share ownership with the list, so nothing is copied.
template <class T> std::vector<std::shared_ptr<T>> recordsOf(const DefList& list)
{
    std::vector<std::shared_ptr<T>> records;
    for (const auto& record : list.list()) {
        if (auto typed = std::dynamic_pointer_cast<T>(record))
            records.push_back(std::move(typed));
    }
    return records;
}

// Only the first dash separates, so a region name may hold dashes of its own: "a-b-c" is split
// into atlas "a" and region "b-c". The region is normalised, the atlas id is kept as written.
// "button_up" has no dash and is looked for in the default atlas.
std::pair<std::string, std::string> splitAtlasImageId(std::string_view id)
{
    const auto dash = id.find('-');
    if (dash == std::string_view::npos)
        return {DEFAULT_ATLAS, AtlasDef::normaliseName(std::string(id))};
    return {std::string(id.substr(0, dash)), AtlasDef::normaliseName(std::string(id.substr(dash + 1)))};
}

bool isInteger(const std::string& text)
{
    // regex_match must cover the whole text, so "-7" and "0xFF" pass while "12px", "+5" and the
    // empty text fail.
    static const std::regex integer("-?(0[xX][0-9a-fA-F]+|[0-9]+)");
    return std::regex_match(text, integer);
}

bool isReal(const std::string& text)
{
    // Digits are needed on at least one side of the point: "2.", ".5" and "1e-3" pass, "." and
    // "1e" do not. Hexadecimal is not accepted here, unlike in isInteger.
    static const std::regex real("-?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][-+]?[0-9]+)?");
    return std::regex_match(text, real);
}

/// The key that a language variant ("price_solo_fr") stands in for; other ids as they are.
std::string languageBase(const std::string& id)
{
    // Any ending of two or three lowercase letters after the last underscore counts as a language,
    // so "price_solo_max" would be cut to "price_solo" as well. Callers should therefore try the
    // whole id before the shortened one.
    static const std::regex variant("(.+)_[a-z][a-z][a-z]?");
    std::smatch match;
    return std::regex_match(id, match, variant) ? match[1].str() : id;
}

} // namespace

PackChecks::PackChecks(fs::path folder) : _folder(std::move(folder))
{
    const auto path = _folder / CONFIGURATION_NAME;
    // The catch covers readRegions too, so the message starts with the configuration's path even
    // when the inner text is about an atlas data file.
    try {
        const auto document = serial::XmlDocument::parse(readFile(path));
        _config = std::make_shared<ConfigDef>(document.root());
        // Must follow the assignment of _config, which readRegions and assetFault dereference.
        readRegions();
    } catch (const std::exception& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

void PackChecks::readRegions()
{
    for (const auto& atlas : recordsOf<AtlasDef>(*_config->atlases)) {
        // An atlas whose data file is absent gets no entry in _regions instead of ending the load.
        // The checks then report it as an atlas without region data wherever something refers to
        // it.
        if (!assetFault(atlas->dataUrl).empty())
            continue;
        // The data file lies in the folder under the record's md5 name, not under its asset id.
        // The assetFault call above has already established that this file exists.
        const auto record = _config->assets->getAs<AssetDef>(atlas->dataUrl);
        const auto document = serial::XmlDocument::parse(readFile(_folder / record->md5));
        // A separate AtlasDef collects the names, so the configuration's own atlas record stays as
        // it was parsed.
        AtlasDef names;
        names.parseNames(document.root());
        // hasRegion looks up normalised names, so the names stored here have to be in that form. A
        // second atlas record with the same id would replace the set of the first.
        _regions[atlas->id] = {names.names.begin(), names.names.end()};
    }
}

// Returns the first obstacle only, in the order no id, id not listed, host file absent. The text
// is a phrase without a subject, because callers put the owner of the reference in front of it.
std::string PackChecks::assetFault(const std::string& assetId) const
{
    if (assetId.empty())
        return "names no file";
    if (!_config->assets->has(assetId))
        return "names the file " + assetId + ", which the pack's assets list lacks";
    const auto record = _config->assets->getAs<AssetDef>(assetId);
    // A plain record needs one host file; an hd record needs three, and a variant whose name is
    // empty counts as absent.
    std::vector<std::string> names = {record->md5};
    if (record->hd)
        names.insert(names.end(), {record->md5_15x, record->md5_2x});
    for (const auto& name : names) {
        if (name.empty() || !fs::is_regular_file(_folder / name))
            return "names the file " + assetId + ", whose host file \"" + name + "\" is not in the pack";
    }
    return {};
}

// Normalises the region itself, so callers may pass a skin name as the pack spells it.
// atlasImagesMissing passes a name that is normalised already, which works as long as normalising
// twice changes nothing. An unknown atlas gives false.
bool PackChecks::hasRegion(const std::string& atlasId, const std::string& region) const
{
    const auto atlas = _regions.find(atlasId);
    return atlas != _regions.end() && atlas->second.contains(AtlasDef::normaliseName(region));
}

PackChecks::Faults PackChecks::atlasImagesMissing(Ids ids) const
{
    Faults faults;
    for (const auto id : ids) {
        const auto [atlas, region] = splitAtlasImageId(id);
        // The atlas is tested first, so one id yields at most one line. The region in the message
        // is the normalised spelling and may differ from the one in the id.
        if (!_regions.contains(atlas))
            faults.push_back(std::string(id) + ": the pack has no atlas \"" + atlas + "\" with region data");
        else if (!hasRegion(atlas, region))
            faults.push_back(std::string(id) + ": the atlas \"" + atlas + "\" has no region \"" + region + "\"");
    }
    return faults;
}

PackChecks::Faults PackChecks::recordsMissing(const DefList& list, Ids ids) const
{
    Faults faults;
    for (const auto id : ids) {
        if (!list.has(std::string(id)))
            faults.push_back(std::string(id) + ": no record");
    }
    return faults;
}

PackChecks::Faults PackChecks::filesMissing(const DefList& list, Ids ids) const
{
    Faults faults;
    for (const auto id : ids) {
        const std::string key(id);
        if (!list.has(key)) {
            faults.push_back(key + ": no record");
            continue;
        }
        const auto record = list.getUnLocalized(key);
        // Stays empty when the record is neither an ImageDef nor a FileDef; assetFault then
        // reports that it names no file.
        std::string url;
        if (const auto image = std::dynamic_pointer_cast<ImageDef>(record))
            url = image->url;
        else if (const auto file = std::dynamic_pointer_cast<FileDef>(record))
            url = file->url;
        if (auto fault = assetFault(url); !fault.empty())
            faults.push_back(key + ": " + fault);
    }
    return faults;
}

// An empty region passes, because most skins and icons are optional. Callers that require a name
// test for the empty case themselves, as buttonFaults and toggleFaults do.
void PackChecks::checkRegion(
    const std::string& owner, const std::string& atlasId, const std::string& region, Faults& faults) const
{
    if (!region.empty() && !hasRegion(atlasId, region))
        faults.push_back(owner + ": the atlas \"" + atlasId + "\" has no region \"" + region + "\"");
}

// An empty id means that no label style was asked for and is no fault.
void PackChecks::checkLabelId(const std::string& owner, const std::string& labelId, Faults& faults) const
{
    if (!labelId.empty() && !_config->labels->has(labelId))
        faults.push_back(owner + ": no label style \"" + labelId + "\"");
}

PackChecks::Faults PackChecks::buttonFaults() const
{
    static const std::vector<ButtonState> states = {ButtonState::Default, ButtonState::Up, ButtonState::Down,
        ButtonState::Disabled, ButtonState::DefaultSelected, ButtonState::SelectedUp, ButtonState::SelectedDown};
    Faults faults;
    for (const auto& button : recordsOf<ButtonDef>(*_config->buttons)) {
        const auto owner = "button \"" + button->id + "\"";
        // Without region data every skin lookup would fail, so one line stands for them all and
        // the rest of the record is skipped.
        if (!_regions.contains(button->atlas)) {
            faults.push_back(owner + ": no atlas \"" + button->atlas + "\" with region data");
            continue;
        }
        // Either skin is enough. The check goes on afterwards, since the other names of the style
        // can still be wrong.
        if (button->defaultSkin.empty() && button->upSkin.empty())
            faults.push_back(owner + ": names no skin to show at rest (upSkin or defaultSkin)");
        // A wrong name that the record returns for several states is reported once for each of
        // them, so the result may hold equal lines.
        for (const auto state : states) {
            checkRegion(owner, button->atlas, button->skinName(state), faults);
            checkRegion(owner, button->atlas, button->iconName(state), faults);
            checkLabelId(owner, button->labelId(state), faults);
        }
        // The list of states above has no entry for the over skin, so it is checked on its own.
        checkRegion(owner, button->atlas, button->overSkin, faults);
    }
    return faults;
}

PackChecks::Faults PackChecks::labelFaults() const
{
    Faults faults;
    for (const auto& label : recordsOf<LabelDef>(*_config->labels)) {
        const auto owner = "label \"" + label->id + "\"";
        // No asset id can be built without a face, so the file checks are skipped.
        if (label->font.empty()) {
            faults.push_back(owner + ": names no font");
            continue;
        }
        const auto font = FONT_FOLDER + label->font + "_" + std::to_string(label->size);
        // A font consists of two assets, each checked separately: a style at a size that was not
        // exported gives two lines, one for the .xml and one for the .png.
        for (const auto* extension : {".xml", ".png"}) {
            if (auto fault = assetFault(font + extension); !fault.empty())
                faults.push_back(
                    owner + ": the font \"" + label->font + "\" at size " + std::to_string(label->size) + " " + fault);
        }
    }
    return faults;
}

PackChecks::Faults PackChecks::toggleFaults() const
{
    Faults faults;
    for (const auto& toggle : recordsOf<ToggleDef>(*_config->toggles)) {
        const auto owner = "toggle \"" + toggle->id + "\"";
        if (!_regions.contains(toggle->atlas)) {
            faults.push_back(owner + ": no atlas \"" + toggle->atlas + "\" with region data");
            continue;
        }
        // Needed beside the checkRegion call below, which lets an empty name pass.
        if (toggle->onSkin.empty())
            faults.push_back(owner + ": names no skin (onSkin)");
        checkRegion(owner, toggle->atlas, toggle->onSkin, faults);
        // The thumb button is not optional: its id is looked up even when empty, unlike the label
        // ids.
        if (!_config->buttons->has(toggle->thumbButtonId))
            faults.push_back(owner + ": no button style \"" + toggle->thumbButtonId + "\" for its thumb");
        checkLabelId(owner, toggle->defaultLabelId, faults);
        checkLabelId(owner, toggle->onLabelId, faults);
    }
    return faults;
}

// Field names come from the class and not from the record, so each registered component is really
// made and its field table read. Every step depends on the one before, hence a failed step adds
// its line and moves on to the next record.
PackChecks::Faults PackChecks::componentFaults() const
{
    Faults faults;
    for (const auto& component : recordsOf<ComponentDef>(*_config->components)) {
        const auto owner = "component \"" + component->id + "\"";
        if (!ComponentRegistry::has(component->id)) {
            faults.push_back(owner + ": no class is registered under that name");
            continue;
        }
        std::shared_ptr<Object> instance;
        // A constructor that throws becomes a fault of this one component, and the remaining
        // records are still checked.
        try {
            instance = ComponentRegistry::make(component->id);
        } catch (const std::exception& error) {
            faults.push_back(owner + ": its class cannot be made: " + error.what());
            continue;
        }
        const auto reflected = std::dynamic_pointer_cast<serial::Reflected>(instance);
        // A null instance ends here too, since casting a null pointer gives null.
        if (!reflected) {
            faults.push_back(owner + ": its class publishes no fields");
            continue;
        }
        const auto& fields = reflected->fieldTable();
        for (const auto& slot : recordsOf<SkinnableDef>(*component->skinnables)) {
            if (!fields.find(slot->id))
                faults.push_back(owner + ": the slot \"" + slot->id + "\" is no field of the class");
        }
        for (const auto& tunable : recordsOf<ExposedDef>(*component->exposed)) {
            if (!fields.find(tunable->id))
                faults.push_back(owner + ": the tunable \"" + tunable->id + "\" is no field of the class");
        }
        // The instance was made for this check alone; it is disposed after the last use of its
        // field table.
        instance->dispose();
    }
    return faults;
}

// Compares in both directions: first each key must have a constant with a fitting value, then each
// constant must have a key. A key that is in both sets is tested once as an integer and once as a
// real.
PackChecks::Faults PackChecks::constantFaults(
    const std::set<std::string>& intKeys, const std::set<std::string>& realKeys) const
{
    Faults faults;
    const auto check = [&](const std::string& key, bool real) {
        if (!_config->constants->has(key)) {
            faults.push_back(key + ": no constant");
            return;
        }
        const auto constant = _config->constants->getAs<ConstantDef>(key);
        // A null result from getAs counts as no number and is shown with an empty value. "0xFF"
        // fits an integer key but not a real one.
        const bool number = constant && (real ? isReal(constant->val) : isInteger(constant->val));
        if (!number)
            faults.push_back(key + ": the value \"" + (constant ? constant->val : std::string()) + "\" is not "
                + (real ? "a number" : "an integer"));
    };
    for (const auto& key : intKeys)
        check(key, false);
    for (const auto& key : realKeys)
        check(key, true);
    for (const auto& constant : recordsOf<ConstantDef>(*_config->constants)) {
        const auto known = [&](const std::string& key) { return intKeys.contains(key) || realKeys.contains(key); };
        // The whole id is tried before its language base. With the real key "rate", a constant
        // "rate_fr" is accepted through its base, while "stray" matches neither way and is
        // reported.
        if (!known(constant->id) && !known(languageBase(constant->id)))
            faults.push_back(constant->id + ": a constant that no key of the code reads");
    }
    return faults;
}

} // namespace quor::common::testing
