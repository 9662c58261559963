#pragma once

#include "common/assets/defs/KeyedDef.h"

#include <string>

namespace quor::common {

/// A thing callers ask for by id that is one file of the asset list, which may describe the file
/// further under its url.
class FileDef : public KeyedDef {
public:
    /// The asset id of the file.
    std::string url;

    QUOR_FIELDS(FileDef, (KeyedDef), (url))
};

class MovieDef : public FileDef {
public:
    MovieDef() = default;
    explicit MovieDef(const serial::XmlElement& element) { parse(element); }
    QUOR_FIELDS(MovieDef, (FileDef), ())
};

/// A data file.
class XmlDef : public FileDef {
public:
    XmlDef() = default;
    explicit XmlDef(const serial::XmlElement& element) { parse(element); }
    QUOR_FIELDS(XmlDef, (FileDef), ())
};

/// A particle effect's file.
class VfxDef : public FileDef {
public:
    VfxDef() = default;
    explicit VfxDef(const serial::XmlElement& element) { parse(element); }
    QUOR_FIELDS(VfxDef, (FileDef), ())
};

/// A sound.
class Mp3Def : public FileDef {
public:
    Mp3Def() = default;
    explicit Mp3Def(const serial::XmlElement& element) { parse(element); }
    QUOR_FIELDS(Mp3Def, (FileDef), ())
};

} // namespace quor::common
