#pragma once

#include <QJsonObject>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vumo::field {

/// The user's key-value store: one JSON file, read once and saved whole at every change.
///
/// A file that cannot be read, and a value of the wrong type, count as missing. A failed save is only logged, and
/// the value holds for the rest of the run.
class Preferences {
public:
    using TextList = std::vector<std::string>;

    static std::filesystem::path defaultFile();

    explicit Preferences(std::filesystem::path file = defaultFile());
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::optional<bool> getBool(std::string_view key) const;
    std::optional<std::string> getText(std::string_view key) const;
    std::optional<TextList> getTextList(std::string_view key) const;

    void setBool(std::string_view key, bool value);
    void setText(std::string_view key, std::string_view value);
    void setTextList(std::string_view key, const TextList& value);

private:
    void set(std::string_view key, const QJsonValue& value);

    std::filesystem::path file_;
    QJsonObject values_;
};

} // namespace vumo::field
