#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace quor::pack {

/// A fault in the content sources. The message always begins with the file that holds the fault,
/// so that whoever edits content can go straight to it.
class PackError : public std::runtime_error {
public:
    PackError(const std::filesystem::path& file, const std::string& message)
        : std::runtime_error(file.generic_string() + ": " + message), _file(file)
    {
    }

    const std::filesystem::path& file() const { return _file; }

private:
    std::filesystem::path _file;
};

} // namespace quor::pack
