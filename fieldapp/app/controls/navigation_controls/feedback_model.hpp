#pragma once

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

class FeedbackModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString address READ address CONSTANT)
    /// The clipboard holds the address and nothing else.
    Q_PROPERTY(bool isCopied READ isCopied NOTIFY changed)

public:
    static QString address();
    static bool isCopied();

    Q_INVOKABLE void copyAddress();
    Q_INVOKABLE void sendEmail();
};

} // namespace vumo::field
