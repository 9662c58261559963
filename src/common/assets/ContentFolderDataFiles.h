#pragma once

#include "common/assets/IDataFileLoader.h"

#include <cstdint>
#include <filesystem>

namespace quor::common {

/// Data files read straight from a folder of XML sources, "<id>.xml", on the game thread: the
/// content sources in development and tests. Completes inside the call.
class ContentFolderDataFiles : public IDataFileLoader {
public:
    /// Data files are small tables; anything larger is taken for a damaged file.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 4u << 20;

    /// The folder "data" of the application directory.
    ContentFolderDataFiles();
    explicit ContentFolderDataFiles(std::filesystem::path folder);

    void getDataFile(const std::string& id, Loaded onLoaded, Failed onFailed) override;

    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

} // namespace quor::common
