/*
 * Turns the `parts` tables of a figure into a flat list of parts, from back to front, with their
 * SVG split into pieces and coloured. It works in two passes: the constructor gathers the
 * definitions of each name and settles the drawing order, then `Read` resolves the values once the
 * whole list is known. `behind` is resolved in the first pass and so must name a part already
 * gathered, while `like` and `parent` may name one that comes later.
 */
#include "engine/render/art/figure_parts_reader.hpp"

#include <fmt/format.h>

namespace headlong {
namespace {

constexpr int kDeepestNesting = 32;
constexpr int kMostLinks = 64;

class PartsReader {
public:
    explicit PartsReader(const ArtSource& source) : colors(source.Colors()) {
        for (const Node* table : source.Layers("parts")) {
            for (const auto& [name, definition] : table->Entries()) Add(name, definition);
        }
    }

    std::vector<FigurePart> Read() const {
        std::vector<FigurePart> parts;
        for (const Entry& entry : entries) parts.push_back(ReadPart(entry));
        // Following parents round a loop would never end, so a chain is cut off by its length: 32
        // ancestors pass and a 33rd fails.
        for (size_t i = 0; i < parts.size(); ++i) {
            int depth = 0;
            for (int above = parts[i].parent; above >= 0; above = parts[above].parent) {
                if (++depth > kDeepestNesting) entries[i].definitions[0]->Fail("the part hangs from itself");
            }
        }
        return parts;
    }

private:
    struct Entry {
        std::string name;
        std::vector<const Node*> definitions;  ///< The latest first.
    };

    void Add(const Node& name, const Node& definition) {
        definition.ExpectKeys({"like", "behind", "parent", "at", "hidden", "glow", "shade", "svg", "bones",
                               "bend", "lower", "links", "linkLength"});
        Entry entry{std::string(name.AsText()), {&definition}};
        auto place = std::ranges::find(entries, entry.name, &Entry::name);
        // The older definitions are copied before `erase` destroys them. `erase` returns the
        // position of the next entry, so a part defined again keeps its place in the order.
        if (place != entries.end()) {
            std::ranges::copy(place->definitions, std::back_inserter(entry.definitions));
            place = entries.erase(place);
        }
        // The index is taken after the erasure: with A, B and C, defining A again as behind C
        // leaves B and C, finds C at 1 and gives B, A, C. Only the new definition is asked, so
        // `behind` is not inherited through `like`.
        if (const Node* front = definition.Find("behind")) place = entries.begin() + IndexOf(*front);
        entries.insert(place, std::move(entry));
    }

    int IndexOf(const Node& name) const {
        const auto entry = std::ranges::find(entries, name.AsText(), &Entry::name);
        if (entry == entries.end()) name.Fail(fmt::format("unknown part '{}'", name.AsText()));
        return static_cast<int>(entry - entries.begin());
    }

    const Node* Find(const Entry& entry, std::string_view key, int depth = 0) const {
        for (const Node* definition : entry.definitions) {
            if (const Node* value = definition->Find(key)) return value;
        }
        // `like` is not itself sought through `like`, or this lookup would call itself without
        // end. A loop of likes is caught by the depth, once none of its parts turns out to have
        // the key.
        const Node* like = key == "like" ? nullptr : Find(entry, "like");
        if (like && depth > kDeepestNesting) like->Fail("the part is like itself");
        return like ? Find(entries[IndexOf(*like)], key, depth + 1) : nullptr;
    }

    template <class T>
    T Get(const Entry& entry, std::string_view key, T fallback) const {
        const Node* value = Find(entry, key);
        return value ? ReadAs<T>(*value) : fallback;
    }

    FigurePart ReadPart(const Entry& entry) const {
        FigurePart part{.name = entry.name,
                        .at = Get(entry, "at", Vec2()),
                        .isHidden = Get(entry, "hidden", false),
                        .isGlow = Get(entry, "glow", false),
                        .bend = Get(entry, "bend", 1.0f),
                        .links = Clamp(Get(entry, "links", 0), 0, kMostLinks),
                        .linkLength = Get(entry, "linkLength", 4.0f)};
        // `Read` makes one part for each entry in the same order, so an index into `entries` is
        // also that of the finished part.
        if (const Node* parent = Find(entry, "parent")) part.parent = IndexOf(*parent);
        if (const Node* bones = Find(entry, "bones")) {
            part.bones = ReadAs<Vec2>(*bones);
            if (Min(part.bones->x, part.bones->y) <= 0) bones->Fail("a bone needs a length");
        }
        const Node* svg = Find(entry, "svg");
        // A map gives one look for each entry and plain text a single look with an empty name.
        // Without `svg` the part has no looks, but others can still name it as their parent.
        if (svg && svg->IsMap()) {
            for (const auto& [name, look] : svg->Entries())
                part.looks.push_back({std::string(name.AsText()), ReadPieces(entry, part, look)});
        } else if (svg) {
            part.looks.push_back({"", ReadPieces(entry, part, *svg)});
        } else if (const Node* lower = Find(entry, "lower")) {
            lower->Fail("the limb needs an 'svg' for its upper bone");
        }
        return part;
    }

    // In a strand of 5 links, `{4..2}` gives 4, 3.5, 3, 2.5 and 2 from the base on. `lower`
    // belongs to the part and not to a look, so all looks of a limb share that bone.
    std::vector<std::string> ReadPieces(const Entry& entry, const FigurePart& part, const Node& svg) const {
        const float shade = Get(entry, "shade", 0.0f);
        const auto piece = [&](const Node& text, int index, int count) {
            // Braces are filled in before colours are looked up, so they can choose a name:
            // `${red|blue}` becomes `$red` in frame 0.
            return WithColors(ForFrame(text.AsText(), index, count, text), colors, text, shade);
        };
        std::vector<std::string> pieces{piece(svg, 0, part.links)};
        if (part.bones) {
            if (const Node* lower = Find(entry, "lower")) pieces.push_back(piece(*lower, 0, 1));
        } else {
            for (int link = 1; link < part.links; ++link) pieces.push_back(piece(svg, link, part.links));
        }
        return pieces;
    }

    Recolouring colors;
    std::vector<Entry> entries;
};

}  // namespace

std::vector<FigurePart> ReadFigureParts(const ArtSource& source) {
    return PartsReader(source).Read();
}

}  // namespace headlong
