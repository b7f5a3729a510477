#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace headlong {

/// An ordered store of texts by key, with comments and groups, as the settings and the bindings are kept.
/// Rewriting a file keeps its order, and the keys that the caller does not know. Bad data is logged or
/// skipped, never raised.
class IniFile {
public:
    struct KeyPair {
        std::string key;  ///< With its groups, such as "Audio/Volume".
        std::string value;
        std::string comment;

        std::string ToString() const;
        bool operator==(const KeyPair&) const = default;
    };

    IniFile() = default;
    explicit IniFile(std::string_view fileName) { Load(fileName); }

    /// In the data folder, and without ".ini". A file that is not there leaves the store as it is.
    void Load(std::string_view fileName);
    /// Returns whether it was written; if not, the old file is still whole.
    bool Save(std::string_view fileName) const;

    void Parse(std::string_view text);
    std::string ToString() const;

    // Keys are relative to the current group. What is absent or cannot be read gives the default.
    std::string Get(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    double GetDouble(std::string_view key, double defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::vector<std::uint8_t> GetByteArray(std::string_view key,
                                           std::vector<std::uint8_t> defaultValue) const;

    void Set(std::string_view key, std::string_view value, std::string_view comment = "");
    void SetInt(std::string_view key, int value, std::string_view comment = "");
    void SetFloat(std::string_view key, float value, std::string_view comment = "");
    void SetDouble(std::string_view key, double value, std::string_view comment = "");
    void SetBool(std::string_view key, bool value, std::string_view comment = "");
    void SetByteArray(std::string_view key, std::span<const std::uint8_t> value,
                      std::string_view comment = "");

    bool ContainsKey(std::string_view key) const { return IndexOf(key) < entries.size(); }
    /// Such as "/home/a/.local/share/headlong/controls.ini:4", for the last file loaded that held the key;
    /// empty for a key that no file gave.
    std::string WhereIs(std::string_view key) const;
    void Remove(std::string_view key);
    /// It keeps its place, and replaces any entry of the new name.
    bool RenameKey(std::string_view key, std::string_view newKey);
    void Clear() {
        entries.clear();
        indexByKey.clear();
        outerGroups.clear();
        groupPath.clear();
        lineByKey.clear();
        sourceFile.clear();
    }

    void BeginGroup(std::string_view group);
    void EndGroup();
    /// Empty, or such as "Audio/".
    const std::string& currentGroup() const { return groupPath; }

    // Of the current group and those inside it, without its path.
    std::vector<KeyPair> values() const;
    std::vector<std::string> keys() const;
    int count() const { return static_cast<int>(values().size()); }

    /// Neither the order nor the current group counts.
    bool operator==(const IniFile& other) const;

private:
    size_t IndexOf(std::string_view key) const;
    void ParseLine(std::string_view line, std::string& comment, int number);
    void Reindex();

    std::vector<KeyPair> entries;
    std::unordered_map<std::string, size_t> indexByKey;
    std::vector<std::string> outerGroups;
    std::string groupPath;
    std::string loadedFile;  ///< While a file is read, for its messages.
    std::string sourceFile;  ///< The file last loaded.
    std::unordered_map<std::string, int> lineByKey;
};

}  // namespace headlong
