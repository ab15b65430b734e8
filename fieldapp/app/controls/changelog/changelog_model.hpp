#pragma once

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

class ChangelogModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    /// Markdown.
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(bool isPopupOpen READ isPopupOpen NOTIFY changed)

public:
    static QString text();
    bool isPopupOpen() const;

    Q_INVOKABLE void closePopup();

private:
    void start() override;
};

} // namespace vumo::field
