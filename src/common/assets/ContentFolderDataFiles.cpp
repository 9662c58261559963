/*
 * Reads an XML data file by id from a folder and hands its root element to the caller, and keeps
 * the process-wide loader that IDataFileLoader::installed() returns. getDataFile() checks the id,
 * reads the file, parses it and then runs one of the two callbacks, if given, before it returns;
 * failures are logged too. The slot is filled with a ContentFolderDataFiles on first use unless
 * install() came earlier.
 */
#include "common/assets/ContentFolderDataFiles.h"

#include "core/logging/Log.h"
#include "engine/io/Paths.h"
#include "engine/serial/Errors.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace quor::common {

namespace {

constexpr const char* dataFolder = "data";
constexpr const char* xmlExtension = ".xml";

std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::string& reason)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        reason = "cannot read " + file.string() + ": " + error.message();
        return std::nullopt;
    }
    // The size is checked before any content is read. 4u << 20 is 4,194,304 bytes, and a file of
    // exactly that size still passes.
    if (size > ContentFolderDataFiles::MAX_FILE_BYTES) {
        reason = "data file too large: " + file.string();
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = "cannot open " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<IDataFileLoader>& loaderSlot()
{
    static std::shared_ptr<IDataFileLoader> loader;
    return loader;
}

} // namespace

ContentFolderDataFiles::ContentFolderDataFiles() : ContentFolderDataFiles(io::Paths::app() / dataFolder)
{
}

ContentFolderDataFiles::ContentFolderDataFiles(std::filesystem::path folder) : _folder(std::move(folder))
{
}

void ContentFolderDataFiles::getDataFile(const std::string& id, Loaded onLoaded, Failed onFailed)
{
    auto fail = [&](const std::string& reason) {
        core::Log::warn("ContentFolderDataFiles::getDataFile ", reason);
        if (onFailed) {
            onFailed(reason);
        }
    };
    // The id becomes part of a path, so it has to be a plain name before it is joined to the
    // folder.
    if (!io::Paths::isPlainName(id)) {
        fail("bad data file id [" + id + "]");
        return;
    }
    std::string reason;
    const auto text = readSmallFile(_folder / (id + xmlExtension), reason);
    if (!text) {
        fail(reason);
        return;
    }
    serial::XmlElement root;
    try {
        root = serial::XmlDocument::parse(*text).root();
    } catch (const serial::ParseError& error) {
        fail("data file [" + id + "] does not read: " + error.what());
        return;
    }
    // Called outside the try block, so a ParseError thrown by the callback itself is not reported
    // as an unreadable file.
    if (onLoaded) {
        onLoaded(root);
    }
}

std::shared_ptr<IDataFileLoader> IDataFileLoader::installed()
{
    if (!loaderSlot()) {
        loaderSlot() = std::make_shared<ContentFolderDataFiles>();
    }
    return loaderSlot();
}

void IDataFileLoader::install(std::shared_ptr<IDataFileLoader> loader)
{
    // Installing null empties the slot, and the next installed() makes the default loader again.
    loaderSlot() = std::move(loader);
}

} // namespace quor::common
