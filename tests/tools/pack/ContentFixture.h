#pragma once

#include "Packer.h"

#include <filesystem>
#include <map>
#include <string>

namespace quor::pack::testing {

/// A small content folder of its own for each test, over the real installed packages, with a pack
/// of it in the same folder. Folders stay until the test program ends: fontconfig keeps the first
/// font folder it was shown for the whole process.
class ContentFixture {
public:
    ContentFixture();

    /// The files of the folder, by relative path; a test changes them before packing.
    void write(const std::string& path, const std::string& text) const;
    void remove(const std::string& path) const;
    PackReport pack() const;

    const std::filesystem::path& content() const { return _content; }
    const std::filesystem::path& out() const { return _out; }
    PackOptions options() const;
    /// The bytes of every file of the application directory, by relative path.
    std::map<std::string, std::string> outputFiles() const;

    static std::filesystem::path realContent();
    /// A folder for one test that lives until the program ends.
    static std::filesystem::path scratch(const std::string& name);

private:
    std::filesystem::path _root;
    std::filesystem::path _content;
    std::filesystem::path _out;
};

} // namespace quor::pack::testing
