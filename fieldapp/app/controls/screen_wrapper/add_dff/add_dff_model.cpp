#include "fieldapp/app/controls/screen_wrapper/add_dff/add_dff_model.hpp"

#include <cstdlib>
#include <utility>

#include "fieldapp/app/dff/dff_utils.hpp"
#include "fieldapp/app/input/connection_validators.hpp"
#include "fieldapp/app/input/text_validators.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/state_management/in_background.hpp"
#include "platform/storage/files.hpp"

namespace vumo::field {
namespace {

constexpr std::chrono::seconds successTime{3};
constexpr int largestOption = 999;
constexpr const char* any = "any";
constexpr const char* notANumber = R"(* Number or "any")";

bool isAny(const QString& text) {
    return text.compare(any, Qt::CaseInsensitive) == 0;
}

std::optional<int> numberOf(const QString& text) {
    return parseWholeNumber(text.toStdString());
}

QString validateVariant(const QString& text) {
    return text.isEmpty() || isAny(text) || numberOf(text) ? QString() : notANumber;
}

QString validateOption(const QString& text) {
    const auto option = numberOf(text);
    if (!option) {
        return isAny(text) ? QString() : notANumber;
    }
    if (*option < 0) {
        return "* Must be positive";
    }
    return *option > largestOption ? "* Must be 3 digits" : QString();
}

} // namespace

void AddDffModel::start() {
    connect(&app().addDff, &Observable::changed, this, &AddDffModel::handleOpenReason);
    handleOpenReason();
}

void AddDffModel::handleOpenReason() {
    const bool wasOpen = std::exchange(isOpen_, app().addDff.openReason() != OpenReason::closed);
    if (isOpen_ != wasOpen) {
        opening_ = {};
        if (const auto& missing = state().dffErrorTarget()) {
            fillIn(*missing);
        }
    }
    emit changed();
}

void AddDffModel::fillIn(const DffParts& parts) {
    opening_.articleId.text = QString::fromStdString(parts.articleID);
    if (parts.variant != 0) {
        opening_.variant.text = parts.variant ? QString::number(*parts.variant) : any;
    }
    opening_.option.text = parts.option ? QString::number(*parts.option).rightJustified(3, '0') : any;
}

bool AddDffModel::canEditParts() const {
    return app().addDff.openReason() == OpenReason::manual;
}

QString AddDffModel::articleIdError() const {
    return opening_.articleId.isLeft ? deviceTypeValidator(articleId()) : QString();
}

QString AddDffModel::variantError() const {
    return opening_.variant.isLeft ? validateVariant(variant()) : QString();
}

QString AddDffModel::optionError() const {
    return opening_.option.isLeft ? validateOption(option()) : QString();
}

bool AddDffModel::canSubmit() const {
    const bool partsAreValid = deviceTypeValidator(articleId()).isEmpty() && validateVariant(variant()).isEmpty() &&
                               validateOption(option()).isEmpty();
    return partsAreValid && !opening_.bytes.empty() && !isSaving();
}

AddDffModel::Field& AddDffModel::fieldOf(Part part) {
    switch (part) {
    case ArticleId:
        return opening_.articleId;
    case Variant:
        return opening_.variant;
    case Option:
        return opening_.option;
    }
    std::unreachable();
}

void AddDffModel::edit(Part part, const QString& text) {
    fieldOf(part).text = text;
    emit changed();
}

void AddDffModel::leave(Part part) {
    fieldOf(part).isLeft = true;
    emit changed();
}

void AddDffModel::enterDrag() {
    isDragging_ = true;
    app().addDff.setOpenReason(OpenReason::manual);
    emit changed();
}

void AddDffModel::leaveDrag() {
    isDragging_ = false;
    emit changed();
}

void AddDffModel::drop(const QList<QUrl>& files) {
    leaveDrag();
    if (files.size() == 1 && files.first().fileName().endsWith(".dff", Qt::CaseInsensitive)) {
        selectFile(files.first());
    }
}

void AddDffModel::selectFile(const QUrl& file) {
    if (isReading() || !file.isLocalFile()) {
        return;
    }
    // A file may lie on a slow share. One chosen by mistake may be far too large for a form: the workbench would
    // not open it either.
    const auto read = [path = file.toLocalFile().toStdString()] {
        return platform::read_file(path, platform::longest_chosen_file);
    };
    opening_.isReading = true;
    opening_.reader = inBackground(read, [this, name = file.fileName()](const platform::Result<std::string>& bytes) {
        opening_.isReading = false;
        if (!bytes) {
            report(std::unexpected(bytes.error()));
        } else if (!bytes->empty()) {
            opening_.fileName = name;
            opening_.bytes = *bytes;
        }
        emit changed();
    });
    emit changed();
}

DffParts AddDffModel::parts() const {
    // An empty variant is the variant 0; "any" is no number, and so none.
    const auto number = variant().isEmpty() ? 0 : numberOf(variant());
    return {.articleID = articleId().toStdString(),
            .variant = number ? std::optional(std::abs(*number)) : std::nullopt,
            .option = numberOf(option())};
}

void AddDffModel::submit() {
    if (!canSubmit()) {
        return;
    }
    const auto write = [parts = parts(), bytes = opening_.bytes] { return addDffFile(parts, bytes); };
    opening_.isSaving = true;
    opening_.writer = inBackground(write, [this](const platform::Result<>& written) {
        if (report(written)) {
            opening_.closeTimer = clock().after(successTime, [this] { close(); });
            emit changed();
        }
    });
    emit changed();
}

void AddDffModel::close() {
    app().addDff.setOpenReason(OpenReason::closed);
}

} // namespace vumo::field
