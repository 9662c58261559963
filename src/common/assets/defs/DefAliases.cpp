/*
 * Ties the record classes and ConfigDef to the names they go by in AMF3 bytes, through which
 * ClassRegistry builds them again. DefList::amfInitialize calls this once, right after registering
 * DefList itself, so reads and writes through DefList find the names in place.
 */
#include "common/assets/defs/DefAliases.h"

#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/AtlasDef.h"
#include "common/assets/defs/AtlasImageDef.h"
#include "common/assets/defs/ButtonDef.h"
#include "common/assets/defs/ComponentDef.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/defs/ConstantDef.h"
#include "common/assets/defs/ExposedDef.h"
#include "common/assets/defs/FileDefs.h"
#include "common/assets/defs/ImageDef.h"
#include "common/assets/defs/LabelDef.h"
#include "common/assets/defs/SkinnableDef.h"
#include "common/assets/defs/StringDef.h"
#include "common/assets/defs/ToggleDef.h"

namespace quor::common {

void DefAliases::registerAll()
{
    DefList::registerRecordClass<StringDef>("StringDef");
    DefList::registerRecordClass<AssetDef>("AssetDef");
    DefList::registerRecordClass<AtlasDef>("AtlasDef");
    DefList::registerRecordClass<AtlasImageDef>("AtlasImageDef");
    DefList::registerRecordClass<ButtonDef>("ButtonDef");
    DefList::registerRecordClass<ToggleDef>("ToggleDef");
    DefList::registerRecordClass<ConstantDef>("ConstantDef");
    DefList::registerRecordClass<ImageDef>("ImageDef");
    DefList::registerRecordClass<LabelDef>("LabelDef");
    // The file records share their fields but need an alias each: DefClass::holds tests the
    // concrete class, so a movie read back as another kind would be dropped from its list by
    // postAMF.
    DefList::registerRecordClass<MovieDef>("MovieDef");
    DefList::registerRecordClass<XmlDef>("XmlDef");
    DefList::registerRecordClass<VfxDef>("VfxDef");
    DefList::registerRecordClass<ComponentDef>("ComponentDef");
    DefList::registerRecordClass<Mp3Def>("Mp3Def");
    DefList::registerRecordClass<SkinnableDef>("SkinnableDef");
    DefList::registerRecordClass<ExposedDef>("ExposedDef");
    // ConfigDef is no KeyedDef and cannot sit in a keyed list, so it goes to the registry
    // directly.
    serial::ClassRegistry::addAlias<ConfigDef>(ConfigDef::AMF_ALIAS);
}

} // namespace quor::common
