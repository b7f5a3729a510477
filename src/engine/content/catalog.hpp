#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/asset.hpp"

namespace headlong {

class Node;

/// A file of the content folder that is not YAML.
struct ContentFile {
    std::filesystem::path path;
    std::string name;   ///< The file's name without folder or extension.
    const Node& where;  ///< For reporting mistakes.

    std::string Read() const;
};

/// Everything that content defines, by type and name. Opening a folder only indexes it: importers offer
/// their assets, and each is made when it is first asked for and then kept. Names are keys, never paths.
/// The nodes handed to importers live as long as the offers made from them.
class Catalog {
public:
    /// A recording or a painted picture takes the place of the generated asset of the same name.
    enum class Precedence { Normal, Replacement };

    using SectionImporter = void (*)(const std::string& name, const Node& definition);
    using FileImporter = void (*)(const ContentFile& file);

    /// Has each entry of a top-level section of any YAML file passed to `importer`. It stands in a module:
    ///     const Catalog::Section sounds("sounds", [](const std::string& name, const Node& node) { ... });
    struct Section {
        Section(std::string_view key, SectionImporter importer);
    };

    /// Has each file with an extension, such as ".png", passed to `importer`.
    struct FileType {
        FileType(std::string_view extension, FileImporter importer);
    };

    /// The folder beside the program, or the installed one.
    static std::filesystem::path DefaultFolder();

    /// Fails when there is no such folder. Opening the folder that is already open only undoes `AddText`.
    static void Open(const std::filesystem::path& folder);
    static const std::filesystem::path& Folder();

    /// Imports YAML that is in no file. It hides files' assets of the same names until the next `Open`.
    static void AddText(std::string_view yaml, std::string_view fileName = "text");

    /// `make` gives an `Asset<T>`. The game offers many thousands of assets and makes few of them, so what
    /// it holds is kept as it is given, with no further wrapping.
    template <class T, class Make>
    static void Offer(std::string name, const Node& where, Make make,
                      Precedence precedence = Precedence::Normal) {
        const auto makeUntyped = [make = std::move(make)]() -> std::shared_ptr<void> {
            return Asset<T>(make()).Shared();
        };
        Offer(typeid(T*), std::move(name), where, makeUntyped, precedence);
    }

    /// Offers `count` assets named "name 0", "name 1" and on, which `make(number)` gives. However many they
    /// are, they take a single entry until one of them is asked for, since most of them never are.
    template <class T, class Make>
    static void OfferNumbered(const std::string& name, const Node& where, int count, Make make) {
        OfferNumbered(typeid(T*), name, where, count,
                      [make = std::move(make)](int number) -> std::shared_ptr<void> {
                          return Asset<T>(make(number)).Shared();
                      });
    }

    /// Empty when there is none of that name, or when it is broken, which is reported.
    template <class T>
    static Asset<T> Find(std::string_view name) {
        return std::static_pointer_cast<T>(Find(typeid(T*), name));
    }

    /// What a replacement has taken the place of; empty when it replaces nothing.
    template <class T>
    static Asset<T> FindReplaced(std::string_view name) {
        return Find<T>(ReplacedName(name));
    }

    template <class T>
    static bool Has(std::string_view name) {
        return Has(typeid(T*), name);
    }

    /// Made afresh and not kept, so that it stays out of `Made`; empty as for `Find`. What it asks for in
    /// turn is made and kept as usual.
    template <class T>
    static Asset<T> MakeApart(std::string_view name) {
        return std::static_pointer_cast<T>(MakeApart(typeid(T*), name));
    }

    /// In alphabetical order.
    template <class T>
    static std::vector<std::string> Names() {
        return Names(typeid(T*));
    }

    /// The assets of the type that have been asked for so far, in the order of their names.
    template <class T>
    static std::vector<Asset<T>> Made() {
        std::vector<Asset<T>> made;
        for (const std::shared_ptr<void>& asset : Made(typeid(T*)))
            made.push_back(std::static_pointer_cast<T>(asset));
        return made;
    }

    /// Changes whenever an asset is offered or the offers are dropped, so that what is worked out from them
    /// can be kept until then.
    static int Revision();

    /// Makes every asset, so that every mistake in one is reported.
    static void MakeEverything();

    // Types are known by their pointer type, which needs no more than a forward declaration.
    static std::shared_ptr<void> Find(std::type_index type, std::string_view name);
    static bool Has(std::type_index type, std::string_view name);
    static std::shared_ptr<void> MakeApart(std::type_index type, std::string_view name);

private:
    static std::string ReplacedName(std::string_view name) { return std::string(name) + " (replaced)"; }
    static void Offer(std::type_index type, std::string name, const Node& where,
                      std::function<std::shared_ptr<void>()> make, Precedence precedence);
    static void OfferNumbered(std::type_index type, const std::string& name, const Node& where, int count,
                              std::function<std::shared_ptr<void>(int)> make);
    static std::vector<std::string> Names(std::type_index type);
    static std::vector<std::shared_ptr<void>> Made(std::type_index type);
};

template <class T>
Asset<T> FindAsset(std::string_view name) {
    return Catalog::Find<T>(name);
}

}  // namespace headlong
