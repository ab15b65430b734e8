#pragma once

#include <QString>
#include <stdexcept>

namespace vumo::editor {

/// An error whose text is meant for the message log or a message box.
class EModelError : public std::runtime_error {
public:
    explicit EModelError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

/// A text that is no value of the wanted type.
class EConvertError : public EModelError {
public:
    using EModelError::EModelError;
};

/// A failed consistency check.
class EAssumption : public EModelError {
public:
    using EModelError::EModelError;
};

/// A programming error.
class EAssertionFailed : public EModelError {
public:
    explicit EAssertionFailed(const QString& text = "Assertion failure") : EModelError(text) {}
};

/// Throws EConvertError for a value that one parameter word cannot hold.
inline int CheckWordValue(int value) {
    if (value < 0 || value > 0xFFFF) {
        throw EConvertError(QString("Invalid value %1. Allowed values are 0..65535.").arg(value));
    }
    return value;
}

inline void CheckAssumption(bool condition, const QString& text = {}) {
    if (!condition) {
        throw EAssumption(text.isEmpty() ? QString("Assumption failed") : "Assumption failed , " + text);
    }
}

} // namespace vumo::editor
