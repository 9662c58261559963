#pragma once

#include "common/assets/defs/KeyedDef.h"
#include "engine/io/LoadKind.h"

#include <optional>
#include <string>

namespace quor::common {

/// One file of the configuration's asset list: a picture, compressed texture, movie, sound, data
/// file, effect file or atlas data. Its id is the relative path with one "." before the extension.
/// The plain URL, the host name and the upper-case name are worked out on first use and kept, so a
/// record answers for the device it was first asked on; force1x affects only what is worked out
/// while it is set, and a host name asked under it is never kept.
class AssetDef : public KeyedDef {
public:
    /// The extension of movie files, those the movie player reads.
    static constexpr std::string_view MOVIE_EXTENSION = "lottie";
    /// Drawn at half size: the file is twice the 1x picture.
    static constexpr double SCALE_2X = 0.5;
    /// Six sixes, as the content was laid out against, not 2/3.
    static constexpr double SCALE_15X = 0.666666;

    bool hd = false;
    bool embed = false;
    bool preload = false;
    double width = 0;
    double height = 0;
    std::string md5;
    std::string md5_15x;
    std::string md5_2x;

    AssetDef() = default;
    explicit AssetDef(std::string assetId) { id = std::move(assetId); }
    explicit AssetDef(const serial::XmlElement& element) { parse(element); }

    /// Process-wide: while set, URLs and host names are worked out as for a 1x screen.
    static void setForce1x(bool force);
    static bool force1x();
    /// Process-wide: whether the loader fetches files by their host names. Only then can a file
    /// be told for a compressed texture or AMF3 by its host name. On by default.
    static void setFetchesByHostName(bool byHostName);

    /// The host name with useMd5, else the plain URL.
    std::string getUrl(bool useMd5) const;
    /// The file's name on the assets host and in the local cache.
    std::string getMD5Url() const;
    bool getIsAtf() const;
    bool getIsAmf() const;
    /// The id with "." and "/" turned into "_", upper-cased: the key of built-in pictures.
    const std::string& getName() const;
    /// How much the file's pixels are scaled when drawn, from the plain URL's variant insert.
    double getScale() const;
    bool isImage() const;
    /// How the loader fetches the file; Unspecified, with an error logged, for an extension that
    /// names no kind.
    io::LoadKind getMimeType() const;
    /// The text after the id's first ".", or empty.
    std::string extension() const;

    QUOR_FIELDS(AssetDef, (KeyedDef), (hd, embed, preload, width, height, md5, md5_15x, md5_2x))

private:
    const std::string& plainUrl() const;
    std::string chosenHostName() const;
    bool hostNameContains(std::string_view kind) const;

    mutable std::optional<std::string> _plainUrl;
    mutable std::optional<std::string> _hostName;
    mutable std::optional<std::string> _name;
};

} // namespace quor::common
