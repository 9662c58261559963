/*
 * Reads the command line into pack options and then takes one of two paths. With --contact-sheet
 * it reads two input files, has one picture made from them, writes it as a PNG and stops.
 * Otherwise it hands the options to the packer and prints a summary of the report that comes back.
 * Exit code 0 means done, 2 that a needed folder was not given, and 1 that an exception ended the
 * work.
 */
#include "ContactSheet.h"
#include "FileBytes.h"
#include "PackError.h"
#include "Packer.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <chrono>
#include <iostream>

// SVG text keeps a font map for each thread that draws, and fontconfig's share of it is never
// freed when the thread ends. That memory is the library's, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this hook by its name and skips leaks whose stack matches the pattern.
    // In a build without the sanitizer it is an ordinary function that the program does not call.
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    CLI::App app{"Builds the game's application directory from the content folder."};
    quor::pack::PackOptions options;
    std::vector<std::string> sheet;
    bool verbose = false;
    app.add_option("--content", options.content, "the content folder");
    app.add_option("--out", options.out, "the application directory to write");
    app.add_option("--generated", options.generated, "the folder of generated files (the synthesised sounds)");
    app.add_option("--cache", options.cache, "results of earlier builds (default: pack-cache beside --out)");
    app.add_option("--jobs", options.threads, "worker threads (default: every core)");
    app.add_flag("--verbose", verbose, "list every job");
    app.add_option("--contact-sheet", sheet, "instead of building: REGIONS.xml TEXTURE.png OUT.png")->expected(3);
    // On --help or a bad argument the macro returns from main itself, with CLI11's own exit code.
    CLI11_PARSE(app, argc, argv);

    try {
        if (!sheet.empty()) {
            const auto picture = quor::pack::ContactSheet::make(
                quor::pack::FileBytes::read(sheet[0]), quor::pack::FileBytes::read(sheet[1]));
            quor::pack::FileBytes::write(sheet[2], picture.toPng());
            return 0;
        }
        // Tested here because the contact sheet mode needs neither folder; marking the two options
        // as required would make CLI11 refuse it.
        if (options.content.empty() || options.out.empty()) {
            std::cerr << "pack: --content and --out are needed\n";
            return 2;
        }
        const auto start = std::chrono::steady_clock::now();
        const auto report = quor::pack::Packer::run(options);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (verbose) {
            for (const auto& job : report.made) {
                std::cout << "made   " << job << "\n";
            }
            for (const auto& file : report.written) {
                std::cout << "wrote  " << file << "\n";
            }
        }
        std::cout << fmt::format("pack: {} jobs done, {} from the cache, {} files written, in {:.1f} s\n",
            report.made.size(), report.reused.size(), report.written.size(), seconds);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "pack: " << error.what() << "\n";
        return 1;
    }
}
