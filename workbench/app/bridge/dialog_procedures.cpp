#include <QFileDialog>
#include <QJsonArray>
#include <QMessageBox>
#include <QPushButton>

#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"
#include "workbench/app/bridge/procedures.hpp"
#include "workbench/app/commands/files.hpp"
#include "workbench/app/text.hpp"
#include "workbench/app/windows/page_window.hpp"
#include "workbench/app/windows/qt_text.hpp"

namespace vumo::studio {
namespace {

/// Modal to its own window only, and without an event loop of its own.
void show(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void show_message(Bridge& bridge, const Call& call) {
    const auto kind = call.argument("kind").toString();
    const auto icon = kind == "error"     ? QMessageBox::Critical
                      : kind == "warning" ? QMessageBox::Warning
                                          : QMessageBox::Information;
    const auto title = call.argument("title").toString(bridge.window().windowTitle());
    const auto text = call.text("text");
    auto* const box = new QMessageBox(icon, title, text, QMessageBox::NoButton, &bridge.window());
    box->setTextFormat(Qt::PlainText);

    const auto labels = call.argument("buttons").toObject();
    std::map<const QAbstractButton*, QString> answers;
    const auto add_button = [&](const QString& label, QMessageBox::ButtonRole role) {
        auto* const button = box->addButton(QString(label).replace('&', "&&"), role);
        answers[button] = label;
        return button;
    };
    box->setDefaultButton(add_button(labels["yes"].toString("OK"), QMessageBox::YesRole));
    if (labels["no"].isString()) {
        add_button(labels["no"].toString(), QMessageBox::NoRole);
    }
    auto* const cancel = labels["cancel"].isString() ? add_button(labels["cancel"].toString(), QMessageBox::RejectRole)
                                                     : box->defaultButton();
    box->setEscapeButton(cancel);

    QObject::connect(box, &QDialog::finished, &bridge, [call, box, answers, cancel] {
        call.attempt([&] { call.answer(answers.at(box->clickedButton() != nullptr ? box->clickedButton() : cancel)); });
    });
    show(box);
}

QStringList name_filters(const QJsonArray& filters) {
    QStringList lines;
    for (const auto& filter : filters) {
        QStringList patterns;
        for (const auto& extension : filter.toObject().value("extensions").toArray()) {
            patterns += "*." + extension.toString();
        }
        lines += QString("%1 (%2)").arg(filter.toObject().value("name").toString(), patterns.join(' '));
    }
    return lines;
}

QFileDialog* new_file_dialog(Bridge& bridge, const Call& call) {
    auto* const dialog = new QFileDialog(&bridge.window(), {}, to_qt(platform::documents_folder().native()));
    if (const auto filters = name_filters(call.argument("filters").toArray()); !filters.isEmpty()) {
        dialog->setNameFilters(filters);
    }
    QObject::connect(dialog, &QDialog::finished, &bridge, [&bridge, call, dialog](int result) {
        call.attempt([&] {
            if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
                call.answer();
                return;
            }
            const auto file = dialog->selectedFiles().constFirst();
            bridge.file_scope().allow_picked(file.toStdString());
            call.answer(file);
        });
    });
    return dialog;
}

void pick_file_to_open(Bridge& bridge, const Call& call) {
    auto* const dialog = new_file_dialog(bridge, call);
    dialog->setFileMode(QFileDialog::ExistingFile);
    show(dialog);
}

void pick_file_to_save(Bridge& bridge, const Call& call) {
    auto* const dialog = new_file_dialog(bridge, call);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    const auto filters = call.argument("filters");
    dialog->setDefaultSuffix(filters[0]["extensions"][0].toString());
    dialog->selectFile(call.argument("defaultPath").toString());
    show(dialog);
}

std::filesystem::path file_in_scope(Bridge& bridge, const Call& call) {
    const auto path = call.text("path").toStdString();
    const auto file = bridge.file_scope().resolve(path);
    if (!file) {
        throw Refusal("Forbidden path: " + path);
    }
    return *file;
}

void read_text(Bridge& bridge, const Call& call) {
    call.finish_later([file = file_in_scope(bridge, call)]() -> Call::Outcome {
        constexpr std::string_view byte_order_mark = "\uFEFF";
        const auto text = read_text_file(file);
        if (!text) {
            return text;
        }
        return json_string(
            std::string_view(*text).substr(text->starts_with(byte_order_mark) ? byte_order_mark.size() : 0));
    });
}

void write_text(Bridge& bridge, const Call& call) {
    call.finish_later([file = file_in_scope(bridge, call), text = call.text("text").toStdString()]() -> Call::Outcome {
        if (const auto saved = platform::save_file(file, text); !saved) {
            return std::unexpected(saved.error().message);
        }
        return "null";
    });
}

} // namespace

Procedures dialog_procedures() {
    return {
        {"dialog_message", show_message}, {"dialog_open", pick_file_to_open}, {"dialog_save", pick_file_to_save},
        {"file_read_text", read_text},    {"file_write_text", write_text},
    };
}

} // namespace vumo::studio
