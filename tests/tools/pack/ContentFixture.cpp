/*
 * Builds a small pack project on disk for a test and runs the packer over it. The constructor
 * writes the texts below into a fresh folder, which a test may edit before it calls pack().
 * Content, output and cache sit side by side under one root, so a second pack() on the same
 * fixture meets the output and cache of the first. These folders hang from a single scratch root
 * that is deleted when the program exits.
 */
#include "ContentFixture.h"

#include "FileBytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace quor::pack::testing {

namespace {

namespace fs = std::filesystem;

/// Removes every scratch folder when the program ends.
class ScratchRoot {
public:
    // The process id keeps test programs that run at the same time out of each other's folders.
    ScratchRoot() : _path(fs::temp_directory_path() / ("quor-pack-tests-" + std::to_string(getpid())))
    {
        fs::create_directories(_path);
    }
    ~ScratchRoot()
    {
        std::error_code error;
        // The error_code overload reports a failure without throwing, which matters in a
        // destructor. Links are removed and not followed, so the installed packages behind
        // node_modules stay.
        fs::remove_all(_path, error);
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// Tests edit these texts by exact search, so a change of spelling or spacing here can break an
// edit there.
const char* const Manifest = R"({
  "icons": {"fluent-emoji-flat": "@iconify-json/fluent-emoji-flat/icons.json"},
  "fonts": [{"id": "aclonica", "family": "Aclonica", "face": "@fontsource/aclonica/files/aclonica-latin-400-normal.woff2"}],
  "atlases": ["atlases/board"],
  "images": [{"id": "sign", "source": "images/sign.svg"}],
  "files": [{"list": "xmls", "id": "strings", "file": "data/strings.xml", "preload": true}],
  "records": ["records/styles.xml"]
})";

const char* const Atlas = R"({
  "pictures": [
    {"name": "tile_red", "source": "tile.svg", "params": {"colour": "#d0323c"}, "scale9": "4,4,12,4"},
    {"name": "tile_blue", "source": "tile.svg", "params": {"colour": "#2470d0"}},
    {"name": "fox", "source": "fox.svg"}
  ]
})";

const char* const Tile = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="12">
  <rect x="1" y="1" width="18" height="10" rx="3" fill="{{colour}}"/>
</svg>)";

const char* const Fox = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24">
  <use href="icon:fluent-emoji-flat:fox" x="2" y="2" width="20" height="20"/>
</svg>)";

const char* const Sign = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
  <rect width="40" height="20" rx="4" fill="#fff6e0"/>
  <text x="20" y="15" text-anchor="middle" font-family="Aclonica" font-size="12" fill="#2b2150">Hi</text>
</svg>)";

// The caption's size of 10 gives the pack its font aclonica_10, which other tests look up by that
// name.
const char* const Styles = R"(<records>
  <labels><def id="caption" font="aclonica" size="10"/></labels>
  <buttons><def id="red" atlas="board" upSkin="tile_red" downSkin="tile_blue" upLabelId="caption"/></buttons>
</records>)";

const char* const Strings = R"(<strings><def id="hello">Hello</def></strings>)";

} // namespace

ContentFixture::ContentFixture()
{
    // This is null outside a running test, so a fixture can't be a global object built before the
    // tests start.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    _root = scratch(std::string(test->test_suite_name()) + "." + test->name());
    _content = _root / "content";
    _out = _root / "out";
    fs::create_directories(_content);
    fs::create_directory_symlink(realContent() / "node_modules", _content / "node_modules");
    write("pack.json", Manifest);
    write("atlases/board/atlas.json", Atlas);
    write("atlases/board/tile.svg", Tile);
    write("atlases/board/fox.svg", Fox);
    write("images/sign.svg", Sign);
    write("records/styles.xml", Styles);
    write("data/strings.xml", Strings);
}

void ContentFixture::write(const std::string& path, const std::string& text) const
{
    FileBytes::write(_content / path, text);
}

void ContentFixture::remove(const std::string& path) const
{
    fs::remove(_content / path);
}

PackOptions ContentFixture::options() const
{
    PackOptions options;
    options.content = _content;
    options.out = _out;
    options.cache = _root / "cache";
    return options;
}

PackReport ContentFixture::pack() const
{
    return Packer::run(options());
}

std::map<std::string, std::string> ContentFixture::outputFiles() const
{
    // The iterator throws when the output folder is missing, so pack() has to come first. Keys use
    // forward slashes on every platform.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(_out)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), _out).generic_string()] = FileBytes::read(entry.path());
        }
    }
    return files;
}

fs::path ContentFixture::realContent()
{
    return fs::path(QUOR_SOURCE_DIR) / "content";
}

fs::path ContentFixture::scratch(const std::string& name)
{
    // Made on the first call and destroyed at normal program exit, so paths handed out stay valid
    // through the tests.
    static const ScratchRoot root;
    static int count = 0;
    // The counter separates fixtures made within one test, which share a name: the first might end
    // in -1 and the next in -2.
    auto path = root.path() / (name + "-" + std::to_string(++count));
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

} // namespace quor::pack::testing
