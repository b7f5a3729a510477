/*
 * Reads, edits and writes ini text as a flat, ordered list of entries whose full keys include
 * their groups. `Parse` feeds lines to `ParseLine`, which stores them through `Set`, and
 * `ToString` turns the list back into sections. The typed getters and setters convert to and from
 * the text that `Get` and `Set` handle. `indexByKey` must match the positions in `entries`, and
 * `groupPath` is put before the key in lookups, so `BeginGroup` and `EndGroup` calls should be
 * paired.
 */
#include "game/save/ini_file.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/platform/user_files.hpp"
#include "game/save/file_failure.hpp"

namespace headlong {
namespace {

// A line is split at its first '=', so a key "a=b" would come back as key "a".
bool IsValidKey(std::string_view key) {
    if (key.find('=') == std::string_view::npos) return true;
    log::Error("Invalid key name: {}", key);
    return false;
}

// Takes off one pair of quotes; a lone quote character is too short to be a pair and stays.
std::string_view Unquoted(std::string_view value) {
    return value.size() > 1 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2)
                                                                           : value;
}

// `ParseLine` trims values, so blanks at either end survive a round trip only inside quotes.
std::string QuotedIfPadded(const std::string& value) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    return !value.empty() && (isBlank(value.front()) || isBlank(value.back())) ? '"' + value + '"' : value;
}

}  // namespace

std::string IniFile::KeyPair::ToString() const {
    return fmt::format("[KeyPair: key={}, value={}, comment={}]", key, value, comment);
}

void IniFile::Load(std::string_view fileName) {
    const std::string file = fmt::format("{}.ini", fileName);
    try {
        if (!UserFiles::Exists(file)) return;
        // Set before parsing so that `ParseLine` can name the file in its errors.
        loadedFile = UserFiles::PathOf(file).string();
        // The text is read before `Parse` clears the store, so a failed read keeps the old
        // entries.
        Parse(UserFiles::ReadText(file));
        // Has to follow `Parse`, whose `Clear` empties `sourceFile`.
        sourceFile = std::exchange(loadedFile, "");
    } catch (const UserFiles::Error& failure) {
        loadedFile.clear();
        log::Info("Cannot open file: {}", file);
        log::Warning("{}", failure.what());
    }
}

bool IniFile::Save(std::string_view fileName) const {
    const std::string file = fmt::format("{}.ini", fileName);
    try {
        UserFiles::Write(file, ToString());
        return true;
    } catch (const UserFiles::Error& failure) {
        log::Info("Impossible to save file: {}", file);
        log::Warning("{}", failure.what());
        // Leaves a mark for the save strip, which tells the player.
        UnsavedFiles::settings = true;
        return false;
    }
}

void IniFile::Parse(std::string_view text) {
    Clear();
    std::string comment;
    for (int number = 1; !text.empty(); ++number) {
        const size_t end = std::min(text.find_first_of("\r\n"), text.size());
        ParseLine(Trimmed(text.substr(0, end)), comment, number);
        // Drops one extra character so that "\r\n" counts as one line end and line numbers stay
        // right. For "a\r\nb", `end` is 1, and 1 + 2 characters go, leaving "b".
        if (text.substr(end).starts_with("\r\n")) text.remove_prefix(1);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    // Otherwise later lookups would be relative to the last section of the file.
    groupPath.clear();
}

void IniFile::ParseLine(std::string_view line, std::string& comment, int number) {
    if (line.starts_with('[')) {
        if (!line.ends_with(']')) {
            const std::string where = loadedFile.empty() ? "" : fmt::format(" ({}:{})", loadedFile, number);
            return log::Error("Trailing ']' character not found in line: {}{}", line, where);
        }
        // "[Audio]" gives "Audio/", while "[]" gives an empty path and so returns to the top
        // level.
        groupPath = line.substr(1, line.size() - 2);
        if (!groupPath.empty()) groupPath += '/';
    } else if (line.starts_with(';') || line.starts_with('#')) {
        // Held until the next key, across blank lines and section headers; a second comment line
        // replaces the first.
        comment = Trimmed(line.substr(1));
    } else if (const size_t equals = line.find('='); equals != 0 && equals != std::string_view::npos) {
        const std::string_view key = Trimmed(line.substr(0, equals));
        Set(key, Unquoted(Trimmed(line.substr(equals + 1))), std::exchange(comment, ""));
        lineByKey[groupPath + std::string(key)] = number;
    }
}

std::string IniFile::ToString() const {
    std::string text;
    std::string lastGroup;
    for (const KeyPair& entry : entries) {
        const size_t slash = entry.key.rfind('/');
        const std::string group = slash == std::string::npos ? "" : entry.key.substr(0, slash);
        // A header is written only when the group changes. Going back to ungrouped keys writes
        // "[]", which `ParseLine` understands.
        if (std::exchange(lastGroup, group) != group)
            text += fmt::format("{}[{}]\n\n", text.empty() ? "" : "\n", group);
        if (!entry.comment.empty()) text += fmt::format("; {}\n", entry.comment);
        // Without a slash, `npos + 1` wraps to 0 and the whole key is written.
        text += fmt::format("{} = {}\n", entry.key.substr(slash + 1), QuotedIfPadded(entry.value));
    }
    return text;
}

size_t IniFile::IndexOf(std::string_view key) const {
    const auto found = indexByKey.find(groupPath + std::string(key));
    // `entries.size()` stands for "not found", and is also the index that `Set` gives a new entry.
    return found == indexByKey.end() ? entries.size() : found->second;
}

// Needed whenever an entry moves or its key changes, as the stored positions or names are then
// stale.
void IniFile::Reindex() {
    indexByKey.clear();
    for (size_t i = 0; i < entries.size(); ++i) indexByKey[entries[i].key] = i;
}

std::string IniFile::WhereIs(std::string_view key) const {
    const auto found = lineByKey.find(groupPath + std::string(key));
    // Text passed straight to `Parse` has line numbers but no file, so it gives an empty answer.
    if (found == lineByKey.end() || sourceFile.empty()) return "";
    return fmt::format("{}:{}", sourceFile, found->second);
}

std::string IniFile::Get(std::string_view key, std::string_view defaultValue) const {
    return IsValidKey(key) && ContainsKey(key) ? entries[IndexOf(key)].value : std::string(defaultValue);
}

int IniFile::GetInt(std::string_view key, int defaultValue) const {
    return ParseNumber<int>(Get(key)).value_or(defaultValue);
}

float IniFile::GetFloat(std::string_view key, float defaultValue) const {
    return ParseNumber<float>(Get(key)).value_or(defaultValue);
}

double IniFile::GetDouble(std::string_view key, double defaultValue) const {
    return ParseNumber<double>(Get(key)).value_or(defaultValue);
}

bool IniFile::GetBool(std::string_view key, bool defaultValue) const {
    std::string word(Trimmed(Get(key)));
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "false" wins over a default of true; words other than "true" and "false" give the default.
    return word == "true" || (word != "false" && defaultValue);
}

std::vector<std::uint8_t> IniFile::GetByteArray(std::string_view key,
                                                std::vector<std::uint8_t> defaultValue) const {
    const std::string digits = Get(key);
    // An empty value counts as absent, so a stored empty array reads back as the default.
    if (digits.empty() || digits.size() % 2 != 0) return defaultValue;
    std::vector<std::uint8_t> bytes;
    for (const char* pair = digits.data(); pair < digits.data() + digits.size(); pair += 2) {
        // Both digits must be consumed: "0AFF" gives 10 and 255, but "1G" stops after one digit
        // and gives the default.
        if (std::from_chars(pair, pair + 2, bytes.emplace_back(), 16).ptr != pair + 2) return defaultValue;
    }
    return bytes;
}

void IniFile::Set(std::string_view key, std::string_view value, std::string_view comment) {
    if (!IsValidKey(key)) return;
    const size_t index = IndexOf(key);
    if (index == entries.size()) {
        entries.push_back({groupPath + std::string(key)});
        indexByKey[entries.back().key] = index;
    }
    // A repeated key keeps its first place and takes the latest value and comment.
    entries[index].value = value;
    entries[index].comment = comment;
}

void IniFile::SetInt(std::string_view key, int value, std::string_view comment) {
    Set(key, std::to_string(value), comment);
}

void IniFile::SetFloat(std::string_view key, float value, std::string_view comment) {
    Set(key, fmt::format("{:.7G}", value), comment);
}

void IniFile::SetDouble(std::string_view key, double value, std::string_view comment) {
    Set(key, fmt::format("{:.15G}", value), comment);
}

void IniFile::SetBool(std::string_view key, bool value, std::string_view comment) {
    Set(key, value ? "True" : "False", comment);
}

void IniFile::SetByteArray(std::string_view key, std::span<const std::uint8_t> value,
                           std::string_view comment) {
    // The format applies to each byte, so 10 and 255 become "0AFF", as `GetByteArray` expects.
    Set(key, fmt::format("{:02X}", fmt::join(value, "")), comment);
}

void IniFile::Remove(std::string_view key) {
    if (!ContainsKey(key)) return;
    entries.erase(entries.begin() + IndexOf(key));
    Reindex();
}

bool IniFile::RenameKey(std::string_view key, std::string_view newKey) {
    // Without this exit, `Remove(newKey)` would delete the very entry being renamed.
    if (key == newKey) return true;
    if (!IsValidKey(newKey)) return false;
    if (!ContainsKey(key)) {
        log::Error("Failed to rename key. There is no key with name: {}", key);
        return false;
    }
    Remove(newKey);
    // The index is looked up after `Remove`, which may have shifted the entry.
    entries[IndexOf(key)].key = groupPath + std::string(newKey);
    Reindex();
    return true;
}

void IniFile::BeginGroup(std::string_view group) {
    // Stores the whole outer path, so `EndGroup` restores it exactly: "Audio/Music/" goes back to
    // "Audio/".
    outerGroups.push_back(groupPath);
    groupPath += std::string(group) + '/';
}

void IniFile::EndGroup() {
    if (outerGroups.empty()) return log::Error("Failed to close group. There are no more opened groups.");
    groupPath = std::move(outerGroups.back());
    outerGroups.pop_back();
}

std::vector<IniFile::KeyPair> IniFile::values() const {
    std::vector<KeyPair> inGroup;
    for (const KeyPair& entry : entries) {
        // The trailing slash in `groupPath` keeps "AudioExtra/Volume" out of the group "Audio/".
        if (entry.key.starts_with(groupPath))
            inGroup.push_back({entry.key.substr(groupPath.size()), entry.value, entry.comment});
    }
    return inGroup;
}

std::vector<std::string> IniFile::keys() const {
    std::vector<std::string> names;
    for (KeyPair& entry : values()) names.push_back(std::move(entry.key));
    return names;
}

bool IniFile::operator==(const IniFile& other) const {
    // Comments are compared along with keys and values.
    return std::ranges::is_permutation(entries, other.entries);
}

}  // namespace headlong
