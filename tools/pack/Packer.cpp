/*
 * Builds the content folder into output files in two parallel waves. Pictures and fonts run first;
 * atlases are queued once that wave has ended, because they are assembled from finished pictures.
 * Each job fills its own slot for one scale, and cache keys made from the inputs let unchanged
 * work be skipped. Afterwards a single thread gathers the slots into outputs and configuration
 * records, checks the records against what was made, and writes the result.
 */
#include "Packer.h"

#include "AssetOutputs.h"
#include "AtlasPacker.h"
#include "BuildCache.h"
#include "Digest.h"
#include "FaceLibrary.h"
#include "FileBytes.h"
#include "FontExporter.h"
#include "JobPool.h"
#include "Manifest.h"
#include "PackError.h"
#include "RecordFiles.h"
#include "SvgRenderer.h"
#include "SvgSource.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

namespace quor::pack {

namespace {

namespace fs = std::filesystem;

/// Part of every cache key: raise it whenever the builder's output for the same inputs changes.
constexpr std::string_view BuilderVersion = "pack 1";
constexpr std::size_t ScaleCount = Scales.size();

// One picture at all scales. The job for scale i is the only one to write pictures[i] and png[i],
// so the slots need no lock; others read them only after the pool has finished. source points into
// the build's manifest.
struct PictureJob {
    const PictureSource* source = nullptr;
    std::string label;
    std::string svg;
    // Covers the expanded SVG and the environment but not the scale, which each user of the key
    // adds.
    std::string key;
    std::array<Picture, ScaleCount> pictures;
    /// Single pictures leave the build as PNG files; atlas pictures only as part of their atlas.
    bool encode = false;
    std::array<std::string, ScaleCount> png;
};

struct FontJob {
    std::string fontId;
    int size = 0;
    std::array<std::string, ScaleCount> png;
    std::array<std::string, ScaleCount> xml;
};

// The picture pointers are borrowed from the build's _pictures, which owns the jobs.
struct AtlasJob {
    const AtlasSource* source = nullptr;
    std::vector<PictureJob*> pictures;
    std::array<std::string, ScaleCount> png;
    std::array<std::string, ScaleCount> xml;
};

std::string fontKey(const std::string& fontId, int size)
{
    return fmt::format("{}_{}", fontId, size);
}

/// One build: the jobs, the shared services they use, and the report they fill from any thread.
class Build {
public:
    // The cache defaults to a sibling of the output folder: "build/content" gives
    // "build/pack-cache".
    explicit Build(const PackOptions& options)
        : _options(options),
          _manifest(Manifest::read(options.content, options.generated)),
          _cache(options.cache.empty() ? options.out.parent_path() / "pack-cache" : options.cache),
          _faces(_manifest.fonts, _cache.folder()),
          _icons(_manifest.iconSets),
          _pool(options.threads)
    {
        _faces.install();
        KeyBuilder environment;
        environment.add(BuilderVersion).add(_faces.digest());
        // The whole file of each icon set goes into the environment, which is part of the picture
        // and font keys. Changing one icon therefore makes all of them anew, but no picture can
        // keep an outdated icon.
        for (const auto& [prefix, file] : _manifest.iconSets) {
            environment.add(prefix).add(Digest::sha256(FileBytes::read(file)));
        }
        _environment = environment.key();
    }

    PackReport run()
    {
        // The records come first because planFonts takes the label sizes from the configuration
        // they fill.
        RecordFiles::read(_manifest.records, _configuration);
        planPictures();
        planFonts();
        _pool.run();
        planAtlases();
        _pool.run();
        collect();
        // Runs after collect, which fills the index of assets, regions and fonts that the records
        // are checked against.
        RecordFiles::check(_configuration, _index);
        _outputs.describe(_configuration);
        _report.written = _outputs.write(_options.out, _configuration.xml());
        // Jobs report in the order they finish, which varies between runs; sorting makes the
        // report repeatable.
        std::sort(_report.made.begin(), _report.made.end());
        std::sort(_report.reused.begin(), _report.reused.end());
        return _report;
    }

private:
    // Takes _reportMutex itself, so it must not be called with that mutex held.
    bool madeInThisBuild(const std::string& key)
    {
        const std::lock_guard lock(_reportMutex);
        return _madeKeys.contains(key);
    }

    void note(bool made, std::string job)
    {
        const std::lock_guard lock(_reportMutex);
        (made ? _report.made : _report.reused).push_back(std::move(job));
    }

    PictureJob& planPicture(const PictureSource& source, const std::string& label, bool encode)
    {
        // Each job has its own allocation, so the references held by queued lambdas and the
        // pointers held by atlases stay valid while the vector grows.
        auto& job = *_pictures.emplace_back(std::make_unique<PictureJob>());
        job.source = &source;
        job.label = label;
        job.encode = encode;
        // Expansion happens while planning, on the calling thread, so a missing source or a
        // template fault stops the build before any job runs.
        job.svg = SvgSource::expand(FileBytes::read(source.source), source.params, source.source, source.declaredIn);
        // Parameters count only through the expanded text. Two sources that expand to the same SVG
        // get the same key and share their cache entries.
        job.key = KeyBuilder().add("svg").add(_environment).add(job.svg).key();
        for (std::size_t i = 0; i < ScaleCount; ++i) {
            _pool.add([this, &job, i] {
                renderPicture(job, i);
                // Encoding follows in the same job because it needs the pixels that renderPicture
                // has just put in the slot.
                if (job.encode) {
                    encodePicture(job, i);
                }
            });
        }
        return job;
    }

    void renderPicture(PictureJob& job, std::size_t scale)
    {
        const auto key = KeyBuilder().add(job.key).add(Scales[scale].factor).key();
        const auto name = "picture " + job.label + std::string(Scales[scale].suffix);
        if (const auto cached = _cache.find(key, ".rgba")) {
            // The pixels are restored even on a hit: atlases are packed from them, and
            // collectImages reads the picture's size.
            job.pictures[scale] = Picture::fromRaw(*cached);
            // Two ids drawn from one source and parameters share an entry: the one that finds it
            // made in this very build was made, not reused, whichever of them ran first.
            note(madeInThisBuild(key), name);
            return;
        }
        const auto& file = job.source->source;
        const auto svg = SvgSource::prepare(job.svg, file, _icons, _faces.families());
        job.pictures[scale] = SvgRenderer::render(svg, Scales[scale].factor, file);
        {
            // Marked before it is stored, so that a twin never finds the entry unmarked.
            const std::lock_guard lock(_reportMutex);
            _madeKeys.insert(key);
        }
        _cache.store(key, ".rgba", job.pictures[scale].toRaw());
        note(true, name);
    }

    // Encoding is the slow half of a picture that has not changed, so it runs here on the pool and
    // its result is kept, rather than once per build on the main thread.
    void encodePicture(PictureJob& job, std::size_t scale)
    {
        // Nothing is noted here, since renderPicture has already reported this picture.
        const auto key = KeyBuilder().add(job.key).add(Scales[scale].factor).add("png").key();
        if (const auto cached = _cache.find(key, ".png")) {
            job.png[scale] = *cached;
            return;
        }
        job.png[scale] = job.pictures[scale].toPng();
        _cache.store(key, ".png", job.png[scale]);
    }

    void planPictures()
    {
        for (const auto& atlas : _manifest.atlases) {
            // This reference is used only within this turn of the loop, as the next emplace_back
            // may move the vector's elements.
            auto& job = _atlases.emplace_back();
            job.source = &atlas;
            for (const auto& picture : atlas.pictures) {
                job.pictures.push_back(&planPicture(picture, atlas.id + "/" + picture.name, false));
            }
        }
        for (const auto& image : _manifest.images) {
            // Kept in the order of _manifest.images, since collectImages pairs the two lists by
            // index.
            _imagePictures.push_back(&planPicture(image.picture, image.asset, true));
        }
    }

    void planFonts()
    {
        auto sizes = RecordFiles::labelSizes(_configuration);
        for (const auto& font : _manifest.fonts) {
            // Joins the sizes used by labels with those the font lists. A font with neither gets
            // no bitmap job, though collectFonts still registers its face.
            sizes[font.id].insert(font.sizes.begin(), font.sizes.end());
            for (const auto size : sizes[font.id]) {
                auto& job = *_fonts.emplace_back(std::make_unique<FontJob>());
                job.fontId = font.id;
                job.size = size;
                for (std::size_t i = 0; i < ScaleCount; ++i) {
                    _pool.add([this, &job, i] { exportFont(job, i); });
                }
            }
        }
    }

    std::string fontAsset(const FontJob& job, const char* extension) const
    {
        return "font/bitmaps/" + fontKey(job.fontId, job.size) + extension;
    }

    void exportFont(FontJob& job, std::size_t scale)
    {
        // Rounds to the nearest pixel, halves upward: size 15 at a factor of 1.5 is 22.5 and
        // becomes 23.
        const auto pixelSize = static_cast<int>(std::lround(job.size * Scales[scale].factor));
        const auto page = variantName(fontAsset(job, ".png"), Scales[scale]);
        // The page name is part of the key because the descriptor contains it.
        const auto key = KeyBuilder().add("font").add(_environment).add(job.fontId).add(pixelSize).add(page).key();
        const auto name = "font " + fontKey(job.fontId, job.size) + std::string(Scales[scale].suffix);
        const auto png = _cache.find(key, ".png");
        const auto xml = _cache.find(key, ".xml");
        // Picture and descriptor belong together, so finding only one of them counts as a miss and
        // both are made again.
        if (png && xml) {
            job.png[scale] = *png;
            job.xml[scale] = *xml;
            note(false, name);
            return;
        }
        const auto exported = FontExporter::exportFont(_faces.face(job.fontId), pixelSize, page);
        job.png[scale] = exported.glyphs.toPng();
        job.xml[scale] = exported.descriptor;
        _cache.store(key, ".png", job.png[scale]);
        _cache.store(key, ".xml", job.xml[scale]);
        note(true, name);
    }

    void planAtlases()
    {
        // _atlases no longer grows at this point, so the jobs may hold references to its elements.
        for (auto& job : _atlases) {
            for (std::size_t i = 0; i < ScaleCount; ++i) {
                _pool.add([this, &job, i] { packAtlas(job, i); });
            }
        }
    }

    void packAtlas(AtlasJob& job, std::size_t scale)
    {
        const auto& id = job.source->id;
        const auto image = variantName("atlases/" + id + ".png", Scales[scale]);
        KeyBuilder keys;
        // The environment is not added directly, as each picture key below already contains it.
        // The image name is, because it is written into the region XML, and so is the factor,
        // which picture keys leave out.
        keys.add("atlas").add(BuilderVersion).add(image).add(Scales[scale].factor);
        for (const auto* picture : job.pictures) {
            keys.add(picture->source->name).add(picture->key);
        }
        const auto key = keys.key();
        const auto name = "atlas " + id + std::string(Scales[scale].suffix);
        const auto png = _cache.find(key, ".png");
        const auto xml = _cache.find(key, ".xml");
        if (png && xml) {
            job.png[scale] = *png;
            job.xml[scale] = *xml;
            note(false, name);
            return;
        }
        std::vector<AtlasEntry> entries;
        for (const auto* picture : job.pictures) {
            entries.push_back({picture->source->name, picture->pictures[scale]});
        }
        try {
            const auto packed = AtlasPacker::pack(std::move(entries));
            job.png[scale] = packed.texturePng();
            job.xml[scale] = packed.regionXml(image);
        } catch (const std::runtime_error& error) {
            // A packing failure is reported against atlas.json, the file that lists the pictures.
            throw PackError(job.source->folder / Manifest::AtlasFileName, error.what());
        }
        _cache.store(key, ".png", job.png[scale]);
        _cache.store(key, ".xml", job.xml[scale]);
        note(true, name);
    }

    void addOutput(AssetOutput output, const fs::path& from)
    {
        if (_outputs.has(output.id)) {
            throw PackError(from, "the file \"" + output.id + "\" is made twice");
        }
        // The id must be copied into the index before the output is moved away on the next step.
        _index.assets.insert(output.id);
        _outputs.add(std::move(output));
    }

    void collectAtlases()
    {
        for (const auto& job : _atlases) {
            const auto& atlas = *job.source;
            const auto from = atlas.folder / Manifest::AtlasFileName;
            const auto image = "atlases/" + atlas.id + ".png";
            const auto data = "atlases/" + atlas.id + ".xml";
            addOutput({image, true, atlas.preload, false, 0, 0, {job.png.begin(), job.png.end()}}, from);
            addOutput({data, true, atlas.preload, false, 0, 0, {job.xml.begin(), job.xml.end()}}, from);
            auto def = _configuration.add("atlases", atlas.id, from);
            setField(def, "imageUrl", image);
            setField(def, "dataUrl", data);
            for (const auto* picture : job.pictures) {
                _index.atlasRegions[atlas.id].insert(picture->source->name);
                if (!picture->source->scale9.empty()) {
                    // Only pictures with a nine-slice grid get a record, such as "ui-panel" for
                    // "panel" in "ui". Neither part can contain "-", so two different pairs never
                    // form the same id.
                    auto image9 = _configuration.add("atlasimages", atlas.id + "-" + picture->source->name, from);
                    setField(image9, "scale9", picture->source->scale9);
                }
            }
        }
    }

    void collectImages()
    {
        for (std::size_t i = 0; i < _manifest.images.size(); ++i) {
            const auto& image = _manifest.images[i];
            const auto& job = *_imagePictures[i];
            const fs::path from = _options.content / Manifest::FileName;
            // The recorded size is that of the first scale's picture.
            AssetOutput output{image.asset, true, image.preload, image.embed,
                static_cast<double>(job.pictures[0].width), static_cast<double>(job.pictures[0].height), {}};
            output.bytes.assign(job.png.begin(), job.png.end());
            addOutput(std::move(output), from);
            auto def = _configuration.add("images", image.id, from);
            setField(def, "url", image.asset);
            setField(def, "scale9", image.picture.scale9);
        }
    }

    void collectFonts()
    {
        const fs::path from = _options.content / Manifest::FileName;
        for (const auto& job : _fonts) {
            _index.fonts.insert(job->fontId);
            addOutput({fontAsset(*job, ".png"), true, true, false, 0, 0, {job->png.begin(), job->png.end()}}, from);
            addOutput({fontAsset(*job, ".xml"), true, true, false, 0, 0, {job->xml.begin(), job->xml.end()}}, from);
        }
        // Goes through the manifest rather than the jobs, so fonts without any bitmap size are
        // included.
        for (const auto& font : _manifest.fonts) {
            _index.fonts.insert(font.id);
            _outputs.addFace(font.id, FileBytes::read(_faces.face(font.id)));
        }
    }

    void collectFiles()
    {
        const fs::path from = _options.content / Manifest::FileName;
        for (const auto& file : _manifest.files) {
            // Several entries may name one asset. Its bytes are added once, with the preload flag
            // of whichever came first, while each entry still gets its own record.
            if (!_outputs.has(file.asset)) {
                addOutput({file.asset, false, file.preload, false, 0, 0, {FileBytes::read(file.file)}}, from);
            }
            auto def = _configuration.add(file.list, file.id, from);
            setField(def, "url", file.asset);
        }
    }

    void collect()
    {
        // Files come last because collectFiles accepts an asset that is already made, whereas
        // addOutput throws on one.
        collectAtlases();
        collectImages();
        collectFonts();
        collectFiles();
    }

    // A reference, so the options must outlive the build; Packer::run finishes the build within
    // its own call.
    const PackOptions& _options;
    // Members are initialised in the order declared here: the manifest and the cache must stay
    // ahead of the face library, and the manifest ahead of the icon sets. Jobs point into the
    // manifest, so it must not change once planning starts.
    Manifest _manifest;
    BuildCache _cache;
    FaceLibrary _faces;
    IconSet _icons;
    JobPool _pool;
    std::string _environment;
    ConfigurationFile _configuration;
    std::vector<std::unique_ptr<PictureJob>> _pictures;
    std::vector<PictureJob*> _imagePictures;
    std::vector<std::unique_ptr<FontJob>> _fonts;
    std::vector<AtlasJob> _atlases;
    PackIndex _index;
    AssetOutputs _outputs;
    PackReport _report;
    // Guards _madeKeys and the made and reused lists while jobs run. run() uses the report without
    // it, after the pool has joined its workers.
    std::mutex _reportMutex;
    std::set<std::string> _madeKeys;
};

} // namespace

PackReport Packer::run(const PackOptions& options)
{
    return Build(options).run();
}

} // namespace quor::pack
