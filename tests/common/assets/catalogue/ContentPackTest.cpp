/*
 * Checks the built content pack against what the code asks of it: the ids of the catalogue, the
 * fields of the component classes and the types of the tuning constants. The pack is read once for
 * the suite into PackChecks, whose methods each return a list of problems. Every test expects such
 * a list to be empty, so a failure prints all the entries at once, followed by the place to look.
 */
#include "PackChecks.h"

#include "common/assets/AssetManager.h"
#include "common/assets/catalogue/Atlases.h"
#include "common/assets/catalogue/Buttons.h"
#include "common/assets/catalogue/Images.h"
#include "common/assets/catalogue/Labels.h"
#include "common/assets/catalogue/VFXs.h"
#include "common/assets/catalogue/XMLs.h"
#include "common/ui/ComponentRegistry.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/view/SolitaireClasses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace quor::common::testing {
namespace {

using ::testing::IsEmpty;

constexpr const char* CATALOGUE_LIST = "src/common/assets/catalogue/catalogue.txt";
constexpr const char* RECORD_FILES = "the record files of content/records/";

/// The pack that the build's content target wrote from content/, read once for the suite.
class ContentPack : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A pack that cannot be read is remembered here instead of ending the suite; SetUp then
        // fails each test with the stored reason.
        try {
            _pack = std::make_unique<PackChecks>(QUOR_CONTENT_DIR);
        } catch (const std::exception& error) {
            _error = error.what();
        }
    }
    static void TearDownTestSuite() { _pack.reset(); }

    void SetUp() override { ASSERT_TRUE(_pack) << "the content pack cannot be read: " << _error; }

    // Builds the hint printed on failure, naming the table in the catalogue list and the
    // configuration it was compared with.
    static std::string listed(const char* table)
    {
        return std::string("ids of [") + table + "] in " + CATALOGUE_LIST + ", checked against " + QUOR_CONTENT_DIR
            + "/config.xml";
    }

    static std::unique_ptr<PackChecks> _pack;
    static std::string _error;
};

// Static members that are not inline need this one definition outside the class.
std::unique_ptr<PackChecks> ContentPack::_pack;
std::string ContentPack::_error;

TEST_F(ContentPack, DrawsEveryAtlasPictureThatTheCatalogueNames)
{
    EXPECT_THAT(_pack->atlasImagesMissing(Atlases::IDS), IsEmpty()) << listed("Atlases");
}

TEST_F(ContentPack, HoldsEveryStyleAndFileThatTheCatalogueNames)
{
    // Buttons and labels are checked for a record in the configuration, while images, XMLs and
    // effects are checked for their files.
    const auto& config = _pack->config();
    EXPECT_THAT(_pack->recordsMissing(*config.buttons, Buttons::IDS), IsEmpty()) << listed("Buttons");
    EXPECT_THAT(_pack->recordsMissing(*config.labels, Labels::IDS), IsEmpty()) << listed("Labels");
    EXPECT_THAT(_pack->filesMissing(*config.images, Images::IDS), IsEmpty()) << listed("Images");
    EXPECT_THAT(_pack->filesMissing(*config.xmls, XMLs::IDS), IsEmpty()) << listed("XMLs");
    EXPECT_THAT(_pack->filesMissing(*config.vfxs, VFXs::IDS), IsEmpty()) << listed("VFXs");
}

TEST_F(ContentPack, FillsEveryStyleWithPicturesStylesAndFontsThatItHas)
{
    EXPECT_THAT(_pack->buttonFaults(), IsEmpty()) << "<buttons> of " << RECORD_FILES;
    EXPECT_THAT(_pack->labelFaults(), IsEmpty()) << "<labels> of " << RECORD_FILES;
    EXPECT_THAT(_pack->toggleFaults(), IsEmpty()) << "<toggles> of " << RECORD_FILES;
}

TEST_F(ContentPack, LaysOutComponentsOnlyOverFieldsThatTheirClassesHave)
{
    // Classes are made from their records, as the game makes them: over the pack's configuration.
    solitaire::registerSolitaireClasses();
    // The configuration is global. The check below is an EXPECT, so the test goes on after a
    // failure and still restores the old configuration; an ASSERT would return before that.
    const auto previous = AssetManager::config();
    AssetManager::setConfig(_pack->sharedConfig());
    EXPECT_THAT(_pack->componentFaults(), IsEmpty()) << "<components> of " << RECORD_FILES;
    AssetManager::setConfig(previous);
}

TEST_F(ContentPack, GivesEveryTuningConstantANumberOfItsType)
{
    std::set<std::string> intKeys;
    std::set<std::string> realKeys;
    // Sorts the keys into two sets by type: a constant that is not Real is checked as an integer.
    for (const auto& entry : solitaire::Constants::all())
        (entry.type == solitaire::ConstantType::Real ? realKeys : intKeys).insert(std::string(entry.key));
    EXPECT_THAT(_pack->constantFaults(intKeys, realKeys), IsEmpty()) << "<constants> of " << RECORD_FILES;
}

} // namespace
} // namespace quor::common::testing
