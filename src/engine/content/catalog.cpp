/*
 * Keeps offers of named assets, sorted by type, and makes an asset when it is first asked for.
 * Open and AddText parse documents and hand their entries to the registered importers, so
 * importers must be registered beforehand. Offers go to the shelf that `filling` points to, one
 * for the folder's files and one for added texts, and lookups try the texts first. Find keeps what
 * it makes, whereas MakeApart does not.
 */
#include "engine/content/catalog.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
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

// std::less<> allows lookup by string_view without building a string. The sorted order is what
// lets OfferNumbered scan names by prefix.
template <class T>
using ByName = std::map<std::string, T, std::less<>>;

struct Offered {
    enum class Status { Waiting, BeingMade, Made };

    // Null marks an entry that operator[] has just created, which is how Offer recognises a new
    // name. The node must outlive the entry.
    const Node* where = nullptr;
    std::function<std::shared_ptr<void>()> make;
    Catalog::Precedence precedence = Catalog::Precedence::Normal;
    Status status = Status::Waiting;
    // Stays null if making it failed, even though the status is then Made.
    std::shared_ptr<void> asset;
};

/// Assets offered together under one name, each known by that name and its number.
struct Numbered {
    const Node* where = nullptr;
    int count = 0;
    // Called with a number from 0 to count - 1.
    std::function<std::shared_ptr<void>(int)> make;
};

std::string NumberedName(std::string_view name, int number) {
    return fmt::format("{} {}", name, number);
}

/// "Name 12" as "Name" and 12; nothing when it does not end in a number written as `NumberedName` writes it.
std::optional<std::pair<std::string_view, int>> SplitNumber(std::string_view name) {
    // Nine digits reach at most 999999999, which fits a 32-bit int.
    constexpr size_t kMostDigits = 9;
    const size_t space = name.rfind(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view digits = name.substr(space + 1);
    const bool written =
        !digits.empty() && digits.size() <= kMostDigits &&
        std::ranges::all_of(digits, [](char digit) { return digit >= '0' && digit <= '9'; }) &&
        (digits.size() == 1 || digits.front() != '0');
    // Refusing "Coin 07" and "Coin " leaves each numbered asset a single spelling, so it cannot
    // get two entries.
    if (!written) return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return std::pair(name.substr(0, space), number);
}

struct Shelf {
    // A deque does not move its elements when it grows at the end, so pointers from offers to
    // their nodes stay valid.
    std::deque<Node> documents;
    std::unordered_map<std::type_index, ByName<Offered>> offers;
    std::unordered_map<std::type_index, ByName<Numbered>> numbered;

    Offered* Find(std::type_index type, std::string_view name) {
        const auto ofType = offers.find(type);
        if (ofType == offers.end()) return nullptr;
        const auto offer = ofType->second.find(name);
        return offer == ofType->second.end() ? nullptr : &offer->second;
    }

    /// One of a numbered set gets an entry of its own when it is first looked for.
    Offered* FindNumbered(std::type_index type, std::string_view name) {
        const auto split = SplitNumber(name);
        if (!split) return nullptr;
        const auto ofType = numbered.find(type);
        if (ofType == numbered.end()) return nullptr;
        const auto set = ofType->second.find(split->first);
        // Numbers start at 0: a set of 3 answers to 0, 1 and 2.
        if (set == ofType->second.end() || split->second >= set->second.count) return nullptr;
        // The entry copies the set's function and binds the number, so from here on it is made and
        // kept like any other offer.
        Offered entry{.where = set->second.where,
                      .make = [make = set->second.make, number = split->second] { return make(number); }};
        // emplace leaves an entry that already exists as it is and returns it, so looking again
        // neither resets its status nor loses its asset.
        return &offers[type].emplace(std::string(name), std::move(entry)).first->second;
    }
};

struct State {
    ByName<Catalog::SectionImporter> sections;
    ByName<Catalog::FileImporter> fileTypes;
    fs::path folder;
    Shelf files;
    Shelf texts;
    // Points to `files` except while AddText runs.
    Shelf* filling = &files;
    // Rises with each Open and each offer, even a refused one, so an unchanged number means that
    // no offers have come or gone.
    int revision = 0;
};

// Never freed: assets may belong to devices that are gone by the time statics are destroyed.
State& TheState() {
    static State& state = *new State;
    return state;
}

// An added text hides a file's asset of the same name, and within a shelf an entry of its own
// comes before a numbered set.
Offered* FindOffer(std::type_index type, std::string_view name) {
    for (Shelf* shelf : {&TheState().texts, &TheState().files}) {
        if (Offered* offer = shelf->Find(type, name)) return offer;
        if (Offered* offer = shelf->FindNumbered(type, name)) return offer;
    }
    return nullptr;
}

// The reference holds until the shelf being filled is replaced, which Open does.
const Node& Keep(Node document) {
    return TheState().filling->documents.emplace_back(std::move(document));
}

// The document must already be kept, since importers receive references to its nodes.
void ImportSections(const Node& document) {
    for (const auto& [key, section] : document.Entries()) {
        const auto importer = TheState().sections.find(key.AsText());
        if (importer == TheState().sections.end()) {
            key.Report(fmt::format("unknown section '{}'", key.AsText()));
            continue;
        }
        for (const Node::Entry& entry : section.Entries()) {
            // Guarded entry by entry, so a broken one is reported and those after it are still
            // imported.
            ReportingFaults([&] { importer->second(std::string(entry.key.AsText()), entry.value); });
        }
    }
}

void ImportFile(const fs::path& path) {
    const fs::path relative = path.lexically_relative(TheState().folder);
    const std::string shownName = "content/" + relative.generic_string();
    // Keeps a node that stands for the start of the file, so that faults can name a place even in
    // a file that is not YAML.
    const ContentFile file{path, path.stem().string(), Keep(Node::StartOf(shownName))};
    const auto& fileTypes = TheState().fileTypes;
    if (path.extension() != ".yaml") {
        const auto importer = fileTypes.find(path.extension().string());
        // A file whose extension has no importer is passed over without a report.
        if (importer != fileTypes.end()) importer->second(file);
    } else if (*relative.begin() == SceneFile::kFolder) {
        // Compares the first folder below the content folder, so scene files may lie at any depth
        // beneath it.
        SceneFile::Offer(file, shownName);
    } else {
        ImportSections(Keep(Node::Parse(file.Read(), shownName)));
    }
}

void Make(Offered& offer, std::string_view name) {
    // Reached when making an asset asks for that same asset, directly or through others: A needs
    // B, and B needs A again.
    if (offer.status == Offered::Status::BeingMade)
        offer.where->Fail(fmt::format("'{}' is made from itself", name));
    if (offer.status == Offered::Status::Made) return;
    offer.status = Offered::Status::BeingMade;
    ReportingFaults([&] { offer.asset = offer.make(); });
    // Set after a failure too, so a broken asset is reported once and then found as null instead
    // of being tried at each lookup.
    offer.status = Offered::Status::Made;
}

}  // namespace

std::string ContentFile::Read() const {
    try {
        // Reading is bounded by kLargestContentFile, and a failure to read becomes a fault that
        // names the file's place in the content.
        return ReadRegularFile(path, kLargestContentFile);
    } catch (const FileError& failure) {
        where.Fail(fmt::format("the file cannot be read: {}", failure.what()));
    }
}

Catalog::Section::Section(std::string_view key, SectionImporter importer) {
    // emplace keeps the first importer registered under a key; a later one for the same key has no
    // effect.
    TheState().sections.emplace(key, importer);
}

Catalog::FileType::FileType(std::string_view extension, FileImporter importer) {
    TheState().fileTypes.emplace(extension, importer);
}

// For a program at /usr/bin/game this gives /usr/share/headlong/content if that folder exists, and
// /usr/bin/content otherwise.
fs::path Catalog::DefaultFolder() {
    std::error_code error;
    const fs::path programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    const fs::path installed = programFolder.parent_path() / "share/headlong/content";
    return fs::is_directory(installed, error) ? installed : programFolder / "content";
}

void Catalog::Open(const fs::path& folder) {
    State& state = TheState();
    // Added texts go at each opening, even when the same folder is opened again.
    state.texts = {};
    ++state.revision;
    // The same folder is not read twice: its offers and the assets already made from them stay,
    // and changes on disk go unnoticed.
    if (!folder.empty() && folder == state.folder) return;

    std::error_code error;
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) paths.push_back(entry.path());
    }
    // Fails before the old folder and its files are dropped, so those remain in use.
    if (error) Fail(fmt::format("cannot open the content folder {}: {}", folder.string(), error.message()));
    // Directory order varies between systems. Sorting fixes which of two equal names comes first
    // and so is the one that stays.
    std::ranges::sort(paths);

    // Must be set before the imports, because ImportFile works out relative paths from it.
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
    // The guard also makes sure that the next line is reached when parsing throws; otherwise later
    // offers would land among the texts.
    ReportingFaults([&] { ImportSections(Keep(Node::Parse(yaml, fileName))); });
    state.filling = &state.files;
}

void Catalog::Offer(std::type_index type, std::string name, const Node& where,
                    std::function<std::shared_ptr<void>()> make, Precedence precedence) {
    ++TheState().revision;
    // One of a numbered set that this offer meets takes an entry of its own, to be replaced or reported.
    TheState().filling->FindNumbered(type, name);
    // Creates an empty entry for a new name, with a null `where`.
    Offered& offer = TheState().filling->offers[type][name];
    // Of two offers with equal precedence the first stays and the second is only reported.
    if (offer.where && offer.precedence == precedence) {
        where.Report(fmt::format("'{}' is already defined at {}", name, offer.where->Where()));
        return;
    }
    Offered added{.where = &where, .make = std::move(make), .precedence = precedence};
    // After the swap `added` holds whatever lost the name: nothing if the name was new, or the
    // normal offer that a replacement displaced. A normal offer that arrives after its replacement
    // is not swapped and stays in `added`.
    if (!offer.where || precedence == Precedence::Replacement) std::swap(offer, added);
    // The loser remains available under its replaced name, so the outcome is the same whichever of
    // the two came first.
    if (added.where) TheState().filling->offers[type][ReplacedName(name)] = std::move(added);
}

void Catalog::OfferNumbered(std::type_index type, const std::string& name, const Node& where, int count,
                            std::function<std::shared_ptr<void>(int)> make) {
    ++TheState().revision;
    Shelf& shelf = *TheState().filling;
    if (shelf.numbered[type].contains(name)) {
        where.Report(fmt::format("'{}' is already defined at {}", NumberedName(name, 0),
                                 shelf.numbered[type][name].where->Where()));
        return;
    }
    // An asset offered on its own under one of the numbered names keeps it, as the first to be offered does.
    const auto& offers = shelf.offers[type];
    // With the space, "Coin " finds "Coin 3" but not "Coinage".
    const std::string prefix = name + ' ';
    for (auto offer = offers.lower_bound(prefix); offer != offers.end() && offer->first.starts_with(prefix);
         ++offer) {
        const auto split = SplitNumber(offer->first);
        // The name is compared again because "Coin big 3" shares the prefix but belongs to a set
        // called "Coin big". Numbers at or past the count do not clash.
        if (split && split->first == name && split->second < count)
            where.Report(
                fmt::format("'{}' is already defined at {}", offer->first, offer->second.where->Where()));
    }
    // The set is stored despite any clashes; a clashing number keeps going to its own entry, which
    // lookups try first.
    shelf.numbered[type][name] = {.where = &where, .count = count, .make = std::move(make)};
}

int Catalog::Revision() {
    return TheState().revision;
}

// Null means either that nothing is offered under the name or that making it failed.
std::shared_ptr<void> Catalog::Find(std::type_index type, std::string_view name) {
    Offered* offer = FindOffer(type, name);
    if (!offer) return nullptr;
    Make(*offer, name);
    return offer->asset;
}

// Makes a fresh asset that the catalogue does not hold on to, unless Find has already made one, in
// which case that shared one is returned.
std::shared_ptr<void> Catalog::MakeApart(std::type_index type, std::string_view name) {
    Offered* offer = FindOffer(type, name);
    if (!offer) return nullptr;
    if (offer->status != Offered::Status::Waiting) return offer->asset;
    std::shared_ptr<void> asset;
    // Marked so that a Find of the same name while it is being made fails instead of recursing
    // without end.
    offer->status = Offered::Status::BeingMade;
    ReportingFaults([&] { asset = offer->make(); });
    // Back to waiting, so a later Find still makes and keeps its own.
    offer->status = Offered::Status::Waiting;
    return asset;
}

// Makes nothing, though asking for one of a numbered set gives it an entry.
bool Catalog::Has(std::type_index type, std::string_view name) {
    return FindOffer(type, name) != nullptr;
}

std::vector<std::string> Catalog::Names(std::type_index type) {
    std::vector<std::string> names;
    for (Shelf* shelf : {&TheState().files, &TheState().texts}) {
        const auto ofType = shelf->offers.find(type);
        // A type with only numbered sets is not skipped here, since OfferNumbered creates its map
        // of offers as well.
        if (ofType == shelf->offers.end()) continue;
        for (const auto& [name, offer] : ofType->second) names.push_back(name);
        const auto numbered = shelf->numbered.find(type);
        if (numbered == shelf->numbered.end()) continue;
        for (const auto& [name, set] : numbered->second) {
            for (int number = 0; number < set.count; ++number) names.push_back(NumberedName(name, number));
        }
    }
    std::ranges::sort(names);
    // A name can occur twice, on both shelves or as a numbered asset that already has an entry.
    // unique removes only neighbours, hence the sort before it.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::shared_ptr<void>> Catalog::Made(std::type_index type) {
    std::vector<std::shared_ptr<void>> made;
    for (Shelf* shelf : {&TheState().files, &TheState().texts}) {
        const auto ofType = shelf->offers.find(type);
        if (ofType == shelf->offers.end()) continue;
        for (const auto& [name, offer] : ofType->second) {
            // Leaves out offers still waiting and those whose making failed.
            if (offer.status == Offered::Status::Made && offer.asset) made.push_back(offer.asset);
        }
    }
    return made;
}

void Catalog::MakeEverything() {
    // Each of a numbered set first takes its entry, so that the loop below meets every asset.
    for (Shelf* shelf : {&TheState().files, &TheState().texts}) {
        for (const auto& [type, sets] : shelf->numbered) {
            for (const auto& [name, set] : sets) {
                for (int number = 0; number < set.count; ++number)
                    shelf->FindNumbered(type, NumberedName(name, number));
            }
        }
    }
    for (Shelf* shelf : {&TheState().files, &TheState().texts}) {
        for (auto& [type, offers] : shelf->offers) {
            // Assets already made on behalf of others are passed over at once, and a failure is
            // reported without stopping the rest.
            for (auto& [name, offer] : offers) Make(offer, name);
        }
    }
}

}  // namespace headlong
