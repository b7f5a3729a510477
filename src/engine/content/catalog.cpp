#include "engine/content/catalog.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/content/node.hpp"
#include "engine/content/scene_file.hpp"
#include "engine/platform/file_reading.hpp"

namespace headlong {
namespace {

namespace fs = std::filesystem;

/// Far beyond any file of ours, a long piece of music as WAV included, and short of what would exhaust
/// memory.
constexpr std::size_t kLargestContentFile = 64 << 20;

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

struct Offered {
    enum class Status { Waiting, BeingMade, Made };

    const Node* where = nullptr;
    std::function<std::shared_ptr<void>()> make;
    Catalog::Precedence precedence = Catalog::Precedence::Normal;
    Status status = Status::Waiting;
    std::shared_ptr<void> asset;
};

struct Shelf {
    std::deque<Node> documents;
    std::unordered_map<std::type_index, ByName<Offered>> offers;

    Offered* Find(std::type_index type, std::string_view name) {
        const auto ofType = offers.find(type);
        if (ofType == offers.end()) return nullptr;
        const auto offer = ofType->second.find(name);
        return offer == ofType->second.end() ? nullptr : &offer->second;
    }
};

struct State {
    ByName<Catalog::SectionImporter> sections;
    ByName<Catalog::FileImporter> fileTypes;
    fs::path folder;
    Shelf files;
    Shelf texts;
    Shelf* filling = &files;
    int revision = 0;
};

// Never freed: assets may belong to devices that are gone by the time statics are destroyed.
State& TheState() {
    static State& state = *new State;
    return state;
}

Offered* FindOffer(std::type_index type, std::string_view name) {
    Offered* offer = TheState().texts.Find(type, name);
    return offer ? offer : TheState().files.Find(type, name);
}

const Node& Keep(Node document) {
    return TheState().filling->documents.emplace_back(std::move(document));
}

void ImportSections(const Node& document) {
    for (const auto& [key, section] : document.Entries()) {
        const auto importer = TheState().sections.find(key.AsText());
        if (importer == TheState().sections.end()) {
            key.Report(fmt::format("unknown section '{}'", key.AsText()));
            continue;
        }
        for (const Node::Entry& entry : section.Entries()) {
            ReportingFaults([&] { importer->second(std::string(entry.key.AsText()), entry.value); });
        }
    }
}

void ImportFile(const fs::path& path) {
    const fs::path relative = path.lexically_relative(TheState().folder);
    const std::string shownName = "content/" + relative.generic_string();
    const ContentFile file{path, path.stem().string(), Keep(Node::StartOf(shownName))};
    const auto& fileTypes = TheState().fileTypes;
    if (path.extension() != ".yaml") {
        const auto importer = fileTypes.find(path.extension().string());
        if (importer != fileTypes.end()) importer->second(file);
    } else if (*relative.begin() == SceneFile::kFolder) {
        SceneFile::Offer(file, shownName);
    } else {
        ImportSections(Keep(Node::Parse(file.Read(), shownName)));
    }
}

void Make(Offered& offer, std::string_view name) {
    if (offer.status == Offered::Status::BeingMade)
        offer.where->Fail(fmt::format("'{}' is made from itself", name));
    if (offer.status == Offered::Status::Made) return;
    offer.status = Offered::Status::BeingMade;
    ReportingFaults([&] { offer.asset = offer.make(); });
    offer.status = Offered::Status::Made;
}

}  // namespace

std::string ContentFile::Read() const {
    try {
        return ReadRegularFile(path, kLargestContentFile);
    } catch (const FileError& failure) {
        where.Fail(fmt::format("the file cannot be read: {}", failure.what()));
    }
}

Catalog::Section::Section(std::string_view key, SectionImporter importer) {
    TheState().sections.emplace(key, importer);
}

Catalog::FileType::FileType(std::string_view extension, FileImporter importer) {
    TheState().fileTypes.emplace(extension, importer);
}

fs::path Catalog::DefaultFolder() {
    std::error_code error;
    const fs::path programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    const fs::path installed = programFolder.parent_path() / "share/headlong/content";
    return fs::is_directory(installed, error) ? installed : programFolder / "content";
}

void Catalog::Open(const fs::path& folder) {
    State& state = TheState();
    state.texts = {};
    ++state.revision;
    if (!folder.empty() && folder == state.folder) return;

    std::error_code error;
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) paths.push_back(entry.path());
    }
    if (error) Fail(fmt::format("cannot open the content folder {}: {}", folder.string(), error.message()));
    std::ranges::sort(paths);

    state.folder = folder;
    state.files = {};
    for (const fs::path& path : paths) ReportingFaults([&] { ImportFile(path); });
}

const fs::path& Catalog::Folder() {
    return TheState().folder;
}

void Catalog::AddText(std::string_view yaml, std::string_view fileName) {
    State& state = TheState();
    state.filling = &state.texts;
    ReportingFaults([&] { ImportSections(Keep(Node::Parse(yaml, fileName))); });
    state.filling = &state.files;
}

void Catalog::Offer(std::type_index type, std::string name, const Node& where,
                    std::function<std::shared_ptr<void>()> make, Precedence precedence) {
    ++TheState().revision;
    Offered& offer = TheState().filling->offers[type][name];
    if (offer.where && offer.precedence == precedence) {
        where.Report(fmt::format("'{}' is already defined at {}", name, offer.where->Where()));
        return;
    }
    Offered added{.where = &where, .make = std::move(make), .precedence = precedence};
    if (!offer.where || precedence == Precedence::Replacement) std::swap(offer, added);
    if (added.where) TheState().filling->offers[type][ReplacedName(name)] = std::move(added);
}

int Catalog::Revision() {
    return TheState().revision;
}

std::shared_ptr<void> Catalog::Find(std::type_index type, std::string_view name) {
    Offered* offer = FindOffer(type, name);
    if (!offer) return nullptr;
    Make(*offer, name);
    return offer->asset;
}

bool Catalog::Has(std::type_index type, std::string_view name) {
    return FindOffer(type, name) != nullptr;
}

std::vector<std::string> Catalog::Names(std::type_index type) {
    std::vector<std::string> names;
    for (Shelf* shelf : {&TheState().files, &TheState().texts}) {
        const auto ofType = shelf->offers.find(type);
        if (ofType == shelf->offers.end()) continue;
        for (const auto& [name, offer] : ofType->second) names.push_back(name);
    }
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void Catalog::MakeEverything() {
    for (Shelf* shelf : {&TheState().files, &TheState().texts}) {
        for (auto& [type, offers] : shelf->offers) {
            for (auto& [name, offer] : offers) Make(offer, name);
        }
    }
}

}  // namespace headlong
