#pragma once

#include <string>

namespace quor::io {

/// What a loaded file is, for the room that decodes it. The loader itself only delivers bytes.
enum class LoadKind {
    Unspecified, ///< chosen from the address's extension when the item is added
    Image,
    Movie,
    Xml,
    Css,
    Sound,
    Zip,
    Wav,
    Video,
    Text,
    Json,
    CompressedTexture,
    Amf,
    Binary,
};

/// The kind of a request to the queued loader, as the asset loader names it.
using FileKind = LoadKind;

/// Higher first; equal priorities keep the order in which they were added.
enum class LoadPriority { Low = 0, Normal = 1, High = 2 };

/// The kind an address's extension names (the query and fragment ignored, case ignored);
/// Binary for an unknown or missing extension.
LoadKind kindForAddress(const std::string& address);

} // namespace quor::io
