#include "fieldapp/app/os/preferences.hpp"

#include <QJsonArray>
#include <QJsonDocument>

#include "platform/log.hpp"
#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"

namespace vumo::field {
namespace {

constexpr platform::Logger logger{"field::preferences"};

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::filesystem::path Preferences::defaultFile() {
    return platform::config_folder() / "field-manager" / "preferences.json";
}

Preferences::Preferences(std::filesystem::path file)
    : file_(std::move(file)),
      values_(QJsonDocument::fromJson(QByteArray::fromStdString(platform::read_file(file_).value_or(""))).object()) {}

std::optional<bool> Preferences::getBool(std::string_view key) const {
    const auto value = values_.value(toQString(key));
    return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
}

std::optional<std::string> Preferences::getText(std::string_view key) const {
    const auto value = values_.value(toQString(key));
    return value.isString() ? std::optional(value.toString().toStdString()) : std::nullopt;
}

std::optional<Preferences::TextList> Preferences::getTextList(std::string_view key) const {
    const auto value = values_.value(toQString(key));
    if (!value.isArray()) {
        return std::nullopt;
    }
    TextList texts;
    for (const auto item : value.toArray()) {
        if (!item.isString()) {
            return std::nullopt;
        }
        texts.push_back(item.toString().toStdString());
    }
    return texts;
}

void Preferences::setBool(std::string_view key, bool value) {
    set(key, value);
}

void Preferences::setText(std::string_view key, std::string_view value) {
    set(key, toQString(value));
}

void Preferences::setTextList(std::string_view key, const TextList& value) {
    QJsonArray texts;
    for (const auto& text : value) {
        texts.append(toQString(text));
    }
    set(key, texts);
}

void Preferences::set(std::string_view key, const QJsonValue& value) {
    if (values_.value(toQString(key)) == value) {
        return;
    }
    values_.insert(toQString(key), value);
    auto saved = platform::create_folder(file_.parent_path());
    if (saved) {
        saved = platform::save_file(file_, QJsonDocument(values_).toJson().toStdString());
    }
    if (!saved) {
        logger.warn("{}", saved.error().message);
    }
}

} // namespace vumo::field
