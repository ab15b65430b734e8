#pragma once

#include <QList>
#include <QObject>
#include <QQmlParserStatus>

#include <QtQml/qqmlregistration.h>

namespace vumo::field {

/// What a number picker takes and reports for an empty field.
inline constexpr int noNumber = -1;

/// The rules of a `TypeableSingleNumberPicker`: what is typed, when that is an error, and when the owner hears of it.
class NumberPickerModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // From the owner
    Q_PROPERTY(QList<int> numbers MEMBER numbers_ WRITE setNumbers NOTIFY numbersChanged)
    Q_PROPERTY(QList<int> disabledNumbers MEMBER disabledNumbers_ WRITE setDisabledNumbers NOTIFY numbersChanged)
    Q_PROPERTY(int selectedNumber MEMBER selectedNumber_ WRITE setSelectedNumber NOTIFY changed)
    Q_PROPERTY(bool enabled MEMBER enabled_ NOTIFY changed)
    Q_PROPERTY(bool hideInitialError MEMBER hideInitialError_ NOTIFY changed)
    // For the view
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(int number READ number NOTIFY changed)
    Q_PROPERTY(bool showsError READ showsError NOTIFY changed)

public:
    void setNumbers(const QList<int>& numbers);
    void setDisabledNumbers(const QList<int>& numbers);
    void setSelectedNumber(int number);

    QString text() const { return text_; }
    /// What is typed or chosen at present.
    int number() const { return text_.isEmpty() ? noNumber : text_.toInt(); }
    bool showsError() const { return showError_ && hasError(); }

    /// Two digits; empty for no number.
    Q_INVOKABLE static QString label(int number);

    Q_INVOKABLE void edit(const QString& text);
    /// A click in the list.
    Q_INVOKABLE void choose(int number);
    /// Answers with `accepted` or `refused`.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void enter();
    /// The field has lost the focus.
    Q_INVOKABLE void commit();
    Q_INVOKABLE void revert();

signals:
    void changed();
    void numbersChanged();
    void textReplaced();
    void reported(int number);
    void enterPressed();
    /// The field is to be left.
    void accepted();
    void refused();

private:
    void classBegin() override {}
    void componentComplete() override;

    bool hasError() const;
    void judge();

    QList<int> numbers_;
    QList<int> disabledNumbers_;
    int selectedNumber_ = noNumber;
    bool enabled_ = true;
    bool hideInitialError_ = false;
    QString text_;
    bool showError_ = false;
};

} // namespace vumo::field
