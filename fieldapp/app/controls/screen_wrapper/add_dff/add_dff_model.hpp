#pragma once

#include <QList>
#include <QUrl>
#include <memory>
#include <optional>
#include <string>

#include "fieldapp/app/dff/dff_types.hpp"
#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// Copies a device form, picked or dropped, into the store under the name by which its module will look for it.
class AddDffModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    /// The parts of a form that a module was found to lack cannot be changed.
    Q_PROPERTY(bool canEditParts READ canEditParts NOTIFY changed)
    Q_PROPERTY(QString articleId READ articleId NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(QString option READ option NOTIFY changed)
    Q_PROPERTY(QString articleIdError READ articleIdError NOTIFY changed)
    Q_PROPERTY(QString variantError READ variantError NOTIFY changed)
    Q_PROPERTY(QString optionError READ optionError NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY changed)
    Q_PROPERTY(bool isReading READ isReading NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool isAdded READ isAdded NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)

public:
    enum Part { ArticleId, Variant, Option };
    Q_ENUM(Part)

    bool isOpen() const { return isOpen_; }
    bool canEditParts() const;
    QString articleId() const { return opening_.articleId.text; }
    QString variant() const { return opening_.variant.text; }
    QString option() const { return opening_.option.text; }
    QString articleIdError() const;
    QString variantError() const;
    QString optionError() const;
    QString fileName() const { return opening_.fileName; }
    bool isDragging() const { return isDragging_; }
    bool isReading() const { return opening_.isReading; }
    bool isSaving() const { return opening_.isSaving; }
    bool isAdded() const { return opening_.closeTimer != nullptr; }
    bool canSubmit() const;

    Q_INVOKABLE void edit(vumo::field::AddDffModel::Part part, const QString& text);
    /// From then on the part's field shows its message.
    Q_INVOKABLE void leave(vumo::field::AddDffModel::Part part);

    Q_INVOKABLE void enterDrag();
    Q_INVOKABLE void leaveDrag();
    /// Takes one file that ends in ".dff", and ignores anything else.
    Q_INVOKABLE void drop(const QList<QUrl>& files);
    /// An empty file is ignored.
    Q_INVOKABLE void selectFile(const QUrl& file);

    Q_INVOKABLE void submit();
    Q_INVOKABLE void close();

private:
    struct Field {
        QString text;
        bool isLeft = false;
    };

    /// All that lasts from one opening to its closing.
    struct Opening {
        Field articleId;
        Field variant;
        Field option;
        QString fileName;
        std::string bytes;
        bool isReading = false;
        bool isSaving = false;
        /// Dropping one of these drops the answer of its work.
        std::unique_ptr<QObject> reader;
        std::unique_ptr<QObject> writer;
        Clock::Timer closeTimer;
    };

    void start() override;
    void handleOpenReason();
    void fillIn(const DffParts& parts);
    Field& fieldOf(Part part);
    DffParts parts() const;

    bool isOpen_ = false;
    bool isDragging_ = false;
    Opening opening_;
};

} // namespace vumo::field
